// The appointment dialog's rules: record in and out, visibility per kind,
// reminder pre-fill, the half-hour spin steps and the order of the checks.
#include "dialogs/termin_edit_logic.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar/termin.h"
#include "platform/clock.h"
#include "tests/support/test_support.h"

namespace {

// Checks the rules behind the appointment dialog without opening a window. A stored CTermin
// becomes a TerminEingabe through TerminEingabeAus, is pre-filled, stepped and checked in that
// form, and goes back through TerminEingabeSpeichern. Termin() builds the record side and
// Gueltig() the input side, so a case states little more than what differs. TerminPruefen and
// ErinnerungVorbelegen write into the input they are given, so the order of calls matters and the
// table loops build a fresh input for each row.
CTermin Termin(const CDatum& beginn, const CDatum& ende, int ganztags, CZeit von = CZeit(), CZeit bis = CZeit()) {
  CTermin t;
  t.Init();
  t.Beginn = beginn;
  t.Ende = ende;
  t.Ganztags = ganztags;
  t.BeginnZeit = von;
  t.EndeZeit = bis;
  t.SetText("Zahnarzt");
  return t;
}

TEST(TerminEingabe, NewDialogRemindsTodayAtTheCurrentTime) {
  // The clock has to be fixed before NeueTerminEingabe runs, because the reminder's date and time
  // are taken from the current moment.
  platform::ScopedClock clock(LocalTimeAt(12, 3, 2004, 14, 47));
  const TerminEingabe e = NeueTerminEingabe();
  EXPECT_EQ(e.art, TerminArt::kTagestermin);
  EXPECT_TRUE(e.beginn.IsEmpty());
  EXPECT_TRUE(e.beginnZeit.IsNone());
  // The reminder is filled in although it is not ticked, while the start date and time stay empty
  // for the user to enter.
  EXPECT_FALSE(e.erinnern);
  EXPECT_EQ(e.erinnerungDatum.Format(), "12.03.2004");
  EXPECT_EQ(e.erinnerungZeit.Format(), "14:47 Uhr");
}

// The span is looked at before the flag: an end date after the start gives kMehrtaegig whatever
// Ganztags says, and the flag separates the two one-day kinds. The times follow the flag and not
// the kind, so the last row is kMehrtaegig and still brings 9:00 and 10:00 along, while the
// whole-day row drops its stored 10:00 and 11:00.
TEST(TerminEingabe, KindFollowsWholeDayFlagAndSpan) {
  struct Case {
    const char* what;
    CTermin termin;
    TerminArt art;
    bool zeiten;
  } cases[] = {
      {"timed", Termin(CDatum(12, 3, 2004), CDatum(12, 3, 2004), 0, CZeit(9, 0), CZeit(10, 0)), TerminArt::kTagestermin,
       true},
      {"whole day ignores stored times", Termin(CDatum(12, 3, 2004), CDatum(12, 3, 2004), 1, CZeit(10, 0), CZeit(11, 0)),
       TerminArt::kGanztags, false},
      {"three days stored as whole day", Termin(CDatum(12, 3, 2004), CDatum(14, 3, 2004), 1),
       TerminArt::kMehrtaegig, false},
      {"a span wins over a cleared whole-day flag", Termin(CDatum(12, 3, 2004), CDatum(13, 3, 2004), 0, CZeit(9, 0), CZeit(10, 0)),
       TerminArt::kMehrtaegig, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TerminEingabe e = TerminEingabeAus(c.termin);
    EXPECT_EQ(e.art, c.art);
    EXPECT_EQ(!e.beginnZeit.IsNone(), c.zeiten);
    EXPECT_EQ(!e.endeZeit.IsNone(), c.zeiten);
    EXPECT_EQ(e.text, "Zahnarzt");
  }
}

TEST(TerminEingabe, ReminderIsTickedOnlyForAStoredReminderDate) {
  CTermin t = Termin(CDatum(12, 3, 2004), CDatum(12, 3, 2004), 0, CZeit(9, 0), CZeit(10, 0));
  EXPECT_FALSE(TerminEingabeAus(t).erinnern);
  // An existing record without a reminder gives an empty reminder date, unlike a new dialog, which
  // proposes today.
  EXPECT_TRUE(TerminEingabeAus(t).erinnerungDatum.IsEmpty());
  t.Erinnerung = CDatum(11, 3, 2004);
  t.ErinnerungZeit = CZeit(18, 0);
  const TerminEingabe e = TerminEingabeAus(t);
  EXPECT_TRUE(e.erinnern);
  EXPECT_EQ(e.erinnerungDatum.Format(), "11.03.2004");
  EXPECT_EQ(e.erinnerungZeit.Format(), "18:00 Uhr");
}

// The rows share one input with an end of 20.03.2004 and times of 9:00 to 10:30, so the
// differences in the record come from the kind alone. A timed appointment gets its start day as
// end, and the other two kinds lose their times and are stored with Ganztags 1. Saving does not
// pull the end of a whole-day appointment back to the start, hence 20.03.2004 in that row;
// TerminPruefen does that and therefore has to run first.
TEST(TerminEingabe, SavingWritesTheFormOfTheKind) {
  struct Case {
    const char* what;
    TerminArt art;
    std::string ende, von, bis;
    int ganztags;
  } cases[] = {
      {"timed: end is the start day", TerminArt::kTagestermin, "12.03.2004", "09:00 Uhr", "10:30 Uhr", 0},
      {"whole day: no times", TerminArt::kGanztags, "20.03.2004", "", "", 1},
      {"several days: end date kept, no times", TerminArt::kMehrtaegig, "20.03.2004", "", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TerminEingabe e;
    e.art = c.art;
    e.beginn = CDatum(12, 3, 2004);
    e.ende = CDatum(20, 3, 2004);
    e.beginnZeit = CZeit(9, 0);
    e.endeZeit = CZeit(10, 30);
    e.text = "Messe in Köln";
    e.gruppe = 3;
    e.erledigt = true;
    // The record starts on another day, so the dates found afterwards can only have come from the
    // input.
    CTermin t = Termin(CDatum(1, 1, 2004), CDatum(1, 1, 2004), 0);
    TerminEingabeSpeichern(e, t);
    EXPECT_EQ(t.Beginn.Format(), "12.03.2004");
    EXPECT_EQ(t.Ende.Format(), c.ende);
    EXPECT_EQ(t.BeginnZeit.Format(), c.von);
    EXPECT_EQ(t.EndeZeit.Format(), c.bis);
    EXPECT_EQ(t.Ganztags, c.ganztags);
    EXPECT_EQ(t.GetText(), "Messe in Köln");
    EXPECT_EQ(t.Gruppe, 3);
    EXPECT_EQ(t.Erledigt, 1);
  }
}

TEST(TerminEingabe, UntickedReminderClearsTheStoredOne) {
  CTermin t = Termin(CDatum(12, 3, 2004), CDatum(12, 3, 2004), 0, CZeit(9, 0), CZeit(10, 0));
  t.Erinnerung = CDatum(11, 3, 2004);
  t.ErinnerungZeit = CZeit(18, 0);
  TerminEingabe e = TerminEingabeAus(t);
  // The input still holds 11.03.2004 and 18:00 here. The tick alone decides whether they are
  // written, and without it both fields of the record are emptied.
  e.erinnern = false;
  TerminEingabeSpeichern(e, t);
  EXPECT_TRUE(t.Erinnerung.IsEmpty());
  EXPECT_TRUE(t.ErinnerungZeit.IsNone());

  e.erinnern = true;
  e.erinnerungDatum = CDatum(10, 3, 2004);
  // A reminder with a date but no time is valid and is stored that way, without a time being made
  // up for it.
  e.erinnerungZeit.SetNone();
  TerminEingabeSpeichern(e, t);
  EXPECT_EQ(t.Erinnerung.Format(), "10.03.2004");
  EXPECT_TRUE(t.ErinnerungZeit.IsNone());
}

TEST(TerminEingabe, TextIsCutTo79Characters) {
  TerminEingabe e;
  e.beginn = CDatum(12, 3, 2004);
  // The limit is applied while saving: of the 100 characters, the first kTerminTextMax reach the
  // record and the rest is dropped without an error.
  e.text = std::string(100, 'x');
  CTermin t;
  t.Init();
  TerminEingabeSpeichern(e, t);
  EXPECT_EQ(t.GetText(), std::string(kTerminTextMax, 'x'));
}

TEST(TerminSichtbarkeit, ControlsShownPerKind) {
  struct Case {
    TerminArt art;
    bool erinnern, zeiten, endeDatum, beginnLabel;
  } cases[] = {
      {TerminArt::kTagestermin, false, true, false, false},
      {TerminArt::kGanztags, true, false, false, false},
      {TerminArt::kMehrtaegig, false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.art));
    // The kind decides about the times, the end date and the start label. The reminder controls
    // depend on the tick alone, which is passed through unchanged.
    const TerminSichtbarkeit s = SichtbarkeitFuer(c.art, c.erinnern);
    EXPECT_EQ(s.zeiten, c.zeiten);
    EXPECT_EQ(s.endeDatum, c.endeDatum);
    EXPECT_EQ(s.beginnLabel, c.beginnLabel);
    EXPECT_EQ(s.erinnerung, c.erinnern);
  }
}

// An empty reminder date is the condition for any change, and a start date is needed to fill it.
// The time becomes the start time less 30 minutes, but only for starts later than 00:30: 9:00
// gives 08:30 and 00:31 gives 00:01, while 00:30 is taken over as it is.
TEST(ErinnerungVorbelegen, FillsAnEmptyReminderFromTheStart) {
  struct Case {
    const char* what;
    CDatum erinnerung;
    CDatum beginn;
    CZeit von;
    bool changed;
    std::string datum, zeit;
  } cases[] = {
      {"half an hour before", CDatum(), CDatum(12, 3, 2004), CZeit(9, 0), true, "12.03.2004", "08:30 Uhr"},
      {"00:30 is not moved", CDatum(), CDatum(12, 3, 2004), CZeit(0, 30), true, "12.03.2004", "00:30 Uhr"},
      {"00:31 goes to 00:01", CDatum(), CDatum(12, 3, 2004), CZeit(0, 31), true, "12.03.2004", "00:01 Uhr"},
      {"no start time keeps the reminder time", CDatum(), CDatum(12, 3, 2004), CZeit(), true, "12.03.2004", "07:15 Uhr"},
      {"a reminder date stays", CDatum(1, 3, 2004), CDatum(12, 3, 2004), CZeit(9, 0), false, "01.03.2004", "07:15 Uhr"},
      {"no start date, nothing to take", CDatum(), CDatum(), CZeit(9, 0), false, "", "07:15 Uhr"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TerminEingabe e;
    e.erinnerungDatum = c.erinnerung;
    // 07:15 is a marker that no row would compute, so finding it afterwards proves that the
    // reminder time was left alone.
    e.erinnerungZeit = CZeit(7, 15);
    e.beginn = c.beginn;
    e.beginnZeit = c.von;
    EXPECT_EQ(ErinnerungVorbelegen(e), c.changed);
    EXPECT_EQ(e.erinnerungDatum.Format(), c.datum);
    EXPECT_EQ(e.erinnerungZeit.Format(), c.zeit);
  }
}

// The sign of delta gives the direction and its size is ignored, so -5 moves 9:10 to 08:40. A step
// that would leave the day is refused as a whole and not shortened: 23:30 plus 30 minutes would be
// 24:00 and stays, 23:29 becomes 23:59. An empty time first takes the current one, 14:47 here, cut
// down to 14:30 when halbeStunde is set, and is then stepped to 15:00, or from 14:47 to 15:17
// without the cut.
TEST(ZeitSchritt, HalfHourStepsWithinTheDay) {
  struct Case {
    const char* what;
    CZeit start;
    int delta;
    bool halbeStunde;
    bool changed;
    std::string result;
  } cases[] = {
      {"up", CZeit(9, 0), 1, true, true, "09:30 Uhr"},
      {"down", CZeit(9, 0), -1, true, true, "08:30 Uhr"},
      {"any negative delta is one step", CZeit(9, 10), -5, true, true, "08:40 Uhr"},
      {"not below 00:00", CZeit(0, 20), -1, true, false, "00:20 Uhr"},
      {"00:30 reaches midnight", CZeit(0, 30), -1, true, true, "00:00 Uhr"},
      {"23:30 is the last step", CZeit(23, 30), 1, true, false, "23:30 Uhr"},
      {"23:29 reaches 23:59", CZeit(23, 29), 1, true, true, "23:59 Uhr"},
      {"empty start time takes now on the half hour", CZeit(), 1, true, true, "15:00 Uhr"},
      {"empty reminder time takes now exactly", CZeit(), 1, false, true, "15:17 Uhr"},
      {"empty time, no change asked", CZeit(), 0, true, true, "14:30 Uhr"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CZeit z = c.start;
    // The current time is passed in as an argument, so this test needs no fixed clock. The return
    // value tells whether z was changed.
    EXPECT_EQ(ZeitSchritt(z, c.delta, c.halbeStunde, CZeit(14, 47)), c.changed);
    EXPECT_EQ(z.Format(), c.result);
  }
}

// A valid timed appointment that each case spoils in one way.
TerminEingabe Gueltig() {
  TerminEingabe e;
  e.art = TerminArt::kTagestermin;
  e.beginn = CDatum(12, 3, 2004);
  e.ende = CDatum(12, 3, 2004);
  e.beginnZeit = CZeit(9, 0);
  e.endeZeit = CZeit(10, 0);
  e.text = "Zahnarzt";
  return e;
}

// The start date is checked first, then the times of a timed appointment, then the text, and the
// first failure ends the check. Years are accepted from 2000 to 2099, with two-digit input read
// first: 99 counts as 1999 and fails, 5 counts as 2005 and passes. An end time equal to the start
// is allowed, one minute earlier is not.
TEST(TerminPruefen, FirstFailingCheckNamesMessageAndField) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything; whatever a
    // case changes has to be reachable through the input it is handed.
    void (*spoil)(TerminEingabe&);
    TerminFehler fehler;
    TerminFeld feld;
  } cases[] = {
      {"valid", [](TerminEingabe&) {}, TerminFehler::kKeiner, TerminFeld::kKeins},
      {"no start date", [](TerminEingabe& e) { e.beginn.Clear(); }, TerminFehler::kDatumFalsch, TerminFeld::kBeginn},
      {"1999 typed as 99", [](TerminEingabe& e) { e.beginn.Set(1, 2, 99); }, TerminFehler::kVor2000, TerminFeld::kBeginn},
      {"05 is 2005", [](TerminEingabe& e) { e.beginn.Set(1, 2, 5); e.ende = e.beginn; }, TerminFehler::kKeiner, TerminFeld::kKeins},
      {"2100", [](TerminEingabe& e) { e.beginn.Set(1, 2, 2100); }, TerminFehler::kNach2100, TerminFeld::kBeginn},
      {"date checked before the text", [](TerminEingabe& e) { e.beginn.Clear(); e.text.clear(); },
       TerminFehler::kDatumFalsch, TerminFeld::kBeginn},
      {"no start time", [](TerminEingabe& e) { e.beginnZeit.SetNone(); }, TerminFehler::kUhrzeitFehlt, TerminFeld::kBeginnZeit},
      {"no end time", [](TerminEingabe& e) { e.endeZeit.SetNone(); }, TerminFehler::kUhrzeitFehlt, TerminFeld::kEndeZeit},
      {"end before start", [](TerminEingabe& e) { e.endeZeit = CZeit(8, 59); }, TerminFehler::kEndzeitVorStart, TerminFeld::kEndeZeit},
      {"end equal to start", [](TerminEingabe& e) { e.endeZeit = e.beginnZeit; }, TerminFehler::kKeiner, TerminFeld::kKeins},
      {"times checked before the text", [](TerminEingabe& e) { e.endeZeit.SetNone(); e.text.clear(); },
       TerminFehler::kUhrzeitFehlt, TerminFeld::kEndeZeit},
      {"empty text", [](TerminEingabe& e) { e.text.clear(); }, TerminFehler::kNotizFehlt, TerminFeld::kText},
      {"whole day needs no times", [](TerminEingabe& e) { e.art = TerminArt::kGanztags; e.beginnZeit.SetNone(); e.endeZeit.SetNone(); },
       TerminFehler::kKeiner, TerminFeld::kKeins},
      {"several days: end date missing", [](TerminEingabe& e) { e.art = TerminArt::kMehrtaegig; e.ende.Clear(); },
       TerminFehler::kDatumFalsch, TerminFeld::kEnde},
      {"several days: end 1999", [](TerminEingabe& e) { e.art = TerminArt::kMehrtaegig; e.ende.Set(1, 1, 1999); },
       TerminFehler::kVor2000, TerminFeld::kEnde},
      {"several days: end 2100", [](TerminEingabe& e) { e.art = TerminArt::kMehrtaegig; e.ende.Set(1, 1, 2100); },
       TerminFehler::kNach2100, TerminFeld::kEnde},
      {"several days: end before start", [](TerminEingabe& e) { e.art = TerminArt::kMehrtaegig; e.ende.Set(11, 3, 2004); },
       TerminFehler::kEndtagVorBeginn, TerminFeld::kEnde},
      {"several days: times not checked", [](TerminEingabe& e) { e.art = TerminArt::kMehrtaegig; e.ende.Set(14, 3, 2004); e.endeZeit = CZeit(1, 0); },
       TerminFehler::kKeiner, TerminFeld::kKeins},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TerminEingabe e = Gueltig();
    c.spoil(e);
    const TerminPruefung p = TerminPruefen(e);
    EXPECT_EQ(p.fehler, c.fehler);
    EXPECT_EQ(p.feld, c.feld);
    EXPECT_EQ(p.Ok(), c.fehler == TerminFehler::kKeiner);
  }
}

TEST(TerminPruefen, WholeDayTakesTheStartAsEndDate) {
  TerminEingabe e = Gueltig();
  e.art = TerminArt::kGanztags;
  // A year before 2000 would be refused as the end of an appointment over several days. Here it is
  // overwritten with the start date instead, so a value the user cannot see never blocks OK.
  e.ende = CDatum(1, 1, 1980);  // typed earlier in the hidden field
  EXPECT_TRUE(TerminPruefen(e).Ok());
  EXPECT_EQ(e.ende.Format(), "12.03.2004");
}

}  // namespace
