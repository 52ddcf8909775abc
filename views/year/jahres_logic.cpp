/*
 * Turns stored calendar data into plain lists of month, day and colour for one year, and does the
 * arithmetic for the header and the printed page. YearMarks expands appointments into single days
 * through AddRangeMarks, then adds birthdays and special days moved into the year. No state is
 * kept between calls, and a day can occur several times in the result, so combining marks is left
 * to the caller.
 */
#include "views/year/jahres_logic.h"

#include <algorithm>
#include <cstdio>

#include "calendar/adress_geburtstag.h"
#include "calendar/adressbuch.h"
#include "calendar/agenda.h"
#include "calendar/data_files.h"
#include "calendar/feiertage.h"
#include "calendar/gruppen_tabelle.h"
#include "calendar/serie.h"
#include "calendar/slot_filter.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"

namespace yearpage {

std::string HeaderText(int year, const std::string& format) {
  char buffer[160];
  // The format has to suit three ints in this order, such as 2023, 2024, 2025; text beyond 159
  // characters is cut.
  std::snprintf(buffer, sizeof buffer, format.c_str(), year - 1, year, year + 1);
  return buffer;
}

int YearAfterHeaderClick(int year, int part) {
  if (part == kPrevious) return year - 1;
  if (part == kNext) return year + 1;
  return year;
}

// Appends to `out` without clearing it. For 2024, a span from 30 January to 2 March gives 30 to 31
// January, 1 to 29 February and 1 to 2 March; one from 30 December 2023 to 2 January 2024 gives
// only 1 and 2 January.
void AddRangeMarks(const CDatum& beginn, const CDatum& ende, int year, uint32_t colour, std::vector<DayMark>& out) {
  if (beginn.IsEmpty() || ende.IsEmpty() || ende < beginn) return;
  if (beginn.GetYear() > year || ende.GetYear() < year) return;
  const bool startsInYear = beginn.GetYear() == year;
  const bool endsInYear = ende.GetYear() == year;
  const int firstMonth = startsInYear ? beginn.GetMonth() : 1;
  const int lastMonth = endsInYear ? ende.GetMonth() : 12;
  for (int month = firstMonth; month <= lastMonth; ++month) {
    const int firstDay = startsInYear && month == firstMonth ? beginn.GetDay() : 1;
    const int length = DaysInMonth(month, year);
    const int lastDay = endsInYear && month == lastMonth ? std::min(ende.GetDay(), length) : length;
    for (int day = firstDay; day <= lastDay; ++day) out.push_back(DayMark{month, day, colour});
  }
}

std::vector<DayMark> YearMarks(int year) {
  std::vector<DayMark> out;
  CGruppenTabelle gruppen;
  gruppen.Load();
  const uint32_t geburtstagFarbe = gruppen.GetFarbe(CGruppenTabelle::kGeburtstage);

  if (year >= 0 && year <= 2100) {
    ForEachTerminVorkommen(CDatum(1, 1, year), CDatum(31, 12, year),
                           [&](const CTermin& termin, const CVorkommen&, uint64_t) {
                             AddRangeMarks(termin.Beginn, termin.Ende, year, gruppen.GetFarbe(termin.Gruppe), out);
                           });
  } else {
    // A year no date holds: the pass still reads (and repairs) every
    // appointment, as the page's passes always have.
    CTermin termin;
    CRecordPass termine(TerminFile());
    while (termine.NextIf(termin, TerminSpanFilter::Year(year)))
      AddRangeMarks(termin.Beginn, termin.Ende, year, gruppen.GetFarbe(termin.Gruppe), out);
  }

  ForEachAdressGeburtstag([&](const CAdressGeburtstag& geburtstag) {
    const CDatum date = DatumImJahr(geburtstag.Datum, year);
    if (!date.IsEmpty()) out.push_back(DayMark{date.GetMonth(), date.GetDay(), geburtstagFarbe});
  });

  CSpezialDay tag;
  CRecordPass days(DaysFile());
  while (days.NextIf(tag, SpezialDayFilter::UpToYear(year))) {
    // A special day dated 2010 marks 2010 and later years but not 2009.
    if (tag.Datum.IsEmpty() || tag.Datum.GetYear() > year) continue;
    const CDatum date = DatumImJahr(tag.Datum, year);
    if (!date.IsEmpty()) out.push_back(DayMark{date.GetMonth(), date.GetDay(), geburtstagFarbe});
  }
  return out;
}

std::vector<DayMark> YearHolidays(int year) {
  std::vector<DayMark> out;
  const CFeiertage feiertage(year);
  for (int i = 0; i < CFeiertage::kCount; ++i) {
    const CDatum date = feiertage.GetDate(i);
    // DayMark carries no year, so a date from a neighbouring year would otherwise redden the wrong
    // day.
    if (feiertage.IsShown(i) && !date.IsEmpty() && date.GetYear() == year)
      out.push_back(DayMark{date.GetMonth(), date.GetDay(), 0});
  }
  return out;
}

// Whole-number division can leave a few units unused at the right and bottom. With an area at 0,0
// of 1000 by 700 and a letter width of 10, month0 5 falls in row 1, column 1: left 260, right 490,
// top 233, bottom 466.
geo::Rect PrintMonthRect(const geo::Rect& area, int letterWidth, int month0) {
  const int rowHeight = area.Height() / 3;
  const int columnWidth = area.Width() / 4;
  const int row = month0 / 4;
  const int column = month0 % 4;
  geo::Rect r;
  r.left = area.left + column * columnWidth + letterWidth;
  r.right = area.left + (column + 1) * columnWidth - letterWidth;
  r.top = area.top + row * rowHeight;
  r.bottom = r.top + rowHeight;
  return r;
}

}  // namespace yearpage
