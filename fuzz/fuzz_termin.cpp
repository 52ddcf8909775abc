// One stored slot of the CTermin file, decoded and repaired.
#include <string>

#include "calendar/termin.h"
#include "fuzz/fuzz_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CheckRecord<CTermin>(data, size, false,
      [](CTermin& r) {
        for (const CDatum* d : {&r.Erstellt, &r.Beginn, &r.Ende, &r.Erinnerung}) fuzz::CheckDatum(*d);
        for (const CZeit* t : {&r.BeginnZeit, &r.EndeZeit, &r.ErinnerungZeit}) fuzz::CheckZeit(*t);
        fuzz::CheckZeit(r.GetBeginnZeit());
        fuzz::CheckZeit(r.GetEndeZeit());
        fuzz::CheckTextRoundTrip([&] { return r.GetText(); }, [&](const std::string& s) { r.SetText(s); });
        FUZZ_CHECK(r.IsValid());
      });
  return 0;
}
