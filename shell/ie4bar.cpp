/*
 * Builds the page toolbar from a toolbar resource in one pass: window, images and buttons, width
 * limits, labels, then a common button size. The width limit comes from the current screen mode
 * and the number of buttons, and must be set before the labels are measured. A failure while the
 * buttons are set up destroys the window again, so the caller can retry with the same object.
 */
#include "shell/ie4bar.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "framework/ids.h"
#include "framework/resources.h"
#include "framework/toolbar_resource.h"
#include "res/resource.h"

namespace {
constexpr int kMinButtonWidth = 30;
constexpr int kMaxButtonWidthLimit = 100;
constexpr COLORREF kToolbarTransparent = RGB(192, 192, 192);
}  // namespace

std::string CIE4Bar::ButtonLabel(UINT command) {
  std::string text;
  if (!fw::LoadResString(command, text)) return "NO TEXT";
  // "Open the day page\nDay" gives "Day"; a break at position 0 is not treated as a divider.
  const size_t brk = text.find('\n');
  if (brk == std::string::npos || brk == 0) return text;
  return text.substr(brk + 1);
}

int CIE4Bar::MaxButtonWidth(int screenWidth, int buttons, int separators) {
  if (screenWidth <= 0) return 50;
  if (buttons <= 0) buttons = 1;
  // At 800 pixels with 14 buttons and 4 separators: (800 - 32 - 8) / 14 = 54. At 1920 the same bar
  // would get 134, which is cut to 100.
  const int width = (screenWidth - 8 * separators - 8) / buttons;
  return std::clamp(width, kMinButtonWidth, kMaxButtonWidthLimit);
}

bool CIE4Bar::CreateFromResource(HWND owner, UINT resourceId) {
  // A bar that already has a window is refused and left as it is.
  if (Handle()) return false;
  // Commands in order, 0 for a separator.
  fw::ToolbarResource resource;
  if (!fw::LoadToolbarResource(resourceId, resource)) return false;
  const std::vector<UINT>& commands = resource.commands;

  if (!Create(owner, WS_CHILD | WS_VISIBLE | CCS_TOP | CCS_NODIVIDER | CCS_NORESIZE | TBSTYLE_FLAT |
                         TBSTYLE_TRANSPARENT | TBSTYLE_TOOLTIPS,
              fw::ids::kToolbar))
    return false;
  SetOwner(owner);

  const int separators = static_cast<int>(std::count(commands.begin(), commands.end(), 0u));
  const int buttons = static_cast<int>(commands.size()) - separators;
  DEVMODEW mode{};
  mode.dmSize = sizeof(mode);
  // A failed query gives 0, which MaxButtonWidth answers with its fallback width.
  const int screenWidth =
      EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode) ? static_cast<int>(mode.dmPelsWidth) : 0;
  const int maxWidth = MaxButtonWidth(screenWidth, buttons, separators);

  if (!SetImages(resourceId, TOOLBAR_BUTTON_CX, TOOLBAR_BUTTON_CY, kToolbarTransparent) || !SetButtons(commands)) {
    DestroyWindow();
    return false;
  }
  SetButtonWidthRange(kMinButtonWidth, maxWidth);
  for (int i = 0; i < GetButtonCount(); ++i) {
    const fw::ToolbarButtonInfo button = GetButton(i);
    if (button.separator) {
      // A separator keeps the width it was added with.
      TBBUTTONINFOW info{};
      info.cbSize = sizeof(info);
      info.dwMask = TBIF_SIZE | TBIF_BYINDEX;
      info.cx = static_cast<WORD>(button.separatorWidth);
      Send(TB_SETBUTTONINFOW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info));
    } else {
      SetButtonText(i, ButtonLabel(button.id));
    }
  }
  SetBitmapSize(TOOLBAR_BUTTON_CX, TOOLBAR_BUTTON_CY);
  // All buttons as large as the first after labelling.
  for (size_t i = 0; i < commands.size(); ++i) {
    // Leading separators are skipped, since their narrow rectangle would set the wrong size; the
    // loop stops at the first real button.
    if (commands[i] == 0) continue;
    RECT r{};
    if (GetItemRect(static_cast<int>(i), r)) SetButtonSize(r.right - r.left, r.bottom - r.top);
    break;
  }
  AutoSize();
  return true;
}
