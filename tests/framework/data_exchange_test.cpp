// Data exchange: fields and members in both directions; a failing field
// keeps the modal dialog open with the focus in it and reports through
// its own callback; OK closes only when every field passes.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "framework/ddx.h"
#include "framework/dialog.h"
#include "framework/dialog_template.h"
#include "framework/text.h"
#include "tests/support/gui/gui_support.h"

namespace guitest {
namespace {

constexpr int kName = 1001;
constexpr int kCount = 1002;
constexpr int kDone = 1003;
constexpr int kKind = 1004;

std::vector<BYTE> EntryTemplate() {
  fw::CDialogTemplate t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 180, 110, "Eintrag");
  t.Add("Edit", "", kName, 10, 10, 100, 14, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
  t.Add("Edit", "", kCount, 10, 30, 100, 14, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
  t.Add("Button", "Erledigt", kDone, 10, 50, 100, 12, BS_AUTOCHECKBOX | WS_TABSTOP);
  t.Add("ComboBox", "", kKind, 10, 66, 100, 60, CBS_DROPDOWNLIST | WS_TABSTOP);
  t.Add("Button", "OK", IDOK, 10, 90, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP);
  t.Add("Button", "Abbrechen", IDCANCEL, 70, 90, 50, 14, BS_PUSHBUTTON | WS_TABSTOP);
  return t.Bytes();
}

class EntryDialog : public fw::CDialog {
 public:
  EntryDialog() : CDialog(EntryTemplate()) {}

  // The starting values are what the fields must show on opening; the umlaut also checks the
  // conversion to wide characters.
  std::string name = "Grüße";
  int count = 5;
  int done = 1;
  int kind = 2;
  // One id for each failed check of the number field, in the order in which they happened.
  std::vector<int> reports;

 protected:
  BOOL OnInitDialog() override {
    // The entries must be in the list before the base class loads the fields, because index 2
    // cannot be selected in an empty list.
    for (const char* item : {"Geburtstag", "Hochzeitstag", "Anderer Anlass"}) {
      SendMessageW(GetItem(kKind), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(fw::Widen(item).c_str()));
    }
    return CDialog::OnInitDialog();
  }
  // The same calls serve both directions: members to fields on opening, fields to members on OK. A
  // new field therefore needs one line here, not two.
  void DoDataExchange(fw::CDataExchange& dx) override {
    fw::DDX_Text(dx, kName, name, 20);
    // The callback takes the place of a fixed message, so the dialog decides how to report a
    // number that cannot be read.
    fw::DDX_Int(dx, kCount, count, [this](int id) { reports.push_back(id); });
    fw::DDX_Check(dx, kDone, done);
    fw::DDX_ComboIndex(dx, kKind, kind);
  }
};

void SetText(HWND dialog, int id, const char* text) { SetDlgItemTextW(dialog, id, fw::Widen(text).c_str()); }

class DataExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override { InitControls(); }
  EntryDialog dialog_;
};

TEST_F(DataExchangeTest, FailingFieldKeepsTheDialogOpenWithTheFocusInIt) {
  bool openAfterFailure = false;
  HWND focusAfterFailure = nullptr;
  HWND countField = nullptr;
  int countAfterFailure = 0;
  std::vector<int> reportsAfterFailure;
  ModalDriver driver({
      [&](HWND dlg) {
        countField = GetDlgItem(dlg, kCount);
        // Puts the focus in another field first, so that finding it in the number field afterwards
        // can only be due to the failed check.
        SetFocus(GetDlgItem(dlg, kName));
        SetText(dlg, kCount, "zwölf");
        PressButton(dlg, IDOK);
        // The press has been dealt with by now, so the state after the failure can be read within
        // the same step.
        openAfterFailure = IsWindow(dlg) && IsWindowVisible(dlg);
        focusAfterFailure = GetFocus();
        // Copied at this point because the second step changes the member to 42.
        countAfterFailure = dialog_.count;
        reportsAfterFailure = dialog_.reports;
      },
      [&](HWND dlg) {
        SetText(dlg, kCount, " 42 ");
        PressButton(dlg, IDOK);
      },
  });
  EXPECT_EQ(dialog_.DoModal(), IDOK);
  EXPECT_FALSE(driver.GaveUp());
  // The second step needs an open dialog, so reaching it also shows that the first OK did not
  // close it.
  EXPECT_EQ(driver.StepsRun(), 2u);
  EXPECT_TRUE(openAfterFailure);
  EXPECT_EQ(focusAfterFailure, countField);
  EXPECT_EQ(countAfterFailure, 5) << "the failing field must not change its member";
  EXPECT_EQ(reportsAfterFailure, std::vector<int>{kCount});
  EXPECT_EQ(dialog_.count, 42);
  EXPECT_EQ(dialog_.reports.size(), 1u) << "the field reports only when it fails";
}

TEST_F(DataExchangeTest, FieldsAreLoadedAtOpeningAndSavedOnOk) {
  std::string shownName, shownCount;
  // Neither value can pass for a real answer: CB_GETCURSEL gives -1 when nothing is selected,
  // hence -2 for the list.
  LRESULT shownDone = -1, shownKind = -2;
  ModalDriver driver({
      [&](HWND dlg) {
        shownName = TextOf(GetDlgItem(dlg, kName));
        shownCount = TextOf(GetDlgItem(dlg, kCount));
        shownDone = SendDlgItemMessageW(dlg, kDone, BM_GETCHECK, 0, 0);
        shownKind = SendDlgItemMessageW(dlg, kKind, CB_GETCURSEL, 0, 0);
        // Setting the text from code is not bound by the input limit of an edit field, so the cut
        // to 20 characters has to hold for text that was not typed as well.
        SetText(dlg, kName, "Ein Name, der viel zu lang für das Feld ist");
        SetText(dlg, kCount, "-7");
        SendDlgItemMessageW(dlg, kDone, BM_SETCHECK, BST_UNCHECKED, 0);
        SendDlgItemMessageW(dlg, kKind, CB_SETCURSEL, 0, 0);
        PressButton(dlg, IDOK);
      },
  });
  EXPECT_EQ(dialog_.DoModal(), IDOK);
  EXPECT_FALSE(driver.GaveUp());
  EXPECT_EQ(shownName, "Grüße");
  EXPECT_EQ(shownCount, "5");
  EXPECT_EQ(shownDone, BST_CHECKED);
  EXPECT_EQ(shownKind, 2);
  // The field takes at most 20 characters.
  EXPECT_EQ(dialog_.name, "Ein Name, der viel z");
  EXPECT_EQ(dialog_.count, -7);
  EXPECT_EQ(dialog_.done, 0);
  EXPECT_EQ(dialog_.kind, 0);
}

TEST_F(DataExchangeTest, CancelLeavesTheMembersAlone) {
  ModalDriver driver({
      [&](HWND dlg) {
        // A valid number, so it is Cancel alone that keeps it out of the member.
        SetText(dlg, kCount, "99");
        PressButton(dlg, IDCANCEL);
      },
  });
  EXPECT_EQ(dialog_.DoModal(), IDCANCEL);
  EXPECT_FALSE(driver.GaveUp());
  EXPECT_EQ(dialog_.count, 5);
  EXPECT_TRUE(dialog_.reports.empty());
}

struct IntCase {
  const char* text;
  bool ok;
  int value;
};

// Covers both ends of the int range and the first value beyond it. The smallest is written as a
// difference because 2147483648 does not fit an int before the minus is applied. In rows that must
// fail, the 0 is a filler.
const IntCase kIntCases[] = {
    {"12", true, 12},          {" -7 ", true, -7},         {"+3", true, 3},
    {"2147483647", true, 2147483647}, {"-2147483648", true, -2147483647 - 1},
    {"2147483648", false, 0},  {"", false, 0},             {"   ", false, 0},
    {"1x", false, 0},          {"x1", false, 0},           {"-", false, 0},
    {"1 2", false, 0},         {"99999999999999999999", false, 0},
};

TEST(ParseIntTest, AcceptsWholeNumbersWithBlanksAroundOnly) {
  for (const IntCase& c : kIntCases) {
    int value = 0;
    EXPECT_EQ(fw::ParseInt(c.text, value), c.ok) << "\"" << c.text << "\"";
    // After a failure the test makes no demand on what is left in value.
    if (c.ok) {
      EXPECT_EQ(value, c.value) << "\"" << c.text << "\"";
    }
  }
}

}  // namespace
}  // namespace guitest
