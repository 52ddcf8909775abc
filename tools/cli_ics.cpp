/*
 * Moves calendar data between iCalendar text and the calendar, with the whole text held in memory.
 * On import the file is checked, read and closed before the importer sees it, and the report goes
 * to out. On export the text is built completely before a byte is written to the file or to out.
 */
#include "tools/cli_ics.h"

#include <ostream>

#include "platform/file.h"
#include "storage/whole_file.h"

namespace {

// The largest file import reads; a calendar of many years stays far below.
constexpr uint64_t kMaxIcsBytes = 256u << 20;

}  // namespace

int CliImportIcs(const std::string& path, std::ostream& out, std::ostream& err) {
  platform::File file;
  uint64_t size = 0;
  std::string text;
  if (file.OpenReadOnly(path) != platform::kCauseNone || file.GetSize(&size) != platform::kCauseNone) {
    err << "lumidar-cli: Die Datei \"" << platform::NativePath(path) << "\" kann nicht gelesen werden.\n";
    return 1;
  }
  // Checked before the resize below, so the reported size can't force a huge allocation; exactly
  // 256 << 20 = 268435456 bytes still pass.
  if (size > kMaxIcsBytes) {
    err << "lumidar-cli: Die Datei \"" << platform::NativePath(path) << "\" ist zu groß für einen Kalender.\n";
    return 1;
  }
  text.resize(static_cast<size_t>(size));
  size_t got = 0;
  // An empty file skips the read and is imported as empty text; a short read counts as a failure,
  // so no truncated calendar is imported.
  if (size && (file.ReadAt(0, &text[0], text.size(), &got) != platform::kCauseNone || got != text.size())) {
    err << "lumidar-cli: Die Datei \"" << platform::NativePath(path) << "\" kann nicht gelesen werden.\n";
    return 1;
  }
  file.Close();
  CIcsImportBericht bericht;
  const bool ok = ImportiereIcs(text, bericht);
  // Printed before the status is decided, so a failed import shows its report too.
  out << IcsBerichtText(bericht);
  return ok && !bericht.Fehler ? 0 : 1;
}

int CliExportIcs(const CIcsExportAuswahl& auswahl, const std::string& path, std::ostream& out, std::ostream& err) {
  std::string text;
  if (!ExportiereIcs(auswahl, text)) {
    err << "lumidar-cli: Die Daten des Kalenders konnten nicht vollständig gelesen werden.\n";
    return 1;
  }
  if (path.empty()) {
    out << text;
    return 0;
  }
  // Written beside its place and moved over it: a failure leaves no half file.
  if (WriteWholeFile(path, text) != platform::kCauseNone) {
    err << "lumidar-cli: Die Datei \"" << platform::NativePath(path) << "\" kann nicht geschrieben werden.\n";
    return 1;
  }
  return 0;
}

