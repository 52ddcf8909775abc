// The page toolbar built from its resource: buttons and separators in the
// resource's order, each button with its label and its image, all buttons
// as large as the first, separators narrower.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "framework/text.h"
#include "framework/toolbar_resource.h"
#include "shell/ie4bar.h"
#include "tests/support/gui/gui_support.h"

namespace {

// Builds a bar from each of four resource ids, all owned by one hidden popup, and compares what
// the control reports with the command list LoadToolbarResource gives for the same id. A command
// of 0 in that list marks a separator. The first pass checks kind, command, image, label and size,
// with ButtonText asking the control itself for the label; the second compares separator widths
// with the button width the first pass found.
std::string ButtonText(CIE4Bar& bar, int index) {
  wchar_t text[128] = {};
  TBBUTTONINFOW info{};
  info.cbSize = sizeof(info);
  info.dwMask = TBIF_TEXT | TBIF_BYINDEX;
  info.pszText = text;
  info.cchText = 127;
  if (bar.Send(TB_GETBUTTONINFOW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&info)) < 0) return "?";
  return fw::Narrow(text);
}

TEST(IE4BarTest, ButtonsShowLabelAndImageInTheResourcesOrder) {
  guitest::InitControls();
  HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 900, 200, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  for (UINT id : {131u, 143u, 144u, 160u}) {
    SCOPED_TRACE(id);
    fw::ToolbarResource resource;
    ASSERT_TRUE(fw::LoadToolbarResource(id, resource));
    CIE4Bar bar;
    ASSERT_TRUE(bar.CreateFromResource(owner, id));
    ASSERT_EQ(bar.GetButtonCount(), static_cast<int>(resource.commands.size()));
    EXPECT_FALSE(bar.CreateFromResource(owner, id)) << "a bar is made once";

    int image = 0;
    SIZE button{0, 0};
    for (int i = 0; i < bar.GetButtonCount(); ++i) {
      SCOPED_TRACE(i);
      const UINT command = resource.commands[static_cast<size_t>(i)];
      TBBUTTON b{};
      ASSERT_TRUE(bar.Send(TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b)));
      RECT r{};
      ASSERT_TRUE(bar.GetItemRect(i, r));
      const SIZE size{r.right - r.left, r.bottom - r.top};
      if (command == 0) {
        EXPECT_TRUE(b.fsStyle & BTNS_SEP);
        EXPECT_GT(size.cx, 0);
        continue;
      }
      EXPECT_EQ(static_cast<UINT>(b.idCommand), command);
      // The counter moves only on buttons, so separators use up no image: commands 131, 0, 143
      // would expect images 0 and 1.
      EXPECT_EQ(b.iBitmap, image++);
      EXPECT_EQ(ButtonText(bar, i), CIE4Bar::ButtonLabel(command));
      if (button.cx == 0) button = size;
      EXPECT_EQ(size.cx, button.cx);
      EXPECT_EQ(size.cy, button.cy);
    }
    // A separator may stand before the first button, so widths are compared only once the first
    // pass has set the button size.
    for (int i = 0; i < bar.GetButtonCount(); ++i) {
      RECT r{};
      if (resource.commands[static_cast<size_t>(i)] == 0 && bar.GetItemRect(i, r)) {
        EXPECT_LT(r.right - r.left, button.cx) << "separator " << i;
      }
    }
    bar.DestroyWindow();
  }
  DestroyWindow(owner);
}

}  // namespace
