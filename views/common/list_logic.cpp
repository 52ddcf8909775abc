/*
 * Turns cell texts into a sort order, column widths, markup and printed cell spans. Text widths
 * come in through a callback, so nothing here needs a window. Comparing brings both cells to
 * upper-case code page bytes first and then reads them as the column's type demands. The markup
 * functions take tags off the front of a view in a fixed order, so a tag out of order stays
 * visible as text.
 */
#include "views/common/list_logic.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "calendar/datum.h"
#include "platform/codepage.h"

namespace lists {

namespace {

// Tags are written in lower case here because StartsWithTag lowers only the cell's side.
constexpr std::string_view kTagBold = "<b>";
constexpr std::string_view kTagGreen = "<green>";
constexpr std::string_view kTagRed = "<red>";
constexpr std::string_view kTagGroup = "<group>";
constexpr std::string_view kTagLine = "<line>";
// Ends the tags: "<><b>x" shows "<b>x", since bold is looked for before this mark and not after
// it.
constexpr std::string_view kEndOfTags = "<>";

// Changes A to Z only, whatever the locale, and leaves the bytes of UTF-8 letters alone.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithTag(std::string_view text, std::string_view tag) {
  if (text.size() < tag.size()) return false;
  for (size_t i = 0; i < tag.size(); ++i) {
    if (AsciiLower(text[i]) != tag[i]) return false;
  }
  return true;
}

// Removes the tag from the front when it is there.
bool TakeTag(std::string_view& text, std::string_view tag) {
  if (!StartsWithTag(text, tag)) return false;
  text.remove_prefix(tag.size());
  return true;
}

// Keeps fractions that a cast to int would lose: 2.5 - 2 gives 1, not 0.
int Sign(double d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

// memcmp compares unsigned bytes, so accented letters come after the ASCII ones. When one text
// begins with the other, the shorter is first: "AB" before "ABC". The test on `n` keeps a null
// pointer of an empty view away from memcmp.
int CompareBytes(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  const int c = n ? std::memcmp(a.data(), b.data(), n) : 0;
  if (c != 0) return c < 0 ? -1 : 1;
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// A text that is not a date gives the empty date.
CDatum ReadDate(const std::string& text) {
  CDatum d;
  if (!d.Parse(text)) d.Clear();
  return d;
}

// Empty or unreadable text gives the unset time.
CZeit ReadTime(const std::string& text) {
  CZeit t;
  if (!t.Parse(text)) t.SetNone();
  return t;
}

// An empty date counts as 0 and a set one as 1, so empty against set gives -1 and two empty ones
// 0. Only set dates reach the operator.
int CompareDates(const CDatum& a, const CDatum& b) {
  if (a.IsEmpty() || b.IsEmpty()) return (a.IsEmpty() ? 0 : 1) - (b.IsEmpty() ? 0 : 1);
  return a < b ? -1 : (b < a ? 1 : 0);
}

// The year plays no part: 24.12.1960 comes after 3.1.1999 because month 12 is greater than 1.
int CompareBirthdays(const CDatum& a, const CDatum& b) {
  if (a.IsEmpty() || b.IsEmpty()) return (a.IsEmpty() ? 0 : 1) - (b.IsEmpty() ? 0 : 1);
  if (a.GetMonth() != b.GetMonth()) return a.GetMonth() < b.GetMonth() ? -1 : 1;
  // GetDay already counts a day beyond the month's length as its last day.
  if (a.GetDay() != b.GetDay()) return a.GetDay() < b.GetDay() ? -1 : 1;
  return 0;
}

}  // namespace

std::string SortKeyText(std::string_view utf8) {
  std::string key = platform::Utf8ToAnsi(std::string(utf8));
  for (char& ch : key) {
    // Plain char may be signed; without the cast, bytes from 0x80 up would be negative and miss
    // the ranges below.
    const auto c = static_cast<unsigned char>(ch);
    // Capitals lie 0x20 lower: "ä" 0xE4 becomes 0xC4. 0xF7 is the division sign and must not turn
    // into the multiplication sign 0xD7.
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
      ch = static_cast<char>(c - 0x20);
    } else if (c == 0x9A || c == 0x9C || c == 0x9E) {  // š œ ž
      // These pairs lie only 0x10 apart: 0x9A becomes 0x8A.
      ch = static_cast<char>(c - 0x10);
    } else if (c == 0xFF) {  // ÿ
      // Subtracting 0x20 here would give 0xDF, which is "ß".
      ch = static_cast<char>(0x9F);
    }
  }
  return key;
}

// Reads " -3.25 kg" as -(3 + 2 * 0.1 + 5 * 0.01) = -3.25. A comma ends the number, so "1,5" gives
// 1.
double LeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  double value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') value = value * 10 + (text[i++] - '0');
  if (i < text.size() && text[i] == '.') {
    ++i;
    double scale = 0.1;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      value += (text[i++] - '0') * scale;
      scale /= 10;
    }
  }
  return negative ? -value : value;
}

int CompareCells(int sortType, std::string_view a, std::string_view b) {
  const std::string ua = SortKeyText(a);
  const std::string ub = SortKeyText(b);
  switch (sortType) {
    case kSortText:
      return CompareBytes(ua, ub);
    case kSortNumber:
      return Sign(LeadingNumber(ua) - LeadingNumber(ub));
    // The operands are swapped: 7 against 3 gives Sign(3 - 7) = -1, which puts 7 first.
    case kSortNumberDown:
      return Sign(LeadingNumber(ub) - LeadingNumber(ua));
    case kSortDate:
      return CompareDates(ReadDate(ua), ReadDate(ub));
    case kSortTime:
      return ReadTime(ua).Compare(ReadTime(ub));
    case kSortBirthday:
      return CompareBirthdays(ReadDate(ua), ReadDate(ub));
    default:
      return 0;
  }
}

int AutoColumnWidth(std::string_view header, const std::vector<std::string>& cells, const MeasureFn& measure) {
  // Starting with the header gives a column without cells a width too.
  int widest = measure(header);
  for (const std::string& cell : cells) widest = std::max(widest, measure(cell));
  return widest + kAutoSizePadding;
}

std::vector<std::string> WidestCandidates(const std::vector<std::string>& cells, const MeasureFn& estimate,
                                          int slack, size_t limit) {
  std::vector<std::pair<int, size_t>> ranked;  // estimate, index of the first such cell
  std::unordered_set<std::string_view> seen;
  int widest = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    // `seen` holds views into `cells`, so each distinct text is estimated once and not copied.
    if (!seen.insert(cells[i]).second) continue;
    ranked.emplace_back(estimate(cells[i]), i);
    widest = std::max(widest, ranked.back().first);
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> candidates;
  for (const auto& [width, index] : ranked) {
    // The order is descending, so the first cell too narrow ends the search. With estimates 100,
    // 95, 80 and a slack of 10, the limit is 90 and the first two remain.
    if (width < widest - slack || candidates.size() >= limit) break;
    candidates.push_back(cells[index]);
  }
  return candidates;
}

std::vector<int> SampleColumnWidths(const std::vector<std::string>& samples, int columnCount,
                                    const MeasureFn& measure) {
  std::vector<int> widths;
  for (int i = 0; i < columnCount; ++i) {
    // A view of the stored sample itself: a conditional with "" would make a
    // temporary copy and leave the view dangling.
    std::string_view sample;
    if (static_cast<size_t>(i) < samples.size()) sample = samples[static_cast<size_t>(i)];
    widths.push_back(measure(sample) + (i == 0 ? 30 : 14));
  }
  return widths;
}

std::vector<int> DistributeWidths(const std::vector<int>& preferred, int clientWidth, int stretchColumn) {
  long long sum = 0;
  for (int w : preferred) sum += w;
  // Also keeps the division below from dividing by 0.
  if (sum == 0) return {};
  std::vector<int> widths = preferred;
  if (sum >= clientWidth) return widths;
  if (stretchColumn == -1) {
    for (size_t i = 0; i < widths.size(); ++i) {
      // Multiplies in 64 bits before dividing. {100, 50} in 300 become 200 and 100; rounding down
      // can leave pixels over, as three columns of 100 in 400 get 133 each.
      widths[i] = static_cast<int>(static_cast<long long>(preferred[i]) * clientWidth / sum);
    }
  } else if (stretchColumn >= 0 && static_cast<size_t>(stretchColumn) < widths.size()) {
    // {100, 50} in 300 with stretch column 1 leave 148, so that column gets 198. With only one
    // pixel to spare the result is -1 and the column shrinks, hence the bound at 0.
    const long long extra = clientWidth - sum - 2;
    auto& w = widths[static_cast<size_t>(stretchColumn)];
    w = static_cast<int>(std::max(0LL, w + extra));
  }
  return widths;
}

// The tag must stand at the very front: "<b><group>x" is a Normal row.
RowKind RowKindOf(std::string_view firstCell) {
  if (StartsWithTag(firstCell, kTagGroup)) return RowKind::Group;
  if (StartsWithTag(firstCell, kTagLine)) return RowKind::Line;
  return RowKind::Normal;
}

std::string GroupTitle(std::string_view firstCell) {
  TakeTag(firstCell, kTagGroup);
  TakeTag(firstCell, kEndOfTags);
  return std::string(firstCell);
}

// Takes at most one colour, and bold only before it: "<red><b>x" is red and shows "<b>x".
CellMarkup ParseCell(std::string_view cell) {
  CellMarkup m;
  m.bold = TakeTag(cell, kTagBold);
  if (TakeTag(cell, kTagGreen)) {
    m.colour = CellColour::Green;
  } else if (TakeTag(cell, kTagRed)) {
    m.colour = CellColour::Red;
  }
  TakeTag(cell, kEndOfTags);
  m.text = std::string(cell);
  return m;
}

std::string StripCellTags(std::string_view cell) {
  if (StartsWithTag(cell, kTagLine)) return {};
  TakeTag(cell, kTagBold);
  if (!TakeTag(cell, kTagGreen)) TakeTag(cell, kTagRed);
  // ParseCell leaves this tag in the text; removing it here lets a group row sort and measure by
  // its title.
  TakeTag(cell, kTagGroup);
  TakeTag(cell, kEndOfTags);
  return std::string(cell);
}

int MeasureMarkupCell(std::string_view cell, const MeasureFn& measure) {
  // Returns before `measure` is called, which might give a width even for an empty text.
  if (StartsWithTag(cell, kTagLine)) return 0;
  return measure(StripCellTags(cell));
}

std::string CellLiteral(std::string_view userText) {
  // A typed "<b>x" becomes "<><b>x", which ParseCell shows as "<b>x". Without a leading "<" no tag
  // can match.
  if (!userText.empty() && userText.front() == '<') return std::string(kEndOfTags) + std::string(userText);
  return std::string(userText);
}

// Gives one span per column, even past the edge, because only the ends are cut and `x` runs on.
// Widths 60, 60, 20 with gap 5 in a row from 0 to 100 give [0,60), [65,100) and the empty
// [100,100).
std::vector<CellSpan> PrintCellSpans(int rowLeft, int rowRight, const std::vector<int>& widths, int gap) {
  std::vector<CellSpan> spans;
  int x = rowLeft;
  for (int w : widths) {
    CellSpan s;
    s.left = std::min(x, rowRight);
    s.right = std::min(x + w, rowRight);
    spans.push_back(s);
    x += w + gap;
  }
  return spans;
}

}  // namespace lists
