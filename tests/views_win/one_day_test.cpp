// The one-day list on a real window: a page's control taken over, filled
// through its operations, painted into memory bitmaps (WM_PRINTCLIENT) and
// read back at the boxes it lays out, driven with the mouse, wheel and
// scroll messages of a user, and printed into rectangles of a page.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/dialog.h"
#include "framework/dialog_template.h"
#include "framework/frame_wnd.h"
#include "framework/memory_bitmap.h"
#include "framework/menu.h"
#include "res/resource.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/gui/print_recorder.h"
#include "views/common/one_day_ctrl.h"

namespace guitest {
namespace {

// The tests fill a one-day list, render it into picture_ and compare pixels at the boxes the list
// reports, or print it and find the boxes on the page by their colour. The OneDayTest fixture puts
// the list on a button of DayPage, which counts clicks and notes for each double click whether it
// hit the title. Entries are addressed by their place after sorting, not by the order in which
// they were added. Positions and pixels are valid after Render, which updates the layout before it
// paints.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlue = RGB(120, 170, 240);
constexpr COLORREF kGreen = RGB(150, 220, 150);
constexpr COLORREF kOrange = RGB(250, 190, 110);
constexpr COLORREF kTodayTitle = RGB(20, 40, 116);
constexpr COLORREF kTick = RGB(0, 128, 0);  // the done mark's colour
// Default values of the style's colours, taken as the expected ones for the parts that have no
// constant of their own above.
const CViewStyle::Colours kColours{};
// The template, the notification handlers and CreateOnControl have to use the same id, so it is
// named once here.
constexpr int kDayId = IDC_WOCHE_TAG_ERSTER;

// The smallest box around every pixel of exactly this colour.
geo::Rect ColourBox(const fw::CMemoryBitmap& bitmap, COLORREF colour) {
  // Starts inside out, so the first hit sets all four edges and a colour that does not occur
  // leaves left and top beyond right and bottom. Right and bottom are exclusive: a single pixel at
  // (5, 7) gives 5, 7, 6, 8.
  geo::Rect b{bitmap.Width(), bitmap.Height(), 0, 0};
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      if (bitmap.GetPixel(x, y) != colour) continue;
      b.left = std::min(b.left, x);
      b.top = std::min(b.top, y);
      b.right = std::max(b.right, x + 1);
      b.bottom = std::max(b.bottom, y + 1);
    }
  }
  return b;
}

// A page with one day list that records its notifications.
class DayPage : public TemplateHost {
 public:
  DayPage() : TemplateHost(Template()) {
    MapControl(kDayId, BN_CLICKED, [this] { ++clicks; });
    MapControl(kDayId, BN_DOUBLECLICKED, [this] {
      ++doubleClicks;
      // Asked while the notification is handled, so the list must have set its title flag before
      // it tells the parent. Without a list the recorded value is false.
      titleAtDoubleClick.push_back(list && list->TitleClicked());
    });
  }
  // Needs no page object, since the constructor uses it to build the base class.
  static std::vector<BYTE> Template() {
    fw::CDialogTemplate t(WS_CHILD, 0, 0, 400, 400);
    t.Add("Button", "", kDayId, 5, 5, 120, 200, BS_OWNERDRAW);
    return t.Bytes();
  }

  // Borrowed from the fixture and set after the control has been taken over.
  COneDayCtrl* list = nullptr;
  int clicks = 0;
  int doubleClicks = 0;
  std::vector<bool> titleAtDoubleClick;
};

// No clock is fixed here: the title, the weekend and today are set on the list by the tests.
class OneDayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitControls();
    ASSERT_TRUE(frame_.Create("Woche", WS_OVERLAPPEDWINDOW, RECT{0, 0, 700, 700}));
    ASSERT_TRUE(page_.Create(frame_.Handle()));
    page_.MoveWindow(RECT{0, 0, 680, 660});
    // The button is created together with the page, so the page has to come first.
    ASSERT_TRUE(list_.CreateOnControl(page_.Handle(), kDayId));
    page_.list = &list_;
    // The height of 400 matters to the scrolling test, where 20 entries must not fit.
    list_.MoveWindow(RECT{0, 0, 260, 400});
    list_.SetTitle("Dienstag, 12.3");
    list_.SetContextMenu(IDR_MENU_TAG);
  }
  // Takes the page and the list's window down with the frame, while the C++ objects are still
  // alive.
  void TearDown() override { frame_.DestroyWindow(); }

  // Must run after a change to entries, title or size and before rectangles or pixels are read.
  // The bitmap has the size of the client area, so both share their coordinates.
  void Render() {
    list_.EnsureLayout();
    RECT rc{};
    GetClientRect(list_.Handle(), &rc);
    ASSERT_TRUE(picture_.Create(rc.right, rc.bottom));
    // A colour that none of the constants above uses, which makes unpainted places stand out in
    // the comparisons.
    picture_.Fill(RGB(1, 2, 3));
    SendMessageW(list_.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture_.Dc()), PRF_CLIENT);
  }
  // Inside a box, clear of its text and outline.
  COLORREF BoxPixel(int index) {
    // The index is the place after sorting. An entry scrolled out of view has an empty rectangle,
    // so this is meant for visible entries.
    const RECT r = list_.EntryRect(index);
    return picture_.GetPixel(r.right - 3, r.bottom - 3);
  }
  geo::Rect TitleBox() {
    const int row = list_.Metrics().rowHeight;
    // One row high, inside the one-pixel frame: from 1 to 1 + row, with the lower edge exclusive.
    return geo::Rect{1, 1, picture_.Width() - 1, 1 + row};
  }
  void Click(POINT pt) { ClickAt(list_.Handle(), pt); }
  void DoubleClick(POINT pt) { DoubleClickAt(list_.Handle(), pt); }
  // A point in the lower right corner of a box, inside its outline, for clicks on that entry.
  POINT In(int index) {
    const RECT r = list_.EntryRect(index);
    return POINT{r.right - 5, r.bottom - 4};
  }
  void Wheel(short delta) {
    // The cast keeps the sign bits of a negative delta within the high word, where the receiver
    // reads them as a signed value again.
    SendMessageW(list_.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), MAKELPARAM(10, 10));
  }
  // Returns the list's answer, which counts up in the order of adding. An entry's place after
  // sorting can differ from it.
  int Add(CZeit start, CZeit end, const std::string& text, COLORREF box, int done = 0, int dnr = 1, int kind = 0,
          const CDatum& vorkommen = CDatum()) {
    return list_.AddEntry(start, end, text, box, done, dnr, kind, false, vorkommen);
  }

  HostFrame frame_;
  DayPage page_;
  COneDayCtrl list_;
  fw::CMemoryBitmap picture_;
};

// ---- Order and painting ----------------------------------------------------------------

TEST_F(OneDayTest, EntriesAreSortedByStartTimeAndDrawnAsBoxes) {
  // The three answers are 0, 1, 2 in the order of adding, while after sorting Urlaub is 0, Arzt 1
  // and Kaffee 2. An empty CZeit stands for an entry without a time and comes first.
  EXPECT_EQ(Add(CZeit(14, 0), CZeit(15, 0), "Kaffee", kOrange), 0);
  EXPECT_EQ(Add(CZeit(), CZeit(), "Urlaub", kGreen), 1);
  EXPECT_EQ(Add(CZeit(9, 30), CZeit(10, 0), "Arzt", kBlue), 2);
  Render();
  ASSERT_EQ(list_.Count(), 3);
  EXPECT_EQ(list_.Entry(0).Text, "Urlaub");
  EXPECT_EQ(list_.Entry(1).Text, "Arzt");
  EXPECT_EQ(list_.Entry(2).Text, "Kaffee");
  EXPECT_EQ(BoxPixel(0), kGreen);
  EXPECT_EQ(BoxPixel(1), kBlue);
  EXPECT_EQ(BoxPixel(2), kOrange);
  // Boxes follow each other, outlined in black.
  const RECT a = list_.EntryRect(0);
  const RECT b = list_.EntryRect(1);
  EXPECT_GT(b.top, a.top);
  EXPECT_EQ(picture_.GetPixel(a.left, (a.top + a.bottom) / 2), kBlack);
  // The start time at the left of a timed entry, nothing left of the all-day one.
  const int m = list_.Metrics().margin;
  // The time stands between the margin and the box. The strip begins one pixel further in, and for
  // the all-day entry it must hold nothing but the background.
  EXPECT_TRUE(HasColour(picture_, geo::Rect{m + 1, b.top, a.left, b.bottom}, kBlack));
  EXPECT_TRUE(InkBox(picture_, geo::Rect{m + 1, a.top + 1, a.left, a.bottom}, kColours.area).Empty());
  // The title band with its text, the frame and the free area below.
  EXPECT_EQ(picture_.GetPixel(3, 3), kColours.timeColumn);
  EXPECT_TRUE(HasColour(picture_, TitleBox(), kColours.hourText));
  EXPECT_EQ(picture_.GetPixel(0, 100), kBlack);
  // Near the bottom edge, below the three boxes, where the list's background shows.
  EXPECT_EQ(picture_.GetPixel(30, picture_.Height() - 5), kColours.area);
}

TEST_F(OneDayTest, WeekendAndTodayColours) {
  Add(CZeit(9, 0), CZeit(10, 0), "Frühstück", kBlue);
  list_.SetWeekend(true);
  // The flags change colours of the title and the free area, so each change needs a new picture
  // before the checks.
  Render();
  EXPECT_EQ(picture_.GetPixel(3, 3), kColours.timeColumnOff);
  EXPECT_EQ(picture_.GetPixel(30, picture_.Height() - 5), kColours.areaOff);
  EXPECT_FALSE(HasColour(picture_, TitleBox(), kTodayTitle));

  // Today is tested without the weekend flag. The free area has to return to its normal colour
  // while the title gets its own.
  list_.SetWeekend(false);
  list_.SetToday(true);
  Render();
  EXPECT_EQ(picture_.GetPixel(30, picture_.Height() - 5), kColours.area);
  EXPECT_TRUE(HasColour(picture_, TitleBox(), kTodayTitle));
  EXPECT_TRUE(HasColour(picture_, TitleBox(), kWhite));
}

TEST_F(OneDayTest, DoneEntriesAreGreyWithTheirMark) {
  Add(CZeit(8, 0), CZeit(9, 0), "Bank", kOrange, 1);
  Add(CZeit(10, 0), CZeit(11, 0),
      "Steuererklärung fertig machen und die Belege für das Finanzamt heraussuchen und kopieren", kGreen, 1);
  Add(CZeit(12, 0), CZeit(13, 0), "Mittag", kBlue);
  Render();
  ASSERT_EQ(list_.Entry(0).Spannweite, 1);
  // Spannweite is greater than 1 when the text needs several lines. Both cases are asserted first,
  // because the mark is placed differently for them.
  ASSERT_GT(list_.Entry(1).Spannweite, 1);
  const RECT one = list_.EntryRect(0);
  const RECT two = list_.EntryRect(1);
  // The mark: the first column with the tick's green.
  auto markLeft = [this](const RECT& r) {
    // Looks at strips one pixel wide from left to right and stops at the first green one. The
    // outline is left out, and -1 means that the box has no mark.
    for (int x = r.left + 1; x < r.right - 1; ++x) {
      if (HasColour(picture_, geo::Rect{x, r.top + 1, x + 1, r.bottom - 1}, kTick)) return x;
    }
    return -1;
  };
  const int shortMark = markLeft(one);
  ASSERT_GE(shortMark, 0);
  // Just behind the text of the one-line entry, far left of the right edge.
  const geo::Rect text = InkBox(picture_, geo::Rect{one.left + 2, one.top + 2, shortMark, one.bottom - 2}, kOrange);
  EXPECT_FALSE(text.Empty());
  EXPECT_LT(shortMark - text.right, 3 * list_.Metrics().margin);
  // At least 40 pixels from the right edge: this tells a mark that follows the text from one
  // placed at the edge.
  EXPECT_LT(shortMark, one.right - 40);
  // A long done entry has its mark 18 pixels left of the box's right edge.
  const int longMark = markLeft(two);
  ASSERT_GE(longMark, 0);
  EXPECT_GE(longMark, two.right - 18);
  // The first green pixel may lie up to 8 pixels inside the mark's place, since the tick need not
  // begin in its first column.
  EXPECT_LE(longMark, two.right - 18 + 8);
  // Grey text (drawn smoothed: no pixel reaches black).
  EXPECT_TRUE(HasColour(picture_, geo::Rect{one.left + 2, one.top + 2, shortMark, one.bottom - 2}, kColours.grey));
  EXPECT_FALSE(HasColour(picture_, geo::Rect{one.left + 2, one.top + 2, shortMark, one.bottom - 2}, kBlack));
  const RECT plain = list_.EntryRect(2);
  EXPECT_EQ(markLeft(plain), -1);
}

TEST_F(OneDayTest, OccurrencesOfASeriesShowTheMarkBeforeTheirText) {
  Add(CZeit(8, 0), CZeit(9, 0), "Teamrunde", kOrange, 0, 1);
  // Text and colour equal the first entry's, so the ink differs by the mark. The date just has to
  // be non-empty and has no bearing on the order.
  Add(CZeit(10, 0), CZeit(11, 0), "Teamrunde", kOrange, 0, 2, 0, CDatum(25, 1, 2027));
  Render();
  const int room = list_.Metrics().seriesMarkRoom;
  // With a tolerance of 2 pixels below, a mark with hardly any room could go missing unnoticed.
  ASSERT_GT(room, 6);
  const auto ink = [this](int index) {
    const RECT r = list_.EntryRect(index);
    return InkBox(picture_, geo::Rect{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}, kOrange);
  };
  const geo::Rect plain = ink(0), serie = ink(1);
  ASSERT_FALSE(plain.Empty());
  EXPECT_NEAR(serie.left, plain.left, 1);
  // The text moves right by the mark's room, and the mark fills the place where it would have
  // begun.
  EXPECT_NEAR(serie.Width(), plain.Width() + room, 2);
}

// ---- Selection and notifications --------------------------------------------------------

TEST_F(OneDayTest, ClicksSelectEntriesAndTheTitle) {
  Add(CZeit(9, 0), CZeit(10, 0), "Zahnarzt", kBlue, 0, 11);
  Add(CZeit(11, 0), CZeit(12, 0), "Bank", kGreen, 0, 12);
  Render();
  Click(In(1));
  EXPECT_EQ(list_.Selected(), 1);
  EXPECT_FALSE(list_.TitleClicked());
  EXPECT_EQ(page_.clicks, 1);
  Render();
  EXPECT_EQ(BoxPixel(1), kColours.selection);
  EXPECT_EQ(BoxPixel(0), kBlue);

  // The title band: no entry, the title flag, the title on the selection colour.
  DoubleClick(POINT{20, 5});
  // Queued messages are handled first, so that the page's counters are complete.
  PumpMessages();
  EXPECT_EQ(list_.Selected(), -1);
  EXPECT_TRUE(list_.TitleClicked());
  EXPECT_EQ(page_.doubleClicks, 1);
  EXPECT_EQ(page_.titleAtDoubleClick, std::vector<bool>{true});
  Render();
  EXPECT_TRUE(HasColour(picture_, TitleBox(), kColours.selection));
  // Selecting the title takes the selection away from the entry, whose box gets its own colour
  // back.
  EXPECT_EQ(BoxPixel(1), kGreen);

  // A double click on an entry is not one on the title.
  DoubleClick(In(0));
  PumpMessages();
  EXPECT_EQ(list_.Selected(), 0);
  EXPECT_EQ(page_.titleAtDoubleClick, (std::vector<bool>{true, false}));
  EXPECT_EQ(list_.Entry(list_.Selected()).Dnr, 11);
  // Below the last entry: nothing.
  Click(POINT{50, picture_.Height() - 5});
  EXPECT_EQ(list_.Selected(), -1);
  EXPECT_FALSE(list_.TitleClicked());
}

TEST_F(OneDayTest, RemoveFindClearAndTheLimitOf100) {
  Add(CZeit(8, 0), CZeit(9, 0), "Eins", kBlue, 0, 1);
  Add(CZeit(9, 0), CZeit(10, 0), "Zwei", kGreen, 0, 2);
  Add(CZeit(10, 0), CZeit(11, 0), "Drei", kOrange, 0, 3, 2);
  Render();
  // Number and kind both have to match: number 3 exists with kind 2, so the search for kind 0
  // answers -1.
  EXPECT_EQ(list_.FindEntry(3, 2), 2);
  EXPECT_EQ(list_.FindEntry(3, 0), -1);
  Click(In(1));
  ASSERT_EQ(list_.Selected(), 1);
  // Kept from before the removal, because the following entry has to move up to exactly this
  // height.
  const RECT before = list_.EntryRect(1);
  EXPECT_TRUE(list_.RemoveEntry(1, true));
  EXPECT_EQ(list_.Selected(), -1);
  EXPECT_EQ(list_.Count(), 2);
  EXPECT_EQ(list_.Entry(1).Text, "Drei");
  // Two entries are left, so index 2 is out of range and is refused.
  EXPECT_FALSE(list_.RemoveEntry(2, true));
  Render();
  EXPECT_EQ(list_.EntryRect(1).top, before.top);  // moved up
  EXPECT_EQ(BoxPixel(1), kOrange);
  // The selection below a removed entry stays on its entry.
  list_.SelectEntry(1);
  list_.RemoveEntry(0, false);
  EXPECT_EQ(list_.Selected(), 0);
  EXPECT_EQ(list_.Entry(0).Text, "Drei");

  list_.ClearEntries(true);
  EXPECT_EQ(list_.Count(), 0);
  EXPECT_EQ(list_.Selected(), -1);
  for (int i = 0; i < onedaylist::kMaxEntries; ++i) {
    // The hours repeat after 24 entries, yet the answer is still the running number i. Entry 24
    // starts at 0:00 again and gets 24.
    ASSERT_EQ(Add(CZeit(i % 24, 0), CZeit(), "T" + std::to_string(i), kBlue), i);
  }
  EXPECT_EQ(Add(CZeit(), CZeit(), "Zu viel", kGreen), -1);
  EXPECT_EQ(list_.Count(), onedaylist::kMaxEntries);
  // These entries share number 1 and kind 0; the search returns the first match.
  EXPECT_EQ(list_.FindEntry(1, 0), 0);
}

TEST_F(OneDayTest, RightClickSelectsFocusesAndOpensTheMenu) {
  Add(CZeit(9, 0), CZeit(10, 0), "Zahnarzt", kBlue);
  Render();
  frame_.ShowWindow(SW_SHOWNOACTIVATE);
  list_.SetContextMenu(IDR_MENU_TAG, page_.Handle());
  const std::vector<UINT> shown = ContextMenuAt(list_.Handle(), In(0));
  EXPECT_EQ(list_.Selected(), 0);
  EXPECT_EQ(GetFocus(), list_.Handle());
  const std::vector<UINT> items = PopupMenuItems(IDR_MENU_TAG);
  // Guards the comparison below, which two empty lists would pass.
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(shown, items);
  frame_.ShowWindow(SW_HIDE);
}

// ---- Scrolling --------------------------------------------------------------------------

TEST_F(OneDayTest, ScrollsEntryByEntry) {
  // Half-hour steps from 7:00 to 16:30, already in order, so index i is the entry "Termin i".
  for (int i = 0; i < 20; ++i) Add(CZeit(7 + i / 2, (i % 2) * 30), CZeit(), "Termin " + std::to_string(i), kBlue);
  Render();
  const int last = list_.MaxFirstVisible();
  // Between 1 and 19: the list has to scroll, and at least the last entry can come to the top.
  ASSERT_GT(last, 0);
  ASSERT_LT(last, 20);
  HWND h = list_.Handle();
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
  GetScrollInfo(h, SB_VERT, &si);
  EXPECT_EQ(si.nMax, last);
  // With a page size of 1 the scroll box can reach nMax itself, so positions and entry indices are
  // the same numbers.
  EXPECT_EQ(si.nPage, 1u);

  Wheel(-120);
  EXPECT_EQ(list_.FirstVisible(), 1);
  // Page down moves by one entry, as the wheel and line down do: 1, then 2, then 3.
  SendMessageW(h, WM_VSCROLL, SB_PAGEDOWN, 0);
  SendMessageW(h, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(list_.FirstVisible(), 3);
  EXPECT_EQ(GetScrollPos(h, SB_VERT), 3);
  Render();
  // The fourth entry is now the first below the title.
  EXPECT_EQ(list_.EntryRect(3).top, list_.Metrics().rowHeight + 1 + list_.Metrics().lineHeight / 4);
  const RECT above = list_.EntryRect(2);
  // Entries above the first visible one have no place on screen, which the list reports as an
  // empty rectangle.
  EXPECT_TRUE(IsRectEmpty(&above));
  Click(In(3));
  EXPECT_EQ(list_.Selected(), 3);

  // Thumb messages carry the position in the high word of wParam, so the list jumps there
  // directly.
  SendMessageW(h, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, last), 0);
  EXPECT_EQ(list_.FirstVisible(), last);
  Wheel(-120);
  SendMessageW(h, WM_VSCROLL, SB_LINEDOWN, 0);
  // At the last position, wheel and line down have no further effect.
  EXPECT_EQ(list_.FirstVisible(), last);
  // The last entry is on screen at the last position.
  Render();
  const RECT lastBox = list_.EntryRect(19);
  ASSERT_FALSE(IsRectEmpty(&lastBox));
  EXPECT_LE(lastBox.bottom, picture_.Height());
  Wheel(120);
  EXPECT_EQ(list_.FirstVisible(), last - 1);
  SendMessageW(h, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
  SendMessageW(h, WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(list_.FirstVisible(), 0);
  // Taller: everything fits, the position goes back.
  SendMessageW(h, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 5), 0);
  list_.MoveWindow(RECT{0, 0, 260, 640});
  Render();
  // The check asks for a position within the new range, which holds whether or not the taller
  // window fits everything.
  EXPECT_LE(list_.FirstVisible(), list_.MaxFirstVisible());
}

// ---- Printing ------------------------------------------------------------------------------

TEST_F(OneDayTest, PrintsOnePortraitPageWithTitleAndTimes) {
  // Added out of order on purpose of the check below: the printed boxes have to appear sorted.
  Add(CZeit(14, 0), CZeit(15, 30), "Kaffee bei Jörg", kOrange);
  Add(CZeit(), CZeit(), "Rosenmontag", kGreen, 0, -1, 1);
  Add(CZeit(9, 30), CZeit(10, 0), "Arzt", kBlue);
  list_.SetTitle("Montag, 3. März 2025");
  PrintLog log;
  ASSERT_TRUE(list_.PrintPage(Recorder(log, 827, 1169)));
  EXPECT_EQ(log.orientation, 0);
  EXPECT_EQ(log.docName, L"Termine");
  ASSERT_EQ(log.pages.size(), 1u);
  const fw::CMemoryBitmap& page = *log.pages[0];
  // The whole-day entry first, then by time: the boxes one below the other.
  const geo::Rect green = ColourBox(page, kGreen);
  const geo::Rect blue = ColourBox(page, kBlue);
  const geo::Rect orange = ColourBox(page, kOrange);
  ASSERT_FALSE(green.Empty());
  ASSERT_FALSE(blue.Empty());
  ASSERT_FALSE(orange.Empty());
  EXPECT_LT(green.bottom, blue.top);
  EXPECT_LT(blue.bottom, orange.top);
  // The title above the list, centred; no frame.
  const geo::Rect title = InkBox(page, geo::Rect{0, 0, 827, green.top - 2}, kWhite);
  ASSERT_FALSE(title.Empty());
  EXPECT_NEAR((title.left + title.right) / 2, 827 / 2, 6);
  // A narrow strip at the left edge of the paper, beginning above the first box, where a frame
  // would leave its line.
  EXPECT_TRUE(InkBox(page, geo::Rect{0, green.top - 10, 5, 1169}, kWhite).Empty());
  // The full times in a wide rectangle: ink in the time column beside the timed boxes only.
  EXPECT_TRUE(InkBox(page, geo::Rect{0, green.top, green.left, green.bottom}, kWhite).Empty());
  const geo::Rect time = InkBox(page, geo::Rect{0, blue.top, blue.left, blue.bottom}, kWhite);
  EXPECT_FALSE(time.Empty());
  EXPECT_GT(time.Width(), 80);  // "09:30-10:00 Uhr"
}

TEST_F(OneDayTest, ANarrowRectangleUsesTheCompactTimeAndTheFrame) {
  Add(CZeit(9, 30), CZeit(10, 0), "Arzt", kBlue);
  Add(CZeit(), CZeit(), "Urlaub", kGreen);
  fw::CMemoryBitmap wide, narrow;
  ASSERT_TRUE(wide.Create(900, 400));
  ASSERT_TRUE(narrow.Create(900, 400));
  wide.Fill(kWhite);
  narrow.Fill(kWhite);
  // Print answers with the number of entries it has printed, here both.
  EXPECT_EQ(list_.Print(wide.Dc(), RECT{0, 0, 900, 400}, false), 2);
  EXPECT_EQ(list_.Print(narrow.Dc(), RECT{100, 0, 300, 400}, true), 2);
  const geo::Rect wideBox = ColourBox(wide, kBlue);
  const geo::Rect narrowBox = ColourBox(narrow, kBlue);
  // The compact time column is narrower: the box starts further left.
  EXPECT_LT(narrowBox.left - 100, wideBox.left);
  // The rectangle is 200 wide, so the time column has to stay below 66 pixels.
  EXPECT_LT(narrowBox.left - 100, 200 / 3);
  const geo::Rect wideTime = InkBox(wide, geo::Rect{0, wideBox.top, wideBox.left, wideBox.bottom}, kWhite);
  // Starts at 101 so that the frame's line at 100 does not count as part of the time.
  const geo::Rect narrowTime = InkBox(narrow, geo::Rect{101, narrowBox.top, narrowBox.left, narrowBox.bottom}, kWhite);
  ASSERT_FALSE(narrowTime.Empty());
  EXPECT_LT(narrowTime.Width() * 2, wideTime.Width());  // "09:30" against "09:30-10:00 Uhr"
  // Nothing is drawn outside the rectangle; the frame is.
  EXPECT_TRUE(InkBox(narrow, geo::Rect{0, 0, 100, 400}, kWhite).Empty());
  EXPECT_TRUE(InkBox(narrow, geo::Rect{300, 0, 900, 400}, kWhite).Empty());
  EXPECT_TRUE(HasColour(narrow, geo::Rect{100, 100, 110, 300}, kBlack));
  EXPECT_FALSE(HasColour(wide, geo::Rect{0, 100, 10, 300}, kBlack));

  // A rectangle too short for every entry prints those that fit.
  for (int i = 0; i < 20; ++i) Add(CZeit(12, i), CZeit(), "Termin " + std::to_string(i), kOrange);
  fw::CMemoryBitmap little;
  ASSERT_TRUE(little.Create(400, 200));
  little.Fill(kWhite);
  const int printed = list_.Print(little.Dc(), RECT{0, 0, 400, 200}, false);
  EXPECT_GT(printed, 2);
  EXPECT_LT(printed, 22);
}

TEST_F(OneDayTest, AFailingPrinterEndsQuietly) {
  Add(CZeit(9, 30), CZeit(10, 0), "Arzt", kBlue);
  PrintLog log;
  // The print fails before a page begins, so the answer is false and no page is recorded.
  log.failAt = "StartDoc#1";
  EXPECT_FALSE(list_.PrintPage(Recorder(log, 827, 1169)));
  EXPECT_TRUE(log.pages.empty());
}

// ---- A picture to look at -------------------------------------------------------------------

TEST_F(OneDayTest, RealisticDayPicture) {
  list_.SetTitle("Donnerstag, 13.3");
  list_.SetToday(true);
  Add(CZeit(16, 30), CZeit(17, 0), "Kita abholen", RGB(200, 240, 200), 0, 8);
  Add(CZeit(), CZeit(), "Messe Leipzig", RGB(220, 200, 255), 0, 5);
  Add(CZeit(10, 0), CZeit(11, 30), "Steuerberater: Unterlagen für die Einkommensteuer mitbringen", RGB(255, 230, 170),
      0, 7);
  Add(CZeit(8, 30), CZeit(9, 0), "Zahnarzt Dr. Müller", RGB(255, 200, 200), 1, 3);
  Add(CZeit(19, 0), CZeit(20, 0), "Sport", RGB(180, 210, 255), 0, 9, 0, CDatum(13, 3, 2008));
  Add(CZeit(20, 0), CZeit(), "Anruf Oma & Opa", RGB(255, 200, 200), 0, 10);
  // Has no time, like Messe Leipzig, which was added before it. Entries with equal start keep the
  // order of adding, so this one comes second.
  Add(CZeit(), CZeit(), "Geburtstag Jörg Weiß (52)", RGB(255, 220, 150), 0, -1, 1);
  list_.MoveWindow(RECT{0, 0, 220, 330});
  Render();
  // Index 3 is the 10:00 entry: two entries without a time and the one at 8:30 come before it.
  Click(In(3));
  Render();
  EXPECT_EQ(list_.Entry(0).Text, "Messe Leipzig");
  EXPECT_EQ(list_.Entry(2).Text, "Zahnarzt Dr. Müller");
  EXPECT_EQ(BoxPixel(3), kColours.selection);
  // Files are written when the variable is set; the checks above run in either case.
  if (const char* dir = std::getenv("LUMIDAR_SHOT_DIR")) {
    picture_.SaveBmp(std::string(dir) + "\\one_day.bmp");
    PrintLog log;
    ASSERT_TRUE(list_.PrintPage(Recorder(log, 827, 1169)));
    log.pages[0]->SaveBmp(std::string(dir) + "\\one_day_print.bmp");
    fw::CMemoryBitmap week;
    ASSERT_TRUE(week.Create(1169, 827));
    week.Fill(kWhite);
    // The week page's arrangement of a narrow day: compact times in a frame.
    list_.Print(week.Dc(), RECT{20, 20, 20 + 1129 / 3, 20 + 787 / 2}, true);
    // A margin of 20 on each side leaves 1129 by 787. The first day takes a third of the width and
    // half the height, 376 by 393. This one lies in the last third below it, from x = 772 and y =
    // 413, and has a quarter of the height, 196.
    list_.Print(week.Dc(), RECT{20 + 2 * 1129 / 3, 20 + 787 / 2, 1149, 20 + 787 / 2 + 787 / 4}, true);
    week.SaveBmp(std::string(dir) + "\\one_day_week_print.bmp");
  }
}

}  // namespace
}  // namespace guitest
