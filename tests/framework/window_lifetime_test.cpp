// Binding of objects to windows over their lifetime: self-deleting
// controls, objects deleted while their window lives, exceptions caught at
// the dispatcher.
#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/dialog.h"
#include "framework/dialog_template.h"
#include "framework/handle_map.h"
#include "framework/owner_draw_button.h"
#include "framework/window.h"
#include "tests/support/gui/gui_support.h"

namespace guitest {
namespace {

// Checks how a window object and its window part: the window goes first, the object goes first, or
// the end comes in the middle of a message or under a foreign procedure. TracedButton answers
// private messages and writes what it sees into a Trace owned by the test, which can still be read
// when the button is gone. The fixture gives each test a new dialog and compares the number of
// bindings before and after. Messages are sent, not posted, so a handler has finished when the
// next line checks its effect.
constexpr int kButton = 100;
constexpr int kPlainButton = 101;
constexpr UINT kDestroyParent = WM_APP + 1;
constexpr UINT kThrow = WM_APP + 2;
// Serves as the probe for a binding: 42 comes from a living TracedButton, 0 from the button's own
// procedure, which does not know the message.
constexpr UINT kPing = WM_APP + 3;

std::vector<BYTE> DialogWithButtons() {
  fw::CDialogTemplate t(WS_POPUP, 0, 0, 120, 60);
  t.Add("Button", "<text>Hallo", kButton, 5, 5, 60, 14, BS_OWNERDRAW);
  t.Add("Button", "Knopf", kPlainButton, 5, 25, 60, 14, BS_PUSHBUTTON);
  return t.Bytes();
}

// What a button saw, kept outside the button because it deletes itself.
struct Trace {
  // Counts up in the destructor, so a second deletion would show as 2.
  int deleted = 0;
  // Stays -1 if the handler never got past destroying the dialog. 0 means the object was still
  // alive at that point, 1 that it was deleted under its own handler.
  int deletedInsideHandler = -1;
  bool unboundInsideHandler = false;
  bool handlerFinished = false;
  int destroyHandlerRuns = 0;
};

// Reports through the pointer it was given, so the Trace has to be declared before the button and
// outlive it. The message handlers are mapped in the constructor and are therefore in place before
// any window is bound.
class TracedButton : public fw::COwnerDrawButton {
 public:
  explicit TracedButton(Trace* trace) : trace_(trace) {
    MapMessage(kDestroyParent, &TracedButton::OnDestroyParent);
    MapMessage(kThrow, &TracedButton::OnThrow);
    MapMessage(kPing, &TracedButton::OnPing);
  }
  ~TracedButton() override { ++trace_->deleted; }

 protected:
  void OnDestroy() override {
    ++trace_->destroyHandlerRuns;
    Default();
  }

 private:
  // Destroys its own dialog from inside one of its handlers.
  LRESULT OnDestroyParent(WPARAM, LPARAM) {
    ::DestroyWindow(GetParentHwnd());
    // From here on the window is gone, yet reading trace_ and calling Handle() still need the
    // object. These lines are valid because its deletion waits until the handler has returned.
    trace_->deletedInsideHandler = trace_->deleted;
    trace_->unboundInsideHandler = Handle() == nullptr;
    trace_->handlerFinished = true;
    return 1;
  }
  LRESULT OnThrow(WPARAM, LPARAM) { throw std::runtime_error("Fehler im Handler"); }
  LRESULT OnPing(WPARAM, LPARAM) { return 42; }

  Trace* trace_;
};

// Global because the exception hook is a plain function pointer and cannot carry a context.
std::vector<std::string> g_reported;
void RecordException(const char* what) { g_reported.push_back(what); }

class LifetimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitControls();
    // Taken before the dialog exists, so the dialog's own binding has to be gone again as well
    // when TearDown compares.
    baseline_ = fw::CHandleMap::Count();
    ASSERT_TRUE(dialog_.Create());
  }
  // Several tests have destroyed the dialog themselves by now, so this call also runs with no
  // window left. Objects local to the test body are already destructed, which is why their
  // bindings must not show in the count either.
  void TearDown() override {
    dialog_.DestroyWindow();
    PumpMessages();
    EXPECT_EQ(fw::CHandleMap::Count(), baseline_) << "a binding outlived its window";
  }

  HWND Item(int id) const { return GetDlgItem(dialog_.Handle(), id); }

  fw::CDialog dialog_{DialogWithButtons()};
  size_t baseline_ = 0;
};

TEST_F(LifetimeTest, AutoDeleteControlIsDeletedOnceWithItsParent) {
  Trace trace;
  // There is no delete in this test: with auto-delete set, the end of the window frees the object.
  // The pointer must not be used after the dialog is destroyed.
  auto* button = new TracedButton(&trace);
  button->SetAutoDelete(true);
  ASSERT_TRUE(button->SubclassDlgItem(kButton, dialog_.Handle()));
  EXPECT_EQ(fw::CWnd::FromHandle(Item(kButton)), button);
  dialog_.DestroyWindow();
  EXPECT_EQ(trace.destroyHandlerRuns, 1);
  EXPECT_EQ(trace.deleted, 1);
  // Gives a deletion that was merely posted the chance to run, and so to show up as a second one.
  PumpMessages();
  EXPECT_EQ(trace.deleted, 1);
}

TEST_F(LifetimeTest, SelfDeletionWaitsUntilTheLastMessageHasLeftTheStack) {
  Trace trace;
  auto* button = new TracedButton(&trace);
  button->SetAutoDelete(true);
  ASSERT_TRUE(button->SubclassDlgItem(kButton, dialog_.Handle()));
  // Copied, because the button no longer exists when the handle is checked below.
  const HWND hwnd = button->Handle();
  // The dialog and with it the button's window are destroyed while this message is still being
  // handled. The handler counts 0 deletions and the test counts 1 after the call, so the object
  // goes between the handler's return and the return of SendMessageW. The result 1 still reaches
  // the sender.
  EXPECT_EQ(SendMessageW(hwnd, kDestroyParent, 0, 0), 1);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_TRUE(trace.handlerFinished);
  EXPECT_EQ(trace.deletedInsideHandler, 0) << "deleted while its handler still ran";
  EXPECT_TRUE(trace.unboundInsideHandler);
  EXPECT_EQ(trace.deleted, 1);
}

TEST_F(LifetimeTest, ObjectWithoutAutoDeleteOutlivesItsWindowUnbound) {
  Trace trace;
  {
    // The inner block ends the button's life before the last check: deleted is 0 after the window
    // has gone and 1 after the block.
    TracedButton button(&trace);
    ASSERT_TRUE(button.SubclassDlgItem(kButton, dialog_.Handle()));
    dialog_.DestroyWindow();
    EXPECT_EQ(trace.deleted, 0);
    EXPECT_EQ(button.Handle(), nullptr);
  }
  EXPECT_EQ(trace.deleted, 1);
}

TEST_F(LifetimeTest, DeletingTheObjectFirstLeavesTheControlWorking) {
  Trace trace;
  // Fetched from the dialog, as it is needed after the button object has gone.
  const HWND hwnd = Item(kButton);
  {
    TracedButton button(&trace);
    ASSERT_TRUE(button.SubclassDlgItem(kButton, dialog_.Handle()));
    EXPECT_EQ(SendMessageW(hwnd, kPing, 0, 0), 42);
  }
  // The control was taken over, not created: it stays, with its own procedure.
  EXPECT_TRUE(IsWindow(hwnd));
  EXPECT_EQ(fw::CWnd::FromHandle(hwnd), nullptr);
  EXPECT_EQ(SendMessageW(hwnd, kPing, 0, 0), 0);
  EXPECT_EQ(trace.destroyHandlerRuns, 0);
}

TEST_F(LifetimeTest, DeletingACreatingObjectDestroysItsWindowWithoutCallingIt) {
  Trace trace;
  HWND hwnd = nullptr;
  {
    TracedButton button(&trace);
    // Here the object makes the window itself instead of taking over an existing one, and so its
    // destructor takes the window along.
    ASSERT_TRUE(button.Create("Neu", WS_VISIBLE, RECT{5, 40, 60, 55}, dialog_.Handle(), 200));
    hwnd = button.Handle();
    EXPECT_EQ(GetParent(hwnd), dialog_.Handle());
  }
  EXPECT_FALSE(IsWindow(hwnd));
  // The object was half destroyed: its handlers must not have run.
  EXPECT_EQ(trace.destroyHandlerRuns, 0);
}

// A procedure another party puts on top of ours after we subclassed.
WNDPROC g_below = nullptr;
int g_outerCalls = 0;
// Stands in for foreign code that subclasses the same window. It counts just kPing, so other
// messages that arrive in between do not disturb the numbers, and it passes everything on to the
// procedure it replaced.
LRESULT CALLBACK OuterProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kPing) ++g_outerCalls;
  return CallWindowProcW(g_below, hwnd, msg, wp, lp);
}

TEST_F(LifetimeTest, LettingGoUnderAForeignSubclassKeepsTheChainWhole) {
  Trace trace;
  const HWND hwnd = Item(kButton);
  // The button's original procedure, read before anything is subclassed. It gives the reference
  // answer for the comparison further down.
  const auto own = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
  {
    TracedButton button(&trace);
    ASSERT_TRUE(button.SubclassDlgItem(kButton, dialog_.Handle()));
    g_outerCalls = 0;
    // The chain now runs from OuterProc to the framework's procedure and on to the button's own.
    // g_below holds the framework's procedure, so that one has to stay callable after the button
    // object is gone.
    g_below = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OuterProc)));
    EXPECT_EQ(SendMessageW(hwnd, kPing, 0, 0), 42);
    EXPECT_EQ(g_outerCalls, 1);
  }
  // Ours cannot leave the chain under the foreign one; it passes messages
  // on to the button's own procedure.
  EXPECT_EQ(SendMessageW(hwnd, kPing, 0, 0), 0);
  // The foreign procedure is still on top and counts the second ping, while the answer 0 above
  // shows that no object handles it any more.
  EXPECT_EQ(g_outerCalls, 2);
  // A button answers this message with a value other than 0, so a message swallowed on its way
  // down would be noticed, unlike with kPing.
  EXPECT_EQ(SendMessageW(hwnd, WM_GETDLGCODE, 0, 0), CallWindowProcW(own, hwnd, WM_GETDLGCODE, 0, 0));
  // A new object takes the window through the procedure still in place.
  TracedButton again(&trace);
  ASSERT_TRUE(again.SubclassDlgItem(kButton, dialog_.Handle()));
  EXPECT_EQ(SendMessageW(hwnd, kPing, 0, 0), 42);
  EXPECT_EQ(g_outerCalls, 3);
  // Handles come back for new windows: a window made after this one went
  // is subclassed from scratch.
  dialog_.DestroyWindow();
  // Each round destroys its window at the end of the block and so frees the handle for reuse. The
  // answer 42 shows that the new object is really reached and no leftover of an earlier window
  // gets in the way.
  for (int i = 0; i < 3; ++i) {
    TracedButton fresh(&trace);
    ASSERT_TRUE(fresh.Create("Neu", 0, RECT{0, 0, 40, 20}, HWND_MESSAGE, 300));
    EXPECT_EQ(SendMessageW(fresh.Handle(), kPing, 0, 0), 42);
  }
}

TEST_F(LifetimeTest, SecondObjectCannotTakeABoundWindow) {
  Trace trace;
  TracedButton first(&trace);
  TracedButton second(&trace);
  ASSERT_TRUE(first.SubclassDlgItem(kButton, dialog_.Handle()));
  // The refusal must also leave the existing binding alone, hence the lookup that follows.
  EXPECT_FALSE(second.SubclassDlgItem(kButton, dialog_.Handle()));
  EXPECT_EQ(fw::CWnd::FromHandle(Item(kButton)), &first);
  // The same object cannot take a second window either.
  EXPECT_FALSE(first.SubclassDlgItem(kPlainButton, dialog_.Handle()));
}

TEST_F(LifetimeTest, ExceptionInAHandlerStopsAtTheDispatcher) {
  g_reported.clear();
  fw::SetHandlerExceptionHook(&RecordException);
  Trace trace;
  TracedButton button(&trace);
  ASSERT_TRUE(button.SubclassDlgItem(kButton, dialog_.Handle()));
  // The exception must not pass through the system's code that called the window procedure. It is
  // caught before that, its text goes to the hook, and the sender gets 0.
  EXPECT_EQ(SendMessageW(button.Handle(), kThrow, 0, 0), 0);
  // Taken out before the checks, so that the hook does not stay set for later tests.
  fw::SetHandlerExceptionHook(nullptr);
  EXPECT_EQ(g_reported, std::vector<std::string>{"Fehler im Handler"});
  // The window and its object carry on.
  EXPECT_EQ(SendMessageW(button.Handle(), kPing, 0, 0), 42);
}

TEST_F(LifetimeTest, OwnerDrawingIsReflectedToTheControlObject) {
  // Both local classes merely log who was asked to draw. The lists must come out disjoint: a
  // button with an object draws itself, one without is left to the parent.
  struct DrawingButton : fw::COwnerDrawButton {
    std::vector<HWND> drawn;
    void DrawItem(const DRAWITEMSTRUCT& dis) override { drawn.push_back(dis.hwndItem); }
  };
  struct ParentDialog : fw::CDialog {
    using fw::CDialog::CDialog;
    std::vector<int> parentDrawn;
    void OnDrawItem(int id, DRAWITEMSTRUCT&) override { parentDrawn.push_back(id); }
  };
  fw::CDialogTemplate t(WS_POPUP, 0, 0, 120, 60);
  t.Add("Button", "", kButton, 5, 5, 60, 14, BS_OWNERDRAW);
  t.Add("Button", "", kPlainButton, 5, 25, 60, 14, BS_OWNERDRAW);
  ParentDialog parent(t.Bytes());
  ASSERT_TRUE(parent.Create());
  DrawingButton button;
  ASSERT_TRUE(button.SubclassDlgItem(kButton, parent.Handle()));
  HWND other = GetDlgItem(parent.Handle(), kPlainButton);

  // The drawing request is made up by hand and sent to the parent, as the system would do it, so
  // the test does not depend on when or whether a hidden window paints. The first round must end
  // in DrawItem, the second in OnDrawItem.
  for (HWND item : {button.Handle(), other}) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(item));
    dis.hwndItem = item;
    dis.hDC = GetDC(item);
    GetClientRect(item, &dis.rcItem);
    SendMessageW(parent.Handle(), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    ReleaseDC(item, dis.hDC);
  }
  EXPECT_EQ(button.drawn, std::vector<HWND>{button.Handle()});
  EXPECT_EQ(parent.parentDrawn, std::vector<int>{kPlainButton});
}

TEST_F(LifetimeTest, ControlColourIsReflectedToTheControlObject) {
  struct ColouredStatic : fw::CWnd {
    // Created once and owned by the object, so the handle returned to the system stays valid
    // between calls and is freed in the destructor.
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    ~ColouredStatic() override { DeleteObject(brush); }
    HBRUSH ReflectCtlColor(HDC, UINT) override { return brush; }
  };
  ColouredStatic coloured;
  ASSERT_TRUE(coloured.SubclassDlgItem(kPlainButton, dialog_.Handle()));
  HDC dc = GetDC(coloured.Handle());
  // The system asks the parent, with the device context in wParam and the control in lParam, and
  // takes the result as the brush. Getting this very brush back proves that the parent passed the
  // question to the control's object.
  const LRESULT answer = SendMessageW(dialog_.Handle(), WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc),
                                      reinterpret_cast<LPARAM>(coloured.Handle()));
  ReleaseDC(coloured.Handle(), dc);
  EXPECT_EQ(reinterpret_cast<HBRUSH>(answer), coloured.brush);
}

}  // namespace
}  // namespace guitest
