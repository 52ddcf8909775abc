// The toolkit's dialog bases: binding of the template buttons, the panel,
// the background picture, the scaling of pages and the settings sheet.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/dialog.h"
#include "framework/dialog_template.h"
#include "framework/memory_bitmap.h"
#include "framework/text.h"
#include "res/resource.h"
#include "tests/support/gui/gui_support.h"
#include "toolkit/bg_dlg.h"
#include "toolkit/bg_page_dlg.h"
#include "toolkit/bg_picture.h"
#include "toolkit/bg_property_page.h"
#include "toolkit/bg_property_sheet.h"
#include "toolkit/bind_controls.h"
#include "toolkit/caption_box.h"
#include "toolkit/field_ctrl.h"
#include "toolkit/html_ctrl.h"
#include "toolkit/new_button_ctrl.h"
#include "toolkit/new_check_box.h"
#include "toolkit/text_ctrl.h"
#include "toolkit/toolkit.h"

namespace {

// The fixture hands this colour to InitToolkit, so the backgrounds expected below do not depend on
// the system colours.
constexpr COLORREF kTheme = RGB(211, 217, 230);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// ---------------------------------------------------------------- helpers

struct Child {
  HWND hwnd = nullptr;
  int id = 0;
  std::wstring cls;
  DWORD style = 0;
  std::string text;
};

std::string TextOf(HWND hwnd) {
  const int n = GetWindowTextLengthW(hwnd);
  // One character more than the text, because GetWindowTextW also writes the terminating null. For
  // "Beginn:" n is 7, the buffer holds 8, and the resize to the returned count of 7 drops the null
  // again.
  std::wstring buffer(static_cast<size_t>(n) + 1, L'\0');
  buffer.resize(static_cast<size_t>(GetWindowTextW(hwnd, &buffer[0], n + 1)));
  return fw::Narrow(buffer);
}

// Walks the direct children in Z order. Two dialogs made from the same template list their
// controls in the same order, which lets the binding test pair them by index.
std::vector<Child> ChildrenOf(HWND dialog) {
  std::vector<Child> out;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    wchar_t cls[64] = {};
    GetClassNameW(c, cls, 64);
    out.push_back({c, GetDlgCtrlID(c), cls, static_cast<DWORD>(GetWindowLongPtrW(c, GWL_STYLE)), TextOf(c)});
  }
  return out;
}

// The prefixes the templates may carry, in the order the binding tries them.
std::string PrefixOf(const std::string& text) {
  static const char* const kKnown[] = {"<html>", "<text>", "<check>", "<head>", "<field>", "<button>"};
  std::string lower;
  // Eight characters are enough because "<button>", the longest known prefix, has eight. A shorter
  // text simply yields what it has. The cast to unsigned char keeps tolower defined for umlauts,
  // whose char value can be negative.
  for (char ch : text.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (const char* p : kKnown) {
    // Searching backwards from position 0 can match only at the very start, so a prefix further
    // inside the text, or behind a blank, does not count.
    if (lower.rfind(p, 0) == 0) return p;
  }
  return {};
}

// Is the object the toolkit control the prefix names?
bool IsControlFor(fw::CWnd* object, const std::string& prefix) {
  // FromHandle gives null for a child that was left alone. That is an ordinary answer here, not an
  // error.
  if (!object) return false;
  if (prefix == "<html>") return dynamic_cast<CHtmlCtrl*>(object) != nullptr;
  // Labels and headings share one class, so this check cannot tell them apart; the tests compare
  // their colours for that.
  if (prefix == "<text>" || prefix == "<head>") return dynamic_cast<CTextCtrl*>(object) != nullptr;
  if (prefix == "<check>") return dynamic_cast<CNewCheckBox*>(object) != nullptr;
  if (prefix == "<field>") return dynamic_cast<CFieldCtrl*>(object) != nullptr;
  if (prefix == "<button>") return dynamic_cast<CNewButtonCtrl*>(object) != nullptr;
  return false;
}

bool IsOwnerDrawButton(const Child& c) {
  // The button types are numbers in the low bits, not single flags, so the whole field is
  // compared. BS_AUTORADIOBUTTON (9) shares bits with BS_OWNERDRAW (11) and would pass a plain bit
  // test.
  return lstrcmpiW(c.cls.c_str(), L"Button") == 0 && (c.style & BS_TYPEMASK) == BS_OWNERDRAW;
}

BOOL CALLBACK CollectId(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR out) {
  // For a numbered resource the pointer itself carries the number. Templates with a string name
  // are passed over, since the dialog classes here are opened by number.
  if (IS_INTRESOURCE(name)) {
    reinterpret_cast<std::vector<UINT>*>(out)->push_back(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)));
  }
  // FALSE would end the enumeration after the first template.
  return TRUE;
}

std::vector<UINT> DialogTemplates() {
  std::vector<UINT> ids;
  EnumResourceNamesW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(5), &CollectId, reinterpret_cast<LONG_PTR>(&ids));
  return ids;
}

DWORD TemplateStyle(UINT id) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC res = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(5));
  // The locked pointer refers to the resource inside the loaded module, so there is nothing to
  // free. A template that is not found ends in style 0, which KindOf would take for a dialog.
  const auto* data = res ? static_cast<const BYTE*>(LockResource(LoadResource(module, res))) : nullptr;
  if (!data) return 0;
  DWORD style = 0;
  // An extended template starts with a version word, the signature 0xFFFF, a help id and the
  // extended style, 2 + 2 + 4 + 4 bytes, so its style lies at offset 12. A plain template starts
  // with the style itself.
  const bool extended = data[2] == 0xFF && data[3] == 0xFF;
  memcpy(&style, data + (extended ? 12 : 0), sizeof(style));
  return style;
}

enum class Kind { kDialog, kPage, kPropertyPage };

Kind KindOf(DWORD style) {
  if (!(style & WS_CHILD)) return Kind::kDialog;
  // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME. Comparing with the whole mask
  // keeps a child page that merely has a border from being taken for a property page.
  return (style & WS_CAPTION) == WS_CAPTION ? Kind::kPropertyPage : Kind::kPage;
}

// Chooses the base class that KindOf assigned to a template. A new Kind needs its own case here,
// because the binding test uses the result without a null check.
std::unique_ptr<fw::CDialog> MakeBase(Kind kind, UINT id, HWND host) {
  switch (kind) {
    case Kind::kDialog:
      return std::make_unique<CBgDlg>(id, host);
    case Kind::kPage:
      return std::make_unique<CBgPageDlg>(id);
    case Kind::kPropertyPage:
      return std::make_unique<CBgPropertyPage>(id);
  }
  return nullptr;
}

// Sends the background erase into a bitmap of the window's client size.
void EraseInto(HWND window, fw::CMemoryBitmap& bitmap) {
  RECT client{};
  GetClientRect(window, &client);
  // A failing ASSERT leaves only this helper, not the test that called it. The caller goes on with
  // an empty bitmap, and its pixel checks then fail as well.
  ASSERT_TRUE(bitmap.Create(client.right, client.bottom));
  // Magenta is not a colour the tests expect from a control, so a pixel that still has it was not
  // touched by the erase. The sheet test relies on this.
  bitmap.Fill(RGB(255, 0, 255));
  // The message carries the device context in wParam. A result other than zero says that the
  // window did the erasing itself.
  EXPECT_NE(SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(bitmap.Dc()), 0), 0);
}

// A control draws its client area into a bitmap (the button asks its
// parent to draw the item into the given context).
void PaintControlInto(HWND control, fw::CMemoryBitmap& bitmap) {
  RECT client{};
  GetClientRect(control, &client);
  ASSERT_TRUE(bitmap.Create(client.right, client.bottom));
  bitmap.Fill(RGB(255, 0, 255));
  SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(bitmap.Dc()), PRF_CLIENT);
}

RECT RectInParent(HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  // With a count of 2 the rectangle is mapped as two points, from the screen to the client area of
  // the parent. These are the coordinates in which the layout and the frame rectangles are
  // compared.
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::string WriteGarbage(const std::string& name) {
  char dir[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, dir);
  const std::string path = std::string(dir) + name;
  std::ofstream f(path, std::ios::binary);
  // The blank behind the last escape is needed to end it, since a hex escape takes in every hex
  // digit that follows. The stream closes the file when the function returns, so the caller can
  // load it at once.
  f << "\xFF\xD8\xFF\xE0 this is no picture at all";
  return path;
}

class BgFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    guitest::InitControls();
    InitToolkit(kTheme, "");
    CNewCheckBox::SetCheckBitmapId(IDB_CHECKBOX);
    // Created without WS_VISIBLE and never shown; it serves as owner of the dialogs and parent of
    // the pages.
    host_ = CreateWindowExW(0, L"Static", L"host", WS_OVERLAPPEDWINDOW, 0, 0, 900, 700, nullptr, nullptr, nullptr,
                            nullptr);
    ASSERT_NE(host_, nullptr);
  }
  void TearDown() override {
    // TearDown also runs when SetUp failed, so the window may be missing. Destroying it takes
    // along child and owned windows that a test left open.
    if (host_) DestroyWindow(host_);
    // The theme groups are shared by all tests, and several tests change them; without the reset
    // their colours and picture paths would reach the next test.
    ResetTheme();
  }
  HWND host_ = nullptr;
};

// ---------------------------------------------------------------- binding

using BgBindingTest = BgFixture;

// Every template of the program, opened once plainly and once by the base
// its kind uses: each prefixed owner-drawn button becomes its control with
// the prefix taken off, every other child keeps its text and gets no object.
TEST_F(BgBindingTest, EveryTemplateBindsItsPrefixedButtons) {
  const std::vector<UINT> templates = DialogTemplates();
  ASSERT_FALSE(templates.empty());
  int prefixed = 0;
  for (UINT id : templates) {
    SCOPED_TRACE("template " + std::to_string(id));
    const Kind kind = KindOf(TemplateStyle(id));
    // The plain dialog shows what the template itself contains. Its texts and styles are the
    // reference, because the binding changes both in the second dialog.
    fw::CDialog plain(id);
    ASSERT_TRUE(plain.Create(host_));
    const std::vector<Child> before = ChildrenOf(plain.Handle());
    std::unique_ptr<fw::CDialog> bound = MakeBase(kind, id, host_);
    ASSERT_TRUE(bound->Create(host_));
    const std::vector<Child> after = ChildrenOf(bound->Handle());
    // The loop reads both lists with one index, so a different count has to stop the test before
    // it starts.
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) {
      const Child& b = before[i];
      const Child& a = after[i];
      SCOPED_TRACE("control " + std::to_string(b.id) + " " + b.text);
      ASSERT_EQ(b.id, a.id);
      // The placeholder for the panel is neither bound nor compared by text; it only marks a place
      // and must not show.
      if (b.id == kPanelControlId) {
        EXPECT_FALSE(IsWindowVisible(a.hwnd));
        continue;
      }
      const std::string prefix = PrefixOf(b.text);
      fw::CWnd* object = fw::CWnd::FromHandle(a.hwnd);
      if (!prefix.empty() && IsOwnerDrawButton(b)) {
        ++prefixed;
        EXPECT_TRUE(IsControlFor(object, prefix));
        // The rest of the text is compared with its own case and blanks: "<Text>Beginn:" loses six
        // characters and leaves "Beginn:".
        EXPECT_EQ(a.text, b.text.substr(prefix.size()));
        if (prefix == "<html>") {
          EXPECT_TRUE(a.style & WS_VSCROLL);
        }
        auto* label = dynamic_cast<CTextCtrl*>(object);
        // A heading passes the cast too, but it has colours of its own, so the prefix has to be
        // asked as well.
        if (label && prefix == "<text>") {
          EXPECT_EQ(label->BackgroundColor(), kTheme);
          EXPECT_EQ(label->TextColor(), kBlack);
        }
        if (auto* view = dynamic_cast<CHtmlCtrl*>(object)) {
          EXPECT_EQ(view->BackgroundColor(), kTheme);
        }
      } else {
        EXPECT_EQ(object, nullptr);
        EXPECT_EQ(a.text, b.text);
      }
    }
  }
  // Without this the test would also pass if no template had a prefixed button and the checks
  // above never ran.
  EXPECT_GT(prefixed, 0);
}

struct PrefixCase {
  const char* cls;
  DWORD style;
  const char* text;
  const char* boundAs;  // prefix whose control it becomes; "" = left alone
  const char* textAfter;
};

// One in-memory dialog holds every case; ids count up from 1100.
const PrefixCase kPrefixCases[] = {
    {"Button", BS_OWNERDRAW, "<HTML><strong>Hallo</strong>", "<html>", "<strong>Hallo</strong>"},
    {"Button", BS_OWNERDRAW, "<Text>Beginn:", "<text>", "Beginn:"},
    {"Button", BS_OWNERDRAW, "<text>", "<text>", ""},
    {"Button", BS_OWNERDRAW, "<text><b> Datum und Zeit", "<text>", "<b> Datum und Zeit"},
    {"Button", BS_OWNERDRAW, "<hEaD>Kopf", "<head>", "Kopf"},
    {"Button", BS_OWNERDRAW, "<CHECK>Termin ist erledigt", "<check>", "Termin ist erledigt"},
    {"Button", BS_OWNERDRAW, "<field>Kopf\nName\n<b>Ort", "<field>", "Kopf\nName\n<b>Ort"},
    {"Button", BS_OWNERDRAW, "<button>Übernehmen", "<button>", "Übernehmen"},
    {"Button", BS_PUSHBUTTON, "<check>Schaltfläche", "", "<check>Schaltfläche"},
    {"Button", BS_RADIOBUTTON, "<text>Option", "", "<text>Option"},
    {"Static", SS_LEFT, "<html>Statisch", "", "<html>Statisch"},
    {"Button", BS_OWNERDRAW, "<bold>Unbekannt", "", "<bold>Unbekannt"},
    {"Button", BS_OWNERDRAW, " <text>Blank davor", "", " <text>Blank davor"},
    {"Button", BS_OWNERDRAW, "text", "", "text"},
};
// The ids follow the order of the table: row 0 gets 1100, row 4 gets 1104, and the last of the 14
// rows 1113. Some tests pick rows by this offset, so a row inserted further up shifts the heading,
// the field or the button they expect.
constexpr WORD kFirstCaseId = 1100;

std::vector<BYTE> PrefixTemplate(DWORD style, bool withPanel) {
  fw::CDialogTemplate t(style, 0, 0, 260, 240, "Bindung");
  short y = 4;
  WORD id = kFirstCaseId;
  for (const PrefixCase& c : kPrefixCases) {
    // Rows are 14 units apart and 12 high. The last one starts at 4 + 13 * 14 = 186 and ends at
    // 198, inside the 240 units of the dialog. A longer table has to stay within that height.
    t.Add(c.cls, c.text, id++, 4, y, 200, 12, c.style | WS_TABSTOP);
    y += 14;
  }
  // The panel starts at 210, to the right of the buttons that end at 204, so its frame does not
  // run through them.
  if (withPanel) t.Add("Static", "", kPanelControlId, 210, 10, 40, 30, SS_BLACKFRAME);
  return t.Bytes();
}

// Checks a bound dialog against the table, row by row. The dialog must come from PrefixTemplate,
// because the ids are counted up in the same way here.
void ExpectPrefixCases(HWND dialog) {
  WORD id = kFirstCaseId;
  for (const PrefixCase& c : kPrefixCases) {
    SCOPED_TRACE(c.text);
    HWND item = GetDlgItem(dialog, id++);
    ASSERT_NE(item, nullptr);
    fw::CWnd* object = fw::CWnd::FromHandle(item);
    // An empty name in the table means more than "another control": the child must have no object
    // at all.
    if (*c.boundAs) {
      EXPECT_TRUE(IsControlFor(object, c.boundAs));
    } else {
      EXPECT_EQ(object, nullptr);
    }
    EXPECT_EQ(TextOf(item), c.textAfter);
  }
}

TEST_F(BgBindingTest, PrefixCaseDoesNotMatterAndOtherChildrenStayPlain) {
  CBgDlg dialog(PrefixTemplate(DS_MODALFRAME | WS_POPUP | WS_CAPTION, true), host_);
  ASSERT_TRUE(dialog.Create(host_));
  ExpectPrefixCases(dialog.Handle());

  // Headings are white on blue whatever the theme; labels take the theme.
  auto* head = dynamic_cast<CTextCtrl*>(fw::CWnd::FromHandle(GetDlgItem(dialog.Handle(), kFirstCaseId + 4)));
  // The cast gives null if the row was bound to another class, and the checks below would then use
  // a null pointer.
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->BackgroundColor(), RGB(0, 64, 164));
  EXPECT_EQ(head->TextColor(), kWhite);
  auto* field = dynamic_cast<CFieldCtrl*>(fw::CWnd::FromHandle(GetDlgItem(dialog.Handle(), kFirstCaseId + 6)));
  ASSERT_NE(field, nullptr);
  // The text is "Kopf\nName\n<b>Ort". The first line becomes the header and the other two become
  // rows 0 and 1, of which row 1 is bold because of its <b>.
  EXPECT_EQ(field->HeaderText(), "Kopf");
  EXPECT_EQ(field->RowCount(), 2);
  EXPECT_TRUE(field->ValueBold(1));
}

// The bound controls go with their dialog's window (they delete
// themselves); nothing of them stays behind in the window map.
TEST_F(BgBindingTest, BoundControlsGoWithTheirDialog) {
  // Declared outside the block, because the handle is looked up again after the dialog object is
  // gone.
  HWND item = nullptr;
  {
    CBgDlg dialog(PrefixTemplate(DS_MODALFRAME | WS_POPUP | WS_CAPTION, false), host_);
    ASSERT_TRUE(dialog.Create(host_));
    item = GetDlgItem(dialog.Handle(), kFirstCaseId);
    // Shows that an object was there at all; otherwise the null at the end would prove nothing.
    ASSERT_NE(fw::CWnd::FromHandle(item), nullptr);
    dialog.DestroyWindow();
  }
  EXPECT_FALSE(IsWindow(item));
  EXPECT_EQ(fw::CWnd::FromHandle(item), nullptr);
}

// Property pages look at every child; for the template buttons the result
// is the same as for dialogs, and their panel becomes the frame too.
TEST_F(BgBindingTest, PropertyPageBindsLikeADialogAndTakesItsPanel) {
  // WS_CHILD together with WS_CAPTION is the combination that KindOf recognises as a property
  // page.
  CBgPropertyPage page(PrefixTemplate(WS_CHILD | WS_CAPTION, true));
  ASSERT_TRUE(page.Create(host_));
  WORD id = kFirstCaseId;
  for (const PrefixCase& c : kPrefixCases) {
    if (std::string(c.cls) != "Button") {
      // The row is left out, but its id must still be counted. Otherwise each later row would be
      // compared with the control of the row before it.
      ++id;
      continue;
    }
    SCOPED_TRACE(c.text);
    // For a row without a control IsControlFor gets an empty name and returns false, which equals
    // the right-hand side, so one comparison covers both kinds of row.
    EXPECT_EQ(IsControlFor(fw::CWnd::FromHandle(GetDlgItem(page.Handle(), id++)), c.boundAs), *c.boundAs != 0);
  }
  HWND panel = GetDlgItem(page.Handle(), kPanelControlId);
  EXPECT_FALSE(IsWindowVisible(panel));
  const RECT expected = RectInParent(panel);
  EXPECT_TRUE(EqualRect(&page.FrameRect(), &expected));
}

// The button colours differ per group: dialogs give theirs the theme
// colour, pages keep theirs white.
TEST_F(BgBindingTest, ButtonColourFollowsTheBindingBase) {
  // Both groups get the same settings here, so a difference between the two buttons can come only
  // from the base class that bound them.
  SetTheme(ThemeGroup::kPageDialog, GetTheme(ThemeGroup::kDialog));
  // Row 7 of the table is the "<button>" case.
  const WORD buttonId = kFirstCaseId + 7;
  CBgDlg dialog(PrefixTemplate(DS_MODALFRAME | WS_POPUP | WS_CAPTION, false), host_);
  ASSERT_TRUE(dialog.Create(host_));
  CBgPageDlg page(PrefixTemplate(WS_CHILD, false));
  ASSERT_TRUE(page.Create(host_));
  fw::CMemoryBitmap inDialog, inPage;
  PaintControlInto(GetDlgItem(dialog.Handle(), buttonId), inDialog);
  PaintControlInto(GetDlgItem(page.Handle(), buttonId), inPage);
  // Inside the one-pixel black frame.
  EXPECT_EQ(inDialog.GetPixel(2, 2), kTheme);
  EXPECT_EQ(inPage.GetPixel(2, 2), kWhite);
  EXPECT_EQ(inPage.GetPixel(0, 0), kBlack);
}

TEST_F(BgBindingTest, DialogBasesFillTheFixedDropDownItems) {
  for (UINT id : {IDD_TERMIN, IDD_BESONDERER_TAG}) {
    SCOPED_TRACE(id);
    CBgDlg dialog(id, host_);
    ASSERT_TRUE(dialog.Create(host_));
    // The test adds no entries itself; the three must be there as soon as Create returns. A
    // missing combo box would fail too, since a message to a null handle returns 0.
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog.Handle(), 1030), CB_GETCOUNT, 0, 0), 3);
  }
}

// The appointment dialog as the user sees it; with LUMIDAR_SHOT_DIR set
// its picture is saved.
TEST_F(BgBindingTest, AppointmentDialogOnScreen) {
  CBgDlg dialog(IDD_TERMIN, host_);
  ASSERT_TRUE(dialog.Create(host_));
  // SWP_NOSIZE keeps the size from the template; only the place on the screen is fixed.
  SetWindowPos(dialog.Handle(), HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE);
  ShowWindow(dialog.Handle(), SW_SHOW);
  UpdateWindow(dialog.Handle());
  ASSERT_TRUE(guitest::PumpUntilPainted(dialog.Handle()));
  auto* done = dynamic_cast<CNewCheckBox*>(fw::CWnd::FromHandle(GetDlgItem(dialog.Handle(), IDC_TERMIN_ERLEDIGT)));
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(TextOf(done->Handle()), "Termin ist erledigt");
  fw::CMemoryBitmap background;
  // The background is erased into a bitmap of its own, so this check does not depend on what other
  // windows cover on the screen.
  EraseInto(dialog.Handle(), background);
  EXPECT_EQ(background.GetPixel(1, 1), kTheme);
  guitest::SaveShot(dialog.Handle(), "dialog_133.bmp");
  ShowWindow(dialog.Handle(), SW_HIDE);
}

// ---------------------------------------------------------------- panel and picture

using BgPictureTest = BgFixture;

TEST_F(BgPictureTest, PanelIsFramedOnlyWhereTheTemplateHasOne) {
  for (bool withPanel : {true, false}) {
    SCOPED_TRACE(withPanel);
    CBgDlg dialog(PrefixTemplate(DS_MODALFRAME | WS_POPUP | WS_CAPTION, withPanel), host_);
    ASSERT_TRUE(dialog.Create(host_));
    fw::CMemoryBitmap bitmap;
    EraseInto(dialog.Handle(), bitmap);
    EXPECT_EQ(bitmap.GetPixel(0, 0), kTheme);
    if (!withPanel) {
      // Without a placeholder the frame rectangle stays empty, and there are no edges to probe.
      EXPECT_TRUE(IsRectEmpty(&dialog.FrameRect()));
      continue;
    }
    const RECT f = dialog.FrameRect();
    ASSERT_FALSE(IsRectEmpty(&f));
    EXPECT_EQ(bitmap.GetPixel(f.left, (f.top + f.bottom) / 2), kBlack);
    // The right edge of a rectangle is exclusive, so the last framed column is right - 1.
    EXPECT_EQ(bitmap.GetPixel(f.right - 1, f.top), kBlack);
    EXPECT_EQ(bitmap.GetPixel((f.left + f.right) / 2, (f.top + f.bottom) / 2), kTheme);
    // One pixel further left the background shows again, so the frame lies inside the rectangle
    // and not around it.
    EXPECT_EQ(bitmap.GetPixel(f.left - 1, f.top), kTheme);
  }
}

struct PlacementCase {
  // Client width and height first, then the width and height of the picture.
  int cw, ch, pw, ph;
  RECT expected;
};

TEST(BgPicturePlacementTest, OwnSizeCentredWhenItFitsElseStretched) {
  // In the row comments sx and sy are client size divided by picture size. For 40x20 the free
  // space is halved: (100 - 40) / 2 = 30 and (50 - 20) / 2 = 15. For 50x50 sx is 2 and sy is 1,
  // which keeps the own size. For 100x25 sx is 1 and sy is 2, which stretches. A picture that fits
  // exactly in one direction is thus treated differently for height and width.
  const PlacementCase cases[] = {
      {100, 50, 40, 20, {30, 15, 70, 35}},    // smaller both ways: own size, centred
      {100, 50, 50, 50, {25, 0, 75, 50}},     // sx > sy = 1: own size
      {100, 50, 120, 20, {0, 0, 100, 50}},    // wider than the client: stretched
      {100, 50, 40, 60, {0, 0, 100, 50}},     // taller than the client: stretched
      {100, 50, 100, 25, {0, 0, 100, 50}},    // sx = 1 <= sy: stretched (to the same width)
      {100, 50, 100, 50, {0, 0, 100, 50}},    // the same size
      {100, 50, 0, 0, {0, 0, 0, 0}},          // nothing to draw
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.pw) + "x" + std::to_string(c.ph));
    const RECT r = PictureRect(c.cw, c.ch, c.pw, c.ph);
    EXPECT_TRUE(EqualRect(&r, &c.expected)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
}

TEST_F(BgPictureTest, PictureIsDrawnAndAFaultyOneLeavesThePlainColour) {
  // 8x6 fits into the dialog and is centred, so only the middle turns red. 2000 pixels are wider
  // than the client area, so the second picture is stretched and reaches the corner too.
  const std::string small = guitest::WriteSolidBmp("lumidar_bg_small.bmp", 8, 6, kRed);
  const std::string large = guitest::WriteSolidBmp("lumidar_bg_large.bmp", 2000, 10, kRed);
  const std::string broken = WriteGarbage("lumidar_bg_broken.jpg");
  struct Case {
    std::string path;
    COLORREF centre, corner;
  };
  const Case cases[] = {
      {small, kRed, kTheme},
      {large, kRed, kRed},
      {broken, kTheme, kTheme},
      {"C:\\gibt\\es\\nicht\\bg0.jpg", kTheme, kTheme},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Works on a copy of the current settings, so only the picture path changes from case to case.
    ThemeSettings theme = GetTheme(ThemeGroup::kDialog);
    theme.picturePath = c.path;
    // The theme has to be set before the dialog is created, as the dialog's picture is expected to
    // be loaded right after Create.
    SetTheme(ThemeGroup::kDialog, theme);
    CBgDlg dialog(PrefixTemplate(DS_MODALFRAME | WS_POPUP | WS_CAPTION, false), host_);
    ASSERT_TRUE(dialog.Create(host_));
    fw::CMemoryBitmap bitmap;
    EraseInto(dialog.Handle(), bitmap);
    EXPECT_EQ(bitmap.GetPixel(bitmap.Width() / 2, bitmap.Height() / 2), c.centre);
    EXPECT_EQ(bitmap.GetPixel(1, 1), c.corner);
    // In the table a red centre stands exactly for the pictures that can be loaded, so it also
    // tells the expected load state.
    EXPECT_EQ(dialog.Picture().IsLoaded(), c.centre == kRed);
    dialog.DestroyWindow();
    // The dialog object still exists here; the end of its window alone must release the picture.
    EXPECT_FALSE(dialog.Picture().IsLoaded());
  }
  DeleteFileA(small.c_str());
  DeleteFileA(large.c_str());
  DeleteFileA(broken.c_str());
}

// GDI+ stays up while any picture holds it and starts again after the last
// one let go.
TEST_F(BgPictureTest, GdiplusRunsWhileAPictureHoldsIt) {
  const std::string path = guitest::WriteSolidBmp("lumidar_bg_ref.bmp", 5, 4, kRed);
  // The counts below are absolute, so a picture still held from an earlier test would shift them
  // all.
  ASSERT_EQ(CBgPicture::GdiplusUsers(), 0);
  {
    // The count goes 1, 2 with two loads, back to 1 with Free, and to 2 again with the third
    // picture. At the end of the block the second and third let go, while the first must not be
    // counted down a second time, so 0 remains.
    CBgPicture first, second;
    ASSERT_TRUE(first.Load(path));
    EXPECT_EQ(first.Width(), 5);
    EXPECT_EQ(first.Height(), 4);
    ASSERT_TRUE(second.Load(path));
    EXPECT_EQ(CBgPicture::GdiplusUsers(), 2);
    first.Free();
    EXPECT_EQ(CBgPicture::GdiplusUsers(), 1);
    CBgPicture third;
    EXPECT_TRUE(third.Load(path));
  }
  EXPECT_EQ(CBgPicture::GdiplusUsers(), 0);
  CBgPicture again;
  EXPECT_TRUE(again.Load(path));
  again.Free();
  EXPECT_EQ(CBgPicture::GdiplusUsers(), 0);
  DeleteFileA(path.c_str());
}

// ---------------------------------------------------------------- pages

using BgPageTest = BgFixture;

constexpr WORD kEditId = 1200, kComboId = 1201, kListId = 1202, kButtonId = 1203, kCaptionId = 1204;

std::vector<BYTE> PageTemplate() {
  fw::CDialogTemplate t(WS_CHILD | DS_SETFONT, 0, 0, 200, 120);
  t.Add("Edit", "", kEditId, 10, 10, 60, 14, ES_AUTOHSCROLL | WS_BORDER);
  // For a drop-down list the height in the template includes the opened list; the window rectangle
  // measured later is that of the closed box.
  t.Add("ComboBox", "", kComboId, 80, 10, 60, 60, CBS_DROPDOWNLIST | WS_VSCROLL);
  // Without LBS_NOINTEGRALHEIGHT the list box would round its height to whole rows, and the
  // doubled height would not come out exactly.
  t.Add("ListBox", "", kListId, 10, 30, 60, 50, WS_BORDER | LBS_NOINTEGRALHEIGHT);
  t.Add("Button", "Los", kButtonId, 80, 30, 40, 14, BS_PUSHBUTTON);
  // A button whose text is just "TEXT" is the one a page turns into a caption box.
  t.Add("Button", "TEXT", kCaptionId, 130, 30, 50, 14, BS_OWNERDRAW);
  t.Add("Static", "", kPanelControlId, 5, 90, 100, 25, SS_BLACKFRAME);
  return t.Bytes();
}

void ResizeClient(HWND window, int cx, int cy) {
  RECT client{}, frame{};
  GetClientRect(window, &client);
  GetWindowRect(window, &frame);
  // Adds the difference between wanted and present client size to the outer size, so borders keep
  // their width. With 310 outside, 300 inside and 600 wanted, the new outer width is 310 + 600 -
  // 300 = 610.
  SetWindowPos(window, nullptr, 0, 0, (frame.right - frame.left) + cx - client.right,
               (frame.bottom - frame.top) + cy - client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TEST_F(BgPageTest, TwiceTheSizeDoublesEveryControlButComboHeights) {
  CBgPageDlg page(PageTemplate());
  ASSERT_TRUE(page.Create(host_));
  RECT client{};
  GetClientRect(page.Handle(), &client);
  struct Before {
    WORD id;
    RECT r;
  };
  std::vector<Before> before;
  // The cast gives the list a single element type, which a loop over braces needs.
  for (WORD id : {kEditId, kComboId, kListId, kButtonId, kCaptionId, static_cast<WORD>(kPanelControlId)}) {
    before.push_back({id, RectInParent(GetDlgItem(page.Handle(), id))});
  }
  ResizeClient(page.Handle(), client.right * 2, client.bottom * 2);
  RECT doubled{};
  GetClientRect(page.Handle(), &doubled);
  // The factor 2 below holds only if the window really took the requested size, hence the ASSERT.
  ASSERT_EQ(doubled.right, client.right * 2);
  ASSERT_EQ(doubled.bottom, client.bottom * 2);
  for (const Before& b : before) {
    SCOPED_TRACE(b.id);
    const RECT now = RectInParent(GetDlgItem(page.Handle(), b.id));
    EXPECT_EQ(now.left, b.r.left * 2);
    EXPECT_EQ(now.top, b.r.top * 2);
    EXPECT_EQ(now.right - now.left, (b.r.right - b.r.left) * 2);
    const int height = b.r.bottom - b.r.top;
    // A combo box keeps the height of its closed field, while its position and width are scaled
    // like those of the others.
    EXPECT_EQ(now.bottom - now.top, b.id == kComboId ? height : height * 2);
  }
}

TEST_F(BgPageTest, RealPageTemplateScalesToo) {
  CBgPageDlg page(IDD_TAG);
  ASSERT_TRUE(page.Create(host_));
  RECT client{};
  GetClientRect(page.Handle(), &client);
  HWND bar = GetDlgItem(page.Handle(), IDC_KOPFLEISTE);
  const RECT before = RectInParent(bar);
  ResizeClient(page.Handle(), client.right * 2, client.bottom * 2);
  const RECT after = RectInParent(bar);
  EXPECT_EQ(after.left, before.left * 2);
  EXPECT_EQ(after.bottom - after.top, (before.bottom - before.top) * 2);
  // More than one entry is needed: entry 0 belongs to the page, the others to its controls.
  ASSERT_GT(page.LayoutCount(), 1);
  // "client" was read before the resize, so this shows that entry 0 keeps the original page size
  // as the base for scaling and is not overwritten by the new one.
  EXPECT_EQ(page.LayoutAt(0).right, client.right);
}

TEST_F(BgPageTest, EnterAndEscapeNeverCloseAPageAndTextBecomesACaptionBox) {
  CBgPageDlg page(PageTemplate());
  ASSERT_TRUE(page.Create(host_));
  // Enter and Escape reach a dialog as these two commands. SendMessage returns only after they
  // were handled, so a page that closed itself would already be gone at the check.
  SendMessageW(page.Handle(), WM_COMMAND, IDOK, 0);
  SendMessageW(page.Handle(), WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(IsWindow(page.Handle()));
  HWND caption = GetDlgItem(page.Handle(), kCaptionId);
  EXPECT_NE(dynamic_cast<CCaptionBox*>(fw::CWnd::FromHandle(caption)), nullptr);
  // The word served only as a marker and must not appear as the caption.
  EXPECT_EQ(TextOf(caption), "");
}

// The page's panel is drawn where the placeholder is now, after the layout
// moved it.
TEST_F(BgPageTest, PanelFollowsThePlaceholder) {
  // Differs from the theme colour and from the magenta prefill, so the pixel at (3, 3) tells
  // clearly which fill was drawn there.
  const COLORREF outer = RGB(250, 240, 200);
  ThemeSettings theme = GetTheme(ThemeGroup::kPageDialog);
  // A picture could cover the plain fills that are probed here.
  theme.picturePath.clear();
  theme.outerFill = outer;
  SetTheme(ThemeGroup::kPageDialog, theme);
  CBgPageDlg page(PageTemplate());
  ASSERT_TRUE(page.Create(host_));
  RECT client{};
  GetClientRect(page.Handle(), &client);
  ResizeClient(page.Handle(), client.right * 2, client.bottom * 2);
  // Read after the resize; the rectangle from the template would point to the old place.
  const RECT panel = RectInParent(GetDlgItem(page.Handle(), kPanelControlId));
  fw::CMemoryBitmap bitmap;
  EraseInto(page.Handle(), bitmap);
  EXPECT_EQ(bitmap.GetPixel(0, 0), kTheme);  // the outline
  EXPECT_EQ(bitmap.GetPixel(3, 3), outer);
  EXPECT_EQ(bitmap.GetPixel(panel.left, panel.top + 3), kBlack);
  EXPECT_EQ(bitmap.GetPixel(panel.left + 3, panel.top + 3), kTheme);
}

// ---------------------------------------------------------------- settings sheet

using BgSheetTest = BgFixture;

TEST_F(BgSheetTest, TabsTakeTheSheetColourAndPagesBindTheirControls) {
  CBgPropertySheet sheet("Einstellungen", host_);
  // The reference is used again inside the first step, when the page has a window and its controls
  // are bound.
  CBgPropertyPage& options = sheet.EmplacePage<CBgPropertyPage>(IDD_STAMM_OPTIONEN);
  sheet.EmplacePage<CBgPropertyPage>(IDD_STAMM_AUFRAEUMEN);
  // An ASSERT inside a step leaves only that step. The flag is set at its very end and so shows
  // that all its checks were reached.
  bool checked = false;
  // The driver has to exist before DoModal, which does not return until the sheet is closed. The
  // steps run in order meanwhile, and the last one presses Cancel to end the loop.
  guitest::ModalDriver driver({
      [&](HWND dialog) {
        HWND tab = GetDlgItem(dialog, CBgPropertySheet::kTabControlId);
        EXPECT_EQ(fw::CWnd::FromHandle(tab), &sheet.TabCtrl());
        EXPECT_TRUE(GetWindowLongPtrW(tab, GWL_STYLE) & TCS_OWNERDRAWFIXED);
        EXPECT_EQ(sheet.TabCtrl().Color(), kTheme);
        EXPECT_NE(dynamic_cast<CHtmlCtrl*>(fw::CWnd::FromHandle(GetDlgItem(options.Handle(), IDC_OPTIONEN_KOPF))),
                  nullptr);
        fw::CMemoryBitmap bitmap;
        EraseInto(dialog, bitmap);
        EXPECT_EQ(bitmap.GetPixel(2, bitmap.Height() - 3), kTheme);
        // The tab control fills below its row only, and draws its tabs flat
        // in the colour.
        RECT first{};
        ASSERT_TRUE(SendMessageW(tab, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first)));
        fw::CMemoryBitmap below;
        EraseInto(tab, below);
        EXPECT_EQ(below.GetPixel(2, first.bottom + 4), kTheme);
        // Magenta is the prefill of EraseInto, so the right end of the tab row was left alone by
        // the erase, while the area below the row got the colour.
        EXPECT_EQ(below.GetPixel(below.Width() - 3, first.top + 2), RGB(255, 0, 255));
        fw::CMemoryBitmap tabs;
        PaintControlInto(tab, tabs);
        EXPECT_EQ(tabs.GetPixel(first.left + 2, first.top + 2), kTheme);
        checked = true;
      },
      [&](HWND dialog) {
        SetWindowPos(dialog, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE);
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      },
      [&](HWND dialog) { guitest::SaveShot(dialog, "settings_sheet.bmp"); },
      [&](HWND dialog) { guitest::PressButton(dialog, IDCANCEL); },
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_TRUE(checked);
  EXPECT_FALSE(driver.GaveUp());
}

}  // namespace
