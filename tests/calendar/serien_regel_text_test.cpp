/*
 * Checks the text side of recurrence rules: writing a CSerienRegel as an RRULE, reading one back,
 * and the German error messages and summaries. Reading takes the start date as well, because parts
 * such as BYMONTH or WKST are accepted or refused depending on it, and because a rule without a
 * single occurrence is refused. Most tests run a table of cases; one builds rules over the range
 * of the fields and sends them through writer and reader. On failure the reader reports an error
 * code plus the part concerned, which the message function then turns into a sentence.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "calendar/serien_regel.h"

namespace {

// Empty text gives the empty date, which the tables use for a missing start. %d reads decimal even
// with leading zeros, so "08" is 8 and "0100" is the year 100.
CDatum D(const char* text) {
  int day = 0, month = 0, year = 0;
  if (std::sscanf(text, "%d.%d.%d", &day, &month, &year) != 3) return CDatum();
  return CDatum(day, month, year);
}

CSerienRegel Regel(SerienFrequenz frequenz, int intervall = 1) {
  CSerienRegel r;
  r.Frequenz = frequenz;
  r.Intervall = intervall;
  return r;
}
// Bit 0 of tage is Monday and bit 6 Sunday, so 1 | 4 in the tables means Monday and Wednesday and
// 0x7F the whole week.
CSerienRegel Woechentlich(int intervall, uint8_t tage) {
  CSerienRegel r = Regel(SerienFrequenz::kWoechentlich, intervall);
  r.Wochentage = tage;
  return r;
}
// tag may be -1 for the last day of the month, or 0 to follow the start date, in which case the
// text has no BYMONTHDAY.
CSerienRegel AmTag(int intervall, int tag) {
  CSerienRegel r = Regel(SerienFrequenz::kMonatlich, intervall);
  r.MonatsTag = tag;
  return r;
}
// nummer is -1 or 1 to 5 and wochentag an index with Monday as 0, so (3, 5, 6) is written as 5SU
// with INTERVAL=3.
CSerienRegel AmWochentag(int intervall, int nummer, int wochentag) {
  CSerienRegel r = Regel(SerienFrequenz::kMonatlich, intervall);
  r.WochenNummer = nummer;
  r.Wochentag = wochentag;
  return r;
}
CSerienRegel Bis(CSerienRegel r, const char* bis) {
  r.Bis = D(bis);
  return r;
}
CSerienRegel Mal(CSerienRegel r, int anzahl) {
  r.Anzahl = anzahl;
  return r;
}

// ---------------------------------------------------------------- RRULE text

TEST(SerienRegelText, WritesTheFixedOrder) {
  struct Case {
    CSerienRegel regel;
    const char* text;
  } cases[] = {
      {CSerienRegel(), ""},
      {Regel(SerienFrequenz::kTaeglich), "FREQ=DAILY"},
      {Regel(SerienFrequenz::kTaeglich, 3), "FREQ=DAILY;INTERVAL=3"},
      {Bis(Woechentlich(2, 1 | 4), "30.06.2027"), "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE;UNTIL=20270630"},
      {Woechentlich(1, 0x7F), "FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR,SA,SU"},
      {Woechentlich(1, 0), "FREQ=WEEKLY"},
      {Mal(AmWochentag(1, -1, 4), 12), "FREQ=MONTHLY;BYDAY=-1FR;COUNT=12"},
      {AmWochentag(3, 5, 6), "FREQ=MONTHLY;INTERVAL=3;BYDAY=5SU"},
      {AmTag(1, -1), "FREQ=MONTHLY;BYMONTHDAY=-1"},
      {AmTag(1, 31), "FREQ=MONTHLY;BYMONTHDAY=31"},
      {AmTag(1, 0), "FREQ=MONTHLY"},
      {Mal(Regel(SerienFrequenz::kJaehrlich, 999), 9999), "FREQ=YEARLY;INTERVAL=999;COUNT=9999"},
      {Bis(Regel(SerienFrequenz::kJaehrlich), "01.01.0100"), "FREQ=YEARLY;UNTIL=01000101"},
  };
  for (const Case& c : cases) EXPECT_EQ(RegelAlsRRule(c.regel), c.text);
}

// Every rule the fields allow reads back equal from its text.
TEST(SerienRegelText, EveryRuleRoundTrips) {
  // For each of the four intervals this gathers 2 daily and yearly rules, 128 weekday masks, 33
  // month days including -1 and 0, and 42 numbered weekdays: 205 rules, 820 together. The four
  // endings tried below bring that to 3280 texts.
  std::vector<CSerienRegel> regeln;
  for (int intervall : {1, 2, 7, 999}) {
    regeln.push_back(Regel(SerienFrequenz::kTaeglich, intervall));
    regeln.push_back(Regel(SerienFrequenz::kJaehrlich, intervall));
    for (int tage = 0; tage < 128; ++tage) regeln.push_back(Woechentlich(intervall, static_cast<uint8_t>(tage)));
    for (int tag = -1; tag <= 31; ++tag) regeln.push_back(AmTag(intervall, tag));
    for (int nummer : {-1, 1, 2, 3, 4, 5}) {
      for (int wt = 0; wt < 7; ++wt) regeln.push_back(AmWochentag(intervall, nummer, wt));
    }
  }
  const CDatum start = D("31.01.2027");
  int gelesen = 0;
  for (const CSerienRegel& basis : regeln) {
    // The endings are none, the smallest and the largest count, and the last day of the calendar
    // as end date.
    for (const CSerienRegel& r : {basis, Mal(basis, 1), Mal(basis, 9999), Bis(basis, "31.12.2100")}) {
      const std::string text = RegelAlsRRule(r);
      SCOPED_TRACE(text);
      ASSERT_EQ(PruefeRegel(r), SerienFehler::kKeiner);
      // The target starts as a different valid rule, so a field the reader forgets to reset would
      // show up as a difference from r.
      CSerienRegel back = AmTag(5, 5);
      std::string teil;
      const SerienFehler f = RegelAusRRule(text, start, back, teil);
      // Some valid rules have no date left from this start, and the reader refuses them although
      // their text is correct. With INTERVAL=999 and day 5, January's 5th lies before 31.01.2027
      // and the next try is April 2110, beyond the calendar.
      if (NaechstesVorkommen(r, start).IsEmpty()) {
        EXPECT_EQ(f, SerienFehler::kKeinVorkommen);
        continue;
      }
      ASSERT_EQ(f, SerienFehler::kKeiner) << teil;
      EXPECT_EQ(back, r);
      EXPECT_EQ(RegelAlsRRule(back), text);
      ++gelesen;
    }
  }
  // Guards the loop itself: if each rule took the branch without an occurrence, the comparisons
  // above would never run and the test would still pass.
  EXPECT_GT(gelesen, 0);
}

// Input is more liberal than output. Case, order of parts, repeated weekdays, leading zeros, a
// plus sign, an RRULE: prefix, surrounding white space and one closing semicolon are accepted and
// disappear when the rule is written back. The time in UNTIL is dropped, and an UNTIL in the year
// 9999 leaves the rule open. A yearly BYMONTH or BYMONTHDAY is accepted when it only repeats the
// start date, as 12 and 17 do for 17.12.2026, and isn't kept. Without a start, an UNTIL in the
// past isn't reported as lacking occurrences.
TEST(SerienRegelText, ReadsTheSubsetInItsForms) {
  struct Case {
    const char* text;
    const char* start;
    const char* gelesen;  // as written back
  } cases[] = {
      {"freq=weekly;interval=2;byday=we,mo;until=20270630", "04.01.2027",
       "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE;UNTIL=20270630"},
      {"FREQ=DAILY;UNTIL=20270630T235959Z", "01.01.2027", "FREQ=DAILY;UNTIL=20270630"},
      {"FREQ=DAILY;UNTIL=20270630T000000", "01.01.2027", "FREQ=DAILY;UNTIL=20270630"},
      {"FREQ=DAILY;UNTIL=99991231T235959Z", "01.01.2027", "FREQ=DAILY"},
      {"RRULE:FREQ=DAILY;INTERVAL=1", "01.01.2027", "FREQ=DAILY"},
      {"  FREQ=DAILY;COUNT=5;\r\n", "01.01.2027", "FREQ=DAILY;COUNT=5"},
      {"COUNT=5;FREQ=DAILY", "01.01.2027", "FREQ=DAILY;COUNT=5"},
      {"FREQ=WEEKLY;INTERVAL=002;BYDAY=MO,MO", "01.01.2027", "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO"},
      {"FREQ=MONTHLY;BYDAY=+2TU", "01.01.2027", "FREQ=MONTHLY;BYDAY=2TU"},
      {"FREQ=MONTHLY;BYDAY=-1fr;COUNT=12", "01.01.2027", "FREQ=MONTHLY;BYDAY=-1FR;COUNT=12"},
      {"FREQ=MONTHLY;BYMONTHDAY=-1", "01.01.2027", "FREQ=MONTHLY;BYMONTHDAY=-1"},
      {"FREQ=MONTHLY;BYMONTHDAY=+05", "01.01.2027", "FREQ=MONTHLY;BYMONTHDAY=5"},
      {"FREQ=YEARLY;BYMONTH=12;BYMONTHDAY=17", "17.12.2026", "FREQ=YEARLY"},
      {"FREQ=YEARLY;BYMONTH=2", "29.02.2028", "FREQ=YEARLY"},
      {"FREQ=YEARLY;BYMONTH=2,2;BYMONTHDAY=29", "29.02.2028", "FREQ=YEARLY"},
      // Week start: with one week per period, or days the same week holds
      // either way, it moves nothing.
      {"FREQ=WEEKLY;BYDAY=MO,SU;WKST=SU", "01.01.2027", "FREQ=WEEKLY;BYDAY=MO,SU"},
      {"FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE;WKST=SU", "04.01.2027", "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE"},
      {"FREQ=WEEKLY;INTERVAL=2;WKST=TH", "04.01.2027", "FREQ=WEEKLY;INTERVAL=2"},
      {"FREQ=MONTHLY;INTERVAL=2;WKST=SU", "04.01.2027", "FREQ=MONTHLY;INTERVAL=2"},
      {"FREQ=WEEKLY;INTERVAL=2;BYDAY=MO;WKST=MO", "", "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO"},
      {"FREQ=WEEKLY;INTERVAL=2;WKST=SU", "", "FREQ=WEEKLY;INTERVAL=2"},
      {"FREQ=DAILY;UNTIL=20200101", "", "FREQ=DAILY;UNTIL=20200101"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CSerienRegel r;
    // Starts non-empty to show that a successful read clears the part left from an earlier call.
    std::string teil = "vorher";
    ASSERT_EQ(RegelAusRRule(c.text, D(c.start), r, teil), SerienFehler::kKeiner);
    EXPECT_EQ(teil, "");
    EXPECT_EQ(RegelAlsRRule(r), c.gelesen);
  }
}

// Two kinds of refusal are kept apart. A value outside what an RRULE allows is kWertFalsch, such
// as BYDAY=54MO or BYMONTHDAY=-32. A legal value that CSerienRegel can't hold is
// kNichtUnterstuetzt, such as 6MO, -2FR or BYMONTHDAY=-2. The part is reported in capitals however
// it was typed. COUNT together with UNTIL is refused even for UNTIL=99991231, which on its own
// would be dropped.
TEST(SerienRegelText, RefusesWhatItDoesNotKeep) {
  // The WKST rows turn on which week the start falls in. For BYDAY=MO every second week from
  // Wednesday 06.01.2027, weeks from Monday put that Monday on 04.01, before the start, so the
  // first date is 18.01. Weeks from Tuesday run 05.01 to 11.01 and would give 11.01. As the rule
  // has no field for the week start, such a text must be refused instead of shifting the series.
  // With no start the outcome can't be settled, so BYDAY=MO with WKST=SU is refused too.
  struct Case {
    const char* text;
    SerienFehler fehler;
    const char* teil;
    // Used by the rows that name no start. The others override it where the result depends on the
    // date, or pass "" to test a missing start.
    const char* start = "01.01.2027";
  } cases[] = {
      {"", SerienFehler::kSyntax, ""},
      {"FREQ", SerienFehler::kSyntax, ""},
      {"=DAILY", SerienFehler::kSyntax, ""},
      {"FREQ=DAILY;;COUNT=2", SerienFehler::kSyntax, ""},
      {"FREQ=DAILY;B Y=1", SerienFehler::kSyntax, ""},
      {"FREQ=DAILY;FREQ=WEEKLY", SerienFehler::kSyntax, "FREQ"},
      {"FREQ=DAILY;count=2;COUNT=3", SerienFehler::kSyntax, "COUNT"},
      {"INTERVAL=2", SerienFehler::kFrequenzFehlt, ""},
      {"FREQ=HOURLY", SerienFehler::kFrequenzUnbekannt, "HOURLY"},
      {"FREQ=minutely", SerienFehler::kFrequenzUnbekannt, "MINUTELY"},
      {"FREQ=SECONDLY", SerienFehler::kFrequenzUnbekannt, "SECONDLY"},
      {"FREQ=", SerienFehler::kFrequenzUnbekannt, ""},
      {"FREQ=DAILY;BYHOUR=9", SerienFehler::kTeilUnbekannt, "BYHOUR"},
      {"FREQ=MONTHLY;BYDAY=TU;BYSETPOS=2", SerienFehler::kTeilUnbekannt, "BYSETPOS"},
      {"FREQ=DAILY;byminute=5", SerienFehler::kTeilUnbekannt, "BYMINUTE"},
      {"FREQ=DAILY;BYSECOND=5", SerienFehler::kTeilUnbekannt, "BYSECOND"},
      {"FREQ=YEARLY;BYYEARDAY=100", SerienFehler::kTeilUnbekannt, "BYYEARDAY"},
      {"FREQ=YEARLY;BYWEEKNO=20", SerienFehler::kTeilUnbekannt, "BYWEEKNO"},
      {"FREQ=DAILY;X-LUMIDAR=1", SerienFehler::kTeilUnbekannt, "X-LUMIDAR"},
      {"FREQ=DAILY;INTERVAL=0", SerienFehler::kWertFalsch, "INTERVAL"},
      {"FREQ=DAILY;INTERVAL=1000", SerienFehler::kWertFalsch, "INTERVAL"},
      {"FREQ=DAILY;INTERVAL=-1", SerienFehler::kWertFalsch, "INTERVAL"},
      {"FREQ=DAILY;INTERVAL=zwei", SerienFehler::kWertFalsch, "INTERVAL"},
      {"FREQ=DAILY;INTERVAL=", SerienFehler::kWertFalsch, "INTERVAL"},
      {"FREQ=DAILY;INTERVAL=99999999999", SerienFehler::kWertFalsch, "INTERVAL"},
      {"FREQ=DAILY;COUNT=0", SerienFehler::kWertFalsch, "COUNT"},
      {"FREQ=DAILY;COUNT=10000", SerienFehler::kWertFalsch, "COUNT"},
      {"FREQ=DAILY;UNTIL=2027063", SerienFehler::kWertFalsch, "UNTIL"},
      {"FREQ=DAILY;UNTIL=20270631", SerienFehler::kWertFalsch, "UNTIL"},
      {"FREQ=DAILY;UNTIL=20230229", SerienFehler::kWertFalsch, "UNTIL"},
      {"FREQ=DAILY;UNTIL=20271301", SerienFehler::kWertFalsch, "UNTIL"},
      {"FREQ=DAILY;UNTIL=20270630T250000Z", SerienFehler::kWertFalsch, "UNTIL"},
      {"FREQ=DAILY;UNTIL=20270630X235959", SerienFehler::kWertFalsch, "UNTIL"},
      {"FREQ=DAILY;UNTIL=20270630T235959Y", SerienFehler::kWertFalsch, "UNTIL"},
      {"FREQ=DAILY;UNTIL=00990101", SerienFehler::kWertFalsch, "UNTIL"},
      {"FREQ=WEEKLY;BYDAY=XX", SerienFehler::kWertFalsch, "BYDAY"},
      {"FREQ=WEEKLY;BYDAY=MO,,TU", SerienFehler::kWertFalsch, "BYDAY"},
      {"FREQ=WEEKLY;BYDAY=", SerienFehler::kWertFalsch, "BYDAY"},
      {"FREQ=MONTHLY;BYDAY=0MO", SerienFehler::kWertFalsch, "BYDAY"},
      {"FREQ=MONTHLY;BYDAY=54MO", SerienFehler::kWertFalsch, "BYDAY"},
      {"FREQ=WEEKLY;BYDAY=2MO", SerienFehler::kWertFalsch, "BYDAY"},
      {"FREQ=MONTHLY;BYMONTHDAY=0", SerienFehler::kWertFalsch, "BYMONTHDAY"},
      {"FREQ=MONTHLY;BYMONTHDAY=32", SerienFehler::kWertFalsch, "BYMONTHDAY"},
      {"FREQ=MONTHLY;BYMONTHDAY=-32", SerienFehler::kWertFalsch, "BYMONTHDAY"},
      {"FREQ=YEARLY;BYMONTH=13", SerienFehler::kWertFalsch, "BYMONTH"},
      {"FREQ=YEARLY;BYMONTH=0", SerienFehler::kWertFalsch, "BYMONTH"},
      {"FREQ=DAILY;WKST=XY", SerienFehler::kWertFalsch, "WKST"},
      {"FREQ=DAILY;UNTIL=20270630;COUNT=3", SerienFehler::kBisUndAnzahl, ""},
      {"FREQ=DAILY;COUNT=3;UNTIL=99991231", SerienFehler::kBisUndAnzahl, ""},
      {"FREQ=DAILY;BYDAY=MO", SerienFehler::kNichtUnterstuetzt, "BYDAY"},
      {"FREQ=DAILY;BYMONTHDAY=1", SerienFehler::kNichtUnterstuetzt, "BYMONTHDAY"},
      {"FREQ=DAILY;BYMONTH=1", SerienFehler::kNichtUnterstuetzt, "BYMONTH"},
      {"FREQ=WEEKLY;BYMONTHDAY=5", SerienFehler::kNichtUnterstuetzt, "BYMONTHDAY"},
      {"FREQ=WEEKLY;BYMONTH=1", SerienFehler::kNichtUnterstuetzt, "BYMONTH"},
      {"FREQ=MONTHLY;BYDAY=1MO,3MO", SerienFehler::kNichtUnterstuetzt, "BYDAY"},
      {"FREQ=MONTHLY;BYDAY=MO", SerienFehler::kNichtUnterstuetzt, "BYDAY"},
      {"FREQ=MONTHLY;BYDAY=-2FR", SerienFehler::kNichtUnterstuetzt, "BYDAY"},
      {"FREQ=MONTHLY;BYDAY=6MO", SerienFehler::kNichtUnterstuetzt, "BYDAY"},
      {"FREQ=MONTHLY;BYDAY=2TU;BYMONTHDAY=5", SerienFehler::kNichtUnterstuetzt, "BYDAY"},
      {"FREQ=MONTHLY;BYMONTHDAY=1,15", SerienFehler::kNichtUnterstuetzt, "BYMONTHDAY"},
      {"FREQ=MONTHLY;BYMONTHDAY=-2", SerienFehler::kNichtUnterstuetzt, "BYMONTHDAY"},
      {"FREQ=MONTHLY;BYMONTH=3", SerienFehler::kNichtUnterstuetzt, "BYMONTH"},
      {"FREQ=YEARLY;BYDAY=1MO", SerienFehler::kNichtUnterstuetzt, "BYDAY"},
      {"FREQ=YEARLY;BYMONTH=3", SerienFehler::kNichtUnterstuetzt, "BYMONTH", "17.12.2026"},
      {"FREQ=YEARLY;BYMONTH=12,3", SerienFehler::kNichtUnterstuetzt, "BYMONTH", "17.12.2026"},
      // Without BYMONTH a yearly BYMONTHDAY means that day of every month.
      {"FREQ=YEARLY;BYMONTHDAY=17", SerienFehler::kNichtUnterstuetzt, "BYMONTHDAY", "17.12.2026"},
      {"FREQ=YEARLY;BYMONTH=12;BYMONTHDAY=18", SerienFehler::kNichtUnterstuetzt, "BYMONTHDAY", "17.12.2026"},
      {"FREQ=YEARLY;BYMONTH=12", SerienFehler::kNichtUnterstuetzt, "BYMONTH", ""},
      // Weeks from Sunday put that Sunday before the Tuesday start.
      {"FREQ=WEEKLY;INTERVAL=2;COUNT=4;BYDAY=TU,SU;WKST=SU", SerienFehler::kNichtUnterstuetzt, "WKST", "05.08.1997"},
      {"FREQ=WEEKLY;INTERVAL=2;BYDAY=MO;WKST=TU", SerienFehler::kNichtUnterstuetzt, "WKST", "06.01.2027"},
      {"FREQ=WEEKLY;INTERVAL=2;BYDAY=MO;WKST=SU", SerienFehler::kNichtUnterstuetzt, "WKST", ""},
      {"FREQ=DAILY;UNTIL=20261231", SerienFehler::kKeinVorkommen, ""},
      {"FREQ=MONTHLY;INTERVAL=12;BYMONTHDAY=31", SerienFehler::kKeinVorkommen, "", "15.02.2027"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A valid rule unlike the default one, so both an overwritten and a reset target would be
    // noticed. A caller can therefore pass its current rule and keep it when reading fails.
    const CSerienRegel vorher = Mal(AmTag(2, 3), 4);
    CSerienRegel r = vorher;
    std::string teil;
    EXPECT_EQ(RegelAusRRule(c.text, D(c.start), r, teil), c.fehler);
    EXPECT_EQ(teil, c.teil);
    EXPECT_EQ(r, vorher);
    // The form without the part argument must give the same error and leave the rule alone in the
    // same way.
    EXPECT_EQ(RegelAusRRule(c.text, D(c.start), r), c.fehler);
    EXPECT_EQ(r, vorher);
  }
}

// ---------------------------------------------------------------- messages

TEST(SerienRegelText, EachErrorHasAGermanMessage) {
  // kKeiner is missing here because it has no message; the last check of the test covers it. A new
  // error code has to be added to this list by hand, or its text goes unchecked.
  const SerienFehler alle[] = {
      SerienFehler::kSyntax,        SerienFehler::kFrequenzFehlt,     SerienFehler::kFrequenzUnbekannt,
      SerienFehler::kTeilUnbekannt, SerienFehler::kWertFalsch,        SerienFehler::kBisUndAnzahl,
      SerienFehler::kNichtUnterstuetzt, SerienFehler::kKeinVorkommen,
  };
  std::vector<std::string> gesehen;
  for (SerienFehler f : alle) {
    const std::string text = SerienFehlerText(f);
    SCOPED_TRACE(text);
    // rfind with position 0 can match only at the very beginning, so this tests for the prefix
    // without searching the rest of the text.
    EXPECT_EQ(text.rfind("Die Wiederholungsregel ", 0), 0u);
    EXPECT_EQ(text.back(), '.');
    // Comparing with the messages gathered so far covers each pair once, so two errors can't share
    // a sentence.
    for (const std::string& s : gesehen) EXPECT_NE(s, text);
    gesehen.push_back(text);
    // A part that is no name is left out rather than shown.
    EXPECT_EQ(SerienFehlerText(f, "A;B\xFF"), text);
    // An empty part gives the same sentence as leaving out the argument, so callers can pass on
    // whatever the reader returned.
    EXPECT_EQ(SerienFehlerText(f, ""), text);
  }
  EXPECT_EQ(SerienFehlerText(SerienFehler::kKeiner), "");
}

// The part changes more than the quoted name. INTERVAL adds its allowed range of 1 to 999 while
// BYDAY adds none, and kSyntax with a part means that the part occurs more than once. The texts
// are compared byte by byte, so the umlauts and quotation marks need the same encoding here and in
// the implementation.
TEST(SerienRegelText, MessagesNameThePart) {
  struct Case {
    SerienFehler fehler;
    const char* teil;
    const char* text;
  } cases[] = {
      {SerienFehler::kTeilUnbekannt, "BYHOUR",
       "Die Wiederholungsregel enthält den Teil „BYHOUR“, den Lumidar nicht unterstützt."},
      {SerienFehler::kFrequenzUnbekannt, "HOURLY",
       "Die Wiederholungsregel hat die Frequenz „HOURLY“, die Lumidar nicht unterstützt. Möglich sind DAILY, "
       "WEEKLY, MONTHLY und YEARLY."},
      {SerienFehler::kWertFalsch, "INTERVAL",
       "Die Wiederholungsregel enthält im Teil „INTERVAL“ einen ungültigen Wert (erlaubt: 1 bis 999)."},
      {SerienFehler::kWertFalsch, "BYDAY", "Die Wiederholungsregel enthält im Teil „BYDAY“ einen ungültigen Wert."},
      {SerienFehler::kNichtUnterstuetzt, "WKST",
       "Die Wiederholungsregel verwendet den Teil „WKST“ in einer Form, die Lumidar nicht unterstützt."},
      {SerienFehler::kSyntax, "FREQ", "Die Wiederholungsregel ist nicht lesbar: Der Teil „FREQ“ steht mehrmals darin."},
  };
  for (const Case& c : cases) EXPECT_EQ(SerienFehlerText(c.fehler, c.teil), c.text);
}

// ---------------------------------------------------------------- summary

TEST(SerienRegelText, SummaryInPlainGerman) {
  struct Case {
    CSerienRegel regel;
    const char* start;
    const char* text;
  } cases[] = {
      {CSerienRegel(), "01.01.2027", ""},
      {Regel(SerienFrequenz::kTaeglich), "01.01.2027", "Täglich"},
      {Regel(SerienFrequenz::kTaeglich, 3), "01.01.2027", "Alle 3 Tage"},
      {Woechentlich(1, 0), "04.01.2027", "Wöchentlich am Montag"},
      {Woechentlich(1, 0), "", "Wöchentlich"},
      {Woechentlich(2, 1 | 4), "04.01.2027", "Alle 2 Wochen am Montag und Mittwoch"},
      {Woechentlich(1, 1 | 4 | 16), "04.01.2027", "Wöchentlich am Montag, Mittwoch und Freitag"},
      {AmWochentag(1, 2, 1), "01.01.2027", "Jeden 2. Dienstag im Monat"},
      {Bis(AmWochentag(1, 2, 1), "30.06.2027"), "01.01.2027", "Jeden 2. Dienstag im Monat, bis 30.06.2027"},
      {AmWochentag(1, -1, 4), "01.01.2027", "Jeden letzten Freitag im Monat"},
      {AmWochentag(3, -1, 4), "01.01.2027", "Alle 3 Monate am letzten Freitag"},
      {AmWochentag(1, 5, 0), "01.01.2027", "Jeden 5. Montag im Monat (Monate ohne 5. Montag entfallen)"},
      {AmTag(1, -1), "01.01.2027", "Monatlich am letzten Tag"},
      {AmTag(1, 31), "01.01.2027", "Monatlich am 31. (Monate ohne 31. entfallen)"},
      {AmTag(2, 15), "01.01.2027", "Alle 2 Monate am 15."},
      {AmTag(1, 0), "30.01.2027", "Monatlich am 30. (Monate ohne 30. entfallen)"},
      {Regel(SerienFrequenz::kJaehrlich), "17.12.2026", "Jährlich am 17. Dezember"},
      {Mal(Regel(SerienFrequenz::kJaehrlich), 10), "17.12.2026", "Jährlich am 17. Dezember, 10 Mal"},
      {Regel(SerienFrequenz::kJaehrlich, 2), "03.03.2027", "Alle 2 Jahre am 3. März"},
      {Regel(SerienFrequenz::kJaehrlich), "29.02.2028", "Jährlich am 29. Februar (nur in Schaltjahren)"},
  };
  for (const Case& c : cases) EXPECT_EQ(RegelZusammenfassung(c.regel, D(c.start)), c.text);
}

}  // namespace
