#pragma once
// The day page on real windows in a hidden frame, on a private data folder
// with the address book beside it; holidays New Year and 1 May shown. The
// entry dialogs are stood in for by FakeEditors.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calendar/aufgabe.h"
#include "calendar/aufraeumen.h"
#include "calendar/current_date.h"
#include "calendar/data_files.h"
#include "calendar/erinnerungen.h"
#include "calendar/feiertage.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "framework/cmd_ui.h"
#include "framework/frame_wnd.h"
#include "framework/memory_bitmap.h"
#include "platform/file.h"
#include "res/resource.h"
#include "storage/ini_profile.h"
#include "tests/support/adressbuch_fixture.h"
#include "tests/support/gui/command_support.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/gui/page_support.h"
#include "tests/support/gui/print_recorder.h"
#include "tests/support/record_fixtures.h"
#include "toolkit/html_message_box.h"
#include "toolkit/link_button_ctrl.h"
#include "views/common/small_month_ctrl.h"
#include "views/day/tages_dlg.h"

namespace guitest {

constexpr COLORREF kNotDone = RGB(255, 128, 128);
constexpr COLORREF kDone = RGB(32, 255, 128);
constexpr COLORREF kHolidayBox = RGB(210, 210, 160);

using TestPage = RecordingPage<CTagesDlg>;

class DayPageTest : public AdressbuchFolderTest {
 protected:
  void SetUp() override {
    AdressbuchFolderTest::SetUp();
    InitControls();
    ASSERT_TRUE(LoadMessageBoxLibrary());
    ShowHolidays({CFeiertage::kNeujahr, CFeiertage::kMaifeiertag});
    NextReminder(true);
    ASSERT_TRUE(frame_.Create("Lumidar", WS_OVERLAPPEDWINDOW, RECT{0, 0, 1100, 640}));
  }
  void TearDown() override {
    holder_.reset();
    frame_.DestroyWindow();
    PumpMessages();
    ClearCurrentDate();
    NextReminder(true);
    AdressbuchFolderTest::TearDown();
  }

  TestPage& Open(const CDatum& date) {
    holder_.reset();
    CurrentDate(date);
    page_ = &CreatePage<TestPage>(holder_, frame_.Handle(), &editors_);
    PumpMessages();
    Layout();
    return *page_;
  }

  CLumidarDayContainer& View() { return page_->DayView(); }
  void Layout() {
    View().EnsureLayout();
    View().Grid().EnsureLayout();
    View().Strip().EnsureLayout();
  }
  // The texts shown in the day view, in array order ("" for removed ones).
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (int i = 0; i < View().Count(); ++i) out.push_back(View().Entry(i).Text);
    return out;
  }
  int IndexOf(const std::string& text) {
    for (int i = 0; i < View().Count(); ++i)
      if (View().Entry(i).Text == text) return i;
    return -1;
  }
  std::vector<std::string> TaskRows() {
    std::vector<std::string> out;
    for (int row = 0; row < page_->TaskList().GetItemCount(); ++row)
      out.push_back(page_->TaskList().GetCellText(row, 0));
    return out;
  }
  bool Marked(int day) { return page_->Calendar()->State().Slot(day - 1).marked; }

  static void DoubleClick(HWND control, POINT pt) {
    DoubleClickAt(control, pt);
    PumpMessages();  // the open message, then the command it posts
    PumpMessages();
  }
  // The middle of a grid row, right of the time column.
  POINT RowPoint(int row) {
    Layout();
    const dayview::Metrics& m = View().Grid().Metrics();
    return POINT{m.timeColumnWidth + 40, (row - View().Grid().FirstRow()) * m.rowHeight + m.rowHeight / 2};
  }
  void ShowRow(int row) {
    View().Grid().SetFirstRow(row > 10 ? row - 10 : 0);
    Layout();
  }
  // Selects an entry with a click on its box (strip or grid).
  void ClickEntry(int index) {
    Layout();
    const bool allDay = View().Entry(index).IsAllDay();
    HWND control = allDay ? View().Strip().Handle() : View().Grid().Handle();
    const RECT box = allDay ? View().Strip().EntryRect(index) : View().Grid().EntryRect(index);
    ASSERT_LT(box.left, box.right) << "entry " << index << " has no box";
    ClickAt(control, POINT{box.right - 3, box.bottom - 3});
  }
  void DoubleClickEntry(int index) {
    Layout();
    const bool allDay = View().Entry(index).IsAllDay();
    HWND control = allDay ? View().Strip().Handle() : View().Grid().Handle();
    const RECT box = allDay ? View().Strip().EntryRect(index) : View().Grid().EntryRect(index);
    ASSERT_LT(box.left, box.right) << "entry " << index << " has no box";
    DoubleClick(control, POINT{box.right - 3, box.bottom - 3});
  }
  void Command(UINT id) { SendCommand(page_->Handle(), id); }
  // A command answered in the message box by the button.
  void CommandAnswered(UINT id, int button) { SendCommandAnswered(page_->Handle(), id, button); }
  bool Enabled(UINT id) { return CommandEnabled(*page_, id); }

  HostFrame frame_;
  FakeEditors editors_;
  PagePtr holder_;
  TestPage* page_ = nullptr;
};

}  // namespace guitest
