/*
 * Keeps one settings record per theme group in a single array that every read and write here goes
 * through. Until something is set, and again after a reset, each group is white and has no
 * picture.
 */
#include "toolkit/theme.h"

#include <array>

namespace {

constexpr size_t kGroups = 5;

// Read and written on the user-interface thread only.
std::array<ThemeSettings, kGroups>& Themes() {
  static std::array<ThemeSettings, kGroups> themes;
  return themes;
}

// A value outside the enumeration falls back to group 0, the dialogs, so the array is never
// indexed past its end.
size_t Index(ThemeGroup group) {
  const auto i = static_cast<size_t>(group);
  return i < kGroups ? i : 0;
}

}  // namespace

void SetAllThemes(COLORREF colour, const std::string& picturePath) {
  for (size_t i = 0; i < kGroups; ++i) {
    ThemeSettings& theme = Themes()[i];
    theme.colour = colour;
    const bool takesPicture = static_cast<ThemeGroup>(i) != ThemeGroup::kPropertyPage;
    theme.picturePath = takesPicture ? picturePath : std::string();
  }
}

const ThemeSettings& GetTheme(ThemeGroup group) { return Themes()[Index(group)]; }

void SetTheme(ThemeGroup group, const ThemeSettings& settings) { Themes()[Index(group)] = settings; }

void ResetTheme() { Themes().fill(ThemeSettings()); }
