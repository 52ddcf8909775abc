/*
 * Draws one day into a page rectangle and hands back the geometry it used. The text is measured
 * with the page's own fonts first, the layout is computed from those sizes, and the drawing then
 * goes from back to front: title, all-day rows, half-hour grid, the timed entries over it and the
 * frame last. Nothing is kept between calls. The entries must already carry their StartZeile and
 * EndZeile, since they are read here and not laid out.
 */
#include "views/day/day_print.h"

#include "framework/dc_state.h"
#include "framework/font.h"
#include "framework/gdi_object.h"
#include "framework/rect.h"
#include "framework/text_draw.h"
#include "views/common/view_draw.h"
#include "views/day/day_draw.h"

namespace dayview {

namespace {

// Leaves the font selected in the DC. DT_NOPREFIX keeps an ampersand in an entry's text from being
// taken as an underline mark.
void Text(HDC dc, HFONT font, const std::string& text, const geo::Rect& r, UINT format) {
  SelectObject(dc, font);
  viewdraw::TextIn(dc, text, r, format | DT_NOPREFIX);
}

constexpr UINT kLine = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;

}  // namespace

PrintedPage DrawPrintedDay(HDC dc, const RECT& page, const std::string& title, const PrintedDay& day) {
  fw::CFont small, bold, large;
  small.CreatePointFont(CViewStyle::kFace, 9, dc);
  bold.CreateBoldOf(small);
  large.CreatePointFont(CViewStyle::kFace, 12, dc);
  fw::CPen grey = fw::MakePen(PS_SOLID, 2, RGB(128, 128, 128));

  // Declared after the fonts and the pen, so it is destroyed before them and they are no longer
  // selected when they are deleted.
  fw::CDcState state(dc);
  SelectObject(dc, large);
  const SIZE space = fw::MeasureText(dc, " ");
  const int timeWidth = fw::MeasureText(dc, " 00:00 ").cx;
  SelectObject(dc, small);
  const int letter = fw::MeasureText(dc, "A").cy;
  const PrintMetrics pm = MakePrintMetrics(space.cy, space.cx, timeWidth, letter);
  const PrintLayout pl = LayoutPrintedDay(fw::FromRect(page), pm, day.allDayCount);
  const int H = pm.H, S = pm.S, T = pm.T;

  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  Text(dc, bold, title, pl.title, DT_CENTER | kLine);

  // All-day rows.
  int next = 0;
  // next runs on across the rows, so the rows take the all-day entries in array order. If the
  // entries run out early, the remaining rows keep just their background.
  for (int k = 0; k < pl.allDayCount; ++k) {
    const geo::Rect row = PrintAllDayRow(pl, pm, k);
    viewdraw::FillPlain(dc, row, day.colours.areaOff);
    while (next < day.count && !day.entries[next].IsAllDay()) ++next;
    if (next >= day.count) continue;
    const CDayEntry& e = day.entries[next++];
    viewdraw::FillOutlined(dc, geo::Rect{pl.left + T, row.top, pl.right, row.bottom}, e.Farbe);
    Text(dc, small, e.Text, geo::Rect{pl.left + T + S, row.top + pm.inset, pl.right - S, row.bottom - pm.inset}, kLine);
  }
  if (pl.allDayCount > 0) viewdraw::Outline(dc, geo::Rect{pl.left, pl.allDayTop, pl.right, pl.gridTop});

  // The 48 half-hour rows.
  for (int r = 0; r < kRows; ++r) {
    const geo::Rect row = PrintTimeRow(pl, pm, r);
    const bool off = day.offRows[static_cast<size_t>(r)] != 0;
    viewdraw::FillPlain(dc, geo::Rect{pl.left, row.top, pl.left + T, row.bottom},
                        off ? day.colours.timeColumnOff : day.colours.timeColumn);
    const int line = row.bottom - 1;
    // The number waits for the odd row because its box reaches up over the even one, whose
    // background must be filled by then. Row 17 gives 17 / 2 = 8, drawn across rows 16 and 17,
    // beside the 00 that row 16 has drawn.
    if (r % 2 == 1) {
      // The hour in the middle of its two rows.
      Text(dc, large, std::to_string(r / 2), geo::Rect{pl.left, row.top - H, pl.left + T / 2 - S / 2, row.bottom},
           DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
      HLine(dc, pl.left + S / 2, pl.left + T - S / 2, line, grey);
    } else {
      HLine(dc, pl.left + T / 2 + S / 2, pl.left + T - S / 2, line, grey);
      Text(dc, bold, "00", geo::Rect{pl.left + S + T / 2, row.top, pl.left + T, row.bottom},
           DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    }
    HLine(dc, pl.left + T + S / 2, pl.right - S, line, grey);
  }

  // Timed entries in the grid's columns.
  for (int i = 0; i < day.count; ++i) {
    const CDayEntry& e = day.entries[i];
    const geo::Rect box = PrintEntryBox(e, pl, pm, day.columns);
    if (box.Width() <= 0) continue;
    viewdraw::FillOutlined(dc, box, e.Farbe);
    const geo::Rect firstRow{box.left + 2 * S, pl.gridTop + H * e.StartZeile, box.right - 2 * S,
                             pl.gridTop + H * (e.StartZeile + 1)};
    bool wrap = false;
    // EndZeile is inclusive: rows 18 to 20 make 20 - 18 + 1 = 3, the least height at which a text
    // too wide for one line is broken over several. The small font must be selected before
    // measuring, as another may still be in the DC.
    if (e.EndZeile - e.StartZeile + 1 >= 3) {
      SelectObject(dc, small);
      wrap = fw::MeasureText(dc, e.Text).cx > firstRow.Width() - S;
    }
    if (wrap) {
      Text(dc, small, e.Text, geo::Rect{firstRow.left, box.top + pm.inset, firstRow.right, box.bottom},
           DT_LEFT | DT_WORDBREAK | DT_END_ELLIPSIS);
    } else {
      Text(dc, small, e.Text, firstRow, DT_LEFT | kLine);
    }
  }
  viewdraw::Outline(dc, pl.frame);
  return PrintedPage{pm, pl};
}

}  // namespace dayview
