#pragma once
// The 100 appointment groups, each a name and a colour, in "gruppen.dat".
#include <cstdint>
#include <string>

class CGruppenTabelle {
 public:
  static constexpr int kCount = 100;
  static constexpr int kGeburtstage = 4;  // colours birthdays and special days

  CGruppenTabelle() { SetDefaults(); }

  void SetDefaults();
  // Defaults, then the file when it exists. False on a read error; the
  // groups read before it keep their values.
  bool Load();
  // All 100 groups; the old file is replaced only once the new one is
  // completely written. A file error shows the disk-error box.
  bool Save() const;

  // An index outside 0-99 gives group 0.
  std::string GetName(int index) const;  // UTF-8
  uint32_t GetFarbe(int index) const;    // 0x00BBGGRR; a stored high byte is not part of it
  void SetName(int index, const std::string& utf8);
  void SetFarbe(int index, uint32_t colour);

  // The stored bytes (ANSI) of a name.
  const std::string& GetAnsiName(int index) const;

  // The file content for the current table, and the reverse; exposed so the
  // format can be checked without a file.
  std::string Serialize() const;
  bool Deserialize(const std::string& bytes);

 private:
  std::string names_[kCount];  // ANSI
  uint32_t colours_[kCount];
};
