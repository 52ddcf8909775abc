// One stored slot of the exceptions of recurring appointments, decoded and
// repaired.
#include "calendar/serie.h"
#include "fuzz/fuzz_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CheckRecord<CSerienAusnahme>(data, size, false,
      [](CSerienAusnahme& r) {
        fuzz::CheckDatum(r.Datum);
        // A used exception names its series and its occurrence.
        if (r.Belegt) FUZZ_CHECK(r.Serie > 0 && !r.Datum.IsEmpty());
        r.Verbirgt();
        FUZZ_CHECK(r.IsValid());
      });
  return 0;
}
