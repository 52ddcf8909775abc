/*
 * Picks the reminder's sound from the setting and works out tomorrow's date; the one-argument
 * overload looks for the file and leaves the choice to the other.
 */
#include "dialogs/erinnern_logic.h"

#include "platform/file.h"

ErinnerungsKlang KlangFuer(const std::string& soundSetting, bool dateiDa) {
  if (soundSetting.empty()) return ErinnerungsKlang::kKeiner;
  return dateiDa ? ErinnerungsKlang::kDatei : ErinnerungsKlang::kSystem;
}

ErinnerungsKlang KlangFuer(const std::string& soundSetting) {
  return KlangFuer(soundSetting, !soundSetting.empty() && platform::FileExists(soundSetting));
}

CDatum MorgenWiederDatum(const CDatum& heute) {
  CDatum morgen = heute;
  morgen.AddDays(1);
  return morgen.IsStorable() ? morgen : CDatum();
}
