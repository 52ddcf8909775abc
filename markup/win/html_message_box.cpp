/*
 * Holds one library handle and sends every box through HtmlMessageBox, which looks up the export
 * and calls it with the message box theme. The variants with a string id load their text first.
 * The confirming ones compare the result with IDOK, so a missing library or export counts as a
 * refusal.
 */
#include "markup/win/html_message_box.h"

#include "framework/resources.h"
#include "framework/text.h"
#include "markup/win/toolkit.h"
#include "markup/win/message_box_library.h"

namespace {

// Kept for the run; used on the user-interface thread only.
HMODULE g_library = nullptr;

}  // namespace

bool LoadMessageBoxLibrary(const std::string& fileName) {
  // While a library is loaded, another file name is ignored and the call still returns true.
  if (!g_library) g_library = LoadLibraryW(fw::Widen(fileName).c_str());
  return g_library != nullptr;
}

HMODULE MessageBoxLibrary() { return g_library; }

void FreeMessageBoxLibrary() {
  if (g_library) FreeLibrary(g_library);
  // A handle left here would make later boxes look up the export in a released module.
  g_library = nullptr;
}

int HtmlMessageBox(const std::string& markup, UINT flags) {
  if (!g_library) return 0;
  auto show = reinterpret_cast<PlexoroHtmlMessageBoxFn>(
      reinterpret_cast<void*>(GetProcAddress(g_library, PLEXORO_EXPORT_NAME)));
  if (!show) return IDCANCEL;
  const ThemeSettings& theme = GetTheme(ThemeGroup::kMessageBox);
  return show(markup.c_str(), flags, theme.colour, theme.picturePath.c_str());
}

int HtmlMessageBoxId(UINT stringId, UINT flags) { return HtmlMessageBox(fw::LoadResString(stringId), flags); }

bool HtmlConfirm(const std::string& markup, UINT flags) { return HtmlMessageBox(markup, flags) == IDOK; }

bool HtmlConfirmId(UINT stringId, UINT flags) { return HtmlMessageBoxId(stringId, flags) == IDOK; }
