#include "calendar/aufraeumen.h"

#include <algorithm>
#include <vector>

#include "calendar/data_files.h"
#include "calendar/erinnerungen.h"
#include "calendar/serie.h"
#include "calendar/sicherung.h"
#include "calendar/slot_filter.h"
#include "calendar/termin.h"
#include "storage/storage_ui.h"

namespace {

// Whether every occurrence of the series is done or hidden (and it has an
// end): then nothing of it is left to show as open.
bool SerieErledigt(const CTermin& termin, const CAusnahmen& ausnahmen) {
  CSerienDaten daten;
  if (!LeseSerie(termin, daten) || (daten.Regel.Bis.IsEmpty() && daten.Regel.Anzahl == 0)) return false;
  bool erledigt = true;
  ForEachVorkommen(daten.Regel, termin.Beginn, CDatum(), CDatum(), [&](const CDatum& date) {
    const CSerienAusnahme* a = ausnahmen.Find(termin.Nummer, date);
    if ((a && a->Verbirgt()) || VorkommenErledigt(daten, a, date)) return true;
    erledigt = false;
    return false;
  });
  return erledigt;
}

}  // namespace

int Aufraeumen(int days, IAufraeumenProgress* progress, std::string* sicherungsFehler) {
  if (sicherungsFehler) sicherungsFehler->clear();
  if (days <= 0) return 0;
  CRecordFile& file = TerminFile();
  if (progress) {
    progress->Show();
    progress->SetRange(0, file.GetRecordCount());
    progress->SetPosition(0);
  }

  CDatum cutOff;
  cutOff.SetToday();
  cutOff.SubtractPeriod(days, 0, 0);

  const CErinnerung& pending = NextReminder(false);
  const bool terminPending = pending.IsPending() && pending.Art == CErinnerung::kTermin;
  bool pendingDeleted = false;

  int deleted = 0;
  // The copy before the cleanup is taken right before its first deletion,
  // so a cleanup that finds nothing to delete costs no copy. Without the
  // copy nothing is deleted.
  bool gesichert = false;
  bool abgebrochen = false;
  const auto sichere = [&]() {
    if (gesichert) return true;
    std::string fehler;
    if (!SichereDaten(SicherungsAnlass::kVorAufraeumen, &fehler)) {
      abgebrochen = true;
      if (sicherungsFehler) {
        *sicherungsFehler = fehler;
      } else {
        GetStorageUi().ShowWarning("Es wurde nichts gelöscht: " + fehler);
      }
      return false;
    }
    gesichert = true;
    return true;
  };
  // Series whose last occurrence has ended, to be asked after the pass.
  std::vector<CTermin> serien;
  // Deletes the appointment when it is still done and ended by the cut-off.
  // The pass read the slot a moment ago; another process may have changed
  // it since, so it is checked again under the lock that deletes it. A slot
  // that could not be written still holds its appointment.
  const auto consider = [&](const CTermin& termin) {
    CSerienDaten daten;
    if (LeseSerie(termin, daten)) {
      // Done lives with each occurrence, never on a series record.
      if (!daten.SerienEnde.IsEmpty() && daten.SerienEnde <= cutOff) serien.push_back(termin);
      return;
    }
    if (!termin.Erledigt || termin.Ende.IsEmpty() || termin.Ende > cutOff) return;
    if (!sichere()) return;
    CTermin current;
    const auto expired = [&cutOff](CRecord& r) {
      CTermin& t = static_cast<CTermin&>(r);
      if (t.Belegt == 0 || !t.Erledigt || t.Ende.IsEmpty() || t.Ende > cutOff) return false;
      t.Belegt = 0;
      return true;
    };
    if (file.UpdateAt(termin.Dnr, current, expired) != CRecordFile::Update::kWritten) return;
    ++deleted;
    if (terminPending && (termin.Nummer > 0 ? pending.Nummer == termin.Nummer : pending.Slot == termin.Dnr))
      pendingDeleted = true;
  };

  int freeBefore = 0;
  CTermin termin;
  CRecordPass pass(file);
  if (progress) {
    // The bar the user watches moves over every slot.
    while (!abgebrochen && pass.Next(termin, true)) {
      progress->SetPosition(termin.Dnr);
      if (termin.Belegt == 0) {
        ++freeBefore;
        continue;
      }
      consider(termin);
    }
  } else {
    // Only done appointments ending by the cut-off are decoded; the used
    // slots turned down and those delivered give the free ones. At start-up
    // the reminder pass that follows decodes (and repairs) every record.
    const int slots = file.GetRecordCount();
    int turnedDown = 0;
    int delivered = 0;
    while (!abgebrochen && pass.NextIf(termin, AufraeumenFilter{DatumKey(cutOff), &turnedDown})) {
      ++delivered;
      consider(termin);
    }
    freeBefore = std::max(0, slots - turnedDown - delivered);
  }
  // A series goes with its exceptions once every occurrence is done or
  // hidden; the appointments that replaced occurrences stay, they are
  // cleaned up as any other.
  if (abgebrochen) return 0;
  if (!serien.empty()) {
    CAusnahmen ausnahmen;
    if (ausnahmen.Load()) {
      for (const CTermin& termin : serien) {
        if (!SerieErledigt(termin, ausnahmen)) continue;
        if (!sichere()) return deleted;
        CTermin current;
        const auto expired = [&](CRecord& r) {
          CTermin& t = static_cast<CTermin&>(r);
          if (t.Belegt == 0 || t.Nummer != termin.Nummer || !SerieErledigt(t, ausnahmen)) return false;
          t.Belegt = 0;
          return true;
        };
        if (file.UpdateAt(termin.Dnr, current, expired) != CRecordFile::Update::kWritten) continue;
        ++deleted;
        LoescheAusnahmen(termin.Nummer, CDatum(), false);
        if (terminPending && pending.Nummer == termin.Nummer) pendingDeleted = true;
      }
    }
  }
  const int free = freeBefore + deleted;
  // Only part of the file was seen: its free slots are not known.
  const bool complete = pass.Complete();

  // Even a compaction that failed part way may have moved records.
  const bool compacted = complete && free > kAufraeumenFreiMaximum;
  if (compacted) {
    CTermin work;
    file.Compact(work);
  }
  // Compacting moves appointments to other slots; the pending reminder must
  // not keep pointing at the old one. Not during the pass: a recompute walks
  // the same file.
  if (terminPending && (pendingDeleted || compacted)) RecomputeReminder();
  return deleted;
}

int AufraeumenBeimStart(std::string* sicherungsFehler) {
  // Entries written by an older program get their stable numbers before
  // anything shows or names them.
  NumberDataFiles();
  CIniProfile ini;
  int deleted = 0;
  if (ReadAufraeumenAuto(ini)) deleted = Aufraeumen(ReadAufraeumenTage(ini), nullptr, sicherungsFehler);
  NextReminder(true);
  return deleted;
}

int ReadAufraeumenTage(const CIniProfile& ini) { return ini.GetInt(kAufraeumenTageKey, kAufraeumenTageDefault); }

void WriteAufraeumenTage(CIniProfile& ini, int days) {
  ini.SetInt(kAufraeumenTageKey, days < kAufraeumenTageMinimum ? kAufraeumenTageMinimum : days);
}

bool ReadAufraeumenAuto(const CIniProfile& ini) { return ini.GetInt(kAufraeumenAutoKey, kAufraeumenAutoDefault) != 0; }

void WriteAufraeumenAuto(CIniProfile& ini, bool automatic) { ini.SetInt(kAufraeumenAutoKey, automatic ? 1 : 0); }
