/*
 * Paints a one-colour label whose window text carries its own format in leading tags. Each paint
 * reads the text again, splits off the tags with ParseLabel, picks the font and then fits the
 * text, so no parsed state can go stale.
 */
#include "toolkit/text_ctrl.h"

#include "framework/dc_state.h"
#include "framework/font.h"
#include "framework/gdi_object.h"
#include "framework/select_object.h"
#include "framework/text.h"
#include "framework/text_draw.h"

namespace {

bool TakePrefix(std::string& text, const char* prefix) {
  // All prefixes passed in are three characters long; a shorter text does not match.
  if (text.compare(0, 3, prefix) != 0) return false;
  text.erase(0, 3);
  return true;
}

}  // namespace

// Order matters: "<b><r>Sum" is bold and right-aligned, while "<r><b>Sum" is right-aligned and
// shows "<b>" as text.
CTextCtrl::Label CTextCtrl::ParseLabel(const std::string& windowText) {
  Label label;
  label.text = windowText;
  label.bold = TakePrefix(label.text, "<b>");
  if (TakePrefix(label.text, "<c>")) {
    label.align = Align::kCentre;
  } else if (TakePrefix(label.text, "<r>")) {
    label.align = Align::kRight;
  }
  return label;
}

CTextCtrl::CTextCtrl() = default;

CTextCtrl::~CTextCtrl() = default;

bool CTextCtrl::BindToTemplateControl(HWND control) {
  if (!SubclassWindow(control)) return false;
  SetAutoDelete(true);
  return true;
}

void CTextCtrl::SetText(const std::string& utf8) { CWnd::SetText(utf8); }

void CTextCtrl::DrawItem(const DRAWITEMSTRUCT& dis) {
  HDC dc = dis.hDC;
  fw::CDcState state(dc);
  RECT rc = ClientRect();
  {
    // The block makes the selections end before brush and pen are destroyed.
    fw::CBrush brush = fw::MakeSolidBrush(background_);
    fw::CPen pen = fw::MakePen(PS_SOLID, 1, background_);
    fw::CSelectObject b(dc, brush);
    fw::CSelectObject p(dc, pen);
    Rectangle(dc, rc.left, rc.top, rc.right, rc.bottom);
  }
  fw::CFont normal;
  normal.CreatePointFont("Ms Sans Serif", 8, dc);
  fw::CFont bold;
  bold.CreateBoldOf(normal);

  const Label label = ParseLabel(GetText());
  // Selected before measuring, so the margins and the extent belong to the font that is drawn.
  fw::CSelectObject font(dc, label.bold ? bold.Handle() : normal.Handle());
  const SIZE zero = fw::MeasureText(dc, "0");
  rc.left += zero.cx / 4;
  rc.right -= zero.cx / 4;
  rc.top += zero.cy / 8;
  rc.bottom -= zero.cy / 8;

  SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, text_);
  const std::wstring text = fw::Widen(label.text);
  SIZE extent{0, 0};
  if (!text.empty()) GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  UINT format = DT_NOPREFIX;
  // Text too wide for one line starts at the top left, whatever its alignment tag, so its
  // beginning stays visible. Without DT_SINGLELINE line ends in the text break the line.
  if (extent.cx > rc.right - rc.left) {
    format |= DT_LEFT | DT_TOP;
  } else {
    format |= DT_SINGLELINE | DT_VCENTER;
    format |= label.align == Align::kCentre  ? DT_CENTER
              : label.align == Align::kRight ? DT_RIGHT
                                             : DT_LEFT;
  }
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rc, format);
}
