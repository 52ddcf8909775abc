#pragma once
// The working day of the day and week pages, "TerminBegin" and "TerminEnde"
// of "data.ini" in minutes after midnight; new appointments start at its
// beginning.
#include "storage/ini_profile.h"

inline constexpr char kTerminBeginKey[] = "TerminBegin";
inline constexpr int kTerminBeginDefault = 480;
inline constexpr char kTerminEndeKey[] = "TerminEnde";
inline constexpr int kTerminEndeDefault = 1200;
inline constexpr int kMinutesPerDay = 1440;
// What a time setting reads as when it holds no valid time of day, and what
// the settings sheet writes for an unset time.
inline constexpr int kTimeUnset = -1;

// Minutes after midnight 0..1439, or kTimeUnset for a negative value or one
// of 1440 and more.
int ReadTimeMinutes(const CIniProfile& ini, const char* key, int def);
int ReadTerminBegin(const CIniProfile& ini);
int ReadTerminEnde(const CIniProfile& ini);
// Writes the minutes, or kTimeUnset when they are no valid time of day.
void WriteTimeMinutes(CIniProfile& ini, const char* key, int minutes);
