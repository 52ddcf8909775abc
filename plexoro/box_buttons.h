#pragma once
// What a message box shows for its MB_* flags: the buttons in order with
// their German labels, the default button, what Escape and the close box
// mean, and the icon.
#include <windows.h>

#include <vector>

struct BoxButton {
  int id = 0;             // IDOK, IDCANCEL, IDYES, ...
  const char* label = "";  // with its access key
};

struct BoxButtons {
  std::vector<BoxButton> buttons;
  int defaultIndex = 0;      // into buttons
  int escapeResult = 0;      // result of Escape and the close box; 0: they do nothing
  const wchar_t* icon = nullptr;  // system icon (IDI_...), null: none
  UINT sound = 0;            // MessageBeep type for the icon; 0: silent
};

BoxButtons ButtonsForFlags(UINT flags);
