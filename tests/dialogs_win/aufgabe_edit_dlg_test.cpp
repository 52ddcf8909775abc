// The task dialog driven as a user would: what it shows, the note typed on
// several lines, the date fields and their notice, and the record it gives
// back.
#include "dialogs/aufgabe_edit_dlg.h"

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h.
#include <commctrl.h>

#include <string>
#include <utility>
#include <vector>

#include "calendar/aufgabe.h"
#include "framework/resources.h"
#include "platform/clock.h"
#include "res/resource.h"
#include "tests/support/gui/dialog_support.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/test_support.h"
#include "toolkit/html_message_box.h"
#include "toolkit/new_check_box.h"
#include "toolkit/toolkit.h"

namespace {

using dlgtest::Click;
using dlgtest::FocusId;
using dlgtest::Text;
using dlgtest::Type;
using guitest::ModalDriver;
using Step = ModalDriver::Step;
using Dialog = dlgtest::Recording<CAufgabeEditDlg>;

// Runs the real task dialog through lists of steps. A ModalDriver is set up before the dialog
// opens, and its steps then act on whichever window is in front, the dialog, a message box or the
// date picker. Key presses and ticks are posted and take effect once the dialog's loop handles
// them, so their results are looked at in a later step or in the record after closing. The task
// goes into the dialog before it opens and is read back after it closes.
bool Checked(HWND d, int id) {
  auto* box = dynamic_cast<CNewCheckBox*>(fw::CWnd::FromHandle(GetDlgItem(d, id)));
  return box && box->GetChecked() != 0;
}
// Posted and not sent, so the call returns before the box has changed. Looking at the box within
// the same step would still show the old state.
void Tick(HWND d, int id) { PostMessageW(GetDlgItem(d, id), BM_CLICK, 0, 0); }
// Typed into the focused note: characters, Enter for a new line.
void TypeNote(HWND d, const std::wstring& text) {
  HWND note = GetDlgItem(d, IDC_AUFGABE_NOTIZ);
  SetFocus(note);
  for (wchar_t c : text) {
    // The Enter key arrives at an edit control as a carriage return, which the control turns into
    // a line break of its own; a bare line feed would not be what a keyboard delivers.
    PostMessageW(note, WM_CHAR, c == L'\n' ? L'\r' : c, 1);
  }
}

class AufgabeEditTest : public dlgtest::EntryDialogTest {
 protected:
  // Uses the fixture's own dialog. Tests that open a dialog in a loop create one per round
  // instead, so that messages holds that round's entries alone.
  INT_PTR Run(CAufgabe& aufgabe, std::vector<Step> steps) { return dlgtest::RunOn(dialog_, aufgabe, std::move(steps)); }

  Dialog dialog_;
};

TEST_F(AufgabeEditTest, ShowsTheTaskAndGivesBackWhatWasTyped) {
  CAufgabe a;
  a.Init();
  a.SetName("Steuererklärung abgeben");
  a.SetNotiz("Belege vom Vermieter fehlen noch");
  a.AnzeigenAb = CDatum(1, 3, 2004);
  a.ErledigenBis = CDatum(31, 5, 2004);
  a.Wichtig = 1;
  Run(a, {
             [](HWND d) {
               EXPECT_EQ(guitest::TextOf(d), "Aufgabe");
               EXPECT_EQ(Text(d, IDC_AUFGABE_TEXT), "Steuererklärung abgeben");
               EXPECT_EQ(Text(d, IDC_AUFGABE_NOTIZ), "Belege vom Vermieter fehlen noch");
               EXPECT_EQ(Text(d, IDC_AUFGABE_ANZEIGEN), "01.03.2004");
               EXPECT_EQ(Text(d, IDC_AUFGABE_BIS), "31.05.2004");
               EXPECT_TRUE(Checked(d, IDC_AUFGABE_WICHTIG));
               EXPECT_FALSE(Checked(d, IDC_AUFGABE_ERLEDIGT));
               dlgtest::Shot(d, "aufgabe_edit.bmp");
               Type(d, IDC_AUFGABE_NOTIZ, "");
               TypeNote(d, L"Belege\nQuittungen\nKontoauszüge");
               // The year is left out on purpose; the record is expected to hold 30.04.2004 at the
               // end.
               Type(d, IDC_AUFGABE_BIS, "30.4.");
               Tick(d, IDC_AUFGABE_ERLEDIGT);
               Tick(d, IDC_AUFGABE_WICHTIG);
             },
             [](HWND d) {
               EXPECT_EQ(Text(d, IDC_AUFGABE_NOTIZ), "Belege\r\nQuittungen\r\nKontoauszüge");
               // The Enter key itself, as the dialog's loop sees it.
               PostMessageW(GetDlgItem(d, IDC_AUFGABE_NOTIZ), WM_KEYDOWN, VK_RETURN, 1);
             },
             [](HWND d) {
               // A new line, and the dialog is still open.
               EXPECT_EQ(Text(d, IDC_AUFGABE_NOTIZ), "Belege\r\nQuittungen\r\nKontoauszüge\r\n");
               Click(d, IDOK);
             },
         });
  // The record keeps the note on one line: the line breaks inside it become dashes with spaces
  // around them, and the empty line at the end is dropped.
  EXPECT_EQ(a.GetNotiz(), "Belege – Quittungen – Kontoauszüge");
  EXPECT_EQ(a.ErledigenBis.Format(), "30.04.2004");
  EXPECT_EQ(a.Erledigt, 1);
  EXPECT_EQ(a.Wichtig, 0);
  EXPECT_EQ(a.GetName(), "Steuererklärung abgeben");
}

TEST_F(AufgabeEditTest, EmptyDatesAreAccepted) {
  CAufgabe a;
  a.Init();
  a.SetName("Alt");
  // A date is stored beforehand so that emptying the field has something to erase; an empty field
  // means no date and is no error.
  a.AnzeigenAb = CDatum(1, 3, 2004);
  Run(a, {[](HWND d) {
    Type(d, IDC_AUFGABE_ANZEIGEN, "");
    Type(d, IDC_AUFGABE_BIS, "");
    Click(d, IDOK);
  }});
  EXPECT_EQ(a.GetName(), "Alt");
  EXPECT_TRUE(a.AnzeigenAb.IsEmpty());
  EXPECT_TRUE(a.ErledigenBis.IsEmpty());
  EXPECT_TRUE(dialog_.messages.empty());
}

// The name emptied with the keys (or left blank): OK says what is missing
// and keeps the focus in the name; nothing is stored until one is typed.
TEST_F(AufgabeEditTest, AnEmptyTaskNameIsRefusedWithAMessage) {
  // Blanks alone count as no name, so both rounds have to end in the same message.
  for (const char* typed : {"", "   "}) {
    SCOPED_TRACE(std::string("\"") + typed + "\"");
    CAufgabe a;
    a.Init();
    a.SetName("Alt");
    Dialog dialog;
    int focus = 0;
    std::vector<std::string> after;
    // The message box takes a step of its own, because it is the window in front until its button
    // is pressed. The focus is read in the step after it, while the dialog is still open.
    const INT_PTR result = dlgtest::RunOn(dialog, a,
                                          {[&](HWND d) { dlgtest::TypeKeys(d, IDC_AUFGABE_TEXT, typed); },
                                           [](HWND d) { Click(d, IDOK); },
                                           [](HWND box) { guitest::PressButton(box, IDOK); },
                                           [&](HWND d) {
                                             focus = FocusId();
                                             dlgtest::TypeKeys(d, IDC_AUFGABE_TEXT, "Reifen wechseln");
                                           },
                                           [](HWND d) { Click(d, IDOK); }});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(focus, IDC_AUFGABE_TEXT);
    // Comparing the whole list also proves that the second OK, with a name typed, raised no
    // further message.
    EXPECT_EQ(dialog.messages, std::vector<std::string>{fw::LoadResString(IDS_AUFGABE_FEHLT)});
    EXPECT_EQ(a.GetName(), "Reifen wechseln");
  }
}

TEST_F(AufgabeEditTest, DateThatIsNoDateShowsTheNoticeAndKeepsTheDialogOpen) {
  // 31.02.2027 has the form of a date but no such day exists, so it is refused just like a word.
  for (const auto& [field, typed] : std::vector<std::pair<int, const char*>>{{IDC_AUFGABE_ANZEIGEN, "Ostern"},
                                                                            {IDC_AUFGABE_BIS, "Ostern"},
                                                                            {IDC_AUFGABE_BIS, "31.02.2027"}}) {
    SCOPED_TRACE(typed);
    CAufgabe a;
    a.Init();
    a.SetName("Reifen wechseln");
    Dialog dialog;
    int focus = 0;
    // The driver has to exist before DoModal, which does not return until the steps have closed
    // the dialog.
    ModalDriver driver({
        [&](HWND d) {
          Type(d, field, typed);
          Click(d, IDOK);
        },
        [](HWND box) { guitest::PressButton(box, IDOK); },
        [&](HWND d) {
          focus = FocusId();
          Type(d, field, "1.4.2004");
          Click(d, IDOK);
        },
    });
    dialog.LoadFrom(a);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Tells a dialog closed by the steps from one the driver had to abandon.
    EXPECT_FALSE(driver.GaveUp());
    EXPECT_EQ(focus, field);
    EXPECT_EQ(dialog.messages, std::vector<std::string>{fw::LoadResString(IDS_DATUM_FALSCH)});
    dialog.StoreTo(a);
    EXPECT_EQ((field == IDC_AUFGABE_ANZEIGEN ? a.AnzeigenAb : a.ErledigenBis).Format(), "01.04.2004");
  }
}

TEST_F(AufgabeEditTest, NewTaskShowsTodayAsShowFromAndCancelChangesNothing) {
  // No task is loaded, so the dialog shows its own defaults. The literal date below holds only
  // while the clock reads 12.03.2004.
  CAufgabeEditDlg fresh;
  std::string anzeigen;
  ModalDriver driver({[&](HWND d) {
    anzeigen = Text(d, IDC_AUFGABE_ANZEIGEN);
    Click(d, IDCANCEL);
  }});
  EXPECT_EQ(fresh.DoModal(), IDCANCEL);
  EXPECT_EQ(anzeigen, "12.03.2004");

  CAufgabe a;
  a.Init();
  a.SetName("Bleibt");
  ModalDriver cancel({[](HWND d) {
    Type(d, IDC_AUFGABE_TEXT, "Geändert");
    Click(d, IDCANCEL);
  }});
  // Edit returns 0 on cancel and 1 on OK, and the record is written in the second case alone. The
  // name typed before cancelling is lost.
  EXPECT_EQ(CAufgabeEditDlg::Edit(a, nullptr), 0);
  EXPECT_EQ(a.GetName(), "Bleibt");
  ModalDriver ok({[](HWND d) {
    Type(d, IDC_AUFGABE_TEXT, std::string(45, 'k'));
    Click(d, IDOK);
  }});
  EXPECT_EQ(CAufgabeEditDlg::Edit(a, nullptr), 1);
  // Of the 45 characters typed, the record takes 39; the longer name is cut without a message.
  EXPECT_EQ(a.GetName(), std::string(39, 'k'));
}

TEST_F(AufgabeEditTest, DateButtonPicksTheDueDate) {
  CAufgabe a;
  a.Init();
  a.SetName("Reifen wechseln");
  Run(a, {
             [](HWND d) { Click(d, IDC_AUFGABE_DATUMWAHL_BIS); },
             [](HWND picker) {
               EXPECT_EQ(guitest::TextOf(picker), "Datum wählen");
               SYSTEMTIME st{};
               st.wYear = 2004;
               st.wMonth = 3;
               st.wDay = 19;
               // Sent and not posted, because the message carries the address of a local variable
               // that must still be valid when the calendar reads it. Months count from 1, so 3 is
               // March.
               SendDlgItemMessageW(picker, IDC_DATUM_KALENDER, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&st));
               // Enter in the calendar accepts the selected day and closes the picker. The day
               // goes into the due date field first and reaches the record with the OK of the next
               // step.
               PostMessageW(GetDlgItem(picker, IDC_DATUM_KALENDER), WM_KEYDOWN, VK_RETURN, 1);
             },
             [](HWND d) { Click(d, IDOK); },
         });
  EXPECT_EQ(a.ErledigenBis.Format(), "19.03.2004");
}

}  // namespace
