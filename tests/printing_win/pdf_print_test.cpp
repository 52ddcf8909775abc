// A list printed on the default printer without a dialog, as automation
// prints. On the test machines that printer is the CUPS queue "PDF"
// (scripts/print-queue.sh); check_pdf.sh reads back the PDF it makes.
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
#include "printing/print_list.h"
#include "tests/framework/gui_support.h"
#include "views/common/sort_list_ctrl.h"

namespace guitest {
namespace {

constexpr int kList = 1051;

class Host : public fw::CDialog {
 public:
  Host() : CDialog(Template()) {}
  static std::vector<BYTE> Template() {
    fw::CDialogTemplate t(WS_POPUP, 0, 0, 200, 100);
    t.Add("SysListView32", "", kList, 5, 5, 190, 90, LVS_REPORT);
    return t.Bytes();
  }
  void OnOK() override {}
  void OnCancel() override {}
};

// The rows one page of the printer takes at 10 points, as PrintList counts.
int RowsPerPrinterPage(printing::IPrintDevice& device) {
  fw::CFont font;
  font.CreatePointFont(printing::kListFace, 10, device.Dc());
  fw::CSelectObject select(device.Dc(), font);
  const int line = printing::LineHeight(fw::MeasureText(device.Dc(), "aBq").cy);
  return printing::RowsPerPage(device.Metrics().height, line);
}

std::string Token() {
  wchar_t value[64] = {};
  const DWORD n = GetEnvironmentVariableW(L"LUMIDAR_PDF_TOKEN", value, 64);
  return n > 0 && n < 64 ? fw::Narrow(value) : "lokal";
}

TEST(PdfPrint, ListOnTheDefaultPrinterFillsExactlyTwoPages) {
  if (printing::DefaultPrinterName().empty()) {
    GTEST_SKIP() << "Kein Drucker eingerichtet; scripts/print-queue.sh richtet die PDF-Warteschlange ein.";
  }
  auto probe = printing::DefaultPrinterDevice(printing::kPortrait);
  ASSERT_NE(probe, nullptr) << "the default printer does not open";
  const int perPage = RowsPerPrinterPage(*probe);
  probe.reset();
  ASSERT_GT(perPage, 1);

  InitControls();
  Host host;
  ASSERT_TRUE(host.Create());
  CSortListCtrl list;
  ASSERT_TRUE(list.SubclassList(kList, host.Handle()));
  list.SetColumnCount(3);
  list.SetColumn(0, "Aufgabe", LVCFMT_LEFT, 0);
  list.SetColumn(1, "Fällig", LVCFMT_LEFT, 2);
  list.SetColumn(2, "Nr.", LVCFMT_RIGHT, 1);
  for (int i = 0; i < 2 * perPage; ++i) {
    const int row = list.InsertRow(i % 2 ? "Äpfel und Öl für Jörg" : "Grüße an Müßig");
    list.SetCellText(row, 1, "24.12.2026");
    list.SetCellText(row, 2, std::to_string(i + 1));
  }
  const std::string title = "Drucktest " + Token();
  EXPECT_TRUE(list.Print(title, printing::kPortrait, 10, {},
                         [](int orientation) { return printing::DefaultPrinterDevice(orientation); }));
}

}  // namespace
}  // namespace guitest
