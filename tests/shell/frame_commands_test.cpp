// What the main window offers around the page's commands: a context menu
// and the toolbar agree on what can act, the status bar says "Bereit" from
// the start and shows the prompts of context-menu items, the bars can be
// shown again from every page's menu, and the navigation bar's names show
// in full.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/current_date.h"
#include "calendar/termin.h"
#include "framework/ids.h"
#include "framework/resources.h"
#include "framework/text.h"
#include "res/resource.h"
#include "shell/ie4bar.h"
#include "tests/shell/main_frame_fixture.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/record_fixtures.h"
#include "views/common/navigation_page.h"
#include "views/day/tages_dlg.h"

namespace {

using guitest::StatusText;

// The prompt part of a command's string.
std::string Prompt(UINT id) {
  const std::string text = fw::LoadResString(id);
  return text.substr(0, text.find('\n'));
}

class FrameCommandsTest : public MainFrameTest {
 protected:
  CTagesDlg& DayPage() {
    frame_->ShowPage(1);
    auto* day = dynamic_cast<CTagesDlg*>(Child().Page());
    EXPECT_NE(day, nullptr);
    return *day;
  }
  // The middle of a grid row of the day page, right of the time column.
  static POINT RowPoint(CTagesDlg& day, int row) {
    CLumidarDayCtrl& grid = day.DayView().Grid();
    grid.SetFirstRow(row > 10 ? row - 10 : 0);
    day.DayView().EnsureLayout();
    grid.EnsureLayout();
    const dayview::Metrics& m = grid.Metrics();
    return POINT{m.timeColumnWidth + 40, (row - grid.FirstRow()) * m.rowHeight + m.rowHeight / 2};
  }
};

TEST_F(FrameCommandsTest, TheStatusBarSaysBereitFromTheStart) {
  EXPECT_EQ(StatusText(*frame_), "Bereit");
}

// A right click on a free row takes the selection off the appointment: the
// menu shows its commands disabled and so does the toolbar, while the menu
// is open. The items' prompts reach the main window's status bar.
TEST_F(FrameCommandsTest, AContextMenuAndTheToolbarAgreeAndItsItemsShowTheirPrompts) {
  CurrentDate(CDatum(12, 3, 2026));
  AddTermin({CDatum(12, 3, 2026), CDatum(12, 3, 2026), "Bericht", CZeit(9, 0), CZeit(10, 0)});
  CTagesDlg& day = DayPage();
  CLumidarDayCtrl& grid = day.DayView().Grid();
  RowPoint(day, 18);
  const RECT box = grid.EntryRect(0);
  ASSERT_LT(box.left, box.right);
  guitest::ClickAt(grid.Handle(), POINT{box.right - 3, box.bottom - 3});
  frame_->UpdateCommandUI();
  CIE4Bar* bar = Child().Toolbar();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->IsButtonEnabled(ID_TERMIN_AENDERN));

  std::vector<UINT> toolbarOn;
  std::vector<std::string> prompts;
  const std::vector<guitest::MenuItemState> items =
      guitest::ContextMenuStatesAt(grid.Handle(), RowPoint(day, 30), [&](HMENU menu) {
        for (UINT id : {ID_TERMIN_NEU, ID_TERMIN_AENDERN, ID_TERMIN_LOESCHEN, ID_TERMIN_ERLEDIGT})
          if (bar->IsButtonEnabled(id)) toolbarOn.push_back(id);
        // What the menu sends its owner when the user moves onto an item.
        for (UINT id : {ID_TERMIN_NEU, ID_TERMINE_DRUCKEN}) {
          Child().Send(WM_MENUSELECT, MAKEWPARAM(id, MF_STRING), reinterpret_cast<LPARAM>(menu));
          prompts.push_back(StatusText(*frame_));
        }
      });
  std::vector<UINT> menuOn;
  for (const guitest::MenuItemState& item : items)
    if (item.enabled) menuOn.push_back(item.id);
  EXPECT_EQ(menuOn, (std::vector<UINT>{ID_TERMIN_NEU, ID_TERMINE_DRUCKEN}));
  EXPECT_EQ(toolbarOn, std::vector<UINT>{ID_TERMIN_NEU});
  EXPECT_EQ(prompts, (std::vector<std::string>{Prompt(ID_TERMIN_NEU), Prompt(ID_TERMINE_DRUCKEN)}));
}

// Hidden on the day page, the toolbar comes back from the special-days
// page's own "Ansicht" menu.
TEST_F(FrameCommandsTest, AToolbarHiddenElsewhereCanBeShownOnTheSpecialDaysPage) {
  frame_->ShowPage(1);
  frame_->Send(WM_COMMAND, fw::ids::kToolbar, 0);
  ASSERT_FALSE(frame_->IsControlBarVisible(fw::ids::kToolbar));
  frame_->ShowPage(6);
  EXPECT_FALSE(frame_->IsControlBarVisible(fw::ids::kToolbar));
  const UINT state = MenuStateAfterOpening(fw::ids::kToolbar);
  ASSERT_NE(state, static_cast<UINT>(-1)) << "no Symbolleiste item in the menu";
  EXPECT_FALSE(state & MF_GRAYED);
  EXPECT_FALSE(state & MF_CHECKED);
  frame_->Send(WM_COMMAND, fw::ids::kToolbar, 0);
  EXPECT_TRUE(frame_->IsControlBarVisible(fw::ids::kToolbar));
  EXPECT_TRUE(MenuStateAfterOpening(fw::ids::kToolbar) & MF_CHECKED);
}

// Every page's navigation bar shows its page names in full ("Wochenlumidar",
// not "Wochenlumi..."), each item inside the bar and apart from the others.
TEST_F(FrameCommandsTest, TheNavigationBarShowsEveryPageNameInFull) {
  for (int number = 1; number <= 6; ++number) {
    SCOPED_TRACE(number);
    frame_->ShowPage(number);
    auto* page = dynamic_cast<CNavigationPage*>(Child().Page());
    ASSERT_NE(page, nullptr);
    HWND nav = page->NavigationList().Handle();
    RECT client{};
    GetClientRect(nav, &client);
    std::vector<RECT> items;
    for (int row = 0; row < page->NavigationList().GetItemCount(); ++row) {
      const std::wstring text = fw::Widen(page->NavigationList().GetItemText(row, 0));
      SCOPED_TRACE(fw::Narrow(text));
      const int needed = static_cast<int>(SendMessageW(nav, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text.c_str())));
      RECT label{};
      label.left = LVIR_LABEL;
      ASSERT_TRUE(SendMessageW(nav, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&label)));
      EXPECT_GE(label.right - label.left, needed);
      RECT whole{};
      whole.left = LVIR_BOUNDS;
      ASSERT_TRUE(SendMessageW(nav, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&whole)));
      EXPECT_GE(whole.left, client.left);
      EXPECT_LE(whole.right, client.right);
      EXPECT_LE(whole.bottom, client.bottom);
      for (const RECT& other : items) {
        RECT overlap{};
        EXPECT_FALSE(IntersectRect(&overlap, &whole, &other));
      }
      items.push_back(whole);
    }
    EXPECT_EQ(items.size(), 6u);
  }
}

}  // namespace
