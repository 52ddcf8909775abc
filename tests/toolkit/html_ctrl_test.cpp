// The markup view and the label: layout into the page bitmap, scrolling,
// clicks on links and markup buttons, the label prefixes; and the safe
// hand-over of web links to the browser.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "framework/dialog.h"
#include "framework/dialog_template.h"
#include "framework/memory_bitmap.h"
#include "framework/resources.h"
#include "framework/text.h"
#include "res/resource.h"
#include "tests/support/gui/gui_support.h"
#include "toolkit/gdi_measurer.h"
#include "toolkit/html_ctrl.h"
#include "toolkit/text_ctrl.h"
#include "toolkit/web_link.h"

namespace {

using guitest::InkBox;

// Tests the scrolling markup view, the label, and the functions that turn link text into a browser
// command line or mail recipients. HostDialog supplies the template buttons that both controls
// bind to, and RecordingHtmlCtrl overrides the link hooks so that a click leaves a string behind
// instead of starting a program. The view tests set a text and paint it before they read hot
// areas, heights or scroll limits, or send mouse and scroll messages. The link tests need no
// window: they compare returned strings and read command lines back with CommandLineToArgvW.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kTheme = RGB(211, 217, 230);
constexpr int kViewId = 1004;
constexpr int kLabelId = 1005;

// Paints a control's client area the way the system does for a print:
// the button asks its parent to draw the item into the given context.
void PaintInto(HWND control, fw::CMemoryBitmap& bitmap) {
  RECT client{};
  GetClientRect(control, &client);
  ASSERT_TRUE(bitmap.Create(client.right, client.bottom));
  // Magenta marks whatever the control fails to paint, since the backgrounds under test are other
  // colours.
  bitmap.Fill(RGB(255, 0, 255));
  SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(bitmap.Dc()), PRF_CLIENT);
}

// Writes a 32-bit bitmap file, for looking at a drawing by eye.
void SaveBitmapFile(const fw::CMemoryBitmap& bitmap, const std::string& path) {
  ASSERT_TRUE(bitmap.SaveBmp(path)) << path;
}

// Records the links it is asked to open instead of starting programs.
class RecordingHtmlCtrl : public CHtmlCtrl {
 public:
  // Filled in click order with the exact strings the view passes to its hooks, so tests can check
  // trimming and prefixes.
  std::vector<std::string> webLinks;
  std::vector<std::string> mailLinks;

 protected:
  void OnWebLink(const std::string& link) override { webLinks.push_back(link); }
  void OnMailLink(const std::string& addresses) override { mailLinks.push_back(addresses); }
};

class HostDialog : public fw::CDialog {
 public:
  HostDialog() : CDialog(Template()) {
    // Counts the clicks the view passes on to its parent; a click on a link must not raise it.
    MapControl(kViewId, BN_CLICKED, [this] { ++viewClicks; });
  }
  static std::vector<BYTE> Template() {
    fw::CDialogTemplate t(WS_POPUP, 0, 0, 200, 150);
    t.Add("Button", "<html>", kViewId, 5, 5, 100, 40, BS_OWNERDRAW | WS_VSCROLL);  // as bound
    t.Add("Button", "<text>", kLabelId, 5, 60, 100, 12, BS_OWNERDRAW);
    return t.Bytes();
  }
  int viewClicks = 0;
};

class HtmlCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    guitest::InitControls();
    ASSERT_TRUE(dialog_.Create());
    view_ = new RecordingHtmlCtrl();
    HWND item = dialog_.GetItem(kViewId);
    // Until binding succeeds the fixture owns the control and has to delete it; afterwards its
    // window does.
    if (!view_->BindToTemplateControl(item)) {
      delete view_;
      view_ = nullptr;
      FAIL() << "not bound";
    }
    view_->SetBackgroundColor(kTheme);
    Resize(kViewWidth, kViewHeight);
  }
  // Destroying the dialog deletes the view as well, so view_ must not be used after this.
  void TearDown() override { dialog_.DestroyWindow(); }

  void Resize(int width, int height) { SetWindowPos(view_->Handle(), nullptr, 0, 0, width, height, SWP_NOZORDER); }
  void Paint() { PaintInto(view_->Handle(), picture_); }
  // Takes client coordinates, that is, positions as seen after scrolling. Press and release go to
  // the same point, which a button needs for a click.
  void Click(POINT pt) {
    const LPARAM at = MAKELPARAM(pt.x, pt.y);
    SendMessageW(view_->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(view_->Handle(), WM_LBUTTONUP, 0, at);
  }
  void Scroll(UINT code, int pos = 0) {
    // The scroll code goes in the low word and the thumb position in the high word, so a position
    // has only 16 bits.
    SendMessageW(view_->Handle(), WM_VSCROLL, MAKEWPARAM(code, pos), 0);
  }
  markup::Size Measure(markup::FontRole role, const std::string& text) {
    HDC screen = GetDC(nullptr);
    markup::Size size;
    {
      // The inner scope ends the measurer before its device context is released.
      CGdiMarkupMeasurer measurer(screen);
      size = measurer.MeasureText(markup::MarkupFont(role, 8), text);
    }
    ReleaseDC(nullptr, screen);
    return size;
  }
  int LineHeight() {
    const int cy = Measure(markup::FontRole::kBase, "Abq").cy;
    // The layout's line height, text plus a quarter rounded down: 15 gives 15 + 3 = 18.
    return cy + cy / 4;
  }

  static constexpr int kViewWidth = 300;
  static constexpr int kViewHeight = 80;
  HostDialog dialog_;
  RecordingHtmlCtrl* view_ = nullptr;  // deletes itself with the dialog
  fw::CMemoryBitmap picture_;
};

TEST_F(HtmlCtrlTest, ClickOnALinkOpensItAndTellsNoOne) {
  view_->SetText("Siehe http://example.de/termine oder<br>mailto:a@example.de;b@example.de ");
  Paint();
  const int linkLeft = 3 + Measure(markup::FontRole::kBase, "Siehe ").cx;
  const int h = LineHeight();
  struct Case {
    POINT at;
    std::vector<std::string> web;
    std::vector<std::string> mail;
    int parentClicks;
  };
  // The web link arrives with the blank that follows it, and the mail link without its "mailto:"
  // but with both addresses in one string. The second point lies 2 pixels before the link, so it
  // counts as an ordinary click and reaches the parent.
  const Case cases[] = {
      {{linkLeft + 2, 2 + 3}, {"http://example.de/termine "}, {}, 0},
      {{linkLeft - 2, 2 + 3}, {}, {}, 1},  // on "Siehe ": an ordinary button click
      {{3 + 2, 2 + h + 3}, {}, {"a@example.de;b@example.de "}, 0},
  };
  for (const Case& c : cases) {
    view_->webLinks.clear();
    view_->mailLinks.clear();
    dialog_.viewClicks = 0;
    // A hit gives a slot number from 0 up, a miss -1.
    EXPECT_EQ(view_->HitTest(c.at) >= 0, !c.web.empty() || !c.mail.empty());
    Click(c.at);
    EXPECT_EQ(view_->webLinks, c.web) << c.at.x << "," << c.at.y;
    EXPECT_EQ(view_->mailLinks, c.mail) << c.at.x << "," << c.at.y;
    EXPECT_EQ(dialog_.viewClicks, c.parentClicks) << c.at.x << "," << c.at.y;
    // Only markup buttons set this; clicks on links and plain text leave it at -1.
    EXPECT_EQ(view_->ClickedButton(), -1);
  }
}

TEST_F(HtmlCtrlTest, MarkupButtonRecordsItsSlotAndNotifiesTheParent) {
  view_->SetText("http://example.de <button>Weiter</button>");
  Paint();
  // Slots follow the order of the text, so the link has slot 0 and the button slot 1; the count is
  // asserted before slot 1 is read.
  ASSERT_EQ(view_->HotAreas().count, 2);
  const markup::HotArea& button = view_->HotAreas().slots[1];
  EXPECT_EQ(button.kind, markup::kHotButton);
  Click(POINT{(button.rect.left + button.rect.right) / 2, (button.rect.top + button.rect.bottom) / 2});
  EXPECT_EQ(view_->ClickedButton(), 1);
  EXPECT_EQ(dialog_.viewClicks, 1);
  EXPECT_TRUE(view_->webLinks.empty());
  // A click beside it clears the slot.
  Click(POINT{kViewWidth - 20, kViewHeight - 5});
  // The parent hears of both clicks and can tell them apart only by this slot number.
  EXPECT_EQ(view_->ClickedButton(), -1);
  EXPECT_EQ(dialog_.viewClicks, 2);
}

TEST_F(HtmlCtrlTest, HandCursorOverLinksOnly) {
  view_->SetText("Siehe http://example.de");
  Paint();
  HCURSOR hand = LoadCursorW(fw::ResourceInstance(), MAKEINTRESOURCEW(IDCUR_HAND));
  ASSERT_NE(hand, nullptr);
  HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  const int linkLeft = 3 + Measure(markup::FontRole::kBase, "Siehe ").cx;
  // Sets a known cursor first, so the check on plain text does not depend on what an earlier test
  // left.
  SetCursor(arrow);
  SendMessageW(view_->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(GetCursor(), arrow);
  SendMessageW(view_->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(linkLeft + 3, 5));
  EXPECT_EQ(GetCursor(), hand);
}

TEST_F(HtmlCtrlTest, TallTextScrollsByPixelsAndPages) {
  std::string text;
  for (int i = 1; i <= 15; ++i) text += "Zeile " + std::to_string(i) + "<br>";
  view_->SetText(text);
  Paint();
  const int h = LineHeight();
  const RECT client = view_->ClientRect();
  EXPECT_TRUE(view_->Style() & WS_VSCROLL);
  EXPECT_LT(client.right, kViewWidth);  // the scroll bar took its width
  // Each of the 15 lines ends with <br>, which opens a 16th, empty line; 2 is the top margin.
  EXPECT_EQ(view_->ContentHeight(), 2 + 16 * h);
  // The furthest position is the one where the end of the content meets the lower edge of the
  // client area.
  EXPECT_EQ(view_->ScrollMax(), view_->ContentHeight() - client.bottom);
  EXPECT_EQ(view_->PageStep(), h);
  fw::CMemoryBitmap top;
  // Painted a second time because the first layout narrowed the client area; this picture, at
  // position 0, is the reference for the scrolled one.
  PaintInto(view_->Handle(), top);

  struct Step {
    UINT code;
    int thumb;
    int pos;
  };
  const int max = view_->ScrollMax();
  // Each step starts where the previous one ended: up from 0 stays at 0, a line is 1 pixel, a page
  // is h, so 0, 1, 1 + h, 1, and then 0 again, as 1 - h is cut off. A thumb position beyond the
  // end stops at max, and so do further steps down.
  const Step steps[] = {
      {SB_LINEUP, 0, 0},      {SB_LINEDOWN, 0, 1},          {SB_PAGEDOWN, 0, 1 + h},
      {SB_PAGEUP, 0, 1},      {SB_PAGEUP, 0, 0},            {SB_THUMBPOSITION, 2 * h, 2 * h},
      {SB_THUMBTRACK, max + 50, max}, {SB_LINEDOWN, 0, max}, {SB_PAGEDOWN, 0, max},
      {SB_ENDSCROLL, 0, max},
  };
  for (const Step& s : steps) {
    Scroll(s.code, s.thumb);
    EXPECT_EQ(view_->ScrollPos(), s.pos) << "code " << s.code;
    // The control's own position and the one shown by the scroll bar must agree after each step.
    EXPECT_EQ(GetScrollPos(view_->Handle(), SB_VERT), s.pos) << "code " << s.code;
  }

  // The drawing moves up by the scroll position.
  Scroll(SB_THUMBPOSITION, 2 * h);
  fw::CMemoryBitmap scrolled;
  PaintInto(view_->Handle(), scrolled);
  // Without this, two blank pictures would pass the comparison below.
  ASSERT_FALSE(InkBox(top, kTheme).Empty());
  // Only rows visible in both pictures can be compared, so the loop stops 2 * h short of the
  // bottom.
  for (int y = 0; y + 2 * h < client.bottom; ++y) {
    for (int x = 0; x < client.right; ++x) {
      ASSERT_EQ(scrolled.GetPixel(x, y), top.GetPixel(x, y + 2 * h)) << x << "," << y;
    }
  }
  // Hits take the scroll position into account.
  view_->SetText(text + "http://example.de");
  Paint();
  // The link fills the 16th line, which follows 15 full ones.
  const int linkTop = 2 + 15 * h;
  Scroll(SB_THUMBPOSITION, view_->ScrollMax());
  // A line's place in the client area is its place in the content minus the scroll position; the
  // same point without that subtraction must miss.
  EXPECT_GE(view_->HitTest(POINT{5, linkTop - view_->ScrollPos() + 2}), 0);
  EXPECT_EQ(view_->HitTest(POINT{5, linkTop + 2}), -1);

  // A new size lays out again from the top.
  Resize(kViewWidth + 40, kViewHeight + 20);
  Paint();
  EXPECT_EQ(view_->ScrollPos(), 0);
  EXPECT_EQ(view_->ScrollMax(), view_->ContentHeight() - view_->ClientRect().bottom);
}

TEST_F(HtmlCtrlTest, TextThatFitsHasNoScrollBar) {
  view_->SetText("<h1>Erinnerung</h1>");
  Paint();
  EXPECT_FALSE(view_->Style() & WS_VSCROLL);
  EXPECT_EQ(view_->ScrollMax(), 0);
  // The content counts as at least as tall as the client area, so the scroll range comes out as 0
  // and not negative.
  EXPECT_EQ(view_->ContentHeight(), kViewHeight);
  Scroll(SB_PAGEDOWN);
  Scroll(SB_LINEDOWN);
  EXPECT_EQ(view_->ScrollPos(), 0);
}

TEST_F(HtmlCtrlTest, PaintsThePageInTheBackgroundColour) {
  view_->SetText("Text");
  Paint();
  // The template's scroll bar went away with the first layout.
  EXPECT_EQ(view_->ClientRect().right, kViewWidth);
  // The first picture was made at the narrower size from before the layout, so the column
  // kViewWidth - 1 exists only in a second one.
  Paint();
  EXPECT_EQ(picture_.GetPixel(kViewWidth - 1, kViewHeight - 1), kTheme);
  EXPECT_EQ(picture_.GetPixel(0, 0), kTheme);
  // A new colour with the same text lays out again.
  view_->SetBackgroundColor(kWhite);
  Paint();
  EXPECT_EQ(picture_.GetPixel(kViewWidth - 1, kViewHeight - 1), kWhite);
}

TEST_F(HtmlCtrlTest, LineFeedsAreBlanks) {
  // Wide enough for either word, too narrow for both: only a blank lets
  // the second word wrap.
  const int width = 6 + std::max(Measure(markup::FontRole::kBase, "Zwei ").cx,
                                 Measure(markup::FontRole::kBase, "Worte").cx) + 2;
  // The 6 pixels in the width are the two side margins of 3, and the 2 at the end are slack.
  Resize(width, kViewHeight);
  view_->SetText("Zwei\nWorte");
  Paint();
  const int h = LineHeight();
  const geo::Rect ink = InkBox(picture_, kTheme);
  // Ink that starts in the first line and ends within the second means exactly one wrap.
  EXPECT_LT(ink.top, 2 + h);
  EXPECT_GT(ink.bottom, 2 + h);
  EXPECT_LE(ink.bottom, 2 + 2 * h);
}

// A view with links as it shows on screen; with LUMIDAR_SHOT_DIR set the
// picture is kept there for looking at.
TEST_F(HtmlCtrlTest, PictureWithLinks) {
  Resize(360, 200);
  view_->SetText(
      "<h1>Erinnerung</h1><br><yellowline><strong>Zahnarzt</strong> um 10:30 Uhr<br>"
      "Siehe http://www.example.de/termine oder schreiben Sie an mailto:praxis@example.de<hr>"
      "<red>Wichtig:</red> Unterlagen & Karte mitbringen.<br><tab40>Ein eingerückter Absatz, der "
      "umbricht und eingerückt weiterläuft.<br>Summe<rtab150>12,50<smallhr>Ende");
  Paint();
  // Again at the client size the layout left (with or without scroll bar).
  Paint();
  // One web link and one mail link; the loop below reads both slots.
  ASSERT_EQ(view_->HotAreas().count, 2);
  for (int slot = 0; slot < 2; ++slot) {
    const geo::Rect& r = view_->HotAreas().slots[slot].rect;
    int blue = 0;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) blue += picture_.GetPixel(x, y) == kBlue;
    }
    // A one pixel underline alone gives at most as many blue pixels as the link is wide, so the
    // letters must be blue too.
    EXPECT_GT(blue, r.right - r.left) << "slot " << slot;
  }
  // The variable is normally unset, and then no file is written.
  if (const char* dir = std::getenv("LUMIDAR_SHOT_DIR")) SaveBitmapFile(picture_, std::string(dir) + "\\html_ctrl.bmp");
}

// ---- the label ----

TEST(TextCtrlLabelTest, PrefixesInTheirOrder) {
  using Align = CTextCtrl::Align;
  struct Case {
    const char* text;
    const char* shown;
    bool bold;
    Align align;
  };
  // At most one <b> is taken from the start, then at most one alignment prefix, and the rest is
  // shown as it is. So "<r><b>Summe" aligns right but displays "<b>", capital letters are not
  // recognised, and a blank after a prefix stays.
  const Case cases[] = {
      {"Beginn:", "Beginn:", false, Align::kLeft},
      {"<b> Datum und Zeit", " Datum und Zeit", true, Align::kLeft},
      {"<b><r>Summe", "Summe", true, Align::kRight},
      {"<r><b>Summe", "<b>Summe", false, Align::kRight},
      {"<c><b>x", "<b>x", false, Align::kCentre},
      {"<b><c>Mitte", "Mitte", true, Align::kCentre},
      {"<B>Summe", "<B>Summe", false, Align::kLeft},
      {"<R>Summe", "<R>Summe", false, Align::kLeft},
      {"<b>", "", true, Align::kLeft},
      {"", "", false, Align::kLeft},
  };
  for (const Case& c : cases) {
    const CTextCtrl::Label label = CTextCtrl::ParseLabel(c.text);
    EXPECT_EQ(label.text, c.shown) << c.text;
    EXPECT_EQ(label.bold, c.bold) << c.text;
    EXPECT_EQ(label.align, c.align) << c.text;
  }
}

class TextCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    guitest::InitControls();
    ASSERT_TRUE(dialog_.Create());
    label_ = new CTextCtrl();
    // As with the view, the control belongs to the fixture only while binding has not succeeded.
    if (!label_->BindToTemplateControl(dialog_.GetItem(kLabelId))) {
      delete label_;
      label_ = nullptr;
      FAIL() << "not bound";
    }
    SetWindowPos(label_->Handle(), nullptr, 0, 0, kWidth, 20, SWP_NOZORDER | SWP_NOMOVE);
  }
  void TearDown() override { dialog_.DestroyWindow(); }
  // Each call repaints picture_, so pixel checks that follow see only the latest text, while the
  // returned box remains valid.
  geo::Rect Ink(const std::string& text, COLORREF background, COLORREF colour) {
    label_->SetText(text);
    label_->SetBackgroundColor(background);
    label_->SetTextColor(colour);
    PaintInto(label_->Handle(), picture_);
    return InkBox(picture_, background);
  }

  static constexpr int kWidth = 200;
  HostDialog dialog_;
  CTextCtrl* label_ = nullptr;
  fw::CMemoryBitmap picture_;
};

TEST_F(TextCtrlTest, DrawsAlignedAndBoldAsThePrefixesSay) {
  const COLORREF heading = RGB(0, 64, 164);
  const geo::Rect left = Ink("Summe", heading, kWhite);
  EXPECT_EQ(picture_.GetPixel(0, 0), heading);
  EXPECT_EQ(picture_.GetPixel(kWidth - 1, 19), heading);
  const geo::Rect bold = Ink("<b>Summe", heading, kWhite);
  const geo::Rect right = Ink("<b><r>Summe", heading, kWhite);
  const geo::Rect centred = Ink("<c>Summe", heading, kWhite);
  const geo::Rect literal = Ink("<r><b>Summe", heading, kWhite);
  // An empty box would make the width and edge comparisons below meaningless.
  for (const geo::Rect& b : {left, bold, right, centred, literal}) ASSERT_FALSE(b.Empty());
  EXPECT_LE(left.left, 4);
  EXPECT_LE(bold.left, 4);
  EXPECT_GT(bold.Width(), left.Width());
  // The same bold text has to keep its width when only its alignment changes.
  EXPECT_EQ(right.Width(), bold.Width());
  EXPECT_GE(right.right, kWidth - 4);
  // The middle of the ink may be 2 pixels off the middle of the control, since side bearings
  // differ.
  EXPECT_LE(std::abs((centred.left + centred.right) / 2 - kWidth / 2), 2);
  EXPECT_GE(literal.right, kWidth - 4);
  EXPECT_GT(literal.Width(), left.Width() + 10);  // "<b>" shows as text
  // Vertically centred in the control.
  EXPECT_LE(std::abs((left.top + left.bottom) / 2 - 10), 2);
  // Mostly in the text colour.
  std::map<COLORREF, int> colours;
  Ink("<b>Datum", heading, RGB(255, 255, 0));
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (picture_.GetPixel(x, y) != heading) ++colours[picture_.GetPixel(x, y)];
    }
  }
  const auto most = std::max_element(colours.begin(), colours.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  // With nothing drawn the map is empty, and the iterator must not be dereferenced.
  ASSERT_NE(most, colours.end());
  EXPECT_EQ(most->first, RGB(255, 255, 0));
}

// ---- web and mail links ----

TEST(WebLinkTest, OnlyHttpAddressesAndNothingThatLeavesTheArgument) {
  struct Case {
    const char* link;
    const char* address;  // "" : not opened
  };
  // Characters that could end or split a quoted argument are percent-encoded: a quote becomes %22,
  // a blank %20, a backslash %5C. Trailing blanks are dropped, "ß" turns into its two UTF-8 bytes
  // %C3%9F, and "&", "?" and "#" stay because addresses use them.
  const Case cases[] = {
      {"http://example.de/termine ", "http://example.de/termine"},
      {"HTTP://Example.de/a?b=1&c=2#x", "HTTP://Example.de/a?b=1&c=2#x"},
      {"http://a.de\" -x", "http://a.de%22%20-x"},
      {"http://a.de\"\" --new-window \"file:///c:/", "http://a.de%22%22%20--new-window%20%22file:///c:/"},
      {"http://a.de\\\" -x", "http://a.de%5C%22%20-x"},
      {"http://a.de&calc.exe", "http://a.de&calc.exe"},
      {"http://a.de|calc", "http://a.de%7Ccalc"},
      {"http://a.de\tb\nc", "http://a.de%09b%0Ac"},
      {"http://a.de/<script>^`{}", "http://a.de/%3Cscript%3E%5E%60%7B%7D"},
      {"http://straße.de", "http://stra%C3%9Fe.de"},
      {"\" -x http://a.de", ""},
      {" http://a.de", ""},
      {"https://a.de", ""},
      {"file:///c:/windows/system32/calc.exe", ""},
      {"javascript:alert(1)", ""},
      {"mailto:a@b.de", ""},
      {"http://", ""},
      {"http://   ", ""},
      {"", ""},
  };
  // A path with blanks, so the program name itself also has to be quoted to come back as one
  // argument.
  const std::wstring browser = L"C:\\Program Files\\Internet Explorer\\iexplore.exe";
  for (const Case& c : cases) {
    const std::string address = WebLinkAddress(c.link);
    EXPECT_EQ(address, c.address) << c.link;
    if (address.empty()) continue;
    // Read back as the browser's C runtime reads its command line.
    const std::wstring command = BrowserCommandLine(browser, fw::Widen(address));
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(command.c_str(), &argc);
    ASSERT_NE(argv, nullptr) << c.link;
    ASSERT_EQ(argc, 2) << c.link;
    EXPECT_EQ(argv[0], browser) << c.link;
    EXPECT_EQ(fw::Narrow(argv[1]), address) << c.link;
    // The argument array is a single block that the caller has to free with LocalFree.
    LocalFree(argv);
  }
}

TEST(WebLinkTest, QuotedArgumentsReadBackUnchanged) {
  // Covers the rule that backslashes are literal except before a quote. An argument ending in one,
  // such as "C:\Mit Leerzeichen\", needs it doubled when quoted, or it would escape the closing
  // quote and run on.
  const std::wstring arguments[] = {
      L"C:\\Programme\\Lumidar\\handbuch\\index.htm",
      L"C:\\Mit Leerzeichen\\",
      L"a\"b",
      L"a\\\"b",
      L"\\\\server\\share\\",
      L"x & y | z",
      L"\" -x",
      L"ende\\\\",
  };
  for (const std::wstring& argument : arguments) {
    // The program name is fixed and without blanks, so only the quoting of the argument is under
    // test.
    const std::wstring command = L"prog.exe " + QuoteArgument(argument);
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(command.c_str(), &argc);
    ASSERT_NE(argv, nullptr);
    ASSERT_EQ(argc, 2) << fw::Narrow(command);
    EXPECT_EQ(std::wstring(argv[1]), argument) << fw::Narrow(command);
    LocalFree(argv);
  }
  // An empty command line means refusal: no browser, no address, or an address with line breaks.
  // Nothing is encoded at this stage; WebLinkAddress has already turned a line feed into %0A.
  EXPECT_EQ(BrowserCommandLine(L"", L"http://a.de"), L"");
  EXPECT_EQ(BrowserCommandLine(L"ie.exe", L""), L"");
  EXPECT_EQ(BrowserCommandLine(L"ie.exe", L"http://a.de\r\n-x"), L"");
  EXPECT_EQ(BrowserCommandLine(L"ie.exe", L"http://a.de"), L"\"ie.exe\" \"http://a.de\"");
}

TEST(WebLinkTest, BrowserFromTheAppPathValues) {
  struct Case {
    const wchar_t* defaultValue;
    const wchar_t* path;
    const wchar_t* browser;
  };
  // The default value wins, with surrounding quotes removed. Failing that, the path loses its
  // trailing semicolon, gets a backslash if it lacks one, and has the program name appended:
  // "C:\IE\;" gives "C:\IE\iexplore.exe". A lone semicolon leaves no folder and so no browser.
  const Case cases[] = {
      {L"C:\\IE\\IEXPLORE.EXE", L"C:\\Anders;", L"C:\\IE\\IEXPLORE.EXE"},
      {L"\"C:\\Program Files\\IE\\IEXPLORE.EXE\"", L"", L"C:\\Program Files\\IE\\IEXPLORE.EXE"},
      {L"", L"C:\\Program Files\\IE;", L"C:\\Program Files\\IE\\iexplore.exe"},
      {L"", L"C:\\IE\\;", L"C:\\IE\\iexplore.exe"},
      {L"", L"C:\\IE\\", L"C:\\IE\\iexplore.exe"},
      {L"", L";", L""},
      {L"", L"", L""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BrowserFromAppPath(c.defaultValue, c.path), c.browser) << fw::Narrow(c.path);
  }
}

TEST(WebLinkTest, MailRecipientsSplitAtSemicolons) {
  std::string many;
  // 25 addresses, p0 to p24, each closed by a semicolon, exceed the limit checked at the end.
  for (int i = 0; i < 25; ++i) many += "p" + std::to_string(i) + "@example.de;";
  struct Case {
    std::string text;
    std::vector<std::string> recipients;
  };
  // Blanks around an address are trimmed, and entries that are empty or blank are skipped, so ";"
  // gives an empty list.
  const Case cases[] = {
      {"a@example.de ", {"a@example.de"}},
      {"a@example.de;b@example.de;", {"a@example.de", "b@example.de"}},
      {"a@example.de; ;b@example.de", {"a@example.de", "b@example.de"}},
      {";", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(MailRecipients(c.text), c.recipients) << c.text;
  const std::vector<std::string> limited = MailRecipients(many);
  // The first 20 are kept, so the last one is p19; asserting the size first also keeps back() from
  // running on an empty list.
  ASSERT_EQ(limited.size(), 20u);
  EXPECT_EQ(limited.back(), "p19@example.de");
}

}  // namespace
