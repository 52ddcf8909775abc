// Start-up and shutdown of the application: the steps in order, the start
// page from "Child", the single-instance gate, the version switch, and the
// page stored when the frame goes.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumidar_version.h"
#include "calendar/current_date.h"
#include "calendar/data_files.h"
#include "calendar/erinnerungen.h"
#include "calendar/termin.h"
#include "framework/text.h"
#include "shell/lumidar_app.h"
#include "shell/mailslot.h"
#include "storage/ini_profile.h"
#include "tests/support/gui/frame_support.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/test_support.h"
#include "toolkit/new_check_box.h"
#include "toolkit/toolkit.h"
#include "views/day/tages_dlg.h"

namespace {

CMainFrame::Options TestOptions(const char* what) { return guitest::TestFrameOptions(std::string("startup_") + what); }

std::string PrivateSlot(const char* what) { return TestOptions(what).mailslot; }

class StartupTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    guitest::InitControls();
  }
  void TearDown() override {
    ResetTheme();
    guitest::PumpMessages();
    ClearCurrentDate();
    DataFolderTest::TearDown();
  }
  // Ends a started app the way the program ends, without a quit message
  // reaching the test's own loop.
  static void Shutdown(CLumidarApp& app) {
    CMainFrame* frame = app.Frame();
    app.SetMainWindow(nullptr);
    if (frame && frame->Handle()) frame->DestroyWindow();
    guitest::PumpMessages();
  }
};

TEST_F(StartupTest, RunsItsStepsInOrderAndStartsHiddenWhenMinimised) {
  CLumidarApp app("", SW_SHOWMINNOACTIVE, TestOptions("order"));
  ASSERT_TRUE(app.InitInstance());
  // The day's copy of the data comes before anything at start changes
  // them; the cleanup, which may compact "termin.dat", before the start
  // page is filled.
  const std::vector<std::string> expected = {
      "InitCommonControls", "SharedResources", "SingleInstance", "EnsureDataFolder", "InitDataFiles",
      "CreateMainFrame",    "InitToolkit",     "ShowMainFrame",  "StartListener",    "AddTrayIcon",
      "RebuildAdressGeburtstage", "TaeglicheSicherung", "AufraeumenBeimStart", "ShowStartPage", "NextReminder"};
  EXPECT_EQ(app.Steps(), expected);
  ASSERT_NE(app.Frame(), nullptr);
  EXPECT_FALSE(IsWindowVisible(app.Frame()->Handle()));
  EXPECT_TRUE(app.Frame()->Listener().IsRunning());
  EXPECT_EQ(app.MainWindow(), app.Frame());
  EXPECT_EQ(CNewCheckBox::CheckBitmapId(), 130u);
  // The look: the theme colour everywhere, no picture on the pages.
  EXPECT_EQ(GetTheme(ThemeGroup::kDialog).colour, RGB(211, 217, 230));
  EXPECT_NE(GetTheme(ThemeGroup::kDialog).picturePath.find("bg0.jpg"), std::string::npos);
  EXPECT_TRUE(GetTheme(ThemeGroup::kPageDialog).picturePath.empty());
  EXPECT_EQ(GetTheme(ThemeGroup::kPageDialog).outerFill, RGB(211, 217, 230));
  Shutdown(app);
}

// The start page is filled after the start-up cleanup: an old done
// appointment it deletes does not show, and the one that stays shows as
// the compaction left it.
TEST_F(StartupTest, TheStartPageShowsTheFileAsTheStartupCleanupLeftIt) {
  CDatum old;
  old.SetToday();
  old.AddDays(-120);
  auto add = [&](const char* text, int erledigt) {
    CTermin t;
    t.Init();
    t.Beginn = old;
    t.Ende = old;
    t.BeginnZeit.Set(9, 0);
    t.EndeZeit.Set(9, 30);
    t.Erledigt = erledigt;
    t.SetText(text);
    EXPECT_TRUE(t.AddRecord());
  };
  // More than 30 slots freed: the cleanup compacts the file as well.
  for (int i = 0; i < 35; ++i) add("Erledigt", 1);
  add("Bleibt", 0);
  CurrentDate(old);
  CLumidarApp app("", SW_SHOWMINIMIZED, TestOptions("cleanup"));
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(TerminFile().GetRecordCount(), 1);
  auto* page = dynamic_cast<CTagesDlg*>(app.Frame()->ChildFrame()->Page());
  ASSERT_NE(page, nullptr);
  std::vector<std::string> shown;
  for (int i = 0; i < page->DayView().Count(); ++i) {
    const CDayEntry& e = page->DayView().Entry(i);
    if (e.Shown() && e.Art == agenda::kTermin) shown.push_back(e.Text);
  }
  EXPECT_EQ(shown, std::vector<std::string>{"Bleibt"});
  Shutdown(app);
}

TEST_F(StartupTest, FindsThePendingReminderWithOrWithoutTheCleanup) {
  // Each run adds a reminder earlier than the one before.
  const struct {
    const char* automatic;
    int inDays;
  } cases[] = {{"1", 5}, {"0", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("AufraeumenAuto=") + c.automatic);
    CIniProfile ini;
    ASSERT_TRUE(ini.SetString("AufraeumenAuto", c.automatic));
    CDatum day;
    day.SetToday();
    day.AddPeriod(c.inDays, 0, 0);
    CTermin t;
    t.Init();
    t.Beginn = day;
    t.Ende = day;
    t.Erinnerung = day;
    t.ErinnerungZeit.SetMinutes(8 * 60);
    ASSERT_TRUE(t.AddRecord());
    CLumidarApp app("", SW_SHOWMINIMIZED, TestOptions("reminder"));
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(NextReminder(false).Slot, t.Dnr);
    EXPECT_EQ(NextReminder(false).Datum.Format(), day.Format());
    Shutdown(app);
  }
}

TEST_F(StartupTest, ChildSettingChoosesTheStartPage) {
  struct Case {
    const char* stored;
    int page;
  } cases[] = {{"0", 1}, {"7", 1}, {"Monat", 1}, {"3", 3}, {"6", 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    CIniProfile ini;
    ASSERT_TRUE(ini.SetString("Child", c.stored));
    CLumidarApp app("", SW_SHOWMINIMIZED, TestOptions("child"));
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.Frame()->CurrentPage(), c.page);
    Shutdown(app);
  }
}

TEST_F(StartupTest, ShutdownStopsTheListenerAndStoresTheShownPage) {
  CLumidarApp app("", SW_SHOWMINIMIZED, TestOptions("down"));
  ASSERT_TRUE(app.InitInstance());
  app.Frame()->ShowPage(4);
  const std::string slot = PrivateSlot("down");
  EXPECT_TRUE(IsAnotherInstanceRunning(slot));
  Shutdown(app);
  EXPECT_FALSE(IsAnotherInstanceRunning(slot));
  CIniProfile ini;
  EXPECT_EQ(ini.GetInt("Child", -1), 4);
}

TEST_F(StartupTest, ASecondStartEndsAtTheGateWithoutAWindow) {
  CMailslotListener running(PrivateSlot("second"));
  ASSERT_TRUE(running.StartListener(nullptr));
  CLumidarApp app("", SW_SHOWNORMAL, TestOptions("second"));
  EXPECT_FALSE(app.InitInstance());
  const std::vector<std::string> expected = {"InitCommonControls", "SharedResources", "SingleInstance"};
  EXPECT_EQ(app.Steps(), expected);
  EXPECT_EQ(app.Frame(), nullptr);
  running.StopListener();
}

TEST_F(StartupTest, VersionSwitchInAnyCaseEndsBeforeTheGate) {
  for (const char* line : {"/version", "/VERSION", "x /Versionen"}) EXPECT_TRUE(CLumidarApp::HasVersionSwitch(line));
  for (const char* line : {"", "/versio", "version"}) EXPECT_FALSE(CLumidarApp::HasVersionSwitch(line));

  CLumidarApp app("/Version", SW_SHOWNORMAL, TestOptions("version"));
  EXPECT_FALSE(app.InitInstance());
  const std::vector<std::string> expected = {"InitCommonControls", "Version"};
  EXPECT_EQ(app.Steps(), expected);
  EXPECT_EQ(app.Frame(), nullptr);
}

// Started with Windows ("/tray") the program waits in the notification area
// like a minimised start; "/beenden" only asks a running instance to end.
TEST_F(StartupTest, TraySwitchStartsHiddenAndEndSwitchStartsNothing) {
  struct Case {
    const char* line;
    bool tray;
    bool end;
  } cases[] = {{"/tray", true, false}, {"/TRAY", true, false}, {"x /Tray y", true, false},
               {"/beenden", false, true}, {"/BEENDEN", false, true}, {"", false, false}, {"tray", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(CLumidarApp::HasSwitch(c.line, "/tray"), c.tray);
    EXPECT_EQ(CLumidarApp::HasSwitch(c.line, "/beenden"), c.end);
  }

  {
    CLumidarApp app("/tray", SW_SHOWNORMAL, TestOptions("tray"));
    ASSERT_TRUE(app.InitInstance());
    ASSERT_NE(app.Frame(), nullptr);
    EXPECT_FALSE(IsWindowVisible(app.Frame()->Handle()));
    EXPECT_TRUE(IsAnotherInstanceRunning(PrivateSlot("tray")));
    Shutdown(app);
  }
  // With no instance running there is nothing to end and no window.
  CLumidarApp end("/beenden", SW_SHOWNORMAL, TestOptions("tray"));
  EXPECT_FALSE(end.InitInstance());
  const std::vector<std::string> expected = {"InitCommonControls", "End"};
  EXPECT_EQ(end.Steps(), expected);
  EXPECT_EQ(end.Frame(), nullptr);
  EXPECT_FALSE(IsAnotherInstanceRunning(PrivateSlot("tray")));
}

TEST_F(StartupTest, VersionFileHoldsTheNumberWithoutLineEnd) {
  const std::string folder = base_ + "release\\";
  std::string printed;
  ASSERT_TRUE(CLumidarApp::WriteVersionFile(folder, &printed));
  EXPECT_EQ(printed, "Version " LUMIDAR_VERSION);
  EXPECT_EQ(guitest::ReadAll(folder + "version.htm"), LUMIDAR_VERSION);
  // An existing file is emptied first.
  ASSERT_TRUE(CLumidarApp::WriteVersionFile(folder, nullptr));
  EXPECT_EQ(guitest::ReadAll(folder + "version.htm"), LUMIDAR_VERSION);
  // A folder that cannot be made writes nothing.
  EXPECT_FALSE(CLumidarApp::WriteVersionFile(base_ + "fehlt\\tiefer\\", &printed));
}

}  // namespace
