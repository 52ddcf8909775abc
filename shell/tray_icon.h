#pragma once
// The icon in the notification area that brings the hidden main window
// back, its menu, and hiding the window instead of closing it.
#include <windows.h>

constexpr UINT kTrayMessage = 0x40A;  // icon callback to the main frame
constexpr UINT kTrayIconId = 128;

// Add and delete requests for the frame's icon; failures are not reported to
// the user, only returned.
bool AddTrayIcon(HWND frame);
bool DeleteTrayIcon(HWND frame);

// The frame's handler of kTrayMessage (lParam: the mouse message). A double
// click shows the frame, a right click opens menu 157 with the frame as the
// target of its commands; the rest is ignored. True when acted on.
bool OnTrayMessage(HWND frame, LPARAM mouseMessage);

// Double click and "&Anzeigen": show, paint, then activate maximised.
void ShowFromTray(HWND frame);

// The frame's WM_SYSCOMMAND: the close box posts the hide command instead
// of closing. True when the command was taken here.
bool RedirectCloseToHide(HWND frame, UINT sysCommand);

enum class HideResult {
  kHidden,         // "BeendenHinweis" is 0: hidden without a word
  kHintShown,      // the hint was shown and closed without further effect
  kHintTurnedOff,  // closed with "OK" and the box ticked: 0 written
  kEndRequested,   // "&Jetzt beenden": 57665 posted to the frame
};

// The hide command 32833: hides the frame and shows the exit hint unless
// the user turned it off.
HideResult HideToTray(HWND frame);
