// plexoro.dll: the markup message box the program loads by name.
#define PLEXORO_BUILD
#include "plexoro/plexoro.h"

#include <string>

#include "plexoro/html_box_dlg.h"

extern "C" __declspec(dllexport) int __cdecl Plexoro_HtmlMessageBox(const char* markupUtf8, unsigned int flags,
                                                                    COLORREF colour, const char* picturePathUtf8) {
  // Nothing may escape into the caller, which knows nothing of C++.
  try {
    CHtmlBoxDlg box(markupUtf8 ? markupUtf8 : "", flags, colour, picturePathUtf8 ? picturePathUtf8 : "",
                    GetActiveWindow());
    const INT_PTR result = box.DoModal();
    return result > 0 ? static_cast<int>(result) : 0;
  } catch (...) {
    return 0;
  }
}
