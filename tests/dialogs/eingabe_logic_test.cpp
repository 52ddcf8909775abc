// The task, special-day, date-picker and group dialogs' rules.
#include <gtest/gtest.h>

#include <string>

#include "calendar/aufgabe.h"
#include "calendar/spezial_day.h"
#include "dialogs/aufgabe_edit_logic.h"
#include "dialogs/datum_auswahl_logic.h"
#include "dialogs/gruppe_edit_logic.h"
#include "dialogs/spezial_day_edit_logic.h"
#include "platform/clock.h"
#include "tests/support/test_support.h"

namespace {

TEST(AufgabeEingabe, NewTaskIsShownFromToday) {
  // Holds the program's clock at 12 March 2004 until the end of the test. It must be in place
  // before NeueAufgabeEingabe asks for today.
  platform::ScopedClock clock(LocalTimeAt(12, 3, 2004));
  const AufgabeEingabe e = NeueAufgabeEingabe();
  EXPECT_EQ(e.anzeigenAb.Format(), "12.03.2004");
  EXPECT_TRUE(e.erledigenBis.IsEmpty());
  EXPECT_FALSE(e.wichtig);
  EXPECT_FALSE(e.erledigt);
}

// Goes from the record to the dialog's values, changes them and writes them back into the same
// record, so each changed field must replace what was stored before.
TEST(AufgabeEingabe, RoundTripPutsTheNoteOnOneLineAndCutsTexts) {
  CAufgabe a;
  a.Init();
  a.SetName("Steuererklärung");
  a.SetNotiz("Belege sammeln");
  a.AnzeigenAb = CDatum(1, 3, 2004);
  a.ErledigenBis = CDatum(31, 5, 2004);
  a.Wichtig = 1;
  AufgabeEingabe e = AufgabeEingabeAus(a);
  EXPECT_EQ(e.text, "Steuererklärung");
  EXPECT_EQ(e.notiz, "Belege sammeln");
  EXPECT_TRUE(e.wichtig);
  EXPECT_FALSE(e.erledigt);
  EXPECT_EQ(e.anzeigenAb.Format(), "01.03.2004");
  EXPECT_EQ(e.erledigenBis.Format(), "31.05.2004");

  // The record keeps the note on one line: each CR LF becomes a dash with a space on either side.
  e.notiz = "Belege\r\nQuittungen\r\nKontoauszüge";
  // Longer than the limit, so that saving has to cut the name to kAufgabeTextMax characters.
  e.text = std::string(50, 'a');
  e.erledigt = true;
  e.wichtig = false;
  e.anzeigenAb.Clear();
  e.erledigenBis = CDatum(1, 3, 2004);  // before show-from: accepted
  AufgabeEingabeSpeichern(e, a);
  EXPECT_EQ(a.GetNotiz(), "Belege – Quittungen – Kontoauszüge");
  EXPECT_EQ(a.GetName(), std::string(kAufgabeTextMax, 'a'));
  EXPECT_EQ(a.Erledigt, 1);
  EXPECT_EQ(a.Wichtig, 0);
  EXPECT_TRUE(a.AnzeigenAb.IsEmpty());
  EXPECT_EQ(a.ErledigenBis.Format(), "01.03.2004");

  e.notiz = std::string(150, 'n') + "\r\n" + std::string(100, 'm');
  AufgabeEingabeSpeichern(e, a);
  // Joining comes before cutting. The 150 n and the three characters of the separator make 153,
  // which leaves kAufgabeNotizMax - 153 for the second line.
  EXPECT_EQ(a.GetNotiz(), std::string(150, 'n') + " – " + std::string(kAufgabeNotizMax - 153, 'm'));
}

// A text of nothing but blanks, tabs or line breaks counts as missing. Blanks around a real word
// do no harm.
TEST(AufgabeEingabe, ATaskNeedsAName) {
  struct Case {
    const char* text;
    bool fehlt;
  } cases[] = {{"", true}, {"   ", true}, {" \t\r\n", true}, {"Reifen", false}, {"  x ", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    AufgabeEingabe e;
    e.text = c.text;
    EXPECT_EQ(AufgabeTextFehlt(e), c.fehlt);
  }
}

// The record has no flag for the reminder: the tick is derived from whether Erinnerung holds a
// date. Anlass is the position in the list of occasions, where a wedding day is 1.
TEST(SpezialDayEingabe, ReminderTickFollowsTheStoredDate) {
  CSpezialDay d;
  d.Init();
  d.SetName("Anna Müller");
  d.Typ = CSpezialDay::kHochzeitstag;
  d.Datum = CDatum(20, 6, 1998);
  SpezialDayEingabe e = SpezialDayEingabeAus(d);
  EXPECT_EQ(e.anlass, 1);
  EXPECT_EQ(e.name, "Anna Müller");
  EXPECT_EQ(e.datum.Format(), "20.06.1998");
  EXPECT_FALSE(e.erinnern);

  d.Erinnerung = CDatum(19, 6, 2026);
  e = SpezialDayEingabeAus(d);
  EXPECT_TRUE(e.erinnern);
  EXPECT_EQ(e.erinnerung.Format(), "19.06.2026");

  // A stored kind out of range shows as another occasion.
  d.Typ = 7;
  EXPECT_EQ(SpezialDayEingabeAus(d).anlass, 2);
}

// The tick decides on saving, not the date field, which may still hold a date after the tick is
// taken away.
TEST(SpezialDayEingabe, SavingWithoutReminderClearsIt) {
  CSpezialDay d;
  d.Init();
  d.Erinnerung = CDatum(19, 6, 2026);
  SpezialDayEingabe e;
  e.anlass = 0;
  e.datum = CDatum(3, 9, 1970);
  // Longer than a record takes, so the name must come back cut to kSpezialDayNameMax.
  e.name = std::string(45, 'z');
  e.erinnern = false;
  e.erinnerung = CDatum(1, 9, 2026);
  SpezialDayEingabeSpeichern(e, d);
  EXPECT_TRUE(d.Erinnerung.IsEmpty());
  EXPECT_EQ(d.Typ, 0);
  EXPECT_EQ(d.Datum.Format(), "03.09.1970");
  EXPECT_EQ(d.GetName(), std::string(kSpezialDayNameMax, 'z'));

  // Ticked with an empty date: stored empty, as typed.
  e.erinnern = true;
  e.erinnerung.Clear();
  // Puts an old reminder back first. Otherwise the empty date checked below could simply be left
  // over from the first save.
  d.Erinnerung = CDatum(19, 6, 2026);
  SpezialDayEingabeSpeichern(e, d);
  EXPECT_TRUE(d.Erinnerung.IsEmpty());
  e.erinnerung = CDatum(1, 9, 2026);
  SpezialDayEingabeSpeichern(e, d);
  EXPECT_EQ(d.Erinnerung.Format(), "01.09.2026");

  // The day itself is required, unlike the reminder date, which may stay empty even when ticked.
  EXPECT_FALSE(SpezialDayDatumFehlt(e));
  e.datum.Clear();
  EXPECT_TRUE(SpezialDayDatumFehlt(e));
}

TEST(DatumAuswahlStart, ValidDateOrTodayNotBefore1990) {
  const CDatum heute(12, 3, 2004);
  struct Case {
    CDatum datum;
    std::string start;
  } cases[] = {
      {CDatum(), "12.03.2004"},
      {CDatum(24, 12, 2010), "24.12.2010"},
      {CDatum(31, 12, 1985), "31.12.1990"},
      {CDatum(29, 2, 1988), "28.02.1990"},
      {CDatum(1, 1, 1990), "01.01.1990"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.datum.Format());
    EXPECT_EQ(DatumAuswahlStart(c.datum, heute).Format(), c.start);
  }
}

// The text colour depends on the plain sum of the red, green and blue parts: up to 491 it is
// white, from 492 on black.
TEST(GruppeMuster, TextColourTurnsBlackAbove491) {
  EXPECT_EQ(GruppeMusterTextfarbe(0x0064C8C8u), 0x000000u);  // (200,200,100): 500
  EXPECT_EQ(GruppeMusterTextfarbe(0x005AC8C8u), 0xFFFFFFu);  // (200,200,90): 490
  // 0xA3 is 163 and 0xA4 is 164, so this is 163 + 164 + 164 = 491, the last sum with white text.
  // One step more in one part tips it over in the next line.
  EXPECT_EQ(GruppeMusterTextfarbe(0x00A3A4A4u), 0xFFFFFFu);  // 491
  EXPECT_EQ(GruppeMusterTextfarbe(0x00A4A4A4u), 0x000000u);  // 492
  EXPECT_EQ(GruppeMusterTextfarbe(0x00FFFFFFu), 0x000000u);
  EXPECT_EQ(GruppeMusterTextfarbe(0x00000000u), 0xFFFFFFu);
}

}  // namespace
