#pragma once
// The export of plexoro.dll, our markup message box library; the program
// side of the contract is in toolkit/message_box_library.h.
#include <windows.h>

#include "toolkit/message_box_library.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef PLEXORO_BUILD
__declspec(dllexport) int __cdecl Plexoro_HtmlMessageBox(const char* markupUtf8, unsigned int flags,
                                                         COLORREF colour, const char* picturePathUtf8);
#endif

#ifdef __cplusplus
}
#endif
