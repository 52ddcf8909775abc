/*
 * Checks the calendar's time arithmetic, which counts minutes from 1 January 1970: conversion to
 * and from dates, iCalendar texts for times and durations, and time zone offsets. Zones come from
 * a built-in table, from a VTIMEZONE component parsed by LeseIcal, or from the machine's settings,
 * and are judged mainly by the offset in minutes they give for a UTC instant. Around a change of
 * offset the cases often stand one minute apart. No records are stored; the last test replaces the
 * local zone for as long as a ScopedZone lives.
 */
#include <gtest/gtest.h>

#include <string>

#include "calendar/ical_text.h"
#include "calendar/ical_zeit.h"
#include "platform/local_zone.h"

namespace {

IcalMinuten M(int y, int mo, int d, int h = 0, int mi = 0) { return MinutenAus(y, mo, d, h, mi); }

TEST(IcalZeit, MinutesAndDatesConvertBothWays) {
  EXPECT_EQ(M(1970, 1, 1), 0);
  EXPECT_EQ(M(1970, 1, 2, 1, 30), 1440 + 90);
  EXPECT_EQ(WochentagVon(M(2026, 12, 18)), 4);  // a Friday
  // Weekdays count from Monday as 0, so this Wednesday is 2. The day lies before the epoch, where
  // the minute count is negative (-1440).
  EXPECT_EQ(WochentagVon(M(1969, 12, 31)), 2);
  // The last sample is minute -1: division that rounds towards zero would put it on 1 January 1970
  // instead of the day before.
  for (IcalMinuten t : {M(1900, 3, 1, 5, 7), M(2000, 2, 29, 23, 59), M(2099, 12, 31), M(1969, 12, 31, 23, 59)}) {
    int y, mo, d, h, mi;
    MinutenZerlegen(t, y, mo, d, h, mi);
    EXPECT_EQ(M(y, mo, d, h, mi), t);
  }
  CDatum datum;
  CZeit zeit;
  ASSERT_TRUE(MinutenZuDatum(M(2027, 1, 5, 9, 30), datum, zeit));
  EXPECT_EQ(datum, CDatum(5, 1, 2027));
  EXPECT_EQ(zeit, CZeit(9, 30));
  // The year 2101 has a minute value but lies outside what MinutenZuDatum accepts, so the call
  // reports failure.
  EXPECT_FALSE(MinutenZuDatum(M(2101, 1, 1), datum, zeit));
  EXPECT_EQ(MinutenAus(CDatum(5, 1, 2027), CZeit()), M(2027, 1, 5));
}

TEST(IcalZeit, ValuesAndDurations) {
  struct Fall {
    const char* text;
    bool ok, datum, utc;
    IcalMinuten wert;
  };
  // Cases that fail leave the remaining fields zeroed, as the loop never looks at them. Seconds
  // are dropped, so 18:30:05 gives 18:30, and the UTC mark may be a small z. The refused texts
  // include 29 February of a year that is no leap year and a time without its seconds.
  const Fall faelle[] = {
      {"20261224", true, true, false, M(2026, 12, 24)},
      {"20261224T183005", true, false, false, M(2026, 12, 24, 18, 30)},
      {"20261224t183000z", true, false, true, M(2026, 12, 24, 18, 30)},
      {"20260229", false}, {"20261324", false}, {"2026122", false}, {"20261224T2500", false},
      {"20261224T250000", false}, {"20261224T120000X", false}, {"", false},
  };
  for (const Fall& f : faelle) {
    CIcalZeitwert w;
    ASSERT_EQ(LeseIcalZeit(f.text, w), f.ok) << f.text;
    if (!f.ok) continue;
    EXPECT_EQ(w.NurDatum, f.datum) << f.text;
    EXPECT_EQ(w.Utc, f.utc) << f.text;
    EXPECT_EQ(w.Wert, f.wert) << f.text;
  }
  EXPECT_EQ(IcalDatumText(M(2026, 12, 24, 5)), "20261224");
  EXPECT_EQ(IcalDatumZeitText(M(2026, 12, 24, 5, 7), true), "20261224T050700Z");

  struct Dauer {
    const char* text;
    bool ok;
    int64_t minuten;
  };
  // Seconds are cut off to whole minutes, so PT90S gives 1. P1DT2H30M is 1440 + 120 + 30 = 1590,
  // and a leading minus turns the whole sum. Hours need the T before them, days must stand ahead
  // of it, and a P or T with no number after it is refused.
  const Dauer dauern[] = {{"PT15M", true, 15},   {"-PT15M", true, -15},      {"-P1D", true, -1440},
                          {"P1W", true, 10080},  {"P1DT2H30M", true, 1590},  {"-P0DT0H30M0S", true, -30},
                          {"PT90S", true, 1},    {"+PT1H", true, 60},        {"P", false},
                          {"PT", false},         {"P1H", false},             {"T1H", false},
                          {"PT1D", false},       {"P1DT", false}};
  for (const Dauer& d : dauern) {
    int64_t m = 0;
    ASSERT_EQ(LeseDauer(d.text, m), d.ok) << d.text;
    if (d.ok) EXPECT_EQ(m, d.minuten) << d.text;
  }
  for (int64_t m : {0, 15, -15, -1440, 1590, -2 * 1440 - 5, 7 * 1440}) {
    // Starting at 1 makes the case 0 pass only if LeseDauer really writes its result.
    int64_t back = 1;
    ASSERT_TRUE(LeseDauer(DauerText(m), back)) << DauerText(m);
    EXPECT_EQ(back, m);
  }
}

// Offsets around the changes of the table's zones, by IANA and Windows name.
TEST(IcalZeit, TableZonesChangeOnTheirDays) {
  struct Fall {
    const char* name;
    IcalMinuten utc;
    int offset;
  };
  // Names match in any case. The EU zones change at 01:00 UTC, but New York changes at 02:00 local
  // time, so the UTC instant depends on the offset before: 02:00 + 5 h = 07:00 in March, 02:00 + 4
  // h = 06:00 in November. Sydney has its larger offset in January.
  const Fall faelle[] = {
      {"Europe/Berlin", M(2027, 1, 15, 12), 60},
      {"W. Europe Standard Time", M(2027, 7, 15, 12), 120},
      {"Romance Standard Time", M(2027, 3, 28, 0, 59), 60},  // last Sunday of March, 01:00 UTC
      {"Europe/Paris", M(2027, 3, 28, 1, 0), 120},
      {"europe/berlin", M(2027, 10, 31, 0, 59), 120},
      {"Europe/Berlin", M(2027, 10, 31, 1, 0), 60},
      {"Europe/London", M(2027, 7, 1), 60},
      {"GMT Standard Time", M(2027, 1, 1), 0},
      {"Eastern Standard Time", M(2027, 3, 14, 6, 59), -300},  // second Sunday of March, 02:00 local
      {"America/New_York", M(2027, 3, 14, 7, 0), -240},
      {"America/New_York", M(2027, 11, 7, 5, 59), -240},
      {"America/New_York", M(2027, 11, 7, 6, 0), -300},
      {"Pacific Standard Time", M(2027, 8, 1), -420},
      {"Asia/Tokyo", M(2027, 8, 1), 540},
      {"India Standard Time", M(2027, 1, 1), 330},
      {"Australia/Sydney", M(2027, 1, 1), 660},
      {"AUS Eastern Standard Time", M(2027, 7, 1), 600},
      {"UTC", M(2027, 7, 1), 0},
  };
  for (const Fall& f : faelle) {
    CZone z;
    ASSERT_TRUE(ZoneAusTabelle(f.name, z)) << f.name;
    EXPECT_EQ(z.OffsetBeiUtc(f.utc), f.offset) << f.name << " " << IcalDatumZeitText(f.utc, true);
  }
  CZone z;
  EXPECT_FALSE(ZoneAusTabelle("Mars/Olympus", z));
  ASSERT_TRUE(ZoneAusTabelle("Europe/Berlin", z));
  EXPECT_EQ(z.ZuUtc(M(2027, 7, 1, 12)), M(2027, 7, 1, 10));
  EXPECT_EQ(z.ZuUtc(M(2027, 1, 1, 12)), M(2027, 1, 1, 11));
  EXPECT_EQ(z.AusUtc(M(2027, 7, 1, 10)), M(2027, 7, 1, 12));
  // In the gap of the spring change the offset before counts.
  EXPECT_EQ(z.ZuUtc(M(2027, 3, 28, 2, 30)), M(2027, 3, 28, 1, 30));
}

// Puts the phases into a calendar with a single zone, which the tests then find at
// Kalender[0].Kinder[0]. Each phase must bring its own closing CRLF.
std::string Vtimezone(const std::string& phasen) {
  return "BEGIN:VCALENDAR\r\nBEGIN:VTIMEZONE\r\nTZID:Test\r\n" + phasen + "END:VTIMEZONE\r\nEND:VCALENDAR\r\n";
}

TEST(IcalZeit, VtimezoneWithRulesAndDates) {
  const std::string eu =
      "BEGIN:STANDARD\r\nDTSTART:19961027T030000\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\n"
      "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\n"
      "BEGIN:DAYLIGHT\r\nDTSTART:19810329T020000\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n"
      "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nEND:DAYLIGHT\r\n";
  // The old US style: a weekday within a week of month days; and an RDATE.
  const std::string alt =
      "BEGIN:STANDARD\r\nDTSTART:20001105T020000\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\n"
      "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=SU;BYMONTHDAY=1,2,3,4,5,6,7\r\nEND:STANDARD\r\n"
      "BEGIN:DAYLIGHT\r\nDTSTART:20000312T020000\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\n"
      "RDATE:20270314T020000,20280312T020000\r\nEND:DAYLIGHT\r\n";
  struct Fall {
    const std::string* text;
    IcalMinuten utc;
    int offset;
  };
  // In July 1990 only the daylight rule of 1981 has begun, so 120 holds; 1960 lies before both
  // starts and gives 60. In the second zone the RDATE list ends in 2028 while the STANDARD rule
  // goes on, so July 2029 stays at -300.
  const Fall faelle[] = {
      {&eu, M(2027, 3, 28, 0, 59), 60},  {&eu, M(2027, 3, 28, 1), 120},  {&eu, M(2027, 10, 31, 0, 59), 120},
      {&eu, M(2027, 10, 31, 1), 60},     {&eu, M(1990, 7, 1), 120},      {&eu, M(1960, 7, 1), 60},
      {&alt, M(2027, 3, 14, 7), -240},   {&alt, M(2027, 3, 14, 6, 59), -300}, {&alt, M(2027, 11, 7, 5, 59), -240},
      {&alt, M(2027, 11, 7, 6), -300},   {&alt, M(2029, 7, 1), -300},
  };
  for (const Fall& f : faelle) {
    CIcalDatei d;
    ASSERT_TRUE(LeseIcal(Vtimezone(*f.text), d));
    CZone z;
    ASSERT_TRUE(ZoneAusKomponente(d.Kalender[0].Kinder[0], z));
    EXPECT_EQ(z.Name, "Test");
    EXPECT_EQ(z.OffsetBeiUtc(f.utc), f.offset) << IcalDatumZeitText(f.utc, true);
  }
}

TEST(IcalZeit, AWrittenZoneReadsBackTheSame) {
  for (const char* name : {"Europe/Berlin", "America/New_York", "Australia/Sydney", "Asia/Kolkata", "UTC"}) {
    CZone z;
    ASSERT_TRUE(ZoneAusTabelle(name, z));
    CIcalSchreiber w;
    w.Beginn("VCALENDAR");
    SchreibeZone(z, w);
    w.Ende("VCALENDAR");
    CIcalDatei d;
    ASSERT_TRUE(LeseIcal(w.Text(), d)) << name;
    CZone back;
    ASSERT_TRUE(ZoneAusKomponente(d.Kalender[0].Kinder[0], back)) << name;
    EXPECT_EQ(back.Name, name);
    // A step of one week and 61 minutes moves the time of day along as well, so the ten years are
    // sampled at changing hours.
    for (IcalMinuten t = M(2020, 1, 1); t < M(2030, 1, 1); t += 7 * 1440 + 61)
      ASSERT_EQ(back.OffsetBeiUtc(t), z.OffsetBeiUtc(t)) << name << " " << IcalDatumZeitText(t, true);
  }
}

TEST(IcalZeit, TheUsersZoneFromTheSystemsRulesOrItsName) {
  platform::LocalZone berlin;
  berlin.name = "Europe/Berlin";
  {
    platform::ScopedZone zone(berlin);
    EXPECT_EQ(BenutzerZone().Name, "Europe/Berlin");
    EXPECT_EQ(BenutzerZone().OffsetBeiUtc(M(2027, 7, 1)), 120);
  }
  // As Windows describes New York: bias 300, daylight -60, second Sunday of
  // March and first of November at 2:00.
  platform::LocalZone win;
  win.name = "Eastern Standard Time";
  win.hasRules = true;
  // The bias has the opposite sign of an offset, since it is what local time needs to reach UTC:
  // 300 gives -300, and 300 - 60 gives -240 in summer.
  win.bias = 300;
  win.daylightBias = -60;
  // The fields are month, week, weekday, hour and minute. Sunday is 0 here, unlike in
  // WochentagVon, where Monday is 0.
  win.daylightStart = {3, 2, 0, 2, 0};
  win.standardStart = {11, 1, 0, 2, 0};
  {
    platform::ScopedZone zone(win);
    const CZone z = BenutzerZone();
    EXPECT_EQ(z.OffsetBeiUtc(M(2027, 3, 14, 6, 59)), -300);
    EXPECT_EQ(z.OffsetBeiUtc(M(2027, 3, 14, 7)), -240);
    EXPECT_EQ(z.OffsetBeiUtc(M(2027, 11, 7, 6)), -300);
  }
  // With neither rules nor a name the table knows, BenutzerZone falls back to offset 0.
  platform::LocalZone unbekannt;
  unbekannt.name = "Nowhere/Land";
  platform::ScopedZone zone(unbekannt);
  EXPECT_EQ(BenutzerZone().OffsetBeiUtc(M(2027, 7, 1)), 0);
}

}  // namespace
