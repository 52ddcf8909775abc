// The small month calendar as a real control in a hidden test page: its
// painting read back from memory bitmaps (marks, selection, holidays, other
// months, arrows), clicks at the computed cells and arrows with the
// messages the parent gets, the month lock, automatic fitting, the hover
// cursor and the printed month.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/dialog.h"
#include "framework/dialog_template.h"
#include "framework/font.h"
#include "framework/memory_bitmap.h"
#include "framework/rect.h"
#include "framework/resources.h"
#include "framework/select_object.h"
#include "framework/text_draw.h"
#include "platform/clock.h"
#include "res/resource.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/test_support.h"
#include "views/common/small_month_ctrl.h"
#include "views/common/small_month_logic.h"

namespace guitest {
namespace {

constexpr int kDayCal = IDC_TAG_KALENDER;         // as on the day page
constexpr int kYearCal = IDC_JAHR_MONAT_ERSTER;   // as the year page's January
constexpr COLORREF kLight = RGB(255, 255, 224);   // the day page's mark
constexpr COLORREF kGroup = RGB(0, 128, 192);     // a dark group colour
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(160, 160, 160);
constexpr COLORREF kTitle = RGB(10, 90, 180);
constexpr COLORREF kArrow = RGB(255, 255, 224);
constexpr COLORREF kUnpainted = RGB(1, 2, 3);

struct Heard {
  UINT msg;
  WPARAM id;
  CDatum selected;  // as the control had it when the parent heard
  CDatum month;
};

// A hidden page with a calendar as the day page has it and one as the year
// page has it; records the calendars' messages and double clicks.
class CalendarHost : public TemplateHost {
 public:
  CalendarHost() : TemplateHost(Template()) {
    for (UINT msg : {kDayClickedMessage, kMonthShownMessage}) {
      MapMessage(msg, [this, msg](WPARAM wp, LPARAM lp) {
        auto* cal = static_cast<CSmallLumidarCtrl*>(fw::CWnd::FromHandle(reinterpret_cast<HWND>(lp)));
        heard.push_back(Heard{msg, wp, cal ? cal->GetSelectedDate() : CDatum(), cal ? cal->GetMonthDate() : CDatum()});
        return 0;
      });
    }
    MapControl(kDayCal, BN_DOUBLECLICKED, [this] { doubleClicks.push_back(kDayCal); });
  }
  static std::vector<BYTE> Template() {
    fw::CDialogTemplate t(WS_POPUP, 0, 0, 400, 200);
    t.Add("Button", "", kDayCal, 0, 0, 140, 112, BS_OWNERDRAW);
    t.Add("Button", "", kYearCal, 150, 0, 105, 86, BS_OWNERDRAW);
    return t.Bytes();
  }

  std::vector<Heard> heard;
  std::vector<int> doubleClicks;
};

template <class T>
T* Bind(HWND dialog, int id) {
  auto* control = new T();
  if (!control->BindToTemplateControl(GetDlgItem(dialog, id))) {
    delete control;
    return nullptr;
  }
  return control;
}

void PaintInto(HWND control, fw::CMemoryBitmap& bitmap) {
  RECT rc{};
  GetClientRect(control, &rc);
  ASSERT_TRUE(bitmap.Create(rc.right, rc.bottom));
  bitmap.Fill(kUnpainted);
  SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(bitmap.Dc()), PRF_CLIENT);
}

int Count(const fw::CMemoryBitmap& bitmap, const RECT& r, COLORREF colour) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) n += bitmap.GetPixel(x, y) == colour ? 1 : 0;
  }
  return n;
}

RECT Inside(const RECT& r) { return RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}; }
POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

void Click(HWND control, POINT pt) {
  const LPARAM at = MAKELPARAM(pt.x, pt.y);
  SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(control, WM_LBUTTONUP, 0, at);
}

class SmallMonthCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitControls();
    ASSERT_TRUE(host_.Create());
    day_ = Bind<CSmallLumidarCtrl>(host_.Handle(), kDayCal);
    year_ = Bind<CSmallLumidarCtrl>(host_.Handle(), kYearCal);
    ASSERT_TRUE(day_ && year_);
    // The day page's calendar at its preferred size, the year page's as laid
    // out by its template.
    const SIZE preferred = day_->GetPreferredSize();
    SetWindowPos(day_->Handle(), nullptr, 0, 0, preferred.cx, preferred.cy, SWP_NOMOVE | SWP_NOZORDER);
    year_->SetAutoFit(true);
    year_->SetMonthLock(true);
    year_->SetHideOtherDays(true);
  }
  void TearDown() override { host_.DestroyWindow(); }

  // The box of a day's cell as the control draws it: the hit-test cell less
  // the box inset and h/6.
  static RECT DayBox(const CSmallLumidarCtrl& cal, const CDatum& date) {
    const int cell = cal.State().CellOf(date);
    EXPECT_GE(cell, 0) << date.Format();
    const RECT r = cal.CellRect(cell);
    const smallmonth::Metrics& m = cal.GetMetrics();
    const int dx = smallmonth::CellBoxInset(m);
    return RECT{r.left + dx, r.top + m.charHeight / 6, r.right - dx, r.bottom - m.charHeight / 6};
  }
  static POINT DayPoint(const CSmallLumidarCtrl& cal, const CDatum& date) {
    return Centre(cal.CellRect(cal.State().CellOf(date)));
  }
  void Paint(CSmallLumidarCtrl& cal, fw::CMemoryBitmap& bitmap) {
    PaintInto(cal.Handle(), bitmap);
    ASSERT_TRUE(cal.MetricsValid());
  }

  platform::ScopedClock clock_{LocalTimeAt(20, 5, 2024)};
  CalendarHost host_;
  CSmallLumidarCtrl* day_ = nullptr;
  CSmallLumidarCtrl* year_ = nullptr;
};

TEST_F(SmallMonthCtrlTest, PaintsSelectionMarksHolidaysAndOtherMonthsAtTheComputedCells) {
  ASSERT_TRUE(day_->ShowMonth(CDatum(1, 5, 2024)));
  ASSERT_TRUE(day_->SelectDate(CDatum(20, 5, 2024), false));
  day_->MarkDay(9, true, kLight);   // 10 May: black number
  day_->MarkDay(10, true, kGroup);  // 11 May: white number
  day_->SetRedText(0, true);        // Maifeiertag
  day_->SetRedText(8, true);        // Christi Himmelfahrt, also marked
  day_->MarkDay(8, true, kLight);
  fw::CMemoryBitmap bitmap;
  Paint(*day_, bitmap);
  const RECT client{0, 0, bitmap.Width(), bitmap.Height()};

  // Black frame, blue title band, white body; nothing left unpainted.
  EXPECT_EQ(bitmap.GetPixel(0, 0), kBlack);
  EXPECT_EQ(bitmap.GetPixel(client.right - 1, client.bottom - 1), kBlack);
  EXPECT_EQ(bitmap.GetPixel(2, 2), kTitle);
  EXPECT_EQ(bitmap.GetPixel(2, client.bottom - 3), kWhite);
  EXPECT_EQ(Count(bitmap, client, kUnpainted), 0);

  struct Expect {
    CDatum date;
    COLORREF fill;         // inside the box
    COLORREF ink;          // the number's colour
    COLORREF absent;       // a colour the number must not have
  };
  const Expect cells[] = {
      {CDatum(20, 5, 2024), kRed, kWhite, kBlack},
      {CDatum(10, 5, 2024), kLight, kBlack, kWhite},
      {CDatum(11, 5, 2024), kGroup, kWhite, kBlack},
      {CDatum(9, 5, 2024), kLight, kRed, kWhite},
      {CDatum(1, 5, 2024), kWhite, kRed, kBlack},
      {CDatum(2, 5, 2024), kWhite, kBlack, kRed},
      {CDatum(29, 4, 2024), kWhite, kGrey, kBlack},
      {CDatum(9, 6, 2024), kWhite, kGrey, kBlack},
  };
  for (const Expect& e : cells) {
    const RECT box = DayBox(*day_, e.date);
    EXPECT_EQ(bitmap.GetPixel(box.left + 1, box.top + 1), e.fill) << e.date.Format();
    EXPECT_GT(Count(bitmap, Inside(box), e.ink), 3) << e.date.Format();
    EXPECT_EQ(Count(bitmap, Inside(box), e.absent), 0) << e.date.Format();
    if (e.fill != kWhite) {
      EXPECT_EQ(bitmap.GetPixel(box.left, box.top), kBlack) << "outline " << e.date.Format();
      EXPECT_EQ(bitmap.GetPixel(box.right - 1, box.bottom - 1), kBlack) << "outline " << e.date.Format();
    }
  }

  // Two arrow buttons in the title band, each with a black triangle.
  for (int i = 0; i < 2; ++i) {
    const RECT arrow = day_->ArrowRect(i);
    ASSERT_LT(arrow.left, arrow.right);
    EXPECT_EQ(bitmap.GetPixel(arrow.left, arrow.top), kBlack);
    EXPECT_EQ(bitmap.GetPixel(arrow.left + 1, arrow.top + 1), kArrow);
    EXPECT_GT(Count(bitmap, Inside(arrow), kBlack), 10);
  }
  EXPECT_LT(day_->ArrowRect(0).right, day_->ArrowRect(1).left);
}

TEST_F(SmallMonthCtrlTest, YearPageCalendarHidesOtherMonthsAndHasNoArrows) {
  ASSERT_TRUE(year_->ShowMonth(CDatum(1, 5, 2024)));
  year_->SetRedText(0, true);
  fw::CMemoryBitmap bitmap;
  Paint(*year_, bitmap);
  EXPECT_EQ(year_->ArrowRect(0).right, 0);
  // Where the arrows would be is title band.
  const smallmonth::Layout free =
      smallmonth::ComputeLayout(year_->GetMetrics(), geo::Rect{0, 0, bitmap.Width(), bitmap.Height()}, false);
  EXPECT_EQ(Count(bitmap, fw::ToRect(free.arrowRects[0]), kArrow), 0);
  EXPECT_EQ(Count(bitmap, fw::ToRect(free.arrowRects[0]), kBlack), 0);
  // 29 April and 9 June are white on white; 1 May is red.
  for (const CDatum& d : {CDatum(29, 4, 2024), CDatum(9, 6, 2024)}) {
    const RECT cell = year_->CellRect(year_->State().CellOf(d));
    EXPECT_EQ(Count(bitmap, cell, kWhite), (cell.right - cell.left) * (cell.bottom - cell.top)) << d.Format();
  }
  EXPECT_GT(Count(bitmap, year_->CellRect(year_->State().CellOf(CDatum(1, 5, 2024))), kRed), 3);
}

TEST_F(SmallMonthCtrlTest, NumbersStayInsideTheirBoxesInCompactCells) {
  // The year page's size on the screen.
  SetWindowPos(year_->Handle(), nullptr, 0, 0, 158, 140, SWP_NOMOVE | SWP_NOZORDER);
  ASSERT_TRUE(year_->ShowMonth(CDatum(1, 5, 2024)));
  for (int day = 10; day <= 31; ++day) year_->MarkDay(day - 1, true, kGroup);  // white numbers
  fw::CMemoryBitmap bitmap;
  Paint(*year_, bitmap);
  ASSERT_TRUE(year_->GetMetrics().compact);
  for (int day = 10; day <= 31; ++day) {
    const RECT box = DayBox(*year_, CDatum(day, 5, 2024));
    ASSERT_GT(box.right - box.left, 2) << day;
    // Unbroken outline on both sides: no white of the number over it.
    EXPECT_EQ(Count(bitmap, RECT{box.left, box.top, box.left + 1, box.bottom}, kBlack), box.bottom - box.top)
        << day;
    EXPECT_EQ(Count(bitmap, RECT{box.right - 1, box.top, box.right, box.bottom}, kBlack), box.bottom - box.top)
        << day;
    // The number itself (smoothed at this size, so not all pure white).
    const RECT in = Inside(box);
    EXPECT_GT((in.right - in.left) * (in.bottom - in.top) - Count(bitmap, in, kGroup), 3) << day;
  }
}

TEST_F(SmallMonthCtrlTest, ClicksOnDaysAndArrowsTellTheParent) {
  ASSERT_TRUE(day_->ShowMonth(CDatum(1, 5, 2024)));
  fw::CMemoryBitmap bitmap;
  Paint(*day_, bitmap);
  host_.heard.clear();

  // A day of the month: 0x484 with the control's number, the date selected.
  Click(day_->Handle(), DayPoint(*day_, CDatum(7, 5, 2024)));
  ASSERT_EQ(host_.heard.size(), 1u);
  EXPECT_EQ(host_.heard[0].msg, kDayClickedMessage);
  EXPECT_EQ(host_.heard[0].id, static_cast<WPARAM>(kDayCal));
  EXPECT_EQ(host_.heard[0].selected, CDatum(7, 5, 2024));

  // A day of the next month: the month changes first, then the day is told.
  host_.heard.clear();
  Click(day_->Handle(), DayPoint(*day_, CDatum(3, 6, 2024)));
  ASSERT_EQ(host_.heard.size(), 2u);
  EXPECT_EQ(host_.heard[0].msg, kMonthShownMessage);
  EXPECT_EQ(host_.heard[0].month, CDatum(1, 6, 2024));
  EXPECT_EQ(host_.heard[1].msg, kDayClickedMessage);
  EXPECT_EQ(host_.heard[1].selected, CDatum(3, 6, 2024));
  EXPECT_EQ(day_->GetFirstShownDate(), CDatum(27, 5, 2024));

  // Arrows: one month back, two forward; the selection stays.
  Paint(*day_, bitmap);
  host_.heard.clear();
  Click(day_->Handle(), Centre(day_->ArrowRect(0)));
  Click(day_->Handle(), Centre(day_->ArrowRect(1)));
  Click(day_->Handle(), Centre(day_->ArrowRect(1)));
  ASSERT_EQ(host_.heard.size(), 3u);
  EXPECT_EQ(host_.heard[0].month, CDatum(1, 5, 2024));
  EXPECT_EQ(host_.heard[1].month, CDatum(1, 6, 2024));
  EXPECT_EQ(host_.heard[2].month, CDatum(1, 7, 2024));
  for (const Heard& h : host_.heard) {
    EXPECT_EQ(h.msg, kMonthShownMessage);
    EXPECT_EQ(h.selected, CDatum(3, 6, 2024));
  }

  // The title and the day names are no day.
  host_.heard.clear();
  const RECT first = day_->CellRect(0);
  Click(day_->Handle(), POINT{(first.left + first.right) / 2, first.top - 2});
  Click(day_->Handle(), POINT{bitmap.Width() / 2, 3});
  EXPECT_TRUE(host_.heard.empty());
}

TEST_F(SmallMonthCtrlTest, ArrowsStopAtTheEndsOfTheCalendar) {
  ASSERT_TRUE(day_->ShowMonth(CDatum(1, 1, 2000)));
  fw::CMemoryBitmap bitmap;
  Paint(*day_, bitmap);
  host_.heard.clear();
  Click(day_->Handle(), Centre(day_->ArrowRect(0)));
  EXPECT_TRUE(host_.heard.empty());
  EXPECT_EQ(day_->GetMonthDate(), CDatum(1, 1, 2000));
  // 27 December 1999 is shown but cannot be gone to.
  Click(day_->Handle(), DayPoint(*day_, CDatum(27, 12, 1999)));
  EXPECT_TRUE(host_.heard.empty());
  EXPECT_EQ(day_->GetSelectedDate(), CDatum(20, 5, 2024));

  EXPECT_FALSE(day_->ShowMonth(CDatum(31, 12, 1999)));
  EXPECT_FALSE(day_->ShowMonth(CDatum(2, 1, 2100)));
  EXPECT_TRUE(host_.heard.empty());
  EXPECT_EQ(day_->GetMonthDate(), CDatum(1, 1, 2000));
}

TEST_F(SmallMonthCtrlTest, MonthLockRefusesOtherMonthsAndShowsNoArrows) {
  ASSERT_TRUE(year_->ShowMonth(CDatum(1, 5, 2024)));
  fw::CMemoryBitmap bitmap;
  Paint(*year_, bitmap);
  host_.heard.clear();

  // Where 29 April would be: nothing selected, nothing told.
  Click(year_->Handle(), DayPoint(*year_, CDatum(29, 4, 2024)));
  Click(year_->Handle(), DayPoint(*year_, CDatum(1, 6, 2024)));
  EXPECT_TRUE(host_.heard.empty());
  EXPECT_EQ(year_->GetSelectedDate(), CDatum(20, 5, 2024));
  EXPECT_EQ(year_->GetMonthDate(), CDatum(1, 5, 2024));
  // Where the left arrow would be: the title band, no month change.
  const smallmonth::Layout free =
      smallmonth::ComputeLayout(year_->GetMetrics(), geo::Rect{0, 0, bitmap.Width(), bitmap.Height()}, false);
  Click(year_->Handle(), Centre(fw::ToRect(free.arrowRects[0])));
  EXPECT_TRUE(host_.heard.empty());

  Click(year_->Handle(), DayPoint(*year_, CDatum(31, 5, 2024)));
  ASSERT_EQ(host_.heard.size(), 1u);
  EXPECT_EQ(host_.heard[0].msg, kDayClickedMessage);
  EXPECT_EQ(host_.heard[0].id, static_cast<WPARAM>(kYearCal));
  EXPECT_EQ(host_.heard[0].selected, CDatum(31, 5, 2024));

  // The year page clears the other calendars' selection without a message.
  host_.heard.clear();
  EXPECT_TRUE(year_->SelectDate(CDatum(), false));
  EXPECT_TRUE(year_->GetSelectedDate().IsEmpty());
  EXPECT_TRUE(year_->SelectDate(CDatum(2, 6, 2024), true));  // refused by the lock
  EXPECT_TRUE(year_->GetSelectedDate().IsEmpty());
  EXPECT_TRUE(host_.heard.empty());
}

TEST_F(SmallMonthCtrlTest, ShowMonthTellsTheParentAndClearsTheMarks) {
  day_->MarkDay(4, true, kGroup);
  host_.heard.clear();
  ASSERT_TRUE(day_->ShowMonth(CDatum(15, 8, 2024)));
  ASSERT_EQ(host_.heard.size(), 1u);
  EXPECT_EQ(host_.heard[0].msg, kMonthShownMessage);
  EXPECT_EQ(host_.heard[0].id, static_cast<WPARAM>(kDayCal));
  EXPECT_EQ(host_.heard[0].month, CDatum(15, 8, 2024));
  EXPECT_FALSE(day_->State().Slot(4).marked);
  fw::CMemoryBitmap bitmap;
  Paint(*day_, bitmap);
  EXPECT_EQ(Count(bitmap, DayBox(*day_, CDatum(5, 8, 2024)), kGroup), 0);
}

TEST_F(SmallMonthCtrlTest, DoubleClickReachesTheParent) {
  ASSERT_TRUE(day_->ShowMonth(CDatum(1, 5, 2024)));
  fw::CMemoryBitmap bitmap;
  Paint(*day_, bitmap);
  const POINT pt = DayPoint(*day_, CDatum(14, 5, 2024));
  const LPARAM at = MAKELPARAM(pt.x, pt.y);
  SendMessageW(day_->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(day_->Handle(), WM_LBUTTONUP, 0, at);
  SendMessageW(day_->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  SendMessageW(day_->Handle(), WM_LBUTTONUP, 0, at);
  PumpMessages();
  EXPECT_EQ(host_.doubleClicks, std::vector<int>{kDayCal});
  EXPECT_EQ(day_->GetSelectedDate(), CDatum(14, 5, 2024));
}

TEST_F(SmallMonthCtrlTest, AutomaticFittingMakesTheGridFitAndPreferredSizeFollowsTheMetrics) {
  CSmallLumidarCtrl windowless;
  EXPECT_EQ(windowless.GetPreferredSize().cx, 209);
  EXPECT_EQ(windowless.GetPreferredSize().cy, 168);
  EXPECT_EQ(windowless.GetGridSize().cx, 80);
  EXPECT_EQ(windowless.GetGridSize().cy, 100);

  // The day page's calendar took its preferred size before any paint; the
  // grid fits it with the 6 pixels on either side.
  ASSERT_TRUE(day_->MetricsValid());
  const smallmonth::Metrics& roomy = day_->GetMetrics();
  EXPECT_FALSE(roomy.compact);
  EXPECT_EQ(roomy.fontTenths, 80);
  const RECT client = day_->ClientRect();
  EXPECT_EQ(client.right, 7 * roomy.cellWidth + 12);
  EXPECT_EQ(client.bottom, 9 * roomy.cellHeight);
  fw::CMemoryBitmap bitmap;
  Paint(*day_, bitmap);
  EXPECT_EQ(day_->GetMetrics(), roomy);
  EXPECT_EQ(day_->CellRect(0).left, 6);
  EXPECT_EQ(day_->CellRect(6).right, client.right - 6);

  // The year page's calendar made small, then large.
  for (SIZE size : {SIZE{120, 100}, SIZE{90, 80}, SIZE{260, 220}}) {
    SetWindowPos(year_->Handle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    Paint(*year_, bitmap);
    const SIZE grid = year_->GetGridSize();
    const smallmonth::Metrics& m = year_->GetMetrics();
    if (m.fontTenths > smallmonth::kSmallestFontTenths) {
      EXPECT_LE(grid.cx, size.cx) << size.cx;
      EXPECT_LE(grid.cy, size.cy) << size.cx;
    }
    EXPECT_EQ(m.compact, size.cx < 200) << size.cx;
    EXPECT_EQ(year_->CellRect(41).bottom, 1 + m.titleHeight + 7 * m.cellHeight);
  }
}

TEST_F(SmallMonthCtrlTest, HandCursorOverTheArrowsOnly) {
  fw::CMemoryBitmap bitmap;
  Paint(*day_, bitmap);
  const HCURSOR hand = LoadCursorW(fw::ResourceInstance(), MAKEINTRESOURCEW(IDCUR_HAND));
  ASSERT_NE(hand, nullptr);
  const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  auto cursorAt = [&](POINT pt) {
    SetCursor(arrow);
    ClientToScreen(day_->Handle(), &pt);
    SetCursorPos(pt.x, pt.y);
    SendMessageW(day_->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(day_->Handle()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return GetCursor();
  };
  POINT screen{};
  GetCursorPos(&screen);
  const POINT onArrow = Centre(day_->ArrowRect(1));
  if (cursorAt(onArrow) != hand) {
    // Some displays do not let a program move the pointer.
    POINT now{};
    GetCursorPos(&now);
    POINT want = onArrow;
    ClientToScreen(day_->Handle(), &want);
    if (now.x != want.x || now.y != want.y) GTEST_SKIP() << "the pointer cannot be moved here";
    ADD_FAILURE() << "no hand cursor over the arrow";
  }
  EXPECT_EQ(cursorAt(DayPoint(*day_, CDatum(15, 5, 2024))), arrow);
  // Put the pointer back and let its moves arrive here, not in a later
  // test's menu.
  SetCursorPos(screen.x, screen.y);
  Sleep(50);
  PumpMessages();
}

TEST_F(SmallMonthCtrlTest, PrintsTheMonthIntoItsEightRows) {
  ASSERT_TRUE(day_->ShowMonth(CDatum(1, 5, 2024)));
  ASSERT_TRUE(day_->SelectDate(CDatum(20, 5, 2024), false));
  day_->MarkDay(9, true, kLight);
  day_->MarkDay(10, true, kGroup);
  day_->SetRedText(0, true);
  fw::CMemoryBitmap page;
  ASSERT_TRUE(page.Create(420, 360));
  page.Fill(kWhite);
  const int left = 20, top = 10, right = 400;
  const int bottom = day_->PrintMonth(page.Dc(), left, top, right);

  fw::CFont font;
  ASSERT_TRUE(font.CreatePointFont("Ms Sans Serif", 10, page.Dc()));
  SIZE text{};
  {
    fw::CSelectObject selected(page.Dc(), font);
    text = fw::MeasureText(page.Dc(), "AbqD");
  }
  const smallmonth::PrintLayout p = smallmonth::ComputePrintLayout(left, top, right, {text.cx, text.cy});
  EXPECT_EQ(bottom, top + 8 * (text.cy * 5 / 3));
  EXPECT_EQ(bottom, p.bottom);

  // Everything inside the month's rectangle, the title band across it.
  const geo::Rect ink = InkBox(page, kWhite);
  EXPECT_EQ(ink.left, left);
  EXPECT_EQ(ink.top, top);
  EXPECT_EQ(ink.right, right);
  EXPECT_LE(ink.bottom, bottom);
  EXPECT_EQ(page.GetPixel(left, top), kTitle);
  EXPECT_EQ(page.GetPixel(right - 1, p.title.bottom - 1), kTitle);
  EXPECT_GT(Count(page, fw::ToRect(p.title), kWhite), 10);  // the white title text
  EXPECT_EQ(page.GetPixel(p.lineFrom.x + 1, p.lineFrom.y), RGB(0, 64, 128));

  const smallmonth::CSmallMonthState& s = day_->State();
  auto cellOf = [&](const CDatum& d) { return s.CellOf(d); };
  // Other months are not printed (the top row of the first week is the
  // line under the day names); the selection is not printed.
  RECT april29 = fw::ToRect(p.cells[cellOf(CDatum(29, 4, 2024))]);
  april29.top += 1;
  EXPECT_EQ(Count(page, april29, kWhite), (april29.right - april29.left) * (april29.bottom - april29.top));
  const RECT selected = fw::ToRect(p.cells[cellOf(CDatum(20, 5, 2024))]);
  EXPECT_EQ(Count(page, selected, kRed), 0);
  EXPECT_GT(Count(page, selected, kBlack), 3);
  // Marks: boxes with an outline; the number black on light, white on dark.
  const RECT light = fw::ToRect(p.markBoxes[cellOf(CDatum(10, 5, 2024))]);
  EXPECT_EQ(page.GetPixel(light.left, light.top), kBlack);
  EXPECT_EQ(page.GetPixel(light.left + 1, light.top + 1), kLight);
  EXPECT_GT(Count(page, Inside(light), kBlack), 3);
  const RECT dark = fw::ToRect(p.markBoxes[cellOf(CDatum(11, 5, 2024))]);
  EXPECT_EQ(page.GetPixel(dark.left + 1, dark.top + 1), kGroup);
  EXPECT_GT(Count(page, Inside(dark), kWhite), 3);
  // The holiday's number in red.
  const RECT holiday = fw::ToRect(p.cells[cellOf(CDatum(1, 5, 2024))]);
  EXPECT_GT(Count(page, holiday, kRed), 3);
  EXPECT_EQ(Count(page, holiday, kBlack), 0);
}

// Only when asked for pictures (LUMIDAR_PICTURE_DIR): the day page's and the
// year page's calendar on screen, and a printed month.
TEST_F(SmallMonthCtrlTest, SavesPicturesOfTheCalendar) {
  const char* dir = std::getenv("LUMIDAR_PICTURE_DIR");
  if (!dir || !*dir) GTEST_SKIP() << "set LUMIDAR_PICTURE_DIR to save the calendar pictures";
  for (CSmallLumidarCtrl* cal : {day_, year_}) {
    ASSERT_TRUE(cal->ShowMonth(CDatum(1, 5, 2024)));
    cal->MarkDay(9, true, kLight);
    cal->MarkDay(10, true, kGroup);
    cal->MarkDay(13, true, kGroup);
    cal->MarkDay(13, true, kLight);  // conflict
    cal->SetRedText(0, true);
    cal->SetRedText(8, true);
    cal->SetRedText(19, true);
  }
  SetWindowPos(year_->Handle(), nullptr, 0, 0, 158, 140, SWP_NOMOVE | SWP_NOZORDER);
  fw::CMemoryBitmap day, year;
  Paint(*day_, day);
  Paint(*year_, year);
  EXPECT_TRUE(day.SaveBmp(std::string(dir) + "\\small_month_day.bmp"));
  EXPECT_TRUE(year.SaveBmp(std::string(dir) + "\\small_month_year.bmp"));
  fw::CMemoryBitmap page;
  ASSERT_TRUE(page.Create(300, 260));
  page.Fill(kWhite);
  day_->PrintMonth(page.Dc(), 10, 10, 290);
  EXPECT_TRUE(page.SaveBmp(std::string(dir) + "\\small_month_print.bmp"));
}

}  // namespace
}  // namespace guitest
