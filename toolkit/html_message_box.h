#pragma once
// The program's side of the markup message box: plexoro.dll is loaded by
// name once (InitToolkit) and its export is looked up at every call. Texts
// are markup; a line end in a word breaks the line like "<br>". Flags are
// the platform's MB_* bits. Only a result of 1 (OK) confirms anything.
#include <windows.h>

#include <string>

#include "toolkit/message_box_library.h"

// Loads the library when none is loaded. True when one is loaded afterwards.
bool LoadMessageBoxLibrary(const std::string& fileName = PLEXORO_LIBRARY_NAME);
// The loaded library, or null.
HMODULE MessageBoxLibrary();
// At exit; afterwards boxes fall back to the system's until the library is
// loaded again.
void FreeMessageBoxLibrary();

// Shows the text in the markup box of the library (with the message box
// theme's colour and picture) and returns the pressed button's identifier.
// When the library is not loaded, lacks the export or shows no box, the
// system message box shows the text without its markup, with the same
// flags, owner and caption, and its result comes back: an error is never
// dropped and a question never answers itself.
int HtmlMessageBox(const std::string& markup, UINT flags);
// The same with the text of string resource `stringId`.
int HtmlMessageBoxId(UINT stringId, UINT flags);

// A question whose answer lets the caller go on: true only for result 1.
bool HtmlConfirm(const std::string& markup, UINT flags);
bool HtmlConfirmId(UINT stringId, UINT flags);

// The caption of a message box for its owner: the title of the program's
// window the owner belongs to, "Hinweis" without one.
std::string MessageBoxCaption(HWND owner);
