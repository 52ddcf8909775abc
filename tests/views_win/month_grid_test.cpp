// The month grid on a real window: a page's control taken over, filled
// through its operations, painted into memory bitmaps (WM_PRINTCLIENT) and
// read back at the cells the layout computes, driven with the mouse, wheel
// and scroll messages a user's actions produce, and printed on a recording
// device.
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
#include "framework/rect.h"
#include "platform/clock.h"
#include "res/resource.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/gui/print_recorder.h"
#include "views/common/view_draw.h"
#include "views/month/month_ctrl.h"

namespace guitest {
namespace {

// The tests hold the month grid against its own reported geometry: they ask the grid where a day,
// band or bar lies and compare the pixel there with the expected colour. The fixture builds a
// frame, a page inside it and the grid on the page's button, then sets March 2024, and MonthPage
// records what reaches the parent. Render brings the layout up to date and takes a snapshot in
// picture_. A test that changes the grid therefore has to render again before it reads pixels.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBlue = RGB(120, 170, 240);
constexpr COLORREF kGreen = RGB(150, 220, 150);
constexpr COLORREF kOrange = RGB(250, 190, 110);
constexpr COLORREF kHoliday = RGB(0xD2, 0xD2, 0xA0);
constexpr COLORREF kTick = RGB(0, 128, 0);  // the done mark's colour
// The expected colours are the defaults of the style's own colour set, so a changed default moves
// the expectations along with it.
const CViewStyle::Colours kColours{};

// Day first: D(5, 3, 2024) is the fifth of March, not the third of May.
CDatum D(int day, int month, int year) { return CDatum(day, month, year); }

// A page with the grid's control that records the grid's notifications.
class MonthPage : public TemplateHost {
 public:
  // The handlers capture the page's address, so the object has to stay in place while its window
  // can still receive messages.
  MonthPage() : TemplateHost(Template()) {
    MapControl(IDC_MONAT_ANSICHT, BN_CLICKED, [this] { ++clicks; });
    MapControl(IDC_MONAT_ANSICHT, BN_DOUBLECLICKED, [this] {
      // The value -2 stands for a page without a grid. The grid itself reports -1 when no line is
      // selected, so the two cases stay apart in a failed check.
      ++doubleClicks;
      // What the month page reads when the double click arrives.
      seenAtDoubleClick.push_back(grid ? grid->SelectedEntry() : -2);
    });
  }
  // Static, because the constructor calls it for the base class's argument, before the page object
  // is complete. The button's id is the one under which the handlers are mapped and
  // CreateOnControl takes the control over.
  static std::vector<BYTE> Template() {
    fw::CDialogTemplate t(WS_CHILD, 0, 0, 600, 500);
    t.Add("Button", "", IDC_MONAT_ANSICHT, 5, 5, 400, 300, BS_OWNERDRAW);
    return t.Bytes();
  }

  // Not owned. It is null until SetUp has taken over the control, then points to the fixture's
  // grid_.
  CLumidarMonthCtrl* grid = nullptr;
  int clicks = 0;
  int doubleClicks = 0;
  // Holds one value per double click, read inside the handler: a selection made after the
  // notification would show up here as a wrong value.
  std::vector<int> seenAtDoubleClick;
};

// A failed ASSERT in SetUp keeps the test body from running, though TearDown still follows. A
// failed ASSERT in Render or Add leaves just that helper, and the test continues with its next
// statement.
class MonthGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitControls();
    // This style is a local one, realised on the screen DC to learn the row height. L_ must be
    // known before SizeForRows, which computes the window height from it.
    CViewStyle style;
    HDC screen = GetDC(nullptr);
    ASSERT_TRUE(style.Realize(screen));
    ReleaseDC(nullptr, screen);
    L_ = style.RowHeight();
    ASSERT_TRUE(frame_.Create("Monat", WS_OVERLAPPEDWINDOW, RECT{0, 0, 1000, 900}));
    ASSERT_TRUE(page_.Create(frame_.Handle()));
    page_.MoveWindow(RECT{0, 0, 980, 860});
    // The page window has to exist by now, because the grid takes over the button that the page's
    // template created.
    ASSERT_TRUE(grid_.CreateOnControl(page_.Handle(), IDC_MONAT_ANSICHT));
    page_.grid = &grid_;
    SizeForRows(6);
    grid_.SetContextMenu(IDR_MENU_MONAT);
    // The 1st of March 2024 is a Friday, so index 0 is Monday, 26 February, and a March day d has
    // index d + 3. The tests rely on this month unless they set another.
    grid_.SetMonth(D(15, 3, 2024));
  }
  // Destroying the frame destroys its child windows too, so the page and the grid have lost their
  // windows before the member destructors run.
  void TearDown() override { frame_.DestroyWindow(); }

  // Tall enough for `rows` whole week rows (and the frame), and `lines` of the next.
  void SizeForRows(int rows, int lines = 0) {
    // A week row is five row heights tall, the band and four lines, and 2 pixels go to the frame.
    // SizeForRows(3, 2) gives 3 * 5 * L_ + 2 * L_ + 2, that is 17 row heights and 2 pixels. The
    // width has room for seven columns of 110 pixels beside the scroll bar.
    grid_.MoveWindow(RECT{0, 0, 7 * 110 + 2 + GetSystemMetrics(SM_CXVSCROLL), rows * 5 * L_ + lines * L_ + 2});
  }

  // The bitmap is made anew at the current client size, so the client coordinates the grid reports
  // can be used directly as bitmap coordinates.
  void Render() {
    grid_.EnsureLayout();
    RECT rc{};
    GetClientRect(grid_.Handle(), &rc);
    ASSERT_TRUE(picture_.Create(rc.right, rc.bottom));
    // None of the colour constants above has this value, so a pixel the grid left unpainted cannot
    // pass for black or for one of the bar colours.
    picture_.Fill(RGB(1, 2, 3));
    // SendMessage returns after the painting is done, and the DC travels in wParam, so the frame
    // need not be visible.
    SendMessageW(grid_.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture_.Dc()), PRF_CLIENT);
  }
  // Turns a date into its cell index, counted from the first shown day. For March 2024 the 12th is
  // 15: row 15 / 7 = 2, column 15 % 7 = 1, a Tuesday.
  int Day(const CDatum& d) { return grid_.DayIndexOf(d); }
  // Inside a bar, right of its text and clear of its outline.
  COLORREF BarPixel(const CDatum& d, int line) {
    // On a line without a bar the same point shows the cell's colour, so the tests also use this
    // helper to prove that a bar is absent.
    const RECT bar = grid_.BarRectOf(Day(d), line);
    return picture_.GetPixel(bar.right - 3, (bar.top + bar.bottom) / 2);
  }
  COLORREF CellPixel(const CDatum& d) {
    // The point lies near the bottom of the cell, where a fourth bar would be. It tells the cell
    // colour for days with few entries.
    const RECT cell = grid_.DayRect(Day(d));
    return picture_.GetPixel(cell.left + 2, cell.bottom - 3);
  }
  COLORREF BandPixel(const CDatum& d) {
    const RECT band = grid_.BandRectOf(Day(d));
    return picture_.GetPixel(band.left + 2, (band.top + band.bottom) / 2);
  }
  // The point lies 10 pixels right of the centre. In a 110 pixel column that is still well inside
  // the rectangle.
  static POINT Mid(const RECT& r) { return POINT{(r.left + r.right) / 2 + 10, (r.top + r.bottom) / 2}; }

  void Click(POINT pt) { ClickAt(grid_.Handle(), pt); }
  void DoubleClick(POINT pt) { DoubleClickAt(grid_.Handle(), pt); }
  // The delta is signed but travels in the high word of wParam, so it is cast to WORD first: -120
  // becomes 0xFF88. The message goes straight to the grid, so the pointer position does not choose
  // the window.
  void Wheel(short delta) {
    SendMessageW(grid_.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), MAKELPARAM(100, 100));
  }
  // AddEntry answers 0 for success here, not the index of the new entry, so the same check fits
  // the first and the fifth entry. A non-empty vorkommen makes the entry an occurrence of a
  // series.
  void Add(const CDatum& start, const CDatum& end, const std::string& text, COLORREF colour, int done = 0,
           int datum = 1, int kind = 0, int key = 0, const CDatum& vorkommen = CDatum()) {
    ASSERT_EQ(grid_.AddEntry(start, end, text, colour, done, datum, kind, false, key, vorkommen), 0);
  }

  // Declared first, so the fixed time is in force before the grid is constructed and until after
  // it is destroyed. The tests then do not depend on the day they run.
  platform::ScopedClock clock_{platform::LocalTime{2024, 3, 12, 10, 0, 0}};
  // The height of one text row in pixels, the unit of the window heights here. It is 0 until SetUp
  // has realised a style.
  int L_ = 0;
  HostFrame frame_;
  MonthPage page_;
  CLumidarMonthCtrl grid_;
  fw::CMemoryBitmap picture_;
};

// ---- Painting -------------------------------------------------------------------------

TEST_F(MonthGridTest, CellsBandsAndBarsInTheirColours) {
  Add(D(12, 3, 2024), D(12, 3, 2024), "Zahnarzt", kBlue);
  Add(D(5, 3, 2024), D(5, 3, 2024), "Bank", kOrange, 1);
  Render();
  // The count is one above the whole rows: six full weeks give 7, and three weeks with two more
  // lines give 4 in the scrolling test.
  EXPECT_EQ(grid_.VisibleRows(), 7);
  EXPECT_EQ(grid_.FirstShown(), D(26, 2, 2024));
  // The shown month and the neighbour months.
  EXPECT_EQ(CellPixel(D(20, 3, 2024)), kColours.area);
  EXPECT_EQ(BandPixel(D(20, 3, 2024)), kColours.timeColumn);
  EXPECT_EQ(CellPixel(D(27, 2, 2024)), kColours.areaOff);
  EXPECT_EQ(BandPixel(D(27, 2, 2024)), kColours.timeColumnOff);
  EXPECT_EQ(CellPixel(D(4, 4, 2024)), kColours.areaOff);
  // The cell outlines.
  const RECT cell = grid_.DayRect(Day(D(20, 3, 2024)));
  // The outline is the cell's own left pixel column, which is why CellPixel reads two pixels
  // further in.
  EXPECT_EQ(picture_.GetPixel(cell.left, cell.bottom - 3), kColours.areaLine);
  const RECT other = grid_.DayRect(Day(D(27, 2, 2024)));
  EXPECT_EQ(picture_.GetPixel(other.left, other.bottom - 3), kColours.areaLineOff);
  // The black frame around the client area.
  EXPECT_EQ(picture_.GetPixel(0, 50), kBlack);
  EXPECT_EQ(picture_.GetPixel(picture_.Width() - 1, 50), kBlack);

  // Bars with a black outline, the band text drawn.
  EXPECT_EQ(BarPixel(D(12, 3, 2024), 0), kBlue);
  const RECT bar = grid_.BarRectOf(Day(D(12, 3, 2024)), 0);
  EXPECT_EQ(picture_.GetPixel(bar.left, (bar.top + bar.bottom) / 2), kBlack);
  EXPECT_EQ(picture_.GetPixel(bar.right - 3, bar.top), kBlack);
  EXPECT_EQ(CellPixel(D(12, 3, 2024)), kColours.area);  // below the one bar
  const RECT band = grid_.BandRectOf(Day(D(12, 3, 2024)));
  // The box is narrowed by a pixel on both sides to leave the outline out, so what differs from
  // the band colour is the text.
  EXPECT_FALSE(
      InkBox(picture_, geo::Rect{band.left + 1, band.top, band.right - 1, band.bottom}, kColours.timeColumn).Empty());

  // A done entry: grey text and the tick behind it; a plain one: black text.
  const int m = grid_.Metrics().margin;
  const RECT doneBar = grid_.BarRectOf(Day(D(5, 3, 2024)), 0);
  // The first 20 pixels of the text, one pixel clear of the bar's top and bottom. With the black
  // outline inside, the check for black would succeed without any black text.
  const geo::Rect doneText{doneBar.left + m, doneBar.top + 1, doneBar.left + m + 20, doneBar.bottom - 1};
  const geo::Rect plainText{bar.left + m, bar.top + 1, bar.left + m + 20, bar.bottom - 1};
  EXPECT_TRUE(HasColour(picture_, doneText, kColours.grey));
  EXPECT_FALSE(HasColour(picture_, doneText, kBlack));
  EXPECT_TRUE(HasColour(picture_, plainText, kBlack));
  EXPECT_FALSE(HasColour(picture_, plainText, kColours.grey));
  // The tick (its green) right of the text; none in a plain bar.
  const geo::Rect tickRoom{doneText.right, doneBar.top + 1, doneBar.right - 1, doneBar.bottom - 1};
  EXPECT_TRUE(HasColour(picture_, tickRoom, kTick));
  EXPECT_FALSE(HasColour(picture_, geo::Rect{bar.left + 1, bar.top + 1, bar.right - 1, bar.bottom - 1}, kTick));
}

TEST_F(MonthGridTest, OccurrencesOfASeriesShowTheMarkBeforeTheirText) {
  Add(D(12, 3, 2024), D(12, 3, 2024), "Chor", kOrange);
  // Same text and colour as the entry before. The last argument, the occurrence date, is what
  // brings the mark.
  Add(D(19, 3, 2024), D(19, 3, 2024), "Chor", kOrange, 0, 2, 0, 0, D(19, 3, 2024));
  Render();
  const int room = viewdraw::SeriesMarkRoom(L_);
  // The widths below are compared with a tolerance of 2 pixels. If the mark took hardly any room,
  // that comparison would pass without a mark.
  ASSERT_GT(room, 6);
  const auto ink = [this](const CDatum& d) {
    const RECT bar = grid_.BarRectOf(Day(d), 0);
    return InkBox(picture_, geo::Rect{bar.left + 1, bar.top + 1, bar.right - 1, bar.bottom - 1}, kOrange);
  };
  const geo::Rect plain = ink(D(12, 3, 2024)), serie = ink(D(19, 3, 2024));
  ASSERT_FALSE(plain.Empty());
  EXPECT_NEAR(serie.left, plain.left, 1);
  // The mark begins where the text of a plain entry begins and pushes its own text to the right,
  // so the left edges agree and the ink is wider by the mark's room.
  EXPECT_NEAR(serie.Width(), plain.Width() + room, 2);
}

TEST_F(MonthGridTest, FiveEntriesOnADayShowThreeBarsAndWeitere) {
  // Five different colours, so a pixel tells which entry stands on which line.
  const COLORREF colours[] = {kBlue, kGreen, kOrange, kHoliday, RGB(200, 160, 220)};
  for (int i = 0; i < 5; ++i) Add(D(14, 3, 2024), D(14, 3, 2024), "Termin " + std::to_string(i), colours[i]);
  for (int i = 0; i < 4; ++i) Add(D(15, 3, 2024), D(15, 3, 2024), "Besuch " + std::to_string(i), colours[i]);
  Render();
  const monthgrid::CellLines five = grid_.Cells()[static_cast<size_t>(Day(D(14, 3, 2024)))];
  // Each line of a cell holds an entry index. A fifth entry takes the last line away from entry 3
  // as well, so three bars and the mark remain; the four entries of the 15th still fit.
  EXPECT_EQ(five, (monthgrid::CellLines{0, 1, 2, monthgrid::kOverflow}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(BarPixel(D(14, 3, 2024), i), colours[i]) << i;
  // Line 3: no bar, "Weitere..." in black at the right.
  EXPECT_EQ(BarPixel(D(14, 3, 2024), 3), kColours.area);
  const RECT mark = grid_.BarRectOf(Day(D(14, 3, 2024)), 3);
  const geo::Rect ink = InkBox(picture_, fw::FromRect(mark), kColours.area);
  ASSERT_FALSE(ink.Empty());
  // The text's left edge may lie up to 30 pixels left of the middle. Left-aligned text would begin
  // near the left edge and fail.
  EXPECT_GT(ink.left, (mark.left + mark.right) / 2 - 30);  // right-aligned
  EXPECT_TRUE(HasColour(picture_, ink, kBlack));
  // Four entries: four bars.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(BarPixel(D(15, 3, 2024), i), colours[i]) << i;
}

TEST_F(MonthGridTest, AMonthStartingOnMondayShowsAWholeWeekBeforeIt) {
  // The 1st of April 2024 is a Monday. The grid does not start with it but a week earlier, so
  // indices 0 to 6 are 25 to 31 March and index 41 is 5 May.
  grid_.SetMonth(D(1, 4, 2024));
  Render();
  EXPECT_EQ(grid_.FirstShown(), D(25, 3, 2024));
  for (int day = 0; day < 7; ++day) {
    EXPECT_EQ(grid_.DateOf(day).GetMonth(), 3) << day;
    const RECT band = grid_.BandRectOf(day);
    EXPECT_EQ(picture_.GetPixel(band.left + 2, band.top + 2), kColours.timeColumnOff) << day;
  }
  EXPECT_EQ(grid_.DateOf(7), D(1, 4, 2024));
  EXPECT_EQ(BandPixel(D(1, 4, 2024)), kColours.timeColumn);
  EXPECT_EQ(grid_.DateOf(41), D(5, 5, 2024));
}

TEST_F(MonthGridTest, ABarIntoTheNextMonthIsOnEveryCoveredDay) {
  // Runs from index 31 to index 37, so it also crosses from the fifth week row into the sixth.
  Add(D(28, 3, 2024), D(3, 4, 2024), "Urlaub Gardasee", kGreen);
  // Begins six days before the first shown day. The part that falls into the grid, 26 and 27
  // February, still has to be drawn.
  Add(D(20, 2, 2024), D(27, 2, 2024), "Kur", kOrange);
  Render();
  // Both ends of an entry count as covered: the loop includes 3 April, and the check on 4 April
  // below finds no bar.
  for (CDatum d = D(28, 3, 2024); d <= D(3, 4, 2024); d.AddDays(1)) {
    EXPECT_EQ(BarPixel(d, 0), kGreen) << d.Format();
  }
  // The greyed April days carry it on their own cell colour.
  EXPECT_EQ(CellPixel(D(2, 4, 2024)), kColours.areaOff);
  EXPECT_EQ(BarPixel(D(4, 4, 2024), 0), kColours.areaOff);
  EXPECT_EQ(BarPixel(D(26, 2, 2024), 0), kOrange);
  EXPECT_EQ(BarPixel(D(27, 2, 2024), 0), kOrange);
  EXPECT_EQ(BarPixel(D(28, 2, 2024), 0), kColours.areaOff);
}

// ---- Selection and notifications ---------------------------------------------------------

TEST_F(MonthGridTest, ClicksSelectLinesAndDatesAndTheParentSeesTheDoubleClick) {
  Add(D(12, 3, 2024), D(12, 3, 2024), "Zahnarzt", kBlue, 0, 7);
  Add(D(12, 3, 2024), D(13, 3, 2024), "Seminar", kGreen, 0, 8);
  Render();

  // The second line of the 12th.
  Click(Mid(grid_.BarRectOf(Day(D(12, 3, 2024)), 1)));
  EXPECT_EQ(grid_.SelectedCell(), Day(D(12, 3, 2024)));
  EXPECT_EQ(grid_.SelectedLine(), 1);
  EXPECT_EQ(grid_.SelectedEntry(), 1);
  EXPECT_EQ(grid_.SelectedDate(), D(12, 3, 2024));
  EXPECT_FALSE(grid_.BandClicked());
  EXPECT_EQ(page_.clicks, 1);
  Render();
  // The selection belongs to one line of one day, not to the entry, and the day's band is
  // highlighted with it.
  EXPECT_EQ(BarPixel(D(12, 3, 2024), 1), kColours.selection);
  EXPECT_EQ(BarPixel(D(13, 3, 2024), 0), kGreen);  // the same entry on another day stays
  EXPECT_EQ(BandPixel(D(12, 3, 2024)), kColours.selection);

  // The day-number band: the date, no line.
  Click(Mid(grid_.BandRectOf(Day(D(20, 3, 2024)))));
  EXPECT_EQ(grid_.SelectedDate(), D(20, 3, 2024));
  // The selected cell goes with a selected line. After a click on the band it is -1, and
  // SelectedDate alone tells the day.
  EXPECT_EQ(grid_.SelectedCell(), -1);
  EXPECT_EQ(grid_.SelectedEntry(), -1);
  EXPECT_TRUE(grid_.BandClicked());
  Render();
  EXPECT_EQ(BandPixel(D(20, 3, 2024)), kColours.selection);
  EXPECT_EQ(BarPixel(D(12, 3, 2024), 1), kGreen);
  // The band text turns white on the selection colour.
  const RECT band = grid_.BandRectOf(Day(D(20, 3, 2024)));
  const geo::Rect text =
      InkBox(picture_, geo::Rect{band.left + 1, band.top, band.right - 1, band.bottom}, kColours.selection);
  ASSERT_FALSE(text.Empty());
  EXPECT_TRUE(HasColour(picture_, text, kColours.selectedText));

  // A double click on an entry: the parent hears of it with the line selected.
  DoubleClick(Mid(grid_.BarRectOf(Day(D(13, 3, 2024)), 0)));
  // Lets messages that are still queued after the click run before the page's records are read.
  PumpMessages();
  EXPECT_EQ(page_.doubleClicks, 1);
  ASSERT_EQ(page_.seenAtDoubleClick.size(), 1u);
  EXPECT_EQ(page_.seenAtDoubleClick[0], 1);
  // SelectedEntry gives the index in the grid; the number handed to AddEntry is read back through
  // Entry().Nummer.
  EXPECT_EQ(grid_.Entry(1).Nummer, 8);

  // On the empty part of a day: a date, no line.
  const RECT empty = grid_.DayRect(Day(D(21, 3, 2024)));
  // Five pixels above the bottom of an empty day, well below its band, so BandClicked has to be
  // false although a date is selected.
  DoubleClick(POINT{empty.left + 10, empty.bottom - 5});
  PumpMessages();
  EXPECT_EQ(page_.doubleClicks, 2);
  EXPECT_EQ(page_.seenAtDoubleClick[1], -1);
  EXPECT_EQ(grid_.SelectedDate(), D(21, 3, 2024));
  EXPECT_FALSE(grid_.BandClicked());
}

TEST_F(MonthGridTest, TheWeitereMarkCanBeSelected) {
  for (int i = 0; i < 6; ++i) Add(D(14, 3, 2024), D(14, 3, 2024), "Termin " + std::to_string(i), kBlue);
  Render();
  Click(Mid(grid_.BarRectOf(Day(D(14, 3, 2024)), 3)));
  // SelectedEntry answers with the overflow value here, which is no index for Entry().
  EXPECT_EQ(grid_.SelectedEntry(), monthgrid::kOverflow);
  Render();
  const RECT mark = grid_.BarRectOf(Day(D(14, 3, 2024)), 3);
  const geo::Rect ink = InkBox(picture_, fw::FromRect(mark), kColours.area);
  ASSERT_FALSE(ink.Empty());
  // The mark has no bar to fill, so the selection shows as the colour of its text while the cell
  // colour behind it stays.
  EXPECT_TRUE(HasColour(picture_, ink, kColours.selection));
  EXPECT_FALSE(HasColour(picture_, ink, kBlack));
}

TEST_F(MonthGridTest, RightClickSelectsAndOpensTheMonthMenu) {
  Add(D(12, 3, 2024), D(12, 3, 2024), "Zahnarzt", kBlue);
  Render();
  frame_.ShowWindow(SW_SHOWNOACTIVATE);
  const std::vector<UINT> shown = ContextMenuAt(grid_.Handle(), Mid(grid_.BarRectOf(Day(D(12, 3, 2024)), 0)));
  EXPECT_EQ(grid_.SelectedEntry(), 0);
  EXPECT_EQ(grid_.SelectedDate(), D(12, 3, 2024));

  const std::vector<UINT> items = PopupMenuItems(IDR_MENU_MONAT);
  // Without this check two empty lists would compare equal and the test would pass with no menu at
  // all.
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(shown, items);
  frame_.ShowWindow(SW_HIDE);
}

// ---- Scrolling ----------------------------------------------------------------------------

TEST_F(MonthGridTest, ScrollingByWeeksShowsPlainCellsAfterTheLastDay) {
  Add(D(5, 4, 2024), D(5, 4, 2024), "Letzter Tag", kBlue);
  // Three whole weeks and two lines of a fourth are visible. Of six weeks three are left to
  // scroll, hence the range up to 3.
  SizeForRows(3, 2);
  Render();
  ASSERT_EQ(grid_.VisibleRows(), 4);
  HWND h = grid_.Handle();
  SCROLLINFO si{};
  // GetScrollInfo needs the structure's size and the mask set beforehand; it fills the fields the
  // mask names.
  si.cbSize = sizeof(si);
  si.fMask = SIF_RANGE | SIF_POS;
  GetScrollInfo(h, SB_VERT, &si);
  EXPECT_EQ(si.nMax, 3);

  Wheel(-120);  // towards the user: one week down
  EXPECT_EQ(grid_.ScrollPos(), 1);
  Wheel(-360);  // one week per message, whatever the distance
  EXPECT_EQ(grid_.ScrollPos(), 2);
  SendMessageW(h, WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(grid_.ScrollPos(), 3);
  SendMessageW(h, WM_VSCROLL, SB_LINEDOWN, 0);
  Wheel(-120);
  EXPECT_EQ(grid_.ScrollPos(), 3);  // the last position
  // The grid's own position and that of the window's scroll bar have to agree.
  EXPECT_EQ(GetScrollPos(h, SB_VERT), 3);

  Render();
  // Rows show weeks 3 to 6; week 6 lies after the 42 days.
  const monthgrid::GridMetrics& g = grid_.Metrics();
  const geo::Rect after = monthgrid::CellRect(g, 3, 2);
  EXPECT_EQ(picture_.GetPixel(after.left + 3, after.top + 3), kColours.timeColumnOff);
  // No band, no entries: one plain colour down to the frame at the bottom.
  const geo::Rect plain{after.left + 1, after.top + 1, after.right - 1, std::min(after.bottom, picture_.Height()) - 1};
  ASSERT_GT(plain.bottom - plain.top, 2 * L_ - 3);
  EXPECT_TRUE(InkBox(picture_, plain, kColours.timeColumnOff).Empty());
  // The last day, 07.04., sits in row 2 now.
  const RECT last = grid_.DayRect(41);
  // Index 41 lies in week 5. With the position at 3 it is drawn in row 5 - 3 = 2.
  EXPECT_EQ(last.top, g.area.top + 2 * g.cellHeight);
  EXPECT_EQ(BarPixel(D(5, 4, 2024), 0), kBlue);
  // A click in the top row picks a date three weeks later than unscrolled.
  Click(POINT{g.cellWidth / 2, g.cellHeight - 5});
  EXPECT_EQ(grid_.SelectedDate(), D(18, 3, 2024));
  Click(POINT{g.cellWidth * 2 + 10, 3 * g.cellHeight + 10});
  // A click behind the 42 days also clears the date that the click before it had selected.
  EXPECT_TRUE(grid_.SelectedDate().IsEmpty());

  SendMessageW(h, WM_VSCROLL, SB_LINEUP, 0);
  Wheel(120);
  EXPECT_EQ(grid_.ScrollPos(), 1);
  // The high word carries the thumb position, here 0. Moving up from there has to stay at 0.
  SendMessageW(h, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0), 0);
  EXPECT_EQ(grid_.ScrollPos(), 0);
  SendMessageW(h, WM_VSCROLL, SB_PAGEUP, 0);
  EXPECT_EQ(grid_.ScrollPos(), 0);

  // Grown again: everything fits and the position goes back to 0.
  grid_.ScrollTo(2);
  // The new size by itself is not checked; the layout in Render is what has to bring the position
  // back into range.
  SizeForRows(6);
  Render();
  EXPECT_EQ(grid_.ScrollPos(), 0);
}

// ---- Entries -------------------------------------------------------------------------------

TEST_F(MonthGridTest, At500EntriesTheNextIsRefusedAndNotShown) {
  for (int i = 0; i < monthgrid::kMaxEntries; ++i) {
    // Calls AddEntry directly, so that a failed ASSERT ends the test. Inside the helper Add it
    // would leave just the helper, and the loop would go on.
    ASSERT_EQ(grid_.AddEntry(D(1 + i % 10, 3, 2024), D(1 + i % 10, 3, 2024), "T" + std::to_string(i), kBlue, 0, i, 0,
                             false),
              0);
  }
  EXPECT_EQ(grid_.AddEntry(D(20, 3, 2024), D(20, 3, 2024), "Zu viel", kOrange, 0, 500, 0, true), -1);
  EXPECT_EQ(grid_.EntryCount(), monthgrid::kMaxEntries);
  Render();
  EXPECT_EQ(BarPixel(D(20, 3, 2024), 0), kColours.area);
  EXPECT_EQ(BarPixel(D(1, 3, 2024), 0), kBlue);
  EXPECT_EQ(grid_.Cells()[static_cast<size_t>(Day(D(1, 3, 2024)))][3], monthgrid::kOverflow);

  grid_.ClearEntries(true);
  EXPECT_EQ(grid_.EntryCount(), 0);
  // After clearing, the room is free again, and the entry refused before would now be taken.
  EXPECT_EQ(grid_.AddEntry(D(20, 3, 2024), D(20, 3, 2024), "Jetzt", kOrange, 0, 1, 0, true), 0);
}

TEST_F(MonthGridTest, ChangeRemoveSortAndSetMonth) {
  Add(D(12, 3, 2024), D(12, 3, 2024), "Spät", kBlue, 0, 1, 0, 1080);
  Add(D(12, 3, 2024), D(12, 3, 2024), "Ostermontag", kHoliday, 0, -1, 1, 0);
  Add(D(12, 3, 2024), D(12, 3, 2024), "Früh", kGreen, 0, 2, 0, 480);
  grid_.SortEntries();
  // The order is not that of the keys: Ostermontag with key 0 stands between 480 and 1080. The
  // expected order matches the texts.
  EXPECT_EQ(grid_.Entry(0).Text, "Früh");
  EXPECT_EQ(grid_.Entry(1).Text, "Ostermontag");
  EXPECT_EQ(grid_.Entry(2).Text, "Spät");

  EXPECT_TRUE(grid_.ChangeEntry(2, D(13, 3, 2024), D(14, 3, 2024), "Später", kOrange, 1, 9, 0, false));
  // ChangeEntry has no argument for the key, so the 1080 from adding the entry has to survive the
  // change.
  EXPECT_EQ(grid_.Entry(2).SortKey, 1080);  // kept
  // With three entries, 3 is the first index past the end. It and -1 are refused with false.
  EXPECT_FALSE(grid_.ChangeEntry(3, D(13, 3, 2024), D(13, 3, 2024), "x", kOrange, 0, 9, 0, false));
  EXPECT_FALSE(grid_.ChangeEntry(-1, D(13, 3, 2024), D(13, 3, 2024), "x", kOrange, 0, 9, 0, false));
  Render();
  EXPECT_EQ(BarPixel(D(14, 3, 2024), 0), kOrange);

  // Removing the selected entry clears the line, keeps the date.
  Click(Mid(grid_.BarRectOf(Day(D(13, 3, 2024)), 0)));
  ASSERT_EQ(grid_.SelectedEntry(), 2);
  grid_.RemoveEntry(2, true);
  EXPECT_EQ(grid_.SelectedCell(), -1);
  EXPECT_EQ(grid_.SelectedEntry(), -1);
  EXPECT_EQ(grid_.SelectedDate(), D(13, 3, 2024));
  Render();
  EXPECT_EQ(BarPixel(D(13, 3, 2024), 0), kColours.area);
  // Removing another entry leaves the selection.
  Click(Mid(grid_.BarRectOf(Day(D(12, 3, 2024)), 1)));
  grid_.RemoveEntry(0, false);
  EXPECT_EQ(grid_.SelectedLine(), 1);

  grid_.SetMonth(D(1, 5, 2024));
  // A new month empties the grid and drops the selection with its date, so the entries have to be
  // added again afterwards.
  EXPECT_EQ(grid_.EntryCount(), 0);
  EXPECT_TRUE(grid_.SelectedDate().IsEmpty());
  EXPECT_EQ(grid_.SelectedCell(), -1);
  // The 1st of May 2024 is a Wednesday, so the grid begins with the Monday of that week.
  EXPECT_EQ(grid_.FirstShown(), D(29, 4, 2024));
}

// ---- Printing --------------------------------------------------------------------------------

TEST_F(MonthGridTest, PrintsTheMonthOnOneLandscapePage) {
  Add(D(12, 3, 2024), D(12, 3, 2024), "Zahnarzt", kBlue);
  Add(D(28, 3, 2024), D(3, 4, 2024), "Urlaub", kGreen, 1);
  for (int i = 0; i < 5; ++i) Add(D(20, 3, 2024), D(20, 3, 2024), "Termin " + std::to_string(i), kOrange);
  Click(Mid(grid_.BarRectOf(Day(D(12, 3, 2024)), 0)));  // no selection on paper

  PrintLog log;
  ASSERT_TRUE(grid_.Print(Recorder(log, 1169, 827)));
  EXPECT_EQ(log.orientation, 1);
  EXPECT_EQ(log.docName, L"Termine");
  ASSERT_EQ(log.pages.size(), 1u);
  // Exact order and number of the calls: one document, one page, both closed.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"StartDoc#1", "StartPage#1", "EndPage#1", "EndDoc#1"}));

  const fw::CMemoryBitmap& page = *log.pages[0];
  // Drawn inside the print area, off the paper's edges.
  const geo::Rect area = RecordedArea(1169, 827);
  EXPECT_TRUE(DrawnInside(page, area));
  // Print does not hand out its geometry. The month is drawn a second time on a bitmap of the same
  // size and into the same area, and the geometry returned there locates the cells on the recorded
  // page.
  fw::CMemoryBitmap probe;
  ASSERT_TRUE(probe.Create(1169, 827));
  probe.Fill(RGB(255, 255, 255));
  const monthgrid::PrintGeometry p = grid_.DrawPrintedMonth(probe.Dc(), fw::ToRect(area));
  // An integer division: an area 800 pixels high would give lines of 24.
  EXPECT_EQ(p.lineHeight, area.Height() / 33);
  // The title centred in the top line.
  const geo::Rect title = InkBox(page, geo::Rect{area.left, area.top, area.right, area.top + p.lineHeight},
                                 RGB(255, 255, 255));
  ASSERT_FALSE(title.Empty());
  EXPECT_NEAR((title.left + title.right) / 2, (area.left + area.right) / 2, 6);
  // Black cell outlines; the bars in their colours, the selection not printed.
  const int twelfth = Day(D(12, 3, 2024));
  // The 12th has index 15, which is row 2, column 1. The same division gives row 5, column 1 for 2
  // April and row 3, column 2 for the 20th.
  const geo::Rect cell = monthgrid::PrintCellRect(p, twelfth / 7, twelfth % 7);
  EXPECT_EQ(page.GetPixel(cell.left, cell.bottom - 3), kBlack);
  const geo::Rect text = monthgrid::PrintLineTextRect(cell, p, 0);
  // This line is selected in the window, so the selection colour would show here if Print took it
  // over.
  EXPECT_EQ(page.GetPixel(text.right - 2, (text.top + text.bottom) / 2), kBlue);
  const int april = Day(D(2, 4, 2024));
  const geo::Rect aprilCell = monthgrid::PrintCellRect(p, april / 7, april % 7);
  const geo::Rect aprilText = monthgrid::PrintLineTextRect(aprilCell, p, 0);
  EXPECT_EQ(page.GetPixel(aprilText.right - 2, (aprilText.top + aprilText.bottom) / 2), kGreen);
  // Five entries: three bars and the mark, which has no bar.
  const int twentieth = Day(D(20, 3, 2024));
  const geo::Rect busy = monthgrid::PrintCellRect(p, twentieth / 7, twentieth % 7);
  const geo::Rect third = monthgrid::PrintLineTextRect(busy, p, 2);
  const geo::Rect mark = monthgrid::PrintLineTextRect(busy, p, 3);
  EXPECT_EQ(page.GetPixel(third.right - 2, (third.top + third.bottom) / 2), kOrange);
  EXPECT_EQ(page.GetPixel(mark.left + 2, (mark.top + mark.bottom) / 2), RGB(255, 255, 255));
  EXPECT_FALSE(InkBox(page, mark, RGB(255, 255, 255)).Empty());
  // The page is the same picture as drawn on the bitmap.
  EXPECT_EQ(page.GetPixel(busy.left + 5, busy.top + 5), probe.GetPixel(busy.left + 5, busy.top + 5));
}

TEST_F(MonthGridTest, AFailingPrinterEndsThePrintQuietly) {
  Add(D(12, 3, 2024), D(12, 3, 2024), "Zahnarzt", kBlue);
  PrintLog log;
  // The document has been started when this call fails. Print has to answer false, and the device
  // must still be released.
  log.failAt = "StartPage#1";
  EXPECT_FALSE(grid_.Print(Recorder(log, 1169, 827)));
  EXPECT_TRUE(log.pages.empty());
  EXPECT_TRUE(log.released);
}

// ---- A picture to look at ----------------------------------------------------------------------

TEST_F(MonthGridTest, RealisticMonthPicture) {
  // Replaces the fixture's time within this test, so that today lies in the month shown.
  platform::ScopedClock today(platform::LocalTime{2025, 3, 13, 9, 0, 0});
  grid_.SetMonth(D(13, 3, 2025));
  Add(D(3, 3, 2025), D(3, 3, 2025), "Rosenmontag", kHoliday, 0, -1, 1);
  Add(D(28, 2, 2025), D(28, 2, 2025), "Geburtstag Jörg Weiß (52)", RGB(255, 220, 150), 0, -1, 1);
  Add(D(4, 3, 2025), D(4, 3, 2025), "Zahnarzt Dr. Müller", RGB(255, 200, 200), 1, 3, 0, 510);
  Add(D(6, 3, 2025), D(6, 3, 2025), "Elternabend Grundschule", RGB(200, 240, 200), 0, 4, 0, 1170);
  Add(D(10, 3, 2025), D(14, 3, 2025), "Messe Leipzig", RGB(220, 200, 255), 0, 5, 0, 0);
  Add(D(12, 3, 2025), D(12, 3, 2025), "Friseur", RGB(180, 210, 255), 0, 6, 0, 960);
  Add(D(13, 3, 2025), D(13, 3, 2025), "Steuerberater: Unterlagen für die Einkommensteuer", RGB(255, 230, 170), 0, 7,
      0, 600);
  Add(D(13, 3, 2025), D(13, 3, 2025), "Kita abholen", RGB(200, 240, 200), 0, 8, 0, 990);
  Add(D(13, 3, 2025), D(13, 3, 2025), "Sport", RGB(180, 210, 255), 0, 9, 0, 1140, D(13, 3, 2025));
  Add(D(13, 3, 2025), D(13, 3, 2025), "Anruf Oma", RGB(255, 200, 200), 0, 10, 0, 1200);
  Add(D(19, 3, 2025), D(19, 3, 2025), "Geburtstag Anna Schäfer (40)", RGB(255, 220, 150), 0, -1, 1);
  Add(D(21, 3, 2025), D(21, 3, 2025), "Frühlingsanfang", RGB(255, 220, 150), 0, 2, 2);
  Add(D(24, 3, 2025), D(24, 3, 2025), "Werkstatt: Reifenwechsel", RGB(180, 210, 255), 1, 11, 0, 480);
  // March 2025 begins on a Saturday, so the grid runs from 24 February to 6 April and this entry
  // ends exactly in the last cell.
  Add(D(27, 3, 2025), D(6, 4, 2025), "Urlaub Gardasee", RGB(200, 240, 200), 0, 12, 0, 0);
  Add(D(1, 4, 2025), D(1, 4, 2025), "Müllabfuhr", RGB(230, 230, 230), 0, 13, 0, 420, D(1, 4, 2025));
  grid_.SortEntries();
  Render();
  Click(Mid(grid_.BarRectOf(Day(D(12, 3, 2025)), 1)));
  // The picture is a snapshot from before the click; the selection appears in it after this second
  // rendering.
  Render();
  EXPECT_EQ(BarPixel(D(12, 3, 2025), 1), kColours.selection);
  // Five entries cover the 13th, the fair among them, so the fourth line becomes the mark.
  EXPECT_EQ(grid_.Cells()[static_cast<size_t>(Day(D(13, 3, 2025)))][3], monthgrid::kOverflow);
  EXPECT_EQ(BarPixel(D(2, 4, 2025), 0), RGB(200, 240, 200));
  // The pictures are written when this variable names a directory. Without it the test ends with
  // the checks above.
  if (const char* dir = std::getenv("LUMIDAR_SHOT_DIR")) {
    picture_.SaveBmp(std::string(dir) + "\\month_grid.bmp");
    PrintLog log;
    ASSERT_TRUE(grid_.Print(Recorder(log, 1169, 827)));
    ASSERT_EQ(log.pages.size(), 1u);
    log.pages[0]->SaveBmp(std::string(dir) + "\\month_grid_print.bmp");
  }
}

}  // namespace
}  // namespace guitest
