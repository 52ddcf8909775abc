#pragma once
// What the tests of the pages and of the day list share: an IEntryEditors
// that stands in for the user in the entry dialogs and the day list, a page
// whose messages are recorded on their way to the real box, the page made as
// the child frame makes it, the list pages' fixture, group colours of their
// own, and the user's actions on a page's list (header clicks, double
// clicks); commands and answered messages come from command_support.h.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "calendar/aufgabe.h"
#include "calendar/datum.h"
#include "calendar/gruppen_tabelle.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "framework/frame_wnd.h"
#include "platform/clock.h"
#include "tests/support/gui/command_support.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/test_support.h"
#include "toolkit/html_message_box.h"
#include "toolkit/resize_dlg.h"
#include "views/common/entry_editors.h"
#include "views/common/sort_list_ctrl.h"

namespace guitest {

// Records each dialog the page opens with the record as the dialog got it;
// the answer is the test's (cancel when it gives none).
class FakeEditors : public IEntryEditors {
 public:
  bool EditTermin(CTermin& termin, bool isNew, HWND owner) override {
    termine.push_back(termin);
    news.push_back(isNew);
    owners.push_back(owner);
    return onTermin ? onTermin(termin) : false;
  }
  bool EditAufgabe(CAufgabe& task, bool isNew, HWND owner) override {
    aufgaben.push_back(task);
    news.push_back(isNew);
    owners.push_back(owner);
    return onAufgabe ? onAufgabe(task) : false;
  }
  bool EditSpezialDay(CSpezialDay& day, bool isNew, HWND owner) override {
    tage.push_back(day);
    news.push_back(isNew);
    owners.push_back(owner);
    return onTag ? onTag(day) : false;
  }
  bool ShowDayList(const CDatum& date, HWND owner) override {
    dayLists.push_back(date);
    owners.push_back(owner);
    return onDayList ? onDayList(date) : false;
  }
  bool EditVorkommen(CTermin& termin, HWND owner) override {
    vorkommen.push_back(termin);
    owners.push_back(owner);
    return onVorkommen ? onVorkommen(termin) : false;
  }
  bool AskSerienUmfang(SerienAktion aktion, SerienUmfang& umfang, HWND owner) override {
    fragen.push_back(aktion);
    owners.push_back(owner);
    return onSerie ? onSerie(aktion, umfang) : false;
  }

  std::function<bool(CTermin&)> onTermin;
  std::function<bool(CAufgabe&)> onAufgabe;
  std::function<bool(CSpezialDay&)> onTag;
  std::function<bool(const CDatum&)> onDayList;
  std::function<bool(CTermin&)> onVorkommen;  // one occurrence of a series alone
  std::function<bool(SerienAktion, SerienUmfang&)> onSerie;  // the series question
  std::vector<CTermin> termine;  // as the dialog got them
  std::vector<CAufgabe> aufgaben;
  std::vector<CSpezialDay> tage;
  std::vector<CDatum> dayLists;
  std::vector<CTermin> vorkommen;  // as the dialog got them
  std::vector<SerienAktion> fragen;
  std::vector<bool> news;
  std::vector<HWND> owners;
};

// A page (or the day list) whose messages are recorded on their way to the
// real box: (string id, flags).
template <class Page>
class RecordingPage : public Page {
 public:
  using Page::Page;
  std::vector<std::pair<UINT, UINT>> messages;

 protected:
  int ShowMessage(UINT stringId, UINT flags) override {
    messages.emplace_back(stringId, flags);
    return Page::ShowMessage(stringId, flags);
  }
};

// Makes the page as the child frame makes it, after the one `holder` held
// is gone, and places it 1060 wide in the frame.
template <class Page>
Page& CreatePage(PagePtr& holder, HWND frame, IEntryEditors* editors, int height = 580) {
  holder.reset();
  holder = MakePage<Page>();
  Page& page = static_cast<Page&>(*holder);
  if (editors) page.SetEntryEditors(editors);
  EXPECT_TRUE(page.Create(frame));
  page.MoveWindow(RECT{0, 0, 1060, height});
  return page;
}

// A list page (tasks, special days) in a hidden frame that hands it its
// commands, on a private data folder, with FakeEditors for its dialogs and
// the clock at 10.05.2026 12:00.
template <class Page>
class ListPageTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    InitControls();
    ASSERT_TRUE(LoadMessageBoxLibrary());
    ASSERT_TRUE(frame_.Create("Lumidar", WS_OVERLAPPEDWINDOW, RECT{0, 0, 1100, 640}));
  }
  void TearDown() override {
    frame_.SetView(nullptr);
    holder_.reset();
    frame_.DestroyWindow();
    PumpMessages();
    DataFolderTest::TearDown();
  }

  Page& Open() {
    frame_.SetView(nullptr);
    page_ = &CreatePage<Page>(holder_, frame_.Handle(), &editors_);
    frame_.SetView(page_);
    PumpMessages();
    return *page_;
  }
  void Command(UINT id) { SendCommand(page_->Handle(), id); }
  void CommandAnswered(UINT id, int button) { SendCommandAnswered(page_->Handle(), id, button); }

  HostFrame frame_;
  FakeEditors editors_;
  PagePtr holder_;
  Page* page_ = nullptr;
  platform::ScopedClock clock_{platform::LocalTime{2026, 5, 10, 12, 0, 0}};
};

// Group colours of their own, so that a wrong group shows.
constexpr COLORREF kGroup0 = RGB(255, 128, 128);
constexpr COLORREF kGroup3 = RGB(128, 200, 255);
constexpr COLORREF kGroup4 = RGB(200, 255, 200);  // the birthdays' group
constexpr COLORREF kGroup7 = RGB(250, 190, 110);
inline void SaveTestGroupColours() {
  CGruppenTabelle gruppen;
  gruppen.SetFarbe(0, kGroup0);
  gruppen.SetFarbe(3, kGroup3);
  gruppen.SetFarbe(CGruppenTabelle::kGeburtstage, kGroup4);
  gruppen.SetFarbe(7, kGroup7);
  ASSERT_TRUE(gruppen.Save());
}

// The texts of one column, top to bottom, as the list shows them.
inline std::vector<std::string> ColumnTexts(const CSortListCtrl& list, int column) {
  std::vector<std::string> texts;
  for (int row = 0; row < list.GetItemCount(); ++row) texts.push_back(list.GetCellText(row, column));
  return texts;
}

// A click on a column's header, as the user makes it.
inline void ClickHeader(const CSortListCtrl& list, int column) {
  HWND header = list.GetHeaderCtrl();
  RECT rc{};
  Header_GetItemRect(header, column, &rc);
  ClickAt(header, POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
  PumpMessages();
}

// A double click on a row, in the middle of its first cell.
inline void DoubleClickRow(CSortListCtrl& list, int row) {
  RECT rc{};
  list.GetItemRect(row, rc, LVIR_LABEL);
  DoubleClickAt(list.Handle(), POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
  PumpMessages();  // the posted command
  PumpMessages();
}

}  // namespace guitest
