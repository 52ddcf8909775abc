// Command routing page -> child frame -> main frame -> application, the
// enabling of menu items and toolbar buttons by the handler that would run,
// and dispatch by control id, notification code and message.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "framework/list_ctrl.h"
#include "tests/framework/test_windows.h"
#include "tests/support/gui/gui_support.h"

namespace guitest {
namespace {

// One command id, the levels of the chain that handle it, and the name logged by the level that
// should run it: the first one set in the order page, child, frame, app.
struct RouteCase {
  UINT id;
  bool page, child, frame, app;
  const char* runs;  // empty: nobody
};

// Each row is used as a command, a menu item and a toolbar button. 40005 has no handler at all,
// and 40006 leaves out the two middle levels, so the search must not stop at a level without a
// handler. Several tests name these ids directly and rely on their rows.
const RouteCase kRoutes[] = {
    {40001, true, true, true, true, "page"},
    {40002, false, true, true, true, "child"},
    {40003, false, false, true, true, "frame"},
    {40004, false, false, false, true, "app"},
    {40005, false, false, false, false, ""},
    {40006, true, false, false, true, "page"},
};

class CommandRoutingTest : public ::testing::Test {
 protected:
  // Registers the handlers of the table at each level. A test may add more afterwards, since the
  // routes are looked up when a command arrives or an update pass runs.
  CommandRoutingTest() : shell_(ToolbarIds()) {
    for (const RouteCase& c : kRoutes) {
      if (c.page) shell_.page->Take(c.id);
      if (c.child) shell_.child.Take(c.id);
      if (c.frame) shell_.frame.Take(c.id);
      if (c.app) shell_.app.Take(c.id);
    }
  }

  // Static because it is called to construct shell_, before the fixture has any members. A 0
  // follows each id, so the place of an entry is not its index in kRoutes.
  static std::vector<UINT> ToolbarIds() {
    std::vector<UINT> ids;
    for (const RouteCase& c : kRoutes) {
      ids.push_back(c.id);
      ids.push_back(0);
    }
    return ids;
  }

  // Returns what this one command logged. The log is emptied first because the loops reuse the
  // same shell, and SendMessageW returns after the handlers have run, so the log is complete by
  // then.
  std::vector<std::string> Ran(HWND target, UINT id) {
    shell_.log.clear();
    SendMessageW(target, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    return shell_.log;
  }

  // No runner gives an empty list, not a list with one empty string, because that is what an
  // unhandled command leaves in the log.
  static std::vector<std::string> Expected(const RouteCase& c) {
    if (!*c.runs) return {};
    return {c.runs};
  }

  TestShell shell_;
};

TEST_F(CommandRoutingTest, ShellIsUp) {
  // The other tests use these windows without checking them, so a shell that failed to open is
  // reported here.
  ASSERT_TRUE(shell_.frame.Handle());
  ASSERT_TRUE(shell_.child.Handle());
  ASSERT_TRUE(shell_.page && shell_.page->Handle());
  EXPECT_EQ(shell_.frame.GetActiveChild(), &shell_.child);
}

TEST_F(CommandRoutingTest, MenuCommandAtTheFrameRunsTheFirstHandlerOfTheChain) {
  for (const RouteCase& c : kRoutes) {
    // Comparing the whole log also shows that the command stops at its first handler: 40001 is
    // taken at all four levels but may log "page" alone.
    EXPECT_EQ(Ran(shell_.frame.Handle(), c.id), Expected(c)) << "command " << c.id;
  }
}

TEST_F(CommandRoutingTest, CommandAtTheChildFrameTakesTheSameRoute) {
  // Context menus of page controls send their commands to the child frame.
  for (const RouteCase& c : kRoutes) {
    EXPECT_EQ(Ran(shell_.child.Handle(), c.id), Expected(c)) << "command " << c.id;
  }
}

TEST_F(CommandRoutingTest, PostedCommandIsRoutedWhenDispatched) {
  shell_.log.clear();
  PostMessageW(shell_.frame.Handle(), WM_COMMAND, 40003, 0);
  // A posted command waits in the queue, so nothing may have run before the messages are pumped.
  EXPECT_TRUE(shell_.log.empty());
  PumpMessages();
  EXPECT_EQ(shell_.log, std::vector<std::string>{"frame"});
}

TEST_F(CommandRoutingTest, MenuItemsWithoutHandlerAreGrayedWhenTheMenuOpens) {
  HMENU menu = CreatePopupMenu();
  // The items start out grayed, so the pass has to enable those with a handler; leaving the menu
  // untouched would fail for five of the six rows.
  for (const RouteCase& c : kRoutes) AppendMenuW(menu, MF_STRING | MF_GRAYED, c.id, L"Eintrag");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  // FALSE in the high word says that this is not the window's system menu.
  SendMessageW(shell_.frame.Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, FALSE));
  for (const RouteCase& c : kRoutes) {
    const UINT state = GetMenuState(menu, c.id, MF_BYCOMMAND);
    EXPECT_EQ((state & MF_GRAYED) != 0, !*c.runs) << "command " << c.id;
  }
  DestroyMenu(menu);
}

TEST_F(CommandRoutingTest, ToolbarButtonsWithoutHandlerAreDisabledAfterTheUpdatePass) {
  // All buttons are enabled at first, even that of 40005. Without this check, a button that was
  // disabled from the start would look like a result of the pass.
  for (const RouteCase& c : kRoutes) ASSERT_TRUE(shell_.frame.toolbar.IsButtonEnabled(c.id));
  shell_.frame.UpdateCommandUI();
  for (const RouteCase& c : kRoutes) {
    EXPECT_EQ(shell_.frame.toolbar.IsButtonEnabled(c.id), *c.runs != '\0') << "command " << c.id;
  }
  // A handler that appears later enables the button at the next pass.
  shell_.frame.Take(40005);
  shell_.frame.UpdateCommandUI();
  EXPECT_TRUE(shell_.frame.toolbar.IsButtonEnabled(40005));
}

TEST_F(CommandRoutingTest, ToolbarClickReachesThePage) {
  fw::CToolBar& bar = shell_.frame.toolbar;
  RECT rc{};
  ASSERT_TRUE(bar.GetItemRect(bar.CommandToIndex(40001), rc));
  // The middle of the button in client coordinates of the toolbar, which is what mouse messages
  // carry.
  const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  shell_.log.clear();
  SendMessageW(bar.Handle(), WM_MOUSEMOVE, 0, at);
  SendMessageW(bar.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(bar.Handle(), WM_LBUTTONUP, 0, at);
  // Lets anything the click has posted arrive before the log is read.
  PumpMessages();
  EXPECT_EQ(shell_.log, std::vector<std::string>{"page"});
}

TEST_F(CommandRoutingTest, UpdateHandlerOfTheTargetThatWouldRunDecides) {
  HMENU menu = CreatePopupMenu();
  // The page would run 40001: the frame's update handler further down
  // the chain does not get to disable it.
  shell_.frame.TakeUpdate(40001, false);
  // Only an update handler: it enables and checks the item by itself.
  shell_.page->TakeUpdate(40010, true, 1);
  // The frame's update handler disables what the application would run.
  shell_.frame.TakeUpdate(40004, false);
  // The items start enabled and unchecked, so the grayed 40004 and the check mark on 40010 must
  // come from the pass. 40010 has no command handler and would be grayed like 40005 if its update
  // handler did not enable it.
  for (UINT id : {40001u, 40010u, 40004u}) AppendMenuW(menu, MF_STRING, id, L"Eintrag");
  SendMessageW(shell_.frame.Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, FALSE));
  EXPECT_FALSE(GetMenuState(menu, 40001, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_FALSE(GetMenuState(menu, 40010, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(GetMenuState(menu, 40010, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_TRUE(GetMenuState(menu, 40004, MF_BYCOMMAND) & MF_GRAYED);
  DestroyMenu(menu);
}

TEST_F(CommandRoutingTest, SystemCommandsInAMenuKeepTheirState) {
  HMENU menu = CreatePopupMenu();
  // No level handles SC_CLOSE, yet it must not be treated like 40005: system commands are carried
  // out by Windows, not by the chain.
  AppendMenuW(menu, MF_STRING, SC_CLOSE, L"Schließen");
  SendMessageW(shell_.frame.Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, FALSE));
  EXPECT_FALSE(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);
  DestroyMenu(menu);
}

// ---- dispatch inside a page ----

// A list that handles its column clicks itself and lets clicks through.
class ReflectingList : public fw::CListCtrl {
 public:
  // The log is borrowed and must outlive the list.
  explicit ReflectingList(Log* log) : log_(log) {
    MapReflectedNotify(LVN_COLUMNCLICK, &ReflectingList::OnColumnClick);
    MapReflectedNotify(NM_CLICK, &ReflectingList::OnClick);
  }

 private:
  // Returning true ends the handling, so the page's own handler for the same code is not called.
  bool OnColumnClick(NMHDR&, LRESULT&) {
    log_->push_back("list:column");
    return true;
  }
  // Returning false passes the notification on, so the page's handler runs after this one.
  bool OnClick(NMHDR&, LRESULT&) {
    log_->push_back("list:click");
    return false;
  }
  Log* log_;
};

class PageDispatchTest : public CommandRoutingTest {
 protected:
  PageDispatchTest() : list_(&shell_.log) {
    TestPage& page = *shell_.page;
    // Ties the wrapper to the list control the page already has. The reflected handlers belong to
    // the wrapper and need this link to be reached.
    list_.SubclassDlgItem(kPageList, page.Handle());
    page.MapControlFor(kPageButton, BN_CLICKED, "page:button");
    page.MapNotifyFor(kPageList, NM_CLICK, "page:click");
    page.MapNotifyFor(kPageList, LVN_COLUMNCLICK, "page:column");
    // This button gets no control handler, so its click has to go the way of a command.
    page.Take(kPageCommandButton);
    // A command of the same number further down must not be reached.
    shell_.frame.Take(kPageButton);
  }

  // Plays the part of the list telling its parent. Just the common header is filled in, so a
  // handler that reads the larger structure of a code cannot be tested this way.
  void Notify(UINT code) {
    NMHDR nm{};
    nm.hwndFrom = list_.Handle();
    nm.idFrom = kPageList;
    nm.code = code;
    shell_.log.clear();
    SendMessageW(shell_.page->Handle(), WM_NOTIFY, kPageList, reinterpret_cast<LPARAM>(&nm));
  }

  // Belongs to the derived fixture and is therefore destroyed before shell_, whose log it points
  // to and whose page holds its window.
  ReflectingList list_;
};

TEST_F(PageDispatchTest, ButtonClickGoesToTheControlHandlerOfThePage) {
  shell_.log.clear();
  SendMessageW(GetDlgItem(shell_.page->Handle(), kPageButton), BM_CLICK, 0, 0);
  // The frame has a command under the same number; its entry would show here if the click were
  // routed on after the control handler.
  EXPECT_EQ(shell_.log, std::vector<std::string>{"page:button"});
}

TEST_F(PageDispatchTest, ButtonClickWithoutControlHandlerIsACommand) {
  shell_.log.clear();
  SendMessageW(GetDlgItem(shell_.page->Handle(), kPageCommandButton), BM_CLICK, 0, 0);
  EXPECT_EQ(shell_.log, std::vector<std::string>{"page"});
}

TEST_F(PageDispatchTest, NotificationIsOfferedToTheChildFirst) {
  Notify(LVN_COLUMNCLICK);
  EXPECT_EQ(shell_.log, std::vector<std::string>{"list:column"});
  Notify(NM_CLICK);
  EXPECT_EQ(shell_.log, (std::vector<std::string>{"list:click", "page:click"}));
}

TEST_F(PageDispatchTest, PrivateMessageReachesItsHandlerWithItsResult) {
  shell_.page->MapMessageFor(WM_APP + 5, 77);
  EXPECT_EQ(SendMessageW(shell_.page->Handle(), WM_APP + 5, 0, 0), 77);
  // The log was not emptied before, so just its last entry is compared.
  EXPECT_EQ(shell_.log.back(), "page:message");
}

}  // namespace
}  // namespace guitest
