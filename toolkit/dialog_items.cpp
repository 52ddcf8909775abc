/*
 * Reads a dialog's fixed list items from a resource and adds them to its boxes. The bytes are
 * parsed into entries first, then each entry is sent to the control it names. The resource type is
 * one program-wide setting, which has to be made before dialogs open; while it is 0 nothing is
 * loaded.
 */
#include "toolkit/dialog_items.h"

#include <cstdint>
#include <cstring>

namespace {
UINT g_itemsType = 0;
}

void SetDialogItemsType(UINT type) { g_itemsType = type; }

UINT DialogItemsType() { return g_itemsType; }

bool ParseDialogItems(const unsigned char* data, size_t size, std::vector<DialogItem>& out) {
  out.clear();
  size_t pos = 0;
  for (;;) {
    // pos never passes size, because an entry is stepped over only once its NUL was found inside
    // the data; the subtraction therefore cannot wrap.
    if (size - pos < 2) return false;
    uint16_t control;
    // Copied rather than read through a pointer, since an entry may start at an odd address.
    std::memcpy(&control, data + pos, 2);
    pos += 2;
    if (control == 0) return true;
    const void* nul = std::memchr(data + pos, 0, size - pos);
    if (!nul) return false;
    const size_t len = static_cast<size_t>(static_cast<const unsigned char*>(nul) - (data + pos));
    DialogItem item;
    item.control = control;
    // MultiByteToWideChar fails on a length of 0, so an empty text must bypass it; it is still
    // added as an item.
    if (len > 0) {
      const char* utf8 = reinterpret_cast<const char*>(data + pos);
      const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, static_cast<int>(len), nullptr, 0);
      if (n <= 0) return false;
      item.text.resize(static_cast<size_t>(n));
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, static_cast<int>(len), &item.text[0], n);
    }
    out.push_back(std::move(item));
    // The text "Red" moves on by 4, which with the control number makes an entry of 6 bytes.
    pos += len + 1;
  }
}

std::vector<DialogItem> LoadDialogItems(HMODULE module, int dialogId, UINT type) {
  std::vector<DialogItem> items;
  if (type == 0) return items;
  HRSRC res = FindResourceW(module, MAKEINTRESOURCEW(dialogId), MAKEINTRESOURCEW(type));
  if (!res) return items;
  HGLOBAL mem = LoadResource(module, res);
  const void* data = mem ? LockResource(mem) : nullptr;
  if (!data) return items;
  // The result is not needed: a damaged resource still yields the entries before the fault.
  ParseDialogItems(static_cast<const unsigned char*>(data), SizeofResource(module, res), items);
  return items;
}

int FillDialogItems(HWND dialog, HMODULE module, int dialogId, UINT type) {
  int added = 0;
  for (const DialogItem& item : LoadDialogItems(module, dialogId, type)) {
    HWND ctrl = GetDlgItem(dialog, item.control);
    if (!ctrl) continue;
    wchar_t cls[32] = {};
    GetClassNameW(ctrl, cls, 32);
    UINT msg = 0;
    if (lstrcmpiW(cls, L"ComboBox") == 0) msg = CB_ADDSTRING;
    else if (lstrcmpiW(cls, L"ListBox") == 0) msg = LB_ADDSTRING;
    if (!msg) continue;
    const LRESULT r = SendMessageW(ctrl, msg, 0, reinterpret_cast<LPARAM>(item.text.c_str()));
    // Both box classes answer a failed add with a negative number and a successful one with the
    // row.
    if (r >= 0) ++added;
  }
  return added;
}

int FillDialogItems(HWND dialog, HMODULE module, int dialogId) {
  return FillDialogItems(dialog, module, dialogId, g_itemsType);
}
