/*
 * Works out the week page's dates, texts, entries and rectangles and keeps no state between calls.
 * Dates are measured against the week's Monday, with its Sunday six days on, and become day
 * indices from 0 to 6. WeekEntries is the function that reads data: it goes through four sources
 * and places appointments with DaysOfRange and yearly dates with DayOfYearly. GlueDays arranges
 * the lists on screen, and PrintLayout with PrintRects arranges the days on paper.
 */
#include "views/week/wochen_logic.h"

#include <algorithm>
#include <cstdio>

#include "calendar/adress_geburtstag.h"
#include "calendar/adressbuch.h"
#include "calendar/data_files.h"
#include "calendar/feiertage.h"
#include "calendar/gruppen_tabelle.h"
#include "calendar/serie.h"
#include "calendar/slot_filter.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"

namespace weekpage {

namespace {

CDatum Plus(const CDatum& date, int days) {
  CDatum d = date;
  d.AddDays(days);
  return d;
}

}  // namespace

CDatum MondayOf(const CDatum& date) {
  // Weekdays count from Monday as 0, so the number is also the distance back to Monday: Thursday
  // 14.05.2026 gives 3 and leads to 11.05.2026. A negative value means there is no valid date.
  const int weekday = date.GetWeekday();
  if (weekday < 0) return CDatum();
  CDatum monday = date;
  monday.SubtractDays(weekday);
  return monday;
}

int WeekNumber(const CDatum& monday) {
  if (monday.IsEmpty()) return 0;
  const CDatum sunday = Plus(monday, 6);
  // A Sunday on 4, 5 or 6 January belongs to a week that starts on 29, 30 or 31 December but is
  // week 1 of the new year. Counting from Monday's year would give 53 instead.
  if (sunday.GetMonth() == 1 && sunday.GetDay() >= 4 && sunday.GetDay() <= 6) return 1;
  CDatum date(1, 1, monday.GetYear());
  // A year whose 1 January is Monday to Thursday starts with week 1.
  int count = date.GetWeekday() <= 3 ? 1 : 0;
  // Steps in weeks from 1 January to the first date not before the Monday. For 11.05.2026, 1
  // January is a Thursday, so the count starts at 1; 19 steps lead to 14.05. and the result is 20.
  while (date < monday) {
    date.AddDays(7);
    ++count;
  }
  return count;
}

std::string HeaderText(const CDatum& monday, const std::string& format) {
  if (monday.IsEmpty()) return std::string();
  const CDatum sunday = Plus(monday, 6);
  char buffer[256];
  // The format must take six integers in exactly this order. The year is Sunday's, so the week
  // from 28.12.2026 shows 2027. Text beyond 255 characters is cut off.
  std::snprintf(buffer, sizeof buffer, format.c_str(), WeekNumber(monday), monday.GetDay(), monday.GetMonth(),
                sunday.GetDay(), sunday.GetMonth(), sunday.GetYear());
  return buffer;
}

std::string DayTitle(const std::string& weekday, const CDatum& date) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%s, %d.%d", weekday.c_str(), date.GetDay(), date.GetMonth());
  return buffer;
}

CDatum MondayAfterHeaderClick(const CDatum& monday, int part) {
  if (part == kPrevious) return Plus(monday, -7);
  if (part == kNext) return Plus(monday, 7);
  return monday;
}

int FocusedDay(int focusedControlId, int firstDayControlId) {
  const int index = focusedControlId - firstDayControlId;
  // With a first id of 100, id 103 gives 3, Thursday; 99, 100 and 107 all give 0.
  return index >= 1 && index < kDays ? index : 0;
}

bool DaysOfRange(const CDatum& beginn, const CDatum& ende, const CDatum& monday, int& first, int& last) {
  if (beginn.IsEmpty() || ende.IsEmpty() || monday.IsEmpty()) return false;
  const CDatum sunday = Plus(monday, 6);
  if (beginn > sunday || ende < monday || ende < beginn) return false;
  // Clips the range to the week. In the week of 11.05.2026 an appointment from 09.05. to 13.05.
  // gives first 0 and last 2. The outputs stay unset when false is returned.
  first = beginn > monday ? beginn.DaysSince(monday) : 0;
  last = ende < sunday ? ende.DaysSince(monday) : kDays - 1;
  return true;
}

int DayOfYearly(const CDatum& date, const CDatum& monday) {
  if (date.IsEmpty() || monday.IsEmpty()) return -1;
  const CDatum sunday = Plus(monday, 6);
  int year = monday.GetYear();
  // In the week from 28.12.2026 to 03.01.2027 a birthday on 2 January is placed in 2027 and gives
  // 5, while one on 30 December stays in 2026 and gives 2.
  if (sunday.GetYear() != year && date.GetMonth() == sunday.GetMonth()) year = sunday.GetYear();
  const CDatum placed = DatumImJahr(date, year);
  if (placed.IsEmpty() || placed < monday || placed > sunday) return -1;
  return placed.DaysSince(monday);
}

std::vector<WeekEntry> WeekEntries(const CDatum& monday) {
  std::vector<WeekEntry> out;
  if (monday.IsEmpty()) return out;
  const CDatum sunday = Plus(monday, 6);
  CGruppenTabelle gruppen;
  gruppen.Load();
  const uint32_t geburtstagFarbe = gruppen.GetFarbe(CGruppenTabelle::kGeburtstage);

  const CFeiertage feiertage(monday.GetYear());
  for (int i = 0; i < CFeiertage::kCount; ++i) {
    const CDatum date = feiertage.GetDate(i);
    if (!feiertage.IsShown(i) || date.IsEmpty() || date < monday || date > sunday) continue;
    WeekEntry& w = out.emplace_back();
    w.day = date.DaysSince(monday);
    w.entry.Text = CFeiertage::GetName(i);
    w.entry.BoxFarbe = agenda::kFeiertagFarbe;
    w.entry.BalkenFarbe = agenda::kBalkenErledigt;
    w.entry.Art = agenda::kAutomatisch;
  }

  ForEachTerminVorkommen(monday, sunday, [&](const CTermin& termin, const CVorkommen& vorkommen, uint64_t stand) {
    int first = 0, last = 0;
    if (!DaysOfRange(termin.Beginn, termin.Ende, monday, first, last)) return;
    CAgendaEintrag e = TerminEintrag(termin, gruppen);
    e.Stand = stand;
    e.Vorkommen = vorkommen.Datum;
    // Each covered day gets its own copy of the entry, with the same stand and occurrence date, so
    // a command works the same from whichever day it is chosen.
    for (int day = first; day <= last; ++day) out.push_back(WeekEntry{day, e});
  });

  ForEachAdressGeburtstag([&](const CAdressGeburtstag& geburtstag) {
    const int day = DayOfYearly(geburtstag.Datum, monday);
    if (day < 0) return;
    WeekEntry& w = out.emplace_back();
    w.day = day;
    w.entry.Text = geburtstag.GetDisplayText();
    w.entry.Symbol = agenda::kSymbolGeburtstag;
    w.entry.BoxFarbe = geburtstagFarbe;
    w.entry.BalkenFarbe = agenda::kBalkenErledigt;
    w.entry.Art = agenda::kAutomatisch;
  });

  CSpezialDay tag;
  CRecordPass days(DaysFile());
  // The filter lets through whole months, both of them when the week spans two, so DayOfYearly
  // still has to drop the days outside the week.
  while (days.NextIf(tag, SpezialDayFilter::Months(monday.GetMonth(), sunday.GetMonth()))) {
    const int day = DayOfYearly(tag.Datum, monday);
    if (day < 0) continue;
    // The stand must be set before SpezialDayEintrag builds the entry from `tag`.
    tag.Stand = days.StandOf(tag);
    // The age counts to the year of the day it is shown on, also in the
    // days of a week that already belong to the next year.
    out.push_back(WeekEntry{day, SpezialDayEintrag(tag, Plus(monday, day).GetYear(), gruppen)});
  }
  return out;
}

DayRects GlueDays(const DayRects& scaled, const geo::Rect& header) {
  DayRects r = scaled;
  geo::Rect& mo = r[0];
  geo::Rect& di = r[1];
  geo::Rect& mi = r[2];
  geo::Rect& don = r[3];
  geo::Rect& fr = r[4];
  geo::Rect& sa = r[5];
  geo::Rect& so = r[6];
  // Every edge copied below is one that keeps its scaled value, so the assignments do not depend
  // on each other's order. If Monday ends at 201 and Tuesday began at 203, Tuesday now begins at
  // 201 and the gap is gone.
  mo.top = di.top = mi.top = header.bottom;
  di.left = mo.right;
  mi.left = di.right;
  mi.right = header.right;
  don.top = fr.top = sa.top = mo.bottom;
  fr.left = don.right;
  sa.left = so.left = fr.right;
  so.top = sa.bottom;
  so.right = header.right;
  return r;
}

std::string PrintHeading(const CDatum& monday, const std::string& format) {
  if (monday.IsEmpty()) return std::string();
  const CDatum sunday = Plus(monday, 6);
  char first[32];
  char last[32];
  // Both dates are formatted first, because the format takes the week number as an integer and
  // then two strings. The week from 28.12.2026 reads "28.12.2026" and "03.01.2027".
  if (monday.GetYear() == sunday.GetYear()) {
    std::snprintf(first, sizeof first, "%02d.%02d.", monday.GetDay(), monday.GetMonth());
  } else {
    std::snprintf(first, sizeof first, "%s", monday.Format().c_str());
  }
  std::snprintf(last, sizeof last, "%s", sunday.Format().c_str());
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format.c_str(), WeekNumber(monday), first, last);
  return buffer;
}

PrintedWeek PrintLayout(const geo::Rect& area, int headingHeight) {
  PrintedWeek week;
  // The heading takes a quarter of the area at most, so the days keep room on a small sheet: with
  // a height of 1000, a wish for 300 becomes 250. Negative heights become 0.
  const int height = std::max(0, std::min(headingHeight, area.Height() / 4));
  week.heading = geo::Rect{area.left, area.top, area.right, area.top + height};
  week.days = PrintRects(geo::Rect{area.left, area.top + height, area.right, area.bottom});
  return week;
}

DayRects PrintRects(const geo::Rect& area) {
  const int w = area.Width();
  const int h = area.Height();
  // All columns use the same rounded third, so their edges meet exactly; with a width of 100 they
  // end at 33, 66 and 99, and the last unit stays empty.
  const int third = w / 3;
  const int middle = area.top + h / 2;
  DayRects r;
  for (int i = 0; i < 3; ++i) {
    r[static_cast<size_t>(i)] = geo::Rect{area.left + i * third, area.top, area.left + (i + 1) * third, middle};
  }
  r[3] = geo::Rect{area.left, middle, area.left + third, area.bottom};
  r[4] = geo::Rect{area.left + third, middle, area.left + 2 * third, area.bottom};
  r[5] = geo::Rect{area.left + 2 * third, middle, area.left + 3 * third, middle + h / 4};
  // Sunday runs to the area's bottom and takes up the rounding: with a top of 0 and a height of
  // 101, Saturday covers 50 to 75 and Sunday 75 to 101.
  r[6] = geo::Rect{area.left + 2 * third, middle + h / 4, area.left + 3 * third, area.bottom};
  return r;
}

}  // namespace weekpage
