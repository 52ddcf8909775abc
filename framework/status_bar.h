#pragma once
// The status bar with panes. Pane 0 (id 0) is the message pane and takes
// the width the others leave. Every other pane is named by an id whose
// string is its indicator text; it is as wide as that text unless set
// otherwise, and the update pass shows the text while the id's update
// handler enables it (the key indicators of the frame, for example).
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "framework/ids.h"
#include "framework/window.h"

namespace fw {

class CStatusBar : public CWnd {
 public:
  enum PaneStyle : UINT {
    kPaneNormal = 0,
    kPaneNoBorders = 1,
    kPanePopOut = 2,
    kPaneStretch = 4,
    kPaneNoText = 8,  // the pane's own text is never drawn
  };
  static constexpr DWORD kDefaultStyle = WS_CHILD | WS_VISIBLE | CCS_BOTTOM;

  bool Create(HWND parent, DWORD style = kDefaultStyle, UINT id = ids::kStatusBar);
  bool SetIndicators(const std::vector<UINT>& ids);

  int PaneCount() const { return static_cast<int>(panes_.size()); }
  int CommandToIndex(UINT id) const;
  UINT GetItemId(int index) const;
  void SetPaneInfo(int index, UINT id, UINT style, int width);
  void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
  // In the status bar's client coordinates.
  bool GetItemRect(int index, RECT& rect) const;
  void SetPaneText(int index, const std::string& text);
  std::string GetPaneText(int index) const;
  // What the pane shows now (empty while hidden or without own text).
  std::string GetShownText(int index) const;

  void UpdatePanes(CCmdTarget& target);

 protected:
  void OnSize(UINT type, int cx, int cy) override;

 private:
  struct Pane {
    UINT id = 0;
    UINT style = kPaneNormal;
    int width = 0;
    std::string text;
    bool shown = true;
  };
  bool RecalcParts();
  void ApplyText(int index);
  bool ValidIndex(int index) const { return index >= 0 && index < PaneCount(); }

  std::vector<Pane> panes_;
};

}  // namespace fw
