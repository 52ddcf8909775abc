#include "calendar/erinnerungen.h"

#include "calendar/data_files.h"
#include "calendar/slot_filter.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "platform/clock.h"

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
  return a.Datum == b.Datum && a.Zeit == b.Zeit && a.Slot == b.Slot && a.Art == b.Art;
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
  while (TerminFile().NextRecordIf(termin, [&](const uint8_t* slot) { return all || terminFilter(slot); })) {
    if (IsReminderCandidate(termin.Erinnerung, termin.ErinnerungZeit, pending.Datum, pending.Zeit)) {
      pending.Datum = termin.Erinnerung;
      pending.Zeit = termin.ErinnerungZeit;
      pending.Slot = termin.Dnr;
      pending.Art = CErinnerung::kTermin;
      earliest = DatumKey(pending.Datum);
    }
  }

  const CZeit keineZeit;
  CSpezialDay day;
  const ErinnerungFilter dayFilter{CSpezialDay::kErinnerungOffset, &earliest};
  while (DaysFile().NextRecordIf(day, [&](const uint8_t* slot) { return all || dayFilter(slot); })) {
    if (IsReminderCandidate(day.Erinnerung, keineZeit, pending.Datum, pending.Zeit)) {
      pending.Datum = day.Erinnerung;
      pending.Zeit.SetNone();
      pending.Slot = day.Dnr;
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

void AfterTerminChanged(const CTermin& termin) {
  const CErinnerung& pending = Pending();
  const bool source = pending.Art == CErinnerung::kTermin && pending.Slot == termin.Dnr;
  if (source && (termin.Erinnerung != pending.Datum || termin.ErinnerungZeit != pending.Zeit)) {
    RecomputeReminder();
  } else if (IsReminderCandidate(termin.Erinnerung, termin.ErinnerungZeit, pending.Datum, pending.Zeit)) {
    RecomputeReminder();
  }
}

void AfterSpezialDayChanged(const CSpezialDay& day) {
  const CErinnerung& pending = Pending();
  const bool source = pending.Art == CErinnerung::kSpezialDay && pending.Slot == day.Dnr;
  if (source && day.Erinnerung != pending.Datum) {
    RecomputeReminder();
  } else if (IsReminderCandidate(day.Erinnerung, CZeit(), pending.Datum, pending.Zeit)) {
    RecomputeReminder();
  }
}

void AfterRecordDeleted(int slot, int art) {
  const CErinnerung& pending = Pending();
  if (pending.IsPending() && pending.Slot == slot && pending.Art == art) RecomputeReminder();
}

namespace {

// Another process may have compacted the file since the reminder was found,
// moving some other record into its slot: a shown reminder is answered only
// while its slot still carries that reminder.
bool AnswerTermin(int slot, bool erledigt, bool morgenWieder, const CErinnerung* shown) {
  CTermin termin;
  // A free slot is a deleted appointment: leave it alone.
  if (!TerminFile().ReadAt(slot, termin) || termin.Belegt == 0) return false;
  if (shown && (termin.Erinnerung != shown->Datum || termin.ErinnerungZeit != shown->Zeit)) return false;
  termin.Erledigt = erledigt ? 1 : 0;
  if (morgenWieder) {
    termin.Erinnerung = Tomorrow();
    if (termin.Erinnerung.IsEmpty()) return false;
  } else {
    termin.Erinnerung.Clear();
    termin.ErinnerungZeit.SetNone();
  }
  return TerminFile().WriteRecord(termin);
}

bool AnswerSpezialDay(int slot, bool morgenWieder, const CErinnerung* shown) {
  CSpezialDay day;
  if (!DaysFile().ReadAt(slot, day) || day.Belegt == 0) return false;
  if (shown && day.Erinnerung != shown->Datum) return false;
  if (morgenWieder) {
    day.Erinnerung = Tomorrow();
    if (day.Erinnerung.IsEmpty()) return false;
  } else {
    CDatum today;
    today.SetToday();
    day.Erinnerung = NextOccasionReminder(day.Datum, today);
  }
  return DaysFile().WriteRecord(day);
}

}  // namespace

bool AnswerTerminReminder(int slot, bool erledigt, bool morgenWieder) {
  return AnswerTermin(slot, erledigt, morgenWieder, nullptr);
}

bool AnswerSpezialDayReminder(int slot, bool morgenWieder) { return AnswerSpezialDay(slot, morgenWieder, nullptr); }

bool AnswerReminder(const CErinnerung& reminder, bool erledigt, bool morgenWieder) {
  const CErinnerung* shown = reminder.IsPending() ? &reminder : nullptr;
  switch (reminder.Art) {
    case CErinnerung::kTermin: return AnswerTermin(reminder.Slot, erledigt, morgenWieder, shown);
    case CErinnerung::kSpezialDay: return AnswerSpezialDay(reminder.Slot, morgenWieder, shown);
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
