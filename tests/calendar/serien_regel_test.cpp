/*
 * Checks how recurrence rules turn into dates and how they are kept in the reserved bytes of a
 * CTermin. Small builders assemble a CSerienRegel from a frequency, an interval and optional
 * fields, and tables of cases pair such rules with a start date and an expected result written as
 * text. The occurrence tests go through ForEachVorkommen or the next, previous, last and is-it-one
 * queries, and compare formatted dates. The storage tests write with SchreibeSerie, read back with
 * LeseSerie and look at single bytes of Reserved where the layout matters. Dates run up to
 * 31.12.2100, which several tests use as the outer limit.
 */
#include "calendar/serien_regel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "calendar/termin.h"

namespace {

// "dd.mm.yyyy"; "" gives the empty date.
CDatum D(const char* text) {
  // An empty text makes sscanf return something other than 3, so it ends as the empty date. A text
  // with three numbers must give a real date: otherwise a typing slip in a table would silently
  // turn into an open bound or a missing start.
  int day = 0, month = 0, year = 0;
  if (std::sscanf(text, "%d.%d.%d", &day, &month, &year) != 3) return CDatum();
  CDatum d(day, month, year);
  EXPECT_FALSE(d.IsEmpty()) << text;
  return d;
}

// Fields not set here keep the defaults of CSerienRegel, so the result has neither an end date nor
// a count until Bis or Mal adds one.
CSerienRegel Regel(SerienFrequenz frequenz, int intervall = 1) {
  CSerienRegel r;
  r.Frequenz = frequenz;
  r.Intervall = intervall;
  return r;
}
CSerienRegel Taeglich(int intervall = 1) { return Regel(SerienFrequenz::kTaeglich, intervall); }
// tage is a bit mask built from the kMo to kSo constants. With 0 the rule names no weekday and
// takes that of the start date.
CSerienRegel Woechentlich(int intervall, uint8_t tage) {
  CSerienRegel r = Regel(SerienFrequenz::kWoechentlich, intervall);
  r.Wochentage = tage;
  return r;
}
// tag is a day from 1 to 31, -1 for the last day of the month, or 0 for the day of the start date.
CSerienRegel AmTag(int intervall, int tag) {
  CSerienRegel r = Regel(SerienFrequenz::kMonatlich, intervall);
  r.MonatsTag = tag;
  return r;
}
// nummer is 1 to 5, or -1 for the last one in the month. wochentag is an index from 0 for Monday
// to 6 for Sunday, not a mask bit: the second Tuesday is (1, 2, 1), although kDi is 2.
CSerienRegel AmWochentag(int intervall, int nummer, int wochentag) {
  CSerienRegel r = Regel(SerienFrequenz::kMonatlich, intervall);
  r.WochenNummer = nummer;
  r.Wochentag = wochentag;
  return r;
}
CSerienRegel Jaehrlich(int intervall = 1) { return Regel(SerienFrequenz::kJaehrlich, intervall); }
// Takes the rule by value and returns the changed copy, so builders can be nested. Combining Bis
// with Mal gives a rule that counts as invalid, which some tests do on purpose.
CSerienRegel Bis(CSerienRegel r, const char* bis) {
  r.Bis = D(bis);
  return r;
}
CSerienRegel Mal(CSerienRegel r, int anzahl) {
  r.Anzahl = anzahl;
  return r;
}

// Each bit is 1 shifted left by the weekday index, so Friday, index 4, is 16 and Sunday, index 6,
// is 64.
constexpr uint8_t kMo = 1, kDi = 2, kMi = 4, kFr = 16, kSo = 64;

// The occurrences from von to bis, space-separated.
std::string Liste(const CSerienRegel& r, const char* start, const char* von = "", const char* bis = "") {
  // Both bounds are inclusive and an empty one is open. Without bis, an open rule therefore runs
  // until the calendar ends, so such cases need a late start, a long interval, a count or an end
  // date to keep the expected text short.
  std::string out;
  ForEachVorkommen(r, D(start), D(von), D(bis), [&](const CDatum& d) {
    if (!out.empty()) out += ' ';
    out += d.Format();
    // Returning true asks for the next occurrence; false would end the walk early.
    return true;
  });
  return out;
}

// ---------------------------------------------------------------- occurrences

struct ListCase {
  const char* what;
  CSerienRegel regel;
  const char* start;
  const char* von;
  const char* bis;
  const char* expected;
};

void CheckLists(const std::vector<ListCase>& cases) {
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Liste(c.regel, c.start, c.von, c.bis), c.expected);
  }
}

TEST(SerienRegelVorkommen, DailyAndWeekly) {
  CheckLists({
      {"daily over the new year", Taeglich(), "30.12.2026", "", "02.01.2027",
       "30.12.2026 31.12.2026 01.01.2027 02.01.2027"},
      {"every third day, range inside", Taeglich(3), "01.03.2027", "05.03.2027", "15.03.2027",
       "07.03.2027 10.03.2027 13.03.2027"},
      {"daily over the DST change days", Taeglich(), "27.03.2027", "", "29.03.2027",
       "27.03.2027 28.03.2027 29.03.2027"},
      {"daily, range before the start", Taeglich(), "10.01.2027", "01.01.2027", "11.01.2027",
       "10.01.2027 11.01.2027"},
      {"daily, range far after the start", Taeglich(7), "01.01.1950", "01.06.2099", "20.06.2099",
       "07.06.2099 14.06.2099"},
      {"weekly on the start's weekday", Woechentlich(1, 0), "01.01.2027", "", "15.01.2027",
       "01.01.2027 08.01.2027 15.01.2027"},
      {"every second week Monday and Wednesday", Woechentlich(2, kMo | kMi), "04.01.2027", "", "03.02.2027",
       "04.01.2027 06.01.2027 18.01.2027 20.01.2027 01.02.2027 03.02.2027"},
      {"start on a Thursday: its week has no day left", Woechentlich(2, kMo | kMi), "07.01.2027", "",
       "03.02.2027", "18.01.2027 20.01.2027 01.02.2027 03.02.2027"},
      {"Sunday ends the week", Woechentlich(2, kMo | kSo), "05.01.2027", "", "25.01.2027",
       "10.01.2027 18.01.2027 24.01.2027"},
      {"weekly over the October DST change", Woechentlich(1, kSo), "24.10.2027", "", "07.11.2027",
       "24.10.2027 31.10.2027 07.11.2027"},
      {"every third week, range years later", Woechentlich(3, kDi | kFr), "05.01.2027", "01.01.2030",
       "31.01.2030", "01.01.2030 04.01.2030 22.01.2030 25.01.2030"},
  });
}

// A month or year without the wanted day yields nothing, yet still counts as a step of the
// interval. The fifth Saturday every second month from March 2027 tries March, finds 29.05 and
// 31.07, and finds none in September or November before 29.01.2028. Likewise 29 February every
// third year from 2028 passes 2031, 2034 and 2037 and lands on 2040. The rule that can never match
// must still come to an end without a bis date.
TEST(SerienRegelVorkommen, MonthlyAndYearly) {
  CheckLists({
      {"the 31st skips shorter months", AmTag(1, 31), "31.01.2027", "", "31.12.2027",
       "31.01.2027 31.03.2027 31.05.2027 31.07.2027 31.08.2027 31.10.2027 31.12.2027"},
      {"the start's day when none is given", AmTag(1, 0), "30.01.2027", "", "30.04.2027",
       "30.01.2027 30.03.2027 30.04.2027"},
      {"the 29th: February only in leap years", AmTag(12, 29), "29.02.2028", "", "01.03.2033",
       "29.02.2028 29.02.2032"},
      {"last day of the month", AmTag(1, -1), "30.11.2027", "", "31.03.2028",
       "30.11.2027 31.12.2027 31.01.2028 29.02.2028 31.03.2028"},
      {"start not in step with the day", AmTag(1, 15), "20.01.2027", "", "31.03.2027", "15.02.2027 15.03.2027"},
      {"second Tuesday", AmWochentag(1, 2, 1), "01.01.2027", "", "31.03.2027",
       "12.01.2027 09.02.2027 09.03.2027"},
      {"last Friday", AmWochentag(1, -1, 4), "01.01.2027", "", "31.03.2027",
       "29.01.2027 26.02.2027 26.03.2027"},
      {"fifth Monday: months without one are skipped", AmWochentag(1, 5, 0), "01.01.2027", "", "31.12.2027",
       "29.03.2027 31.05.2027 30.08.2027 29.11.2027"},
      {"every second month on the fifth Saturday", AmWochentag(2, 5, 5), "28.03.2027", "", "31.08.2028",
       "29.05.2027 31.07.2027 29.01.2028 29.07.2028"},
      {"every third month, range years later", AmTag(3, 10), "10.02.2027", "01.01.2040", "31.12.2040",
       "10.02.2040 10.05.2040 10.08.2040 10.11.2040"},
      {"every 12 months on the 31st from February: never", AmTag(12, 31), "15.02.2027", "", "", ""},
      {"yearly on 17 December", Jaehrlich(), "17.12.2026", "", "31.12.2028", "17.12.2026 17.12.2027 17.12.2028"},
      {"every second year", Jaehrlich(2), "17.12.2026", "01.01.2027", "31.12.2032", "17.12.2028 17.12.2030 17.12.2032"},
      {"29 February: leap years only", Jaehrlich(), "29.02.2028", "", "31.12.2037", "29.02.2028 29.02.2032 29.02.2036"},
      {"29 February every third year", Jaehrlich(3), "29.02.2028", "", "31.12.2052", "29.02.2028 29.02.2040 29.02.2052"},
  });
}

// COUNT counts real occurrences from the start of the series, whether or not they lie inside the
// range and without counting skipped months. Ten Tuesdays every second week from 05.01.2027 end on
// 11.05.2027, so a range from 01.05 shows just that tenth one. UNTIL is inclusive, and whichever
// of UNTIL and the range end comes first stops the list.
TEST(SerienRegelVorkommen, CountAndUntil) {
  CheckLists({
      {"COUNT 3 daily", Mal(Taeglich(), 3), "01.01.2027", "", "", "01.01.2027 02.01.2027 03.01.2027"},
      {"COUNT from the first fitting day", Mal(Woechentlich(1, kMo | kMi | kFr), 4), "07.01.2027", "", "",
       "08.01.2027 11.01.2027 13.01.2027 15.01.2027"},
      {"COUNT skips what the 31st skips", Mal(AmTag(1, 31), 3), "31.01.2027", "", "",
       "31.01.2027 31.03.2027 31.05.2027"},
      {"COUNT skips a February without its 29th", Mal(AmTag(1, 29), 3), "29.01.2027", "", "",
       "29.01.2027 29.03.2027 29.04.2027"},
      {"COUNT of fifth Mondays", Mal(AmWochentag(1, 5, 0), 3), "01.01.2027", "", "",
       "29.03.2027 31.05.2027 30.08.2027"},
      {"COUNT, range after the end", Mal(Taeglich(2), 5), "01.01.2027", "20.01.2027", "", ""},
      {"COUNT, range over the end", Mal(Woechentlich(2, kDi), 10), "05.01.2027", "01.05.2027", "",
       "11.05.2027"},
      {"COUNT 1", Mal(Jaehrlich(), 1), "29.02.2028", "", "", "29.02.2028"},
      {"COUNT of leap days", Mal(Jaehrlich(), 3), "29.02.2028", "", "", "29.02.2028 29.02.2032 29.02.2036"},
      {"UNTIL on an occurrence", Bis(Taeglich(2), "05.01.2027"), "01.01.2027", "", "",
       "01.01.2027 03.01.2027 05.01.2027"},
      {"UNTIL between occurrences", Bis(Taeglich(2), "04.01.2027"), "01.01.2027", "", "", "01.01.2027 03.01.2027"},
      {"UNTIL on the start", Bis(AmTag(1, -1), "31.01.2027"), "31.01.2027", "", "", "31.01.2027"},
      {"UNTIL before the start", Bis(Taeglich(), "31.12.2026"), "01.01.2027", "", "", ""},
      {"UNTIL before the first fitting day", Bis(AmTag(1, 15), "14.02.2027"), "20.01.2027", "", "", ""},
      {"range ends before UNTIL", Bis(Jaehrlich(), "31.12.2040"), "01.05.2027", "", "01.05.2029",
       "01.05.2027 01.05.2028 01.05.2029"},
  });
}

TEST(SerienRegelVorkommen, NothingAfter2100) {
  CheckLists({
      {"open daily rule stops on 31.12.2100", Taeglich(), "28.12.2100", "", "",
       "28.12.2100 29.12.2100 30.12.2100 31.12.2100"},
      {"COUNT reaching past 2100", Mal(Taeglich(), 10), "30.12.2100", "", "", "30.12.2100 31.12.2100"},
      {"2100 is a leap year of the calendar", Jaehrlich(), "29.02.2092", "", "", "29.02.2092 29.02.2096 29.02.2100"},
      {"last day of February 2100", AmTag(1, -1), "31.01.2100", "", "31.03.2100", "31.01.2100 29.02.2100 31.03.2100"},
      {"the 31st to the end", AmTag(1, 31), "31.10.2100", "", "", "31.10.2100 31.12.2100"},
      {"last Monday of February 2100 is its 29th", AmWochentag(1, -1, 0), "01.02.2100", "", "31.03.2100",
       "29.02.2100 29.03.2100"},
      {"29 February and 1 March 2100 are both Mondays", Woechentlich(1, kMo), "22.02.2100", "", "15.03.2100",
       "22.02.2100 29.02.2100 01.03.2100 08.03.2100 15.03.2100"},
      {"every 999 years", Jaehrlich(999), "01.01.2000", "", "", "01.01.2000"},
  });
}

// Walks two whole years across the doubled Monday, which a step of a fixed number of days would
// fail to follow.
TEST(SerienRegelVorkommen, MondaysStayMondaysThrough2100) {
  int n = 0;
  ForEachVorkommen(Woechentlich(1, kMo), D("01.01.2099"), CDatum(), CDatum(), [&](const CDatum& d) {
    EXPECT_EQ(d.GetWeekday(), 0) << d.Format();
    ++n;
    return true;
  });
  // 52 in 2099, 52 in 2100 and the calendar's own 29 February.
  EXPECT_EQ(n, 52 + 52 + 1);
}

TEST(SerienRegelVorkommen, StopsWhenAsked) {
  std::vector<std::string> seen;
  ForEachVorkommen(Taeglich(), D("01.01.2027"), CDatum(), CDatum(), [&](const CDatum& d) {
    seen.push_back(d.Format());
    // The date is stored before the test, so the size is 1 after the first call and the walk goes
    // on; after the second it is 2 and false stops it. A further call would add a third entry and
    // break the comparison.
    return seen.size() < 2;
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"01.01.2027", "02.01.2027"}));
}

// Three rules that must behave alike: one with no frequency set, one with interval 0, and one with
// both an end date and a count. They give an empty list and an empty next date rather than an
// error.
TEST(SerienRegelVorkommen, NoRuleInvalidRuleOrNoStartGiveNothing) {
  CSerienRegel ohne;
  CSerienRegel falsch = Taeglich(0);
  CSerienRegel beides = Mal(Bis(Taeglich(), "01.02.2027"), 3);
  for (const CSerienRegel& r : {ohne, falsch, beides}) {
    EXPECT_EQ(Liste(r, "01.01.2027", "", "31.01.2027"), "");
    EXPECT_TRUE(NaechstesVorkommen(r, D("01.01.2027")).IsEmpty());
  }
  EXPECT_EQ(Liste(Taeglich(), "", "", "31.01.2027"), "");
}

// A rule without its own day takes the start's day after it has been limited to the length of the
// start's month. 31 February becomes the 28th, and March and April then also use the 28th, not the
// 31st. Unpack expects the day in the low byte, the month in the next and the year above them.
TEST(SerienRegelVorkommen, StoredDayBeyondTheMonthCountsAsItsLastDay) {
  CDatum start;
  ASSERT_TRUE(start.Unpack(31u | 2u << 8 | 2027u << 16));  // a stored 31 February
  std::string out;
  ForEachVorkommen(AmTag(1, 0), start, CDatum(), D("30.04.2027"), [&](const CDatum& d) {
    out += d.Format() + " ";
    return true;
  });
  EXPECT_EQ(out, "28.02.2027 28.03.2027 28.04.2027 ");
}

// The next occurrence may be the asked date itself, the previous one lies strictly before it. An
// empty expected text means there is none.
struct NaechsteCase {
  const char* what;
  CSerienRegel regel;
  const char* start;
  const char* datum;
  const char* naechstes;  // NaechstesVorkommen(datum)
  const char* voriges;    // VorigesVorkommen(datum)
};

// For a rule of every second day from 01.01.2027, asking at 05.01 gives 05.01 as next and 03.01 as
// previous. An empty date makes the next search begin at the start and the previous search begin
// behind the end of the calendar, hence 29.12.2100, the last Wednesday.
TEST(SerienRegelVorkommen, NextPreviousAndIs) {
  const NaechsteCase cases[] = {
      {"daily, on an occurrence", Taeglich(2), "01.01.2027", "05.01.2027", "05.01.2027", "03.01.2027"},
      {"daily, between", Taeglich(2), "01.01.2027", "04.01.2027", "05.01.2027", "03.01.2027"},
      {"before the start", Taeglich(), "10.01.2027", "01.01.2027", "10.01.2027", ""},
      {"on the start", Taeglich(), "10.01.2027", "10.01.2027", "10.01.2027", ""},
      {"empty date: the first", Woechentlich(1, kMi), "01.01.2027", "", "06.01.2027", "29.12.2100"},
      {"weekly, far after", Woechentlich(2, kMo | kMi), "04.01.2027", "05.01.2090", "09.01.2090", "28.12.2089"},
      {"31st over short months", AmTag(1, 31), "31.01.2027", "01.04.2027", "31.05.2027", "31.03.2027"},
      {"fifth Monday", AmWochentag(1, 5, 0), "01.01.2027", "01.04.2027", "31.05.2027", "29.03.2027"},
      {"leap day", Jaehrlich(), "29.02.2028", "01.03.2028", "29.02.2032", "29.02.2028"},
      {"after COUNT", Mal(Taeglich(), 3), "01.01.2027", "04.01.2027", "", "03.01.2027"},
      {"after UNTIL", Bis(Taeglich(), "03.01.2027"), "01.01.2027", "10.01.2027", "", "03.01.2027"},
      {"last day of the calendar", Taeglich(), "01.12.2100", "31.12.2100", "31.12.2100", "30.12.2100"},
  };
  for (const NaechsteCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NaechstesVorkommen(c.regel, D(c.start), D(c.datum)).Format(), c.naechstes);
    EXPECT_EQ(VorigesVorkommen(c.regel, D(c.start), D(c.datum)).Format(), c.voriges);
    // A date is an occurrence exactly when it is its own next occurrence, so the expected value
    // comes from the table. The row with an empty date is left out and that case is checked after
    // the loop.
    if (*c.datum) {
      EXPECT_EQ(IstVorkommen(c.regel, D(c.start), D(c.datum)), std::string(c.naechstes) == c.datum);
    }
  }
  EXPECT_FALSE(IstVorkommen(Taeglich(), D("01.01.2027"), CDatum()));
}

// An empty result stands for two situations: a rule without COUNT or UNTIL, even though its dates
// stop in 2100, and a rule whose end lies before its first date. With COUNT the calendar limit can
// come first: 36 steps of 999 days from 01.01.2000 reach 19.06.2098, and one more would pass 2100,
// so 9999 is never reached.
TEST(SerienRegelVorkommen, LastOccurrence) {
  struct Case {
    const char* what;
    CSerienRegel regel;
    const char* start;
    const char* letztes;
  } cases[] = {
      {"open end", Taeglich(), "01.01.2027", ""},
      {"COUNT", Mal(Woechentlich(1, kMo | kFr), 5), "06.01.2027", "22.01.2027"},
      {"COUNT of the 31st", Mal(AmTag(1, 31), 7), "31.01.2027", "31.12.2027"},
      {"UNTIL between occurrences", Bis(AmTag(1, -1), "15.04.2027"), "31.01.2027", "31.03.2027"},
      {"UNTIL before the first", Bis(Taeglich(), "01.01.2026"), "01.01.2027", ""},
      {"COUNT past 2100", Mal(Jaehrlich(), 50), "01.05.2090", "01.05.2100"},
      {"large COUNT, every 999 days", Mal(Taeglich(999), 9999), "01.01.2000", "19.06.2098"},
      {"large COUNT of fifth Sundays", Mal(AmWochentag(1, 5, 6), 9999), "01.01.2000", "31.10.2100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(LetztesVorkommen(c.regel, D(c.start)).Format(), c.letztes);
  }
}

// ---------------------------------------------------------------- stored form

TEST(SerienDaten, BytesFollowTheLayout) {
  CTermin t;
  t.Init();
  // The last two of the 30 reserved bytes don't belong to the series. They are filled beforehand
  // to show that writing leaves them alone.
  t.Reserved[28] = 0xAB;
  t.Reserved[29] = 0xCD;
  CSerienDaten d;
  d.Regel = Bis(AmWochentag(300, -1, 4), "30.06.2027");
  d.SerienEnde = D("25.06.2027");
  d.ErledigtBis = D("01.02.2027");
  d.ErinnerungVorkommen = D("26.03.2027");
  d.ErinnerungTage = -2;
  SchreibeSerie(t, d);
  // Numbers of two bytes are stored low byte first: 300 is 0x012C, so 2C 01, and the year 2027 is
  // 0x07EB, so EB 07. Dates take four bytes as day, month and year. Negative values are two's
  // complement, so -1 in one byte is FF and -2 in two bytes is FE FF.
  const uint8_t expected[CTermin::kReservedSize] = {
      1, 3, 0x2C, 0x01, 0, 0, 0xFF, 4,  // version, monthly, 300, no weekdays, no day, last, Friday
      30, 6, 0xEB, 0x07,                // UNTIL
      0, 0,                             // COUNT
      25, 6, 0xEB, 0x07, 1, 2, 0xEB, 0x07, 26, 3, 0xEB, 0x07,
      0xFE, 0xFF,                       // -2
      0xAB, 0xCD,                       // kept
  };
  EXPECT_EQ(std::memcmp(t.Reserved, expected, sizeof expected), 0);

  CSerienDaten back;
  ASSERT_TRUE(LeseSerie(t, back));
  EXPECT_EQ(back.Regel, d.Regel);
  EXPECT_EQ(back.SerienEnde, d.SerienEnde);
  EXPECT_EQ(back.ErledigtBis, d.ErledigtBis);
  EXPECT_EQ(back.ErinnerungVorkommen, d.ErinnerungVorkommen);
  EXPECT_EQ(back.ErinnerungTage, -2);
  EXPECT_TRUE(IstSerie(t));
}

TEST(SerienDaten, EveryRuleKindRoundTrips) {
  const CSerienRegel regeln[] = {
      Taeglich(),           Mal(Taeglich(999), 9999), Woechentlich(2, kMo | kMi | kSo), Woechentlich(1, 0),
      AmTag(1, 31),         AmTag(4, -1),             AmTag(1, 0),                      AmWochentag(1, 5, 6),
      AmWochentag(2, -1, 0), Bis(Jaehrlich(3), "31.12.2100"),
  };
  for (const CSerienRegel& r : regeln) {
    // The pointer difference is the index of the rule in the table, which identifies the failing
    // row.
    SCOPED_TRACE(&r - regeln);
    CTermin t;
    t.Init();
    CSerienDaten d;
    d.Regel = r;
    d.SerienEnde = D("31.12.2100");
    // 400 doesn't fit in one byte, so this fails if the high byte of the field is lost.
    d.ErinnerungTage = 400;
    SchreibeSerie(t, d);
    CSerienDaten back;
    ASSERT_TRUE(LeseSerie(t, back));
    EXPECT_EQ(back.Regel, r);
    EXPECT_EQ(back.SerienEnde, d.SerienEnde);
    EXPECT_TRUE(back.ErledigtBis.IsEmpty());
    EXPECT_TRUE(back.ErinnerungVorkommen.IsEmpty());
    EXPECT_EQ(back.ErinnerungTage, 400);
  }
}

TEST(SerienDaten, OlderRecordsAndUnknownBytesReadAsNoRuleAndStay) {
  CSerienDaten gueltig;
  gueltig.Regel = Woechentlich(1, kMo);
  CTermin vorlage;
  vorlage.Init();
  SchreibeSerie(vorlage, gueltig);
  struct Case {
    const char* what;
    int offset;
    // Each row changes one byte of a valid weekly record. The last two set a month while the day
    // stays 0: such a half-filled date must be refused, not taken for the empty date.
    uint8_t value;
  } cases[] = {
      {"version 0", 0, 0},          {"version 2", 0, 2},          {"frequency 0", 1, 0},
      {"frequency 5", 1, 5},        {"interval 0", 2, 0},         {"weekday bit 7", 4, 0x81},
      {"day of month 32", 5, 32},   {"day of month -2", 5, 0xFE}, {"week number 6", 6, 6},
      {"weekday without number", 7, 3}, {"UNTIL with day 0", 9, 13},  {"series end day 0 month 5", 15, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTermin t = vorlage;
    t.Reserved[c.offset] = c.value;
    // The interval spans bytes 2 and 3 and is zero only when both are.
    if (c.offset == 2) t.Reserved[3] = 0;
    uint8_t before[CTermin::kReservedSize];
    std::memcpy(before, t.Reserved, sizeof before);
    CSerienDaten out;
    // A marker value: a failed read must leave the caller's object as it was. The byte comparison
    // below likewise makes sure that reading doesn't tidy up a record it can't interpret.
    out.ErinnerungTage = 77;
    EXPECT_FALSE(LeseSerie(t, out));
    EXPECT_FALSE(IstSerie(t));
    EXPECT_EQ(out.ErinnerungTage, 77);
    EXPECT_FALSE(out.Regel.IsSet());
    EXPECT_EQ(std::memcmp(t.Reserved, before, sizeof before), 0);
  }
  CTermin leer;
  leer.Init();
  EXPECT_FALSE(IstSerie(leer));
}

TEST(SerienDaten, NoRuleClearsTheRuleBytesOnly) {
  CTermin t;
  t.Init();
  // A pattern that is neither zero nor a valid version makes both cleared and untouched bytes
  // visible.
  std::memset(t.Reserved, 0x5A, sizeof t.Reserved);
  SchreibeSerie(t, CSerienDaten());
  for (int i = 0; i < 28; ++i) EXPECT_EQ(t.Reserved[i], 0) << i;
  EXPECT_EQ(t.Reserved[28], 0x5A);
  EXPECT_EQ(t.Reserved[29], 0x5A);

  // A rule with both an end date and a count is invalid and is stored like no rule at all, with
  // version byte 0.
  CSerienDaten falsch;
  falsch.Regel = Mal(Bis(Taeglich(), "01.01.2030"), 2);
  std::memset(t.Reserved, 0x5A, sizeof t.Reserved);
  SchreibeSerie(t, falsch);
  EXPECT_EQ(t.Reserved[0], 0);
  EXPECT_FALSE(IstSerie(t));
}

TEST(SerienDaten, DatesAfter2100AreWrittenAsItsLastDay) {
  CDatum spaet = D("30.12.2100");
  spaet.AddDays(5);
  // CDatum itself can move past the calendar limit, here to 04.01.2101. Without this precondition
  // the test would prove nothing about the limiting done on writing.
  ASSERT_EQ(spaet.GetYear(), 2101);
  CTermin t;
  t.Init();
  CSerienDaten d;
  d.Regel = Taeglich();
  d.SerienEnde = spaet;
  SchreibeSerie(t, d);
  CSerienDaten back;
  ASSERT_TRUE(LeseSerie(t, back));
  EXPECT_EQ(back.SerienEnde.Format(), "31.12.2100");
}

}  // namespace
