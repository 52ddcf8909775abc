/*
 * Builds window classes whose procedure is one of CWnd's, chosen by kind. The properties
 * themselves form the class name, so equal requests share one class. DefaultWindowClass goes
 * through the same path with fixed properties.
 */
#include "framework/window_class.h"

#include <cwchar>
#include <mutex>
#include <set>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace fw {

HINSTANCE ModuleInstance() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

std::wstring RegisterWindowClass(UINT style, HCURSOR cursor, HBRUSH background, HICON icon, WndKind kind) {
  static std::mutex lock;
  static std::set<std::wstring> registered;
  wchar_t name[96];
  std::swprintf(name, sizeof(name) / sizeof(name[0]), L"Lumidar:%x:%p:%p:%p:%d", style,
                static_cast<void*>(cursor), static_cast<void*>(background), static_cast<void*>(icon),
                static_cast<int>(kind));
  std::lock_guard<std::mutex> guard(lock);
  // The name is recorded only after success, so a failed registration returns an empty string and
  // is tried again on the next call.
  if (registered.count(name)) return name;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = style;
  switch (kind) {
    case WndKind::MdiFrame: wc.lpfnWndProc = &CWnd::MdiFrameWndProc; break;
    case WndKind::MdiChild: wc.lpfnWndProc = &CWnd::MdiChildWndProc; break;
    default: wc.lpfnWndProc = &CWnd::PlainWndProc; break;
  }
  wc.hInstance = ModuleInstance();
  wc.hCursor = cursor;
  wc.hbrBackground = background;
  wc.hIcon = icon;
  wc.lpszClassName = name;
  // A class of this name already in place counts as success, since the name spells out its
  // properties.
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return {};
  registered.insert(name);
  return name;
}

std::wstring DefaultWindowClass() {
  // A system colour index stands in for a brush only when one is added to it.
  return RegisterWindowClass(CS_DBLCLKS, LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)),
                             reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)), nullptr);
}

}  // namespace fw
