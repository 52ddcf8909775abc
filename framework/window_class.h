#pragma once
// Window classes of our own, registered once per set of properties.
#include <windows.h>

#include <string>

#include "framework/window.h"

namespace fw {

// The module this code is linked into (the program or a DLL of ours).
HINSTANCE ModuleInstance();

// Registers, on first use, a class with these properties whose window
// procedure hands messages to the bound object; returns its name.
std::wstring RegisterWindowClass(UINT style, HCURSOR cursor, HBRUSH background, HICON icon,
                                 WndKind kind = WndKind::Plain);

// Double clicks, arrow cursor, window background.
std::wstring DefaultWindowClass();

}  // namespace fw
