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
  static constexpr int kReservedSize = 12;

  void Init() override;
  void Exchange(CRecordBuffer& buffer) override;
  CRecordFile* GetFile() const override;

  int32_t Serie = 0;     // the series' stable number
  CDatum Datum;          // the occurrence's original start date
  int32_t Geloescht = 0;  // not shown
  int32_t Erledigt = 0;   // done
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
// Change: kNurDieser adds `neu` as an ordinary appointment and an exception
// pointing to it; kAlle writes `neu` over the series (rule included; its
// dates are taken as the series' first occurrence moved by the same days
// the user moved this one); kDieserUndFolgende ends the series the day
// before `vorkommen` and adds `neu` (with its rule) as a new series from
// there, taking the following exceptions with it. `out` receives the
// appointment written last.
EintragStatus AendereVorkommen(const CEintragRef& ref, const CDatum& vorkommen, SerienUmfang umfang,
                               const CTermin& neu, CTermin& out);
// Delete: kNurDieser adds a deleted exception; kAlle deletes the series and
// its exceptions (their replacement appointments stay); kDieserUndFolgende
// ends the series the day before (on the first occurrence it deletes it).
EintragStatus LoescheVorkommen(const CEintragRef& ref, const CDatum& vorkommen, SerienUmfang umfang);
// Done: kNurDieser marks the occurrence; kAlle every occurrence up to the
// series' end. `erledigt` false opens them again.
EintragStatus ErledigeVorkommen(const CEintragRef& ref, const CDatum& vorkommen, SerienUmfang umfang,
                                bool erledigt = true);

// Whether the series' occurrence on `vorkommen` is done.
bool VorkommenErledigt(const CSerienDaten& daten, const CSerienAusnahme* ausnahme, const CDatum& vorkommen);
