// The week, month, year, task and special-days pages printed from the real
// main frame on the default printer without a dialog. On the test machines that printer is
// the CUPS queue "PDF"; check_pdf.sh reads back the PDF files.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "calendar/current_date.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "printing/print_device.h"
#include "printing/print_logic.h"
#include "res/resource.h"
#include "shell/main_frame.h"
#include "tests/support/gui/frame_support.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/record_fixtures.h"
#include "tests/support/test_support.h"
#include "views/month/monats_dlg.h"
#include "views/special_days/geburtstage_dlg.h"
#include "views/tasks/aufgaben_dlg.h"
#include "views/week/wochen_dlg.h"
#include "views/year/jahres_dlg.h"

namespace guitest {
namespace {

class PdfPagesTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    if (printing::DefaultPrinterName().empty()) GTEST_SKIP() << "Kein Drucker eingerichtet.";
    InitControls();
    frame_ = new CMainFrame(TestFrameOptions("pdf_test"));
    ASSERT_TRUE(frame_->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
    frame_->SetAutoDelete(true);
    frame_->MoveWindow(RECT{0, 0, 1200, 800});
    AddTermin({CDatum(14, 12, 2026), CDatum(14, 12, 2026), "Zahnarzt Dr. Müller", CZeit(9, 0), CZeit(10, 30)});
    AddTermin({CDatum(16, 12, 2026), CDatum(16, 12, 2026), "Weihnachtsfeier Büro", CZeit(16, 0), CZeit(18, 0)});
    AddTermin({CDatum(15, 12, 2026), CDatum(18, 12, 2026), "Messe in Köln", CZeit(), CZeit(), 1});
    CurrentDate(CDatum(16, 12, 2026));
  }
  void TearDown() override {
    if (frame_ && frame_->Handle()) frame_->DestroyWindow();
    PumpMessages();
    ClearCurrentDate();
    DataFolderTest::TearDown();
  }
  template <class Page>
  void PrintPage(int number, UINT command = ID_TERMINE_DRUCKEN) {
    frame_->ShowPage(number);
    PumpMessages();
    auto* page = dynamic_cast<Page*>(frame_->ChildFrame()->Page());
    ASSERT_NE(page, nullptr);
    page->SetPrintDevice([](int orientation) { return printing::DefaultPrinterDevice(orientation); });
    frame_->Send(WM_COMMAND, MAKEWPARAM(command, 0), 0);
    PumpMessages();
  }
  CMainFrame* frame_ = nullptr;
};

TEST_F(PdfPagesTest, WeekMonthAndYearPrintOnTheDefaultPrinter) {
  PrintPage<CWochenDlg>(5);
  PrintPage<CMonatsDlg>(3);
  PrintPage<CJahresDlg>(4);
}

// The two list pages, each list printed as a table on its own page: the
// tasks with a note typed on two lines, the special days.
TEST_F(PdfPagesTest, TaskAndSpecialDayListsPrintOnTheDefaultPrinter) {
  AddAufgabe({"Weihnachtsbaum kaufen", CDatum(14, 12, 2026), CDatum(23, 12, 2026), 1, 0, "Bäume\r\nSüßigkeiten"});
  AddAufgabe({"Geschenke einpacken", CDatum(), CDatum(24, 12, 2026), 0, 0, "Papier"});
  AddSpezialDay({"Anna Müller", CDatum(20, 12, 1980)});
  AddSpezialDay({"Jörg und Eva", CDatum(2, 6, 2001), CSpezialDay::kHochzeitstag});
  PrintPage<CAufgabenDlg>(2, ID_AUFGABEN_DRUCKEN);
  PrintPage<CGeburtstageDlg>(6, ID_GEBURTSTAGE_DRUCKEN);
}

}  // namespace
}  // namespace guitest
