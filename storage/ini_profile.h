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

  // Leading blanks, an optional sign, then digits up to the first other
  // character; no digits gives 0; values beyond int saturate.
  static int ParseInt(const std::string& text);

  // Profile read buffer in characters.
  static constexpr size_t kStringBuffer = 8096;
  // The file in the data folder and its one section.
  static constexpr char kFileName[] = "data.ini";
  static constexpr char kSection[] = "GLOBAL";

 private:
  std::string fileName_;
  std::string section_;
};
