#include "shell/ie4bar.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "framework/ids.h"
#include "framework/resources.h"
#include "res/resource.h"

namespace {
constexpr int kMinButtonWidth = 30;
constexpr int kMaxButtonWidthLimit = 100;
constexpr COLORREF kToolbarTransparent = RGB(192, 192, 192);
}  // namespace

std::string CIE4Bar::ButtonLabel(UINT command) {
  std::string text;
  if (!fw::LoadResString(command, text)) return "NO TEXT";
  const size_t brk = text.find('\n');
  if (brk == std::string::npos || brk == 0) return text;
  return text.substr(brk + 1);
}

int CIE4Bar::MaxButtonWidth(int screenWidth, int buttons, int separators) {
  if (screenWidth <= 0) return 50;
  if (buttons <= 0) buttons = 1;
  const int width = (screenWidth - 8 * separators - 8) / buttons;
  return std::clamp(width, kMinButtonWidth, kMaxButtonWidthLimit);
}

bool CIE4Bar::CreateFromResource(HWND owner, UINT resourceId) {
  if (Handle()) return false;
  // A hidden bar reads the resource: commands, separators and their widths.
  std::vector<fw::ToolbarButtonInfo> layout;
  {
    fw::CToolBar probe;
    if (!probe.Create(owner, WS_CHILD | CCS_TOP | TBSTYLE_FLAT, 0)) return false;
    if (!probe.LoadToolBar(resourceId, kToolbarTransparent)) return false;
    for (int i = 0; i < probe.GetButtonCount(); ++i) layout.push_back(probe.GetButton(i));
  }  // the hidden bar is destroyed here

  if (!Create(owner, WS_CHILD | WS_VISIBLE | CCS_TOP | CCS_NODIVIDER | CCS_NORESIZE | TBSTYLE_FLAT |
                         TBSTYLE_TRANSPARENT | TBSTYLE_TOOLTIPS,
              fw::ids::kToolbar))
    return false;
  SetOwner(owner);

  int buttons = 0;
  int separators = 0;
  std::vector<UINT> commands;
  for (const auto& b : layout) {
    commands.push_back(b.separator ? 0 : b.id);
    if (b.separator)
      ++separators;
    else
      ++buttons;
  }
  DEVMODEW mode{};
  mode.dmSize = sizeof(mode);
  const int screenWidth =
      EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode) ? static_cast<int>(mode.dmPelsWidth) : 0;
  const int maxWidth = MaxButtonWidth(screenWidth, buttons, separators);

  if (!SetImages(resourceId, TOOLBAR_BUTTON_CX, TOOLBAR_BUTTON_CY, kToolbarTransparent) || !SetButtons(commands)) {
    DestroyWindow();
    return false;
  }
  SetButtonWidthRange(kMinButtonWidth, maxWidth);
  for (size_t i = 0; i < layout.size(); ++i) {
    const int index = static_cast<int>(i);
    if (layout[i].separator) {
      TBBUTTONINFOW info{};
      info.cbSize = sizeof(info);
      info.dwMask = TBIF_SIZE | TBIF_BYINDEX;
      info.cx = static_cast<WORD>(layout[i].separatorWidth);
      Send(TB_SETBUTTONINFOW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&info));
    } else {
      SetButtonText(index, ButtonLabel(layout[i].id));
    }
  }
  SetBitmapSize(TOOLBAR_BUTTON_CX, TOOLBAR_BUTTON_CY);
  // All buttons as large as the first after labelling.
  for (size_t i = 0; i < layout.size(); ++i) {
    if (layout[i].separator) continue;
    RECT r{};
    if (GetItemRect(static_cast<int>(i), r)) SetButtonSize(r.right - r.left, r.bottom - r.top);
    break;
  }
  AutoSize();
  return true;
}
