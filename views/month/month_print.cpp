#include "views/month/month_print.h"

#include "framework/dc_state.h"
#include "framework/font.h"
#include "framework/text_draw.h"
#include "views/common/view_style.h"

namespace monthgrid {

namespace {

RECT ToRect(const Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

void Outline(HDC dc, const Rect& r) {
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
}

void FillPlain(HDC dc, const Rect& r, COLORREF colour) {
  SetDCBrushColor(dc, colour);
  const RECT rc = ToRect(r);
  FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void Text(HDC dc, const std::string& text, const Rect& r, UINT format) {
  RECT rc = ToRect(r);
  fw::DrawTextUtf8(dc, text, rc, format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

}  // namespace

PrintGeometry DrawPrintedMonth(HDC dc, const RECT& page, const PrintedMonth& m) {
  fw::CFont small, bold, large;
  small.CreatePointFont(CViewStyle::kFace, 8, dc);
  bold.CreateBoldOf(small);
  large.CreatePointFont(CViewStyle::kFace, 11, dc, FW_BOLD);

  fw::CDcState state(dc);
  SelectObject(dc, large);
  const int letter = fw::MeasureText(dc, "A").cx;
  const PrintGeometry p = LayoutPrintedMonth(Rect{page.left, page.top, page.right, page.bottom}, letter);

  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  Text(dc, TitleText(m.month), p.title, DT_CENTER);

  Cells cells{};
  const CDatum first = FirstShownDate(m.month);
  FillCells(m.entries, m.count, first, cells);

  for (int row = 0; row < kWeeks; ++row) {
    for (int column = 0; column < kDaysPerWeek; ++column) {
      const Rect cell = PrintCellRect(p, row, column);
      Outline(dc, cell);
      const int day = DayIndexAt(row, column, m.scroll);
      if (day >= kCells) continue;
      CDatum date = first;
      date.AddDays(day);
      const bool shownMonth = date.GetMonth() == m.month.GetMonth();
      Outline(dc, PrintBandRect(cell, p));
      SelectObject(dc, date == m.today ? bold.Handle() : small.Handle());
      SetTextColor(dc, shownMonth ? RGB(0, 0, 0) : RGB(0x80, 0x80, 0x80));
      Text(dc, BandText(m.weekdayNames[static_cast<size_t>(column)], date), PrintBandRect(cell, p), DT_CENTER);

      SelectObject(dc, small);
      SetTextColor(dc, RGB(0, 0, 0));
      for (int i = 0; i < kLines; ++i) {
        const int value = cells[static_cast<size_t>(day)][static_cast<size_t>(i)];
        if (value == kEmpty) continue;
        const Rect text = PrintLineTextRect(cell, p, i);
        if (value == kOverflow) {
          Text(dc, m.overflowText, text, DT_RIGHT);
          continue;
        }
        const MonthEntry& e = m.entries[value];
        const int height = fw::MeasureText(dc, e.Text).cy;
        FillPlain(dc, PrintBarRect(cell, p, i, height), e.Farbe);
        Text(dc, e.Text, text, DT_LEFT | DT_END_ELLIPSIS);
      }
    }
  }
  return p;
}

}  // namespace monthgrid
