// Every entry dialog refuses text the data files cannot hold exactly
// (Windows-1252): the message names the characters, the dialog stays open
// with the focus in the field, and once the text is changed OK stores it.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "calendar/aufgabe.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "dialogs/aufgabe_edit_dlg.h"
#include "dialogs/gruppe_edit_dlg.h"
#include "dialogs/spezial_day_edit_dlg.h"
#include "dialogs/termin_edit_dlg.h"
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
using dlgtest::Type;
using guitest::ModalDriver;

// Builds the whole message the dialogs are expected to show, so the comparison below is exact to
// the last space. `quoted` comes in finished: each character already in German quotation marks,
// the entries separated by a comma and a space.
std::string Refusal(const std::string& quoted) {
  return "Der Text enthält Zeichen, die der Kalender nicht speichern kann: " + quoted +
         " (erlaubt ist der Zeichensatz Windows-1252). Bitte ändern Sie den Text.";
}

// The two members carry what was seen between the two presses of OK out of the driver's steps, so
// a case only has to return the stored text and its messages.
class SpeicherbareZeichenTest : public dlgtest::EntryDialogTest {
 public:
  // Types `bad` into the field and presses OK; after the message, looks at
  // the dialog, types `good` and presses OK again. Returns what DoModal gave.
  template <class Dialog>
  INT_PTR TypeAndConfirm(Dialog& dialog, int field, const std::string& bad, const std::string& good) {
    // One fixture object serves all five cases of the first test. Without this reset, a case whose
    // last step never ran would be judged by the values of the case before it.
    open_ = false;
    focus_ = 0;
    // The driver has to exist before DoModal, which does not return until the dialog closes. Its
    // steps follow the windows as they come up: the dialog, the message box over it, then the
    // dialog again.
    ModalDriver driver({
        [&](HWND d) {
          Type(d, field, bad);
          Click(d, IDOK);
        },
        [](HWND box) { guitest::PressButton(box, IDOK); },
        [&](HWND d) {
          // Read before the good text goes in and before the second OK, which closes the dialog
          // and would leave nothing to look at.
          open_ = IsWindowVisible(d) != FALSE;
          focus_ = FocusId();
          Type(d, field, good);
          Click(d, IDOK);
        },
    });
    const INT_PTR result = dialog.DoModal();
    EXPECT_FALSE(driver.GaveUp());
    return result;
  }

  bool open_ = false;
  int focus_ = 0;
};

// Covers five fields in four dialogs; the task dialog comes twice, because its text and its note
// are separate fields that both have to be checked.
TEST_F(SpeicherbareZeichenTest, EveryDialogNamesTheCharactersAndKeepsTheFocusInTheField) {
  struct Case {
    const char* name;
    int field;
    // Runs the dialog through TypeAndConfirm; returns the stored text and
    // the recorded messages.
    std::function<std::string(SpeicherbareZeichenTest&, int, const std::string&, const std::string&,
                              std::vector<std::string>&)>
        run;
  };
  const Case cases[] = {
      {"appointment text", IDC_TERMIN_TEXT,
       [](SpeicherbareZeichenTest& t, int field, const std::string& bad, const std::string& good,
          std::vector<std::string>& messages) {
         CTermin termin;
         termin.Init();
         // Date and times are filled in validly (09:00 to 10:00 on one day), so the typed text is
         // the one thing OK can object to.
         termin.Beginn = CDatum(12, 3, 2004);
         termin.Ende = termin.Beginn;
         termin.BeginnZeit = CZeit(9, 0);
         termin.EndeZeit = CZeit(10, 0);
         termin.SetText("Zahnarzt");
         dlgtest::Recording<CTerminEditDlg> dialog;
         dialog.LoadFrom(termin);
         // IDOK comes from the second press. Had the first one closed the dialog, the steps for
         // the message box and the good text would have found no window.
         EXPECT_EQ(t.TypeAndConfirm(dialog, field, bad, good), IDOK);
         // The text is read back from the record, not from the dialog, so the way through StoreTo
         // is tested as well.
         dialog.StoreTo(termin);
         messages = dialog.messages;
         return termin.GetText();
       }},
      {"task text", IDC_AUFGABE_TEXT,
       [](SpeicherbareZeichenTest& t, int field, const std::string& bad, const std::string& good,
          std::vector<std::string>& messages) {
         CAufgabe aufgabe;
         aufgabe.Init();
         aufgabe.SetName("Reifen");
         dlgtest::Recording<CAufgabeEditDlg> dialog;
         dialog.LoadFrom(aufgabe);
         EXPECT_EQ(t.TypeAndConfirm(dialog, field, bad, good), IDOK);
         dialog.StoreTo(aufgabe);
         messages = dialog.messages;
         return aufgabe.GetName();
       }},
      {"task note", IDC_AUFGABE_NOTIZ,
       [](SpeicherbareZeichenTest& t, int field, const std::string& bad, const std::string& good,
          std::vector<std::string>& messages) {
         CAufgabe aufgabe;
         aufgabe.Init();
         // The task gets a valid text first; with the note under test, an empty text must not be
         // what stops OK.
         aufgabe.SetName("Reifen");
         dlgtest::Recording<CAufgabeEditDlg> dialog;
         dialog.LoadFrom(aufgabe);
         EXPECT_EQ(t.TypeAndConfirm(dialog, field, bad, good), IDOK);
         dialog.StoreTo(aufgabe);
         messages = dialog.messages;
         return aufgabe.GetNotiz();
       }},
      {"special day name", IDC_SPEZIAL_NAME,
       [](SpeicherbareZeichenTest& t, int field, const std::string& bad, const std::string& good,
          std::vector<std::string>& messages) {
         CSpezialDay day;
         day.Init();
         day.SetName("Anna");
         day.Datum = CDatum(20, 3, 1980);
         dlgtest::Recording<CSpezialDayEditDlg> dialog;
         dialog.LoadFrom(day);
         EXPECT_EQ(t.TypeAndConfirm(dialog, field, bad, good), IDOK);
         dialog.StoreTo(day);
         messages = dialog.messages;
         return day.GetName();
       }},
      {"group name", IDC_GRUPPE_NAME,
       [](SpeicherbareZeichenTest& t, int field, const std::string& bad, const std::string& good,
          std::vector<std::string>& messages) {
         dlgtest::Recording<CGruppeEditDlg> dialog;
         // This dialog is given and asked for the bare name, so there is no LoadFrom or StoreTo
         // and no record around it.
         dialog.SetName("Arbeit");
         EXPECT_EQ(t.TypeAndConfirm(dialog, field, bad, good), IDOK);
         messages = dialog.messages;
         return dialog.GetName();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> messages;
    // Each character once, in the order typed.
    const std::string stored = c.run(*this, c.field, "Łódź ✓ ✓", "Lodz", messages);
    // Of "Łódź ✓ ✓" three characters are named: Ł, ź and ✓. The ó is part of Windows-1252 and is
    // left out, and the second ✓ is not repeated. A vector of exactly one message also shows that
    // "Lodz" passed without another.
    EXPECT_EQ(messages, std::vector<std::string>{Refusal("„Ł“, „ź“, „✓“")});
    EXPECT_TRUE(open_);
    EXPECT_EQ(focus_, c.field);
    EXPECT_EQ(stored, "Lodz");
  }
}

// The counterpart to the refusals: ü, the dash, the euro sign and the German quotation marks lie
// outside ASCII but inside Windows-1252, so they must pass. A check that let through nothing but
// ASCII would fail here.
TEST_F(SpeicherbareZeichenTest, TextOfTheCodePageClosesAtOnce) {
  CTermin termin;
  termin.Init();
  termin.Beginn = CDatum(12, 3, 2004);
  termin.Ende = termin.Beginn;
  termin.BeginnZeit = CZeit(9, 0);
  termin.EndeZeit = CZeit(10, 0);
  dlgtest::Recording<CTerminEditDlg> dialog;
  dialog.LoadFrom(termin);
  // One step is enough, because no message box is expected. If one came up, the recorded messages
  // below would show it.
  ModalDriver driver({[](HWND d) {
    Type(d, IDC_TERMIN_TEXT, "Müller – 50 € „bar“ <Praxis>");
    Click(d, IDOK);
  }});
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(driver.GaveUp());
  EXPECT_TRUE(dialog.messages.empty());
  dialog.StoreTo(termin);
  // Compared with the full typed string, so a character replaced on the way into the record, such
  // as a plain hyphen for the dash, fails the test.
  EXPECT_EQ(termin.GetText(), "Müller – 50 € „bar“ <Praxis>");
}

}  // namespace
