#pragma once
// The toolbar: buttons by command number (0 = separator), images from a
// bitmap strip, and the update pass that enables and checks each button by
// the handlers its command would reach.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "framework/ids.h"
#include "framework/image_list.h"
#include "framework/window.h"

namespace fw {

struct ToolbarButtonInfo {
  UINT id = 0;
  bool separator = false;
  int separatorWidth = 0;
};

class CToolBar : public CWnd {
 public:
  static constexpr DWORD kDefaultStyle = WS_CHILD | WS_VISIBLE | CCS_TOP | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS;

  ~CToolBar() override;

  // The parent also gets the buttons' commands and notifications.
  bool Create(HWND parent, DWORD style = kDefaultStyle, UINT id = ids::kToolbar);
  // Buttons from the toolbar resource, images from the bitmap of the same
  // number; pixels of the transparent colour are not drawn.
  bool LoadToolBar(UINT resourceId, COLORREF transparent = RGB(192, 192, 192));
  // Replaces all buttons; the n-th button (separators not counted) shows
  // image n.
  bool SetButtons(const std::vector<UINT>& commands);
  bool SetImages(UINT bitmapId, int cx, int cy, COLORREF transparent);

  int GetButtonCount() const;
  ToolbarButtonInfo GetButton(int index) const;
  int CommandToIndex(UINT id) const;
  bool SetButtonText(int index, const std::string& text);
  bool SetButtonSize(int cx, int cy);
  bool SetBitmapSize(int cx, int cy);
  bool SetButtonWidthRange(int minWidth, int maxWidth);
  bool GetItemRect(int index, RECT& rect) const;
  SIZE GetMaxSize() const;
  void AutoSize();
  bool IsButtonEnabled(UINT id) const;
  bool IsButtonChecked(UINT id) const;
  // The window that gets commands and notifications.
  void SetOwner(HWND owner);

  void UpdateButtons(CCmdTarget& target, bool disableIfNoHandler = true);

 private:
  CImageList images_;
};

}  // namespace fw
