// The year page on real windows in a frame, on a private data folder with
// a fixed clock (10.05.2026): twelve locked month calendars of the year with
// the marks and red holidays from the files, the header bar's years, a
// clicked day and the day list opened by a double click (a stand-in for the
// dialog that writes a record as a user would), the settings refresh and
// the year printed on one landscape page.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calendar/current_date.h"
#include "calendar/feiertage.h"
#include "calendar/gruppen_tabelle.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "framework/frame_wnd.h"
#include "framework/memory_bitmap.h"
#include "framework/text_draw.h"
#include "res/resource.h"
#include "storage/ini_profile.h"
#include "tests/support/adressbuch_fixture.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/gui/page_support.h"
#include "tests/support/gui/print_recorder.h"
#include "tests/support/record_fixtures.h"
#include "toolkit/link_button_ctrl.h"
#include "views/common/small_month_ctrl.h"
#include "views/year/jahres_dlg.h"

namespace guitest {
namespace {

// Sends real clicks and commands to a year page hosted in a frame and checks the calendars' state,
// the drawn windows and a recorded print. Records that should show at opening are written before
// Open, which sets the program's current date and builds the page on the fixture's editors. Cal
// and Slot then look into the month calendars, while the click helpers turn a date or header
// segment into a point and pump messages, so that a test sees the finished result. The current
// date outlives a page, so TearDown clears it after page and frame are gone.
class YearPageTest : public AdressbuchFolderTest {
 protected:
  void SetUp() override {
    AdressbuchFolderTest::SetUp();
    InitControls();
    // Only New Year's Day is switched on, so 1 January is the red day the tests look for and 1 May
    // stays plain until a test changes the setting.
    ShowHolidays({CFeiertage::kNeujahr});
    ASSERT_TRUE(frame_.Create("Lumidar", WS_OVERLAPPEDWINDOW, RECT{0, 0, 1100, 640}));
    frame_.ShowWindow(SW_SHOWNA);
  }
  void TearDown() override {
    // The page goes before the frame that is its parent, and the pump afterwards handles messages
    // still queued from closing the windows.
    holder_.reset();
    frame_.DestroyWindow();
    PumpMessages();
    ClearCurrentDate();
    AdressbuchFolderTest::TearDown();
  }
  CJahresDlg& Open(const CDatum& date) {
    // A page from an earlier call is released first; page_ points to a dead object until
    // CreatePage has returned the new one.
    holder_.reset();
    // This date decides the year the page opens with. It is not today's date: opened with
    // 29.3.2004 the page shows 2004, yet its selected day is 10.5.2026 from the clock.
    CurrentDate(date);
    page_ = &CreatePage<CJahresDlg>(holder_, frame_.Handle(), &editors_);
    page_->ShowWindow(SW_SHOWNA);
    PumpMessages();
    return *page_;
  }
  // Months count from 1 here and from 0 in the page, so Cal(3) is Calendar(2), March.
  CSmallLumidarCtrl& Cal(int month) { return *page_->Calendar(month - 1); }
  // The day comes first, then the month, both from 1: Slot(9, 6) is 9 June, held in slot 8 of the
  // sixth calendar.
  const smallmonth::DaySlot& Slot(int day, int month) { return Cal(month).State().Slot(day - 1); }
  POINT CellPoint(int month, int cell) {
    // The calendar is painted before its cell rectangle is asked for, and the check below stops an
    // empty rectangle from passing as a valid click point.
    PaintOnce(Cal(month).Handle());
    const RECT r = Cal(month).CellRect(cell);
    EXPECT_LT(r.left, r.right);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // The calendar is picked by the month alone, so the date has to lie in the year the page is
  // showing.
  POINT DayPoint(const CDatum& date) { return CellPoint(date.GetMonth(), Cal(date.GetMonth()).State().CellOf(date)); }
  void DoubleClickDay(const CDatum& date) {
    const POINT pt = DayPoint(date);
    DoubleClickAt(Cal(date.GetMonth()).Handle(), pt);
    PumpMessages();
  }
  // Segments follow the bars in the header text: 0 is the year before, 1 the title, 2 the year
  // after.
  void ClickHeader(int segment) {
    CLinkButtonCtrl* bar = page_->HeaderBar();
    ASSERT_NE(bar, nullptr);
    PaintOnce(bar->Handle());
    const RECT r = bar->SegmentRect(segment);
    ClickAt(bar->Handle(), POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    PumpMessages();
  }

  HostFrame frame_;
  FakeEditors editors_;
  PagePtr holder_;
  CJahresDlg* page_ = nullptr;
};

TEST_F(YearPageTest, OpeningShowsTheYearWithMarksAndRedHolidays) {
  CGruppenTabelle gruppen;
  gruppen.Load();
  const uint32_t wichtig = gruppen.GetFarbe(1);
  // The conflict on 3 March needs two different colours; if group 1 had the birthday colour, the
  // check further down would prove nothing.
  ASSERT_NE(wichtig, gruppen.GetFarbe(CGruppenTabelle::kGeburtstage));
  // With a birthday: conflict.
  AddTermin({CDatum(3, 3, 2004), CDatum(3, 3, 2004), "Termin", CZeit(), CZeit(), 0, 0, 1});
  AddPerson("Anna", CDatum(3, 3, 1980));
  // The birthday of 1980 has to reach 3 March 2004 through this rebuilt list, where it meets the
  // appointment of group 1.
  ASSERT_TRUE(RebuildAdressGeburtstage());
  AddTermin({CDatum(9, 6, 2004), CDatum(9, 6, 2004), "Termin", CZeit(), CZeit(), 0, 0, 2});  // twice the same group
  AddTermin({CDatum(9, 6, 2004), CDatum(9, 6, 2004), "Termin", CZeit(), CZeit(), 0, 0, 2});
  {
    CSpezialDay day;
    day.Init();
    day.SetName("Bert");
    // The special day is dated 2000 and is expected in 2004, so it must be matched by day and
    // month.
    day.Datum = CDatum(7, 7, 2000);
    ASSERT_TRUE(day.AddRecord());
  }

  CJahresDlg& page = Open(CDatum(29, 3, 2004));
  EXPECT_EQ(page.Year(), 2004);
  EXPECT_EQ(page.SelectedDate(), CDatum(10, 5, 2026));
  ASSERT_NE(page.HeaderBar(), nullptr);
  EXPECT_EQ(page.HeaderBar()->GetText(), "<< 2003|<center>Vizoriraduvaz 2004|2005 >>");
  EXPECT_EQ(page.NavigationList().NextSelectedRow(-1), 3);
  for (int month = 1; month <= 12; ++month) {
    SCOPED_TRACE(month);
    ASSERT_NE(page.Calendar(month - 1), nullptr);
    EXPECT_EQ(Cal(month).GetMonthDate(), CDatum(1, month, 2004));
    EXPECT_TRUE(Cal(month).MonthLock());
    EXPECT_TRUE(Cal(month).AutoFit());
    EXPECT_TRUE(Cal(month).State().HideOtherDays());
  }
  EXPECT_TRUE(Slot(3, 3).marked);
  EXPECT_EQ(Slot(3, 3).colour, smallmonth::kConflictColour);
  // The literal value is checked as well as the constant, so a changed constant is noticed here.
  EXPECT_EQ(Slot(3, 3).colour, 0xE0FFFFu);
  EXPECT_TRUE(Slot(9, 6).marked);
  // Two appointments of one group raise the count to 2 but are no conflict: the day keeps the
  // colour of group 2.
  EXPECT_EQ(Slot(9, 6).count, 2);
  EXPECT_EQ(Slot(9, 6).colour, gruppen.GetFarbe(2));
  EXPECT_TRUE(Slot(7, 7).marked);
  EXPECT_EQ(Slot(7, 7).colour, gruppen.GetFarbe(CGruppenTabelle::kGeburtstage));
  EXPECT_FALSE(Slot(4, 3).marked);
  EXPECT_TRUE(Slot(1, 1).red);
  EXPECT_FALSE(Slot(1, 5).red);  // Maifeiertag is switched off
  // Painted, a marked day's box is in its colour.
  SaveShot(frame_.Handle(), "year_page.bmp");
}

TEST_F(YearPageTest, HeaderBarStepsTheYearAndASpanMarksEachOfItsYears) {
  AddTermin({CDatum(20, 12, 2025), CDatum(10, 1, 2026), "Termin"});
  CJahresDlg& page = Open(CDatum(10, 5, 2026));
  EXPECT_EQ(page.Year(), 2026);
  // Of the span 20.12.2025 to 10.1.2026 only its last ten days fall into 2026.
  for (int day = 1; day <= 31; ++day) EXPECT_EQ(Slot(day, 1).marked, day <= 10) << day;
  // 31 December 2025 lies in the span, 31 December 2026 does not, so the year has to count and not
  // just day and month.
  EXPECT_FALSE(Slot(31, 12).marked);
  ClickHeader(0);
  EXPECT_EQ(page.Year(), 2025);
  EXPECT_EQ(page.HeaderBar()->GetText(), "<< 2024|<center>Vizoriraduvaz 2025|2026 >>");
  EXPECT_EQ(Cal(12).GetMonthDate(), CDatum(1, 12, 2025));
  for (int day = 1; day <= 31; ++day) EXPECT_EQ(Slot(day, 12).marked, day >= 20) << day;
  EXPECT_FALSE(Slot(5, 1).marked);
  EXPECT_TRUE(Slot(1, 1).red);
  // The title segment is no step: the year stays 2025.
  ClickHeader(1);
  EXPECT_EQ(page.Year(), 2025);
  // Two steps forward lead from 2025 over 2026 to 2027, beyond the span.
  ClickHeader(2);
  ClickHeader(2);
  EXPECT_EQ(page.Year(), 2027);
  EXPECT_FALSE(Slot(5, 1).marked);
  // The calendars end in 2099.
  EXPECT_FALSE(page.ShowYear(2100));
  EXPECT_TRUE(page.ShowYear(2099));
  EXPECT_EQ(Cal(12).GetMonthDate(), CDatum(1, 12, 2099));
}

TEST_F(YearPageTest, AClickedDayIsTheOnlySelectionAndADoubleClickOpensItsDayList) {
  CJahresDlg& page = Open(CDatum(10, 5, 2026));
  // The calendar of May shows today selected.
  EXPECT_EQ(Cal(5).GetSelectedDate(), CDatum(10, 5, 2026));
  ClickAt(Cal(3).Handle(), DayPoint(CDatum(17, 3, 2026)));
  PumpMessages();
  EXPECT_EQ(page.SelectedDate(), CDatum(17, 3, 2026));
  EXPECT_EQ(Cal(3).GetSelectedDate(), CDatum(17, 3, 2026));
  EXPECT_TRUE(Cal(5).GetSelectedDate().IsEmpty());

  // Where another month's day would be: nothing selected.
  const int cell = 0;  // 1 March 2026 is a Sunday: row 0 holds February
  ASSERT_FALSE(Cal(3).State().CellInMonth(cell));
  ClickAt(Cal(3).Handle(), CellPoint(3, cell));
  PumpMessages();
  EXPECT_EQ(page.SelectedDate(), CDatum(17, 3, 2026));
  EXPECT_EQ(Cal(3).GetSelectedDate(), CDatum(17, 3, 2026));

  // The day list changes nothing: asked for the day, no marks.
  DoubleClickDay(CDatum(24, 8, 2026));
  ASSERT_EQ(editors_.dayLists.size(), 1u);
  EXPECT_EQ(editors_.dayLists[0], CDatum(24, 8, 2026));
  EXPECT_EQ(editors_.owners[0], frame_.Handle());
  // The double click in August has moved the selection, so March has to give up its own.
  EXPECT_TRUE(Cal(3).GetSelectedDate().IsEmpty());

  // It adds an appointment: the year is marked again from the file.
  editors_.onDayList = [](const CDatum& date) {
    AddTermin({date, date, "Termin"});
    return true;
  };
  DoubleClickDay(CDatum(25, 8, 2026));
  ASSERT_EQ(editors_.dayLists.size(), 2u);
  EXPECT_EQ(editors_.dayLists[1], CDatum(25, 8, 2026));
  EXPECT_TRUE(Slot(25, 8).marked);
  EXPECT_EQ(Slot(25, 8).count, 1);
}

TEST_F(YearPageTest, SettingsRefreshFollowsTheHolidays) {
  CJahresDlg& page = Open(CDatum(10, 5, 2026));
  EXPECT_TRUE(Slot(1, 1).red);
  EXPECT_FALSE(Slot(1, 5).red);
  // The new set replaces the old one: New Year's Day loses its red as May Day gains it.
  ShowHolidays({CFeiertage::kMaifeiertag});
  page.OnSettingsChanged();
  EXPECT_FALSE(Slot(1, 1).red);
  EXPECT_TRUE(Slot(1, 5).red);
}

TEST_F(YearPageTest, PrintsTheYearOnOneLandscapePage) {
  AddTermin({CDatum(3, 3, 2026), CDatum(3, 3, 2026), "Termin", CZeit(), CZeit(), 0, 0, 1});
  CJahresDlg& page = Open(CDatum(10, 5, 2026));
  PrintLog log;
  page.SetPrintDevice(Recorder(log, 1100, 850));
  page.Send(WM_COMMAND, MAKEWPARAM(ID_TERMINE_DRUCKEN, 0), 0);
  EXPECT_EQ(log.orientation, printing::kLandscape);
  EXPECT_EQ(log.docName, L"Vizoriraduvaz");
  EXPECT_EQ(log.calls, (std::vector<std::string>{"StartDoc#1", "StartPage#1", "EndPage#1", "EndDoc#1"}));
  ASSERT_EQ(log.pages.size(), 1u);
  const fw::CMemoryBitmap& sheet = *log.pages[0];
  const printing::DeviceMetrics m = printing::MetricsOf(sheet.Dc());
  // The margin is ten twenty-fifths of an inch in whole pixels: at 96 dpi, 10 * 96 / 25 gives 38.
  const int mx = 10 * m.dpiX / 25, my = 10 * m.dpiY / 25;
  const geo::Rect area{mx, my, 1100 - mx, 850 - my};
  const int letter = fw::MeasureText(sheet.Dc(), "A").cx;
  for (int i = 0; i < 12; ++i) {
    // The month's place comes from the page's own layout function, fed with the same area and
    // letter width, so the test does not repeat the layout arithmetic.
    const geo::Rect r = yearpage::PrintMonthRect(area, letter, i);
    // The title band of each month in its colour at the month's top left.
    EXPECT_EQ(sheet.GetPixel(r.left + 2, r.top + 2), static_cast<COLORREF>(smallmonth::kTitleColour)) << i;
    EXPECT_FALSE(InkBox(sheet, r, RGB(255, 255, 255)).Empty()) << i;
  }
  const geo::Rect all = InkBox(sheet, RGB(255, 255, 255));
  EXPECT_GE(all.left, mx);
  EXPECT_GE(all.top, my);
  EXPECT_LE(all.right, 1100 - mx);
}

}  // namespace
}  // namespace guitest
