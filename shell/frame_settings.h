#pragma once
// What the main window keeps in "data.ini": the page it opens with and
// whether it explains itself when it goes to the notification area.
#include "storage/ini_profile.h"

// Page shown at start: 1 day, 2 tasks, 3 month, 4 year, 5 week, 6 special days.
inline constexpr char kChildKey[] = "Child";
inline constexpr int kChildDefault = 1;
inline constexpr int kChildFirst = 1;
inline constexpr int kChildLast = 6;

// 0 = do not show the hint when the window goes to the notification area.
inline constexpr char kBeendenHinweisKey[] = "BeendenHinweis";
inline constexpr int kBeendenHinweisDefault = 1;

// Page number 1..6; any other stored value (or a non-number) gives page 1.
int ReadStartPage(const CIniProfile& ini);
// The current page, 0 when none is shown.
void WriteStartPage(CIniProfile& ini, int page);

bool ReadExitHint(const CIniProfile& ini);
void WriteExitHint(CIniProfile& ini, bool show);
