// The views follow the data files: what the companion (another process)
// writes shows on the page without any user action, an open day list
// follows as well, neither refreshes while one of its commands waits in a
// dialog, and "Jetzt aufräumen" in the settings refreshes the shown page at
// once.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calendar/current_date.h"
#include "calendar/termin.h"
#include "dialogs/termin_list_dlg.h"
#include "framework/text.h"
#include "res/resource.h"
#include "shell/main_frame.h"
#include "tests/support/child_process.h"
#include "tests/support/gui/frame_support.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/record_fixtures.h"
#include "tests/support/test_support.h"
#include "toolkit/html_message_box.h"
#include "toolkit/toolkit.h"
#include "views/common/small_month_ctrl.h"
#include "views/day/tages_dlg.h"
#include "views/month/monats_dlg.h"
#include "views/week/wochen_dlg.h"
#include "views/year/jahres_dlg.h"

namespace {

using guitest::ModalDriver;

// How long a test waits for a view to follow; the frame polls every 250 ms.
constexpr DWORD kFollowMs = 5000;

// Stands in for the entry dialogs: `during` runs while the "dialog" is
// open; nothing is ever confirmed.
class WaitingEditors : public IEntryEditors {
 public:
  bool EditTermin(CTermin&, bool, HWND) override {
    if (during) during();
    return false;
  }
  bool EditAufgabe(CAufgabe&, bool, HWND) override { return false; }
  bool EditSpezialDay(CSpezialDay&, bool, HWND) override { return false; }
  std::function<void()> during;
};

bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  for (;;) {
    guitest::PumpMessages();
    if (condition()) return true;
    if (GetTickCount64() > end) return false;
    Sleep(20);
  }
}

// Keeps the message loop running for a while, as an open dialog does.
void PumpFor(DWORD ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  while (GetTickCount64() < end) {
    guitest::PumpMessages();
    Sleep(20);
  }
}

// The companion (lumidar-cli.exe, built beside this test program) as a
// script runs it; its exit status.
DWORD RunCompanion(const std::string& args) {
  const std::string self = SelfExecutablePath();
  std::wstring line = L"\"" + fw::Widen(self.substr(0, self.find_last_of("\\/") + 1)) + L"lumidar-cli.exe\" " +
                      fw::Widen(args);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  std::vector<wchar_t> buffer(line.begin(), line.end());
  buffer.push_back(0);
  if (!CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                      &info))
    return 99;
  DWORD exitCode = 98;
  if (WaitForSingleObject(info.hProcess, 60000) == WAIT_OBJECT_0) GetExitCodeProcess(info.hProcess, &exitCode);
  CloseHandle(info.hProcess);
  CloseHandle(info.hThread);
  return exitCode;
}

std::vector<std::string> DayPageTexts(CTagesDlg& page) {
  std::vector<std::string> texts;
  for (int i = 0; i < page.DayView().Count(); ++i)
    if (page.DayView().Entry(i).Shown()) texts.push_back(page.DayView().Entry(i).Text);
  return texts;
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  for (const std::string& t : texts)
    if (t == text) return true;
  return false;
}

class RefreshTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    guitest::InitControls();
    InitToolkit(RGB(211, 217, 230), "");
    // The system box: its text is readable and its OK pressable.
    FreeMessageBoxLibrary();
    frame_ = new CMainFrame(guitest::TestFrameOptions("refresh_test"));
    frame_->SetEntryEditors(&editors_);
    ASSERT_TRUE(frame_->LoadFrame(128, WS_OVERLAPPEDWINDOW));
    frame_->SetAutoDelete(true);
    frame_->ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    if (frame_ && frame_->Handle()) frame_->DestroyWindow();
    guitest::PumpMessages();
    ClearCurrentDate();
    ResetTheme();
    DataFolderTest::TearDown();
  }
  template <class Page>
  Page& Shown(int number) {
    frame_->ShowPage(number);
    guitest::PumpMessages();
    auto* page = dynamic_cast<Page*>(frame_->ChildFrame()->Page());
    EXPECT_NE(page, nullptr);
    return *page;
  }

  CMainFrame* frame_ = nullptr;
  WaitingEditors editors_;
};

// The companion adds an appointment for today while the day page shows
// today: the page shows it without anything done in the program.
TEST_F(RefreshTest, WhatTheCompanionAddsShowsOnTheDayPageWithoutAnyUserAction) {
  CTagesDlg& page = Shown<CTagesDlg>(CTagesDlg::kPageNumber);
  CDatum today;
  today.SetToday();
  AddTermin({today, today, "Schon da", CZeit(9, 0), CZeit(9, 30)});
  frame_->RefreshPage();
  ASSERT_EQ(DayPageTexts(page), std::vector<std::string>{"Schon da"});
  PumpFor(500);  // what the page's own start wrote has been seen

  ASSERT_EQ(RunCompanion("--base \"" + base_ + "\" add " + today.Format() + " --von 10:00 --bis 11:00 \"Vom Begleiter\""),
            0u);
  const ULONGLONG added = GetTickCount64();
  EXPECT_TRUE(PumpUntil([&] { return Contains(DayPageTexts(page), "Vom Begleiter"); }, kFollowMs))
      << "the day page did not follow the file";
  RecordProperty("ShownAfterMs", static_cast<int>(GetTickCount64() - added));
  EXPECT_TRUE(Contains(DayPageTexts(page), "Schon da"));
}

// While a command of the page waits in its dialog, the page is not filled
// again under it (the command still holds the entry it works on); it
// follows once the dialog is closed.
TEST_F(RefreshTest, ThePageWaitsForItsOpenDialogAndFollowsWhenItCloses) {
  CTagesDlg& page = Shown<CTagesDlg>(CTagesDlg::kPageNumber);
  CDatum today;
  today.SetToday();
  bool shownWhileOpen = true;
  editors_.during = [&] {
    AddTermin({today, today, "Von woanders", CZeit(7, 0), CZeit(7, 30)});
    PumpFor(1500);
    shownWhileOpen = Contains(DayPageTexts(page), "Von woanders");
  };
  frame_->Send(WM_COMMAND, MAKEWPARAM(ID_TERMIN_NEU, 0), 0);
  EXPECT_FALSE(shownWhileOpen);
  EXPECT_TRUE(PumpUntil([&] { return Contains(DayPageTexts(page), "Von woanders"); }, kFollowMs));
}

// The day list over the month page follows the file and keeps its
// selection; while its own command waits in a dialog it waits too.
TEST_F(RefreshTest, AnOpenDayListFollowsTheFileButNotUnderItsOwnDialog) {
  CDatum today;
  today.SetToday();
  AddTermin({today, today, "Bleibt", CZeit(9, 0), CZeit(9, 30)});
  Shown<CMonatsDlg>(CMonatsDlg::kPageNumber);
  auto texts = [] {
    std::vector<std::string> out;
    CTerminListDlg* list = CTerminListDlg::Open();
    for (int i = 0; list && i < list->List().Count(); ++i) out.push_back(list->List().Entry(i).Text);
    return out;
  };
  bool followed = false, keptSelection = false, shownUnderDialog = true, followedAfterDialog = false;
  editors_.during = [&] {
    AddTermin({today, today, "Noch einer", CZeit(8, 0), CZeit(8, 30)});
    PumpFor(1500);
    shownUnderDialog = Contains(texts(), "Noch einer");
  };
  ModalDriver driver({
      [&](HWND) {
        CTerminListDlg* list = CTerminListDlg::Open();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(texts(), std::vector<std::string>{"Bleibt"});
        list->List().SelectEntry(0);
        // Sorted before it: the selected entry moves down one place.
        AddTermin({today, today, "Früher", CZeit(7, 0), CZeit(7, 30)});
        followed = PumpUntil([&] { return Contains(texts(), "Früher"); }, kFollowMs);
        const int selected = list->List().Selected();
        keptSelection = selected >= 0 && list->List().Entry(selected).Text == "Bleibt";
        // "Neuer Termin": its dialog stays open a while, then is cancelled.
        SendMessageW(list->Handle(), WM_COMMAND, MAKEWPARAM(IDC_TAGESLISTE_NEU, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(list->Handle(), IDC_TAGESLISTE_NEU)));
        followedAfterDialog = PumpUntil([&] { return Contains(texts(), "Noch einer"); }, kFollowMs);
      },
      [&](HWND dialog) { guitest::PressButton(dialog, IDOK); },
  });
  CTerminListDlg::Show(today, &editors_, frame_->Handle());
  EXPECT_FALSE(driver.GaveUp());
  EXPECT_TRUE(followed);
  EXPECT_TRUE(keptSelection);
  EXPECT_FALSE(shownUnderDialog);
  EXPECT_TRUE(followedAfterDialog);
  EXPECT_EQ(CTerminListDlg::Open(), nullptr);
}

// "Jetzt aufräumen" deletes an old done appointment: whichever page shows
// it lets it go at once, while the result is still being reported and
// although the sheet is then cancelled.
TEST_F(RefreshTest, JetztAufraeumenRefreshesTheShownPage) {
  CDatum old;
  old.SetToday();
  old.AddDays(-120);
  struct Case {
    int page;
    std::function<bool(CMainFrame&)> shows;  // whether the page shows the old appointment
  };
  const Case cases[] = {
      {CTagesDlg::kPageNumber,
       [](CMainFrame& f) { return Contains(DayPageTexts(*dynamic_cast<CTagesDlg*>(f.ChildFrame()->Page())), "Alt"); }},
      {CMonatsDlg::kPageNumber,
       [](CMainFrame& f) {
         auto& grid = dynamic_cast<CMonatsDlg*>(f.ChildFrame()->Page())->Grid();
         for (int i = 0; i < grid.EntryCount(); ++i)
           if (grid.Entry(i).Text == "Alt") return true;
         return false;
       }},
      {CWochenDlg::kPageNumber,
       [](CMainFrame& f) {
         auto* week = dynamic_cast<CWochenDlg*>(f.ChildFrame()->Page());
         for (int d = 0; d < 7; ++d)
           for (int i = 0; i < week->Day(d).Count(); ++i)
             if (week->Day(d).Entry(i).Text == "Alt") return true;
         return false;
       }},
      {CJahresDlg::kPageNumber,
       [old](CMainFrame& f) {
         auto* year = dynamic_cast<CJahresDlg*>(f.ChildFrame()->Page());
         return year->Calendar(old.GetMonth() - 1)->State().Slot(old.GetDay() - 1).marked;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    AddTermin({old, old, "Alt", CZeit(9, 0), CZeit(9, 30), 0, 1});
    CurrentDate(old);
    frame_->ShowPage(c.page);
    guitest::PumpMessages();
    ASSERT_TRUE(c.shows(*frame_));
    bool shownWithTheResult = true;
    ModalDriver driver({
        [](HWND sheet) {
          SendMessageW(sheet, PSM_SETCURSEL, 3, 0);
          HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
          PostMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_AUFRAEUMEN_JETZT, BN_CLICKED),
                       reinterpret_cast<LPARAM>(GetDlgItem(page, IDC_AUFRAEUMEN_JETZT)));
        },
        [&](HWND box) {
          shownWithTheResult = c.shows(*frame_);
          SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
        },
        [](HWND sheet) { guitest::PressButton(sheet, IDCANCEL); },
    });
    frame_->Send(WM_COMMAND, MAKEWPARAM(ID_EINSTELLUNGEN, 0), 0);
    EXPECT_FALSE(driver.GaveUp());
    EXPECT_FALSE(shownWithTheResult);
    EXPECT_FALSE(c.shows(*frame_));
    // Away to the task page, so the next case's page is created anew.
    frame_->ShowPage(2);
  }
}

}  // namespace
