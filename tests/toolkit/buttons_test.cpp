// The toolkit's buttons: the header navigation bar (segment layout, hover,
// capture, pressed segment, painted states), the image check box and its
// data exchange, the flat push button and the caption box. Painting is read
// back from memory bitmaps the controls draw into through WM_PRINTCLIENT.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "framework/data_exchange.h"
#include "framework/dialog.h"
#include "framework/dialog_template.h"
#include "framework/font.h"
#include "framework/image_list.h"
#include "framework/memory_bitmap.h"
#include "framework/select_object.h"
#include "framework/text_draw.h"
#include "res/resource.h"
#include "tests/support/gui/gui_support.h"
#include "toolkit/caption_box.h"
#include "toolkit/color_box.h"
#include "toolkit/color_list.h"
#include "toolkit/field_ctrl.h"
#include "toolkit/link_bar_layout.h"
#include "toolkit/link_button_ctrl.h"
#include "toolkit/new_button_ctrl.h"
#include "toolkit/new_check_box.h"

namespace guitest {
namespace {

constexpr COLORREF kBarBlue = RGB(10, 89, 180);
constexpr COLORREF kHoverRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// A value that no check expects a control to paint. Bitmaps are filled with it first, so pixels
// that still have it were left alone.
constexpr COLORREF kUnpainted = RGB(1, 2, 3);

constexpr int kBar = 1002;
constexpr int kCheck = 1100;
constexpr int kButton = 1101;
constexpr int kCaption = 1102;
// The fixture leaves this button unbound. It serves as the failing control of a data exchange and
// as fresh material for the binding contract.
constexpr int kSpare = 1103;

// ---- the segment layout on its own ----

struct SplitCase {
  const char* text;
  std::vector<std::string> segments;
  // Index into the segments, or -1 if none of them is marked as the title.
  int centre;
};

TEST(LinkBarLayoutTest, SplitsTrimsAndFindsTheCentre) {
  // The rows fix these rules: blanks at both ends of a segment go; a segment with nothing in it is
  // dropped, but one that holds only a blank stays as an empty text; of two <center> marks the
  // last one wins; and a mark in capitals is ordinary text.
  const SplitCase cases[] = {
      {"a|<center>b|c", {"a", "b", "c"}, 1},
      {" x | y ", {"x", "y"}, -1},
      {"a||b", {"a", "b"}, -1},
      {"|a|", {"a"}, -1},
      {"a| |b", {"a", "", "b"}, -1},
      {"<center>a|<center>b", {"a", "b"}, 1},
      {"a| <center>b ", {"a", "b"}, 1},
      {"a|<CENTER>b", {"a", "<CENTER>b"}, -1},
      {"", {}, -1},
      {"<< Donnerstag|<center>Freitag, 12 März 2004|Samstag >>",
       {"<< Donnerstag", "Freitag, 12 März 2004", "Samstag >>"},
       1},
  };
  for (const SplitCase& c : cases) {
    const LinkBarSegments s = SplitLinkBarText(c.text);
    EXPECT_EQ(s.texts, c.segments) << c.text;
    EXPECT_EQ(s.centre, c.centre) << c.text;
  }
}

TEST(LinkBarLayoutTest, KeepsTheFirstTwentySegments) {
  std::string text;
  // Together with the final "x" there are 26 segments. Numbers 0 to 19 are kept, so the last text
  // is "19", and the title falls away with the rest, which leaves the centre at -1.
  for (int i = 0; i < 25; ++i) text += std::to_string(i) + "|";
  const LinkBarSegments s = SplitLinkBarText(text + "<center>x");
  ASSERT_EQ(s.texts.size(), 20u);
  EXPECT_EQ(s.texts.back(), "19");
  EXPECT_EQ(s.centre, -1);
}

struct LayoutCase {
  const char* name;
  int width;
  // Bare text widths; the layout adds the blanks on both sides itself.
  std::vector<int> widths;
  int centre;
  std::vector<std::pair<int, int>> spans;  // left, right
};

// With padding the texts take 16, 26 and 36. The title gets the missing 222 on top: it starts at
// 15 and ends at 15 + 26 + 222 = 263. The tabs scale the bare widths: 10 * 300 / 78 gives 38 and
// 20 * 300 / 78 gives 76, so the second ends at 37 + 76 = 113. In the crowded row the title takes
// 46 + 10 and ends at 101, which leaves no width for the last segment.
TEST(LinkBarLayoutTest, PlacesTheSegments) {
  // Blank 3 wide: the texts 10, 20 and 30 with padding need 78 pixels.
  const LayoutCase cases[] = {
      // The title takes all width the others leave; neighbours share a column.
      {"centre", 300, {10, 20, 30}, 1, {{0, 16}, {15, 263}, {262, 300}}},
      // Without a title the text widths are scaled by 300 / 78; the last
      // segment reaches the right edge.
      {"tabs", 300, {10, 20, 30}, -1, {{0, 38}, {37, 113}, {112, 300}}},
      // A title gets at least 10 extra pixels even when nothing is left; the
      // last segment still ends at the right edge.
      {"crowded", 100, {40, 40, 40}, 1, {{0, 46}, {45, 101}, {100, 100}}},
      {"single", 300, {10}, -1, {{0, 300}}},
  };
  for (const LayoutCase& c : cases) {
    // The bar starts at y 5 instead of 0, so the checks on top and bottom show that the rows come
    // from the given rectangle.
    const auto rects = LayoutLinkBar(c.widths, c.centre, 3, geo::Rect{0, 5, c.width, 25});
    ASSERT_EQ(rects.size(), c.spans.size()) << c.name;
    for (size_t i = 0; i < rects.size(); ++i) {
      EXPECT_EQ(rects[i].left, c.spans[i].first) << c.name << " " << i;
      EXPECT_EQ(rects[i].right, c.spans[i].second) << c.name << " " << i;
      EXPECT_EQ(rects[i].top, 5);
      EXPECT_EQ(rects[i].bottom, 25);
    }
  }
  EXPECT_TRUE(LayoutLinkBar({}, -1, 3, geo::Rect{0, 0, 300, 20}).empty());
}

// Only the left and top edges move when the button is pressed. Text centred in the rectangle
// therefore shifts by half of that, one pixel, as the painting test further down measures.
TEST(NewButtonTest, PressedTextRectIsTwoFurtherInAtTopAndLeft) {
  const RECT client{0, 0, 80, 24};
  const RECT up = CNewButtonCtrl::TextRect(client, false);
  const RECT down = CNewButtonCtrl::TextRect(client, true);
  EXPECT_EQ(up.left, 1);
  EXPECT_EQ(up.top, 1);
  EXPECT_EQ(up.right, 78);
  EXPECT_EQ(up.bottom, 22);
  EXPECT_EQ(down.left, up.left + 2);
  EXPECT_EQ(down.top, up.top + 2);
  EXPECT_EQ(down.right, up.right);
  EXPECT_EQ(down.bottom, up.bottom);
}

// ---- controls in a dialog ----

// Paints a control into a fresh bitmap of its client size.
void PaintInto(HWND control, fw::CMemoryBitmap& bitmap) {
  RECT rc{};
  GetClientRect(control, &rc);
  // Tests pass the same bitmap several times, so each call creates it anew in the present size of
  // the control.
  ASSERT_TRUE(bitmap.Create(rc.right, rc.bottom));
  // Has to come before the message; whatever the control does not paint keeps this colour.
  bitmap.Fill(kUnpainted);
  SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(bitmap.Dc()), PRF_CLIENT);
}

// Pixels in the rectangle that differ from the colour.
int CountOther(const fw::CMemoryBitmap& bitmap, const RECT& r, COLORREF colour) {
  // Right and bottom are exclusive, as usual for RECT. With the fill colour of a control as
  // argument the result measures how much text was drawn.
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) n += bitmap.GetPixel(x, y) != colour ? 1 : 0;
  }
  return n;
}

// Bounding box of the pixels in the rectangle that differ from the colour.
RECT BoundsOfOther(const fw::CMemoryBitmap& bitmap, const RECT& r, COLORREF colour) {
  // Starts inside out, so the first differing pixel sets all four edges. If none differs, left
  // stays greater than right, and callers can recognise the empty result by that.
  RECT box{r.right, r.bottom, r.left, r.top};
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      if (bitmap.GetPixel(x, y) == colour) continue;
      box.left = std::min<LONG>(box.left, x);
      box.top = std::min<LONG>(box.top, y);
      // One past the pixel, since the right edge of the box is exclusive.
      box.right = std::max<LONG>(box.right, x + 1);
      box.bottom = std::max<LONG>(box.bottom, y + 1);
    }
  }
  return box;
}

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Sends both messages straight to the control, wherever the real mouse is. SendMessage returns
// after the handling, so direct notifications have arrived when this function ends; posted ones
// still need PumpMessages.
void Click(HWND control, POINT pt) {
  const LPARAM at = MAKELPARAM(pt.x, pt.y);
  SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(control, WM_LBUTTONUP, 0, at);
}

void MoveMouse(HWND control, POINT pt) {
  // The zero wParam says that no button is held, so this is a plain hover and not a drag.
  SendMessageW(control, WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
}

class ButtonsDialog : public fw::CDialog {
 public:
  // The handlers use the control pointers only when a message arrives, so they can be registered
  // before the fixture binds the controls.
  ButtonsDialog() : CDialog(Template()) {
    MapControl(kBar, BN_CLICKED, [this] { barClicks.push_back(bar->PressedSegment()); });
    // Listens for the raw click notification of the check box. It must stay silent, because the
    // box keeps the click to itself and reports through the command below.
    MapControl(kCheck, BN_CLICKED, [this] { checkNotifications.push_back("direct"); });
    MapCommand(kCheck, [this] { checkCommands.push_back(check->GetChecked()); });
  }
  // Static, because the binding contract test builds a plain dialog from the same controls without
  // this class.
  static std::vector<BYTE> Template() {
    fw::CDialogTemplate t(WS_POPUP, 0, 0, 240, 120);
    t.Add("Button", "", kBar, 0, 0, 200, 12, BS_OWNERDRAW);
    t.Add("Button", "", kCheck, 0, 20, 100, 10, BS_OWNERDRAW);
    t.Add("Button", "", kButton, 0, 40, 60, 14, BS_OWNERDRAW);
    t.Add("Button", "", kCaption, 0, 60, 100, 14, BS_OWNERDRAW);
    t.Add("Button", "plain", kSpare, 0, 80, 60, 14, BS_PUSHBUTTON);
    return t.Bytes();
  }
  // Made by the binding's way: new, bound to the template control, deleted
  // with its window.
  CLinkButtonCtrl* bar = nullptr;
  CNewCheckBox* check = nullptr;
  CNewButtonCtrl* button = nullptr;
  CCaptionBox* caption = nullptr;
  std::vector<int> barClicks;
  std::vector<int> checkCommands;
  std::vector<std::string> checkNotifications;
};

// After a successful binding the control belongs to its window; after a failed one it is deleted
// here and the caller gets null. The caller therefore never has anything to delete.
template <class T>
T* Bind(HWND dialog, int id) {
  auto* control = new T();
  if (!control->BindToTemplateControl(GetDlgItem(dialog, id))) {
    delete control;
    return nullptr;
  }
  return control;
}

class ButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitControls();
    // Must be set before a check box is painted, because drawing without the id brings up a
    // message box.
    CNewCheckBox::SetCheckBitmapId(IDB_CHECKBOX);
    ASSERT_TRUE(dialog_.Create());
    const HWND d = dialog_.Handle();
    // The assignment inside the check stores the pointer for the tests and stops SetUp at once if
    // the binding failed.
    ASSERT_NE(dialog_.bar = Bind<CLinkButtonCtrl>(d, kBar), nullptr);
    ASSERT_NE(dialog_.check = Bind<CNewCheckBox>(d, kCheck), nullptr);
    ASSERT_NE(dialog_.button = Bind<CNewButtonCtrl>(d, kButton), nullptr);
    ASSERT_NE(dialog_.caption = Bind<CCaptionBox>(d, kCaption), nullptr);
    // The template counts in dialog units, which depend on the font. The expected edges are
    // pixels, so the bar gets a fixed size.
    SetSize(kBar, 300, 20);
  }
  void SetSize(int id, int cx, int cy) {
    SetWindowPos(dialog_.GetItem(id), nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Paints the bar (laying it out) and returns the picture.
  void PaintBar(fw::CMemoryBitmap& bitmap) { PaintInto(dialog_.bar->Handle(), bitmap); }
  // Meaningful only after PaintBar, since painting is what computes the segments.
  RECT Segment(int i) const { return dialog_.bar->SegmentRect(i); }
  // A fill pixel of a segment: inside the frame, above the text.
  static POINT FillPoint(const RECT& r) { return POINT{r.left + 2, r.top + 2}; }
  // Strips the one-pixel frame, so that its black is not counted as text.
  static RECT Inside(const RECT& r) { return RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}; }

  ButtonsDialog dialog_;
};

TEST_F(ButtonsTest, BarWithTitleGivesTheTitleTheRestAndReportsBackAndForward) {
  dialog_.bar->SetText("a|<center>b|c");
  fw::CMemoryBitmap bitmap;
  PaintBar(bitmap);
  ASSERT_TRUE(dialog_.bar->LayoutValid());
  ASSERT_EQ(dialog_.bar->SegmentCount(), 3);
  EXPECT_EQ(dialog_.bar->CentreSegment(), 1);
  EXPECT_EQ(dialog_.bar->SegmentText(1), "b");

  // The side segments are their bold text plus a blank on each side.
  fw::CFont bold;
  // The widths are measured with the bold font and in the context of the same bitmap, so that they
  // match what the bar measures when it draws.
  ASSERT_TRUE(bold.CreatePointFont("Ms Sans Serif", 8, bitmap.Dc(), FW_BOLD));
  fw::CSelectObject selected(bitmap.Dc(), bold);
  const int space = fw::MeasureText(bitmap.Dc(), " ").cx;
  const int wa = fw::MeasureText(bitmap.Dc(), "a").cx;
  EXPECT_EQ(Segment(0).left, 0);
  EXPECT_EQ(Segment(0).right, wa + 2 * space);
  // Neighbours overlap by one column, so the border between them is one pixel wide and not two.
  EXPECT_EQ(Segment(1).left, Segment(0).right - 1);
  EXPECT_EQ(Segment(2).left, Segment(1).right - 1);
  EXPECT_EQ(Segment(2).right, 300);
  // Three texts with a blank on both sides, six blanks in all. What is missing to 300 goes to the
  // title alone. With a blank of 3 and texts of 10, 20 and 30 that would be 78 needed and 20 + 6 +
  // 222 = 248 for the title.
  const int needed = 3 * 2 * space + wa + fw::MeasureText(bitmap.Dc(), "b").cx + fw::MeasureText(bitmap.Dc(), "c").cx;
  EXPECT_EQ(Segment(1).right - Segment(1).left, fw::MeasureText(bitmap.Dc(), "b").cx + 2 * space + (300 - needed));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Segment(i).top, 0);
    EXPECT_EQ(Segment(i).bottom, 20);
    // One-pixel black frame round every segment, blue inside.
    EXPECT_EQ(bitmap.GetPixel(Segment(i).left, 10), kBlack) << i;
    EXPECT_EQ(bitmap.GetPixel(FillPoint(Segment(i)).x, FillPoint(Segment(i)).y), kBarBlue) << i;
  }

  struct Press {
    int segment;
    int reported;
  };
  // The title is not a button: pressing it still notifies the dialog, but with -1. It comes first
  // and last, so a segment remembered from an earlier press would be noticed.
  const Press presses[] = {{1, -1}, {2, 2}, {0, 0}, {1, -1}};
  for (const Press& p : presses) Click(dialog_.bar->Handle(), Centre(Segment(p.segment)));
  EXPECT_EQ(dialog_.barClicks, (std::vector<int>{-1, 2, 0, -1}));
}

TEST_F(ButtonsTest, BarWithoutTitleKeepsThePressedSegmentBold) {
  dialog_.bar->SetText("a|b|c");
  fw::CMemoryBitmap before;
  PaintBar(before);
  ASSERT_EQ(dialog_.bar->SegmentCount(), 3);
  EXPECT_EQ(dialog_.bar->CentreSegment(), -1);
  // Text widths scaled to the bar; the last one reaches the edge.
  EXPECT_LT(Segment(0).right, 150);
  EXPECT_EQ(Segment(2).right, 300);
  // The amount of text in the normal weight. Bold strokes cover more pixels, and this is how the
  // later pictures are told apart.
  const int normalInk = CountOther(before, Inside(Segment(1)), kBarBlue);
  // With no text drawn the comparisons below would say nothing.
  ASSERT_GT(normalInk, 0);

  Click(dialog_.bar->Handle(), Centre(Segment(1)));
  EXPECT_EQ(dialog_.barClicks, std::vector<int>{1});
  fw::CMemoryBitmap pressed;
  PaintBar(pressed);
  EXPECT_GT(CountOther(pressed, Inside(Segment(1)), kBarBlue), normalInk) << "bold";
  EXPECT_EQ(pressed.GetPixel(FillPoint(Segment(1)).x, FillPoint(Segment(1)).y), kBarBlue);

  // Stays bold after the mouse leaves; the next press moves it.
  MoveMouse(dialog_.bar->Handle(), POINT{400, 40});
  // The point (400, 40) lies outside the 300 by 20 bar, so the hover has ended and only the
  // pressed state can keep the text heavy.
  fw::CMemoryBitmap still;
  PaintBar(still);
  EXPECT_GT(CountOther(still, Inside(Segment(1)), kBarBlue), normalInk);
  Click(dialog_.bar->Handle(), Centre(Segment(2)));
  EXPECT_EQ(dialog_.barClicks, (std::vector<int>{1, 2}));
  fw::CMemoryBitmap after;
  PaintBar(after);
  // Exactly the first count again: the segment returned to the normal weight without leftovers.
  EXPECT_EQ(CountOther(after, Inside(Segment(1)), kBarBlue), normalInk);
}

TEST_F(ButtonsTest, HoverPaintsRedAndLeavingPaintsBlue) {
  dialog_.bar->SetText("< Donnerstag|<center>Freitag, 12 März 2004|Samstag >");
  fw::CMemoryBitmap bitmap;
  PaintBar(bitmap);
  const HWND bar = dialog_.bar->Handle();
  // Two pixels in from the corner lies the fill, above the text, so a letter cannot disturb the
  // colour check.
  const POINT fill = FillPoint(Segment(2));

  MoveMouse(bar, Centre(Segment(2)));
  EXPECT_EQ(dialog_.bar->HoverSegment(), 2);
  EXPECT_EQ(GetCapture(), bar) << "held to notice the mouse leaving";
  PaintBar(bitmap);
  EXPECT_EQ(bitmap.GetPixel(fill.x, fill.y), kHoverRed);
  EXPECT_EQ(bitmap.GetPixel(FillPoint(Segment(0)).x, FillPoint(Segment(0)).y), kBarBlue);

  // Off the control (the capture still brings the move here).
  MoveMouse(bar, POINT{310, 30});
  EXPECT_EQ(dialog_.bar->HoverSegment(), -1);
  // The bar must give the capture back when the hover ends, or it would go on receiving the mouse
  // input meant for other windows.
  EXPECT_NE(GetCapture(), bar);
  PaintBar(bitmap);
  EXPECT_EQ(bitmap.GetPixel(fill.x, fill.y), kBarBlue);

  // The title never lights up; losing the capture ends the hover.
  MoveMouse(bar, Centre(Segment(1)));
  EXPECT_EQ(dialog_.bar->HoverSegment(), -1);
  MoveMouse(bar, Centre(Segment(0)));
  EXPECT_EQ(dialog_.bar->HoverSegment(), 0);
  // The window is told about the lost capture before the call returns, so the hover must have
  // ended without a further mouse move.
  ReleaseCapture();
  EXPECT_EQ(dialog_.bar->HoverSegment(), -1);
}

TEST_F(ButtonsTest, BarLaysOutAgainAfterNewTextOrSize) {
  dialog_.bar->SetText("a|<center>b|c");
  fw::CMemoryBitmap bitmap;
  PaintBar(bitmap);
  dialog_.bar->SetText("x|y");
  // New text only discards the old layout. The segments are computed again at the next paint, and
  // until then the old rectangles must not answer hits.
  EXPECT_FALSE(dialog_.bar->LayoutValid());
  EXPECT_EQ(dialog_.bar->HitSegment(POINT{2, 2}), -1) << "no hits without a layout";
  PaintBar(bitmap);
  EXPECT_EQ(dialog_.bar->SegmentCount(), 2);
  EXPECT_EQ(dialog_.bar->CentreSegment(), -1);

  // Width alone is enough to make the layout stale, as the last segment has to reach the new right
  // edge.
  SetSize(kBar, 200, 20);
  EXPECT_FALSE(dialog_.bar->LayoutValid());
  PaintBar(bitmap);
  EXPECT_EQ(Segment(1).right, 200);

  // Text set from outside the object counts too.
  SetWindowTextW(dialog_.bar->Handle(), L"p|q|r");
  EXPECT_FALSE(dialog_.bar->LayoutValid());
  PaintBar(bitmap);
  EXPECT_EQ(dialog_.bar->SegmentCount(), 3);
}

TEST_F(ButtonsTest, CheckBoxTogglesAndTellsTheParentWithACommand) {
  const HWND box = dialog_.check->Handle();
  using Press = std::function<void()>;
  // The three ways to toggle: the click message, a press on the image, and a press on the text
  // area well to the right of it.
  const Press presses[] = {
      [box] { SendMessageW(box, BM_CLICK, 0, 0); },
      [box] {
        Click(box, POINT{5, 5});
      },
      [box] {
        Click(box, POINT{60, 8});
      },
  };
  int expected = 0;
  std::vector<int> commands;
  for (const Press& press : presses) {
    press();
    // The box starts unchecked and every press has to flip it, so the expected state runs 1, 0, 1.
    expected = 1 - expected;
    EXPECT_EQ(dialog_.check->GetChecked(), expected);
    PumpMessages();  // the command is posted
    commands.push_back(expected);
    // Comparing the whole list shows that each press brings exactly one command and that the
    // dialog already reads the new state when it arrives.
    EXPECT_EQ(dialog_.checkCommands, commands);
  }
  EXPECT_TRUE(dialog_.checkNotifications.empty()) << "the click itself stays with the control";
}

TEST_F(ButtonsTest, CheckBoxDrawsItsImageAndTextBesideIt) {
  fw::CImageList strip;
  ASSERT_TRUE(strip.CreateFromBitmap(IDB_CHECKBOX, 13, RGB(255, 0, 255)));
  dialog_.check->SetText("Termin ist erledigt");
  dialog_.check->SetTextColor(RGB(200, 0, 0));
  for (int checked : {0, 1}) {
    dialog_.check->SetChecked(checked, false);
    fw::CMemoryBitmap expected;
    ASSERT_TRUE(expected.Create(13, 13));
    // Filled like the bitmap of the control, so places the image leaves out compare as equal too.
    expected.Fill(kUnpainted);
    // The state is the index into the strip: image 0 for unchecked, image 1 for checked.
    strip.Draw(expected.Dc(), checked, 0, 0);
    fw::CMemoryBitmap bitmap;
    PaintInto(dialog_.check->Handle(), bitmap);
    int differences = 0;
    for (int y = 0; y < 13; ++y) {
      for (int x = 0; x < 13; ++x) differences += bitmap.GetPixel(x, y) != expected.GetPixel(x, y) ? 1 : 0;
    }
    EXPECT_EQ(differences, 0) << "image " << checked;
    // The text starts 20 pixels in; nothing else is filled.
    const RECT text = BoundsOfOther(bitmap, RECT{13, 0, bitmap.Width(), bitmap.Height()}, kUnpainted);
    // The range of a few pixels allows for the blank margin that the first letter has in the font.
    EXPECT_GE(text.left, 20);
    EXPECT_LT(text.left, 26);
    // This pixel lies between the 13 pixel image and the text; it keeps its old colour, so the box
    // does not paint a background.
    EXPECT_EQ(bitmap.GetPixel(15, 12), kUnpainted);
  }
  // The two images differ, so the check mark shows.
  fw::CMemoryBitmap a, b;
  dialog_.check->SetChecked(0, false);
  PaintInto(dialog_.check->Handle(), a);
  dialog_.check->SetChecked(1, false);
  PaintInto(dialog_.check->Handle(), b);
  int differ = 0;
  for (int y = 0; y < 13; ++y) {
    for (int x = 0; x < 13; ++x) differ += a.GetPixel(x, y) != b.GetPixel(x, y) ? 1 : 0;
  }
  EXPECT_GT(differ, 5);
}

TEST_F(ButtonsTest, CheckBoxExchangesItsStateBothWays) {
  struct Case {
    int stored;
    int shown;
  };
  for (const Case c : {Case{2, 1}, Case{1, 1}, Case{0, 0}}) {
    // The last argument gives the direction: false brings the variable to the control, true brings
    // the control to the variable.
    fw::CDataExchange load(dialog_, false);
    int value = c.stored;
    DDX_NewCheckBox(load, kCheck, value);
    EXPECT_EQ(dialog_.check->GetChecked(), c.shown) << c.stored;
  }
  // The loop ended with an unchecked box, so this click checks it, and the save pass has to
  // deliver 1.
  SendMessageW(dialog_.check->Handle(), BM_CLICK, 0, 0);
  fw::CDataExchange save(dialog_, true);
  // Neither 0 nor 1, so it is plain whether the exchange wrote the variable.
  int value = 7;
  DDX_NewCheckBox(save, kCheck, value);
  EXPECT_EQ(value, 1);

  // A failed pass leaves everything alone.
  fw::CDataExchange failed(dialog_, true);
  // Marks the pass as failed before the check box has its turn. The box is still checked, so a
  // write would turn the 7 into a 1.
  failed.Fail(kSpare);
  value = 7;
  DDX_NewCheckBox(failed, kCheck, value);
  EXPECT_EQ(value, 7);
}

TEST_F(ButtonsTest, CheckBoxWithoutItsImageStripTellsTheDeveloper) {
  // The id is shared by all check boxes, so it has to be put back before the test ends.
  CNewCheckBox::SetCheckBitmapId(0);
  std::string shown;
  {
    // Set up before the painting, because the message box opens inside the paint call and blocks
    // it until somebody presses OK.
    ModalDriver driver({[&shown](HWND box) {
      // A message box can contain an empty Static, for instance for its icon. The search goes on
      // until it finds one with text.
      HWND text = FindWindowExW(box, nullptr, L"Static", nullptr);
      while (text && TextOf(text).empty()) text = FindWindowExW(box, text, L"Static", nullptr);
      shown = text ? TextOf(text) : "";
      // Posted and not sent, so that this step can return before the box closes.
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    }});
    fw::CMemoryBitmap bitmap;
    PaintInto(dialog_.check->Handle(), bitmap);
    // Exactly one box must have appeared; a paint that did not complain would leave the step
    // unused.
    EXPECT_EQ(driver.StepsRun(), 1u);
    // No image: the corner keeps what was there.
    EXPECT_EQ(bitmap.GetPixel(6, 6), kUnpainted);
  }
  CNewCheckBox::SetCheckBitmapId(IDB_CHECKBOX);
  EXPECT_EQ(shown, "CNewCheckCtrl::DrawItem() - IDB_CHECKED not set");
}

TEST_F(ButtonsTest, PressedButtonMovesItsTextAndShowsTheShadowEdge) {
  constexpr COLORREF kFill = RGB(211, 217, 230);
  dialog_.button->SetText("OK");
  dialog_.button->SetBackgroundColor(kFill);
  // The same 80 by 24 as in the test of the text rectangle, so its numbers hold here too.
  SetSize(kButton, 80, 24);
  fw::CMemoryBitmap up;
  PaintInto(dialog_.button->Handle(), up);
  dialog_.button->SetState(true);
  fw::CMemoryBitmap down;
  PaintInto(dialog_.button->Handle(), down);
  // Back to the raised state, because the disabled picture below is compared with the raised one.
  dialog_.button->SetState(false);

  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  EXPECT_EQ(up.GetPixel(0, 0), kBlack);
  EXPECT_EQ(up.GetPixel(79, 23), kBlack);
  EXPECT_EQ(up.GetPixel(1, 10), kFill);
  // Inside the black frame the pressed button has a shadow line at the left and the top only. The
  // opposite corner (78, 22), the last pixel within the frame, stays in the fill colour.
  EXPECT_EQ(down.GetPixel(1, 10), shadow);
  EXPECT_EQ(down.GetPixel(40, 1), shadow);
  EXPECT_EQ(down.GetPixel(78, 22), kFill);

  // Centred in a rectangle 2 further in at the top and left: 1 pixel down
  // and right.
  const RECT inner{3, 3, 77, 21};
  // The inner rectangle leaves out the frame and the shadow line, so only text can differ from the
  // fill.
  const RECT textUp = BoundsOfOther(up, inner, kFill);
  const RECT textDown = BoundsOfOther(down, inner, kFill);
  // An empty box would have left greater than right; this makes sure there is text to compare.
  ASSERT_LT(textUp.left, textUp.right);
  EXPECT_EQ(textDown.left, textUp.left + 1);
  EXPECT_EQ(textDown.top, textUp.top + 1);
  EXPECT_EQ(textDown.right, textUp.right + 1);
  EXPECT_EQ(textDown.bottom, textUp.bottom + 1);
  EXPECT_GT(CountOther(up, inner, kFill), 0);

  // Disabled: the text in the disabled colour.
  dialog_.button->EnableWindow(false);
  dialog_.button->SetDisabledTextColor(RGB(0, 200, 0));
  fw::CMemoryBitmap disabled;
  PaintInto(dialog_.button->Handle(), disabled);
  EXPECT_EQ(BoundsOfOther(disabled, inner, kFill).left, textUp.left);
  // The count equals the whole area, 74 * 18 = 1332 pixels, so not a single one is black.
  EXPECT_EQ(CountOther(disabled, inner, kBlack), (inner.right - inner.left) * (inner.bottom - inner.top))
      << "no text in the enabled colour";
  // Fewer than the whole area differ from the green, so at least one pixel has the disabled
  // colour.
  EXPECT_LT(CountOther(disabled, inner, RGB(0, 200, 0)), CountOther(disabled, inner, kBlack));
}

TEST_F(ButtonsTest, CaptionBoxDrawsASunkenFrameOrAFlatFace) {
  constexpr COLORREF kFill = RGB(200, 220, 240);
  // With 60 by 20 pixels the last column is 59 and the last row 19, which the probes below use for
  // the outer edge.
  SetSize(kCaption, 60, 20);
  dialog_.caption->SetBackgroundColor(kFill);
  fw::CMemoryBitmap bitmap;
  PaintInto(dialog_.caption->Handle(), bitmap);
  struct Probe {
    int x, y;
    COLORREF colour;
  };
  // The frame has two rings. At the top and left it is grey outside and black inside, at the
  // bottom and right white outside and light grey inside. The last probe lies in the middle of the
  // fill.
  const Probe sunken[] = {
      {30, 0, RGB(128, 128, 128)},
      {0, 10, RGB(128, 128, 128)},
      {30, 1, kBlack},
      {1, 10, kBlack},
      {58, 10, RGB(192, 192, 192)},
      {30, 18, RGB(192, 192, 192)},
      {59, 10, kWhite},
      {30, 19, kWhite},
      {30, 10, kFill},
  };
  for (const Probe& p : sunken) EXPECT_EQ(bitmap.GetPixel(p.x, p.y), p.colour) << p.x << "," << p.y;

  dialog_.caption->SetFaceStyle(true);
  PaintInto(dialog_.caption->Handle(), bitmap);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // The same places again: in the flat style even the former edges have the button face colour, so
  // no frame is left.
  for (const Probe& p : sunken) EXPECT_EQ(bitmap.GetPixel(p.x, p.y), face) << p.x << "," << p.y;
}

TEST_F(ButtonsTest, CaptionBoxPutsItsImageLeftAndTheTextAfterIt) {
  constexpr COLORREF kImage = RGB(0, 160, 0);
  SetSize(kCaption, 120, 24);
  fw::CImageList images;
  ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24, 1, 1));
  fw::CMemoryBitmap square;
  ASSERT_TRUE(square.Create(16, 16));
  square.Fill(kImage);
  // A bitmap that is selected into a device context cannot be added to an image list, so a free
  // copy is made for it.
  HBITMAP copy = static_cast<HBITMAP>(CopyImage(square.Bitmap(), IMAGE_BITMAP, 0, 0, 0));
  // Returns the index of the new image. It has to be 0, because SetImage refers to that index
  // below.
  ASSERT_EQ(ImageList_Add(images, copy, nullptr), 0);
  // The image list keeps its own copy of the pixels, so this one can go at once.
  DeleteObject(copy);

  dialog_.caption->SetText("Gruppe");
  dialog_.caption->SetImage(images, 0);
  fw::CMemoryBitmap bitmap;
  PaintInto(dialog_.caption->Handle(), bitmap);
  // Shrunk by 3 at the left and 1 at the top: the image from x 3, centred
  // for 16 pixels in the 22 left: y from 4.
  EXPECT_EQ(bitmap.GetPixel(3, 4), kImage);
  // The image covers columns 3 to 18 and rows 4 to 19; this is its last pixel, and the two checks
  // after it lie just outside.
  EXPECT_EQ(bitmap.GetPixel(18, 19), kImage);
  EXPECT_NE(bitmap.GetPixel(19, 12), kImage);
  EXPECT_NE(bitmap.GetPixel(3, 3), kImage);
  // The search starts in column 19, right behind the image, and stays clear of the frame. White is
  // the background of a caption box that was given no colour.
  const RECT text = BoundsOfOther(bitmap, RECT{19, 2, 116, 22}, kWhite);
  EXPECT_GE(text.left, 22);
  EXPECT_LT(text.left, 26);
  EXPECT_EQ(dialog_.caption->GetText(), "Gruppe");
}

// The binding contract: every control takes over a template button, makes
// it owner-drawn and deletes itself with the window.
template <class T>
class Watched : public T {
 public:
  // The flag belongs to the test and must outlive the control, which writes to it in its last
  // moment.
  explicit Watched(bool* gone) : gone_(gone) {}
  ~Watched() override { *gone_ = true; }

 private:
  bool* gone_;
};

// Runs the contract for one control class. It takes the spare button because that one starts as an
// ordinary push button, so the owner-drawn style found afterwards must come from the binding.
template <class T>
void ExpectBoundAndSelfDeleting(const char* name) {
  fw::CDialog dialog(ButtonsDialog::Template());
  ASSERT_TRUE(dialog.Create());
  const HWND plain = dialog.GetItem(kSpare);
  bool gone = false;
  // Not deleted here: the control goes with its window, and a second delete would hit freed
  // memory.
  auto* control = new Watched<T>(&gone);
  ASSERT_TRUE(control->BindToTemplateControl(plain)) << name;
  EXPECT_EQ(fw::CWnd::FromHandle(plain), control) << name;
  EXPECT_EQ(GetWindowLongW(plain, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW) << name;
  EXPECT_TRUE(control->AutoDelete()) << name;
  // A window that already has an object is refused.
  T second;
  // The second object lives on the stack. The refusal must leave it unattached, or the window
  // would later delete an object that did not come from new.
  EXPECT_FALSE(second.BindToTemplateControl(plain)) << name;
  DestroyWindow(plain);
  // DestroyWindow returns only after the window is gone, so the destructor has to have run by now.
  EXPECT_TRUE(gone) << name;
}

TEST(ToolkitBindingTest, ControlsTakeOverTemplateButtonsAndGoWithThem) {
  InitControls();
  ExpectBoundAndSelfDeleting<CNewButtonCtrl>("CNewButtonCtrl");
  ExpectBoundAndSelfDeleting<CNewCheckBox>("CNewCheckBox");
  ExpectBoundAndSelfDeleting<CCaptionBox>("CCaptionBox");
  ExpectBoundAndSelfDeleting<CLinkButtonCtrl>("CLinkButtonCtrl");
  ExpectBoundAndSelfDeleting<CFieldCtrl>("CFieldCtrl");
}

// ---- a picture to look at ----

bool SaveBmp(const fw::CMemoryBitmap& picture, const std::string& path) { return picture.SaveBmp(path); }

class PictureDialog : public fw::CDialog {
 public:
  // The names after kDone count up from 1400, so kField is 1409. A new name in the middle shifts
  // those behind it, which does no harm as long as template and test use the names.
  enum { kBarId = 1002, kDone = 1400, kRemind, kApply, kDelete, kPressed, kSample, kFace, kList, kBox, kField };
  PictureDialog() : CDialog(Template()) {}
  static std::vector<BYTE> Template() {
    fw::CDialogTemplate t(WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 330, 150, "Steuerelemente");
    t.Add("Button", "", kBarId, 0, 0, 330, 12, BS_OWNERDRAW);
    t.Add("Button", "", kDone, 8, 20, 100, 10, BS_OWNERDRAW);
    t.Add("Button", "", kRemind, 8, 32, 100, 10, BS_OWNERDRAW);
    t.Add("Button", "", kApply, 8, 48, 50, 14, BS_OWNERDRAW);
    t.Add("Button", "", kDelete, 62, 48, 50, 14, BS_OWNERDRAW);
    t.Add("Button", "", kPressed, 116, 48, 50, 14, BS_OWNERDRAW);
    t.Add("Button", "", kSample, 8, 68, 80, 14, BS_OWNERDRAW);
    t.Add("Button", "", kFace, 92, 68, 74, 14, BS_OWNERDRAW);
    // An owner-drawn list normally stores no text; LBS_HASSTRINGS makes it keep the names itself.
    t.Add("ListBox", "", kList, 8, 88, 80, 56, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_BORDER);
    t.Add("ComboBox", "", kBox, 92, 88, 74, 80, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
    t.Add("Button", "", kField, 172, 20, 150, 72, BS_OWNERDRAW);
    return t.Bytes();
  }
  // The list and the box are members, because they are attached by subclassing and not made with
  // new like the bound buttons.
  CColorList list;
  CColorBox box;
};

// Only when asked for a picture (LUMIDAR_PICTURE_DIR): a dialog with the
// controls in their states, copied from the screen.
TEST(ToolkitPictureTest, SavesAPictureOfTheControls) {
  const char* dir = std::getenv("LUMIDAR_PICTURE_DIR");
  // An empty variable counts like a missing one, so the test never writes to a path without a
  // folder.
  if (!dir || !*dir) GTEST_SKIP() << "set LUMIDAR_PICTURE_DIR to save controls.bmp";
  InitControls();
  CNewCheckBox::SetCheckBitmapId(IDB_CHECKBOX);
  PictureDialog dialog;
  ASSERT_TRUE(dialog.Create());
  const HWND d = dialog.Handle();
  auto* bar = Bind<CLinkButtonCtrl>(d, PictureDialog::kBarId);
  auto* done = Bind<CNewCheckBox>(d, PictureDialog::kDone);
  auto* remind = Bind<CNewCheckBox>(d, PictureDialog::kRemind);
  auto* apply = Bind<CNewButtonCtrl>(d, PictureDialog::kApply);
  auto* remove = Bind<CNewButtonCtrl>(d, PictureDialog::kDelete);
  auto* pressed = Bind<CNewButtonCtrl>(d, PictureDialog::kPressed);
  auto* sample = Bind<CCaptionBox>(d, PictureDialog::kSample);
  auto* face = Bind<CCaptionBox>(d, PictureDialog::kFace);
  auto* field = Bind<CFieldCtrl>(d, PictureDialog::kField);
  // One check after all bindings, since each pointer is used without a further test below.
  ASSERT_TRUE(bar && done && remind && apply && remove && pressed && sample && face && field);
  ASSERT_TRUE(dialog.list.SubclassDlgItem(PictureDialog::kList, d));
  ASSERT_TRUE(dialog.box.SubclassDlgItem(PictureDialog::kBox, d));

  bar->SetCursorId(IDCUR_HAND);
  bar->SetText("< Donnerstag|<center>Freitag, 12 März 2004|Samstag >");
  done->SetText("Termin ist erledigt");
  done->SetChecked(1, false);
  remind->SetText("Erinnerung");
  apply->SetText("Übernehmen");
  remove->SetText("Löschen");
  remove->EnableWindow(false);
  pressed->SetText("Gedrückt");
  pressed->SetBackgroundColor(RGB(211, 217, 230));
  sample->SetText("Beispieltext");
  sample->SetBackgroundColor(RGB(255, 200, 200));
  sample->SetAlignment(DT_CENTER);
  face->SetFaceStyle(true);
  face->SetText("Arbeit");
  struct Named {
    const char* name;
    COLORREF colour;
  };
  const Named rows[] = {{"Zuhause", RGB(255, 200, 200)},
                        {"Arbeit", RGB(200, 255, 200)},
                        {"Sport", RGB(0, 0, 255)},
                        {"Urlaub", RGB(255, 255, 0)}};
  dialog.list.SetItemHeight(16);
  for (const Named& r : rows) {
    dialog.list.InsertItem(-1, r.name, r.colour);
    dialog.box.InsertItem(-1, r.name, r.colour);
  }
  dialog.list.SetCurSel(1);
  dialog.box.SetCurSel(2);
  field->SetBackgroundColor(RGB(211, 217, 230));
  field->SetText("Adresse\nName:\n<b>Ort:\nTelefon:");
  // Splits the text into the header "Adresse" and the rows 0 to 2. The values that follow are
  // addressed by these row numbers: name, place and telephone.
  field->ParseText();
  field->SetValue(0, "Erika Meier");
  field->SetValue(1, "Bern");
  field->SetValue(2, "031 123 45 67");
  field->SetValueLink(2, 1);

  // Topmost, because the picture is copied from the screen and would otherwise show any window
  // that lies above.
  SetWindowPos(d, HWND_TOPMOST, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  PumpMessages();
  pressed->SetState(true);
  // Paints at once instead of at the next idle moment. This also gives the bar its layout, which
  // the segment rectangle below needs.
  RedrawWindow(d, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  PumpMessages();
  // Hover over the forward segment once the bar is laid out.
  const RECT forward = bar->SegmentRect(2);
  MoveMouse(bar->Handle(), Centre(forward));
  UpdateWindow(bar->Handle());
  PumpMessages();
  // Drawing calls may still wait in a batch of this thread; they have to reach the screen before
  // it is copied.
  GdiFlush();
  ASSERT_EQ(bar->HoverSegment(), 2);

  RECT r{};
  GetWindowRect(d, &r);
  fw::CMemoryBitmap picture;
  ASSERT_TRUE(picture.Create(r.right - r.left, r.bottom - r.top));
  HDC screen = GetDC(nullptr);
  // The context covers the whole screen, so the window position in screen coordinates is the
  // source. Frame and title bar are included.
  BitBlt(picture.Dc(), 0, 0, picture.Width(), picture.Height(), screen, r.left, r.top, SRCCOPY);
  ReleaseDC(nullptr, screen);
  // Only after the copy: losing the capture ends the hover, and the highlighted segment would be
  // missing in the picture.
  ReleaseCapture();
  EXPECT_TRUE(SaveBmp(picture, std::string(dir) + "\\controls.bmp"));
}

}  // namespace
}  // namespace guitest
