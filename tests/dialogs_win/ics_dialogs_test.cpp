// The iCalendar dialogs driven as a user would: the export dialog's
// choices, what its OK refuses and where it leaves the focus, and the
// import report with its counts and notes.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h.
#include <commctrl.h>

#include <string>
#include <vector>

#include "calendar/ics_austausch.h"
#include "dialogs/ics_bericht_dlg.h"
#include "dialogs/ics_export_dlg.h"
#include "framework/resources.h"
#include "framework/text.h"
#include "res/resource.h"
#include "tests/support/gui/dialog_support.h"
#include "tests/support/gui/gui_support.h"
#include "toolkit/new_check_box.h"
#include "toolkit/radio_box.h"

namespace {

using dlgtest::Click;
using dlgtest::FocusId;
using dlgtest::Text;
using dlgtest::Type;
using guitest::ModalDriver;
using Step = ModalDriver::Step;
using ExportDialog = dlgtest::Recording<CIcsExportDlg>;

// The window handle is turned back into its toolkit object, and the casts find out which of the
// two classes it is. A control that is neither, or an id the dialog does not have, ends in
// ADD_FAILURE, so a wrong id cannot pass for an unticked box in an EXPECT_FALSE.
bool Checked(HWND d, int id) {
  fw::CWnd* control = fw::CWnd::FromHandle(GetDlgItem(d, id));
  if (auto* box = dynamic_cast<CNewCheckBox*>(control)) return box->GetChecked() != 0;
  if (auto* option = dynamic_cast<CRadioBox*>(control)) return option->GetChecked();
  ADD_FAILURE() << "no check box or option " << id;
  return false;
}
// A click as the mouse gives it; its command arrives before the next step.
void Tick(HWND d, int id) { PostMessageW(GetDlgItem(d, id), BM_CLICK, 0, 0); }
bool Enabled(HWND d, int id) { return IsWindowEnabled(GetDlgItem(d, id)) != FALSE; }
// A plain function, so that it can stand in a list of steps as it is. The window that step
// receives is the message box over the dialog, not the dialog itself.
void PressOk(HWND box) { guitest::PressButton(box, IDOK); }
// The whole text of a field, however long.
std::string FullText(HWND d, int id) {
  HWND field = GetDlgItem(d, id);
  // GetWindowTextLengthW leaves out the terminating null, but the size given to GetWindowTextW
  // counts it. Without the extra character the last one of the text would be cut off.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(field)) + 1, L'\0');
  // The return value is the number of characters copied, without the null. For "abc" the buffer
  // has 4 places, 3 are copied and the string shrinks to 3, so no null is left at its end for the
  // comparisons.
  text.resize(static_cast<size_t>(GetWindowTextW(field, &text[0], static_cast<int>(text.size()))));
  return fw::Narrow(text);
}

class IcsExportDlgTest : public dlgtest::EntryDialogTest {
 protected:
  // Both objects belong to the test and outlive the dialog, so the messages recorded and the input
  // given back can be examined after it has closed.
  INT_PTR Run(ExportDialog& dialog, IcsExportEingabe& eingabe, std::vector<Step> steps) {
    return dlgtest::RunOn(dialog, eingabe, std::move(steps));
  }
};

TEST_F(IcsExportDlgTest, OpensOnEverythingOfEveryKindAndGivesThatBack) {
  ExportDialog dialog;
  IcsExportEingabe eingabe;
  EXPECT_EQ(Run(dialog, eingabe,
                {[](HWND d) {
                  EXPECT_EQ(guitest::TextOf(d), "Exportieren");
                  EXPECT_TRUE(Checked(d, IDC_ICS_ALLE));
                  EXPECT_FALSE(Checked(d, IDC_ICS_ZEITRAUM));
                  // With everything chosen, the range's two date fields and the DATUMWAHL controls
                  // that go with them must be out of reach.
                  for (int id : {IDC_ICS_VON, IDC_ICS_BIS, IDC_ICS_DATUMWAHL_VON, IDC_ICS_DATUMWAHL_BIS}) {
                    EXPECT_FALSE(Enabled(d, id)) << id;
                  }
                  for (int id : {IDC_ICS_TERMINE, IDC_ICS_AUFGABEN, IDC_ICS_BESONDERE_TAGE}) {
                    EXPECT_TRUE(Checked(d, id)) << id;
                  }
                  // The last step has to close the dialog, because Run returns only when the modal
                  // loop has ended.
                  Click(d, IDOK);
                }}),
            IDOK);
  EXPECT_TRUE(dialog.messages.empty());
  EXPECT_FALSE(eingabe.zeitraum);
  EXPECT_TRUE(eingabe.termine && eingabe.aufgaben && eingabe.besondereTage);
}

TEST_F(IcsExportDlgTest, ARangeAndTheKindsChosenComeBackAndOpenTheNextTimeAsLeft) {
  ExportDialog dialog;
  IcsExportEingabe eingabe;
  // Tick only posts its click, so what the click changes is looked at in the following step. That
  // is why choosing the range and checking its fields are two steps, and likewise unticking the
  // tasks and pressing OK.
  Run(dialog, eingabe,
      {[](HWND d) { Tick(d, IDC_ICS_ZEITRAUM); },
       [](HWND d) {
         EXPECT_TRUE(Checked(d, IDC_ICS_ZEITRAUM));
         EXPECT_FALSE(Checked(d, IDC_ICS_ALLE));
         EXPECT_TRUE(Enabled(d, IDC_ICS_VON));
         EXPECT_TRUE(Enabled(d, IDC_ICS_DATUMWAHL_BIS));
         EXPECT_EQ(FocusId(), IDC_ICS_VON);
         Type(d, IDC_ICS_VON, "1.4.2004");
         // The year is left out on purpose: the date must come back as 30.06.2004, with the year
         // that Von has.
         Type(d, IDC_ICS_BIS, "30.6.");
         Tick(d, IDC_ICS_AUFGABEN);
       },
       [](HWND d) {
         EXPECT_FALSE(Checked(d, IDC_ICS_AUFGABEN));
         Click(d, IDOK);
       }});
  EXPECT_TRUE(dialog.messages.empty());
  EXPECT_TRUE(eingabe.zeitraum);
  EXPECT_EQ(eingabe.von.Format(), "01.04.2004");
  EXPECT_EQ(eingabe.bis.Format(), "30.06.2004");
  EXPECT_TRUE(eingabe.termine);
  EXPECT_FALSE(eingabe.aufgaben);
  EXPECT_TRUE(eingabe.besondereTage);
  // The dialog's input is also turned into the selection the export works with; the start of the
  // range and the kind left out must survive that step.
  const CIcsExportAuswahl auswahl = IcsExportAuswahlAus(eingabe);
  EXPECT_EQ(auswahl.Von.Format(), "01.04.2004");
  EXPECT_FALSE(auswahl.Aufgaben);

  // The next export opens on the last choice; Cancel leaves it as it was.
  ModalDriver driver({[](HWND d) {
                        // The same input object is used again, so the dates appear in their full
                        // form and not as they were typed: "1.4.2004" has become "01.04.2004".
                        EXPECT_TRUE(Checked(d, IDC_ICS_ZEITRAUM));
                        EXPECT_EQ(Text(d, IDC_ICS_VON), "01.04.2004");
                        EXPECT_EQ(Text(d, IDC_ICS_BIS), "30.06.2004");
                        EXPECT_FALSE(Checked(d, IDC_ICS_AUFGABEN));
                        dlgtest::Shot(d, "ics_export.bmp");
                        // Both edits differ from the stored input. Without them, finding it
                        // unchanged after Cancel would prove nothing.
                        Tick(d, IDC_ICS_ALLE);
                        Type(d, IDC_ICS_VON, "");
                      },
                      [](HWND d) {
                        // The disabled field shows that the click has taken effect, so Cancel
                        // really has a change to throw away.
                        EXPECT_FALSE(Enabled(d, IDC_ICS_VON));
                        Click(d, IDCANCEL);
                      }});
  // The driver is set up before this call because Ask comes back only after the dialog has closed.
  // Cancel is told to the caller as false.
  EXPECT_FALSE(CIcsExportDlg::Ask(eingabe, nullptr));
  EXPECT_FALSE(driver.GaveUp());
  EXPECT_TRUE(eingabe.zeitraum);
  EXPECT_EQ(eingabe.von.Format(), "01.04.2004");
}

// Each refusal: the message, the dialog stays open with the focus where the
// fault is, and once it is mended OK closes it.
TEST_F(IcsExportDlgTest, OkRefusesNoKindABadDateAndARangeBackwards) {
  // One row for each refusal. The fault is entered, message and focus are what OK must answer
  // with, and mend removes just that fault so that the second OK goes through. In the last row Von
  // alone is enough to mend a range without dates, so its end may stay open.
  struct Case {
    const char* what;
    Step enter;   // the faulty input
    UINT message;
    int focus;
    Step mend;
  } cases[] = {
      {"no kind",
       [](HWND d) {
         // All three kinds are ticked when the dialog opens, so one click on each leaves none.
         for (int id : {IDC_ICS_TERMINE, IDC_ICS_AUFGABEN, IDC_ICS_BESONDERE_TAGE}) Tick(d, id);
       },
       IDS_ICS_KEINE_ART, IDC_ICS_TERMINE, [](HWND d) { Tick(d, IDC_ICS_BESONDERE_TAGE); }},
      {"a date the month does not have",
       [](HWND d) {
         Tick(d, IDC_ICS_ZEITRAUM);
         // February never has 31 days, while the date that mends it, 29.02.2004, exists because
         // 2004 is a leap year.
         Type(d, IDC_ICS_VON, "31.02.2004");
       },
       IDS_DATUM_FALSCH, IDC_ICS_VON, [](HWND d) { Type(d, IDC_ICS_VON, "29.02.2004"); }},
      {"text that is no date",
       [](HWND d) {
         Tick(d, IDC_ICS_ZEITRAUM);
         // Von stays empty in this row, and mending Bis alone satisfies OK: a range may be open at
         // its start.
         Type(d, IDC_ICS_BIS, "Ostern");
       },
       IDS_DATUM_FALSCH, IDC_ICS_BIS, [](HWND d) { Type(d, IDC_ICS_BIS, "11.4.2004"); }},
      {"Von after Bis",
       [](HWND d) {
         Tick(d, IDC_ICS_ZEITRAUM);
         Type(d, IDC_ICS_VON, "1.5.2004");
         // Bis is one day before Von, the narrowest way to have them backwards. Each date is valid
         // by itself, so only the comparison of the two can refuse them.
         Type(d, IDC_ICS_BIS, "30.4.2004");
       },
       IDS_ICS_VON_NACH_BIS, IDC_ICS_BIS, [](HWND d) { Type(d, IDC_ICS_BIS, "31.5.2004"); }},
      {"a range without dates", [](HWND d) { Tick(d, IDC_ICS_ZEITRAUM); }, IDS_ICS_ZEITRAUM_FEHLT, IDC_ICS_VON,
       [](HWND d) { Type(d, IDC_ICS_VON, "1.1.2004"); }},
  };
  // Dialog and input are made anew for each row, so neither a fault nor a recorded message is
  // carried into the next one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExportDialog dialog;
    IcsExportEingabe eingabe;
    int focus = 0;
    // The steps are the fault, OK, the message box, the mending and OK again. The fault and the
    // first OK are kept apart because the clicks in enter are only posted and have to arrive
    // before OK reads the controls.
    const INT_PTR result = Run(dialog, eingabe,
                               {c.enter, [](HWND d) { Click(d, IDOK); }, PressOk,
                                [&](HWND d) {
                                  // The focus is read after the message box has closed and before
                                  // mend, whose own click or typing could move it.
                                  focus = FocusId();
                                  c.mend(d);
                                },
                                [](HWND d) { Click(d, IDOK); }});
    EXPECT_EQ(result, IDOK);
    // The whole list is compared, so this also demands that the second OK brought up no further
    // message.
    EXPECT_EQ(dialog.messages, std::vector<std::string>{fw::LoadResString(c.message)});
    EXPECT_EQ(focus, c.focus);
    // What the dialog accepted must also pass the check itself, called here directly on the input
    // given back.
    EXPECT_EQ(PruefeIcsExport(eingabe), IcsExportFehler::kKeiner);
  }
}

// Text left in a date field of a range no longer chosen stops nothing.
TEST_F(IcsExportDlgTest, DatesOfARangeNotChosenAreNotRead) {
  ExportDialog dialog;
  IcsExportEingabe eingabe;
  EXPECT_EQ(Run(dialog, eingabe,
                {[](HWND d) {
                   Tick(d, IDC_ICS_ZEITRAUM);
                   // The same text is refused in the test above while the range is chosen. Here
                   // the choice goes back to everything before OK, so the field no longer counts.
                   Type(d, IDC_ICS_VON, "Ostern");
                 },
                 [](HWND d) { Tick(d, IDC_ICS_ALLE); }, [](HWND d) { Click(d, IDOK); }}),
            IDOK);
  EXPECT_TRUE(dialog.messages.empty());
  EXPECT_FALSE(eingabe.zeitraum);
}

// ---- The import report ------------------------------------------------------------

class IcsBerichtDlgTest : public dlgtest::EntryDialogTest {};

TEST_F(IcsBerichtDlgTest, ShowsTheFileTheCountsAndEveryNote) {
  CIcsImportBericht bericht;
  // The four counts all differ, so a number shown in another count's field would be noticed.
  bericht.Neu = 12;
  bericht.Geaendert = 3;
  bericht.Unveraendert = 40;
  bericht.Uebersprungen = 2;
  // The notes contain umlauts, typographic quotes and an ampersand, so a character lost or taken
  // for a shortcut mark on its way to the field would show.
  bericht.Hinweise = {"Zeile 17: VEVENT ohne DTSTART übersprungen",
                      "Zeile 44: VJOURNAL wird nicht übernommen",
                      "„Geburtstag & Feier“: Kategorie „Familie“ ist keine Termingruppe"};
  // The controls are gone once the dialog has closed, so the step copies what it sees and the
  // expectations follow after Show.
  struct Seen {
    std::string title, kopf, datei, neu, geaendert, unveraendert, uebersprungen, hinweise;
    bool readOnly = false;
    int focus = 0;
  } seen;
  ModalDriver driver({[&](HWND d) {
    seen.title = guitest::TextOf(d);
    seen.kopf = Text(d, IDC_ICS_BERICHT_KOPF);
    seen.datei = Text(d, IDC_ICS_BERICHT_DATEI);
    seen.neu = Text(d, IDC_ICS_NEU);
    seen.geaendert = Text(d, IDC_ICS_GEAENDERT);
    seen.unveraendert = Text(d, IDC_ICS_UNVERAENDERT);
    seen.uebersprungen = Text(d, IDC_ICS_UEBERSPRUNGEN);
    seen.hinweise = Text(d, IDC_ICS_HINWEISE);
    // ES_READONLY is a style bit of the edit control, so it is read from the window's style and
    // masked out.
    seen.readOnly = (GetWindowLongPtrW(GetDlgItem(d, IDC_ICS_HINWEISE), GWL_STYLE) & ES_READONLY) != 0;
    seen.focus = FocusId();
    dlgtest::Shot(d, "ics_bericht.bmp");
    // Enter closes it: OK is the default.
    guitest::PressEnter(d);
  }});
  CIcsBerichtDlg::Show(bericht, "C:\\Kalender\\Verein <2026>.ics", nullptr);
  EXPECT_FALSE(driver.GaveUp());
  EXPECT_EQ(seen.title, "Importieren");
  EXPECT_EQ(seen.kopf, "<b> Import abgeschlossen");
  // The name without its folder; its own "<" is written so that it is no tag.
  EXPECT_EQ(seen.datei, "Datei: Verein <<>2026>.ics");
  EXPECT_EQ(seen.neu, "12");
  EXPECT_EQ(seen.geaendert, "3");
  EXPECT_EQ(seen.unveraendert, "40");
  EXPECT_EQ(seen.uebersprungen, "2");
  // Each note has a line of its own, parted by the CR LF that a multi-line edit control needs,
  // with no break after the last.
  EXPECT_EQ(seen.hinweise, bericht.Hinweise[0] + "\r\n" + bericht.Hinweise[1] + "\r\n" + bericht.Hinweise[2]);
  EXPECT_TRUE(seen.readOnly);
  EXPECT_EQ(seen.focus, IDOK);
}

TEST_F(IcsBerichtDlgTest, AReportWithFaultsSaysSoAndALongListEndsWithItsRestCounted) {
  CIcsImportBericht bericht;
  bericht.Neu = 1;
  bericht.Fehler = true;
  // Seven notes more than the report lists; the closing line must name exactly this remainder.
  for (size_t i = 0; i < CIcsBerichtDlg::kHinweiseHoechstens + 7; ++i) {
    // The numbers run 1, 11, 21 and so on. With "Zeile " before and the colon after the number, no
    // note is contained in another, so the searches below find only the note they mean.
    bericht.Hinweise.push_back("Zeile " + std::to_string(10 * i + 1) + ": VEVENT ohne Ende der Komponente");
  }
  std::string kopf, hinweise;
  int lines = 0;
  ModalDriver driver({[&](HWND d) {
    kopf = Text(d, IDC_ICS_BERICHT_KOPF);
    // The closing line stands at the very end of a long text, so the field is read in full length
    // here.
    hinweise = FullText(d, IDC_ICS_HINWEISE);
    lines = static_cast<int>(SendDlgItemMessageW(d, IDC_ICS_HINWEISE, EM_GETLINECOUNT, 0, 0));
    Click(d, IDOK);
  }});
  CIcsBerichtDlg::Show(bericht, "x.ics", nullptr);
  EXPECT_FALSE(driver.GaveUp());
  EXPECT_EQ(kopf, fw::LoadResString(IDS_ICS_FEHLER));
  // Indices start at 0: the note at the limit minus one is the last one listed, and the note at
  // the limit is the first one left out.
  EXPECT_NE(hinweise.find(bericht.Hinweise[CIcsBerichtDlg::kHinweiseHoechstens - 1]), std::string::npos);
  EXPECT_EQ(hinweise.find(bericht.Hinweise[CIcsBerichtDlg::kHinweiseHoechstens]), std::string::npos);
  EXPECT_NE(hinweise.find("… und 7 weitere Hinweise."), std::string::npos);
  // One line for each listed note and one for the remainder. It is a lower bound because an edit
  // control that wraps long lines counts the wrapped parts too.
  EXPECT_GE(lines, static_cast<int>(CIcsBerichtDlg::kHinweiseHoechstens) + 1);

  // No notes: the field says so rather than stand empty.
  CIcsImportBericht leer;
  // Only the unchanged count is set, and Fehler keeps its default, so the heading must be the
  // ordinary one again.
  leer.Unveraendert = 5;
  ModalDriver none({[&](HWND d) {
    hinweise = Text(d, IDC_ICS_HINWEISE);
    kopf = Text(d, IDC_ICS_BERICHT_KOPF);
    Click(d, IDOK);
  }});
  CIcsBerichtDlg::Show(leer, "x.ics", nullptr);
  EXPECT_EQ(hinweise, fw::LoadResString(IDS_ICS_KEINE_HINWEISE));
  EXPECT_EQ(kopf, "<b> Import abgeschlossen");
}

}  // namespace
