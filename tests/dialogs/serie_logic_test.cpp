// The rule dialog's rules: the values a rule and its start preset, the
// rule the values make, which controls show, and the checks on OK with the
// field each one names.
#include "dialogs/serie_logic.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The second Tuesday of January 2027. Most expected values below follow from it: weekday 1, day
// 12, week number 2.
const CDatum kDienstag(12, 1, 2027);

// Weekdays count from Monday as 0, so Tuesday is Bit(1), the value 2, and a set of days is the
// bits joined with |.
constexpr uint8_t Bit(int weekday) { return static_cast<uint8_t>(1u << weekday); }

// Leaves the other fields at their defaults. A rule without a weekday or a day of the month takes
// it from its start.
CSerienRegel Regel(SerienFrequenz f, int intervall = 1) {
  CSerienRegel r;
  r.Frequenz = f;
  r.Intervall = intervall;
  return r;
}

// The day of the month gives the week number: days 1 to 7 are 1, 8 to 14 are 2 and so on. The 12th
// is thus 2 and the 28th is 4, the highest number preset, as later days give -1 for the last.
TEST(SerienEingabe, ANewRuleIsPresetFromTheStart) {
  struct Case {
    const char* what;
    CDatum start;
    uint8_t wochentage;
    int monatsTag, wochenNummer, wochentag;
  } cases[] = {
      {"second Tuesday", kDienstag, Bit(1), 12, 2, 1},
      {"fourth Thursday", CDatum(28, 1, 2027), Bit(3), 28, 4, 3},
      // From the 29th on a fifth weekday is rare: the last one is meant.
      {"29th and later count as the last", CDatum(30, 1, 2027), Bit(5), 30, -1, 5},
      {"the first day", CDatum(1, 2, 2027), Bit(0), 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A default rule stands for a new one. The fields for the monthly kinds are filled too,
    // although weekly is chosen, so that switching the frequency in the dialog finds sensible
    // values.
    const SerienEingabe e = SerienEingabeAus(CSerienRegel(), c.start);
    EXPECT_EQ(e.takt, SerienTakt::kWoechentlich);
    EXPECT_EQ(e.intervall, 1);
    EXPECT_EQ(e.wochentage, c.wochentage);
    EXPECT_EQ(e.monatsArt, MonatsArt::kTag);
    EXPECT_EQ(e.monatsTag, c.monatsTag);
    EXPECT_EQ(e.wochenNummer, c.wochenNummer);
    EXPECT_EQ(e.wochentag, c.wochentag);
    EXPECT_EQ(e.ende, SerienEnde::kKeins);
    EXPECT_TRUE(e.bis.IsEmpty());
  }
}

// Values the rule does not set come from the start, here day 12, week number 2 and weekday 1. Thus
// the third Friday brings its own 3 and 4 but still shows day 12, and monthly on the 15th keeps
// the weekday of the start.
TEST(SerienEingabe, AStoredRuleShowsItsPartsAndTheStartFillsTheRest) {
  CSerienRegel weeklyOwnDays = Regel(SerienFrequenz::kWoechentlich, 2);
  weeklyOwnDays.Wochentage = Bit(0) | Bit(2);
  CSerienRegel monthlyLast = Regel(SerienFrequenz::kMonatlich);
  // In a rule -1 means the last day of the month. The dialog shows that as a kind of its own, so
  // the day field keeps the 12 of the start and never shows -1.
  monthlyLast.MonatsTag = -1;
  CSerienRegel monthlyOn15 = Regel(SerienFrequenz::kMonatlich, 3);
  monthlyOn15.MonatsTag = 15;
  CSerienRegel thirdFriday = Regel(SerienFrequenz::kMonatlich);
  thirdFriday.WochenNummer = 3;
  thirdFriday.Wochentag = 4;
  CSerienRegel dailyUntil = Regel(SerienFrequenz::kTaeglich);
  dailyUntil.Bis = CDatum(30, 6, 2027);
  CSerienRegel yearlyTenTimes = Regel(SerienFrequenz::kJaehrlich);
  yearlyTenTimes.Anzahl = 10;
  struct Case {
    const char* what;
    CSerienRegel regel;
    SerienTakt takt;
    int intervall;
    uint8_t wochentage;
    MonatsArt monatsArt;
    int monatsTag, wochenNummer, wochentag;
    SerienEnde ende;
    std::string bis;
    // Stays 10 in the rows without a count too: that is the number offered once the user chooses
    // to end after a count.
    int anzahl;
  } cases[] = {
      {"weekly on the start's day", Regel(SerienFrequenz::kWoechentlich), SerienTakt::kWoechentlich, 1, Bit(1),
       MonatsArt::kTag, 12, 2, 1, SerienEnde::kKeins, "", 10},
      {"every second week on Monday and Wednesday", weeklyOwnDays, SerienTakt::kWoechentlich, 2, Bit(0) | Bit(2),
       MonatsArt::kTag, 12, 2, 1, SerienEnde::kKeins, "", 10},
      {"monthly on the start's day", Regel(SerienFrequenz::kMonatlich), SerienTakt::kMonatlich, 1, Bit(1),
       MonatsArt::kTag, 12, 2, 1, SerienEnde::kKeins, "", 10},
      {"monthly on the last day", monthlyLast, SerienTakt::kMonatlich, 1, Bit(1), MonatsArt::kLetzterTag, 12, 2, 1,
       SerienEnde::kKeins, "", 10},
      {"every third month on the 15th", monthlyOn15, SerienTakt::kMonatlich, 3, Bit(1), MonatsArt::kTag, 15, 2, 1,
       SerienEnde::kKeins, "", 10},
      {"the third Friday", thirdFriday, SerienTakt::kMonatlich, 1, Bit(1), MonatsArt::kWochentag, 12, 3, 4,
       SerienEnde::kKeins, "", 10},
      {"daily until a date", dailyUntil, SerienTakt::kTaeglich, 1, Bit(1), MonatsArt::kTag, 12, 2, 1,
       SerienEnde::kBis, "30.06.2027", 10},
      {"yearly ten times", yearlyTenTimes, SerienTakt::kJaehrlich, 1, Bit(1), MonatsArt::kTag, 12, 2, 1,
       SerienEnde::kAnzahl, "", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SerienEingabe e = SerienEingabeAus(c.regel, kDienstag);
    EXPECT_EQ(e.takt, c.takt);
    EXPECT_EQ(e.intervall, c.intervall);
    EXPECT_EQ(e.wochentage, c.wochentage);
    EXPECT_EQ(e.monatsArt, c.monatsArt);
    EXPECT_EQ(e.monatsTag, c.monatsTag);
    EXPECT_EQ(e.wochenNummer, c.wochenNummer);
    EXPECT_EQ(e.wochentag, c.wochentag);
    EXPECT_EQ(e.ende, c.ende);
    // An empty date formats as an empty text, so "" in the table means no end date.
    EXPECT_EQ(e.bis.Format(), c.bis);
    EXPECT_EQ(e.anzahl, c.anzahl);
  }
}

// A day that is the same as the start's own is not written into the rule but left unset: 0 for the
// weekdays, the day of the month and the week number, -1 for the weekday. The weekday needs -1
// because 0 is Monday.
TEST(SerienEingabe, ValuesMakeTheRuleAndLeaveTheStartsOwnDayToIt) {
  const SerienEingabe preset = SerienEingabeAus(CSerienRegel(), kDienstag);
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table must not capture anything. Each
    // changes a copy of the preset, and the case lists the full rule expected after it.
    void (*edit)(SerienEingabe&);
    SerienFrequenz frequenz;
    int intervall;
    uint8_t wochentage;
    int monatsTag, wochenNummer, wochentag;
    std::string bis;
    int anzahl;
  } cases[] = {
      {"weekly on the start's weekday alone", [](SerienEingabe&) {}, SerienFrequenz::kWoechentlich, 1, 0, 0, 0, -1,
       "", 0},
      {"weekly on two days",
       [](SerienEingabe& e) {
         e.intervall = 2;
         // With a second day the start's Tuesday has to be stored as well. Just a set made of that
         // day alone is left out.
         e.wochentage = Bit(1) | Bit(3);
       },
       SerienFrequenz::kWoechentlich, 2, Bit(1) | Bit(3), 0, 0, -1, "", 0},
      {"weekly on another single day", [](SerienEingabe& e) { e.wochentage = Bit(4); }, SerienFrequenz::kWoechentlich,
       1, Bit(4), 0, 0, -1, "", 0},
      {"daily leaves weekdays and days out",
       [](SerienEingabe& e) {
         e.takt = SerienTakt::kTaeglich;
         // Neither value belongs to a daily rule. Both may be left over in the dialog from another
         // frequency and must not get into the rule.
         e.wochentage = Bit(4);
         e.monatsTag = 20;
       },
       SerienFrequenz::kTaeglich, 1, 0, 0, 0, -1, "", 0},
      {"monthly on the start's day", [](SerienEingabe& e) { e.takt = SerienTakt::kMonatlich; },
       SerienFrequenz::kMonatlich, 1, 0, 0, 0, -1, "", 0},
      {"monthly on the 31st",
       [](SerienEingabe& e) {
         e.takt = SerienTakt::kMonatlich;
         // Stored as 31 and not turned into -1: the 31st skips short months, while the last day
         // exists in each month.
         e.monatsTag = 31;
       },
       SerienFrequenz::kMonatlich, 1, 0, 31, 0, -1, "", 0},
      {"monthly on the last day",
       [](SerienEingabe& e) {
         e.takt = SerienTakt::kMonatlich;
         e.monatsArt = MonatsArt::kLetzterTag;
       },
       SerienFrequenz::kMonatlich, 1, 0, -1, 0, -1, "", 0},
      {"monthly on the last Sunday",
       [](SerienEingabe& e) {
         e.takt = SerienTakt::kMonatlich;
         e.monatsArt = MonatsArt::kWochentag;
         // For a weekday kind the day of the month stays out of the rule, and week number and
         // weekday are written together: -1 and 6 make the last Sunday.
         e.wochenNummer = -1;
         e.wochentag = 6;
       },
       SerienFrequenz::kMonatlich, 1, 0, 0, -1, 6, "", 0},
      {"yearly until a date",
       [](SerienEingabe& e) {
         e.takt = SerienTakt::kJaehrlich;
         e.ende = SerienEnde::kBis;
         e.bis = CDatum(12, 1, 2030);
         // Typed in, but the end chosen is a date. The rule takes one end at most, so its count
         // must stay 0; the last case shows the same the other way round.
         e.anzahl = 4;
       },
       SerienFrequenz::kJaehrlich, 1, 0, 0, 0, -1, "12.01.2030", 0},
      {"a count without an end date",
       [](SerienEingabe& e) {
         e.ende = SerienEnde::kAnzahl;
         e.bis = CDatum(12, 1, 2030);
         e.anzahl = 7;
       },
       SerienFrequenz::kWoechentlich, 1, 0, 0, 0, -1, "", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SerienEingabe e = preset;
    c.edit(e);
    // The start is needed again here to tell which days are its own and can be left out.
    const CSerienRegel r = RegelAus(e, kDienstag);
    EXPECT_EQ(r.Frequenz, c.frequenz);
    EXPECT_EQ(r.Intervall, c.intervall);
    EXPECT_EQ(r.Wochentage, c.wochentage);
    EXPECT_EQ(r.MonatsTag, c.monatsTag);
    EXPECT_EQ(r.WochenNummer, c.wochenNummer);
    EXPECT_EQ(r.Wochentag, c.wochentag);
    EXPECT_EQ(r.Bis.Format(), c.bis);
    EXPECT_EQ(r.Anzahl, c.anzahl);
  }
}

// Opening a stored rule and pressing OK without a change must not alter it. The rules used here
// leave the start's own day unset; one that named the 12th outright would come back with 0
// instead.
TEST(SerienEingabe, AStoredRuleComesBackUnchanged) {
  CSerienRegel twoDays = Regel(SerienFrequenz::kWoechentlich, 2);
  twoDays.Wochentage = Bit(0) | Bit(2);
  twoDays.Anzahl = 12;
  CSerienRegel lastDay = Regel(SerienFrequenz::kMonatlich, 2);
  lastDay.MonatsTag = -1;
  lastDay.Bis = CDatum(31, 12, 2028);
  CSerienRegel fifthMonday = Regel(SerienFrequenz::kMonatlich);
  fifthMonday.WochenNummer = 5;
  // Monday is 0, which must survive as a real weekday beside the -1 for unset. The 5 must also
  // stay a 5, although a new rule is never preset with it.
  fifthMonday.Wochentag = 0;
  CSerienRegel on3rd = Regel(SerienFrequenz::kMonatlich);
  on3rd.MonatsTag = 3;
  // 999 is the largest interval the check accepts.
  for (const CSerienRegel& r : {Regel(SerienFrequenz::kTaeglich, 999), twoDays, lastDay, fifthMonday, on3rd,
                                Regel(SerienFrequenz::kJaehrlich), Regel(SerienFrequenz::kWoechentlich)}) {
    SCOPED_TRACE(static_cast<int>(r.Frequenz));
    EXPECT_TRUE(RegelAus(SerienEingabeAus(r, kDienstag), kDienstag) == r);
  }
}

// The summary names the days even where the rule leaves them to the start, so it needs the start
// as well. An interval of 1 has its own word, such as Wöchentlich, and larger ones read "Alle 2
// Wochen".
TEST(SerienEingabe, TheSummaryReadsWhatTheValuesSay) {
  struct Case {
    void (*edit)(SerienEingabe&);
    std::string summary;
  } cases[] = {
      {[](SerienEingabe&) {}, "Wöchentlich am Dienstag"},
      {[](SerienEingabe& e) {
         e.intervall = 2;
         e.wochentage = Bit(0) | Bit(2);
         e.ende = SerienEnde::kBis;
         e.bis = CDatum(30, 6, 2027);
       },
       "Alle 2 Wochen am Montag und Mittwoch, bis 30.06.2027"},
      {[](SerienEingabe& e) { e.takt = SerienTakt::kMonatlich; }, "Monatlich am 12."},
      {[](SerienEingabe& e) {
         e.takt = SerienTakt::kMonatlich;
         // Week number and weekday are not touched, so the preset from the start speaks: 2 and
         // Tuesday.
         e.monatsArt = MonatsArt::kWochentag;
       },
       "Jeden 2. Dienstag im Monat"},
      {[](SerienEingabe& e) {
         e.takt = SerienTakt::kMonatlich;
         e.monatsArt = MonatsArt::kWochentag;
         // The -1 must be read as a word, "letzten", not as a number.
         e.wochenNummer = -1;
         e.wochentag = 4;
       },
       "Jeden letzten Freitag im Monat"},
      {[](SerienEingabe& e) {
         e.takt = SerienTakt::kMonatlich;
         e.monatsArt = MonatsArt::kLetzterTag;
       },
       "Monatlich am letzten Tag"},
      {[](SerienEingabe& e) {
         e.takt = SerienTakt::kMonatlich;
         e.intervall = 3;
         // Not every month has this day, so the summary adds that those months are left out. The
         // 12th above needs no such note.
         e.monatsTag = 31;
       },
       "Alle 3 Monate am 31. (Monate ohne 31. entfallen)"},
      {[](SerienEingabe& e) {
         // The dialog has no field for day and month of a yearly rule: 12 January is taken from
         // the start.
         e.takt = SerienTakt::kJaehrlich;
         e.ende = SerienEnde::kAnzahl;
         e.anzahl = 10;
       },
       "Jährlich am 12. Januar, 10 Mal"},
      {[](SerienEingabe& e) {
         e.takt = SerienTakt::kTaeglich;
         e.intervall = 3;
       },
       "Alle 3 Tage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.summary);
    SerienEingabe e = SerienEingabeAus(CSerienRegel(), kDienstag);
    c.edit(e);
    EXPECT_EQ(SerienVorschau(e, kDienstag), c.summary);
  }
}

// The list has one item more than there are numbers from 1 to 5: the last item, index 5, stands
// for -1. The two functions must undo each other for each index.
TEST(SerienEingabe, WeekNumberItemsRunFromFirstToLast) {
  const int nummern[kWochenNummern] = {1, 2, 3, 4, 5, -1};
  for (int i = 0; i < kWochenNummern; ++i) {
    EXPECT_EQ(WochenNummerAusIndex(i), nummern[i]);
    EXPECT_EQ(IndexAusWochenNummer(nummern[i]), i);
  }
  // Nothing selected, or a number out of range, reads as the first.
  EXPECT_EQ(WochenNummerAusIndex(-1), 1);
  // 0 is no valid week number. Falling back to the first item keeps the list from showing an empty
  // selection.
  EXPECT_EQ(IndexAusWochenNummer(0), 0);
}

// Frequency, monthly kind, day and end decide together what shows. The hint about months without
// the day needs monthly, a fixed day and a value of 29 or more: day 31 in a yearly rule or beside
// the last day brings none.
TEST(SerienEingabe, EachFrequencyShowsItsOwnControlsAndEachEndItsField) {
  struct Case {
    const char* what;
    SerienTakt takt;
    MonatsArt monatsArt;
    int monatsTag;
    SerienEnde ende;
    // The names with An are the expected switches; monatsTag without it is the value typed in. The
    // month group as a whole and the fields within it are switched separately.
    bool wochentage, monat, monatsTagAn, wochentagAn, hinweis, bis, anzahl;
  } cases[] = {
      {"daily", SerienTakt::kTaeglich, MonatsArt::kTag, 30, SerienEnde::kKeins, false, false, false, false, false,
       false, false},
      {"weekly", SerienTakt::kWoechentlich, MonatsArt::kTag, 30, SerienEnde::kBis, true, false, false, false, false,
       true, false},
      {"monthly on the 28th", SerienTakt::kMonatlich, MonatsArt::kTag, 28, SerienEnde::kAnzahl, false, true, true,
       false, false, false, true},
      {"monthly on the 29th: some months lack it", SerienTakt::kMonatlich, MonatsArt::kTag, 29, SerienEnde::kKeins,
       false, true, true, false, true, false, false},
      {"monthly on the last day", SerienTakt::kMonatlich, MonatsArt::kLetzterTag, 31, SerienEnde::kKeins, false, true,
       false, false, false, false, false},
      {"monthly on a weekday", SerienTakt::kMonatlich, MonatsArt::kWochentag, 31, SerienEnde::kKeins, false, true,
       false, true, false, false, false},
      {"yearly", SerienTakt::kJaehrlich, MonatsArt::kTag, 31, SerienEnde::kKeins, false, false, false, false, false,
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Not preset from a start, as no other value may influence what is shown.
    SerienEingabe e;
    e.takt = c.takt;
    e.monatsArt = c.monatsArt;
    e.monatsTag = c.monatsTag;
    e.ende = c.ende;
    const SerienSichtbarkeit s = SerienSichtbarkeitFuer(e);
    EXPECT_EQ(s.wochentage, c.wochentage);
    EXPECT_EQ(s.monat, c.monat);
    EXPECT_EQ(s.monatsTag, c.monatsTagAn);
    EXPECT_EQ(s.wochentag, c.wochentagAn);
    EXPECT_EQ(s.hinweis, c.hinweis);
    EXPECT_EQ(s.bis, c.bis);
    EXPECT_EQ(s.anzahl, c.anzahl);
  }
  // The unit after "Alle" follows the frequency's order.
  EXPECT_EQ(EinheitIndex(SerienTakt::kTaeglich), 0);
  EXPECT_EQ(EinheitIndex(SerienTakt::kJaehrlich), 3);
}

// One fault is reported at a time, together with the field it belongs to, so the dialog can lead
// the user there. The limits are 1 to 999 for the interval, 1 to 31 for the day and 1 to 9999 for
// the count.
TEST(SerienEingabe, ChecksNameTheFieldOfTheFirstFault) {
  struct Case {
    const char* what;
    void (*edit)(SerienEingabe&);
    SerienEingabeFehler fehler;
    // A missing weekday concerns a group of seven boxes; kMontag, the first of them, stands for
    // the group.
    SerienFeld feld;
  } cases[] = {
      {"interval 0", [](SerienEingabe& e) { e.intervall = 0; }, SerienEingabeFehler::kIntervall,
       SerienFeld::kIntervall},
      {"interval 1000", [](SerienEingabe& e) { e.intervall = 1000; }, SerienEingabeFehler::kIntervall,
       SerienFeld::kIntervall},
      {"weekly without a weekday", [](SerienEingabe& e) { e.wochentage = 0; }, SerienEingabeFehler::kKeinWochentag,
       SerienFeld::kMontag},
      {"monthly on day 0",
       [](SerienEingabe& e) {
         e.takt = SerienTakt::kMonatlich;
         e.monatsTag = 0;
       },
       SerienEingabeFehler::kMonatsTag, SerienFeld::kMonatsTag},
      {"monthly on day 32",
       [](SerienEingabe& e) {
         e.takt = SerienTakt::kMonatlich;
         e.monatsTag = 32;
       },
       SerienEingabeFehler::kMonatsTag, SerienFeld::kMonatsTag},
      {"an end date left empty", [](SerienEingabe& e) { e.ende = SerienEnde::kBis; }, SerienEingabeFehler::kBisFehlt,
       SerienFeld::kBis},
      {"an end date before the start",
       [](SerienEingabe& e) {
         e.ende = SerienEnde::kBis;
         // Three weeks before the start used in this test, 1 February 2027.
         e.bis = CDatum(11, 1, 2027);
       },
       SerienEingabeFehler::kBisVorBeginn, SerienFeld::kBis},
      {"count 0",
       [](SerienEingabe& e) {
         e.ende = SerienEnde::kAnzahl;
         e.anzahl = 0;
       },
       SerienEingabeFehler::kAnzahl, SerienFeld::kAnzahl},
      {"count 10000",
       [](SerienEingabe& e) {
         e.ende = SerienEnde::kAnzahl;
         e.anzahl = 10000;
       },
       SerienEingabeFehler::kAnzahl, SerienFeld::kAnzahl},
      {"the interval before the end",
       [](SerienEingabe& e) {
         // Interval and count are both wrong here. The interval is checked first, so it is the one
         // named.
         e.intervall = 0;
         e.ende = SerienEnde::kAnzahl;
         e.anzahl = 0;
       },
       SerienEingabeFehler::kIntervall, SerienFeld::kIntervall},
      // Monthly on the 31st from 1 February: the first date is 31 March.
      {"an end before the first date the rule gives",
       [](SerienEingabe& e) {
         e.takt = SerienTakt::kMonatlich;
         e.monatsTag = 31;
         e.ende = SerienEnde::kBis;
         // Later than the start, so the plain comparison of the two dates lets it pass. February
         // has no 31st, and 31 March lies after this end, so the rule would give no date at all.
         // That takes working out the first date, not just comparing fields.
         e.bis = CDatum(20, 3, 2027);
       },
       SerienEingabeFehler::kKeinTermin, SerienFeld::kBis},
  };
  const CDatum montag(1, 2, 2027);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The preset itself passes the check, so the fault found comes from the edit. It also leaves
    // the end date empty, which the case for a missing end date relies on.
    SerienEingabe e = SerienEingabeAus(CSerienRegel(), montag);
    c.edit(e);
    const SerienPruefung p = SerienPruefen(e, montag);
    EXPECT_FALSE(p.Ok());
    EXPECT_EQ(p.fehler, c.fehler);
    EXPECT_EQ(p.feld, c.feld);
    // Faulty values give no summary, so the dialog never describes a rule that OK would refuse.
    EXPECT_EQ(SerienVorschau(e, montag), "");
  }
}

// Fields that are out of use may keep impossible values. Checking them would block OK over
// something the user cannot see in the dialog at that moment.
TEST(SerienEingabe, FieldsOfAnotherFrequencyOrEndAreNotChecked) {
  struct Case {
    const char* what;
    void (*edit)(SerienEingabe&);
  } cases[] = {
      {"no weekday, but monthly",
       [](SerienEingabe& e) {
         e.takt = SerienTakt::kMonatlich;
         e.wochentage = 0;
       }},
      {"day 0, but on the last day",
       [](SerienEingabe& e) {
         e.takt = SerienTakt::kMonatlich;
         e.monatsArt = MonatsArt::kLetzterTag;
         e.monatsTag = 0;
       }},
      {"day 0, but weekly", [](SerienEingabe& e) { e.monatsTag = 0; }},
      {"no end date, but a count",
       [](SerienEingabe& e) {
         e.ende = SerienEnde::kAnzahl;
         e.anzahl = 3;
       }},
      {"count 0, but no end", [](SerienEingabe& e) { e.anzahl = 0; }},
      {"an end on the start day itself",
       [](SerienEingabe& e) {
         e.ende = SerienEnde::kBis;
         // The end date is included: a series may end on the day it starts and then has one date.
         e.bis = kDienstag;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SerienEingabe e = SerienEingabeAus(CSerienRegel(), kDienstag);
    c.edit(e);
    EXPECT_TRUE(SerienPruefen(e, kDienstag).Ok());
    // The counterpart to the faulty cases: values that pass the check must also give a text.
    EXPECT_FALSE(SerienVorschau(e, kDienstag).empty());
  }
}

}  // namespace
