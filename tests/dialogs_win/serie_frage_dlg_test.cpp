// The question on one occurrence of a series: its text and buttons for a
// change, a delete and a done, "Abbrechen" as the default, and the answer
// each button gives.
#include "dialogs/serie_frage_dlg.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "framework/resources.h"
#include "res/resource.h"
#include "tests/support/gui/dialog_support.h"
#include "tests/support/gui/gui_support.h"

namespace {

using dlgtest::Click;
using dlgtest::FocusId;
using dlgtest::Text;
using guitest::ModalDriver;

bool Visible(HWND d, int id) { return IsWindowVisible(GetDlgItem(d, id)) != FALSE; }
RECT Place(HWND d, int id) {
  RECT r{};
  GetWindowRect(GetDlgItem(d, id), &r);
  // A RECT is handed over as two points, its top left and bottom right corners. The null source
  // window means screen coordinates, so the result is relative to the dialog's client area and the
  // places of two controls can be compared.
  MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

class SerieFrageTest : public dlgtest::EntryDialogTest {};

TEST_F(SerieFrageTest, EachActionAsksItsQuestionWithItsAnswers) {
  // One set for each action, kept beyond its dialog because the layouts are compared with one
  // another at the end.
  struct Shown {
    std::string text;
    bool folgende = false;
    int defaultId = 0, focus = 0;
    int cancelGap = 0;  // from the last answer's bottom to Abbrechen's top
    int height = 0;
  };
  // The order counts: the comparisons after the loop take change as 0, delete as 1 and done as 2.
  const struct {
    SerienAktion aktion;
    const char* shot;
    bool folgende;
  } cases[] = {
      {SerienAktion::kAendern, "serie_frage_aendern.bmp", true},
      {SerienAktion::kLoeschen, "serie_frage_loeschen.bmp", true},
      {SerienAktion::kErledigen, "serie_frage_erledigt.bmp", false},
  };
  std::vector<Shown> shown;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shot);
    Shown s;
    CSerieFrageDlg dialog(c.aktion);
    ModalDriver driver({[&](HWND d) {
      s.text = Text(d, IDC_SERIE_FRAGE_TEXT);
      EXPECT_EQ(guitest::TextOf(d), "Serientermin");
      EXPECT_TRUE(Visible(d, IDC_SERIE_NUR_DIESER));
      EXPECT_TRUE(Visible(d, IDC_SERIE_ALLE));
      s.folgende = Visible(d, IDC_SERIE_FOLGENDE);
      // DM_GETDEFID returns the id in the low word and a flag in the high word, so the whole value
      // would not equal IDCANCEL.
      s.defaultId = LOWORD(SendMessageW(d, DM_GETDEFID, 0, 0));
      s.focus = FocusId();
      // Done does not offer the following ones, so there the button above "Abbrechen" is the one
      // for all.
      const int last = s.folgende ? IDC_SERIE_FOLGENDE : IDC_SERIE_ALLE;
      s.cancelGap = Place(d, IDCANCEL).top - Place(d, last).bottom;
      RECT client{};
      GetClientRect(d, &client);
      // A client area starts at 0, so its bottom is its height.
      s.height = client.bottom;
      dlgtest::Shot(d, c.shot);
      Click(d, IDCANCEL);
    }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(driver.GaveUp());
    // The question's text is found by adding the action's value to the first id, so the strings
    // must stand in the order of SerienAktion.
    EXPECT_EQ(s.text, fw::LoadResString(IDS_SERIE_FRAGE + static_cast<UINT>(c.aktion)));
    EXPECT_EQ(s.folgende, c.folgende);
    EXPECT_EQ(s.defaultId, IDCANCEL);
    EXPECT_EQ(s.focus, IDCANCEL);
    shown.push_back(s);
  }
  // Done closes the gap of the answer it does not offer.
  EXPECT_EQ(shown[2].cancelGap, shown[0].cancelGap);
  // With one answer fewer and the same gap, the dialog itself has to be shorter; change and delete
  // offer the same buttons and so are equally high.
  EXPECT_LT(shown[2].height, shown[0].height);
  EXPECT_EQ(shown[1].height, shown[0].height);
}

TEST_F(SerieFrageTest, EachButtonGivesItsAnswerAndEveryWayOutCancels) {
  struct Case {
    const char* what;
    // The two keys are posted to the control with the focus, as from the keyboard, and so take the
    // way through the dialog's own key handling instead of pressing a button directly.
    ModalDriver::Step step;
    bool answered;
    // Counts only in rows with an answer; the cancelled ones are compared with the value set
    // before the call.
    SerienUmfang umfang;
  } cases[] = {
      {"Nur diesen Termin", [](HWND d) { Click(d, IDC_SERIE_NUR_DIESER); }, true, SerienUmfang::kNurDieser},
      {"Alle Termine der Serie", [](HWND d) { Click(d, IDC_SERIE_ALLE); }, true, SerienUmfang::kAlle},
      {"Diesen und alle folgenden", [](HWND d) { Click(d, IDC_SERIE_FOLGENDE); }, true,
       SerienUmfang::kDieserUndFolgende},
      {"Abbrechen", [](HWND d) { Click(d, IDCANCEL); }, false, SerienUmfang::kNurDieser},
      // Enter presses the default, "Abbrechen".
      {"Enter", [](HWND) { PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 1); }, false, SerienUmfang::kNurDieser},
      {"Escape", [](HWND) { PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1); }, false, SerienUmfang::kNurDieser},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An answer the question does not give leaves this one.
    SerienUmfang umfang = SerienUmfang::kNurDieser;
    // For a way out that cancels, the value starts as kAlle, unlike the kNurDieser in its row, so
    // finding kAlle afterwards shows that Ask did not write to it.
    if (!c.answered) umfang = SerienUmfang::kAlle;
    ModalDriver driver({c.step});
    // Asked for a change, since that action offers all three answers.
    EXPECT_EQ(CSerieFrageDlg::Ask(SerienAktion::kAendern, umfang, nullptr), c.answered);
    EXPECT_FALSE(driver.GaveUp());
    EXPECT_EQ(umfang, c.answered ? c.umfang : SerienUmfang::kAlle);
  }
}

}  // namespace
