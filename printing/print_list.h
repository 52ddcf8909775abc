#pragma once
// A list printed as a paged table: a header with the title and the page
// number, a separator, the column titles and the rows, at a font size that
// fits the page width when the user keeps fitting on.
#include <string>

#include "printing/print_device.h"
#include "printing/print_logic.h"
#include "printing/print_rows.h"

namespace printing {

// The font of printed lists.
constexpr const char* kListFace = "Arial";

// Prints the rows under the title (also the document name) in the print
// area of the margins (PrintArea). Asks for the printer unless `device`
// chooses one. True when the document went to the
// spooler; false for an empty list, a cancelled dialog or a failing print
// call (nothing is shown, no further pages are started).
bool PrintList(IPrintRows& rows, const std::string& title, int orientation, int fontSize,
               const MarginsMm& margins = {}, const DeviceFactory& device = {});

}  // namespace printing
