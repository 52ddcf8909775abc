// One stored slot of the CSpezialDay file, decoded and repaired.
#include <string>

#include "calendar/spezial_day.h"
#include "fuzz/fuzz_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The false waives the check that a valid slot encodes back to its very bytes; only the
  // rewritten form has to stay stable.
  fuzz::CheckRecord<CSpezialDay>(data, size, false,
      [](CSpezialDay& r) {
        fuzz::CheckDatum(r.Datum);
        fuzz::CheckDatum(r.Erinnerung);
        r.GetSymbol();
        r.GetDisplayText(2026);
        r.GetDisplayText(r.Datum.GetYear());
        fuzz::CheckTextRoundTrip([&] { return r.GetName(); }, [&](const std::string& s) { r.SetName(s); });
        // Storing the name must leave the record valid.
        FUZZ_CHECK(r.IsValid());
      });
  return 0;
}
