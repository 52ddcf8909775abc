#pragma once
// Fixed items of a dialog's drop-down and list boxes, kept beside the
// template as a resource of the program's own type with the dialog's number.
//
// Layout: a sequence of entries, each a 16-bit control number followed by the
// item text as UTF-8 with a terminating NUL; a control number of 0 ends the
// list. Entries of one control are added in their order. Nothing is aligned.
//
// The dialog bases fill the items when a dialog opens, before its own
// initialisation, so the items are there when the fields are written.
#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

struct DialogItem {
  int control = 0;
  std::wstring text;
};

// The resource type the dialog bases look for; 0 (the default) = none.
void SetDialogItemsType(UINT type);
UINT DialogItemsType();

// Reads the entries from raw resource bytes. Returns false when the data
// ends inside an entry, lacks the end mark or holds text that is not UTF-8;
// `out` then holds the entries read before the fault.
bool ParseDialogItems(const unsigned char* data, size_t size, std::vector<DialogItem>& out);

// The entries of dialog `dialogId` in `module`; empty when it has none.
std::vector<DialogItem> LoadDialogItems(HMODULE module, int dialogId, UINT type);

// Adds the items to the dialog's combo and list boxes. Returns the number of
// items added; entries whose control is missing or no such box are skipped.
int FillDialogItems(HWND dialog, HMODULE module, int dialogId, UINT type);
// The same with the type set by SetDialogItemsType; nothing without one.
int FillDialogItems(HWND dialog, HMODULE module, int dialogId);
