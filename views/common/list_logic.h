#pragma once
// What the program's list controls compute without a window: sorting by
// column type, column widths, the markup prefixes of owner-drawn rows and
// the cell spans of a printed row. The window classes (CSortListCtrl,
// CMarkupListCtrl) only read their cells, draw and forward input.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lists {

// Cells are read back through a buffer of 80 characters.
constexpr int kCellBufferChars = 80;

// Sort types of a column.
enum SortType : int {
  kSortText = 0,        // upper case, byte by byte, ascending
  kSortNumber = 1,      // leading decimal number, ascending
  kSortDate = 2,        // "d.m[.y]"; no date before every date
  kSortTime = 3,        // "h:m" or "h"; empty (unset) before every time
  kSortBirthday = 4,    // dates by month and day only
  kSortNumberDown = 5,  // leading decimal number, descending
};

// A cell text as the lists compare it: its Windows-1252 bytes (the bytes
// the records hold) in upper case, letters with accents included ("ä"
// becomes "Ä", "ÿ" becomes "Ÿ"; "ß" stays).
std::string SortKeyText(std::string_view utf8);

// The decimal number at the start of the text (blanks, sign, digits, a
// fraction after "."); 0 when there is none.
double LeadingNumber(std::string_view text);

// Three-way comparison (<0, 0, >0) of two cell texts of a column of the
// given sort type, on their SortKeyText; an unknown type makes all rows
// equal.
int CompareCells(int sortType, std::string_view a, std::string_view b);

using MeasureFn = std::function<int(std::string_view)>;

// Preferred width from the column's header and all its cells: the widest
// plus 32 pixels.
constexpr int kAutoSizePadding = 32;
int AutoColumnWidth(std::string_view header, const std::vector<std::string>& cells, const MeasureFn& measure);
// The distinct cells that can be the widest, for measuring a long column
// cheaply: those whose estimated width is within `slack` pixels of the
// widest estimate (an estimate from the font's character widths is never
// far from the measured width), widest estimate first (ties in their
// order), at most `limit` of them.
std::vector<std::string> WidestCandidates(const std::vector<std::string>& cells, const MeasureFn& estimate,
                                          int slack, size_t limit);

// Preferred widths from one sample text per column: the sample's width plus
// 30 pixels for the first column and plus 14 for the others. A column
// without a sample measures as an empty text.
std::vector<int> SampleColumnWidths(const std::vector<std::string>& samples, int columnCount,
                                    const MeasureFn& measure);

// The widths the columns take in a client area of the given width. Empty
// when the preferred widths sum to 0 (nothing changes). At or above the
// client width every column keeps its preferred width (the list scrolls);
// below it stretchColumn -1 shares the extra width in proportion, otherwise
// that column alone takes it (less 2 pixels). A stretch column outside the
// columns takes nothing.
std::vector<int> DistributeWidths(const std::vector<int>& preferred, int clientWidth, int stretchColumn);

// Markup at the start of a cell of an owner-drawn list.
enum class RowKind { Normal, Group, Line };
enum class CellColour { Default, Green, Red };

// Colours, as 0x00BBGGRR.
constexpr std::uint32_t kGroupBandColour = 0xFFCCA4;  // RGB(164, 204, 255)
constexpr std::uint32_t kGroupTextColour = 0x000000;
constexpr std::uint32_t kGreenTextColour = 0x209000;  // RGB(0, 144, 32)
constexpr std::uint32_t kRedTextColour = 0x0000C0;    // RGB(192, 0, 0)

// "<group>" or "<line>" at the start of the first cell, without regard to case.
RowKind RowKindOf(std::string_view firstCell);
// The title of a group row: the text after "<group>".
std::string GroupTitle(std::string_view firstCell);

struct CellMarkup {
  bool bold = false;
  CellColour colour = CellColour::Default;
  std::string text;  // what is shown
};
// An optional "<b>", then an optional "<green>" or "<red>", then the
// optional end-of-tags mark "<>"; everything after is shown as it stands.
CellMarkup ParseCell(std::string_view cell);

// The text a markup cell shows, as used for sorting, measuring and
// printing: "<b>", then "<green>"/"<red>", then "<group>" and the end-of-tags
// mark are removed; a "<line>" cell gives the empty text.
std::string StripCellTags(std::string_view cell);

// Width of a markup cell's text as printed: StripCellTags measured; a
// "<line>" cell measures 0.
int MeasureMarkupCell(std::string_view cell, const MeasureFn& measure);

// User text (a task name, a group name) put into a markup cell after the
// program's own tags: shows exactly as typed, whatever it starts with.
// Text that starts with "<" gets the end-of-tags mark "<>" before it.
std::string CellLiteral(std::string_view userText);

// One printed cell: [left, right); empty when cut off by the row's edge.
struct CellSpan {
  int left = 0;
  int right = 0;
  bool Empty() const { return right <= left; }
};
// Cells from the row's left edge, each as wide as its column and cut at the
// right edge, the next one starting after the gap.
std::vector<CellSpan> PrintCellSpans(int rowLeft, int rowRight, const std::vector<int>& widths, int gap);

}  // namespace lists
