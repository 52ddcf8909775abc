// The page keys as the keyboard gives them: each key goes to the window
// with the focus and through the message loop's own translation (the
// frame's keys first, then the page's), and its effect is read back from
// the files or the page. A key meant for the page is left to a list, a
// field or the page list that has the focus.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/current_date.h"
#include "calendar/data_files.h"
#include "framework/text.h"
#include "framework/window.h"
#include "res/resource.h"
#include "shell/main_frame.h"
#include "tests/support/gui/frame_support.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/gui/page_support.h"
#include "tests/support/record_fixtures.h"
#include "tests/support/test_support.h"
#include "toolkit/html_message_box.h"
#include "toolkit/toolkit.h"
#include "views/common/small_month_ctrl.h"
#include "views/day/tages_dlg.h"
#include "views/month/monats_dlg.h"
#include "views/special_days/geburtstage_dlg.h"
#include "views/tasks/aufgaben_dlg.h"
#include "views/tasks/aufgaben_logic.h"
#include "views/week/wochen_dlg.h"
#include "views/year/jahres_dlg.h"

namespace {

using guitest::ModalDriver;

std::vector<std::string> TerminTexte() {
  std::vector<std::string> texts;
  CTermin t;
  while (TerminFile().NextRecord(t, false)) texts.push_back(t.GetText() + (t.Erledigt ? " (erledigt)" : ""));
  return texts;
}

std::vector<std::string> TageTexte() {
  std::vector<std::string> texts;
  CSpezialDay d;
  while (DaysFile().NextRecord(d, false)) texts.push_back(d.GetName());
  return texts;
}

std::vector<std::string> AufgabenTexte() {
  std::vector<std::string> texts;
  CAufgabe a;
  while (AufgabenFile().NextRecord(a, false)) texts.push_back(a.GetName() + (a.Erledigt ? " (erledigt)" : ""));
  return texts;
}

class KeyboardTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    guitest::InitControls();
    InitToolkit(RGB(211, 217, 230), "");
    FreeMessageBoxLibrary();
    CurrentDate(day_);
    frame_ = new CMainFrame(guitest::TestFrameOptions("keyboard_test"));
    frame_->SetEntryEditors(&editors_);
    ASSERT_TRUE(frame_->LoadFrame(128, WS_OVERLAPPEDWINDOW));
    frame_->SetAutoDelete(true);
    frame_->ShowWindow(SW_SHOW);
    editors_.onTermin = [](CTermin& t) {
      t.SetText(t.GetText().empty() ? "Neu" : t.GetText() + " verlegt");
      return true;
    };
    editors_.onAufgabe = [](CAufgabe& a) {
      a.SetName(a.GetName().empty() ? "Einkaufen" : a.GetName() + " bald");
      return true;
    };
  }
  void TearDown() override {
    if (frame_ && frame_->Handle()) frame_->DestroyWindow();
    guitest::PumpMessages();
    ClearCurrentDate();
    ResetTheme();
    DataFolderTest::TearDown();
  }

  // The loop's translation: the frame first, then the windows from the
  // message's own up to the page.
  void Pump() {
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      bool taken = frame_->PreTranslateMessage(msg);
      for (HWND h = msg.hwnd; !taken && h; h = GetParent(h)) {
        fw::CWnd* wnd = fw::CWnd::FromHandle(h);
        if (wnd && wnd != frame_ && wnd->PreTranslateMessage(msg)) taken = true;
      }
      if (!taken) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
    }
  }

  // A key pressed and let go at the window with the focus, with Strg held
  // when asked.
  void Key(UINT vk, bool strg = false) {
    HWND focus = GetFocus();
    ASSERT_NE(focus, nullptr);
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    const BYTE control = keys[VK_CONTROL];
    keys[VK_CONTROL] = strg ? 0x80 : 0;
    SetKeyboardState(keys);
    PostMessageW(focus, WM_KEYDOWN, vk, 1);
    PostMessageW(focus, WM_KEYUP, vk, 0xC0000001);
    Pump();
    keys[VK_CONTROL] = control;
    SetKeyboardState(keys);
  }

  fw::CWnd* Page() { return frame_->ChildFrame()->Page(); }
  template <class P>
  P* PageAs() {
    return dynamic_cast<P*>(Page());
  }

  // Selects the day's entry with the text as a click does; the day view has
  // the focus then.
  void SelectOnDay(const std::string& text) {
    auto* day = PageAs<CTagesDlg>();
    ASSERT_NE(day, nullptr);
    CLumidarDayContainer& view = day->DayView();
    for (int i = 0; i < view.Count(); ++i) {
      if (view.Entry(i).Text != text) continue;
      const RECT box = view.Strip().EntryRect(i);
      guitest::ClickAt(view.Strip().Handle(), POINT{box.right - 3, box.bottom - 3});
      SetFocus(view.Strip().Handle());
      Pump();
      return;
    }
    FAIL() << "not shown: " << text;
  }

  const CDatum day_{12, 5, 2026};
  CMainFrame* frame_ = nullptr;
  guitest::FakeEditors editors_;
};

// Strg+1 to Strg+6 open the pages in the order of the page list.
TEST_F(KeyboardTest, StrgAndANumberOpensThePage) {
  frame_->ShowPage(CTagesDlg::kPageNumber);
  Pump();
  struct Case {
    char key;
    int page;
  } cases[] = {{'2', 5}, {'3', 3}, {'4', 4}, {'5', 2}, {'6', 6}, {'1', 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    SetFocus(frame_->Handle());
    Key(static_cast<UINT>(c.key), true);
    auto* page = dynamic_cast<CNavigationPage*>(Page());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->NavigationItemIndex(), c.page == 1 ? kNavTag
                                           : c.page == 5 ? kNavWoche
                                           : c.page == 3 ? kNavMonat
                                           : c.page == 4 ? kNavJahr
                                           : c.page == 2 ? kNavAufgaben
                                                         : kNavGeburtstage);
  }
}

// On the day page the keys act on the selected appointment: F2 and Enter
// change it, Leertaste marks it done, Entf deletes it after the question,
// Strg+N makes a new one; the files say so after each.
TEST_F(KeyboardTest, DayPageKeysChangeMarkDeleteAndAddAppointments) {
  AddTermin({day_, day_, "Zahnarzt", CZeit(), CZeit(), 1});
  AddTermin({day_, day_, "Friseur", CZeit(), CZeit(), 1});
  frame_->ShowPage(CTagesDlg::kPageNumber);
  Pump();

  SelectOnDay("Zahnarzt");
  Key(VK_F2);
  EXPECT_EQ(TerminTexte(), (std::vector<std::string>{"Zahnarzt verlegt", "Friseur"}));
  SelectOnDay("Zahnarzt verlegt");
  Key(VK_RETURN);
  EXPECT_EQ(TerminTexte(), (std::vector<std::string>{"Zahnarzt verlegt verlegt", "Friseur"}));
  SelectOnDay("Friseur");
  Key(VK_SPACE);
  EXPECT_EQ(TerminTexte(), (std::vector<std::string>{"Zahnarzt verlegt verlegt", "Friseur (erledigt)"}));
  {
    std::string asked;
    ModalDriver driver({[&](HWND box) {
      asked = guitest::TextOf(box);
      SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    }});
    SelectOnDay("Friseur");
    Key(VK_DELETE);
    EXPECT_EQ(driver.StepsRun(), 1u);
  }
  EXPECT_EQ(TerminTexte(), (std::vector<std::string>{"Zahnarzt verlegt verlegt"}));
  Key('N', true);
  EXPECT_EQ(TerminTexte(), (std::vector<std::string>{"Zahnarzt verlegt verlegt", "Neu"}));
}

// Bild ab and Bild auf step each page of dates by its own unit; Pos1 and
// Strg+T go to today.
TEST_F(KeyboardTest, PageKeysStepTheDatesAndComeBackToToday) {
  frame_->ShowPage(CTagesDlg::kPageNumber);
  Pump();
  SetFocus(PageAs<CTagesDlg>()->DayView().Strip().Handle());
  Key(VK_NEXT);
  EXPECT_EQ(PageAs<CTagesDlg>()->PageDate(), CDatum(13, 5, 2026));
  Key(VK_PRIOR);
  Key(VK_PRIOR);
  EXPECT_EQ(PageAs<CTagesDlg>()->PageDate(), CDatum(11, 5, 2026));
  CDatum today;
  today.SetToday();
  Key(VK_HOME);
  EXPECT_EQ(PageAs<CTagesDlg>()->PageDate(), today);
  Key(VK_NEXT);
  Key('T', true);
  EXPECT_EQ(PageAs<CTagesDlg>()->PageDate(), today);

  frame_->ShowPage(CWochenDlg::kPageNumber);
  Pump();
  SetFocus(PageAs<CWochenDlg>()->Day(2).Handle());
  const CDatum monday = PageAs<CWochenDlg>()->Monday();
  Key(VK_NEXT);
  CDatum next = monday;
  next.AddDays(7);
  EXPECT_EQ(PageAs<CWochenDlg>()->Monday(), next);

  frame_->ShowPage(CMonatsDlg::kPageNumber);
  Pump();
  SetFocus(PageAs<CMonatsDlg>()->Grid().Handle());
  const CDatum month = PageAs<CMonatsDlg>()->PageDate();
  Key(VK_PRIOR);
  EXPECT_EQ(PageAs<CMonatsDlg>()->PageDate().GetMonth(), month.GetMonth() == 1 ? 12 : month.GetMonth() - 1);

  frame_->ShowPage(CJahresDlg::kPageNumber);
  Pump();
  ASSERT_NE(PageAs<CJahresDlg>()->Calendar(5), nullptr);
  SetFocus(PageAs<CJahresDlg>()->Calendar(5)->Handle());
  const int year = PageAs<CJahresDlg>()->Year();
  Key(VK_NEXT);
  EXPECT_EQ(PageAs<CJahresDlg>()->Year(), year + 1);
}

// On the task page the keys reach the selected task; on the special-days
// page F2 and Entf reach the selected day.
TEST_F(KeyboardTest, TaskPageTakesTheSameKeys) {
  AddAufgabe({"Steuer", CDatum(1, 5, 2026)});
  AddAufgabe({"Fenster", CDatum(1, 5, 2026)});
  frame_->ShowPage(CAufgabenDlg::kPageNumber);
  Pump();
  auto* tasks = PageAs<CAufgabenDlg>();
  ASSERT_NE(tasks, nullptr);
  auto selectTask = [&](const std::string& text) {
    for (int row = 0; row < tasks->TaskList().GetItemCount(); ++row) {
      if (tasks->TaskList().GetCellText(row, taskpage::kColAufgabe).find(text) == std::string::npos) continue;
      tasks->TaskList().SelectRow(row);
      SetFocus(tasks->TaskList().Handle());
      return;
    }
    ADD_FAILURE() << "not listed: " << text;
  };
  selectTask("Steuer");
  Key(VK_SPACE);
  EXPECT_EQ(AufgabenTexte(), (std::vector<std::string>{"Steuer (erledigt)", "Fenster"}));
  selectTask("Fenster");
  Key(VK_F2);
  EXPECT_EQ(AufgabenTexte(), (std::vector<std::string>{"Steuer (erledigt)", "Fenster bald"}));
  Key('N', true);
  EXPECT_EQ(AufgabenTexte(), (std::vector<std::string>{"Steuer (erledigt)", "Fenster bald", "Einkaufen"}));

  AddSpezialDay({"Oma", CDatum(3, 7, 1940)});
  editors_.onTag = [](CSpezialDay& d) {
    d.SetName(d.GetName() + " Erna");
    return true;
  };
  frame_->ShowPage(CGeburtstageDlg::kPageNumber);
  Pump();
  auto* days = PageAs<CGeburtstageDlg>();
  ASSERT_NE(days, nullptr);
  ASSERT_EQ(days->DayList().GetItemCount(), 1);
  days->DayList().SelectRow(0);
  SetFocus(days->DayList().Handle());
  Key(VK_F2);
  EXPECT_EQ(TageTexte(), std::vector<std::string>{"Oma Erna"});
  ModalDriver driver({[](HWND box) { SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0); }});
  days->DayList().SelectRow(0);
  Key(VK_DELETE);
  EXPECT_EQ(driver.StepsRun(), 1u);
  EXPECT_TRUE(TageTexte().empty());
}

// A key the page list or another window has is not turned into a page
// command: Entf on the page list deletes nothing, F2 asks for no editor.
TEST_F(KeyboardTest, KeysStayWithThePageListAndWithOtherWindows) {
  AddTermin({day_, day_, "Zahnarzt", CZeit(), CZeit(), 1});
  frame_->ShowPage(CTagesDlg::kPageNumber);
  Pump();
  SelectOnDay("Zahnarzt");
  auto* day = PageAs<CTagesDlg>();
  SetFocus(day->NavigationList().Handle());
  ModalDriver none({});
  Key(VK_DELETE);
  Key(VK_SPACE);
  EXPECT_EQ(TerminTexte(), std::vector<std::string>{"Zahnarzt"});

  // A window outside the frame with the focus.
  HWND other = CreateWindowExW(0, L"Edit", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  SetFocus(other);
  int asked = 0;
  editors_.onTermin = [&asked](CTermin&) {
    ++asked;
    return false;
  };
  Key(VK_F2);
  EXPECT_EQ(asked, 0);
  DestroyWindow(other);
  EXPECT_EQ(none.StepsRun(), 0u);
}

// F5 reads the files again: an appointment written behind the page's back
// shows at once.
TEST_F(KeyboardTest, F5ShowsWhatTheFilesHoldNow) {
  frame_->ShowPage(CTagesDlg::kPageNumber);
  Pump();
  auto shown = [&] {
    std::vector<std::string> texts;
    CLumidarDayContainer& view = PageAs<CTagesDlg>()->DayView();
    for (int i = 0; i < view.Count(); ++i)
      if (view.Entry(i).Shown()) texts.push_back(view.Entry(i).Text);
    return texts;
  };
  ASSERT_TRUE(shown().empty());
  AddTermin({day_, day_, "Nachgetragen", CZeit(), CZeit(), 1});
  SetFocus(PageAs<CTagesDlg>()->DayView().Strip().Handle());
  Key(VK_F5);
  EXPECT_EQ(shown(), std::vector<std::string>{"Nachgetragen"});
}

}  // namespace
