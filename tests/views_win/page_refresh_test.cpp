// Every page fills itself again from the files on Refresh(): what changed
// in the files shows, the entry or row the user selected stays selected
// where it still exists (and nothing else inherits its selection), and the
// scroll position and sort order stay.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "calendar/aufgabe.h"
#include "calendar/current_date.h"
#include "calendar/data_files.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "framework/frame_wnd.h"
#include "tests/support/adressbuch_fixture.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/gui/page_support.h"
#include "tests/support/record_fixtures.h"
#include "views/common/small_month_ctrl.h"
#include "views/day/tages_dlg.h"
#include "views/month/monats_dlg.h"
#include "views/special_days/geburtstage_dlg.h"
#include "views/tasks/aufgaben_dlg.h"
#include "views/week/wochen_dlg.h"
#include "views/year/jahres_dlg.h"

namespace guitest {
namespace {

// A Tuesday.
const CDatum kDay(12, 5, 2026);

class PageRefreshTest : public AdressbuchFolderTest {
 protected:
  void SetUp() override {
    AdressbuchFolderTest::SetUp();
    InitControls();
    CurrentDate(kDay);
    ASSERT_TRUE(frame_.Create("Lumidar", WS_OVERLAPPEDWINDOW, RECT{0, 0, 1100, 640}));
  }
  void TearDown() override {
    holder_.reset();
    frame_.DestroyWindow();
    PumpMessages();
    ClearCurrentDate();
    AdressbuchFolderTest::TearDown();
  }
  template <class Page>
  Page& Open() {
    Page& page = CreatePage<Page>(holder_, frame_.Handle(), nullptr);
    PumpMessages();
    return page;
  }

  HostFrame frame_;
  PagePtr holder_;
};

std::string SelectedText(CLumidarDayContainer& view) {
  const int index = view.Selection().Index;
  return index >= 0 && index < view.Count() ? view.Entry(index).Text : std::string();
}

void ClickEntry(CLumidarDayContainer& view, const std::string& text) {
  view.EnsureLayout();
  view.Grid().EnsureLayout();
  for (int i = 0; i < view.Count(); ++i) {
    if (view.Entry(i).Text != text) continue;
    const RECT r = view.Grid().EntryRect(i);
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageW(view.Grid().Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(view.Grid().Handle(), WM_LBUTTONUP, 0, at);
    return;
  }
  ADD_FAILURE() << "no entry " << text;
}

// The day page: the selected appointment and task follow their records to
// their new places; a slot taken over by another record after a compaction
// does not pass the selection on.
TEST_F(PageRefreshTest, DayPageKeepsTheSelectedEntryAndTaskAndTheGridsFirstRow) {
  struct Case {
    const char* what;
    std::function<void(int a, int b)> change;
    const char* selected;  // the entry selected afterwards, "" none
  };
  const Case cases[] = {
      {"an appointment before it deleted", [](int a, int) { FreeSlot<CTermin>(a); }, "Zahnarzt"},
      {"a new one added", [](int, int) { AddTermin({kDay, kDay, "Neu am Morgen", CZeit(7, 0), CZeit(7, 30)}); },
       "Zahnarzt"},
      {"the selected one deleted", [](int, int b) { FreeSlot<CTermin>(b); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TerminFile().SetRecordCount(0);
    AufgabenFile().SetRecordCount(0);
    const int a = AddTermin({kDay, kDay, "Frühstück", CZeit(8, 0), CZeit(8, 30)});
    const int b = AddTermin({kDay, kDay, "Zahnarzt", CZeit(10, 0), CZeit(10, 30)});
    AddTermin({kDay, kDay, "Kino", CZeit(20, 0), CZeit(20, 30)});
    const int t1 = AddAufgabe({"Steuer"});
    AddAufgabe({"Einkaufen"});
    CTagesDlg& page = Open<CTagesDlg>();
    page.DayView().Grid().SetFirstRow(14);
    ClickEntry(page.DayView(), "Zahnarzt");
    ASSERT_EQ(SelectedText(page.DayView()), "Zahnarzt");
    page.TaskList().SelectRow(1);
    c.change(a, b);
    FreeSlot<CAufgabe>(t1);
    AddAufgabe({"Neue Aufgabe"});

    page.Refresh();
    EXPECT_EQ(SelectedText(page.DayView()), c.selected);
    EXPECT_EQ(page.DayView().Grid().FirstRow(), 14);
    const int row = page.SelectedTaskRow();
    ASSERT_GE(row, 0);
    EXPECT_EQ(page.TaskList().GetCellText(row, 0), "Einkaufen");
    EXPECT_EQ(page.TaskList().GetItemCount(), 2);
  }
}

TEST_F(PageRefreshTest, AfterACompactionNoOtherAppointmentInheritsTheSelection) {
  const int a = AddTermin({kDay, kDay, "Frühstück", CZeit(8, 0), CZeit(8, 30)});
  AddTermin({kDay, kDay, "Zahnarzt", CZeit(10, 0), CZeit(10, 30)});
  AddTermin({kDay, kDay, "Kino", CZeit(20, 0), CZeit(20, 30)});
  CTagesDlg& page = Open<CTagesDlg>();
  page.DayView().Grid().SetFirstRow(14);
  ClickEntry(page.DayView(), "Zahnarzt");
  ASSERT_EQ(SelectedText(page.DayView()), "Zahnarzt");
  // Another program deletes the first one and compacts: every record moves.
  FreeSlot<CTermin>(a);
  CTermin work;
  ASSERT_TRUE(work.Compact());
  page.Refresh();
  const std::string selected = SelectedText(page.DayView());
  // Where record numbers are slots the selection cannot follow; it never
  // lands on another appointment.
  EXPECT_TRUE(selected == "Zahnarzt" || selected.empty()) << selected;
  EXPECT_EQ(page.DayView().Count(), 2);
}

TEST_F(PageRefreshTest, WeekPageKeepsTheSelectedEntryOfItsDay) {
  AddTermin({kDay, kDay, "Zahnarzt", CZeit(10, 0), CZeit(10, 30)});
  AddTermin({kDay, kDay, "Kino", CZeit(20, 0), CZeit(20, 30)});
  CWochenDlg& page = Open<CWochenDlg>();
  COneDayCtrl& tuesday = page.Day(1);
  tuesday.EnsureLayout();
  ASSERT_EQ(tuesday.Count(), 2);
  tuesday.SelectEntry(1);
  ASSERT_EQ(tuesday.Entry(1).Text, "Kino");
  // Sorted before it: "Kino" moves one place down.
  AddTermin({kDay, kDay, "Frühstück", CZeit(8, 0), CZeit(8, 30)});
  page.Refresh();
  ASSERT_EQ(tuesday.Count(), 3);
  ASSERT_GE(tuesday.Selected(), 0);
  EXPECT_EQ(tuesday.Entry(tuesday.Selected()).Text, "Kino");
  EXPECT_EQ(tuesday.Selected(), 2);
  for (int day : {0, 2, 3, 4, 5, 6}) EXPECT_EQ(page.Day(day).Selected(), -1) << day;
}

TEST_F(PageRefreshTest, MonthPageKeepsTheSelectedDayEntryAndScroll) {
  AddTermin({kDay, kDay, "Zahnarzt", CZeit(10, 0), CZeit(10, 30)});
  CMonatsDlg& page = Open<CMonatsDlg>();
  CLumidarMonthCtrl& grid = page.Grid();
  grid.EnsureLayout();
  const int day = grid.DayIndexOf(kDay);
  const RECT bar = grid.BarRectOf(day, 0);
  const LPARAM at = MAKELPARAM((bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2);
  SendMessageW(grid.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(grid.Handle(), WM_LBUTTONUP, 0, at);
  ASSERT_EQ(grid.SelectedKey().text, "Zahnarzt");
  const int scroll = grid.ScrollPos();
  // An all-day appointment sorts before the timed one: it moves a line down.
  CTermin allDay;
  allDay.Init();
  allDay.Beginn = kDay;
  allDay.Ende = kDay;
  allDay.Ganztags = 1;
  allDay.SetText("Urlaub");
  ASSERT_TRUE(allDay.AddRecord());
  page.Refresh();
  EXPECT_EQ(grid.SelectedDate(), kDay);
  EXPECT_EQ(grid.SelectedLine(), 1);
  EXPECT_EQ(grid.SelectedKey().text, "Zahnarzt");
  EXPECT_EQ(grid.ScrollPos(), scroll);
}

// The task and special-day lists: the selected row by its record, the
// column the user sorted by and the first row shown.
TEST_F(PageRefreshTest, ListPagesKeepTheSelectedRowTheSortAndTheScroll) {
  for (int i = 0; i < 40; ++i) AddAufgabe({"Aufgabe " + std::to_string(100 + i)});
  CAufgabenDlg& tasks = Open<CAufgabenDlg>();
  CSortListCtrl& list = tasks.TaskList();
  // Sorted by the task's name, which the page itself never sorts by.
  ClickHeader(list, 1);
  ASSERT_EQ(list.SortColumn(), 1);
  list.EnsureVisible(39);
  const int top = list.TopRow();
  ASSERT_GT(top, 0);
  list.SelectRow(30);
  ASSERT_EQ(list.GetCellText(30, 1), "Aufgabe 130");
  FreeSlot<CAufgabe>(0);  // "Aufgabe 100", above it
  AddAufgabe({"Aufgabe 099"});
  tasks.Refresh();
  ASSERT_GE(tasks.SelectedRow(), 0);
  EXPECT_EQ(list.GetCellText(tasks.SelectedRow(), 1), "Aufgabe 130");
  EXPECT_EQ(list.SortColumn(), 1);
  EXPECT_EQ(list.GetCellText(0, 1), "Aufgabe 099");
  EXPECT_EQ(list.TopRow(), top);

  AddSpezialDay({"Anna", CDatum(3, 2, 1990)});
  const int otto = AddSpezialDay({"Otto", CDatum(9, 9, 1970)});
  AddSpezialDay({"Paula", CDatum(1, 12, 1985)});
  CGeburtstageDlg& days = Open<CGeburtstageDlg>();
  CSortListCtrl& dayList = days.DayList();
  CSpezialDay ottoDay;
  ASSERT_TRUE(ottoDay.ReadAt(otto));
  for (int r = 0; r < dayList.GetItemCount(); ++r)
    if (dayList.GetItemData(r) == ottoDay.Nummer) dayList.SelectRow(r);
  ASSERT_GE(days.SelectedRow(), 0);
  const std::string person = dayList.GetCellText(days.SelectedRow(), 0);
  AddSpezialDay({"Berta", CDatum(1, 1, 1960)});
  days.Refresh();
  ASSERT_EQ(dayList.GetItemCount(), 4);
  ASSERT_GE(days.SelectedRow(), 0);
  EXPECT_EQ(dayList.GetCellText(days.SelectedRow(), 0), person);
  FreeSlot<CSpezialDay>(otto);
  days.Refresh();
  EXPECT_EQ(days.SelectedRow(), -1);
}

TEST_F(PageRefreshTest, YearPageMarksFromTheFilesAndKeepsItsSelectedDay) {
  CJahresDlg& page = Open<CJahresDlg>();
  const CDatum selected = page.SelectedDate();
  auto marked = [&page](const CDatum& d) {
    return page.Calendar(d.GetMonth() - 1)->State().Slot(d.GetDay() - 1).marked;
  };
  const CDatum later(20, 8, 2026);
  ASSERT_FALSE(marked(later));
  AddTermin({later, later, "Sommerfest", CZeit(18, 0), CZeit(18, 30)});
  page.Refresh();
  EXPECT_TRUE(marked(later));
  EXPECT_EQ(page.SelectedDate(), selected);
}

}  // namespace
}  // namespace guitest
