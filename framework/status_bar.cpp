/*
 * Keeps a list of panes and mirrors it into the system status bar. SetIndicators builds the list
 * from string ids, RecalcParts turns pane widths into the right edges the control wants, and
 * ApplyText sends one pane's text and border flags. UpdatePanes lets the command target update
 * each pane with a nonzero id and resends just those that changed.
 */
#include "framework/status_bar.h"

#include "framework/client_dc.h"
#include "framework/cmd_ui.h"
#include "framework/resources.h"
#include "framework/select_object.h"
#include "framework/text.h"
#include "framework/text_draw.h"

namespace fw {
namespace {
constexpr int kPaneMargin = 8;
}

bool CStatusBar::Create(HWND parent, DWORD style, UINT id) {
  return CreateControl(STATUSCLASSNAMEW, {}, style | WS_CHILD, RECT{0, 0, 0, 0}, parent, id);
}

bool CStatusBar::SetIndicators(const std::vector<UINT>& ids) {
  // The window must exist, since texts are measured with its font; an empty list leaves the old
  // panes in place.
  if (!Handle() || ids.empty()) return false;
  panes_.clear();
  CClientDC dc(Handle());
  HFONT font = GetFont();
  CSelectObject selected(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
  for (UINT id : ids) {
    Pane pane;
    pane.id = id;
    if (id == 0) {
      // Id 0 loads no string; its width stays 0 and RecalcParts gives it the space left over.
      pane.style = kPaneStretch;
    } else {
      pane.text = LoadResString(id);
      pane.width = MeasureText(dc, pane.text).cx + kPaneMargin;
    }
    panes_.push_back(pane);
  }
  if (!RecalcParts()) return false;
  for (int i = 0; i < PaneCount(); ++i) ApplyText(i);
  return true;
}

// With duplicate ids the first pane wins.
int CStatusBar::CommandToIndex(UINT id) const {
  for (int i = 0; i < PaneCount(); ++i) {
    if (panes_[static_cast<size_t>(i)].id == id) return i;
  }
  return -1;
}

UINT CStatusBar::GetItemId(int index) const { return ValidIndex(index) ? panes_[static_cast<size_t>(index)].id : 0; }

// Replaces id, style and width but keeps the pane's text and shown state.
void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
  if (!ValidIndex(index)) return;
  Pane& pane = panes_[static_cast<size_t>(index)];
  pane.id = id;
  pane.style = style;
  pane.width = width;
  RecalcParts();
  ApplyText(index);
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
  id = 0;
  style = 0;
  width = 0;
  if (!ValidIndex(index)) return;
  const Pane& pane = panes_[static_cast<size_t>(index)];
  id = pane.id;
  style = pane.style;
  width = pane.width;
}

bool CStatusBar::GetItemRect(int index, RECT& rect) const {
  return Send(SB_GETRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect)) != 0;
}

void CStatusBar::SetPaneText(int index, const std::string& text) {
  if (!ValidIndex(index)) return;
  panes_[static_cast<size_t>(index)].text = text;
  ApplyText(index);
}

// Gives the stored text even while the pane is hidden; GetShownText asks the control instead.
std::string CStatusBar::GetPaneText(int index) const {
  return ValidIndex(index) ? panes_[static_cast<size_t>(index)].text : std::string();
}

std::string CStatusBar::GetShownText(int index) const {
  const LRESULT info = Send(SB_GETTEXTLENGTHW, static_cast<WPARAM>(index));
  const int length = LOWORD(info);
  if (length <= 0) return {};
  std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
  Send(SB_GETTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
  buffer.resize(static_cast<size_t>(length));
  return Narrow(buffer);
}

void CStatusBar::ApplyText(int index) {
  if (!Handle() || !ValidIndex(index)) return;
  const Pane& pane = panes_[static_cast<size_t>(index)];
  // The index shares this parameter with the drawing flags, which sit in higher bits.
  WPARAM flags = static_cast<WPARAM>(index);
  if (pane.style & kPaneNoBorders) flags |= SBT_NOBORDERS;
  if (pane.style & kPanePopOut) flags |= SBT_POPOUT;
  const bool visible = pane.shown && !(pane.style & kPaneNoText);
  // A hidden pane keeps its width and is sent an empty text.
  const std::wstring text = visible ? Widen(pane.text) : std::wstring();
  Send(SB_SETTEXTW, flags, reinterpret_cast<LPARAM>(text.c_str()));
}

bool CStatusBar::RecalcParts() {
  if (!Handle() || panes_.empty()) return false;
  RECT client = ClientRect();
  int width = client.right - client.left;
  // The size grip covers the right end, so the panes stop short of it by a scroll bar's width.
  if (Style() & SBARS_SIZEGRIP) width -= GetSystemMetrics(SM_CXVSCROLL);
  int fixed = 0;
  int stretch = -1;
  for (int i = 0; i < PaneCount(); ++i) {
    const Pane& pane = panes_[static_cast<size_t>(i)];
    // Only the first stretch pane takes the leftover space; a later one counts with its own width.
    if ((pane.style & kPaneStretch) && stretch < 0) {
      stretch = i;
    } else {
      fixed += pane.width;
    }
  }
  // Width 600 with a stretch pane, 50 and 70: fixed is 120, the stretch pane gets 480 and the
  // edges are 480, 530 and 600. If the fixed panes need more than the width, it gets 0.
  const int stretchWidth = width - fixed > 0 ? width - fixed : 0;
  std::vector<int> edges;
  int right = 0;
  for (int i = 0; i < PaneCount(); ++i) {
    right += i == stretch ? stretchWidth : panes_[static_cast<size_t>(i)].width;
    edges.push_back(right);
  }
  return Send(SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data())) != 0;
}

void CStatusBar::OnSize(UINT, int, int) {
  // The control resizes itself in its own WM_SIZE handling, so the client width is measured only
  // after that.
  Default();
  RecalcParts();
}

void CStatusBar::UpdatePanes(CCmdTarget& target) {
  for (int i = 0; i < PaneCount(); ++i) {
    Pane& pane = panes_[static_cast<size_t>(i)];
    if (pane.id == 0) continue;
    CCmdUI ui(pane.id);
    ui.DoUpdate(target, false);
    bool changed = false;
    if (ui.EnableChanged() && ui.Enabled() != pane.shown) {
      pane.shown = ui.Enabled();
      changed = true;
    }
    if (ui.TextChanged() && ui.Text() != pane.text) {
      pane.text = ui.Text();
      changed = true;
    }
    // Sent only on a real difference, so repeated passes cause no needless redraw.
    if (changed) ApplyText(i);
  }
}

}  // namespace fw
