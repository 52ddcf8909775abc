// One stored slot of the CAufgabe file, decoded and repaired.
#include <string>

#include "calendar/aufgabe.h"
#include "fuzz/fuzz_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CheckRecord<CAufgabe>(data, size, false,
      [](CAufgabe& r) {
        fuzz::CheckDatum(r.AnzeigenAb);
        fuzz::CheckDatum(r.ErledigenBis);
        // The values are dropped: the calls only have to get through whatever the slot decoded to.
        r.GetSymbol();
        r.GetMarkupText();
        fuzz::CheckTextRoundTrip([&] { return r.GetName(); }, [&](const std::string& s) { r.SetName(s); });
        fuzz::CheckTextRoundTrip([&] { return r.GetNotiz(); }, [&](const std::string& s) { r.SetNotiz(s); });
        // Comes last, so the record must still be valid after the setters handed to the round
        // trips above.
        FUZZ_CHECK(r.IsValid());
      });
  return 0;
}
