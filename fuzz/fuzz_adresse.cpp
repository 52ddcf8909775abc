// One stored slot of the CAdresse file, decoded and repaired.
#include <string>

#include "calendar/adresse.h"
#include "fuzz/fuzz_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CheckRecord<CAdresse>(data, size, true,
      [](CAdresse& r) {
        fuzz::CheckDatum(r.Angelegt);
        fuzz::CheckDatum(r.Geburtstag);
        for (int i = 0; i < CAdresse::kMerkmalCount; ++i) r.GetMerkmal(i);
        r.GetName();
        FUZZ_CHECK(r.IsValid());
      });
  return 0;
}
