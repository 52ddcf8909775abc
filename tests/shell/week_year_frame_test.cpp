// The week and year pages in the main window: the frame's entry dialogs
// reach the week page, a double click on a day's title there switches the
// frame to the day page on that day, and the year page hears of the day
// list through the frame's editors when they open one.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/current_date.h"
#include "calendar/termin.h"
#include "res/resource.h"
#include "shell/main_frame.h"
#include "tests/support/gui/frame_support.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/gui/page_support.h"
#include "tests/support/test_support.h"
#include "views/common/small_month_ctrl.h"
#include "views/day/tages_dlg.h"
#include "views/week/wochen_dlg.h"
#include "views/year/jahres_dlg.h"

namespace {

class WeekYearFrameTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    guitest::InitControls();
    frame_ = new CMainFrame(guitest::TestFrameOptions("weekyear_test"));
    ASSERT_TRUE(frame_->LoadFrame(128, WS_OVERLAPPEDWINDOW));
    frame_->SetAutoDelete(true);
    // The appointment dialog gets a text typed; the day lists change nothing.
    editors_.onTermin = [](CTermin& termin) {
      termin.SetText("Aus dem Rahmen");
      return true;
    };
    frame_->SetEntryEditors(&editors_);
  }
  void TearDown() override {
    if (frame_ && frame_->Handle()) {
      frame_->SetEntryEditors(nullptr);
      frame_->DestroyWindow();
    }
    guitest::PumpMessages();
    ClearCurrentDate();
    DataFolderTest::TearDown();
  }

  guitest::FakeEditors editors_;
  CMainFrame* frame_ = nullptr;
};

TEST_F(WeekYearFrameTest, WeekPageTakesTheFramesDialogsAndATitleOpensTheDayPage) {
  CurrentDate(CDatum(31, 3, 2004));
  frame_->ShowPage(5);
  auto* week = dynamic_cast<CWochenDlg*>(frame_->ChildFrame()->Page());
  ASSERT_NE(week, nullptr);
  EXPECT_EQ(week->Monday(), CDatum(29, 3, 2004));

  frame_->Send(WM_COMMAND, MAKEWPARAM(ID_TERMIN_NEU, 0), 0);
  guitest::PumpMessages();
  ASSERT_EQ(editors_.owners.size(), 1u);
  EXPECT_EQ(editors_.owners[0], frame_->Handle());
  CTermin stored;
  ASSERT_TRUE(stored.ReadAt(0));
  EXPECT_EQ(stored.GetText(), "Aus dem Rahmen");
  EXPECT_EQ(stored.Beginn, CDatum(29, 3, 2004));
  EXPECT_EQ(week->Day(0).Count(), 1);

  COneDayCtrl& thursday = week->Day(3);
  thursday.EnsureLayout();
  const LPARAM title = MAKELPARAM(20, thursday.Metrics().rowHeight / 2 + 1);
  SendMessageW(thursday.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, title);
  SendMessageW(thursday.Handle(), WM_LBUTTONUP, 0, title);
  SendMessageW(thursday.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, title);
  SendMessageW(thursday.Handle(), WM_LBUTTONUP, 0, title);
  guitest::PumpMessages();
  EXPECT_EQ(frame_->CurrentPage(), 1);
  auto* day = dynamic_cast<CTagesDlg*>(frame_->ChildFrame()->Page());
  ASSERT_NE(day, nullptr);
  EXPECT_EQ(day->PageDate(), CDatum(1, 4, 2004));
}

TEST_F(WeekYearFrameTest, YearPageOpensTheDayListOfTheFramesEditors) {
  CurrentDate(CDatum(31, 3, 2004));
  frame_->ShowPage(4);
  auto* year = dynamic_cast<CJahresDlg*>(frame_->ChildFrame()->Page());
  ASSERT_NE(year, nullptr);
  EXPECT_EQ(year->Year(), 2004);
  frame_->Send(WM_COMMAND, MAKEWPARAM(ID_TAGESLISTE, 0), 0);
  guitest::PumpMessages();
  ASSERT_EQ(editors_.dayLists.size(), 1u);
  EXPECT_EQ(editors_.dayLists[0], year->SelectedDate());
  EXPECT_EQ(editors_.owners.back(), frame_->Handle());
}

}  // namespace
