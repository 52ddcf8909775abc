// The control wrappers where they add logic of their own: the check list
// box, list view text and sorting, combo box insertion.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "framework/check_list_box.h"
#include "framework/combo_box.h"
#include "framework/dialog.h"
#include "framework/dialog_template.h"
#include "framework/list_ctrl.h"
#include "framework/tab_ctrl.h"
#include "tests/support/gui/gui_support.h"

namespace guitest {
namespace {

constexpr int kChecks = 1021;
constexpr int kList = 1022;
constexpr int kCombo = 1078;

class ControlsDialog : public fw::CDialog {
 public:
  ControlsDialog() : CDialog(Template()) {
    // Notes the row selected at the time of the change, not its new check state. The tests use the
    // number of entries to count the notifications.
    MapControl(kChecks, fw::CCheckListBox::kCheckChanged, [this] { checkChanges.push_back(checks.GetCurSel()); });
  }
  // Static because the base class needs the template before the members exist.
  static std::vector<BYTE> Template() {
    fw::CDialogTemplate t(WS_POPUP, 0, 0, 300, 200);
    // The holiday page's list: notify, sort, owner-drawn fixed, strings, no integral height.
    t.Add("ListBox", "", kChecks, 5, 5, 140, 80, 0x153 | WS_VSCROLL | WS_BORDER);
    t.Add("SysListView32", "", kList, 150, 5, 140, 80, LVS_REPORT);
    // The list sorts by itself, so InsertString has to keep the position it is given in spite of
    // the style.
    t.Add("ComboBox", "", kCombo, 5, 100, 140, 60, CBS_DROPDOWNLIST | CBS_SORT);
    return t.Bytes();
  }
  fw::CCheckListBox checks;
  std::vector<int> checkChanges;
};

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitControls();
    ASSERT_TRUE(dialog_.Create());
    // The control exists only after Create, so the wrapper can be attached no earlier.
    ASSERT_TRUE(dialog_.checks.SubclassDlgItem(kChecks, dialog_.Handle()));
    // Deliberately not in alphabetical order: sorted, "Karfreitag" would come first. -1 appends.
    for (const char* name : {"Neujahr", "Karfreitag", "Ostermontag"}) {
      dialog_.checks.InsertString(-1, name);
    }
  }
  // A point at half the height of the row, either 4 pixels from its left edge, inside the check
  // box, or 20 pixels beyond the check area, on the text.
  POINT InRow(int row, bool onBox) {
    RECT rc{};
    dialog_.checks.GetItemRect(row, rc);
    return POINT{onBox ? rc.left + 4 : rc.left + dialog_.checks.CheckAreaWidth() + 20, (rc.top + rc.bottom) / 2};
  }
  void Click(POINT pt) {
    const LPARAM at = MAKELPARAM(pt.x, pt.y);
    SendMessageW(dialog_.checks.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(dialog_.checks.Handle(), WM_LBUTTONUP, 0, at);
  }
  ControlsDialog dialog_;
};

TEST_F(ControlsTest, ClickOnTheBoxTogglesTheRowAndTellsTheParent) {
  // Row 1 is checked beforehand to show that a click on row 0 leaves it alone. Setting it from
  // code does not notify the parent: after the first click there is one entry, not two.
  dialog_.checks.SetCheck(1, 1);
  Click(InRow(0, true));
  EXPECT_EQ(dialog_.checks.GetCheck(0), 1);
  EXPECT_EQ(dialog_.checks.GetCheck(1), 1);
  EXPECT_EQ(dialog_.checkChanges.size(), 1u);
  Click(InRow(1, true));
  EXPECT_EQ(dialog_.checks.GetCheck(1), 0);
  EXPECT_EQ(dialog_.checkChanges.size(), 2u);
}

TEST_F(ControlsTest, ClickOnTheTextSelectsWithoutToggling) {
  Click(InRow(2, false));
  EXPECT_EQ(dialog_.checks.GetCurSel(), 2);
  EXPECT_EQ(dialog_.checks.GetCheck(2), 0);
  EXPECT_TRUE(dialog_.checkChanges.empty());
}

TEST_F(ControlsTest, SpaceTogglesTheSelectedRow) {
  dialog_.checks.SetCurSel(2);
  // Sent straight to the list, so the test does not depend on which window has the keyboard focus.
  SendMessageW(dialog_.checks.Handle(), WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(dialog_.checks.GetCheck(2), 1);
  EXPECT_EQ(dialog_.checkChanges, std::vector<int>{2});
}

TEST_F(ControlsTest, InsertStringKeepsThePositionInASortedList) {
  EXPECT_EQ(dialog_.checks.GetText(0), "Neujahr");
  EXPECT_EQ(dialog_.checks.GetText(2), "Ostermontag");
  fw::CComboBox combo;
  combo.Attach(dialog_.GetItem(kCombo));
  combo.InsertString(-1, "Zürich");
  combo.InsertString(0, "Wien");
  EXPECT_EQ(combo.GetLBText(0), "Wien");
  EXPECT_EQ(combo.GetLBText(1), "Zürich");
  // The search ignores case but wants the whole text, and this has to work for the umlaut too.
  EXPECT_EQ(combo.FindStringExact("zürich"), 1);
  EXPECT_EQ(combo.GetCurSel(), -1);
  // The window belongs to the dialog, so the wrapper lets go of it before it is destroyed itself.
  combo.Detach();
}

TEST_F(ControlsTest, ListCellTextIsCutToTheBuffer) {
  fw::CListCtrl list;
  ASSERT_TRUE(list.SubclassDlgItem(kList, dialog_.Handle()));
  list.InsertColumn(0, "Aufgaben");
  const std::string longText(100, 'x');
  ASSERT_EQ(list.InsertItem(0, longText), 0);
  // The size counts the terminating zero: a buffer of 80 holds 79 characters. Without a size, the
  // next call returns all 100.
  EXPECT_EQ(list.GetItemText(0, 0, 80), std::string(79, 'x'));
  EXPECT_EQ(list.GetItemText(0, 0), longText);
  list.SetItemText(0, 0, "Übersicht");
  EXPECT_EQ(list.GetItemText(0, 0), "Übersicht");
  EXPECT_EQ(list.GetColumnCount(), 1);
  EXPECT_EQ(list.GetColumnHeading(0), "Aufgaben");
}

TEST_F(ControlsTest, ListSortsByItemData) {
  fw::CListCtrl list;
  ASSERT_TRUE(list.SubclassDlgItem(kList, dialog_.Handle()));
  list.InsertColumn(0, "Nr");
  const int data[] = {3, 1, 2};
  for (int i = 0; i < 3; ++i) {
    const int row = list.InsertItem(i, std::to_string(data[i]));
    // Sorting compares this value, not the text, so it goes to the row that InsertItem returned.
    list.SetItemData(row, data[i]);
  }
  // b - a puts the larger value first, so 3, 1, 2 becomes 3, 2, 1. The values are small enough for
  // the difference to fit an int.
  ASSERT_TRUE(list.SortItems([](LPARAM a, LPARAM b) { return static_cast<int>(b - a); }));
  EXPECT_EQ(list.GetItemText(0, 0), "3");
  EXPECT_EQ(list.GetItemText(1, 0), "2");
  EXPECT_EQ(list.GetItemText(2, 0), "1");
  // The data moves with its item: the row inserted second, with data 1, is now the last, row 2.
  EXPECT_EQ(list.FindItemByData(1), 2);
}

}  // namespace
}  // namespace guitest
