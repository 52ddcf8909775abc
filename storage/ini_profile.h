#pragma once
// The settings file "data.ini" in the data folder, section "GLOBAL". Nothing
// is cached: every read goes to the file, every write reaches it at once, so
// two objects (or two moments) always see the same values.
#include <cstddef>
#include <string>

class CIniProfile {
 public:
  CIniProfile();

  // The full path of the settings file.
  virtual std::string GetPath() const;
  // The value of `key`, or `def` when missing; long values come back cut
  // to kStringBuffer - 1 characters.
  virtual std::string GetString(const std::string& key, const std::string& def) const;
  // Creates the file and the section when missing. A file error shows the
  // disk-error box and leaves the file as it was (the next read sees the old
  // value); a text the file cannot hold is refused without a box.
  virtual bool SetString(const std::string& key, const std::string& value);

  virtual ~CIniProfile() = default;

  // The stored text read as a decimal integer; an empty or missing value
  // gives `def`, a text without digits 0.
  int GetInt(const std::string& key, int def) const;
  bool SetInt(const std::string& key, int value);

  // Up to `maximum` comma-separated integers into `values` (which is zeroed
  // first, `maximum` entries); runs of commas count as one. Returns the
  // number of pieces read, 0 for a missing or empty value.
  int GetIntList(const std::string& key, int* values, int maximum) const;
  // The values joined by "," without blanks.
  bool SetIntList(const std::string& key, const int* values, int count);

  // "Sound", by default the system's notify sound in the Windows folder.
  std::string GetSoundFile() const;

  // Leading blanks, an optional sign, then digits up to the first other
  // character; no digits gives 0; values beyond int saturate.
  static int ParseInt(const std::string& text);

  // Profile read buffer in characters.
  static constexpr size_t kStringBuffer = 8096;

 private:
  std::string fileName_;
  std::string section_;
};

// The keys of section "GLOBAL" with their defaults.
namespace settings {

inline constexpr char kFileName[] = "data.ini";
inline constexpr char kSection[] = "GLOBAL";

// Page shown at start: 1 day, 2 tasks, 3 month, 4 year, 5 week, 6 special days.
inline constexpr char kChild[] = "Child";
inline constexpr int kChildDefault = 1;
inline constexpr int kChildFirst = 1;
inline constexpr int kChildLast = 6;

// 0 = do not show the hint when the window goes to the notification area.
inline constexpr char kBeendenHinweis[] = "BeendenHinweis";
inline constexpr int kBeendenHinweisDefault = 1;

// Working day in minutes after midnight.
inline constexpr char kTerminBegin[] = "TerminBegin";
inline constexpr int kTerminBeginDefault = 480;
inline constexpr char kTerminEnde[] = "TerminEnde";
inline constexpr int kTerminEndeDefault = 1200;
inline constexpr int kMinutesPerDay = 1440;
// What a time setting reads as when it holds no valid time of day, and what
// the settings sheet writes for an unset time.
inline constexpr int kTimeUnset = -1;

// Not 0 = show the birthdays of the address-book program.
inline constexpr char kAdressGeburtstag[] = "AdressGeburtstag";
inline constexpr int kAdressGeburtstagDefault = 1;

// Wave file played with a reminder; empty = no sound. Default: GetSoundFile.
inline constexpr char kSound[] = "Sound";
inline constexpr char kSoundDefaultName[] = "Media\\notify.wav";

// Region last chosen on the holiday page; presets only, shows nothing.
inline constexpr char kBundesland[] = "Bundesland";
inline constexpr int kBundeslandDefault = 0;

// One switch per holiday; loaded with its defaults by CFeiertage.
inline constexpr char kFeiertage[] = "Feiertage";

// Done appointments older than this many days are deleted.
inline constexpr char kAufraeumenTage[] = "AufraeumenTage";
inline constexpr int kAufraeumenTageDefault = 90;
inline constexpr int kAufraeumenTageMinimum = 1;

// Not 0 = clean up at every start.
inline constexpr char kAufraeumenAuto[] = "AufraeumenAuto";
inline constexpr int kAufraeumenAutoDefault = 1;

// Page number 1..6; any other stored value (or a non-number) gives page 1.
int ReadStartPage(const CIniProfile& ini);
// The current page, 0 when none is shown.
void WriteStartPage(CIniProfile& ini, int page);

bool ReadExitHint(const CIniProfile& ini);
void WriteExitHint(CIniProfile& ini, bool show);

// Minutes after midnight 0..1439, or kTimeUnset for a negative value or one
// of 1440 and more.
int ReadTimeMinutes(const CIniProfile& ini, const char* key, int def);
int ReadTerminBegin(const CIniProfile& ini);
int ReadTerminEnde(const CIniProfile& ini);
// Writes the minutes, or kTimeUnset when they are no valid time of day.
void WriteTimeMinutes(CIniProfile& ini, const char* key, int minutes);

bool ReadAdressGeburtstag(const CIniProfile& ini);
void WriteAdressGeburtstag(CIniProfile& ini, bool show);

int ReadBundesland(const CIniProfile& ini);
void WriteBundesland(CIniProfile& ini, int region);

// As stored: a non-number reads as 0 days (the cleanup then does nothing).
int ReadAufraeumenTage(const CIniProfile& ini);
// Stored as at least 1.
void WriteAufraeumenTage(CIniProfile& ini, int days);

bool ReadAufraeumenAuto(const CIniProfile& ini);
void WriteAufraeumenAuto(CIniProfile& ini, bool automatic);

}  // namespace settings
