/*
 * Computes the dates of the public holidays of one year and combines them with an on/off flag per
 * holiday and a fixed table of regions. Names, region presets, dates and flags are addressed by
 * the same holiday index, so their order must agree. Build loads the flags from the settings and
 * then fills the dates; ComputeDates alone changes the year and leaves the flags. Changed flags
 * stay in memory until SaveFlags writes them.
 */
#include "calendar/feiertage.h"

#include <cstdint>
#include <initializer_list>

#include "calendar/feiertag_namen.h"
#include "platform/clock.h"
#include "storage/ini_profile.h"

namespace {

#define LUMIDAR_NAME(offset, name) name,
// The macro drops the offset, so the position in the list alone decides the index. A list shorter
// than kCount would leave null pointers here, from which GetName would build a string.
const char* const kNames[CFeiertage::kCount] = {LUMIDAR_FEIERTAG_NAMEN(LUMIDAR_NAME, 0)};
const char* const kRegions[CFeiertage::kRegionCount] = {LUMIDAR_REGION_NAMEN(LUMIDAR_NAME, 0)};
#undef LUMIDAR_NAME

// Example: {0, 1, 13, 16} gives 1 + 2 + 8192 + 65536 = 73731. The 18 regions fit the 32 bits of
// the mask.
constexpr uint32_t Regions(std::initializer_list<int> regions) {
  uint32_t mask = 0;
  for (int r : regions) mask |= 1u << r;
  return mask;
}

constexpr uint32_t kAll = (1u << CFeiertage::kRegionCount) - 1;

// Bit r set: the holiday belongs to region r.
constexpr uint32_t kPresets[CFeiertage::kCount] = {
    kAll,                                     // Neujahr
    kAll & ~Regions({17}),                    // Maifeiertag
    Regions({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}),  // Tag der deutschen Einheit
    kAll,                                     // 1. Weihnachtsfeiertag
    kAll,                                     // 2. Weihnachtsfeiertag
    Regions({0, 1, 13, 16}),                  // Heilige Dreikönige
    Regions({1, 11, 16}),                     // Mariä Himmelfahrt
    Regions({3, 7, 12, 13, 15}),              // Reformationstag
    Regions({0, 1, 9, 10, 11, 16}),           // Allerheiligen
    Regions({12}),                            // Buss- und Bettag
    kAll,                                     // Karfreitag
    kAll,                                     // Ostersonntag
    kAll,                                     // Ostermontag
    kAll,                                     // Christi Himmelfahrt
    kAll,                                     // Pfingstsonntag
    kAll,                                     // Pfingstmontag
    Regions({0, 1, 6, 9, 10, 11, 12, 15, 16}),  // Fronleichnam
    Regions({16}),                            // Nationalfeiertag Österreich
    Regions({16}),                            // Mariä Empfängnis
    Regions({17}),                            // Schweizer Nationalfeiertag
};

bool ValidIndex(int index) { return index >= 0 && index < CFeiertage::kCount; }

// Keeps an empty date empty, so a missing Easter date gives empty dependent holidays.
CDatum Shifted(CDatum date, int days) {
  if (!date.IsEmpty()) date.AddDays(days);
  return date;
}

}  // namespace

CFeiertage::CFeiertage(int year) { Build(year); }

void CFeiertage::Build(int year) {
  for (int& flag : flags_) flag = 0;
  LoadFlags();
  ComputeDates(year);
}

void CFeiertage::ComputeDates(int year) {
  if (year == -1) year = platform::Now().year;
  // Stored even for a year that gets no dates: ShownOn compares it with the year of its date, and
  // the call on its copy would otherwise copy again without end.
  year_ = year;
  // Cleared before the range check, so the early return leaves no dates of the previous year
  // behind.
  for (CDatum& date : dates_) date.Clear();
  // Below 100 a date would take the two-digit year mapping.
  if (year < 100 || year > 2100) return;

  dates_[kNeujahr] = CDatum(1, 1, year);
  dates_[kMaifeiertag] = CDatum(1, 5, year);
  dates_[kTagDerDeutschenEinheit] = CDatum(3, 10, year);
  dates_[kWeihnachten1] = CDatum(25, 12, year);
  dates_[kWeihnachten2] = CDatum(26, 12, year);
  dates_[kHeiligeDreikoenige] = CDatum(6, 1, year);
  dates_[kMariaeHimmelfahrt] = CDatum(15, 8, year);
  dates_[kReformationstag] = CDatum(31, 10, year);
  dates_[kAllerheiligen] = CDatum(1, 11, year);

  // The Wednesday between 16 and 22 November.
  CDatum buss(16, 11, year);
  // Weekday 2 is Wednesday. In 2024 the 16th is a Saturday, so four steps lead to 20 November; six
  // steps at most reach the 22nd.
  for (int i = 0; i < 6 && buss.GetWeekday() != 2; ++i) buss.AddDays(1);
  dates_[kBussUndBettag] = buss;

  // The movable feasts hang on Easter Sunday. For 31 March 2024 they give Good Friday on 29 March,
  // Ascension Day (39 days on) on 9 May, Whit Sunday on 19 May and Corpus Christi (60 days on) on
  // 30 May.
  CDatum easter = CDatum::EasterSunday(year);
  dates_[kKarfreitag] = easter;
  if (!easter.IsEmpty()) dates_[kKarfreitag].SubtractDays(2);
  dates_[kOstersonntag] = easter;
  dates_[kOstermontag] = Shifted(easter, 1);
  dates_[kChristiHimmelfahrt] = Shifted(easter, 39);
  dates_[kPfingstsonntag] = Shifted(easter, 49);
  dates_[kPfingstmontag] = Shifted(easter, 50);
  dates_[kFronleichnam] = Shifted(easter, 60);

  dates_[kNationalfeiertagOesterreich] = CDatum(26, 10, year);
  dates_[kMariaeEmpfaengnis] = CDatum(8, 12, year);
  dates_[kSchweizerNationalfeiertag] = CDatum(1, 8, year);
}

CDatum CFeiertage::GetDate(int index) const { return ValidIndex(index) ? dates_[index] : CDatum(); }

std::string CFeiertage::GetName(int index) { return ValidIndex(index) ? kNames[index] : ""; }

int CFeiertage::GetFlag(int index) const { return ValidIndex(index) ? flags_[index] : 0; }

void CFeiertage::SetFlag(int index, int flag) {
  if (ValidIndex(index)) flags_[index] = flag;
}

std::vector<int> CFeiertage::ShownOn(const CDatum& date) const {
  std::vector<int> shown;
  if (date.IsEmpty()) return shown;
  if (date.GetYear() != year_) {
    // The copy carries the current flags, also ones not yet saved, and only its dates are
    // recomputed.
    CFeiertage other(*this);
    other.ComputeDates(date.GetYear());
    return other.ShownOn(date);
  }
  for (int i = 0; i < kCount; ++i) {
    if (flags_[i] == 1 && !dates_[i].IsEmpty() && dates_[i] == date) shown.push_back(i);
  }
  return shown;
}

void CFeiertage::LoadFlags() {
  CIniProfile ini;
  ReadFlags(ini, flags_);
}

bool CFeiertage::SaveFlags() const {
  CIniProfile ini;
  return WriteFlags(ini, flags_);
}

void CFeiertage::ApplyRegionPreset(int region) {
  for (int i = 0; i < kCount; ++i) flags_[i] = RegionPreset(i, region) ? 1 : 0;
}

void CFeiertage::ReadFlags(const CIniProfile& ini, int (&flags)[kCount]) {
  if (ini.GetIntList(kFeiertageKey, flags, kCount) == 0) DefaultFlags(flags);
}

bool CFeiertage::WriteFlags(CIniProfile& ini, const int (&flags)[kCount]) {
  return ini.SetIntList(kFeiertageKey, flags, kCount);
}

void CFeiertage::DefaultFlags(int (&flags)[kCount]) {
  for (int& flag : flags) flag = 1;
  for (int off : {kMariaeHimmelfahrt, kReformationstag, kBussUndBettag,
                  kNationalfeiertagOesterreich, kMariaeEmpfaengnis, kSchweizerNationalfeiertag}) {
    flags[off] = 0;
  }
}

bool CFeiertage::RegionPreset(int holiday, int region) {
  // The range check must come before the shift, since a negative or too large shift count is
  // undefined. Example: the mask of kBussUndBettag has only bit 12, so only region 12 gives true.
  if (!ValidIndex(holiday) || region < 0 || region >= kRegionCount) return false;
  return (kPresets[holiday] >> region) & 1u;
}

std::string CFeiertage::GetRegionName(int region) {
  return (region >= 0 && region < kRegionCount) ? kRegions[region] : "";
}

int ReadBundesland(const CIniProfile& ini) { return ini.GetInt(kBundeslandKey, kBundeslandDefault); }

void WriteBundesland(CIniProfile& ini, int region) { ini.SetInt(kBundeslandKey, region); }
