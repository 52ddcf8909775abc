#include "calendar/tages_belegung.h"

#include "calendar/agenda.h"
#include "calendar/data_files.h"
#include "calendar/serie.h"
#include "calendar/slot_filter.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"

void CTagesBelegung::Clear(int year) {
  year_ = year;
  for (auto& month : counts_)
    for (int& count : month) count = 0;
}

template <typename F>
void CTagesBelegung::ForEachDay(const CDatum& first, const CDatum& last, F visit) {
  if (first.IsEmpty() || last.IsEmpty() || first.GetYear() > year_ || last.GetYear() < year_) return;
  // The part of the range inside the year; a range running backwards is empty.
  int firstMonth = 1, firstDay = 1, lastMonth = 12, lastDay = 31;
  if (first.GetYear() == year_) {
    firstMonth = first.GetMonth();
    firstDay = first.GetDay();
  }
  if (last.GetYear() == year_) {
    lastMonth = last.GetMonth();
    lastDay = last.GetDay();
  }
  for (int month = firstMonth; month <= lastMonth; ++month) {
    const int from = month == firstMonth ? firstDay : 1;
    const int length = DaysInMonth(month, year_);
    const int to = month == lastMonth && lastDay < length ? lastDay : length;
    for (int day = from; day <= to; ++day) visit(counts_[month - 1][day - 1]);
  }
}

void CTagesBelegung::AddRange(const CDatum& first, const CDatum& last) {
  ForEachDay(first, last, [](int& count) { ++count; });
}

void CTagesBelegung::RemoveRange(const CDatum& first, const CDatum& last) {
  ForEachDay(first, last, [](int& count) {
    if (count > 0) --count;
  });
}

int CTagesBelegung::GetCount(int day, int month) const {
  if (day < 1 || day > 31 || month < 1 || month > 12) return 0;
  return counts_[month - 1][day - 1];
}

namespace {

bool Counted(const CTermin& termin, int year) {
  return !termin.Beginn.IsEmpty() && !termin.Ende.IsEmpty() && termin.Beginn.GetYear() <= year &&
         termin.Ende.GetYear() >= year;
}

// The special day's day in the year; empty when it does not count there.
CDatum TagImJahr(const CSpezialDay& tag, int year) {
  if (tag.Datum.IsEmpty() || tag.Datum.GetYear() > year) return CDatum();
  return DatumImJahr(tag.Datum, year);
}

}  // namespace

void CTagesBelegung::CountTermin(const CTermin& termin, const CAusnahmen* ausnahmen, bool add) {
  CSerienDaten daten;
  if (!LeseSerie(termin, daten)) {
    if (!Counted(termin, year_)) return;
    add ? AddRange(termin.Beginn, termin.Ende) : RemoveRange(termin.Beginn, termin.Ende);
    return;
  }
  if (termin.Beginn.IsEmpty() || termin.Ende.IsEmpty() || year_ < 0 || year_ > 2100) return;
  const int dauer = termin.Ende.DaysSince(termin.Beginn) > 0 ? termin.Ende.DaysSince(termin.Beginn) : 0;
  CDatum von(1, 1, year_);
  von.SubtractDays(dauer);
  ForEachVorkommen(daten.Regel, termin.Beginn, von, CDatum(31, 12, year_), [&](const CDatum& date) {
    const CSerienAusnahme* a = ausnahmen ? ausnahmen->Find(termin.Nummer, date) : nullptr;
    if (a && a->Verbirgt()) return true;
    CDatum ende = date;
    ende.AddDays(dauer);
    add ? AddRange(date, ende) : RemoveRange(date, ende);
    return true;
  });
}

void CTagesBelegung::AddTermin(const CTermin& termin) { CountTermin(termin, nullptr, true); }

void CTagesBelegung::RemoveTermin(const CTermin& termin) { CountTermin(termin, nullptr, false); }

void CTagesBelegung::AddSpezialDay(const CSpezialDay& tag) {
  const CDatum day = TagImJahr(tag, year_);
  if (!day.IsEmpty()) AddRange(day, day);
}

void CTagesBelegung::RemoveSpezialDay(const CSpezialDay& tag) {
  const CDatum day = TagImJahr(tag, year_);
  if (!day.IsEmpty()) RemoveRange(day, day);
}

void CTagesBelegung::Fill(int year) {
  Clear(year);

  // An appointment of the year whose two stored dates are in their usual
  // form is counted from those bytes as decoding would give them; only the
  // others are decoded, and repaired where needed, here (a filter that is switched off delivers every slot,
  // which then counts the same through AddTermin).
  const TerminSpanFilter span = TerminSpanFilter::Year(year);
  const auto countOrDecode = [this, &span](const uint8_t* slot) {
    if (!span(slot)) return false;
    const uint32_t b = StoredDatum(slot + CTermin::kBeginnOffset);
    const uint32_t e = StoredDatum(slot + CTermin::kEndeOffset);
    // A damaged used-flag is decoded, so this pass stores it repaired; a
    // series is counted by its occurrences.
    if (slot[0] != 1 || slot[CTermin::kReservedOffset] != 0 || !AreOwnKeys(b, e)) return true;
    // A usual stored date is its own packed form.
    CDatum first, last;
    first.Unpack(b);
    last.Unpack(e);
    AddRange(first, last);
    return false;
  };
  CAusnahmen ausnahmen;
  bool loaded = false;
  CTermin termin;
  CRecordPass termine(TerminFile());
  while (termine.NextIf(termin, countOrDecode)) {
    if (!loaded && IstSerie(termin)) {
      ausnahmen.Load();
      loaded = true;
    }
    CountTermin(termin, &ausnahmen, true);
  }

  CSpezialDay tag;
  CRecordPass days(DaysFile());
  while (days.NextIf(tag, SpezialDayFilter::UpToYear(year))) AddSpezialDay(tag);
}
