// The appointment dialog's repeat rule: read from the record, the start
// moved to the series' first date, stored and taken off again, locked for
// one occurrence changed alone, and the checks on OK and before the rule
// dialog opens.
#include <gtest/gtest.h>

#include <string>

#include "calendar/serie.h"
#include "calendar/serien_regel.h"
#include "calendar/termin.h"
#include "dialogs/termin_edit_logic.h"
#include "platform/clock.h"
#include "tests/support/test_support.h"

namespace {

// Follows a repeat rule through the dialog's logic: set on a TerminEingabe, checked by
// TerminPruefen, written into the CTermin by TerminEingabeSpeichern and read back by
// TerminEingabeAus. Mittwochs() supplies a Wednesday start, so a rule for Mondays forces the
// series to begin on another day than the one entered. Two fields of the input work together:
// regel holds the rule and regelGesperrt keeps it from taking effect, which makes the save produce
// a single appointment.
constexpr uint8_t kMontag = 1u << 0;

CSerienRegel Woechentlich(uint8_t tage = 0) {
  CSerienRegel r;
  r.Frequenz = SerienFrequenz::kWoechentlich;
  // Bit 0 stands for Monday. An empty mask means the weekday of the start itself, so such a rule
  // never moves a weekly series.
  r.Wochentage = tage;
  return r;
}

// Wednesday 13.01.2027, 9:00-10:00.
TerminEingabe Mittwochs() {
  TerminEingabe e;
  e.art = TerminArt::kTagestermin;
  e.beginn = CDatum(13, 1, 2027);
  e.ende = e.beginn;
  e.beginnZeit = CZeit(9, 0);
  e.endeZeit = CZeit(10, 0);
  e.text = "Chorprobe";
  return e;
}

CTermin Leer() {
  CTermin t;
  t.Init();
  return t;
}

class TerminSerieTest : public ::testing::Test {
 protected:
  platform::ScopedClock clock_{LocalTimeAt(10, 1, 2027, 8, 0)};
};

TEST_F(TerminSerieTest, TheRuleIsReadFromTheRecord) {
  CTermin t = Leer();
  TerminEingabe e = Mittwochs();
  EXPECT_FALSE(TerminEingabeAus(t).regel.IsSet());
  e.regel = Woechentlich(kMontag);
  // The count is set besides the weekday so that the comparison below covers more of the rule than
  // its frequency.
  e.regel.Anzahl = 5;
  ASSERT_TRUE(TerminEingabeSpeichern(e, t));
  const TerminEingabe back = TerminEingabeAus(t);
  EXPECT_TRUE(back.regel == e.regel);
  // Reading a record leaves the lock off; code that edits one occurrence alone has to set it on
  // the input itself.
  EXPECT_FALSE(back.regelGesperrt);
}

// The start moves forward to the first date that fits the rule: from Wednesday 13.01. to Monday
// 18.01., five days later. An appointment over several days keeps its length, so 13.01. to 14.01.
// becomes 18.01. to 19.01.
TEST_F(TerminSerieTest, ARuleMovesTheStartToItsFirstDate) {
  struct Case {
    const char* what;
    TerminArt art;
    CSerienRegel regel;
    std::string beginn, ende, verschoben;
  } cases[] = {
      {"weekly on the start's own weekday stays", TerminArt::kTagestermin, Woechentlich(), "13.01.2027",
       "13.01.2027", ""},
      {"weekly on Monday moves to the next Monday", TerminArt::kTagestermin, Woechentlich(kMontag), "18.01.2027",
       "18.01.2027", "18.01.2027"},
      {"several days move together", TerminArt::kMehrtaegig, Woechentlich(kMontag), "18.01.2027", "19.01.2027",
       "18.01.2027"},
      {"no rule, no move", TerminArt::kTagestermin, CSerienRegel(), "13.01.2027", "13.01.2027", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TerminEingabe e = Mittwochs();
    e.art = c.art;
    // This end counts for the row over several days; the timed rows store their start day as the
    // end.
    e.ende = CDatum(14, 1, 2027);
    e.regel = c.regel;
    // The result is an empty date when nothing moves, which formats as an empty string. The call
    // leaves the input as it is, and saving works out the move again for the record.
    EXPECT_EQ(VerschobenerSerienBeginn(e).Format(), c.verschoben);
    CTermin t = Leer();
    ASSERT_TRUE(TerminEingabeSpeichern(e, t));
    EXPECT_EQ(t.Beginn.Format(), c.beginn);
    EXPECT_EQ(t.Ende.Format(), c.ende);
    EXPECT_EQ(IstSerie(t), c.regel.IsSet());
  }
}

TEST_F(TerminSerieTest, ARuleTakenOffOrLockedLeavesASingleAppointment) {
  struct Case {
    const char* what;
    bool regel;
    bool gesperrt;
  } cases[] = {
      {"the rule taken off", false, false},
      // One occurrence changed alone: shown with the rule, stored without it
      // and not moved, though Monday is not its weekday.
      {"one occurrence changed alone", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TerminEingabe e = Mittwochs();
    e.regel = Woechentlich(kMontag);
    CTermin t = Leer();
    // The record is first made a real series, so the second save has to remove a rule already
    // stored in it and not merely refrain from writing one.
    ASSERT_TRUE(TerminEingabeSpeichern(e, t));
    ASSERT_TRUE(IstSerie(t));
    TerminEingabe again = TerminEingabeAus(t);
    // The 20th is a Wednesday again. A Monday rule still in force would move it to 25.01.2027, so
    // finding the 20th in the record shows that the rule had no effect.
    again.beginn = CDatum(20, 1, 2027);
    again.ende = again.beginn;
    if (!c.regel) again.regel = CSerienRegel();
    again.regelGesperrt = c.gesperrt;
    EXPECT_TRUE(VerschobenerSerienBeginn(again).IsEmpty());
    EXPECT_TRUE(TerminPruefen(again).Ok());
    ASSERT_TRUE(TerminEingabeSpeichern(again, t));
    EXPECT_FALSE(IstSerie(t));
    EXPECT_EQ(t.Beginn.Format(), "20.01.2027");
  }
}

// An older program's cleanup deletes done appointments: a series record
// is never stored done, and the dialog shows no done box for it.
TEST_F(TerminSerieTest, ASeriesIsNeverStoredDone) {
  struct Case {
    const char* what;
    bool regel, gesperrt;
    int erledigt;
  } cases[] = {
      {"a single appointment", false, false, 1},
      {"a series", true, false, 0},
      {"one occurrence changed alone", true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TerminEingabe e = Mittwochs();
    e.erledigt = true;
    if (c.regel) e.regel = Woechentlich();
    e.regelGesperrt = c.gesperrt;
    CTermin t = Leer();
    ASSERT_TRUE(TerminEingabeSpeichern(e, t));
    EXPECT_EQ(t.Erledigt, c.erledigt);
    // A rule applies when it is set and not locked. The same answer goes into SichtbarkeitFuer, so
    // the done box is shown exactly where a done mark can be stored.
    EXPECT_EQ(RegelGilt(e), c.regel && !c.gesperrt);
    EXPECT_EQ(SichtbarkeitFuer(e.art, false, RegelGilt(e)).erledigt, c.erledigt == 1);
  }
}

TEST_F(TerminSerieTest, ARecordThatNeverHadARuleKeepsItsReservedBytes) {
  CTermin t = Leer();
  // What an older program may have left there: no rule (version 0).
  for (int i = 1; i < CTermin::kReservedSize; ++i) t.Reserved[i] = static_cast<uint8_t>(i);
  // The loop above leaves byte 0 alone, as a version there would make the rest be read as a rule.
  // Saving an input without a rule must then leave the whole area untouched, whereas a record that
  // does hold a rule gets it removed.
  const CTermin before = t;
  ASSERT_TRUE(TerminEingabeSpeichern(Mittwochs(), t));
  for (int i = 0; i < CTermin::kReservedSize; ++i) EXPECT_EQ(t.Reserved[i], before.Reserved[i]) << i;
}

// The rule is checked after the text, and a locked one is skipped. It fails when its first date
// lies after Bis: the first Monday from 13.01. on is the 18th, so an end on the 17th leaves no
// date, while an end on the 18th still leaves one because Bis is included.
TEST_F(TerminSerieTest, ARuleWithoutADateFromTheStartOnFailsOnOkAtTheRuleButton) {
  struct Case {
    const char* what;
    void (*edit)(TerminEingabe&);
    TerminFehler fehler;
    TerminFeld feld;
  } cases[] = {
      {"weekly on Monday until the Sunday before",
       [](TerminEingabe& e) {
         e.regel = Woechentlich(kMontag);
         e.regel.Bis = CDatum(17, 1, 2027);
       },
       TerminFehler::kSerieOhneTermin, TerminFeld::kRegel},
      {"the start moved past the end after the rule was chosen",
       [](TerminEingabe& e) {
         e.regel = Woechentlich();
         e.regel.Bis = CDatum(20, 1, 2027);
         // The rule was valid for the old start. It is judged against the start as it stands at
         // OK, and Thursday the 21st lies after the end of the series.
         e.beginn = CDatum(21, 1, 2027);
         e.ende = e.beginn;
       },
       TerminFehler::kSerieOhneTermin, TerminFeld::kRegel},
      {"the text is checked first",
       [](TerminEingabe& e) {
         e.regel = Woechentlich(kMontag);
         e.regel.Bis = CDatum(17, 1, 2027);
         e.text.clear();
       },
       TerminFehler::kNotizFehlt, TerminFeld::kText},
      {"a locked rule is not checked",
       [](TerminEingabe& e) {
         e.regel = Woechentlich(kMontag);
         e.regel.Bis = CDatum(17, 1, 2027);
         e.regelGesperrt = true;
       },
       TerminFehler::kKeiner, TerminFeld::kKeins},
      {"until its first date", [](TerminEingabe& e) {
         e.regel = Woechentlich(kMontag);
         e.regel.Bis = CDatum(18, 1, 2027);
       },
       TerminFehler::kKeiner, TerminFeld::kKeins},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TerminEingabe e = Mittwochs();
    c.edit(e);
    const TerminPruefung p = TerminPruefen(e);
    EXPECT_EQ(p.fehler, c.fehler);
    EXPECT_EQ(p.feld, c.feld);
  }
}

TEST_F(TerminSerieTest, TheRuleDialogNeedsAValidStart) {
  struct Case {
    const char* what;
    CDatum beginn;
    TerminFehler fehler;
  } cases[] = {
      {"a valid start", CDatum(13, 1, 2027), TerminFehler::kKeiner},
      {"no start", CDatum(), TerminFehler::kDatumFalsch},
      {"before 2000", CDatum(13, 1, 1999), TerminFehler::kVor2000},
      {"2100", CDatum(1, 1, 2100), TerminFehler::kNach2100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TerminEingabe e = Mittwochs();
    e.beginn = c.beginn;
    e.text.clear();  // only the start counts
    const TerminPruefung p = BeginnPruefen(e);
    EXPECT_EQ(p.fehler, c.fehler);
    // Whichever way the start is wrong, the field named is the start, since nothing else is looked
    // at.
    EXPECT_EQ(p.feld, p.Ok() ? TerminFeld::kKeins : TerminFeld::kBeginn);
  }
}

}  // namespace
