#pragma once
// The page toolbar: flat, transparent, each button labelled with the short
// name of its command, buttons as wide as the screen allows.
#include <windows.h>

#include <string>

#include "framework/toolbar.h"

class CIE4Bar : public fw::CToolBar {
 public:
  // Builds the bar from the toolbar resource as a child of `owner` (the
  // main window), which also gets its commands. False leaves no window.
  bool CreateFromResource(HWND owner, UINT resourceId);

  // Text after the first line break of the command's string; the whole
  // string when it has none or starts with one; "NO TEXT" without a string.
  static std::string ButtonLabel(UINT command);
  // (screen width - 8 per separator - 8) / buttons, kept within 30..100;
  // 50 when the screen width is unknown (<= 0).
  static int MaxButtonWidth(int screenWidth, int buttons, int separators);
};
