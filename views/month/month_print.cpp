/*
 * Draws one month on a page: the title, then for each cell its outline, day-number band and entry
 * lines. The layout functions first work out the geometry, the first day and the line table; the
 * loop then turns each cell into a day index and paints what the table holds for it.
 */
#include "views/month/month_print.h"

#include "framework/dc_state.h"
#include "framework/font.h"
#include "framework/rect.h"
#include "framework/text_draw.h"
#include "views/common/view_draw.h"
#include "views/common/view_style.h"

namespace monthgrid {

namespace {

void Text(HDC dc, const std::string& text, const geo::Rect& r, UINT format) {
  viewdraw::TextIn(dc, text, r, format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

}  // namespace

PrintGeometry DrawPrintedMonth(HDC dc, const RECT& page, const PrintedMonth& m) {
  fw::CFont small, bold, large;
  small.CreatePointFont(CViewStyle::kFace, 8, dc);
  bold.CreateBoldOf(small);
  large.CreatePointFont(CViewStyle::kFace, 11, dc, FW_BOLD);

  // Declared after the fonts so that it is destroyed before them: a font must not be deleted while
  // it is still selected into a device context.
  fw::CDcState state(dc);
  SelectObject(dc, large);
  const int letter = fw::MeasureText(dc, "A").cx;
  const PrintGeometry p = LayoutPrintedMonth(fw::FromRect(page), letter);

  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  Text(dc, TitleText(m.month), p.title, DT_CENTER);

  // A zero here would mean entry 0, since kEmpty is -1, so the loop relies on FillCells to mark
  // the free lines.
  Cells cells{};
  const CDatum first = FirstShownDate(m.month);
  FillCells(m.entries, m.count, first, cells);

  for (int row = 0; row < kWeeks; ++row) {
    for (int column = 0; column < kDaysPerWeek; ++column) {
      const geo::Rect cell = PrintCellRect(p, row, column);
      viewdraw::Outline(dc, cell);
      const int day = DayIndexAt(row, column, m.scroll);
      // With scroll 1 the last row starts at day 42, past the table, so its cells keep just the
      // outline.
      if (day >= kCells) continue;
      CDatum date = first;
      date.AddDays(day);
      const bool shownMonth = date.GetMonth() == m.month.GetMonth();
      viewdraw::Outline(dc, PrintBandRect(cell, p));
      SelectObject(dc, date == m.today ? bold.Handle() : small.Handle());
      SetTextColor(dc, shownMonth ? RGB(0, 0, 0) : RGB(0x80, 0x80, 0x80));
      Text(dc, BandText(m.weekdayNames[static_cast<size_t>(column)], date), PrintBandRect(cell, p), DT_CENTER);

      // The band may have left bold or grey set, and the text height measured below must come from
      // the small font.
      SelectObject(dc, small);
      SetTextColor(dc, RGB(0, 0, 0));
      for (int i = 0; i < kLines; ++i) {
        const int value = cells[static_cast<size_t>(day)][static_cast<size_t>(i)];
        if (value == kEmpty) continue;
        const geo::Rect text = PrintLineTextRect(cell, p, i);
        if (value == kOverflow) {
          Text(dc, m.overflowText, text, DT_RIGHT);
          continue;
        }
        const MonthEntry& e = m.entries[value];
        const int height = fw::MeasureText(dc, e.Text).cy;
        // The bar is filled before the text is drawn, or it would cover it.
        viewdraw::FillPlain(dc, PrintBarRect(cell, p, i, height), e.Farbe);
        Text(dc, e.Text, text, DT_LEFT | DT_END_ELLIPSIS);
      }
    }
  }
  return p;
}

}  // namespace monthgrid
