#pragma once
// What the special-days page computes without a window: the cells of a
// special day's row and the samples its column widths are measured from.
#include <array>
#include <string>
#include <vector>

class CSpezialDay;

namespace specialdaypage {

enum Column { kColDatum = 0, kColAnlass = 1, kColName = 2 };
constexpr int kColumnCount = 3;
using RowCells = std::array<std::string, kColumnCount>;

// The names of the kinds 0-2 ("Geburtstag", "Hochzeitstag", "Anderer
// Anlass"), as the string table gives them.
using AnlassNames = std::array<std::string, 3>;

// The kind's name; a kind outside 0-2 is shown as another occasion, as
// the pages' display texts treat it.
const std::string& AnlassText(int typ, const AnlassNames& names);

// Date with the year of the occasion (empty without one), kind, name.
RowCells DayCells(const CSpezialDay& day, const AnlassNames& names);

// One sample per column; the name column takes the extra width.
std::vector<std::string> WidthSamples();
constexpr int kStretchColumn = kColName;

}  // namespace specialdaypage
