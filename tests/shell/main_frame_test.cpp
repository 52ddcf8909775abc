// The main window: page switching with menus, toolbars and titles, the
// navigation list, disabled commands and the frame's entry dialogs (the
// progress pane in main_frame_progress_test.cpp).
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "lumidar_version.h"
#include "calendar/aufgabe.h"
#include "calendar/current_date.h"
#include "calendar/data_files.h"
#include "calendar/feiertage.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "framework/cmd_ui.h"
#include "framework/ids.h"
#include "framework/memory_bitmap.h"
#include "framework/resources.h"
#include "shell/ie4bar.h"
#include "shell/main_frame.h"
#include "storage/ini_profile.h"
#include "tests/shell/main_frame_fixture.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/record_fixtures.h"
#include "tests/support/test_support.h"
#include "views/common/navigation_page.h"
#include "views/common/small_month_ctrl.h"
#include "views/day/tages_dlg.h"
#include "views/special_days/geburtstage_dlg.h"
#include "views/tasks/aufgaben_dlg.h"

namespace {

struct PageCase {
  int page;
  UINT dialog;
  UINT toolbar;
  bool specialDaysMenu;
  int navigationItem;
  std::string title;
};

const std::vector<UINT> kToolbar131 = {32855, 0, 32774, 32776, 32778, 0, 32816, 0, 32825, 0, 32780, 0, 57664};
const std::vector<UINT> kToolbar143 = {32784, 32786, 32789, 0, 32791, 0, 32823, 0, 32780, 0, 57664};
const std::vector<UINT> kToolbar144 = {32855, 0, 32811, 0, 32825, 0, 32780, 0, 57664};
const std::vector<UINT> kToolbar160 = {32836, 32839, 32841, 0, 32821, 0, 32780, 0, 57664};

std::vector<UINT> ButtonsOf(UINT toolbar) {
  switch (toolbar) {
    case 131: return kToolbar131;
    case 143: return kToolbar143;
    case 144: return kToolbar144;
    default: return kToolbar160;
  }
}

TEST_F(MainFrameTest, EveryPageShowsItsTemplateMenuToolbarTitleAndNavigationItem) {
  const std::vector<PageCase> cases = {
      {1, 132, 131, false, 0, "Lumidar"},
      {2, 140, 143, false, 4, "Aufgaben"},
      {3, 143, 131, false, 2, "Monatslumidar"},
      {4, 146, 144, false, 3, "Übersicht"},
      {5, 147, 131, false, 1, "Wochenlumidar"},
      {6, 160, 160, true, 5, "Geburtstage/Besondere Tage"},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE("page " + std::to_string(c.page));
    frame_->ShowPage(c.page);
    ASSERT_EQ(frame_->CurrentPage(), c.page);
    ASSERT_NE(Child().Page(), nullptr);
    EXPECT_EQ(Child().Page()->TemplateNumber(), c.dialog);
    EXPECT_TRUE(IsWindow(Child().Page()->Handle()));
    EXPECT_EQ(Child().GetText(), c.title);
    // Menu 160 has the special-day commands, menu 128 the appointment ones.
    HMENU menu = GetMenu(frame_->Handle());
    ASSERT_EQ(menu, Child().PageMenu());
    EXPECT_EQ(GetMenuState(menu, 32836, MF_BYCOMMAND) != static_cast<UINT>(-1), c.specialDaysMenu);
    EXPECT_EQ(GetMenuState(menu, 32774, MF_BYCOMMAND) != static_cast<UINT>(-1), !c.specialDaysMenu);
    EXPECT_EQ(Child().ToolbarResource(), c.toolbar);
    EXPECT_EQ(ToolbarCommands(), ButtonsOf(c.toolbar));
    EXPECT_EQ(ShownBands(), 1);

    auto* page = dynamic_cast<CNavigationPage*>(Child().Page());
    ASSERT_NE(page, nullptr);
    CSortListCtrl& nav = page->NavigationList();
    ASSERT_EQ(nav.GetItemCount(), 6);
    EXPECT_EQ(nav.NextSelectedRow(-1), c.navigationItem);
    EXPECT_EQ(nav.NextSelectedRow(c.navigationItem), -1);
    for (int row = 0; row < 6; ++row) {
      EXPECT_EQ(static_cast<UINT>(nav.GetItemData(row)), kNavigationItems[row].command);
      EXPECT_EQ(nav.GetItemText(row, 0), fw::LoadResString(kNavigationItems[row].textId));
    }
  }
}

TEST_F(MainFrameTest, SwitchingKeepsMenusAndToolbarsOnceMadeAndTheShownPageStays) {
  frame_->ShowPage(1);
  CResizeDlg* dayPage = Child().Page();
  CIE4Bar* dayBar = Child().Toolbar();
  HMENU dayMenu = Child().PageMenu();
  HWND dayWindow = dayPage->Handle();

  frame_->ShowPage(1);
  EXPECT_EQ(Child().Page(), dayPage);
  EXPECT_EQ(Child().Toolbar(), dayBar);
  EXPECT_EQ(Child().PageMenu(), dayMenu);

  // Month and day pages share toolbar 131 and menu 128: both stay.
  frame_->ShowPage(3);
  EXPECT_EQ(frame_->CurrentPage(), 3);
  EXPECT_FALSE(IsWindow(dayWindow));
  EXPECT_EQ(Child().Toolbar(), dayBar);
  EXPECT_EQ(Child().PageMenu(), dayMenu);
  EXPECT_EQ(ShownBands(), 1);

  // Another toolbar and menu take the band and the menu bar; the kept ones
  // come back unchanged, and only the shown bar answers to the toolbar's
  // number.
  frame_->ShowPage(6);
  EXPECT_NE(Child().Toolbar(), dayBar);
  EXPECT_EQ(Child().ToolbarResource(), 160u);
  EXPECT_EQ(ToolbarCommands(), kToolbar160);
  EXPECT_NE(GetMenu(frame_->Handle()), dayMenu);
  EXPECT_TRUE(IsMenu(dayMenu));
  EXPECT_FALSE(GetWindowLongPtrW(dayBar->Handle(), GWL_STYLE) & WS_VISIBLE);
  EXPECT_EQ(frame_->FindControlBar(fw::ids::kToolbar), Child().Toolbar()->Handle());
  EXPECT_EQ(ShownBands(), 1);

  frame_->ShowPage(5);
  EXPECT_EQ(Child().Toolbar(), dayBar);
  EXPECT_EQ(ToolbarCommands(), kToolbar131);
  EXPECT_EQ(GetMenu(frame_->Handle()), dayMenu);
  EXPECT_TRUE(GetWindowLongPtrW(dayBar->Handle(), GWL_STYLE) & WS_VISIBLE);
  EXPECT_EQ(frame_->FindControlBar(fw::ids::kToolbar), dayBar->Handle());
  EXPECT_EQ(ShownBands(), 1);

  // Numbers outside 1..6 change nothing.
  for (int bad : {0, 7, -1}) {
    frame_->ShowPage(bad);
    EXPECT_EQ(frame_->CurrentPage(), 5);
  }
}

BOOL CALLBACK CollectUnpainted(HWND w, LPARAM lp) {
  if (IsWindowVisible(w) && GetUpdateRect(w, nullptr, FALSE)) reinterpret_cast<std::vector<HWND>*>(lp)->push_back(w);
  return TRUE;
}

TEST_F(MainFrameTest, APageIsPaintedOnceWhenItOpens) {
  // Nothing may be left to paint once the switch returns: a second paint
  // (a scroll bar set while painting, a scroll after the paint) costs as
  // much as the first.
  frame_->ShowWindow(SW_SHOWNOACTIVATE);
  frame_->UpdateWindow();
  guitest::PumpMessages();
  for (int page : {1, 2, 3, 4, 5, 6, 1}) {
    SCOPED_TRACE("page " + std::to_string(page));
    frame_->ShowPage(page);
    std::vector<HWND> pending;
    const HWND top = Child().Page()->Handle();
    if (GetUpdateRect(top, nullptr, FALSE)) pending.push_back(top);
    EnumChildWindows(top, &CollectUnpainted, reinterpret_cast<LPARAM>(&pending));
    for (HWND w : pending) ADD_FAILURE() << "still to paint: control " << GetDlgCtrlID(w);
  }
}

TEST_F(MainFrameTest, AHiddenToolbarStaysHiddenOnTheNextPage) {
  frame_->ShowPage(1);
  frame_->Send(WM_COMMAND, fw::ids::kToolbar, 0);
  ASSERT_FALSE(frame_->IsControlBarVisible(fw::ids::kToolbar));
  for (int page : {3, 2, 1}) {
    SCOPED_TRACE("page " + std::to_string(page));
    frame_->ShowPage(page);
    EXPECT_FALSE(frame_->IsControlBarVisible(fw::ids::kToolbar));
  }
  frame_->Send(WM_COMMAND, fw::ids::kToolbar, 0);
  EXPECT_TRUE(frame_->IsControlBarVisible(fw::ids::kToolbar));
}

TEST_F(MainFrameTest, CommandsThePageDoesNotHandleAreDisabledInMenuAndToolbar) {
  // The month page shares toolbar 131: new and print always, the entry
  // commands with a selected entry; it handles no task command.
  frame_->ShowPage(3);
  frame_->UpdateCommandUI();
  CIE4Bar* bar = Child().Toolbar();
  ASSERT_NE(bar, nullptr);
  for (UINT id : {32774u, 32825u}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(bar->IsButtonEnabled(id));
    EXPECT_FALSE(MenuStateAfterOpening(id) & MF_GRAYED);
  }
  for (UINT id : {32776u, 32778u, 32816u}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(bar->IsButtonEnabled(id));
    EXPECT_TRUE(MenuStateAfterOpening(id) & MF_GRAYED);
  }
  for (UINT id : {static_cast<UINT>(ID_AUFGABE_NEU), static_cast<UINT>(ID_AUFGABEN_DRUCKEN)}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(MenuStateAfterOpening(id) & MF_GRAYED);
  }
  // The frame's own commands are on.
  EXPECT_TRUE(bar->IsButtonEnabled(32855));
  EXPECT_TRUE(bar->IsButtonEnabled(57664));
  EXPECT_FALSE(MenuStateAfterOpening(32855) & MF_GRAYED);

  // The day page: new and print always, the rest with a selected entry.
  frame_->ShowPage(1);
  frame_->UpdateCommandUI();
  bar = Child().Toolbar();
  ASSERT_NE(bar, nullptr);
  for (UINT id : {32774u, 32825u}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(bar->IsButtonEnabled(id));
    EXPECT_FALSE(MenuStateAfterOpening(id) & MF_GRAYED);
  }
  for (UINT id : {32776u, 32778u, 32816u}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(bar->IsButtonEnabled(id));
    EXPECT_TRUE(MenuStateAfterOpening(id) & MF_GRAYED);
  }
}

// The settings command is on for every page and opens the sheet; OK shows
// the new settings on the day page at once.
TEST_F(MainFrameTest, SettingsCommandOnEveryPageAndOkRefreshesTheDayPage) {
  for (int page = kPageCount; page >= 1; --page) {
    SCOPED_TRACE(page);
    frame_->ShowPage(page);
    frame_->UpdateCommandUI();
    CIE4Bar* bar = Child().Toolbar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsButtonEnabled(ID_EINSTELLUNGEN));
    EXPECT_FALSE(MenuStateAfterOpening(ID_EINSTELLUNGEN) & MF_GRAYED);
  }

  // The day page on 1 May with only Neujahr switched on.
  {
    CIniProfile ini;
    ini.SetString(kFeiertageKey, "1");
  }
  CurrentDate(CDatum(1, 5, 2026));
  frame_->ShowPage(2);
  frame_->ShowPage(1);
  auto* day = dynamic_cast<CTagesDlg*>(Child().Page());
  ASSERT_NE(day, nullptr);
  auto maifeiertag = [day] {
    int n = 0;
    for (int i = 0; i < day->DayView().Count(); ++i) n += day->DayView().Entry(i).Text == "Maifeiertag";
    return n;
  };
  EXPECT_EQ(maifeiertag(), 0);

  std::string caption;
  guitest::ModalDriver driver({[&](HWND sheet) {
    caption = guitest::TextOf(sheet);
    SendMessageW(sheet, PSM_SETCURSEL, 2, 0);
    HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    HWND list = GetDlgItem(page, IDC_FEIERTAGE_LISTE);
    RECT row{};
    SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
    const LPARAM at = MAKELPARAM(row.left + 6, (row.top + row.bottom) / 2);
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(list, WM_LBUTTONUP, 0, at);
    guitest::PressButton(sheet, IDOK);
  }});
  frame_->Send(WM_COMMAND, MAKEWPARAM(ID_EINSTELLUNGEN, 0), 0);
  EXPECT_FALSE(driver.GaveUp());
  EXPECT_EQ(caption, "Programmeinstellungen");
  EXPECT_EQ(CIniProfile().GetString(kFeiertageKey, ""), "1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_EQ(maifeiertag(), 1);
}

// "Heute anzeigen" on the day page moves that page to today.
TEST_F(MainFrameTest, HeuteOnTheDayPageGoesToToday) {
  CurrentDate(CDatum(1, 1, 2001));
  frame_->ShowPage(1);
  auto* day = dynamic_cast<CTagesDlg*>(Child().Page());
  ASSERT_NE(day, nullptr);
  EXPECT_EQ(day->PageDate(), CDatum(1, 1, 2001));
  frame_->Send(WM_COMMAND, MAKEWPARAM(32855, 0), 0);
  guitest::PumpMessages();
  CDatum today;
  today.SetToday();
  EXPECT_EQ(frame_->CurrentPage(), 1);
  EXPECT_EQ(Child().Page(), day);
  EXPECT_EQ(day->PageDate(), today);
  EXPECT_EQ(CurrentDate(), today);
  EXPECT_EQ(day->Calendar()->GetSelectedDate(), today);
}

TEST_F(MainFrameTest, NavigationClickAndPageCommandsSwitchThePage) {
  frame_->ShowPage(1);
  auto* page = dynamic_cast<CNavigationPage*>(Child().Page());
  ASSERT_NE(page, nullptr);
  page->NavigationList().SelectRow(2);  // "Monatslumidar"
  NMHDR nm{page->NavigationList().Handle(), static_cast<UINT_PTR>(IDC_NAVIGATION), static_cast<UINT>(NM_CLICK)};
  page->Send(WM_NOTIFY, IDC_NAVIGATION, reinterpret_cast<LPARAM>(&nm));
  guitest::PumpMessages();
  EXPECT_EQ(frame_->CurrentPage(), 3);

  struct { UINT command; int page; } commands[] = {
      {32782, 2}, {32803, 4}, {32805, 5}, {32835, 6}, {32772, 1}};
  for (const auto& c : commands) {
    frame_->Send(WM_COMMAND, MAKEWPARAM(c.command, 0), 0);
    EXPECT_EQ(frame_->CurrentPage(), c.page) << c.command;
  }
}

TEST_F(MainFrameTest, HeuteOnAnotherPageOpensTheDayPageOnToday) {
  frame_->ShowPage(3);
  CDatum other;
  other.SetToday();
  CurrentDate(CDatum(1, 1, 2001));
  frame_->Send(WM_COMMAND, MAKEWPARAM(32855, 0), 0);
  guitest::PumpMessages();
  EXPECT_EQ(frame_->CurrentPage(), 1);
  EXPECT_TRUE(CurrentDate() == other);
}

// Stands in for the user in the appointment dialog the frame hands the pages.
class TypingEditors : public IEntryEditors {
 public:
  bool EditTermin(CTermin& termin, bool isNew, HWND owner) override {
    owners.push_back(owner);
    news.push_back(isNew);
    termin.SetText(isNew ? "Neu" : "Geändert");
    return true;
  }
  bool EditAufgabe(CAufgabe&, bool, HWND) override { return false; }
  bool EditSpezialDay(CSpezialDay&, bool, HWND) override { return false; }
  std::vector<HWND> owners;
  std::vector<bool> news;
};

// A toolbar command reaches the day page through the frame, the page opens
// the frame's dialog over the main window and the record lands in the file.
TEST_F(MainFrameTest, DayPageCommandsOpenTheFramesEntryDialogs) {
  TypingEditors editors;
  frame_->SetEntryEditors(&editors);
  CurrentDate(CDatum(12, 3, 2026));
  frame_->ShowPage(1);
  frame_->Send(WM_COMMAND, MAKEWPARAM(ID_TERMIN_NEU, 0), 0);
  guitest::PumpMessages();
  ASSERT_EQ(editors.owners.size(), 1u);
  EXPECT_EQ(editors.owners[0], frame_->Handle());
  EXPECT_TRUE(editors.news[0]);
  CTermin stored;
  ASSERT_TRUE(stored.ReadAt(0));
  EXPECT_EQ(stored.GetText(), "Neu");
  EXPECT_EQ(stored.Beginn, CDatum(12, 3, 2026));
  auto* day = dynamic_cast<CTagesDlg*>(Child().Page());
  ASSERT_NE(day, nullptr);
  EXPECT_EQ(day->DayView().Count(), 1);

  // A page made anew after a switch still has them.
  frame_->ShowPage(3);
  frame_->ShowPage(1);
  frame_->Send(WM_COMMAND, MAKEWPARAM(ID_TERMIN_NEU, 0), 0);
  guitest::PumpMessages();
  EXPECT_EQ(editors.owners.size(), 2u);
  EXPECT_EQ(CTermin().GetRecordCount(), 2);
  frame_->SetEntryEditors(nullptr);
}

// The month page gets the frame's dialogs too: a new all-day appointment on
// the first of the month, over the main window.
TEST_F(MainFrameTest, MonthPageCommandsOpenTheFramesEntryDialogs) {
  TypingEditors editors;
  frame_->SetEntryEditors(&editors);
  CurrentDate(CDatum(12, 3, 2026));
  frame_->ShowPage(3);
  frame_->Send(WM_COMMAND, MAKEWPARAM(ID_TERMIN_NEU, 0), 0);
  guitest::PumpMessages();
  ASSERT_EQ(editors.owners.size(), 1u);
  EXPECT_EQ(editors.owners[0], frame_->Handle());
  CTermin stored;
  ASSERT_TRUE(stored.ReadAt(0));
  EXPECT_EQ(stored.GetText(), "Neu");
  EXPECT_EQ(stored.Beginn, CDatum(1, 3, 2026));
  EXPECT_EQ(stored.Ganztags, 1);
  frame_->SetEntryEditors(nullptr);
}

// Without a stand-in the frame opens the program's own appointment dialog:
// the user types a text and confirms, and the appointment is in the file.
TEST_F(MainFrameTest, NewAppointmentOnTheDayPageOpensTheAppointmentDialog) {
  CurrentDate(CDatum(12, 3, 2026));
  frame_->ShowPage(1);
  std::string caption;
  guitest::ModalDriver driver({
      [&](HWND dialog) {
        caption = guitest::TextOf(dialog);
        ASSERT_NE(GetDlgItem(dialog, IDC_TERMIN_TEXT), nullptr) << "not the appointment dialog";
        SetDlgItemTextW(dialog, IDC_TERMIN_TEXT, L"Zahnarzt Dr. Müller");
        guitest::PressButton(dialog, IDOK);
      },
  });
  frame_->Send(WM_COMMAND, MAKEWPARAM(ID_TERMIN_NEU, 0), 0);
  guitest::PumpMessages();
  EXPECT_FALSE(driver.GaveUp());
  EXPECT_EQ(driver.StepsRun(), 1u);
  CTermin stored;
  ASSERT_TRUE(stored.ReadAt(0)) << "dialog caption: " << caption;
  EXPECT_EQ(stored.GetText(), "Zahnarzt Dr. Müller");
  EXPECT_EQ(stored.Beginn, CDatum(12, 3, 2026));
}

// The task and special-days pages get the frame's dialogs too: a command
// through the frame opens them over the main window and the record lands in
// its file and list.
TEST_F(MainFrameTest, TaskAndSpecialDaysPagesOpenTheFramesEntryDialogs) {
  class Editors : public IEntryEditors {
   public:
    bool EditTermin(CTermin&, bool, HWND) override { return false; }
    bool EditAufgabe(CAufgabe& task, bool isNew, HWND owner) override {
      owners.push_back(owner);
      task.SetName(isNew ? "Neue Aufgabe" : "?");
      return true;
    }
    bool EditSpezialDay(CSpezialDay& day, bool isNew, HWND owner) override {
      owners.push_back(owner);
      day.SetName(isNew ? "Neuer Tag" : "?");
      day.Datum = CDatum(3, 5, 1980);
      return true;
    }
    std::vector<HWND> owners;
  } editors;
  frame_->SetEntryEditors(&editors);

  frame_->ShowPage(CAufgabenDlg::kPageNumber);
  frame_->Send(WM_COMMAND, MAKEWPARAM(ID_AUFGABE_NEU, 0), 0);
  guitest::PumpMessages();
  auto* tasks = dynamic_cast<CAufgabenDlg*>(Child().Page());
  ASSERT_NE(tasks, nullptr);
  EXPECT_EQ(tasks->TaskList().GetItemCount(), 1);
  CAufgabe task;
  ASSERT_TRUE(task.ReadAt(0));
  EXPECT_EQ(task.GetName(), "Neue Aufgabe");

  frame_->ShowPage(CGeburtstageDlg::kPageNumber);
  frame_->Send(WM_COMMAND, MAKEWPARAM(ID_TAG_NEU, 0), 0);
  guitest::PumpMessages();
  auto* days = dynamic_cast<CGeburtstageDlg*>(Child().Page());
  ASSERT_NE(days, nullptr);
  EXPECT_EQ(days->DayList().GetItemCount(), 1);
  CSpezialDay day;
  ASSERT_TRUE(day.ReadAt(0));
  EXPECT_EQ(day.GetName(), "Neuer Tag");

  EXPECT_EQ(editors.owners, (std::vector<HWND>{frame_->Handle(), frame_->Handle()}));
  frame_->SetEntryEditors(nullptr);
}

// The frame's own editors open the day list over the main window.
TEST_F(MainFrameTest, TheFramesEditorsOpenTheDayList) {
  std::string caption;
  guitest::ModalDriver driver({
      [&](HWND dialog) {
        caption = guitest::TextOf(dialog);
        ASSERT_NE(GetDlgItem(dialog, IDC_TAGESLISTE_NEU), nullptr) << "not the day list";
        guitest::PressButton(dialog, IDOK);
      },
  });
  ASSERT_NE(frame_->EntryEditors(), nullptr);
  EXPECT_FALSE(frame_->EntryEditors()->ShowDayList(CDatum(12, 3, 2026), frame_->Handle()));
  EXPECT_FALSE(driver.GaveUp());
  EXPECT_EQ(driver.StepsRun(), 1u);
  EXPECT_EQ(caption, "Tagesliste");
}

// The year page asks the frame's own dialogs for the day list, too.
TEST_F(MainFrameTest, TheYearPageOpensTheDayListThroughTheFrame) {
  frame_->ShowPage(4);
  std::string caption;
  guitest::ModalDriver driver({
      [&](HWND dialog) {
        caption = guitest::TextOf(dialog);
        guitest::PressButton(dialog, IDOK);
      },
  });
  frame_->Send(WM_COMMAND, MAKEWPARAM(ID_TAGESLISTE, 0), 0);
  guitest::PumpMessages();
  EXPECT_FALSE(driver.GaveUp());
  EXPECT_EQ(driver.StepsRun(), 1u);
  EXPECT_EQ(caption, "Tagesliste");
}

TEST(MainFrameTexts, VersionLabelsAndButtonWidths) {
  // The about box shows the build's one version number.
  EXPECT_EQ(CMainFrame::VersionText(), LUMIDAR_VERSION);
  EXPECT_NE(CMainFrame::AboutMarkup().find("<strong>Vivazuzoridod</strong>"), std::string::npos);
  EXPECT_NE(CMainFrame::AboutMarkup().find("Version " LUMIDAR_VERSION), std::string::npos);
  EXPECT_EQ(CIE4Bar::ButtonLabel(1), "NO TEXT");
  EXPECT_EQ(CIE4Bar::ButtonLabel(32855), "Heute");
  struct { int screen, buttons, separators, width; } widths[] = {
      {1280, 9, 4, 100}, {800, 9, 4, 84}, {300, 9, 4, 30}, {0, 9, 4, 50}, {1024, 0, 0, 100}};
  for (const auto& w : widths) EXPECT_EQ(CIE4Bar::MaxButtonWidth(w.screen, w.buttons, w.separators), w.width);
}

}  // namespace
