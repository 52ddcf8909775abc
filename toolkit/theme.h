#pragma once
// The shared look of the toolkit: a theme colour and a background picture,
// kept per group of toolkit classes so that start-up can give the page
// dialogs their own values (no picture) after InitToolkit.
#include <windows.h>

#include <string>

// Which toolkit classes read the settings.
enum class ThemeGroup {
  kDialog,         // CBgDlg and the controls it binds
  kPageDialog,     // CBgPageDlg and the controls it binds
  kPropertySheet,  // CBgPropertySheet (its tab control copies the colour)
  kPropertyPage,   // CBgPropertyPage and the controls it binds (never a picture)
  kMessageBox,     // handed to the markup message box with every call
};

struct ThemeSettings {
  COLORREF colour = RGB(255, 255, 255);     // background, panel and bound controls
  COLORREF outerFill = RGB(255, 255, 255);  // page dialogs only: fill outside the panel
  std::string picturePath;                  // UTF-8; empty = no picture
};

// Colours the binding gives whatever the theme says.
constexpr COLORREF kHeadingBackground = RGB(0, 64, 164);
constexpr COLORREF kHeadingText = RGB(255, 255, 255);
constexpr COLORREF kPageButtonBackground = RGB(255, 255, 255);
constexpr COLORREF kPageButtonDisabledText = RGB(192, 192, 192);

// Every group takes the colour; all but the property pages take the picture.
void SetAllThemes(COLORREF colour, const std::string& picturePath);
const ThemeSettings& GetTheme(ThemeGroup group);
void SetTheme(ThemeGroup group, const ThemeSettings& settings);
// Back to the state before InitToolkit: white, no pictures.
void ResetTheme();
