#pragma once
// What the program expects of the markup message box library it loads by
// name: the file name, the export and its signature.
#include <windows.h>

// Name of the library file and of its one export.
#define PLEXORO_LIBRARY_NAME "plexoro.dll"
#define PLEXORO_EXPORT_NAME "Plexoro_HtmlMessageBox"

#ifdef __cplusplus
extern "C" {
#endif

// Shows a modal box with the markup text (UTF-8; a line end in a word breaks
// the line like "<br>") in the colour, over the background picture (UTF-8
// path; empty or missing = plain colour). Flags are the platform's MB_* bits
// for buttons, icon and default button. Returns the
// platform's identifier of the pressed button (IDOK, IDCANCEL, IDYES, ...),
// 0 when no box could be shown. C calling convention.
typedef int(__cdecl* PlexoroHtmlMessageBoxFn)(const char* markupUtf8, unsigned int flags, COLORREF colour,
                                              const char* picturePathUtf8);

#ifdef __cplusplus
}
#endif
