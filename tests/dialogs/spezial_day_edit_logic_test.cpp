// The special-day dialog's rules: the next anniversary it proposes for a
// ticked reminder without a date, and the label of the date by occasion.
#include "dialogs/spezial_day_edit_logic.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar/spezial_day.h"

namespace {

TEST(SpezialDayEingabe, NextAnniversaryIsOnOrAfterToday) {
  struct Case {
    CDatum datum, heute;
    const char* expected;
  } cases[] = {
      {CDatum(20, 12, 1980), CDatum(6, 3, 2026), "20.12.2026"},
      {CDatum(20, 12, 1980), CDatum(20, 12, 2026), "20.12.2026"},
      {CDatum(20, 12, 1980), CDatum(21, 12, 2026), "20.12.2027"},
      {CDatum(1, 1, 1950), CDatum(31, 12, 2026), "01.01.2027"},
      // 29 February: the 28th in other years, the 29th in leap years.
      {CDatum(29, 2, 1980), CDatum(1, 3, 2026), "28.02.2027"},
      {CDatum(29, 2, 1980), CDatum(1, 3, 2027), "29.02.2028"},
      // A day still ahead is its own next anniversary.
      {CDatum(12, 6, 2030), CDatum(6, 3, 2026), "12.06.2030"},
      // Nothing a record could hold.
      {CDatum(1, 6, 1990), CDatum(2, 6, 2100), ""},
      {CDatum(), CDatum(6, 3, 2026), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.datum.Format() + " from " + c.heute.Format());
    EXPECT_EQ(NaechsterJahrestag(c.datum, c.heute).Format(), c.expected);
  }
}

TEST(SpezialDayEingabe, ATickedReminderWithoutDateGetsTheNextAnniversary) {
  const CDatum heute(6, 3, 2026);
  SpezialDayEingabe e;
  e.datum = CDatum(20, 12, 1980);
  EXPECT_FALSE(ErinnerungVorschlagen(e, heute));  // not ticked
  EXPECT_TRUE(e.erinnerung.IsEmpty());
  e.erinnern = true;
  EXPECT_TRUE(ErinnerungVorschlagen(e, heute));
  EXPECT_EQ(e.erinnerung.Format(), "20.12.2026");
  // A date the user gave is kept.
  e.erinnerung = CDatum(6, 12, 2026);
  EXPECT_FALSE(ErinnerungVorschlagen(e, heute));
  EXPECT_EQ(e.erinnerung.Format(), "06.12.2026");
  // Without the day's date there is nothing to propose.
  SpezialDayEingabe ohne;
  ohne.erinnern = true;
  EXPECT_FALSE(ErinnerungVorschlagen(ohne, heute));
  EXPECT_TRUE(ohne.erinnerung.IsEmpty());
}

TEST(SpezialDayEingabe, TheDateLabelFollowsTheOccasion) {
  EXPECT_EQ(DatumLabelFuer(CSpezialDay::kGeburtstag), SpezialDayDatumLabel::kGeburtsdatum);
  EXPECT_EQ(DatumLabelFuer(CSpezialDay::kHochzeitstag), SpezialDayDatumLabel::kHochzeitsdatum);
  EXPECT_EQ(DatumLabelFuer(CSpezialDay::kAndererAnlass), SpezialDayDatumLabel::kDatum);
  EXPECT_EQ(DatumLabelFuer(-1), SpezialDayDatumLabel::kDatum);
}

}  // namespace
