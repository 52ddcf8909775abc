/*
 * Shows markup in a message box of a loaded library and falls back to the system's box with plain
 * text. The fallback is taken when no library is loaded, its export is not found or its result is
 * not above 0. The library handle is shared by all calls from LoadMessageBoxLibrary until
 * FreeMessageBoxLibrary.
 */
#include "toolkit/html_message_box.h"

#include "framework/resources.h"
#include "framework/text.h"
#include "markup/markup_plain_text.h"
#include "toolkit/message_box_library.h"
#include "toolkit/theme.h"

namespace {

// Kept for the run; used on the user-interface thread only.
HMODULE g_library = nullptr;

int SystemMessageBox(const std::string& markup, UINT flags, HWND owner) {
  const std::wstring text = fw::Widen(markup::MarkupToPlainText(markup));
  const std::wstring caption = fw::Widen(MessageBoxCaption(owner));
  return MessageBoxW(owner, text.c_str(), caption.c_str(), flags);
}

}  // namespace

bool LoadMessageBoxLibrary(const std::string& fileName) {
  // Once a library is loaded, later calls ignore the file name and return true.
  if (!g_library) g_library = LoadLibraryW(fw::Widen(fileName).c_str());
  return g_library != nullptr;
}

HMODULE MessageBoxLibrary() { return g_library; }

void FreeMessageBoxLibrary() {
  if (g_library) FreeLibrary(g_library);
  g_library = nullptr;
}

std::string MessageBoxCaption(HWND owner) {
  if (HWND root = owner ? GetAncestor(owner, GA_ROOTOWNER) : nullptr) {
    // Titles are cut to 255 characters; a null owner or an empty title gives the fixed caption.
    wchar_t title[256] = {};
    if (GetWindowTextW(root, title, 256) > 0) return fw::Narrow(title);
  }
  return "Hinweis";
}

int HtmlMessageBox(const std::string& markup, UINT flags) {
  HWND owner = GetActiveWindow();
  if (g_library) {
    auto show = reinterpret_cast<PlexoroHtmlMessageBoxFn>(
        reinterpret_cast<void*>(GetProcAddress(g_library, PLEXORO_EXPORT_NAME)));
    if (show) {
      const ThemeSettings& theme = GetTheme(ThemeGroup::kMessageBox);
      const int result = show(markup.c_str(), flags, theme.colour, theme.picturePath.c_str());
      if (result > 0) return result;
    }
  }
  return SystemMessageBox(markup, flags, owner);
}

int HtmlMessageBoxId(UINT stringId, UINT flags) { return HtmlMessageBox(fw::LoadResString(stringId), flags); }

// Only IDOK counts: with MB_YESNO flags even Yes gives false.
bool HtmlConfirm(const std::string& markup, UINT flags) { return HtmlMessageBox(markup, flags) == IDOK; }

bool HtmlConfirmId(UINT stringId, UINT flags) { return HtmlMessageBoxId(stringId, flags) == IDOK; }
