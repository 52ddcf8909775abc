// "data.ini" as the settings and the profile reader see it: any text may be
// in the file (edited by hand, cut off, another program's).
#include <climits>
#include <string>

#include "calendar/arbeitszeit.h"
#include "calendar/feiertage.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_folder.h"
#include "platform/profile.h"
#include "storage/ini_profile.h"
#include "storage/paths.h"

namespace {

const char* const kKeys[] = {"Child", "TerminBegin", "TerminEnde", "Sound", "Feiertage", "AufraeumenTage", "x"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool based = (SetBaseFolder(fuzz::Folder().Path()), true);
  (void)based;
  const std::string text(reinterpret_cast<const char*>(data), size);
  fuzz::Folder().Write(CIniProfile::kFileName, text);
  const std::string path = fuzz::Folder().Data(CIniProfile::kFileName);

  CIniProfile ini;
  std::string before[sizeof kKeys / sizeof *kKeys];
  for (size_t i = 0; i < sizeof kKeys / sizeof *kKeys; ++i) {
    before[i] = ini.GetString(kKeys[i], "\x01");
    FUZZ_CHECK(before[i].size() < CIniProfile::kStringBuffer);
    // A small buffer cuts the value to 4 characters, never inside one.
    const std::string cut = platform::GetProfileString("global", kKeys[i], "\x01", 5, path);
    FUZZ_CHECK(cut.size() <= 16 && before[i].compare(0, cut.size(), cut) == 0);
  }
  const int begin = ReadTerminBegin(ini);
  FUZZ_CHECK(begin == kTimeUnset || (begin >= 0 && begin < kMinutesPerDay));
  int list[40];
  const int pieces = ini.GetIntList(kFeiertageKey, list, 40);
  FUZZ_CHECK(pieces >= 0 && pieces <= 40);

  // The text as a number: the leading decimal integer, saturated.
  const int n = CIniProfile::ParseInt(text);
  FUZZ_CHECK(CIniProfile::ParseInt(std::to_string(n)) == n);

  // A write changes its own key and nothing else.
  FUZZ_CHECK(ini.SetInt("FuzzWert", 4711));
  FUZZ_CHECK(ini.GetInt("FuzzWert", 0) == 4711);
  for (size_t i = 0; i < sizeof kKeys / sizeof *kKeys; ++i)
    FUZZ_CHECK(ini.GetString(kKeys[i], "\x01") == before[i]);
  FUZZ_CHECK(ini.SetString(kKeys[0], "3"));
  FUZZ_CHECK(ini.GetString(kKeys[0], "") == "3");
  for (size_t i = 1; i < sizeof kKeys / sizeof *kKeys; ++i)
    FUZZ_CHECK(ini.GetString(kKeys[i], "\x01") == before[i]);
  return 0;
}
