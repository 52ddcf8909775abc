#pragma once
// Builds a dialog template in memory (the layout of a resource template),
// for dialogs that have no resource.
#include <windows.h>

#include <string>
#include <vector>

namespace fw {

class CDialogTemplate {
 public:
  // Position and size in dialog units; a non-empty font sets DS_SETFONT.
  CDialogTemplate(DWORD style, short x, short y, short cx, short cy, const std::string& caption = {},
                  const std::string& font = "MS Shell Dlg", WORD pointSize = 8, DWORD exStyle = 0);

  // A control by window class name ("Button", "Edit", "SysListView32", ...).
  // WS_CHILD and WS_VISIBLE are added.
  CDialogTemplate& Add(const std::string& className, const std::string& text, WORD id, short x, short y, short cx,
                       short cy, DWORD style = 0, DWORD exStyle = 0);

  std::vector<BYTE> Bytes() const;

 private:
  struct Item {
    std::wstring className;
    std::wstring text;
    WORD id;
    short x, y, cx, cy;
    DWORD style;
    DWORD exStyle;
  };
  DWORD style_;
  DWORD exStyle_;
  short x_, y_, cx_, cy_;
  std::wstring caption_;
  std::wstring font_;
  WORD pointSize_;
  std::vector<Item> items_;
};

}  // namespace fw
