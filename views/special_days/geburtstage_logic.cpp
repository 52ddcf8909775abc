/*
 * Turns a special day into the texts of its list row.
 */
#include "views/special_days/geburtstage_logic.h"

#include "calendar/spezial_day.h"

namespace specialdaypage {

const std::string& AnlassText(int typ, const AnlassNames& names) {
  // Kinds -1 and 3 both end here. The returned reference points into names, which must outlive it.
  if (typ < 0 || typ >= static_cast<int>(names.size())) return names[CSpezialDay::kAndererAnlass];
  return names[static_cast<size_t>(typ)];
}

RowCells DayCells(const CSpezialDay& day, const AnlassNames& names) {
  RowCells cells;
  cells[kColDatum] = day.Datum.Format();
  cells[kColAnlass] = AnlassText(day.Typ, names);
  cells[kColName] = day.GetName();
  return cells;
}

std::vector<std::string> WidthSamples() { return {"00.00.0000X", "Geburtstag Anlass", "x"}; }

}  // namespace specialdaypage
