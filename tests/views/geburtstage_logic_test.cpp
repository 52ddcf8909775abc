// The special-days page's computations without a window: the cells of a
// row and the order the date column sorts them in.
#include "views/special_days/geburtstage_logic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calendar/spezial_day.h"
#include "views/common/list_logic.h"

namespace {

const specialdaypage::AnlassNames kNames = {"Geburtstag", "Hochzeitstag", "Anderer Anlass"};

CSpezialDay Day(const std::string& name, int typ, const CDatum& datum) {
  CSpezialDay day;
  day.Init();
  day.SetName(name);
  day.Typ = typ;
  day.Datum = datum;
  return day;
}

TEST(GeburtstageLogic, RowShowsDateWithTheYearKindAndName) {
  struct Case {
    CSpezialDay day;
    specialdaypage::RowCells cells;
  };
  const Case cases[] = {
      {Day("Anna Müller", 0, CDatum(3, 5, 1980)), {"03.05.1980", "Geburtstag", "Anna Müller"}},
      {Day("Eltern", 1, CDatum(24, 12, 1975)), {"24.12.1975", "Hochzeitstag", "Eltern"}},
      {Day("Einzug", 2, CDatum(1, 10, 2010)), {"01.10.2010", "Anderer Anlass", "Einzug"}},
      // Plain list: a name that looks like a tag stays as it is.
      {Day("<b>Bert", 0, CDatum(29, 2, 2000)), {"29.02.2000", "Geburtstag", "<b>Bert"}},
      {Day("Ohne Datum", 0, CDatum()), {"", "Geburtstag", "Ohne Datum"}},
      // A kind outside the three is another occasion, as its display text.
      {Day("Fremd", 7, CDatum(2, 2, 2002)), {"02.02.2002", "Anderer Anlass", "Fremd"}},
      {Day("Negativ", -1, CDatum(2, 2, 2002)), {"02.02.2002", "Anderer Anlass", "Negativ"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day.GetName());
    EXPECT_EQ(specialdaypage::DayCells(c.day, kNames), c.cells);
  }
}

TEST(GeburtstageLogic, DateColumnOrdersByMonthAndDayWhateverTheYear) {
  std::vector<std::string> dates;
  for (const CSpezialDay& d :
       {Day("a", 0, CDatum(4, 5, 1990)), Day("b", 0, CDatum(3, 5, 2001)), Day("c", 0, CDatum(31, 12, 1950)),
        Day("d", 0, CDatum(3, 5, 1960)), Day("e", 0, CDatum(1, 1, 2020)), Day("f", 0, CDatum())})
    dates.push_back(specialdaypage::DayCells(d, kNames)[specialdaypage::kColDatum]);
  std::stable_sort(dates.begin(), dates.end(), [](const std::string& x, const std::string& y) {
    return lists::CompareCells(lists::kSortBirthday, x, y) < 0;
  });
  EXPECT_EQ(dates, (std::vector<std::string>{"", "01.01.2020", "03.05.2001", "03.05.1960", "04.05.1990",
                                             "31.12.1950"}));
}

}  // namespace
