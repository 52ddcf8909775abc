#pragma once
// The one-day list without a window: the sort by start time, the number of
// text lines of each entry, the boxes, the scroll limits, the hit test and
// the printed day in a rectangle (compact when the rectangle is narrow).
#include <functional>
#include <string>
#include <vector>

#include "geometry/rect.h"
#include "views/common/day_entry.h"

namespace onedaylist {

constexpr int kMaxEntries = 100;
// Room right of a done entry's text for the done mark.
constexpr int kDoneMarkRoom = 20;

// Sorts by start time with an exchange sort; a missing start time comes
// before every time.
void SortByStart(CDayEntry* entries, int count);

struct Metrics {
  int margin = 0;           // the style's margin
  int rowHeight = 0;        // the style's row height
  int lineHeight = 1;       // one word-wrapped line in the small font
  int timeColumnWidth = 0;  // width of "00:00X" plus the margin
  int seriesMarkRoom = 0;   // taken from the text of an occurrence of a series by its mark
};

// The width an entry's text is word-wrapped in (its text box, for measuring).
geo::Rect MeasureRect(const geo::Rect& inner, const Metrics& m, bool done);
// The text lines of every entry, at least 1, stored in its Spannweite.
// `measure` gives the height of a word-wrapped text in a width.
using MeasureHeight = std::function<int(const std::string& text, int width)>;
void CountLines(CDayEntry* entries, int count, const geo::Rect& inner, const Metrics& m, const MeasureHeight& measure);

// Full entry lines below the title band.
int VisibleLines(int innerHeight, int rowHeight);
// Pixel height of an entry of so many lines.
int EntryHeight(int lines, const Metrics& m);
// The largest first visible entry: the first from which the remaining
// entries fit; never beyond the last entry.
int MaxFirstVisible(const CDayEntry* entries, int count, int visibleLines);

struct EntryBoxes {
  geo::Rect time;  // the start time column
  geo::Rect box;   // the coloured box, outlined
  geo::Rect text;  // the text inside the box
  int height = 0;
};
// The boxes of an entry drawn `offset` pixels below the inner top.
EntryBoxes BoxesAt(const geo::Rect& inner, const Metrics& m, int offset, int lines, bool done);
// x of the done mark: behind the text of a one-line entry, else at the right.
int DoneMarkX(const EntryBoxes& b, const Metrics& m, int lines, int textWidth);

// The title band.
geo::Rect TitleRect(const geo::Rect& inner, const Metrics& m);

struct Hit {
  int entry = -1;
  bool title = false;
};
Hit HitTest(const CDayEntry* entries, int count, int firstVisible, const geo::Rect& inner, const Metrics& m, int x,
            int y);

// "14:00" of a start time, "" without one.
std::string StartText(const CZeit& start);

// ---- Printing into a rectangle ------------------------------------------------------

struct PrintMetrics {
  int S = 0, H = 0;          // width and height of " " in the 12 point font
  int timeColumn = 0;        // " 00:00-00:00 Uhr ", or " 00:00  " when compact
  bool compact = false;      // the full time column takes more than a third of the width
  int a = 0, c = 0, f = 0;   // width and height of "A" in the 9 point font, c / 8
};
PrintMetrics MakePrintMetrics(int spaceWidth12, int spaceHeight12, int fullTimeWidth12, int compactTimeWidth12,
                              int letterWidth9, int letterHeight9, int rectWidth);

struct PrintLayout {
  geo::Rect title;
  int listTop = 0;
  geo::Rect frame;
};
PrintLayout LayoutPrint(const geo::Rect& r, const PrintMetrics& pm);
// Untimed entries first, then the timed ones, each in array order.
std::vector<int> PrintOrder(const CDayEntry* entries, int count);
// Right-aligned in the time column: the start alone when compact, else
// start and end (the start alone when there is no end).
std::string PrintTimeText(const CDayEntry& entry, bool compact);
// The text of an entry at y (word-wrapped; measured in the same rectangle),
// its box of text height w and its time column.
geo::Rect PrintTextRect(const geo::Rect& r, const PrintMetrics& pm, int y);
geo::Rect PrintBoxRect(const geo::Rect& r, const PrintMetrics& pm, int y, int w);
geo::Rect PrintTimeRect(const geo::Rect& r, const PrintMetrics& pm, int y);

}  // namespace onedaylist
