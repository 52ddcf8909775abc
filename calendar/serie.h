#pragma once
// Recurring appointments as the pages, prints, reminders and the companion
// see them: a series record in "termin.dat" (its rule in the reserved bytes,
// calendar/serien_regel.h) and its exceptions in "ausnahmen.dat", one
// record per series number and original date: an occurrence deleted, done,
// or replaced by an ordinary appointment the exception points to.
//
// A change to a series writes two files, each under its own lock: the
// appointment first, the exception second, and an exception that cannot be
// written takes the new appointment back. A crash between the two leaves a
// replacement shown beside its original occurrence, never a lost entry.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "calendar/datum.h"
#include "calendar/eintrag.h"
#include "calendar/serien_regel.h"
#include "calendar/termin.h"
#include "storage/record.h"

class CRecordFile;

// One exception of a series; 40 bytes in "ausnahmen.dat".
class CSerienAusnahme : public CKeyedRecord {
 public:
  static constexpr int kSize = 40;
  static constexpr int kPrototypeBytes = 64;
  static constexpr int kReservedSize = 17;
  enum { kWieSerie = 0, kErledigt = 1, kOffen = 2 };  // Erledigt

  void Init() override;
  void Exchange(CRecordBuffer& buffer) override;
  bool IsValid() const override;
  bool Repair() override;
  CRecordFile* GetFile() const override;

  int32_t Serie = 0;     // the series' stable number
  CDatum Datum;          // the occurrence's original start date
  int32_t Geloescht = 0;  // not shown
  int32_t Erledigt = kWieSerie;  // done, open, or as the series' done-until date says
  int32_t Ersatz = 0;    // stable number of the appointment shown instead; 0: none
  uint8_t Reserved[kReservedSize] = {};

  bool Verbirgt() const { return Geloescht || Ersatz > 0; }
};

CRecordFile& AusnahmenFile();  // "ausnahmen.dat"

// All exceptions, read in one pass, by series and date.
class CAusnahmen {
 public:
  // False when the file could not be read completely (what was read stays).
  bool Load();
  const CSerienAusnahme* Find(int32_t serie, const CDatum& date) const;
  bool HasSerie(int32_t serie) const;
  template <class F>
  void ForEachOf(int32_t serie, F&& f) const {
    for (auto it = map_.lower_bound({serie, 0u}); it != map_.end() && it->first.first == serie; ++it) f(it->second);
  }

 private:
  std::map<std::pair<int32_t, uint32_t>, CSerienAusnahme> map_;
};

// How an appointment shows on a date: an ordinary one as stored, an
// occurrence of a series with its dates moved to the occurrence and done as
// the occurrence is.
struct CVorkommen {
  CDatum Datum;  // the occurrence's original start date; empty: not a series
  bool Serie() const { return !Datum.IsEmpty(); }
};

// The series record as one occurrence shows it: start and end (and the
// reminder) moved by the same days, done from the exception or the
// series' done-until date. `ausnahme` may be null.
CTermin TerminAmVorkommen(const CTermin& serie, const CSerienDaten& daten, const CDatum& vorkommen,
                          const CSerienAusnahme* ausnahme);

// The appointments and occurrences that touch the days first-last (both
// set), in file order, each series' occurrences in date order: f gets the
// appointment as shown, where it comes from and the checksum of the stored
// record (for CEintragRef). Deleted and replaced occurrences are left out
// (the replacement is an ordinary appointment and shows as one). Only
// records whose stored bytes could touch the days are decoded.
using VorkommenFn = std::function<void(const CTermin& shown, const CVorkommen& vorkommen, uint64_t stand)>;
void ForEachTerminVorkommen(const CDatum& first, const CDatum& last, const VorkommenFn& f);
// The same with the exceptions already loaded (passes over many ranges).
void ForEachTerminVorkommen(const CDatum& first, const CDatum& last, const CAusnahmen& ausnahmen, const VorkommenFn& f);

// The series' end (end date of its last occurrence, 31.12.2100 without an
// end) for the stored bytes; call after the dates or the rule changed.
CDatum BerechneSerienEnde(const CTermin& termin, const CSerienRegel& regel);
// Sets the rule on an appointment about to be written: moves its start (and
// end, by the same days) to the first occurrence on or after its start,
// computes the series end and sets the reminder's occurrence and lead from
// the record's reminder date. A rule not set clears the bytes. False (the
// record unchanged) when the rule is invalid or has no occurrence.
bool SetzeSerie(CTermin& termin, const CSerienRegel& regel, const CDatum& heute);

// The series record as the appointment dialog edits the whole series: the
// running reminder shown as set against the first occurrence.
CTermin SerieZumBearbeiten(const CTermin& serie);

// Which occurrences a change, delete or done on one occurrence reaches.
enum class SerienUmfang {
  kNurDieser,           // "Nur diesen Termin"
  kAlle,                // "Alle Termine der Serie"
  kDieserUndFolgende,   // "Diesen und alle folgenden"
};

// The changes of a series, each checked against the reference the page
// showed (the series record's number and checksum); kGeaendert when it is
// not that record any more.
//
// Change: kNurDieser adds `neu` (its rule bytes cleared) as an ordinary
// appointment and an exception pointing to it; kAlle writes `neu` (the
// series record as the dialog changed it, rule included) over the series;
// kDieserUndFolgende ends the series the day before `vorkommen` and adds
// `neu` (with its rule) as a new series from there, taking the following
// exceptions with it (on the first occurrence it is kAlle). A COUNT left as
// it was counts on from the old series. `out` receives the appointment
// written last.
EintragStatus AendereVorkommen(const CEintragRef& ref, const CDatum& vorkommen, SerienUmfang umfang,
                               const CTermin& neu, CTermin& out);
// Delete: kNurDieser adds a deleted exception; kAlle deletes the series,
// its exceptions and the appointments that replaced occurrences;
// kDieserUndFolgende ends the series the day before (on the first
// occurrence it is kAlle).
EintragStatus LoescheVorkommen(const CEintragRef& ref, const CDatum& vorkommen, SerienUmfang umfang);
// Done: kNurDieser marks the occurrence; kAlle every occurrence up to the
// series' end. `erledigt` false opens them again.
EintragStatus ErledigeVorkommen(const CEintragRef& ref, const CDatum& vorkommen, SerienUmfang umfang,
                                bool erledigt = true);

// The reminder dialog's answers on a series' running reminder (in the
// series record about to be written): it moves on to the first occurrence
// after its own that is not before `heute` and not hidden; none left ends
// it. False when the record is no series or has no running reminder.
bool ErinnerungZumNaechsten(CTermin& serie, const CAusnahmen& ausnahmen, const CDatum& heute);
// Marks one occurrence done or open (its exception).
bool MarkiereVorkommen(int32_t serie, const CDatum& vorkommen, bool erledigt);

// Deletes the exceptions of a series from `ab` on (all for an empty date);
// with `mitErsatz` the appointments that replaced occurrences too. False
// when one could not be written.
bool LoescheAusnahmen(int32_t serie, const CDatum& ab, bool mitErsatz);

// Whether the series' occurrence on `vorkommen` is done.
bool VorkommenErledigt(const CSerienDaten& daten, const CSerienAusnahme* ausnahme, const CDatum& vorkommen);
