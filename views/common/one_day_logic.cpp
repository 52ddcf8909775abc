/*
 * Turns an array of day entries into the geometry and strings of a one-day list, on screen and in
 * print, using numbers alone and no device context. CountLines stores each entry's wrapped line
 * count in Spannweite; MaxFirstVisible and HitTest read it back, so it has to run again when the
 * texts or the width change. BoxesAt is the one source of the screen boxes, and MeasureRect takes
 * its width from there. The print functions share one PrintMetrics and return rectangles for a
 * given y.
 */
#include "views/common/one_day_logic.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace onedaylist {

// Equal start times are never exchanged with each other directly, yet their order can still
// change: 10:00 A, 10:00 B, 09:00 C ends as C, B, A.
void SortByStart(CDayEntry* entries, int count) {
  for (int i = 0; i + 1 < count; ++i) {
    for (int j = i + 1; j < count; ++j) {
      // CZeit orders a missing time before every time.
      if (entries[j].Beginn < entries[i].Beginn) std::swap(entries[i], entries[j]);
    }
  }
}

geo::Rect MeasureRect(const geo::Rect& inner, const Metrics& m, bool done) {
  // Where the text is drawn, so a wrapped text never runs out of its box.
  const geo::Rect text = BoxesAt(inner, m, 0, 1, done).text;
  // Only left and right come from the text box. The offset 0 and the single line passed above
  // affect the vertical edges alone.
  return geo::Rect{text.left, inner.top, text.right, inner.bottom};
}

void CountLines(CDayEntry* entries, int count, const geo::Rect& inner, const Metrics& m, const MeasureHeight& measure) {
  // At least 1, because the height is divided by it below.
  const int lineHeight = std::max(m.lineHeight, 1);
  for (int i = 0; i < count; ++i) {
    CDayEntry& e = entries[i];
    const geo::Rect r = MeasureRect(inner, m, e.Erledigt != 0);
    const int width = r.Width() - (e.Vorkommen.IsEmpty() ? 0 : m.seriesMarkRoom);
    // Without a measure function every entry counts as one line. The width is kept at 1 or more
    // even when the series mark takes all the room.
    const int height = measure ? measure(e.Text, std::max(width, 1)) : lineHeight;
    // Integer division drops a partial line: a height of 45 with lines of 13 gives 3.
    e.Spannweite = std::max(1, height / lineHeight);
  }
}

int VisibleLines(int innerHeight, int rowHeight) {
  if (rowHeight <= 0) return 0;
  // One row is taken off for the title band: 210 pixels with rows of 20 give 190 / 20 = 9.
  return std::max(0, (innerHeight - rowHeight) / rowHeight);
}

// The first line takes a full row and each further one only a text line: with a row of 20 and
// lines of 13, three lines need 46.
int EntryHeight(int lines, const Metrics& m) { return m.rowHeight + (std::max(lines, 1) - 1) * m.lineHeight; }

int MaxFirstVisible(const CDayEntry* entries, int count, int visibleLines) {
  if (count <= 0) return 0;
  // Lines from k to the end, for k counting up.
  int rest = 0;
  for (int i = 0; i < count; ++i) rest += std::max(entries[i].Spannweite, 1);
  int k = 0;
  // Drops entries from the front until the rest fits. Line counts 1, 3, 2 with 4 visible lines go
  // from 6 to 5 to 2, so the result is 2.
  while (k < count && rest > visibleLines) {
    rest -= std::max(entries[k].Spannweite, 1);
    ++k;
  }
  // One entry taller than the list still stays reachable.
  return std::min(k, count - 1);
}

EntryBoxes BoxesAt(const geo::Rect& inner, const Metrics& m, int offset, int lines, bool done) {
  EntryBoxes b;
  b.height = EntryHeight(lines, m);
  const int left = inner.left + m.margin;
  const int right = inner.right - m.margin;
  // The boxes start a quarter line down but end at the full height, which leaves the gap between
  // one entry and the next.
  const int top = inner.top + offset + m.lineHeight / 4;
  const int bottom = inner.top + offset + b.height;
  b.time = geo::Rect{left, top, left + m.timeColumnWidth, bottom};
  b.box = geo::Rect{left + m.timeColumnWidth, top, right, bottom};
  b.text = geo::Rect{b.box.left + 3, b.box.top + 1, b.box.right - 3 - (done ? kDoneMarkRoom : 0), b.box.bottom - 1};
  return b;
}

int DoneMarkX(const EntryBoxes& b, const Metrics& m, int lines, int textWidth) {
  const int right = b.box.right;
  if (lines > 1) return right - 18;
  // The mark follows the text but stays inside the box. With the text at 60, a margin of 4 and the
  // box ending at 200, a width of 50 gives 114, while 150 is capped at 184.
  return std::min(b.text.left + textWidth + m.margin, right - 16);
}

geo::Rect TitleRect(const geo::Rect& inner, const Metrics& m) {
  return geo::Rect{inner.left, inner.top, inner.right, inner.top + m.rowHeight};
}

Hit HitTest(const CDayEntry* entries, int count, int firstVisible, const geo::Rect& inner, const Metrics& m, int x,
            int y) {
  Hit hit;
  // Tested on y alone, so a point above or beside the title band counts as the title too.
  if (y < inner.top + m.rowHeight) {
    hit.title = true;
    return hit;
  }
  int top = inner.top + m.rowHeight;
  // Walks the entries with the same heights that EntryHeight gives for drawing and stops at the
  // first one starting below the inner area. A negative firstVisible counts as 0.
  for (int i = std::max(firstVisible, 0); i < count && top < inner.bottom; ++i) {
    const int height = EntryHeight(entries[i].Spannweite, m);
    if (geo::Rect{inner.left, top, inner.right, top + height}.Contains(x, y)) {
      hit.entry = i;
      return hit;
    }
    top += height;
  }
  return hit;
}

std::string StartText(const CZeit& start) {
  if (start.IsNone()) return std::string();
  char text[16];
  std::snprintf(text, sizeof(text), "%02d:%02d", start.GetHour(), start.GetMinute());
  return text;
}

// ---- Printing into a rectangle ------------------------------------------------------

PrintMetrics MakePrintMetrics(int spaceWidth12, int spaceHeight12, int fullTimeWidth12, int compactTimeWidth12,
                              int letterWidth9, int letterHeight9, int rectWidth) {
  PrintMetrics pm;
  pm.S = spaceWidth12;
  pm.H = spaceHeight12;
  // Integer division: in a width of 300 a full column of 100 still fits, and 101 switches to
  // compact.
  pm.compact = fullTimeWidth12 > rectWidth / 3;
  pm.timeColumn = pm.compact ? compactTimeWidth12 : fullTimeWidth12;
  pm.a = letterWidth9;
  pm.c = letterHeight9;
  pm.f = letterHeight9 / 8;
  return pm;
}

PrintLayout LayoutPrint(const geo::Rect& r, const PrintMetrics& pm) {
  PrintLayout pl;
  // The first line of the rectangle stays blank, the title takes the second, and the list starts
  // after the third.
  pl.title = geo::Rect{r.left, r.top + pm.H, r.right, r.top + 2 * pm.H};
  pl.listTop = r.top + 3 * pm.H;
  pl.frame = geo::Rect{r.left + pm.a / 3, pl.listTop - pm.c / 6, r.right - pm.a / 3, r.bottom - pm.c / 6};
  return pl;
}

std::vector<int> PrintOrder(const CDayEntry* entries, int count) {
  std::vector<int> order;
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < count; ++i) {
      // Pass 0 collects the untimed indexes and pass 1 the timed ones, so the entries themselves
      // are not moved.
      if (entries[i].Beginn.IsNone() == (pass == 0)) order.push_back(i);
    }
  }
  return order;
}

std::string PrintTimeText(const CDayEntry& e, bool compact) {
  if (e.Beginn.IsNone()) return std::string();
  char text[48];
  if (compact) {
    std::snprintf(text, sizeof(text), "%02d:%02d  ", e.Beginn.GetHour(), e.Beginn.GetMinute());
  } else if (e.Ende.IsNone()) {
    std::snprintf(text, sizeof(text), "%02d:%02d Uhr    ", e.Beginn.GetHour(), e.Beginn.GetMinute());
  } else {
    // The trailing blanks are part of the right-aligned text and keep it off the entry's box.
    std::snprintf(text, sizeof(text), "%02d:%02d-%02d:%02d Uhr    ", e.Beginn.GetHour(), e.Beginn.GetMinute(),
                  e.Ende.GetHour(), e.Ende.GetMinute());
  }
  return text;
}

geo::Rect PrintTextRect(const geo::Rect& r, const PrintMetrics& pm, int y) {
  // One space inside the box on both sides.
  return geo::Rect{r.left + pm.timeColumn + pm.S, y, r.right - 3 * pm.S, r.bottom};
}

geo::Rect PrintBoxRect(const geo::Rect& r, const PrintMetrics& pm, int y, int w) {
  // Padded by f above and below the text: y 100, w 30 and f 2 give 98 to 133, the last pixel being
  // the + 1.
  return geo::Rect{r.left + pm.timeColumn, y - pm.f, r.right - 2 * pm.S, y + w + pm.f + 1};
}

geo::Rect PrintTimeRect(const geo::Rect& r, const PrintMetrics& pm, int y) {
  return geo::Rect{r.left, y, r.left + pm.timeColumn, y + pm.c};
}

}  // namespace onedaylist
