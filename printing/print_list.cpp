/*
 * Prints a table over as many pages as its rows need. PrintList starts a CPrintJob, lets FitTable
 * settle font size and column widths by measuring through the two helpers, then works out the rows
 * per page and draws page by page. The row source measures and draws its own cells. Measuring uses
 * the job's device context, so it comes after the first NewPage.
 */
#include "printing/print_list.h"

#include "framework/font.h"
#include "framework/rect.h"
#include "framework/select_object.h"
#include "framework/text_draw.h"
#include "printing/print_job.h"

namespace printing {

namespace {

// Columns from their widest text at a size, measured in the list font.
std::vector<int> ColumnWidthsAt(IPrintRows& rows, HDC dc, int points) {
  fw::CFont font;
  font.CreatePointFont(kListFace, points, dc);
  fw::CSelectObject select(dc, font);
  const int halfA = fw::MeasureText(dc, "A").cx / 2;
  const int rowCount = rows.PrintRowCount();
  std::vector<int> widths;
  for (int c = 0; c < rows.PrintColumnCount(); ++c) {
    std::vector<int> texts;
    texts.reserve(static_cast<size_t>(rowCount) + 1);
    // Row -1 stands for the column titles, so a title wider than its data counts too; hence the
    // one extra place reserved.
    for (int r = -1; r < rowCount; ++r) texts.push_back(rows.MeasurePrintCell(dc, r, c));
    widths.push_back(ColumnWidth(texts, halfA));
  }
  return widths;
}

// Columns stand a letter apart, so no two texts run together.
int GapAt(HDC dc, int points) {
  fw::CFont font;
  font.CreatePointFont(kListFace, points, dc);
  fw::CSelectObject select(dc, font);
  return fw::MeasureText(dc, "A").cx;
}

}  // namespace

bool PrintList(IPrintRows& rows, const std::string& title, int orientation, int fontSize, const MarginsMm& margins,
               const DeviceFactory& device) {
  const int rowCount = rows.PrintRowCount();
  // Checked before the job exists, so an empty list brings up no dialog.
  if (rowCount <= 0) return false;

  CPrintJob job;
  job.SetListMode(true);
  job.SetFontSize(fontSize);
  job.SetFitToWidth(true);
  const bool begun = device ? job.Begin(title, device(orientation)) : job.Begin(title, orientation);
  if (!begun || !job.NewPage()) return false;

  HDC dc = job.Dc();
  const int saved = SaveDC(dc);
  const geo::Rect area = job.PrintArea(margins);
  // Size and fitting are read back from the job, because the user may have changed them in the
  // dialog.
  const FittedTable table = FitTable(
      job.FontSize(), job.FitToWidth(), area.Width(), [&](int points) { return ColumnWidthsAt(rows, dc, points); },
      [&](int points) { return GapAt(dc, points); });

  fw::CFont font;
  font.CreatePointFont(kListFace, table.points, dc);
  SelectObject(dc, font);
  const int lineHeight = LineHeight(fw::MeasureText(dc, "aBq").cy);
  const int perPage = RowsPerPage(area.Height(), lineHeight);
  const int pages = PageCount(rowCount, perPage);

  for (int page = 1; page <= pages; ++page) {
    // A failing page has already let the device go.
    if (page > 1 && !job.NewPage()) return false;
    // Some drivers reset the device context with each page.
    SelectObject(dc, font);
    // Bands 0 to 2 hold the header, the separator and the column titles; the data rows start at
    // band kHeaderLines.
    job.Header(fw::ToRect(Band(area, lineHeight, 0)), page, pages, title, table.points);
    rows.DrawPrintSeparator(dc, fw::ToRect(Band(area, lineHeight, 1)));
    rows.DrawPrintRow(dc, fw::ToRect(Band(area, lineHeight, 2)), table.widths, table.gap, -1, false);
    const RowRange range = PageRows(page, perPage, rowCount);
    for (int row = range.first; row < range.end; ++row) {
      const int line = row - range.first;
      rows.DrawPrintRow(dc, fw::ToRect(Band(area, lineHeight, kHeaderLines + line)), table.widths, table.gap, row,
                        line % 2 == 1);
    }
  }
  // Put the device's own font back before ours goes.
  RestoreDC(dc, saved);
  // End lets the device go, so the restore has to come before it.
  return job.End();
}

}  // namespace printing
