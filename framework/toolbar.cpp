/*
 * Drives the common-controls toolbar through messages sent to its window. Loading goes from the
 * resource to the image list and then to the buttons, whose place among the commands decides the
 * image each one shows. The control draws from an image list that this object owns, so the order
 * in which lists are swapped and released matters. The update pass walks the buttons and lets a
 * command target set the state of each through a CCmdUI.
 */
#include "framework/toolbar.h"

#include "framework/cmd_ui.h"
#include "framework/text.h"
#include "framework/toolbar_resource.h"

namespace fw {

CToolBar::~CToolBar() {
  // The image list goes before the window.
  if (Handle()) Send(TB_SETIMAGELIST, 0, 0);
}

bool CToolBar::Create(HWND parent, DWORD style, UINT id) {
  if (!CreateControl(TOOLBARCLASSNAMEW, {}, style | WS_CHILD, RECT{0, 0, 0, 0}, parent, id)) return false;
  // The control tells the TBBUTTON layout from this size, so it must be sent before any button is
  // added.
  Send(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
  return true;
}

bool CToolBar::LoadToolBar(UINT resourceId, COLORREF transparent) {
  ToolbarResource resource;
  if (!LoadToolbarResource(resourceId, resource)) return false;
  // Images come first: if they fail, the existing buttons stay as they are.
  if (!SetImages(resourceId, resource.buttonWidth, resource.buttonHeight, transparent)) return false;
  return SetButtons(resource.commands);
}

bool CToolBar::SetImages(UINT bitmapId, int cx, int cy, COLORREF transparent) {
  CImageList images;
  if (!images.CreateFromBitmap(bitmapId, cx, transparent, ILC_COLOR24 | ILC_MASK)) return false;
  int w = 0;
  int h = 0;
  // A strip whose height differs from the expected one is refused before the toolbar is touched,
  // so the old images stay in use.
  if (!images.GetImageSize(w, h) || h != cy) return false;
  Send(TB_SETBITMAPSIZE, 0, MAKELPARAM(cx, cy));
  Send(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images.Handle()));
  // The old list goes only now that the toolbar no longer draws from it.
  images_.Attach(images.Detach());
  return true;
}

int CToolBar::GetButtonCount() const { return static_cast<int>(Send(TB_BUTTONCOUNT)); }

ToolbarButtonInfo CToolBar::GetButton(int index) const {
  ToolbarButtonInfo info;
  TBBUTTON button{};
  // When the query fails, as for an index out of range, the caller gets the defaults: id 0 and no
  // separator.
  if (!Send(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button))) return info;
  info.separator = (button.fsStyle & BTNS_SEP) != 0;
  info.id = info.separator ? 0 : static_cast<UINT>(button.idCommand);
  // For a separator the control keeps a width in pixels in iBitmap, not an image index.
  info.separatorWidth = info.separator ? button.iBitmap : 0;
  return info;
}

// Gives -1 when no button has the command.
int CToolBar::CommandToIndex(UINT id) const { return static_cast<int>(Send(TB_COMMANDTOINDEX, id)); }

bool CToolBar::SetButtons(const std::vector<UINT>& commands) {
  while (GetButtonCount() > 0) Send(TB_DELETEBUTTON, 0);
  std::vector<TBBUTTON> buttons;
  // Advances for real buttons only: commands 10, 0, 20 get image 0, a separator and image 1.
  int image = 0;
  for (UINT command : commands) {
    TBBUTTON button{};
    if (command == 0) {
      button.fsStyle = BTNS_SEP;
      button.iBitmap = 0;
    } else {
      button.iBitmap = image++;
      button.idCommand = static_cast<int>(command);
      button.fsState = TBSTATE_ENABLED;
      button.fsStyle = BTNS_BUTTON;
      button.iString = -1;
    }
    buttons.push_back(button);
  }
  // An empty list leaves the toolbar cleared and counts as success.
  if (buttons.empty()) return true;
  const bool ok = Send(TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())) != 0;
  AutoSize();
  return ok;
}

bool CToolBar::SetButtonText(int index, const std::string& text) {
  std::wstring wide = Widen(text);
  TBBUTTONINFOW info{};
  info.cbSize = sizeof(info);
  // TBIF_BYINDEX makes the control read the message's first parameter as a position; without it
  // the number would be taken for a command id.
  info.dwMask = TBIF_TEXT | TBIF_BYINDEX;
  info.pszText = wide.data();
  return Send(TB_SETBUTTONINFOW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&info)) != 0;
}

bool CToolBar::SetButtonSize(int cx, int cy) { return Send(TB_SETBUTTONSIZE, 0, MAKELPARAM(cx, cy)) != 0; }

bool CToolBar::SetBitmapSize(int cx, int cy) { return Send(TB_SETBITMAPSIZE, 0, MAKELPARAM(cx, cy)) != 0; }

bool CToolBar::SetButtonWidthRange(int minWidth, int maxWidth) {
  return Send(TB_SETBUTTONWIDTH, 0, MAKELPARAM(minWidth, maxWidth)) != 0;
}

bool CToolBar::GetItemRect(int index, RECT& rect) const {
  return Send(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect)) != 0;
}

SIZE CToolBar::GetMaxSize() const {
  SIZE size{0, 0};
  Send(TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&size));
  return size;
}

void CToolBar::AutoSize() { Send(TB_AUTOSIZE); }

bool CToolBar::IsButtonEnabled(UINT id) const { return Send(TB_ISBUTTONENABLED, id) != 0; }

bool CToolBar::IsButtonChecked(UINT id) const { return Send(TB_ISBUTTONCHECKED, id) != 0; }

// Changes only who is notified; the toolbar keeps its place in the window hierarchy.
void CToolBar::SetOwner(HWND owner) { Send(TB_SETPARENT, reinterpret_cast<WPARAM>(owner)); }

void CToolBar::UpdateButtons(CCmdTarget& target, bool disableIfNoHandler) {
  const int count = GetButtonCount();
  for (int i = 0; i < count; ++i) {
    const ToolbarButtonInfo button = GetButton(i);
    if (button.separator || button.id == 0) continue;
    CCmdUI ui = CCmdUI::ForToolbarButton(Handle(), button.id);
    ui.DoUpdate(target, disableIfNoHandler);
  }
}

}  // namespace fw
