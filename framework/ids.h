#pragma once
// Numbers the window layer gives meaning to. The program's resources use
// the same numbers for the matching strings and commands.
#include <windows.h>

namespace fw::ids {

constexpr UINT kAppTitle = 0xE000;         // 57344: the program's name
constexpr UINT kIdleMessage = 0xE001;      // 57345: message pane text when nothing is selected
constexpr UINT kAppAbout = 0xE140;         // 57664
constexpr UINT kAppExit = 0xE141;          // 57665: closes the main window

// Control bars; the same numbers are the show/hide commands of the bars.
constexpr UINT kToolbar = 0xE800;          // 59392
constexpr UINT kStatusBar = 0xE801;        // 59393
constexpr UINT kRebar = 0xE804;

// Status bar indicators (string table texts of the same numbers).
constexpr UINT kIndicatorCaps = 0xE701;    // 59137
constexpr UINT kIndicatorNum = 0xE702;     // 59138
constexpr UINT kIndicatorScroll = 0xE703;  // 59139

constexpr UINT kMdiClient = 0xE900;
constexpr UINT kFirstMdiChild = 0xFF00;

// Commands from 0xF000 on are system commands and never routed.
constexpr UINT kFirstSystemCommand = 0xF000;

}  // namespace fw::ids
