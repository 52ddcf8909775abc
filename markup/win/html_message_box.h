#pragma once
// The program's side of the markup message box: plexoro.dll is loaded by
// name once (InitToolkit) and its export is looked up at every call. Texts
// are markup; flags are the platform's MB_* bits. Only a result of 1 (OK)
// confirms anything.
#include <windows.h>

#include <string>

#include "markup/win/message_box_library.h"

// Loads the library when none is loaded. True when one is loaded afterwards.
bool LoadMessageBoxLibrary(const std::string& fileName = PLEXORO_LIBRARY_NAME);
// The loaded library, or null.
HMODULE MessageBoxLibrary();
// At exit; afterwards every box returns 0 until the library is loaded again.
void FreeMessageBoxLibrary();

// 0 when the library is not loaded (nothing is shown), 2 when it lacks the
// export, otherwise the pressed button's identifier. The box gets the
// message box theme's colour and picture.
int HtmlMessageBox(const std::string& markup, UINT flags);
// The same with the text of string resource `stringId`.
int HtmlMessageBoxId(UINT stringId, UINT flags);

// A question whose answer lets the caller go on: true only for result 1.
bool HtmlConfirm(const std::string& markup, UINT flags);
bool HtmlConfirmId(UINT stringId, UINT flags);
