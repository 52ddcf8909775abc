#pragma once
// The 20 public holidays of Germany, Austria and Switzerland for one year,
// with the user's on/off switch for each (setting "Feiertage").
#include <string>
#include <vector>

#include "calendar/datum.h"

class CIniProfile;

// One switch per holiday, comma-separated in index order.
inline constexpr char kFeiertageKey[] = "Feiertage";
// The region last chosen on the settings page; presets only, shows nothing.
inline constexpr char kBundeslandKey[] = "Bundesland";
inline constexpr int kBundeslandDefault = 0;
int ReadBundesland(const CIniProfile& ini);
void WriteBundesland(CIniProfile& ini, int region);

class CFeiertage {
 public:
  static constexpr int kCount = 20;
  static constexpr int kRegionCount = 18;

  // Holiday indices.
  enum Index {
    kNeujahr = 0,
    kMaifeiertag = 1,
    kTagDerDeutschenEinheit = 2,
    kWeihnachten1 = 3,
    kWeihnachten2 = 4,
    kHeiligeDreikoenige = 5,
    kMariaeHimmelfahrt = 6,
    kReformationstag = 7,
    kAllerheiligen = 8,
    kBussUndBettag = 9,
    kKarfreitag = 10,
    kOstersonntag = 11,
    kOstermontag = 12,
    kChristiHimmelfahrt = 13,
    kPfingstsonntag = 14,
    kPfingstmontag = 15,
    kFronleichnam = 16,
    kNationalfeiertagOesterreich = 17,
    kMariaeEmpfaengnis = 18,
    kSchweizerNationalfeiertag = 19,
  };

  // Builds the table: year -1 means the current year; the flags come from
  // the settings.
  explicit CFeiertage(int year = -1);

  // Clears the flags, loads them from the settings and computes the dates.
  void Build(int year);
  // The dates of another year; the flags stay. Years outside 100..2100 have
  // no holidays (all dates empty).
  void ComputeDates(int year);
  int GetYear() const { return year_; }

  // The empty date / text / 0 for an index outside 0..19.
  CDatum GetDate(int index) const;
  static std::string GetName(int index);
  int GetFlag(int index) const;
  void SetFlag(int index, int flag);
  // Shown means the flag is exactly 1.
  bool IsShown(int index) const { return GetFlag(index) == 1; }

  // The indices of the shown holidays on `date`, in index order. A date of
  // another year is looked up in that year's dates; the table is unchanged.
  std::vector<int> ShownOn(const CDatum& date) const;

  // Reloads / writes "Feiertage".
  void LoadFlags();
  bool SaveFlags() const;
  // Sets the flags to the preset of a region (0..17); another region
  // switches every holiday off.
  void ApplyRegionPreset(int region);

  // The loading rule shared with the settings sheet: the numbers of
  // "Feiertage" in order, missing ones 0; a missing or empty value gives
  // DefaultFlags.
  static void ReadFlags(const CIniProfile& ini, int (&flags)[kCount]);
  static bool WriteFlags(CIniProfile& ini, const int (&flags)[kCount]);
  // Every holiday on except Mariä Himmelfahrt, Reformationstag, Buss- und
  // Bettag and the three Austrian and Swiss days.
  static void DefaultFlags(int (&flags)[kCount]);

  // True when the holiday belongs to the region.
  static bool RegionPreset(int holiday, int region);
  // "" outside 0..17.
  static std::string GetRegionName(int region);

 private:
  int year_ = 0;
  CDatum dates_[kCount];
  int flags_[kCount] = {};
};
