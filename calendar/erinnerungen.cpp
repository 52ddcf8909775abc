#include "calendar/erinnerungen.h"

#include "calendar/data_files.h"
#include "calendar/rueckgaengig.h"
#include "calendar/serie.h"
#include "calendar/slot_filter.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "platform/clock.h"
#include "platform/profile.h"

namespace {

CErinnerung& Pending() {
  static CErinnerung pending = [] {
    CErinnerung e;
    e.Init();
    return e;
  }();
  return pending;
}

bool SameReminder(const CErinnerung& a, const CErinnerung& b) {
  return a.Datum == b.Datum && a.Zeit == b.Zeit && a.Slot == b.Slot && a.Nummer == b.Nummer && a.Art == b.Art;
}

// Empty on the last day a record can hold (31.12.2100): "again tomorrow"
// is then refused rather than stored as a date that reads back empty.
CDatum Tomorrow() {
  CDatum d;
  d.SetToday();
  d.AddDays(1);
  if (!d.IsStorable()) d.Clear();
  return d;
}

// 14 days before the occasion next year. An occasion early in January
// answered late in December would land on or before today and be due again
// at once, so that one goes to the year after.
CDatum NextOccasionReminder(const CDatum& occasion, const CDatum& today) {
  for (int years = 1; years <= 2; ++years) {
    // A fresh date each time: an occasion without a usable date ends the
    // reminder instead of leaving it in the past.
    CDatum next;
    if (!next.Set(occasion.GetDay(), occasion.GetMonth(), today.GetYear() + years)) return CDatum();
    next.SubtractDays(14);
    if (next > today) return next;
  }
  return CDatum();
}

// Every record is decoded when all is set; otherwise only those whose
// stored reminder date could go before the earliest one found so far.
void Recompute(bool all) {
  CErinnerung& pending = Pending();
  pending.Init();
  uint32_t earliest = 0;

  // One pass per file, one record object each: the cost stays that of
  // reading the files once, whatever their size.
  CTermin termin;
  const ErinnerungFilter terminFilter{CTermin::kErinnerungOffset, &earliest};
  CRecordPass termine(TerminFile());
  while (termine.NextIf(termin, [&](const uint8_t* slot) { return all || terminFilter(slot); })) {
    if (IsReminderCandidate(termin.Erinnerung, termin.ErinnerungZeit, pending.Datum, pending.Zeit)) {
      pending.Datum = termin.Erinnerung;
      pending.Zeit = termin.ErinnerungZeit;
      pending.Slot = termin.Dnr;
      pending.Nummer = termin.Nummer;
      pending.Art = CErinnerung::kTermin;
      earliest = DatumKey(pending.Datum);
    }
  }

  const CZeit keineZeit;
  CSpezialDay day;
  const ErinnerungFilter dayFilter{CSpezialDay::kErinnerungOffset, &earliest};
  CRecordPass days(DaysFile());
  while (days.NextIf(day, [&](const uint8_t* slot) { return all || dayFilter(slot); })) {
    if (IsReminderCandidate(day.Erinnerung, keineZeit, pending.Datum, pending.Zeit)) {
      pending.Datum = day.Erinnerung;
      pending.Zeit.SetNone();
      pending.Slot = day.Dnr;
      pending.Nummer = day.Nummer;
      pending.Art = CErinnerung::kSpezialDay;
      earliest = DatumKey(pending.Datum);
    }
  }
}

}  // namespace

const CErinnerung& NextReminder(bool rescan) {
  if (rescan) Recompute(true);
  return Pending();
}

void RecomputeReminder() { Recompute(false); }

bool IsReminderCandidate(const CDatum& c, const CZeit& t, const CDatum& p, const CZeit& s) {
  if (c.IsEmpty()) return false;
  if (p.IsEmpty()) return true;
  if (c < p) return true;
  if (c == p) return !s.IsNone() && (t.IsNone() || t < s);
  return false;
}

bool IsReminderDue(const CErinnerung& reminder, const CDatum& today, const CZeit& now) {
  if (reminder.Datum.IsEmpty()) return false;
  if (reminder.Datum < today) return true;
  return reminder.Datum == today && (reminder.Zeit.IsNone() || reminder.Zeit <= now);
}

bool IsReminderDue(const CErinnerung& reminder) {
  // Date and time from one reading of the clock, so midnight cannot fall
  // between them.
  const platform::LocalTime t = platform::Now();
  CDatum today;
  today.Set(t.day, t.month, t.year);
  CZeit now;
  now.Set(t.hour, t.minute);
  return IsReminderDue(reminder, today, now);
}

namespace {

// The pending reminder names its record by number; a slot only where the
// record had none.
bool IsSource(const CErinnerung& pending, int art, int32_t nummer, int slot) {
  if (pending.Art != art) return false;
  return nummer > 0 ? pending.Nummer == nummer : pending.Nummer <= 0 && pending.Slot == slot;
}

}  // namespace

void AfterTerminChanged(const CTermin& termin) {
  const CErinnerung& pending = Pending();
  const bool source = IsSource(pending, CErinnerung::kTermin, termin.Nummer, termin.Dnr);
  if (source && (termin.Erinnerung != pending.Datum || termin.ErinnerungZeit != pending.Zeit)) {
    RecomputeReminder();
  } else if (IsReminderCandidate(termin.Erinnerung, termin.ErinnerungZeit, pending.Datum, pending.Zeit)) {
    RecomputeReminder();
  }
}

void AfterSpezialDayChanged(const CSpezialDay& day) {
  const CErinnerung& pending = Pending();
  const bool source = IsSource(pending, CErinnerung::kSpezialDay, day.Nummer, day.Dnr);
  if (source && day.Erinnerung != pending.Datum) {
    RecomputeReminder();
  } else if (IsReminderCandidate(day.Erinnerung, CZeit(), pending.Datum, pending.Zeit)) {
    RecomputeReminder();
  }
}

void AfterRecordDeleted(const CKeyedRecord& record, int art) {
  const CErinnerung& pending = Pending();
  if (pending.IsPending() && IsSource(pending, art, record.Nummer, record.Dnr)) RecomputeReminder();
}

namespace {

// Another process may have compacted the file since the reminder was found,
// moving the record to another slot: it is found by its number, and a shown
// reminder is answered only while the record still carries that reminder.
// The check and the write happen under one lock.
bool AnswerTermin(int32_t nummer, int slot, bool erledigt, bool morgenWieder, const CErinnerung* shown) {
  CTermin termin;
  CAusnahmen ausnahmen;
  ausnahmen.Load();
  CDatum today;
  today.SetToday();
  CDatum vorkommen;  // the occurrence answered, for a series
  const auto answer = [&](CRecord& r) {
    CTermin& t = static_cast<CTermin&>(r);
    // A free slot is a deleted appointment: leave it alone.
    if (t.Belegt == 0) return false;
    if (shown && (t.Erinnerung != shown->Datum || t.ErinnerungZeit != shown->Zeit)) return false;
    CSerienDaten daten;
    if (LeseSerie(t, daten) && !daten.ErinnerungVorkommen.IsEmpty()) {
      // Each occurrence reminds; done is kept with the occurrence.
      vorkommen = daten.ErinnerungVorkommen;
      if (!morgenWieder) return ErinnerungZumNaechsten(t, ausnahmen, today);
      t.Erinnerung = Tomorrow();
      return !t.Erinnerung.IsEmpty();
    }
    vorkommen.Clear();
    t.Erledigt = erledigt ? 1 : 0;
    if (morgenWieder) {
      t.Erinnerung = Tomorrow();
      if (t.Erinnerung.IsEmpty()) return false;
    } else {
      t.Erinnerung.Clear();
      t.ErinnerungZeit.SetNone();
    }
    return true;
  };
  const CRecordFile::Update result =
      nummer > 0 ? TerminFile().UpdateNumber(nummer, slot, termin, answer) : TerminFile().UpdateAt(slot, termin, answer);
  if (result != CRecordFile::Update::kWritten) return false;
  if (!vorkommen.IsEmpty() && erledigt) return MarkiereVorkommen(termin.Nummer, vorkommen, true);
  return true;
}

bool AnswerSpezialDay(int32_t nummer, int slot, bool morgenWieder, const CErinnerung* shown) {
  CSpezialDay day;
  const auto answer = [&](CRecord& r) {
    CSpezialDay& d = static_cast<CSpezialDay&>(r);
    if (d.Belegt == 0) return false;
    if (shown && d.Erinnerung != shown->Datum) return false;
    if (morgenWieder) {
      d.Erinnerung = Tomorrow();
      if (d.Erinnerung.IsEmpty()) return false;
    } else {
      CDatum today;
      today.SetToday();
      d.Erinnerung = NextOccasionReminder(d.Datum, today);
    }
    return true;
  };
  const CRecordFile::Update result =
      nummer > 0 ? DaysFile().UpdateNumber(nummer, slot, day, answer) : DaysFile().UpdateAt(slot, day, answer);
  return result == CRecordFile::Update::kWritten;
}

}  // namespace

namespace {

template <typename Record>
bool ReadSource(CRecordFile& file, const CErinnerung& reminder, Record& record) {
  const int slot = reminder.Nummer > 0 ? file.FindNumber(reminder.Nummer, reminder.Slot) : reminder.Slot;
  return slot >= 0 && file.ReadAt(slot, record) && record.Belegt != 0 &&
         (reminder.Nummer <= 0 || record.Nummer == reminder.Nummer);
}

}  // namespace

bool ReadReminderSource(const CErinnerung& reminder, CTermin& termin) {
  if (reminder.Art != CErinnerung::kTermin || !ReadSource(TerminFile(), reminder, termin)) return false;
  // A series reminds of one occurrence: shown as that one.
  CSerienDaten daten;
  if (LeseSerie(termin, daten) && !daten.ErinnerungVorkommen.IsEmpty()) {
    CAusnahmen ausnahmen;
    ausnahmen.Load();
    termin = TerminAmVorkommen(termin, daten, daten.ErinnerungVorkommen,
                               ausnahmen.Find(termin.Nummer, daten.ErinnerungVorkommen));
  }
  return true;
}

bool ReadReminderSource(const CErinnerung& reminder, CSpezialDay& day) {
  return reminder.Art == CErinnerung::kSpezialDay && ReadSource(DaysFile(), reminder, day);
}

bool AnswerTerminReminder(int slot, bool erledigt, bool morgenWieder) {
  return AnswerTermin(0, slot, erledigt, morgenWieder, nullptr);
}

bool AnswerSpezialDayReminder(int slot, bool morgenWieder) { return AnswerSpezialDay(0, slot, morgenWieder, nullptr); }

bool AnswerReminder(const CErinnerung& reminder, bool erledigt, bool morgenWieder) {
  // A step of its own, even when the reminder showed while a page's command
  // waited in a dialog.
  CSchritt schritt(erledigt ? "Termin erledigt" : morgenWieder ? "Erinnerung morgen wieder" : "Erinnerung beendet");
  const CErinnerung* shown = reminder.IsPending() ? &reminder : nullptr;
  switch (reminder.Art) {
    case CErinnerung::kTermin: return AnswerTermin(reminder.Nummer, reminder.Slot, erledigt, morgenWieder, shown);
    case CErinnerung::kSpezialDay:
      return AnswerSpezialDay(reminder.Nummer, reminder.Slot, morgenWieder, shown);
    default: return false;
  }
}

bool RunReminderLoop(CErinnerungsSperre& sperre, const std::function<bool(const CErinnerung&)>& showDialog) {
  if (!sperre.TrySet()) return false;
  while (sperre.IsSet()) {
    if (!IsReminderDue(Pending())) {
      sperre.Clear();
      break;
    }
    // The dialog gets its own copy: whatever it triggers may recompute.
    const CErinnerung shown = Pending();
    if (!showDialog(shown)) sperre.Clear();
    RecomputeReminder();
    if (SameReminder(Pending(), shown)) sperre.Clear();
  }
  return true;
}

std::string ReminderSoundFile(const CIniProfile& ini) {
  std::string folder = platform::WindowsFolder();
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return ini.GetString(kSoundKey, folder + kSoundDefaultName);
}
