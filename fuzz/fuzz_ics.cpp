// The iCalendar reader and the import into a private, empty data folder:
// any text ends with a report, never a crash, and a text that reads also
// writes back and reads again.
#include <string>

#include "calendar/ical_text.h"
#include "calendar/ics_austausch.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_folder.h"
#include "platform/clock.h"
#include "platform/local_zone.h"
#include "storage/paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    SetBaseFolder(fuzz::Folder().Path());
    return true;
  }();
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data), size);

  CIcalDatei datei;
  if (LeseIcal(text, datei)) {
    FUZZ_CHECK(!datei.Kalender.empty());
  } else {
    FUZZ_CHECK(!datei.Fehler.empty());
  }

  platform::ScopedClock clock(platform::LocalTime{2026, 12, 1, 9, 0, 0});
  platform::LocalZone zone;
  zone.name = "Europe/Berlin";
  platform::ScopedZone scopedZone(zone);
  fuzz::Folder().Reset();
  CIcsImportBericht bericht;
  ImportiereIcs(text, bericht);
  FUZZ_CHECK(bericht.Neu >= 0 && bericht.Geaendert >= 0 && bericht.Unveraendert >= 0);
  // Whatever was stored exports as text the reader takes.
  std::string out;
  FUZZ_CHECK(ExportiereIcs(CIcsExportAuswahl(), out));
  CIcalDatei zurueck;
  FUZZ_CHECK(LeseIcal(out, zurueck));
  for (const CIcalKomponente& k : zurueck.Kalender[0].Kinder) FUZZ_CHECK(k.Fehler.empty());
  return 0;
}
