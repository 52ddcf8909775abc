// Where a modal dialog opens: a template that leaves the place open
// (0, 0) puts the dialog over its owner; a template with a place keeps it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <vector>

#include "framework/dialog.h"
#include "framework/dialog_template.h"
#include "tests/support/gui/gui_support.h"

namespace guitest {
namespace {

RECT WindowRectOf(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

TEST(DialogPlaceTest, OpenPlaceCentresOverTheOwnerAGivenPlaceStays) {
  InitControls();
  HWND owner = CreateWindowExW(0, L"Static", L"Besitzer", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 200, 600, 400,
                               nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  const RECT ownerRect = WindowRectOf(owner);
  struct Case {
    short x, y;
    DWORD extraStyle;
    bool centred;
  };
  const Case cases[] = {
      {0, 0, 0, true},            // place left open
      {20, 10, 0, false},         // the template's place
      {0, 0, DS_ABSALIGN, false}, // screen coordinates asked for
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " style " << c.extraStyle);
    fw::CDialogTemplate t(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | c.extraStyle, c.x, c.y, 120, 60, "Dialog");
    t.Add("Button", "OK", IDOK, 35, 35, 50, 14, BS_DEFPUSHBUTTON);
    fw::CDialog dialog(t.Bytes(), owner);
    RECT shown{};
    ModalDriver driver({[&](HWND d) {
      shown = WindowRectOf(d);
      PressButton(d, IDOK);
    }});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    const int dx = (shown.left + shown.right) / 2 - (ownerRect.left + ownerRect.right) / 2;
    const int dy = (shown.top + shown.bottom) / 2 - (ownerRect.top + ownerRect.bottom) / 2;
    if (c.centred) {
      EXPECT_LE(std::abs(dx), 1);
      EXPECT_LE(std::abs(dy), 1);
    } else {
      EXPECT_GT(std::abs(dx) + std::abs(dy), 20) << "moved to the middle although the template gives a place";
    }
  }
  DestroyWindow(owner);
}

}  // namespace
}  // namespace guitest
