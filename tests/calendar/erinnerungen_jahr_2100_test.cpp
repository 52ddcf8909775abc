// The reminder answers at the end of the years a record can hold: nothing
// is ever stored that would read back as an empty date.
#include <gtest/gtest.h>

#include <vector>

#include "calendar/erinnerungen.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "platform/clock.h"
#include "tests/support/record_fixtures.h"
#include "tests/support/test_support.h"

namespace {

class ErinnerungenBis2100 : public DataFolderTest {};

TEST_F(ErinnerungenBis2100, AgainTomorrowIsStoredUpToTheLastDayAndRefusedAfterIt) {
  const struct {
    int day;                // of December 2100
    bool written;
    CDatum erinnerung;      // what the record holds afterwards
  } cases[] = {
      {30, true, CDatum(31, 12, 2100)},
      // Tomorrow would be 01.01.2101: the record stays exactly as it was.
      {31, false, CDatum(30, 12, 2100)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day);
    WriteBytes("termin.dat", {});
    WriteBytes("days.dat", {});
    platform::ScopedClock clock(LocalTimeAt(c.day, 12, 2100, 10, 0));
    const CDatum silvester(31, 12, 2100);
    const int termin = AddTermin({silvester, silvester, "Silvester", CZeit(18, 0), CZeit(19, 0), 0, 0, 0, -1,
                                  CDatum(30, 12, 2100), CZeit(9, 0)});
    const int day = AddSpezialDay({"Anna", CDatum(5, 6, 1990), CSpezialDay::kGeburtstag, CDatum(30, 12, 2100)});
    const std::vector<unsigned char> terminBefore = ReadBytes("termin.dat");
    const std::vector<unsigned char> dayBefore = ReadBytes("days.dat");

    EXPECT_EQ(AnswerTerminReminder(termin, true, true), c.written);
    EXPECT_EQ(AnswerSpezialDayReminder(day, true), c.written);

    CTermin t;
    ASSERT_TRUE(t.ReadAt(termin));
    EXPECT_EQ(t.Erinnerung, c.erinnerung);
    EXPECT_FALSE(t.Erinnerung.IsEmpty());
    EXPECT_EQ(t.ErinnerungZeit, CZeit(9, 0));
    CSpezialDay d;
    ASSERT_TRUE(d.ReadAt(day));
    EXPECT_EQ(d.Erinnerung, c.erinnerung);
    EXPECT_FALSE(d.Erinnerung.IsEmpty());
    if (!c.written) {
      EXPECT_EQ(t.Erledigt, 0);
      EXPECT_EQ(ReadBytes("termin.dat"), terminBefore);
      EXPECT_EQ(ReadBytes("days.dat"), dayBefore);
    }
  }
}

}  // namespace
