/*
 * Adds and removes the notification-area icon and moves the frame between hidden and shown.
 * Closing goes through two steps: RedirectCloseToHide turns the close command into a posted
 * ID_MINIMIEREN, and HideToTray does the hiding and may ask the user about it. The way back is
 * ShowFromTray, reached here by a double click that OnTrayMessage receives.
 */
#include "shell/tray_icon.h"

#include <shellapi.h>

#include "dialogs/beenden_dlg.h"
#include "framework/menu.h"
#include "framework/resources.h"
#include "framework/text.h"
#include "res/resource.h"
#include "shell/frame_settings.h"
#include "storage/ini_profile.h"

namespace {

NOTIFYICONDATAW IconData(HWND frame) {
  NOTIFYICONDATAW data{};
  // The oldest layout: every shell version takes it.
  data.cbSize = NOTIFYICONDATAW_V1_SIZE;
  // Window and number together identify the icon to the shell, so adding and deleting must both
  // start from this data.
  data.hWnd = frame;
  data.uID = kTrayIconId;
  return data;
}

}  // namespace

bool AddTrayIcon(HWND frame) {
  NOTIFYICONDATAW data = IconData(frame);
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = kTrayMessage;
  data.hIcon = static_cast<HICON>(
      LoadImageW(fw::ResourceInstance(), MAKEINTRESOURCEW(IDI_LUMIDAR), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
  const std::wstring tip = fw::Widen(fw::LoadResString(IDS_PROGRAMMNAME));
  // The oldest layout has room for 64 characters of tip, so a longer name is cut to 63 and the
  // terminator.
  lstrcpynW(data.szTip, tip.c_str(), 64);
  const bool added = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
  // The shell keeps its own copy.
  if (data.hIcon) DestroyIcon(data.hIcon);
  return added;
}

bool DeleteTrayIcon(HWND frame) {
  NOTIFYICONDATAW data = IconData(frame);
  return Shell_NotifyIconW(NIM_DELETE, &data) != FALSE;
}

void ShowFromTray(HWND frame) {
  ShowWindow(frame, SW_SHOW);
  UpdateWindow(frame);
  ShowWindow(frame, SW_SHOWMAXIMIZED);
  SetForegroundWindow(frame);
}

bool OnTrayMessage(HWND frame, LPARAM mouseMessage) {
  switch (static_cast<UINT>(mouseMessage)) {
    case WM_LBUTTONDBLCLK:
      ShowFromTray(frame);
      return true;
    case WM_RBUTTONDOWN: {
      POINT pt{};
      GetCursorPos(&pt);
      return fw::CMenu::TrackContextMenu(IDR_MENU_TRAY, 0, pt, frame);
    }
    default:
      return false;
  }
}

bool RedirectCloseToHide(HWND frame, UINT sysCommand) {
  // Windows uses the low four bits of a system command itself, so they are masked off: 0xF063
  // still counts as SC_CLOSE (0xF060).
  if ((sysCommand & 0xFFF0) != SC_CLOSE) return false;
  PostMessageW(frame, WM_COMMAND, MAKEWPARAM(ID_MINIMIEREN, 0), 0);
  return true;
}

HideResult HideToTray(HWND frame) {
  ShowWindow(frame, SW_HIDE);
  UpdateWindow(frame);
  CIniProfile ini;
  if (!ReadExitHint(ini)) return HideResult::kHidden;

  CBeendenDlg dialog(frame);
  const INT_PTR result = dialog.DoModal();
  if (result != IDOK) return HideResult::kHintShown;
  // Asked before the tick box, so choosing to end leaves the stored hint setting as it is, even
  // with the box ticked.
  if (dialog.JetztBeenden()) {
    PostMessageW(frame, WM_COMMAND, MAKEWPARAM(ID_APP_EXIT, 0), 0);
    return HideResult::kEndRequested;
  }
  if (dialog.HinweisAus()) {
    WriteExitHint(ini, false);
    return HideResult::kHintTurnedOff;
  }
  return HideResult::kHintShown;
}
