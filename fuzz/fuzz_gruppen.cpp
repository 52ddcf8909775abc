// "gruppen.dat": the archived table of 100 group names and colours.
#include <string>

#include "calendar/gruppen_tabelle.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CGruppenTabelle table;
  table.Deserialize(bytes);
  for (int i = -1; i <= CGruppenTabelle::kCount; ++i) {
    table.GetName(i);
    FUZZ_CHECK(table.GetFarbe(i) <= 0xFFFFFFu);
  }
  // Whatever was read is saved as a table that reads back exactly.
  const std::string saved = table.Serialize();
  CGruppenTabelle again;
  FUZZ_CHECK(again.Deserialize(saved));
  FUZZ_CHECK(again.Serialize() == saved);
  for (int i = 0; i < CGruppenTabelle::kCount; ++i) {
    FUZZ_CHECK(again.GetAnsiName(i) == table.GetAnsiName(i));
    FUZZ_CHECK(again.GetFarbe(i) == table.GetFarbe(i));
  }
  return 0;
}
