#include "tests/framework/test_windows.h"

#include <commctrl.h>

#include "framework/ids.h"
#include "tests/support/gui/gui_support.h"

namespace guitest {

std::vector<BYTE> PageTemplate() {
  fw::CDialogTemplate t(WS_CHILD | DS_CONTROL, 0, 0, 300, 180);
  t.Add("Button", "Los", kPageButton, 10, 10, 60, 14, BS_PUSHBUTTON | WS_TABSTOP);
  t.Add("Button", "Befehl", kPageCommandButton, 80, 10, 60, 14, BS_PUSHBUTTON | WS_TABSTOP);
  t.Add("SysListView32", "", kPageList, 10, 30, 200, 100, LVS_REPORT | WS_BORDER | WS_TABSTOP);
  return t.Bytes();
}

TestShell::TestShell(const std::vector<UINT>& toolbarButtons) {
  InitControls();
  const bool created = frame.Create("Testrahmen", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, RECT{40, 40, 840, 640});
  if (!created) return;
  if (!toolbarButtons.empty() && frame.toolbar.Create(frame.Handle())) {
    frame.toolbar.SetButtons(toolbarButtons);
    frame.rebar.AddBar(frame.toolbar.Handle());
  }
  frame.status.SetIndicators({0, fw::ids::kIndicatorCaps, fw::ids::kIndicatorNum});
  // The frame stays hidden: under Wine without a window manager every
  // shown top-level window costs seconds to destroy. Its children are
  // visible and laid out as on screen.
  child.Create(frame, "Seite", WS_CHILD | WS_VISIBLE | WS_MAXIMIZE, RECT{0, 0, 100, 100});
  page = std::make_unique<TestPage>(&log, PageTemplate());
  if (page->Create(child.Handle())) {
    child.SetView(page.get());
    child.RecalcLayout();
    page->ShowWindow(SW_SHOW);
  }
  frame.RecalcLayout();
  PumpMessages();
}

TestShell::~TestShell() {
  // The page goes before its child frame, the child frame before the frame.
  child.SetView(nullptr);
  page.reset();
  child.DestroyWindow();
  frame.DestroyWindow();
  PumpMessages();
}

}  // namespace guitest
