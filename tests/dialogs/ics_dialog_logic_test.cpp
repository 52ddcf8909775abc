// The iCalendar dialogs' rules: what the export dialog's OK refuses, first
// rule first, the choice it hands to the export, and the notes as the
// report lists them.
#include "dialogs/ics_dialog_logic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sets the range and leaves the kinds at their defaults, which pass the check, so a refusal in
// these cases comes from the dates.
IcsExportEingabe Zeitraum(CDatum von, CDatum bis) {
  IcsExportEingabe e;
  e.zeitraum = true;
  e.von = von;
  e.bis = bis;
  return e;
}

// Sets the kinds and leaves the range switched off, so the empty dates are not held against it.
IcsExportEingabe Arten(bool termine, bool aufgaben, bool tage) {
  IcsExportEingabe e;
  e.termine = termine;
  e.aufgaben = aufgaben;
  e.besondereTage = tage;
  return e;
}

// The checks run in order: at least one kind, then at least one date if a range is chosen, then
// Von not after Bis. One date alone is enough and leaves the other side open; equal dates make a
// range of one day.
TEST(IcsExportEingabe, OkRefusesNoKindAMissingRangeAndARangeBackwards) {
  const CDatum mai1(1, 5, 2026), mai31(31, 5, 2026);
  // Has two faults at once, no kind and a backwards range, to pin down which one is reported.
  IcsExportEingabe keineArtUndRueckwaerts = Zeitraum(mai31, mai1);
  keineArtUndRueckwaerts.termine = keineArtUndRueckwaerts.aufgaben = keineArtUndRueckwaerts.besondereTage = false;
  // The same backwards dates with the range switched off. The dialog may keep them in its fields,
  // but they must not block the export.
  IcsExportEingabe alleMitAltenDaten = Zeitraum(mai31, mai1);
  alleMitAltenDaten.zeitraum = false;
  struct Case {
    const char* what;
    IcsExportEingabe eingabe;
    IcsExportFehler fehler;
  } cases[] = {
      {"everything, every kind", IcsExportEingabe{}, IcsExportFehler::kKeiner},
      {"only tasks", Arten(false, true, false), IcsExportFehler::kKeiner},
      {"only special days", Arten(false, false, true), IcsExportFehler::kKeiner},
      {"no kind", Arten(false, false, false), IcsExportFehler::kKeineArt},
      {"no kind is told before the dates", keineArtUndRueckwaerts, IcsExportFehler::kKeineArt},
      {"a range", Zeitraum(mai1, mai31), IcsExportFehler::kKeiner},
      {"a range of one day", Zeitraum(mai1, mai1), IcsExportFehler::kKeiner},
      {"from a day on", Zeitraum(mai1, CDatum()), IcsExportFehler::kKeiner},
      {"up to a day", Zeitraum(CDatum(), mai31), IcsExportFehler::kKeiner},
      {"a range without dates", Zeitraum(CDatum(), CDatum()), IcsExportFehler::kZeitraumFehlt},
      {"Von after Bis", Zeitraum(mai31, mai1), IcsExportFehler::kVonNachBis},
      {"a day after", Zeitraum(CDatum(2, 5, 2026), mai1), IcsExportFehler::kVonNachBis},
      {"dates of a range not chosen are not looked at", alleMitAltenDaten, IcsExportFehler::kKeiner},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PruefeIcsExport(c.eingabe), c.fehler);
  }
}

// An empty date in the choice means no limit on that side. That is how an open range and an export
// of everything are both handed on, without a separate flag.
TEST(IcsExportEingabe, TheChoiceCarriesTheKindsAndTheRangeOnlyWhenOneIsChosen) {
  IcsExportEingabe e = Zeitraum(CDatum(1, 5, 2026), CDatum());
  e.aufgaben = false;
  CIcsExportAuswahl a = IcsExportAuswahlAus(e);
  EXPECT_EQ(a.Von.Format(), "01.05.2026");
  EXPECT_TRUE(a.Bis.IsEmpty());
  EXPECT_TRUE(a.Termine);
  EXPECT_FALSE(a.Aufgaben);
  EXPECT_TRUE(a.BesondereTage);

  // The value von still holds 1 May here. With the range off it must not reach the choice, or the
  // export would be cut without the user seeing why.
  e.zeitraum = false;
  e.termine = false;
  e.aufgaben = true;
  a = IcsExportAuswahlAus(e);
  EXPECT_TRUE(a.Von.IsEmpty());
  EXPECT_TRUE(a.Bis.IsEmpty());
  EXPECT_FALSE(a.Termine);
  EXPECT_TRUE(a.Aufgaben);
}

// The first notes are listed up to the limit, joined by CR LF with none at the end. If some are
// left over, a closing line counts them: three notes with a limit of two give 3 - 2 = 1.
TEST(IcsHinweiseText, NotesOneALineAndTheRestCounted) {
  const std::vector<std::string> drei = {"Zeile 3: VTODO ohne Text übersprungen", "Kategorie „Sport“ unbekannt",
                                         "Zone „Mars/Olympus“ unbekannt"};
  struct Case {
    const char* what;
    std::vector<std::string> hinweise;
    size_t hoechstens;
    std::string text;
  } cases[] = {
      {"none", {}, 10, "Keine."},
      {"one", {drei[0]}, 10, drei[0]},
      {"all fit", drei, 3, drei[0] + "\r\n" + drei[1] + "\r\n" + drei[2]},
      {"one too many", drei, 2, drei[0] + "\r\n" + drei[1] + "\r\n… und 1 weitere."},
      {"none shown", drei, 0, "… und 3 weitere."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The wording comes from the caller: one text for an empty list, and one in which %s is
    // replaced by the number left over. With a limit of 0 that line stands alone, without a line
    // break before it.
    EXPECT_EQ(IcsHinweiseText(c.hinweise, c.hoechstens, "Keine.", "… und %s weitere."), c.text);
  }
}

}  // namespace
