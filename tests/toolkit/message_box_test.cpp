// The markup message box: plexoro.dll shown through the program's wrapper
// and driven like a user would (buttons, Enter, Escape, Tab, access keys),
// the callers' rule that only 1 confirms, line ends in the storage texts,
// and the system's box that stands in when the library cannot be used.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/memory_bitmap.h"
#include "markup/markup_literal.h"
#include "res/resource.h"
#include "storage/disk_error.h"
#include "tests/support/gui/gui_support.h"
#include "toolkit/html_message_box.h"
#include "toolkit/toolkit.h"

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

// ---- line ends

// Lines of text ink right of the icon column, top to bottom.
Step CountTextLines(int* lines) {
  return [lines](HWND box) {
    RECT client{};
    GetClientRect(box, &client);
    fw::CMemoryBitmap bitmap;
    ASSERT_TRUE(bitmap.Create(client.right, client.bottom));
    // The buttons are windows of their own: the background holds only the
    // icon and the text.
    SendMessageW(box, WM_ERASEBKGND, reinterpret_cast<WPARAM>(bitmap.Dc()), 0);
    RECT margin{0, 0, 7, 7};
    MapDialogRect(box, &margin);
    const int textLeft = 2 * margin.right + GetSystemMetrics(SM_CXICON);
    *lines = 0;
    int blankRows = 0;
    for (int y = 0; y < bitmap.Height(); ++y) {
      bool ink = false;
      for (int x = textLeft; x < bitmap.Width() && !ink; ++x) {
        const COLORREF c = bitmap.GetPixel(x, y);
        ink = GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80;
      }
      // A descender may stand a row apart from its letters; lines lie
      // further apart than that.
      if (ink && (*lines == 0 || blankRows >= 3)) ++*lines;
      blankRows = ink ? 0 : blankRows + 1;
    }
  };
}

// The storage texts are plain text with line ends, shown literally with the
// warning icon; each of their lines stands on a line of its own in the box.
TEST_F(HtmlMessageBoxTest, StorageTextsBreakAtTheirLineEnds) {
  struct Case {
    const char* what;
    std::string text;
    int lines;
    const char* shot;
  };
  const Case cases[] = {
      {"file error", DiskErrorMessage("C:\\x\\daten\\termin.dat", 5), 3, "message_box_disk_error.bmp"},
      {"size warning", ControlSizeMessage(150, 144, "termin.dat"), 4, "message_box_size_warning.bmp"},
      {"typed text with CR LF and a tag", "Zahnarzt <strong>\r\nDr. <red>Nagel", 2, "message_box_typed.bmp"},
      {"one line", "Zugriff verweigert", 1, "message_box_one_line.bmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int lines = 0;
    guitest::ModalDriver driver(
        {[&c](HWND box) { guitest::SaveShot(box, c.shot); }, CountTextLines(&lines), Click(IDOK)});
    EXPECT_EQ(HtmlMessageBox(markup::MarkupLiteral(c.text), MB_OK | MB_ICONWARNING), IDOK);
    EXPECT_EQ(driver.StepsRun(), 3u);
    EXPECT_EQ(lines, c.lines);
  }
}

// ---- without the library

// What the user sees of a system message box.
struct SystemBox {
  bool seen = false;
  std::string caption;
  std::string text;
  HWND owner = nullptr;
  std::vector<int> buttons;
};

BOOL CALLBACK CollectChild(HWND child, LPARAM lp) {
  auto* box = reinterpret_cast<SystemBox*>(lp);
  wchar_t cls[32] = {};
  GetClassNameW(child, cls, 32);
  if (lstrcmpiW(cls, L"Button") == 0) {
    box->buttons.push_back(GetDlgCtrlID(child));
  } else if (lstrcmpiW(cls, L"Static") == 0) {
    const std::string text = guitest::TextOf(child);
    if (!text.empty()) box->text = text;
  }
  return TRUE;
}

Step ReadSystemBox(SystemBox* seen) {
  return [seen](HWND box) {
    seen->seen = IsWindowVisible(box) != FALSE;
    seen->caption = guitest::TextOf(box);
    seen->owner = GetWindow(box, GW_OWNER);
    EnumChildWindows(box, &CollectChild, reinterpret_cast<LPARAM>(seen));
  };
}

// The program's window the boxes belong to.
class OwnerWindow {
 public:
  OwnerWindow() {
    hwnd_ = CreateWindowExW(0, L"Static", L"Lumidar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                            nullptr, nullptr, nullptr);
    SetForegroundWindow(hwnd_);
    SetActiveWindow(hwnd_);
    guitest::PumpMessages();
  }
  ~OwnerWindow() { DestroyWindow(hwnd_); }
  HWND Handle() const { return hwnd_; }

 private:
  HWND hwnd_ = nullptr;
};

class SystemFallbackTest : public HtmlMessageBoxTest {
 protected:
  void TearDown() override {
    // A library without the export must not stay in place of ours.
    FreeMessageBoxLibrary();
    HtmlMessageBoxTest::TearDown();
  }

  // The three ways the library can be missing at a call.
  enum class Loss { kFreed, kFileMissing, kNoExport };

  static void Lose(Loss loss) {
    FreeMessageBoxLibrary();
    switch (loss) {
      case Loss::kFreed:
        break;
      case Loss::kFileMissing:
        EXPECT_FALSE(LoadMessageBoxLibrary("C:\\fehlt\\plexoro.dll"));
        break;
      case Loss::kNoExport:
        EXPECT_TRUE(LoadMessageBoxLibrary("kernel32.dll"));
        break;
    }
  }
};

// Errors, warnings and questions still reach the user, as plain text in the
// system's box with the same flags, owner and caption, and the button the
// user pressed comes back.
TEST_F(SystemFallbackTest, SystemBoxShowsThePlainTextAndReturnsThePressedButton) {
  struct Case {
    const char* what;
    Loss loss;
    UINT flags;
    int press;
    std::vector<int> buttons;
  };
  const Case cases[] = {
      {"freed, delete? confirmed", Loss::kFreed, 0x121, IDOK, {IDOK, IDCANCEL}},
      {"freed, delete? refused", Loss::kFreed, 0x121, IDCANCEL, {IDOK, IDCANCEL}},
      {"missing file, notice", Loss::kFileMissing, MB_OK, IDOK, {IDOK}},
      {"missing file, OK/Cancel", Loss::kFileMissing, MB_OKCANCEL, IDCANCEL, {IDOK, IDCANCEL}},
      {"no export, Yes/No", Loss::kNoExport, MB_YESNO | MB_ICONQUESTION, IDNO, {IDYES, IDNO}},
      {"no export, OK/Cancel", Loss::kNoExport, 0x101, IDOK, {IDOK, IDCANCEL}},
  };
  OwnerWindow owner;
  ASSERT_EQ(GetActiveWindow(), owner.Handle());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lose(c.loss);
    SystemBox box;
    guitest::ModalDriver driver({ReadSystemBox(&box), Click(c.press)});
    EXPECT_EQ(HtmlMessageBox(kQuestion, c.flags), c.press);
    EXPECT_FALSE(driver.GaveUp());
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.caption, "Lumidar");
    EXPECT_EQ(box.owner, owner.Handle());
    EXPECT_EQ(box.text, "Termin löschen?\nWollen Sie den markierten Termin wirklich löschen?");
    std::vector<int> buttons = box.buttons;
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, c.buttons);
  }
}

TEST_F(SystemFallbackTest, ConfirmationGoesOnOnlyOnOk) {
  FreeMessageBoxLibrary();
  for (int press : {IDOK, IDCANCEL}) {
    SCOPED_TRACE(press);
    guitest::ModalDriver driver({Click(press)});
    EXPECT_EQ(HtmlConfirmId(IDS_TERMIN_LOESCHEN, 0x121), press == IDOK);
    EXPECT_EQ(driver.StepsRun(), 1u);
  }
}

// The storage texts keep their lines and show user text as typed.
TEST_F(SystemFallbackTest, StorageErrorShowsItsLinesAsTyped) {
  Lose(Loss::kFileMissing);
  const std::string text = DiskErrorMessage("C:\\x\\<neu>\\termin.dat", 5);
  SystemBox box;
  guitest::ModalDriver driver({[](HWND shown) { guitest::SaveShot(shown, "message_box_system.bmp"); },
                               ReadSystemBox(&box), Click(IDOK)});
  EXPECT_EQ(HtmlMessageBox(markup::MarkupLiteral(text), MB_OK | MB_ICONWARNING), IDOK);
  EXPECT_TRUE(box.seen);
  EXPECT_EQ(box.text, text);
  EXPECT_NE(box.text.find("\n"), std::string::npos);
}

// Once loaded again, the markup box is back: no static text, our buttons.
TEST_F(SystemFallbackTest, LoadingAgainBringsTheMarkupBoxBack) {
  FreeMessageBoxLibrary();
  ASSERT_TRUE(LoadMessageBoxLibrary());
  SystemBox box;
  guitest::ModalDriver driver({ReadSystemBox(&box), Click(IDOK)});
  EXPECT_EQ(HtmlMessageBox(kQuestion, MB_OKCANCEL), IDOK);
  EXPECT_TRUE(box.seen);
  EXPECT_TRUE(box.text.empty());
}

}  // namespace
