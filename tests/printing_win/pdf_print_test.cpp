// A list, a day and a small month printed on the default printer without a
// dialog, as automation prints. On the test machines that printer is the
// CUPS queue "PDF" (scripts/print-queue.sh); check_pdf.sh reads back the PDF
// files they make.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "framework/dialog.h"
#include "framework/dialog_template.h"
#include "framework/font.h"
#include "framework/select_object.h"
#include "framework/text.h"
#include "framework/text_draw.h"
#include "printing/print_device.h"
#include "printing/print_job.h"
#include "printing/print_list.h"
#include "res/resource.h"
#include "tests/support/gui/gui_support.h"
#include "views/common/small_month_ctrl.h"
#include "views/common/sort_list_ctrl.h"
#include "views/day/day_container.h"

namespace guitest {
namespace {

constexpr int kList = 1051;

std::vector<BYTE> HostTemplate() {
  fw::CDialogTemplate t(WS_POPUP, 0, 0, 200, 100);
  t.Add("SysListView32", "", kList, 5, 5, 190, 90, LVS_REPORT);
  return t.Bytes();
}

// The rows one page of the printer takes at 10 points within the print
// area, as PrintList counts.
int RowsPerPrinterPage(printing::IPrintDevice& device) {
  fw::CFont font;
  font.CreatePointFont(printing::kListFace, 10, device.Dc());
  // Declared after the font and therefore destroyed before it: a font must not be deleted while it
  // is still selected into a context.
  fw::CSelectObject select(device.Dc(), font);
  // The sample has a capital and a letter reaching below the line. LineHeight adds a fifth to it,
  // so a text 50 pixels high gives lines of 60.
  const int line = printing::LineHeight(fw::MeasureText(device.Dc(), "aBq").cy);
  return printing::RowsPerPage(printing::PrintArea({}, device.Metrics()).Height(), line);
}

std::string Token() {
  wchar_t value[64] = {};
  const DWORD n = GetEnvironmentVariableW(L"LUMIDAR_PDF_TOKEN", value, 64);
  // The call returns 0 for an unset variable and the size it would need when the buffer is too
  // small. Up to 63 characters are therefore accepted, and anything else falls back to "lokal".
  return n > 0 && n < 64 ? fw::Narrow(value) : "lokal";
}

TEST(PdfPrint, ListOnTheDefaultPrinterFillsExactlyTwoPages) {
  if (printing::DefaultPrinterName().empty()) {
    GTEST_SKIP() << "Kein Drucker eingerichtet; scripts/print-queue.sh richtet die PDF-Warteschlange ein.";
  }
  // Opened just to count the rows a page holds and closed again before the list is printed, so the
  // print below opens its own device.
  auto probe = printing::DefaultPrinterDevice(printing::kPortrait);
  ASSERT_NE(probe, nullptr) << "the default printer does not open";
  const int perPage = RowsPerPrinterPage(*probe);
  probe.reset();
  // RowsPerPage gives at least 1 even for a page with no room. At that minimum, two pages would
  // not show that the rows fill a page.
  ASSERT_GT(perPage, 1);

  InitControls();
  TemplateHost host{HostTemplate()};
  ASSERT_TRUE(host.Create());
  CSortListCtrl list;
  ASSERT_TRUE(list.SubclassList(kList, host.Handle()));
  list.SetColumnCount(3);
  list.SetColumn(0, "Aufgabe", LVCFMT_LEFT, 0);
  list.SetColumn(1, "Fällig", LVCFMT_LEFT, 2);
  list.SetColumn(2, "Nr.", LVCFMT_RIGHT, 1);
  // Exactly twice the rows of a page: at 60 per page that is 120, and one more would start a third
  // page. The header lines are already taken off in perPage.
  for (int i = 0; i < 2 * perPage; ++i) {
    const int row = list.InsertRow(i % 2 ? "Äpfel und Öl für Jörg" : "Grüße an Müßig");
    list.SetCellText(row, 1, "24.12.2026");
    list.SetCellText(row, 2, std::to_string(i + 1));
  }
  const std::string title = "Drucktest " + Token();
  // The function passed last supplies the device, so no dialog asks for a printer. The result
  // tells that the job went through; the number of pages is not checked here.
  EXPECT_TRUE(list.Print(title, printing::kPortrait, 10, {},
                         [](int orientation) { return printing::DefaultPrinterDevice(orientation); }));
}

bool HasPrinter() { return !printing::DefaultPrinterName().empty(); }

// The button is a placeholder: CreateOnControl takes its id to find where the day view goes.
std::vector<BYTE> DayHostTemplate() {
  fw::CDialogTemplate t(WS_POPUP, 0, 0, 400, 400);
  t.Add("Button", "", IDC_TAG_ANSICHT, 5, 5, 300, 380, BS_OWNERDRAW);
  return t.Bytes();
}

TEST(PdfPrint, DayOnTheDefaultPrinterIsOnePage) {
  if (!HasPrinter()) GTEST_SKIP() << "Kein Drucker eingerichtet.";
  InitControls();
  TemplateHost host{DayHostTemplate()};
  ASSERT_TRUE(host.Create());
  CLumidarDayContainer day;
  ASSERT_TRUE(day.CreateOnControl(host.Handle(), IDC_TAG_ANSICHT));
  day.SetWorkingHours(CZeit(8, 0), CZeit(18, 0));
  // Add returns 0 for all three entries, so 0 means success and is not a position. This entry has
  // no times, unlike the two after it.
  ASSERT_EQ(day.Add(CZeit(), CZeit(), "Heiligabend", -1, RGB(210, 210, 160), RGB(210, 210, 160), -1, 1), 0);
  ASSERT_EQ(day.Add(CZeit(9, 0), CZeit(10, 30), "Zahnarzt Dr. Müller", -1, RGB(120, 170, 240),
                    RGB(255, 128, 128), 0, 0), 0);
  // Overlaps the entry before it from 9:30 to 10:30, so the printed day has to show two entries in
  // the same hour.
  ASSERT_EQ(day.Add(CZeit(9, 30), CZeit(11, 0), "Besprechung mit Jörg", -1, RGB(150, 220, 150),
                    RGB(32, 255, 128), 1, 0), 0);
  // The result is the number of pages printed, not a success flag.
  EXPECT_EQ(day.Print("Tagesdruck " + Token(), [](int orientation) { return printing::DefaultPrinterDevice(orientation); }),
            1);
  host.DestroyWindow();
}

// The month control is given no window here: it is filled and then draws straight into the job's
// context.
TEST(PdfPrint, SmallMonthOnTheDefaultPrinterIsOnePage) {
  if (!HasPrinter()) GTEST_SKIP() << "Kein Drucker eingerichtet.";
  CSmallLumidarCtrl month;
  ASSERT_TRUE(month.ShowMonth(CDatum(1, 12, 2026)));
  month.MarkDay(23, true, RGB(120, 170, 240));
  month.SetRedText(24, true);
  printing::CPrintJob job;
  ASSERT_TRUE(job.Begin("Monatsdruck " + Token(), printing::DefaultPrinterDevice(printing::kPortrait)));
  ASSERT_TRUE(job.NewPage());
  const geo::Rect page = job.Page();
  // Takes the left, top and right edge and returns the bottom it reached. On a page 4760 pixels
  // wide starting at 0, the month runs from 200 to 2380. A bottom below the starting line shows
  // that the month took up some height.
  const int bottom = month.PrintMonth(job.Dc(), page.left + 200, page.top + 200, page.left + (page.right - page.left) / 2);
  EXPECT_GT(bottom, page.top + 200);
  EXPECT_TRUE(job.End());
}

}  // namespace
}  // namespace guitest
