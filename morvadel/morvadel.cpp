// morvadel.dll: the printer dialog. Lists the installed printers with the
// default one chosen, shows the orientation and, for lists, the font size
// and the fit-to-width flag; on "Drucken" it makes a device context for the
// chosen printer with the chosen orientation.
#define MORVADEL_BUILD
#include "morvadel/morvadel.h"

#include <commctrl.h>
#include <winspool.h>

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "morvadel/morvadel_ids.h"

namespace {

// Set by DllMain. The dialog template is a resource of this library, so it must be looked up in
// this module and not in the calling program's.
HINSTANCE g_instance = nullptr;

// Lives on PrintDialog's stack while the modal dialog runs; the dialog procedure reaches it
// through DWLP_USER.
struct DialogState {
  MorvadelPrintBlock* block = nullptr;
};

std::vector<std::wstring> InstalledPrinters() {
  std::vector<std::wstring> names;
  const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  DWORD needed = 0, count = 0;
  // Called without a buffer, this only reports the bytes needed; the second call fills the buffer.
  // Zero bytes or a failed second call gives an empty list.
  EnumPrintersW(flags, nullptr, 4, nullptr, 0, &needed, &count);
  if (needed == 0) return names;
  std::vector<BYTE> buffer(needed);
  if (!EnumPrintersW(flags, nullptr, 4, buffer.data(), needed, &needed, &count)) return names;
  const auto* info = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
  for (DWORD i = 0; i < count; ++i) {
    // The name pointers lead into the buffer, so each name is copied before the buffer goes away.
    if (info[i].pPrinterName) names.emplace_back(info[i].pPrinterName);
  }
  return names;
}

std::wstring DefaultPrinter() {
  DWORD size = 0;
  // The reported size includes the terminating null, which the resize below cuts off again.
  // Without a default printer the size stays 0 and the result is empty.
  GetDefaultPrinterW(nullptr, &size);
  if (size == 0) return {};
  std::wstring name(size, L'\0');
  if (!GetDefaultPrinterW(name.data(), &size)) return {};
  name.resize(wcslen(name.c_str()));
  return name;
}

// The printer's own settings with the orientation changed; null when the
// printer cannot be opened.
HDC CreatePrinterDc(const std::wstring& printer, bool landscape) {
  HANDLE handle = nullptr;
  // The printer calls take a non-const name, hence the copy.
  std::wstring name = printer;
  if (!OpenPrinterW(name.data(), &handle, nullptr)) return nullptr;
  HDC dc = nullptr;
  // Mode 0 asks for the size of the settings. It can exceed sizeof(DEVMODEW), because drivers
  // append private data, so the buffer has to be sized at run time.
  const LONG size = DocumentPropertiesW(nullptr, handle, name.data(), nullptr, nullptr, 0);
  if (size > 0) {
    std::vector<BYTE> buffer(static_cast<size_t>(size));
    auto* mode = reinterpret_cast<DEVMODEW*>(buffer.data());
    if (DocumentPropertiesW(nullptr, handle, name.data(), mode, nullptr, DM_OUT_BUFFER) == IDOK) {
      // A driver reads dmOrientation only when its bit in dmFields is set.
      mode->dmFields |= DM_ORIENTATION;
      mode->dmOrientation = landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
      // Let the driver check the change and fill in what depends on it.
      DocumentPropertiesW(nullptr, handle, name.data(), mode, mode, DM_IN_BUFFER | DM_OUT_BUFFER);
      dc = CreateDCW(L"WINSPOOL", printer.c_str(), nullptr, mode);
    }
  }
  // The device context does not depend on this handle and stays usable; it belongs to the caller.
  ClosePrinter(handle);
  return dc;
}

// Empty when nothing is selected or the entry cannot be read, which Confirm reports as a missing
// choice.
std::wstring ChosenPrinter(HWND dlg) {
  HWND combo = GetDlgItem(dlg, IDC_MV_PRINTER);
  const LRESULT sel = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (sel == CB_ERR) return {};
  const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(sel), 0);
  if (length == CB_ERR) return {};
  // The length leaves out the terminating null that CB_GETLBTEXT also writes, hence one more
  // character.
  std::wstring name(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(name.data()));
  name.resize(wcslen(name.c_str()));
  return name;
}

// Shows the message first and then moves the focus to the field to correct; a focusId of 0 leaves
// the focus alone.
void Complain(HWND dlg, const std::wstring& text, int focusId) {
  MessageBoxW(dlg, text.c_str(), L"Drucken", MB_OK | MB_ICONWARNING);
  if (focusId) {
    HWND field = GetDlgItem(dlg, focusId);
    SetFocus(field);
    SendMessageW(field, EM_SETSEL, 0, -1);
  }
}

void InitDialog(HWND dlg, const MorvadelPrintBlock& block) {
  HWND combo = GetDlgItem(dlg, IDC_MV_PRINTER);
  const std::wstring preferred = DefaultPrinter();
  LRESULT chosen = CB_ERR;
  for (const std::wstring& name : InstalledPrinters()) {
    const LRESULT index = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    if (index >= 0 && name == preferred) chosen = index;
  }
  const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  if (count > 0) {
    // The list is sorted; find the default printer's place after the adds.
    if (!preferred.empty()) {
      // An index noted during the adds goes stale when a later name sorts in before it. The -1
      // starts the search at the top of the list.
      chosen = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(preferred.c_str()));
    }
    // If the default printer is not in the list, the first entry is selected.
    SendMessageW(combo, CB_SETCURSEL, chosen == CB_ERR ? 0 : static_cast<WPARAM>(chosen), 0);
  } else {
    SetDlgItemTextW(dlg, IDC_MV_STATUS, L"Es ist kein Drucker eingerichtet.");
    EnableWindow(combo, FALSE);
    // With no printer to choose, the dialog can only be cancelled.
    EnableWindow(GetDlgItem(dlg, IDOK), FALSE);
  }

  // Any orientation value other than 1 shows as portrait.
  CheckRadioButton(dlg, IDC_MV_PORTRAIT, IDC_MV_LANDSCAPE, block.orientation == 1 ? IDC_MV_LANDSCAPE : IDC_MV_PORTRAIT);

  const bool list = block.listMode != 0;
  int size = block.fontSize;
  // Brings the caller's size into the spin control's range: 0 becomes 6 and 40 becomes 24.
  if (size < MORVADEL_MIN_FONT_SIZE) size = MORVADEL_MIN_FONT_SIZE;
  if (size > MORVADEL_MAX_FONT_SIZE) size = MORVADEL_MAX_FONT_SIZE;
  SendDlgItemMessageW(dlg, IDC_MV_FONT_SPIN, UDM_SETRANGE32, MORVADEL_MIN_FONT_SIZE, MORVADEL_MAX_FONT_SIZE);
  SendDlgItemMessageW(dlg, IDC_MV_FONT_SPIN, UDM_SETPOS32, 0, size);
  SetDlgItemInt(dlg, IDC_MV_FONT_SIZE, static_cast<UINT>(size), FALSE);
  CheckDlgButton(dlg, IDC_MV_FIT, block.fitToWidth ? BST_CHECKED : BST_UNCHECKED);
  // Font size and fitting only mean something for a list.
  for (int id : {IDC_MV_LIST_GROUP, IDC_MV_SIZE_LABEL, IDC_MV_FONT_SIZE, IDC_MV_FONT_SPIN, IDC_MV_SIZE_UNIT, IDC_MV_FIT}) {
    EnableWindow(GetDlgItem(dlg, id), list);
  }
}

// True when the dialog may close with the block filled in.
bool Confirm(HWND dlg, MorvadelPrintBlock& block) {
  // All checks come before the first write, so a refused attempt leaves the block as it was and
  // the dialog open. The device context is made last among the steps that can refuse, so no early
  // return has to delete it.
  const bool list = block.listMode != 0;
  int size = block.fontSize;
  if (list) {
    BOOL ok = FALSE;
    const UINT value = GetDlgItemInt(dlg, IDC_MV_FONT_SIZE, &ok, FALSE);
    // An empty field clears ok; 5 and 25 are read but fall outside the range.
    if (!ok || value < MORVADEL_MIN_FONT_SIZE || value > MORVADEL_MAX_FONT_SIZE) {
      Complain(dlg, L"Bitte geben Sie eine Schriftgröße von 6 bis 24 Punkt ein.", IDC_MV_FONT_SIZE);
      return false;
    }
    size = static_cast<int>(value);
  }
  const std::wstring printer = ChosenPrinter(dlg);
  if (printer.empty()) {
    Complain(dlg, L"Bitte wählen Sie einen Drucker aus.", IDC_MV_PRINTER);
    return false;
  }
  const bool landscape = IsDlgButtonChecked(dlg, IDC_MV_LANDSCAPE) == BST_CHECKED;
  HDC dc = CreatePrinterDc(printer, landscape);
  if (!dc) {
    Complain(dlg, L"Der Drucker \u201E" + printer + L"\u201C kann nicht angesprochen werden.", IDC_MV_PRINTER);
    return false;
  }
  // Outside list mode these controls are disabled, and the caller's values stay untouched.
  if (list) {
    block.fontSize = size;
    block.fitToWidth = IsDlgButtonChecked(dlg, IDC_MV_FIT) == BST_CHECKED ? 1 : 0;
  }
  block.dc = DcToSlot(dc);
  return true;
}

INT_PTR CALLBACK DialogProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG has stored it. Some messages arrive before that, so the state is
  // checked before use, and the initialisation takes it from lParam.
  auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrW(dlg, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrW(dlg, DWLP_USER, lParam);
      InitDialog(dlg, *reinterpret_cast<DialogState*>(lParam)->block);
      // TRUE lets the system put the focus on the first control.
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          if (state && Confirm(dlg, *state->block)) EndDialog(dlg, 1);
          return TRUE;
        // The Esc key and the close box arrive here as IDCANCEL too.
        case IDCANCEL:
          EndDialog(dlg, 0);
          return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace

// Runs the dialog modally and returns 1 only when block->dc holds a device context, which then
// belongs to the caller. A null block, a cancelled dialog or a failure gives 0.
extern "C" __declspec(dllexport) int __cdecl PrintDialog(MorvadelPrintBlock* block) {
  if (!block) return 0;
  // Nothing may escape into the caller, which knows nothing of C++.
  try {
    // Cleared first, so that a value from an earlier call cannot pass for a new device context.
    block->dc = 0;
    // The up-down class must be registered before a dialog with a spin control can be created.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    DialogState state{block};
    const INT_PTR result = DialogBoxParamW(g_instance, MAKEINTRESOURCEW(IDD_MORVADEL_PRINT), GetActiveWindow(),
                                           DialogProc, reinterpret_cast<LPARAM>(&state));
    // EndDialog gives 1 after a successful Confirm and 0 on cancelling; a dialog that cannot be
    // created gives -1 or 0.
    if (result != 1) {
      block->dc = 0;
      return 0;
    }
    return block->dc != 0 ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    g_instance = instance;
    // Only the process attach matters here, so thread notifications are switched off.
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}
