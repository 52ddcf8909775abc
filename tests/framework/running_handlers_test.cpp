// The count of window handlers running on the thread: one for a message
// sent from outside any handler, more inside a nested send or a modal loop
// that a handler started, none once everything returned (also after a
// handler threw).
#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>
#include <vector>

#include "framework/dialog.h"
#include "framework/dialog_template.h"
#include "framework/running_handlers.h"
#include "tests/support/gui/gui_support.h"

namespace guitest {
namespace {

constexpr UINT kProbe = WM_APP + 11;
constexpr UINT kNested = WM_APP + 12;
constexpr UINT kModal = WM_APP + 13;
constexpr UINT kThrow = WM_APP + 14;

std::vector<BYTE> SmallTemplate() {
  fw::CDialogTemplate t(WS_POPUP | WS_CAPTION, 0, 0, 80, 40);
  return t.Bytes();
}

// A modal dialog that notes the count while it opens, has its owner probed
// from its own loop and then closes itself.
class ModalProbe : public fw::CDialog {
 public:
  ModalProbe(HWND owner, std::vector<int>* seen) : fw::CDialog(SmallTemplate(), owner), owner_(owner), seen_(seen) {
    MapMessage(kNested, [this](WPARAM, LPARAM) -> LRESULT {
      EndDialog(IDCANCEL);
      return 0;
    });
  }

 protected:
  BOOL OnInitDialog() override {
    const BOOL result = fw::CDialog::OnInitDialog();
    seen_->push_back(fw::RunningHandlers());
    PostMessageW(owner_, kProbe, 0, 0);
    PostMessageW(Handle(), kNested, 0, 0);
    return result;
  }

 private:
  HWND owner_;
  std::vector<int>* seen_;
};

class Probe : public fw::CDialog {
 public:
  explicit Probe(std::vector<int>* seen) : fw::CDialog(SmallTemplate()), seen_(seen) {
    MapMessage(kProbe, [this](WPARAM, LPARAM) -> LRESULT {
      seen_->push_back(fw::RunningHandlers());
      return 0;
    });
    MapMessage(kNested, [this](WPARAM, LPARAM) -> LRESULT { return Send(kProbe); });
    MapMessage(kModal, [this](WPARAM, LPARAM) -> LRESULT {
      ModalProbe modal(Handle(), seen_);
      modal.DoModal();
      return 0;
    });
    MapMessage(kThrow, [](WPARAM, LPARAM) -> LRESULT { throw std::runtime_error("Fehler im Handler"); });
  }

 private:
  std::vector<int>* seen_;
};

TEST(RunningHandlersTest, CountsTheHandlersOnTheStack) {
  InitControls();
  std::vector<int> seen;
  Probe probe(&seen);
  ASSERT_TRUE(probe.Create(nullptr));
  EXPECT_EQ(fw::RunningHandlers(), 0);
  struct Case {
    UINT message;
    std::vector<int> counts;
  };
  const Case cases[] = {
      {kProbe, {1}},
      // A handler that sends another message: two on the stack.
      {kNested, {2}},
      // A modal dialog a handler opened: its opening and every message its
      // loop hands to the owner run above that handler.
      {kModal, {2, 2}},
      {kThrow, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message - WM_APP);
    seen.clear();
    SendMessageW(probe.Handle(), c.message, 0, 0);
    EXPECT_EQ(seen, c.counts);
    EXPECT_EQ(fw::RunningHandlers(), 0);
  }
  probe.DestroyWindow();
  PumpMessages();
}

}  // namespace
}  // namespace guitest
