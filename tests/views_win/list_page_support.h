#pragma once
// What the tests of the list pages share: an IEntryEditors that stands in
// for the user typing into the entry dialogs, a host frame that hands its
// commands to the page as the child frame does, and the user's actions on a
// page's list (header clicks, double clicks); commands and answered
// messages come from command_support.h.
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "calendar/aufgabe.h"
#include "calendar/spezial_day.h"
#include "framework/frame_wnd.h"
#include "markup/win/html_message_box.h"
#include "tests/framework/command_support.h"
#include "tests/framework/gui_support.h"
#include "views/common/entry_editors.h"
#include "views/common/sort_list_ctrl.h"

namespace guitest {

class FakeEditors : public IEntryEditors {
 public:
  bool EditTermin(CTermin&, bool isNew, HWND owner) override {
    news.push_back(isNew);
    owners.push_back(owner);
    ++termine;
    return false;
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

  std::function<bool(CAufgabe&)> onAufgabe;
  std::function<bool(CSpezialDay&)> onTag;
  std::vector<CAufgabe> aufgaben;  // as the dialog got them
  std::vector<CSpezialDay> tage;
  std::vector<bool> news;
  std::vector<HWND> owners;
  int termine = 0;
};

// Commands sent to the frame (a context menu's target) reach its view.
class HostFrame : public fw::CFrameWnd {};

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
  const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(header, WM_LBUTTONUP, 0, at);
  PumpMessages();
}

// A double click on a row, in the middle of its first cell.
inline void DoubleClickRow(CSortListCtrl& list, int row) {
  RECT rc{};
  list.GetItemRect(row, rc, LVIR_LABEL);
  const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  SendMessageW(list.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(list.Handle(), WM_LBUTTONUP, 0, at);
  SendMessageW(list.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  SendMessageW(list.Handle(), WM_LBUTTONUP, 0, at);
  PumpMessages();  // the posted command
  PumpMessages();
}

}  // namespace guitest
