#pragma once
// The one table from window handles to the objects bound to them.
#include <windows.h>

namespace fw {

class CWnd;

class CHandleMap {
 public:
  static CWnd* Find(HWND hwnd);
  // False when the handle already has an object.
  static bool Add(HWND hwnd, CWnd* wnd);
  static void Remove(HWND hwnd, const CWnd* wnd);
  static size_t Count();
};

}  // namespace fw
