#pragma once
// What the entry dialog tests share: the dialogs' surroundings as the
// program sets them up, one run of a dialog on a record, posted presses (a
// message box or a picker opened by the press then runs outside the
// driver's step), typing into fields, and a dialog that records its messages
// before showing them.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/text.h"
#include "platform/clock.h"
#include "res/resource.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/test_support.h"
#include "toolkit/html_message_box.h"
#include "toolkit/new_check_box.h"
#include "toolkit/toolkit.h"

namespace dlgtest {

// The toolkit's look, the tick box picture and our message box library as
// the program sets them up, a data folder, and the clock at 12.03.2004 14:47.
class EntryDialogTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    guitest::InitControls();
    InitToolkit(RGB(211, 217, 230), "");
    CNewCheckBox::SetCheckBitmapId(IDB_CHECKBOX);
    ASSERT_NE(MessageBoxLibrary(), nullptr);
  }
  void TearDown() override {
    ResetTheme();
    DataFolderTest::TearDown();
  }

  platform::ScopedClock clock_{LocalTimeAt(12, 3, 2004, 14, 47)};
};

// Runs the dialog on the record as the pages do: loaded, shown with the
// steps, stored back on OK. The result of DoModal.
template <class Dialog, class Record>
INT_PTR RunOn(Dialog& dialog, Record& record, std::vector<guitest::ModalDriver::Step> steps) {
  guitest::ModalDriver driver(std::move(steps));
  dialog.LoadFrom(record);
  const INT_PTR result = dialog.DoModal();
  if (result == IDOK) dialog.StoreTo(record);
  EXPECT_FALSE(driver.GaveUp());
  return result;
}

inline void Click(HWND dialog, int id) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

inline void Type(HWND dialog, int id, const std::string& text) {
  SetDlgItemTextW(dialog, id, fw::Widen(text).c_str());
}

// Keystrokes: the field takes the focus, its text is selected and each
// character is posted as the keyboard gives it, so it arrives before the
// driver's next step. A backspace first clears the selected text.
inline void TypeKeys(HWND dialog, int id, const std::string& text) {
  HWND field = GetDlgItem(dialog, id);
  SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
  SendMessageW(field, EM_SETSEL, 0, -1);
  PostMessageW(field, WM_CHAR, L'\b', 1);
  for (wchar_t c : fw::Widen(text)) PostMessageW(field, WM_CHAR, c, 1);
}

inline std::string Text(HWND dialog, int id) { return guitest::TextOf(GetDlgItem(dialog, id)); }

inline int FocusId() { return GetDlgCtrlID(GetFocus()); }

// Moves the focus the way Tab or a click does: the edit left gets its
// kill-focus notification with the new window already focused.
inline void FocusTo(HWND dialog, int id) { SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, id)), TRUE); }

// A dialog class whose messages are recorded and then shown for real.
template <class Dialog>
class Recording : public Dialog {
 public:
  using Dialog::Dialog;
  std::vector<std::string> messages;

 protected:
  int ShowMessage(const std::string& markup, UINT flags) override {
    messages.push_back(markup);
    return Dialog::ShowMessage(markup, flags);
  }
};

// Saves a picture of the dialog when LUMIDAR_SHOT_DIR is set.
inline void Shot(HWND dialog, const char* name) {
  guitest::PumpUntilPainted(dialog);
  guitest::SaveShot(dialog, name);
}

}  // namespace dlgtest
