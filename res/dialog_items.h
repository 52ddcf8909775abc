// Fixed items of a dialog's drop-down and list boxes, kept beside the
// template as a resource of type RT_LUMIDAR_DLGITEMS with the dialog's number.
//
// Layout: a sequence of entries, each a 16-bit control number followed by the
// item text as UTF-8 with a terminating NUL; a control number of 0 ends the
// list. Entries of one control are added in their order. Nothing is aligned.
//
// The dialog base calls FillDialogItems when a dialog opens, before its own
// initialisation, so the items are there when the fields are written.
#ifndef LUMIDAR_RES_DIALOG_ITEMS_H
#define LUMIDAR_RES_DIALOG_ITEMS_H

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "res/resource.h"

namespace lumidar_res {

struct DialogItem {
  int control = 0;
  std::wstring text;
};

// Reads the entries from raw resource bytes. Returns false when the data
// ends inside an entry, lacks the end mark or holds text that is not UTF-8;
// `out` then holds the entries read before the fault.
inline bool ParseDialogItems(const unsigned char* data, size_t size, std::vector<DialogItem>& out) {
  out.clear();
  size_t pos = 0;
  for (;;) {
    if (size - pos < 2) return false;
    uint16_t control;
    std::memcpy(&control, data + pos, 2);
    pos += 2;
    if (control == 0) return true;
    const void* nul = std::memchr(data + pos, 0, size - pos);
    if (!nul) return false;
    size_t len = static_cast<const unsigned char*>(nul) - (data + pos);
    DialogItem item;
    item.control = control;
    if (len > 0) {
      const char* utf8 = reinterpret_cast<const char*>(data + pos);
      int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, static_cast<int>(len), nullptr, 0);
      if (n <= 0) return false;
      item.text.resize(n);
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, static_cast<int>(len), &item.text[0], n);
    }
    out.push_back(std::move(item));
    pos += len + 1;
  }
}

// The entries of dialog `dialog_id` in `module`; empty when it has none.
inline std::vector<DialogItem> LoadDialogItems(HMODULE module, int dialog_id) {
  std::vector<DialogItem> items;
  HRSRC res = FindResourceW(module, MAKEINTRESOURCEW(dialog_id), MAKEINTRESOURCEW(RT_LUMIDAR_DLGITEMS));
  if (!res) return items;
  HGLOBAL mem = LoadResource(module, res);
  const void* data = mem ? LockResource(mem) : nullptr;
  if (!data) return items;
  ParseDialogItems(static_cast<const unsigned char*>(data), SizeofResource(module, res), items);
  return items;
}

// Adds the items to the dialog's combo and list boxes. Returns the number of
// items added; entries whose control is missing or no such box are skipped.
inline int FillDialogItems(HWND dialog, HMODULE module, int dialog_id) {
  int added = 0;
  for (const DialogItem& item : LoadDialogItems(module, dialog_id)) {
    HWND ctrl = GetDlgItem(dialog, item.control);
    if (!ctrl) continue;
    wchar_t cls[32] = {};
    GetClassNameW(ctrl, cls, 32);
    UINT msg = 0;
    if (lstrcmpiW(cls, L"ComboBox") == 0) msg = CB_ADDSTRING;
    else if (lstrcmpiW(cls, L"ListBox") == 0) msg = LB_ADDSTRING;
    if (!msg) continue;
    LRESULT r = SendMessageW(ctrl, msg, 0, reinterpret_cast<LPARAM>(item.text.c_str()));
    if (r >= 0) ++added;
  }
  return added;
}

}  // namespace lumidar_res

#endif
