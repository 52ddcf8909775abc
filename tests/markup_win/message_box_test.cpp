// The markup message box: plexoro.dll shown through the program's wrapper
// and driven like a user would (buttons, Enter, Escape, Tab, access keys),
// the callers' rule that only 1 confirms, and the absent library.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/memory_bitmap.h"
#include "markup/win/html_message_box.h"
#include "markup/win/toolkit.h"
#include "res/resource.h"
#include "tests/framework/gui_support.h"

namespace {

constexpr COLORREF kTheme = RGB(211, 217, 230);
const char* const kQuestion = "<strong>Termin löschen?</strong><br>Wollen Sie den markierten Termin wirklich löschen?";

using Step = guitest::ModalDriver::Step;

// Where keys go: the focused control of the box, else the box itself.
HWND KeyTarget(HWND box) {
  HWND focus = GetFocus();
  return focus && (focus == box || IsChild(box, focus)) ? focus : box;
}

// The modal loop's dialog handling sees posted keys as typed ones.
Step Key(UINT vk) {
  return [vk](HWND box) { PostMessageW(KeyTarget(box), WM_KEYDOWN, vk, 0); };
}
Step Char(wchar_t ch) {
  return [ch](HWND box) { PostMessageW(KeyTarget(box), WM_CHAR, ch, 0); };
}
Step AltChar(wchar_t ch) {
  return [ch](HWND box) { PostMessageW(KeyTarget(box), WM_SYSCHAR, ch, 1 << 29); };
}
Step Click(int id) {
  return [id](HWND box) {
    HWND button = GetDlgItem(box, id);
    ASSERT_NE(button, nullptr) << "no button " << id;
    SendMessageW(button, BM_CLICK, 0, 0);
  };
}
Step CloseBox() {
  return [](HWND box) { PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0); };
}
Step ExpectFocus(int id) {
  return [id](HWND box) {
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), id);
    EXPECT_TRUE(GetWindowLongPtrW(GetDlgItem(box, id), GWL_STYLE) & BS_DEFPUSHBUTTON);
  };
}
// Gives the box time to handle what was posted before the next step.
Step Wait() {
  return [](HWND) {};
}
// A box that ignores Escape would outlast the driver's own way out; after a
// while its first button is pressed, so a failing case ends (with the wrong
// result) instead of hanging.
void AddWayOut(std::vector<Step>& steps) {
  for (int i = 0; i < 50; ++i) steps.push_back(Wait());
  steps.push_back([](HWND box) { SendMessageW(GetWindow(box, GW_CHILD), BM_CLICK, 0, 0); });
}

class HtmlMessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    guitest::InitControls();
    InitToolkit(kTheme, "");
    ASSERT_NE(MessageBoxLibrary(), nullptr) << "plexoro.dll must lie beside the test program";
  }
  void TearDown() override {
    ResetTheme();
    LoadMessageBoxLibrary();
  }

  int Show(UINT flags, std::vector<Step> steps) {
    AddWayOut(steps);
    guitest::ModalDriver driver(std::move(steps));
    const int result = HtmlMessageBox(kQuestion, flags);
    EXPECT_FALSE(driver.GaveUp());
    return result;
  }
};

struct BoxCase {
  const char* what;
  UINT flags;
  std::vector<Step> steps;
  int expected;
};

TEST_F(HtmlMessageBoxTest, ResultIsThePlatformIdOfTheChosenButton) {
  const std::vector<BoxCase> cases = {
      {"OK clicked", MB_OK, {Click(IDOK)}, IDOK},
      {"notice: Enter", MB_OK, {Key(VK_RETURN)}, IDOK},
      {"notice: Escape", MB_OK, {Key(VK_ESCAPE)}, IDOK},
      {"OK of OK/Cancel", MB_OKCANCEL, {Click(IDOK)}, IDOK},
      {"Cancel clicked", MB_OKCANCEL, {Click(IDCANCEL)}, IDCANCEL},
      {"Enter on OK/Cancel", MB_OKCANCEL, {ExpectFocus(IDOK), Key(VK_RETURN)}, IDOK},
      {"Escape on OK/Cancel", MB_OKCANCEL, {Key(VK_ESCAPE)}, IDCANCEL},
      {"close box", MB_OKCANCEL, {CloseBox()}, IDCANCEL},
      {"Tab to Cancel, Enter", MB_OKCANCEL, {Key(VK_TAB), Wait(), ExpectFocus(IDCANCEL), Key(VK_RETURN)}, IDCANCEL},
      {"second button default", 0x101, {ExpectFocus(IDCANCEL), Key(VK_RETURN)}, IDCANCEL},
      {"question, second default", 0x121, {ExpectFocus(IDCANCEL), Key(VK_RETURN)}, IDCANCEL},
      {"question, OK clicked", 0x21, {Click(IDOK)}, IDOK},
      {"information notice", 0x40, {Key(VK_RETURN)}, IDOK},
      {"access key N", MB_YESNO, {Char(L'n')}, IDNO},
      {"Alt+J", MB_YESNO, {AltChar(L'j')}, IDYES},
      {"Yes/No ignores Escape", MB_YESNO, {Key(VK_ESCAPE), Wait(), Wait(), Click(IDYES)}, IDYES},
      {"Yes/No/Cancel Escape", MB_YESNOCANCEL, {Key(VK_ESCAPE)}, IDCANCEL},
      {"third button default", MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {Key(VK_RETURN)}, IDIGNORE},
      {"retry by access key", MB_RETRYCANCEL, {Char(L'w')}, IDRETRY},
      {"continue by access key", MB_CANCELTRYCONTINUE, {Char(L'e')}, IDCONTINUE},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Show(c.flags, c.steps), c.expected);
  }
}

// The callers go on only when the result is 1.
TEST_F(HtmlMessageBoxTest, ConfirmationGoesOnOnlyOnOk) {
  struct Case {
    const char* what;
    Step answer;
    bool confirms;
  };
  const Case cases[] = {
      {"OK", Click(IDOK), true},
      {"Cancel", Click(IDCANCEL), false},
      {"Escape", Key(VK_ESCAPE), false},
      {"Enter on the default Cancel", Key(VK_RETURN), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    guitest::ModalDriver driver({c.answer});
    EXPECT_EQ(HtmlConfirmId(IDS_TERMIN_LOESCHEN, 0x121), c.confirms);
    EXPECT_EQ(driver.StepsRun(), 1u);
  }
}

TEST_F(HtmlMessageBoxTest, WithoutTheLibraryNoBoxShowsAndNothingIsConfirmed) {
  FreeMessageBoxLibrary();
  ASSERT_EQ(MessageBoxLibrary(), nullptr);
  guitest::ModalDriver driver({Click(IDOK)});
  EXPECT_EQ(HtmlMessageBox(kQuestion, MB_OKCANCEL), 0);
  EXPECT_EQ(HtmlMessageBoxId(IDS_TERMIN_LOESCHEN, 0x121), 0);
  EXPECT_FALSE(HtmlConfirm(kQuestion, MB_OKCANCEL));
  EXPECT_EQ(driver.StepsRun(), 0u);

  // A library without the export answers 2, which confirms nothing either.
  ASSERT_TRUE(LoadMessageBoxLibrary("kernel32.dll"));
  EXPECT_EQ(HtmlMessageBox(kQuestion, MB_OKCANCEL), IDCANCEL);
  EXPECT_FALSE(HtmlConfirmId(IDS_TERMIN_LOESCHEN, MB_OKCANCEL));
  FreeMessageBoxLibrary();

  EXPECT_TRUE(LoadMessageBoxLibrary());
}

// ---- what the box looks like

struct Look {
  COLORREF corner = CLR_INVALID;
  int darkPixels = 0;  // text ink in the upper half
};

Step Inspect(Look* look) {
  return [look](HWND box) {
    RECT client{};
    GetClientRect(box, &client);
    fw::CMemoryBitmap bitmap;
    ASSERT_TRUE(bitmap.Create(client.right, client.bottom));
    SendMessageW(box, WM_ERASEBKGND, reinterpret_cast<WPARAM>(bitmap.Dc()), 0);
    look->corner = bitmap.GetPixel(1, 1);
    for (int y = 0; y < bitmap.Height() / 2; ++y) {
      for (int x = 0; x < bitmap.Width(); ++x) {
        const COLORREF c = bitmap.GetPixel(x, y);
        if (GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80) ++look->darkPixels;
      }
    }
  };
}

// The box is drawn in the colour it is given, over the picture when there
// is one, with the markup text on top.
TEST_F(HtmlMessageBoxTest, DrawsTheMarkupOverTheThemeAndPicture) {
  const COLORREF red = RGB(200, 30, 30);
  const std::string picture = guitest::WriteSolidBmp("lumidar_box_bg.bmp", 1600, 1200, red);
  struct Case {
    std::string path;
    COLORREF corner;
  };
  const Case cases[] = {{"", kTheme}, {picture, red}, {"C:\\fehlt\\bg0.jpg", kTheme}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ThemeSettings theme = GetTheme(ThemeGroup::kMessageBox);
    theme.picturePath = c.path;
    SetTheme(ThemeGroup::kMessageBox, theme);
    Look look;
    EXPECT_EQ(Show(0x121, {Inspect(&look), Click(IDOK)}), IDOK);
    EXPECT_EQ(look.corner, c.corner);
    EXPECT_GT(look.darkPixels, 0);
  }
  DeleteFileA(picture.c_str());
}

// The box of a confirmation as the user sees it; with LUMIDAR_SHOT_DIR set
// its picture is saved.
TEST_F(HtmlMessageBoxTest, ConfirmationOnScreen) {
  bool seen = false;
  guitest::ModalDriver driver({
      [&](HWND box) {
        RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
      },
      [&](HWND box) {
        seen = IsWindowVisible(box) && GetDlgItem(box, IDOK) && GetDlgItem(box, IDCANCEL);
        guitest::SaveShot(box, "message_box.bmp");
      },
      Click(IDCANCEL),
  });
  EXPECT_EQ(HtmlMessageBoxId(IDS_TERMIN_LOESCHEN, 0x121), IDCANCEL);
  EXPECT_TRUE(seen);
}

}  // namespace
