#pragma once
// The reminder dialog's rules without a window: which sound it plays and
// whether "Morgen wieder erinnern" can be stored.
#include <string>

#include "calendar/datum.h"

// What a reminder plays.
enum class ErinnerungsKlang {
  kKeiner,  // the setting "Sound" is empty: the user asked for silence
  kDatei,   // the named file
  kSystem,  // the system's default sound: the named file is not there
};

// A file that was moved or deleted must not leave every reminder silent.
ErinnerungsKlang KlangFuer(const std::string& soundSetting, bool dateiDa);
// The same, looking for the file (a folder of that name is no sound file).
ErinnerungsKlang KlangFuer(const std::string& soundSetting);

// The date "Morgen wieder erinnern" stores: the day after `heute`, or the
// empty date when that lies beyond the last day a record can hold.
CDatum MorgenWiederDatum(const CDatum& heute);
