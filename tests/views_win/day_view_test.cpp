// The day view on real windows: the container on a page's control with the
// all-day strip and the time grid inside, filled through its operations,
// driven with the mouse and wheel messages a user's actions produce, and
// read back from memory bitmaps the controls paint into (WM_PRINTCLIENT).
// The printed day is drawn on a memory bitmap of page size.
#include <gtest/gtest.h>
#include <windows.h>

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
#include "views/common/view_draw.h"
#include "views/day/day_container.h"

namespace guitest {
namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kNotDone = RGB(255, 128, 128);
constexpr COLORREF kDone = RGB(32, 255, 128);
constexpr COLORREF kBlue = RGB(120, 170, 240);
constexpr COLORREF kGreen = RGB(150, 220, 150);
constexpr COLORREF kOrange = RGB(250, 190, 110);
constexpr COLORREF kHoliday = RGB(210, 210, 160);

const CViewStyle::Colours kColours{};

// A page with the day view's control; records the day view's message. It
// lives in a hidden frame so the context menu has its owner.
class DayPage : public TemplateHost {
 public:
  DayPage() : TemplateHost(Template()) {
    MapMessage(kDayViewOpenMessage, [this](WPARAM, LPARAM) {
      ++openMessages;
      return 0;
    });
  }
  static std::vector<BYTE> Template() {
    fw::CDialogTemplate t(WS_CHILD, 0, 0, 400, 400);
    t.Add("Button", "", IDC_TAG_ANSICHT, 5, 5, 200, 200, BS_OWNERDRAW);
    return t.Bytes();
  }

  int openMessages = 0;
};

class DayViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitControls();
    ASSERT_TRUE(frame_.Create("Tag", WS_OVERLAPPEDWINDOW, RECT{0, 0, 700, 800}));
    ASSERT_TRUE(page_.Create(frame_.Handle()));
    page_.MoveWindow(RECT{0, 0, 680, 760});
    ASSERT_TRUE(view_.CreateOnControl(page_.Handle(), IDC_TAG_ANSICHT));
    view_.MoveWindow(RECT{0, 0, 520, 642});
    view_.SetContextMenu(IDR_MENU_TAG);
    view_.SetWorkingHours(CZeit(8, 0), CZeit(20, 0));
  }
  void TearDown() override { frame_.DestroyWindow(); }

  void Layout() {
    view_.EnsureLayout();
    view_.Grid().EnsureLayout();
    view_.Strip().EnsureLayout();
  }
  // What a control paints, in its client coordinates.
  static void Render(HWND control, fw::CMemoryBitmap& bitmap) {
    RECT rc{};
    GetClientRect(control, &rc);
    ASSERT_TRUE(bitmap.Create(rc.right, rc.bottom));
    bitmap.Fill(RGB(1, 2, 3));
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(bitmap.Dc()), PRF_CLIENT);
  }
  void RenderGrid() {
    Layout();
    Render(view_.Grid().Handle(), grid_);
  }
  void RenderStrip() {
    Layout();
    Render(view_.Strip().Handle(), strip_);
  }
  // The whole view as on screen: the container with its visible children,
  // their scroll bars included.
  void RenderView(fw::CMemoryBitmap& picture) {
    Layout();
    Render(view_.Handle(), picture);
    for (fw::CWnd* child : {static_cast<fw::CWnd*>(&view_.Strip()), static_cast<fw::CWnd*>(&view_.Grid())}) {
      if (!child->IsVisible()) continue;
      const RECT at = child->RectInParent();
      fw::CMemoryBitmap part;
      ASSERT_TRUE(part.Create(at.right - at.left, at.bottom - at.top));
      PrintWindow(child->Handle(), part.Dc(), 0);
      part.CopyTo(picture.Dc(), at.left, at.top);
    }
  }

  int RowHeight() { return view_.Grid().Metrics().rowHeight; }
  int TimeWidth() { return view_.Grid().Metrics().timeColumnWidth; }
  // A point in the middle of a grid row's area cell, right of every box.
  POINT RowPoint(int row, int x) { return POINT{x, (row - view_.Grid().FirstRow()) * RowHeight() + RowHeight() / 2}; }
  // Inside the body of a box, clear of its text and outline.
  static POINT BodyPoint(const RECT& box) { return POINT{box.right - 3, box.bottom - 3}; }
  static POINT BarPoint(const RECT& box) { return POINT{box.left + 2, (box.top + box.bottom) / 2}; }

  static void Wheel(HWND control, short delta) {
    SendMessageW(control, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), MAKELPARAM(100, 100));
  }

  void AddTimed(int h1, int m1, int h2, int m2, const std::string& text, COLORREF box, COLORREF bar = kNotDone,
                int dnr = 1, const CDatum& vorkommen = CDatum()) {
    ASSERT_EQ(view_.Add(CZeit(h1, m1), CZeit(h2, m2), text, -1, box, bar, dnr, 0, vorkommen), 0);
  }
  void AddAllDay(const std::string& text, COLORREF box, int kind = 1) {
    ASSERT_EQ(view_.Add(CZeit(), CZeit(), text, -1, box, kDone, -1, kind), 0);
  }

  HostFrame frame_;
  DayPage page_;
  CLumidarDayContainer view_;
  fw::CMemoryBitmap grid_;
  fw::CMemoryBitmap strip_;
};

// ---- Painting the grid -----------------------------------------------------------

TEST_F(DayViewTest, BoxesShowTheirColoursSideBySideWhereTheyOverlap) {
  AddTimed(9, 0, 10, 0, "Zahnarzt", kBlue);
  AddTimed(9, 30, 11, 0, "Bank", kGreen, kDone);
  AddTimed(13, 0, 14, 0, "Mittagessen", kOrange);
  view_.Grid().SetFirstRow(16);
  RenderGrid();
  ASSERT_EQ(view_.Grid().Columns(), 2);

  const RECT a = view_.Grid().EntryRect(0);
  const RECT b = view_.Grid().EntryRect(1);
  const RECT c = view_.Grid().EntryRect(2);
  EXPECT_LT(a.right, b.left);  // side by side
  EXPECT_EQ(a.top, (18 - 16) * RowHeight() + 1);
  EXPECT_EQ(grid_.GetPixel(BodyPoint(a).x, BodyPoint(a).y), kBlue);
  EXPECT_EQ(grid_.GetPixel(BarPoint(a).x, BarPoint(a).y), kNotDone);
  EXPECT_EQ(grid_.GetPixel(BodyPoint(b).x, BodyPoint(b).y), kGreen);
  EXPECT_EQ(grid_.GetPixel(BarPoint(b).x, BarPoint(b).y), kDone);
  // The lunch has the hour to itself: it spans both columns.
  EXPECT_EQ(c.right, view_.Grid().ClientBox().right - view_.Grid().Metrics().margin);
  EXPECT_EQ(grid_.GetPixel(BodyPoint(c).x, BodyPoint(c).y), kOrange);
  // Outlines are black, the box text is drawn (dark pixels in the body).
  EXPECT_EQ(grid_.GetPixel(a.right - 1, (a.top + a.bottom) / 2), kBlack);
  EXPECT_FALSE(
      InkBox(grid_, geo::Rect{a.left + 3 * view_.Grid().Metrics().margin, a.top + 1, a.right - 1, a.bottom - 1}, kBlue)
          .Empty());
  // Below the boxes: the working-hours area.
  const POINT free = RowPoint(24, a.left + 5);
  EXPECT_EQ(grid_.GetPixel(free.x, free.y), kColours.area);
}

// An occurrence of a series shows the mark before its text: the same text
// in the same colours is pushed right by the mark's room.
TEST_F(DayViewTest, OccurrencesOfASeriesShowTheMarkBeforeTheirText) {
  const CDatum vorkommen(25, 1, 2027);
  ASSERT_EQ(view_.Add(CZeit(9, 0), CZeit(10, 0), "Teamrunde", -1, kBlue, kNotDone, 1, 0), 0);
  ASSERT_EQ(view_.Add(CZeit(11, 0), CZeit(12, 0), "Teamrunde", -1, kBlue, kNotDone, 2, 0, vorkommen), 0);
  ASSERT_EQ(view_.Add(CZeit(), CZeit(), "Urlaub", -1, kGreen, kNotDone, 3, 0), 0);
  ASSERT_EQ(view_.Add(CZeit(), CZeit(), "Urlaub", -1, kGreen, kNotDone, 4, 0, vorkommen), 0);
  view_.Grid().SetFirstRow(16);
  Layout();
  RenderGrid();
  RenderStrip();
  const int margin = view_.Grid().Metrics().margin;
  const int room = viewdraw::SeriesMarkRoom(view_.Grid().Metrics().textHeight);
  ASSERT_GT(room, 6);
  // Everything inside a box right of its bar that is not the box's colour.
  const auto ink = [margin](const fw::CMemoryBitmap& picture, const RECT& box, COLORREF fill) {
    return InkBox(picture, geo::Rect{box.left + 2 * margin + 2, box.top + 1, box.right - 1, box.bottom - 1}, fill);
  };
  const struct {
    const char* where;
    const fw::CMemoryBitmap& picture;
    RECT plain, serie;
    COLORREF fill;
  } cases[] = {
      {"grid", grid_, view_.Grid().EntryRect(0), view_.Grid().EntryRect(1), kBlue},
      {"all-day strip", strip_, view_.Strip().EntryRect(2), view_.Strip().EntryRect(3), kGreen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    const geo::Rect plain = ink(c.picture, c.plain, c.fill);
    const geo::Rect serie = ink(c.picture, c.serie, c.fill);
    ASSERT_FALSE(plain.Empty());
    ASSERT_FALSE(serie.Empty());
    // The mark starts where the text would, the text follows it.
    EXPECT_NEAR(serie.left, plain.left, 1);
    EXPECT_NEAR(serie.Width(), plain.Width() + room, 2);
  }
}

TEST_F(DayViewTest, RowsOutsideTheWorkingHoursAreShaded) {
  view_.Grid().SetFirstRow(14);
  RenderGrid();
  const int x = TimeWidth() + 50;
  for (int row : {14, 15, 16, 25, 39, 40}) {
    SCOPED_TRACE(row);
    const bool off = row < 16 || row > 39;
    const POINT area = RowPoint(row, x);
    EXPECT_EQ(grid_.GetPixel(area.x, area.y), off ? kColours.areaOff : kColours.area);
    // The time column right of the hour text, left of the minutes.
    const POINT time = RowPoint(row, TimeWidth() / 2 + 1);
    EXPECT_EQ(grid_.GetPixel(time.x, time.y), off ? kColours.timeColumnOff : kColours.timeColumn);
  }
  // Working hours from 06:00 to 22:00: row 15 is inside now.
  view_.SetWorkingHours(CZeit(6, 0), CZeit(22, 0));
  RenderGrid();
  const POINT area = RowPoint(15, x);
  EXPECT_EQ(grid_.GetPixel(area.x, area.y), kColours.area);
}

TEST_F(DayViewTest, RemovedEntriesAreNeitherDrawnNorHit) {
  AddTimed(9, 0, 10, 0, "Zahnarzt", kBlue);
  view_.Grid().SetFirstRow(16);
  RenderGrid();
  const RECT box = view_.Grid().EntryRect(0);
  EXPECT_EQ(grid_.GetPixel(BodyPoint(box).x, BodyPoint(box).y), kBlue);
  ClickAt(view_.Grid().Handle(), BodyPoint(box));
  EXPECT_EQ(view_.Selection().Index, 0);

  EXPECT_EQ(view_.Remove(0), 1);
  EXPECT_EQ(view_.Selection().Index, -1);
  EXPECT_EQ(view_.Selection().Zeile, -1);
  EXPECT_EQ(view_.Count(), 1);
  RenderGrid();
  EXPECT_EQ(grid_.GetPixel(BodyPoint(box).x, BodyPoint(box).y), kColours.area);
  ClickAt(view_.Grid().Handle(), BodyPoint(box));
  EXPECT_EQ(view_.Selection().Index, -1);
  EXPECT_EQ(view_.Selection().Zeile, 19);
}

// ---- Clicks, double clicks, context menu -----------------------------------------------

TEST_F(DayViewTest, ClicksSelectRowsAndEntries) {
  AddTimed(9, 0, 10, 0, "Zahnarzt", kBlue);
  view_.Grid().SetFirstRow(10);
  RenderGrid();
  HWND grid = view_.Grid().Handle();

  // The time column of row 16: the row, no entry; its area cell turns red.
  ClickAt(grid, RowPoint(16, 5));
  EXPECT_EQ(view_.Selection().Zeile, 16);
  EXPECT_EQ(view_.Selection().Index, -1);
  EXPECT_EQ(view_.Selection().Ganztag, 0);
  RenderGrid();
  const POINT cell = RowPoint(16, TimeWidth() + 40);
  EXPECT_EQ(grid_.GetPixel(cell.x, cell.y), kColours.selection);

  // The box: row and entry; the body turns red, the row cell does not.
  const RECT box = view_.Grid().EntryRect(0);
  ClickAt(grid, BodyPoint(box));
  EXPECT_EQ(view_.Selection().Zeile, 19);
  EXPECT_EQ(view_.Selection().Index, 0);
  RenderGrid();
  EXPECT_EQ(grid_.GetPixel(BodyPoint(box).x, BodyPoint(box).y), kColours.selection);
  EXPECT_EQ(grid_.GetPixel(cell.x, cell.y), kColours.area);
  const POINT left = RowPoint(19, TimeWidth() + 1);  // the row's cell left of the box
  EXPECT_EQ(grid_.GetPixel(left.x, left.y), kColours.area);
  EXPECT_EQ(page_.openMessages, 0);
}

TEST_F(DayViewTest, DoubleClickPostsTheOpenMessageToThePage) {
  AddTimed(9, 0, 10, 0, "Zahnarzt", kBlue);
  AddAllDay("Ostermontag", kHoliday);
  view_.Grid().SetFirstRow(16);
  Layout();
  DoubleClickAt(view_.Grid().Handle(), RowPoint(29, TimeWidth() + 30));
  PumpMessages();
  EXPECT_EQ(page_.openMessages, 1);
  EXPECT_EQ(view_.Selection().Zeile, 29);
  EXPECT_EQ(view_.Selection().Index, -1);

  DoubleClickAt(view_.Grid().Handle(), BodyPoint(view_.Grid().EntryRect(0)));
  PumpMessages();
  EXPECT_EQ(page_.openMessages, 2);
  EXPECT_EQ(view_.Selection().Index, 0);

  // The strip: the entry, no row, the strip flag.
  const RECT holiday = view_.Strip().EntryRect(1);
  DoubleClickAt(view_.Strip().Handle(), BodyPoint(holiday));
  PumpMessages();
  EXPECT_EQ(page_.openMessages, 3);
  EXPECT_EQ(view_.Selection().Index, 1);
  EXPECT_EQ(view_.Selection().Zeile, -1);
  EXPECT_EQ(view_.Selection().Ganztag, 1);
  EXPECT_EQ(view_.KindOf(view_.Selection().Index), 1);
  EXPECT_EQ(view_.RecordNumberOf(view_.Selection().Index), -1);
}

TEST_F(DayViewTest, RightClickSelectsAndOpensTheDayMenu) {
  AddTimed(9, 0, 10, 0, "Zahnarzt", kBlue);
  view_.Grid().SetFirstRow(16);
  Layout();
  frame_.ShowWindow(SW_SHOWNOACTIVATE);
  const std::vector<UINT> shown = ContextMenuAt(view_.Grid().Handle(), BodyPoint(view_.Grid().EntryRect(0)));
  EXPECT_EQ(view_.Selection().Index, 0);
  EXPECT_EQ(view_.Selection().Zeile, 19);

  const std::vector<UINT> items = PopupMenuItems(IDR_MENU_TAG);
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(shown, items);
  frame_.ShowWindow(SW_HIDE);
}

// ---- Scrolling ----------------------------------------------------------------------

TEST_F(DayViewTest, WheelAndScrollBarMoveOneRowAtATime) {
  view_.Grid().SetFirstRow(10);
  Layout();
  HWND grid = view_.Grid().Handle();
  Wheel(view_.Handle(), -360);  // the container hands it to the grid; one row whatever the distance
  EXPECT_EQ(view_.Grid().FirstRow(), 11);
  Wheel(grid, 120);
  Wheel(grid, 120);
  EXPECT_EQ(view_.Grid().FirstRow(), 9);
  EXPECT_EQ(GetScrollPos(grid, SB_VERT), 9);

  SendMessageW(grid, WM_VSCROLL, SB_LINEDOWN, 0);
  SendMessageW(grid, WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(view_.Grid().FirstRow(), 11);
  SendMessageW(grid, WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(view_.Grid().FirstRow(), 10);

  // To the last page: the wheel and the bar stop there.
  const int last = dayview::GridScrollMax(view_.Grid().VisibleRows());
  SendMessageW(grid, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, last), 0);
  EXPECT_EQ(view_.Grid().FirstRow(), last);
  Wheel(grid, -120);
  SendMessageW(grid, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(view_.Grid().FirstRow(), last);
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_RANGE | SIF_POS;
  GetScrollInfo(grid, SB_VERT, &si);
  EXPECT_EQ(si.nMax, last);
  EXPECT_EQ(si.nPos, last);
  // Row 47 is the last row shown.
  RenderGrid();
  const int lastRowTop = (47 - last) * RowHeight();
  EXPECT_LT(lastRowTop, view_.Grid().ClientBox().bottom);
  EXPECT_GE(lastRowTop + RowHeight(), view_.Grid().ClientBox().bottom - RowHeight());

  // At the top nothing moves further up.
  SendMessageW(grid, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
  Wheel(grid, 120);
  SendMessageW(grid, WM_VSCROLL, SB_PAGEUP, 0);
  EXPECT_EQ(view_.Grid().FirstRow(), 0);
}

TEST_F(DayViewTest, ScrollToWorkingHoursBeforeTheFirstPaint) {
  // Twenty rows and a bit: 08:00 to 20:00 does not fit.
  CViewStyle style;
  HDC screen = GetDC(nullptr);
  ASSERT_TRUE(style.Realize(screen));
  ReleaseDC(nullptr, screen);
  view_.MoveWindow(RECT{0, 0, 520, 20 * style.RowHeight() + 2 + 5});
  view_.ScrollToWorkingHours(CZeit(8, 0), CZeit(20, 0));
  ASSERT_EQ(view_.Grid().VisibleRows(), 21);
  EXPECT_EQ(view_.Grid().FirstRow(), 16);
  // A short day fits with two rows of air above it.
  view_.ScrollToWorkingHours(CZeit(8, 0), CZeit(12, 0));
  EXPECT_EQ(view_.Grid().FirstRow(), 14);
  RenderGrid();
  EXPECT_EQ(GetScrollPos(view_.Grid().Handle(), SB_VERT), 14);
  // Row 16 (08:00), the first working row, is the third row on screen.
  const POINT p = RowPoint(16, TimeWidth() / 2 + 1);
  EXPECT_EQ(p.y, 2 * RowHeight() + RowHeight() / 2);
  EXPECT_EQ(grid_.GetPixel(p.x, p.y), kColours.timeColumn);
  const POINT above = RowPoint(15, TimeWidth() / 2 + 1);
  EXPECT_EQ(grid_.GetPixel(above.x, above.y), kColours.timeColumnOff);
}

// ---- Container and all-day strip ------------------------------------------------------------

TEST_F(DayViewTest, WithoutAllDayEntriesTheStripIsHidden) {
  AddTimed(9, 0, 10, 0, "Zahnarzt", kBlue);
  Layout();
  EXPECT_FALSE(view_.Strip().IsVisible());
  EXPECT_EQ(view_.Grid().RectInParent().top, 1);
  EXPECT_EQ(view_.Grid().RectInParent().left, 1);
  fw::CMemoryBitmap picture;
  RenderView(picture);
  EXPECT_EQ(picture.GetPixel(0, 100), kBlack);  // the container's frame
  EXPECT_EQ(picture.GetPixel(519, 100), kBlack);
}

TEST_F(DayViewTest, EightAllDayEntriesScrollInTheStrip) {
  const COLORREF colours[8] = {RGB(200, 0, 0),   RGB(0, 200, 0),   RGB(0, 0, 200),   RGB(200, 200, 0),
                               RGB(200, 0, 200), RGB(0, 200, 200), RGB(100, 50, 0),  RGB(0, 50, 100)};
  for (int i = 0; i < 8; ++i) {
    AddAllDay("Ganztags " + std::to_string(i), colours[i], 2);
    AddTimed(9 + i, 0, 9 + i, 30, "Termin", kBlue);
  }
  Layout();
  ASSERT_TRUE(view_.Strip().IsVisible());
  EXPECT_EQ(view_.AllDayCount(), 8);
  const int rh = RowHeight();
  EXPECT_EQ(view_.Strip().RectInParent().bottom - view_.Strip().RectInParent().top, 6 * rh + 2);
  EXPECT_EQ(view_.Grid().RectInParent().top, 6 * rh + 3);
  EXPECT_EQ(view_.Strip().VisibleRows(), 7);
  EXPECT_EQ(view_.Strip().ScrollMax(), 2);

  HWND strip = view_.Strip().Handle();
  for (int i = 0; i < 4; ++i) SendMessageW(strip, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(view_.Strip().FirstRow(), 2);
  EXPECT_EQ(GetScrollPos(strip, SB_VERT), 2);
  RenderStrip();
  // Entries 2 to 7 fill the six rows.
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    const RECT box = view_.Strip().EntryRect(2 * (k + 2));
    EXPECT_EQ(box.top, k * rh + 1);
    EXPECT_EQ(strip_.GetPixel(BodyPoint(box).x, BodyPoint(box).y), colours[k + 2]);
  }
  // A click on the first row selects the third all-day entry.
  ClickAt(strip, POINT{TimeWidth() + 60, rh / 2});
  EXPECT_EQ(view_.Selection().Index, 4);
  EXPECT_EQ(view_.Selection().Ganztag, 1);
  EXPECT_EQ(view_.KindOf(4), 2);
  RenderStrip();
  const RECT selected = view_.Strip().EntryRect(4);
  EXPECT_EQ(strip_.GetPixel(BodyPoint(selected).x, BodyPoint(selected).y), kColours.selection);
  // The time column is never a box.
  ClickAt(strip, POINT{3, rh / 2});
  EXPECT_EQ(view_.Selection().Index, -1);
  EXPECT_EQ(view_.Selection().Ganztag, 1);
}

TEST_F(DayViewTest, OperationsKeepIndexesAndRefuseWhatDoesNotFit) {
  for (int i = 0; i < dayview::kMaxEntries; ++i) {
    ASSERT_EQ(view_.Add(CZeit(i % 24, 0), CZeit(), "T" + std::to_string(i), -1, kBlue, kNotDone, i, 0), 0);
  }
  EXPECT_EQ(view_.Add(CZeit(9, 0), CZeit(), "zu viel", -1, kBlue, kNotDone, 999, 0), -1);
  EXPECT_EQ(view_.Count(), dayview::kMaxEntries);
  EXPECT_EQ(view_.RecordNumberOf(199), 199);
  EXPECT_EQ(view_.RecordNumberOf(200), -1);
  EXPECT_EQ(view_.KindOf(-1), -1);
  EXPECT_EQ(view_.Change(200, CZeit(), CZeit(), "x", -1, kBlue, kBlue, 1, 0), 0);
  EXPECT_EQ(view_.Remove(-1), 0);

  // Change keeps the place: the entry moves to the strip and back.
  EXPECT_EQ(view_.Change(5, CZeit(), CZeit(), "Ganztags", 81, kGreen, kDone, 77, 2), 1);
  Layout();
  EXPECT_EQ(view_.AllDayCount(), 1);
  EXPECT_EQ(view_.RecordNumberOf(5), 77);
  EXPECT_EQ(view_.KindOf(5), 2);
  EXPECT_EQ(view_.Entry(5).Symbol, 81);

  // Clearing keeps the selection.
  ClickAt(view_.Grid().Handle(), RowPoint(view_.Grid().FirstRow() + 1, 5));
  const CDaySelection before = view_.Selection();
  view_.Clear();
  EXPECT_EQ(view_.Count(), 0);
  EXPECT_EQ(view_.Selection().Zeile, before.Zeile);
  EXPECT_EQ(view_.Add(CZeit(9, 0), CZeit(10, 0), "neu", -1, kBlue, kNotDone, 1, 0), 0);
  EXPECT_EQ(view_.Entry(0).Text, "neu");
  EXPECT_EQ(view_.Entry(0).Erledigt, 0);
}

// ---- The printed day -------------------------------------------------------------------------

TEST_F(DayViewTest, PrintedDayOnAPageBitmap) {
  AddAllDay("Ostermontag", kHoliday);
  AddTimed(9, 0, 10, 0, "Zahnarzt", kBlue);
  AddTimed(9, 30, 11, 0, "Bank", kGreen);
  AddTimed(14, 0, 15, 0, "gelöscht", kOrange);
  view_.Remove(3);
  Layout();
  fw::CMemoryBitmap page;
  ASSERT_TRUE(page.Create(827, 1169));  // A4 at 100 dpi
  page.Fill(kWhite);
  const dayview::PrintedPage printed = view_.DrawPrintedDay(page.Dc(), RECT{0, 0, 827, 1169}, "Montag, 1 April 2024");
  const dayview::PrintMetrics& pm = printed.metrics;
  const dayview::PrintLayout& pl = printed.layout;
  ASSERT_GT(pm.H, 0);
  EXPECT_EQ(pl.allDayCount, 1);
  EXPECT_EQ(pl.frame.bottom, pl.gridTop + 48 * pm.H);
  ASSERT_LE(pl.frame.bottom, 1169);

  // The title is written in its line.
  EXPECT_FALSE(InkBox(page, pl.title, kWhite).Empty());
  // The all-day row: shaded time part, the holiday's box.
  const geo::Rect allDay = dayview::PrintAllDayRow(pl, pm, 0);
  EXPECT_EQ(page.GetPixel(pl.left + 3, allDay.bottom - 3), kColours.areaOff);
  EXPECT_EQ(page.GetPixel(pl.right - 4, allDay.bottom - 3), kHoliday);
  // Time column: shaded before 08:00, plain inside the working hours.
  EXPECT_EQ(page.GetPixel(pl.left + 3, dayview::PrintTimeRow(pl, pm, 10).top + 3), kColours.timeColumnOff);
  EXPECT_EQ(page.GetPixel(pl.left + 3, dayview::PrintTimeRow(pl, pm, 20).top + 3), kColours.timeColumn);
  // Boxes in the grid's columns.
  const int columns = view_.Grid().Columns();
  ASSERT_EQ(columns, 2);
  const geo::Rect a = dayview::PrintEntryBox(view_.Entry(1), pl, pm, columns);
  const geo::Rect b = dayview::PrintEntryBox(view_.Entry(2), pl, pm, columns);
  EXPECT_LT(a.right, b.left);
  EXPECT_EQ(page.GetPixel(a.right - 3, a.bottom - 3), kBlue);
  EXPECT_EQ(page.GetPixel(b.right - 3, b.bottom - 3), kGreen);
  EXPECT_EQ(page.GetPixel(a.left, (a.top + a.bottom) / 2), kBlack);
  // The removed entry is not printed.
  const geo::Rect gone = dayview::PrintTimeRow(pl, pm, 29);
  EXPECT_EQ(page.GetPixel(gone.right - 2 * pm.S, gone.bottom - 4), kWhite);
  // The frame around all rows.
  EXPECT_EQ(page.GetPixel(pl.left, (pl.frame.top + pl.frame.bottom) / 2), kBlack);
  EXPECT_EQ(page.GetPixel(pl.right - 1, pl.frame.bottom - 1), kBlack);

  if (const char* dir = std::getenv("LUMIDAR_SHOT_DIR")) page.SaveBmp(std::string(dir) + "\\day_print.bmp");
}

// A realistic day as the user sees it; with LUMIDAR_SHOT_DIR set it is also
// saved as day_view.bmp.
TEST_F(DayViewTest, RealisticDayPicture) {
  AddAllDay("Ostermontag", kHoliday);
  AddAllDay("Geburtstag Anna Müller (40)", RGB(255, 220, 150), 1);
  AddTimed(8, 0, 9, 0, "Frühstück mit Jörg & Eva", RGB(180, 210, 255));
  AddTimed(8, 30, 10, 0, "Teambesprechung: Planung des zweiten Quartals und Urlaubsübersicht", RGB(200, 240, 200),
           kNotDone, 1, CDatum(1, 4, 2024));
  AddTimed(9, 0, 9, 30, "Zahnarzt", RGB(255, 200, 200), kDone);
  AddTimed(11, 0, 12, 30, "Mittag", RGB(255, 230, 170), kNotDone, 1, CDatum(1, 4, 2024));
  AddTimed(14, 0, 17, 0, "Projektarbeit am Angebot für die Stadtwerke, Kalkulation prüfen", RGB(220, 200, 255));
  view_.ScrollToWorkingHours(CZeit(8, 0), CZeit(20, 0));
  ClickAt(view_.Grid().Handle(), BodyPoint(view_.Grid().EntryRect(5)));
  fw::CMemoryBitmap picture;
  RenderView(picture);
  const RECT mittag = view_.Grid().EntryRect(5);
  const RECT inGrid = view_.Grid().RectInParent();
  EXPECT_EQ(picture.GetPixel(inGrid.left + BodyPoint(mittag).x, inGrid.top + BodyPoint(mittag).y), kColours.selection);
  // A long text wraps inside a box of three rows: ink on its second line.
  const RECT meeting = view_.Grid().EntryRect(3);
  const geo::Rect secondLine{inGrid.left + meeting.left + 3 * view_.Grid().Metrics().margin,
                             inGrid.top + meeting.top + RowHeight(), inGrid.left + meeting.right - 2,
                             inGrid.top + meeting.top + 2 * RowHeight()};
  EXPECT_FALSE(InkBox(picture, secondLine, RGB(200, 240, 200)).Empty());
  // A short text in a box of three rows stays on one line.
  const RECT work = view_.Grid().EntryRect(6);
  const geo::Rect below{inGrid.left + work.left + 3 * view_.Grid().Metrics().margin,
                        inGrid.top + work.top + RowHeight(), inGrid.left + work.right - 2,
                        inGrid.top + work.bottom - 2};
  EXPECT_TRUE(InkBox(picture, below, RGB(220, 200, 255)).Empty());
  if (const char* dir = std::getenv("LUMIDAR_SHOT_DIR")) picture.SaveBmp(std::string(dir) + "\\day_view.bmp");

  // On the screen through the real paint messages: the same picture.
  page_.ShowWindow(SW_SHOWNA);
  frame_.ShowWindow(SW_SHOWNOACTIVATE);
  const POINT selected{inGrid.left + BodyPoint(mittag).x, inGrid.top + BodyPoint(mittag).y};
  fw::CMemoryBitmap screen;
  // The X server shows the window a moment after it is mapped.
  for (int i = 0; i < 40; ++i) {
    RedrawWindow(frame_.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpMessages();
    ASSERT_TRUE(screen.CaptureScreen(view_.Handle()));
    if (screen.GetPixel(selected.x, selected.y) == kColours.selection) break;
    Sleep(50);
  }
  EXPECT_EQ(screen.GetPixel(inGrid.left + BodyPoint(mittag).x, inGrid.top + BodyPoint(mittag).y), kColours.selection);
  const RECT first = view_.Grid().EntryRect(2);
  EXPECT_EQ(screen.GetPixel(inGrid.left + BodyPoint(first).x, inGrid.top + BodyPoint(first).y), RGB(180, 210, 255));
  if (const char* dir = std::getenv("LUMIDAR_SHOT_DIR")) screen.SaveBmp(std::string(dir) + "\\day_view_screen.bmp");
  frame_.ShowWindow(SW_HIDE);
}

}  // namespace
}  // namespace guitest
