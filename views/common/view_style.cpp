/*
 * Makes the fonts, pens and brushes of the calendar style and derives its metrics from the label
 * font. Realize runs MakeObjects first, which skips what already exists, so a later call on
 * another DC keeps the fonts made with the first one and only measures again.
 */
#include "views/common/view_style.h"

#include "framework/select_object.h"
#include "framework/text_draw.h"

void CViewStyle::MakeObjects(HDC dc) {
  if (!smallFont_) smallFont_.CreatePointFont(kFace, 8, dc);
  // Derived from the small font, so it has to come after it; a font that failed is tried again at
  // the next Realize.
  if (!smallBoldFont_ && smallFont_) smallBoldFont_.CreateBoldOf(smallFont_);
  if (!labelFont_) labelFont_.CreatePointFont(kFace, 11, dc, FW_BOLD);
  // This one brush stands for the whole set below: once it exists, none of them is made again.
  if (timeColumnBrush_) return;
  const Colours& c = colours_;
  timeColumnBrush_ = fw::MakeSolidBrush(c.timeColumn);
  areaBrush_ = fw::MakeSolidBrush(c.area);
  selectionBrush_ = fw::MakeSolidBrush(c.selection);
  timeColumnOffBrush_ = fw::MakeSolidBrush(c.timeColumnOff);
  areaOffBrush_ = fw::MakeSolidBrush(c.areaOff);
  timeColumnPen_ = fw::MakePen(PS_SOLID, 1, c.timeColumn);
  areaPen_ = fw::MakePen(PS_SOLID, 1, c.area);
  selectionPen_ = fw::MakePen(PS_SOLID, 1, c.selection);
  timeColumnOffPen_ = fw::MakePen(PS_SOLID, 1, c.timeColumnOff);
  areaOffPen_ = fw::MakePen(PS_SOLID, 1, c.areaOff);
  timeLinePen_ = fw::MakePen(PS_SOLID, 1, c.timeLine);
  areaLinePen_ = fw::MakePen(PS_SOLID, 1, c.areaLine);
  timeLineOffPen_ = fw::MakePen(PS_SOLID, 1, c.timeLineOff);
  areaLineOffPen_ = fw::MakePen(PS_SOLID, 1, c.areaLineOff);
}

bool CViewStyle::Realize(HDC dc) {
  MakeObjects(dc);
  // On failure the metrics keep their previous values.
  if (!labelFont_ || !smallFont_) return false;
  fw::CSelectObject font(dc, labelFont_);
  const SIZE space = fw::MeasureText(dc, " ");
  margin_ = space.cx;
  textHeight_ = space.cy;
  timeColumnWidth_ = fw::MeasureText(dc, " 00:00 ").cx;
  // A quarter more than the text, rounded down: 13 gives 16.
  rowHeight_ = textHeight_ * 5 / 4;
  return true;
}
