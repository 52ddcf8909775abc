/*
 * Paints a form of labelled value rows inside an owner-drawn button and maps mouse points back to
 * rows. ParseText splits the window text into header and labels and marks the layout dirty; Layout
 * then picks a font size and the row metrics from the client height. Painting, hit testing and
 * ValueRect share those metrics, so a change to a row formula has to be made in all of them.
 * Values, links, images and colours are kept per row index and outlive a new parse. The window
 * text is read only in ParseText, so it must be called again after the text changes.
 */
#include "toolkit/field_ctrl.h"

#include <algorithm>
#include <vector>

#include "framework/client_dc.h"
#include "framework/dc_state.h"
#include "framework/font.h"
#include "framework/gdi_object.h"
#include "framework/resources.h"
#include "framework/select_object.h"
#include "framework/text_draw.h"

namespace {

UINT g_handCursorId = 0;

const char kFace[] = "MS Sans Serif";
// Sizes in tenths of a point. Layout tries 120, 110, 100, 90 and 80 and takes the first that fits,
// but the text is drawn at 100 at most.
constexpr int kLargestFont = 120;
constexpr int kSmallestFont = 80;
constexpr int kDrawnFontLimit = 100;

bool IsNo(const std::string& text) {
  return text.size() == 2 && (text[0] == 'n' || text[0] == 'N') && (text[1] == 'o' || text[1] == 'O');
}

// Gives at least one part, an empty string for empty text, which ParseText relies on when it takes
// the front. A trailing line feed adds an empty last part, and so an empty row label.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // A template or caller may write CR LF.
    if (!part.empty() && part.back() == '\r') part.pop_back();
    parts.push_back(std::move(part));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

HCURSOR HandCursor() {
  if (g_handCursorId != 0) {
    if (HCURSOR own = LoadCursorW(fw::ResourceInstance(), MAKEINTRESOURCEW(g_handCursorId))) return own;
  }
  return LoadCursorW(nullptr, IDC_HAND);
}

}  // namespace

void CFieldCtrl::SetHandCursorId(UINT id) { g_handCursorId = id; }

CFieldCtrl::CFieldCtrl() = default;

bool CFieldCtrl::BindToTemplateControl(HWND control) {
  // Auto-delete is switched on only after a successful subclassing, so after false the caller
  // still owns the object.
  if (!SubclassWindow(control)) return false;
  SetAutoDelete(true);
  return true;
}

void CFieldCtrl::ParseText() {
  const std::vector<std::string> parts = SplitLines(GetText());
  // The first line is the header, so one line gives 0 rows, 4 lines give 3, and 101 or more give
  // 100.
  rowCount_ = std::clamp(static_cast<int>(parts.size()) - 1, 0, kMaxRows);
  header_ = parts.front();
  headerShown_ = !IsNo(header_);
  for (int i = 0; i < kMaxRows; ++i) {
    Row& row = rows_[static_cast<size_t>(i)];
    if (i >= rowCount_) {
      row.label.clear();
      row.bold = false;
      continue;
    }
    row.label = parts[static_cast<size_t>(i) + 1];
    row.bold = false;
    for (size_t at = row.label.find("<b>"); at != std::string::npos; at = row.label.find("<b>", at)) {
      row.label.erase(at, 3);
      row.bold = true;
    }
  }
  layoutDirty_ = true;
  if (Handle()) Invalidate(false);
}

std::string CFieldCtrl::Label(int row) const { return ValidRow(row) ? rows_[static_cast<size_t>(row)].label : ""; }

bool CFieldCtrl::ValueBold(int row) const { return ValidRow(row) && rows_[static_cast<size_t>(row)].bold; }

// The index is checked against the 100 stored rows and not against rowCount_, so values may be set
// before ParseText has run. An index out of range is ignored.
void CFieldCtrl::SetValue(int row, const std::string& utf8) {
  if (!ValidRow(row)) return;
  rows_[static_cast<size_t>(row)].value = utf8;
  if (Handle()) Invalidate(false);
}

std::string CFieldCtrl::Value(int row) const { return ValidRow(row) ? rows_[static_cast<size_t>(row)].value : ""; }

void CFieldCtrl::SetValueLink(int row, int link) {
  if (ValidRow(row)) rows_[static_cast<size_t>(row)].link = link;
}

void CFieldCtrl::SetValueColors(int row, COLORREF background, COLORREF text) {
  if (!ValidRow(row)) return;
  rows_[static_cast<size_t>(row)].background = background;
  rows_[static_cast<size_t>(row)].text = text;
}

void CFieldCtrl::SetValueImage(int row, int image) {
  if (ValidRow(row)) rows_[static_cast<size_t>(row)].image = image;
}

void CFieldCtrl::SetImageList(HIMAGELIST images, int imageWidth) {
  images_ = images;
  imageWidth_ = imageWidth;
}

void CFieldCtrl::SetEmbeddedWindow(int slot, HWND window, bool frame) {
  if (slot < 0 || slot >= kMaxEmbedded) return;
  embedded_[static_cast<size_t>(slot)] = Embedded{window, frame};
}

// Starts at the largest font and goes down one point at a time until the rows and the header bar
// fit the height; at the smallest size it goes on even if they do not.
void CFieldCtrl::Layout(HDC dc) {
  layoutDirty_ = false;
  const RECT client = ClientRect();
  const int height = client.bottom - client.top;
  const int rows = ShownRows();
  fontSize_ = kLargestFont;
  labelWidth_ = 0;
  for (;;) {
    fw::CFont font;
    font.CreatePointFont(kFace, fontSize_ / 10.0, dc);
    fw::CSelectObject selected(dc, font);
    const SIZE abq = fw::MeasureText(dc, "Abq");
    margin_ = abq.cx / 2;
    rowHeight_ = abq.cy + abq.cy / 4;
    const int quarter = rowHeight_ / 4;
    gap_ = quarter;
    // Without rows the largest size's metrics stand and the label column stays 0. Leaving here
    // also keeps rows at 1 or more for the division below.
    if (rowCount_ == 0) break;
    // Each row needs its height plus a quarter, and two more quarters are kept free. With a text
    // height of 16 a row is 20 and the quarter 5, so 7 rows in 220 pixels leave 220 - 175 - 10 =
    // 35.
    const int spare = height - (rowHeight_ + quarter) * rows - 2 * quarter;
    if (spare < 0 && fontSize_ > kSmallestFont) {
      fontSize_ -= 10;
      continue;
    }
    int widest = 0;
    for (int i = 0; i < rowCount_; ++i) {
      widest = std::max(widest, static_cast<int>(fw::MeasureText(dc, rows_[static_cast<size_t>(i)].label).cx));
    }
    // Too many rows even at the smallest size: the labels keep their column.
    labelWidth_ = widest + 2 * margin_;
    // Spare height widens the gaps, up to half a row: for the 35 pixels above, 5 + (35 - 10) / 7 =
    // 8. When the rows do not fit, the gap stays a quarter.
    if (spare >= 0) gap_ = std::clamp(quarter + (spare - 2 * quarter) / rows, 0, rowHeight_ / 2);
    break;
  }
  // The rows keep the metrics of the larger size.
  fontSize_ = std::min(fontSize_, kDrawnFontLimit);
}

void CFieldCtrl::EnsureLayout() {
  if (!layoutDirty_ || !Handle()) return;
  fw::CClientDC dc(Handle());
  Layout(dc);
}

int CFieldCtrl::FontSize() {
  EnsureLayout();
  return fontSize_;
}

int CFieldCtrl::RowHeight() {
  EnsureLayout();
  return rowHeight_;
}

int CFieldCtrl::RowGap() {
  EnsureLayout();
  return gap_;
}

int CFieldCtrl::LabelColumnWidth() {
  EnsureLayout();
  return labelWidth_;
}

int CFieldCtrl::Margin() {
  EnsureLayout();
  return margin_;
}

// r counts the header bar as 0 when it is shown. Each row is a gap followed by its box: with
// height 20 and gap 8, r = 1 runs from 36 to 56.
int CFieldCtrl::RowTop(int r) const { return gap_ + r * (rowHeight_ + gap_); }

RECT CFieldCtrl::ValueRect(int row) {
  EnsureLayout();
  const RECT client = ClientRect();
  const int r = row + (headerShown_ ? 1 : 0);
  const int pitch = rowHeight_ + gap_;
  return RECT{client.left + labelWidth_, client.top + RowTop(r), client.right - margin_, client.top + (r + 1) * pitch};
}

int CFieldCtrl::RowFromPoint(POINT pt) {
  EnsureLayout();
  const RECT client = ClientRect();
  const int pitch = rowHeight_ + gap_;
  // The pitch is 0 as long as no layout has been made; this avoids dividing by it.
  if (pitch <= 0) return -1;
  if (pt.x <= labelWidth_ || pt.x >= client.right - margin_) return -1;
  int y = pt.y;
  if (headerShown_) y -= pitch;
  if (y < 0) return -1;
  const int k = y / pitch;
  // The remainder must lie beyond the gap that starts each row. With pitch 28, gap 8 and a header
  // bar, y = 70 becomes 42, so k = 1 with remainder 14, a hit; a remainder of 8 is still a miss.
  if (y - k * pitch > gap_ && k < rowCount_) return k;
  return -1;
}

void CFieldCtrl::DrawItem(const DRAWITEMSTRUCT& dis) {
  HDC dc = dis.hDC;
  if (layoutDirty_) Layout(dc);
  const RECT client = dis.rcItem;

  fw::CFont rowFont;
  rowFont.CreatePointFont(kFace, fontSize_ / 10.0, dc);
  fw::CFont headerFont;
  headerFont.CreatePointFont(kFace, (fontSize_ + 10) / 10.0, dc, FW_BOLD);
  fw::CFont boldFont;
  boldFont.CreateBoldOf(rowFont);
  LOGFONTW linkLog = boldFont.GetLogFont();
  linkLog.lfUnderline = TRUE;
  fw::CFont linkFont;
  linkFont.CreateIndirect(linkLog);
  fw::CBrush fill = fw::MakeSolidBrush(background_);
  fw::CPen borderPen = fw::MakePen(PS_SOLID, 1, border_);
  fw::CBrush headerBrush = fw::MakeSolidBrush(headerColor_);
  fw::CPen headerPen = fw::MakePen(PS_SOLID, 1, headerColor_);
  fw::CPen rowPen = fw::MakePen(PS_SOLID, 1, rowPen_);

  // Embedded windows paint themselves; keep out of their rectangles.
  std::vector<std::pair<RECT, bool>> holes;
  if (embedded_[0].window && IsWindow(embedded_[0].window)) {
    for (const Embedded& e : embedded_) {
      if (!e.window || !IsWindow(e.window)) continue;
      RECT r{};
      GetWindowRect(e.window, &r);
      MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&r), 2);
      holes.emplace_back(r, e.frame);
    }
  }

  {
    fw::CDcState state(dc);
    for (const auto& hole : holes) {
      ExcludeClipRect(dc, hole.first.left, hole.first.top, hole.first.right, hole.first.bottom);
    }
    SetBkMode(dc, TRANSPARENT);

    SelectObject(dc, fill);
    SelectObject(dc, borderPen);
    Rectangle(dc, client.left, client.top, client.right, client.bottom);

    if (headerShown_) {
      SelectObject(dc, headerBrush);
      SelectObject(dc, headerPen);
      // One pixel inside, so the border drawn before stays visible around the bar.
      Rectangle(dc, client.left + 1, client.top + 1, client.right - 1, client.top + rowHeight_);
      RECT text{client.left + 1 + margin_, client.top + 1, client.right - 1, client.top + rowHeight_};
      SelectObject(dc, headerFont);
      SetTextColor(dc, headerText_);
      fw::DrawTextUtf8(dc, header_, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }

    const int pitch = rowHeight_ + gap_;
    for (int i = 0; i < rowCount_; ++i) {
      const Row& row = rows_[static_cast<size_t>(i)];
      // An empty label hides the value too, but the row keeps its place, as r follows from i.
      if (row.label.empty()) continue;
      const int r = i + (headerShown_ ? 1 : 0);
      const int top = client.top + RowTop(r);
      const int bottom = client.top + (r + 1) * pitch;

      RECT label{client.left + margin_, top, client.left + labelWidth_, bottom};
      SelectObject(dc, rowFont);
      SetTextColor(dc, labelColor_);
      fw::DrawTextUtf8(dc, row.label, label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);

      const RECT box{client.left + labelWidth_, top, client.right - margin_, bottom};
      fw::CBrush valueBrush = fw::MakeSolidBrush(row.background);
      {
        // The brush lives for this row only, so it is selected just for the box.
        fw::CSelectObject b(dc, valueBrush);
        SelectObject(dc, rowPen);
        Rectangle(dc, box.left, box.top, box.right, box.bottom);
      }
      RECT text{box.left + 2 * margin_ / 3, top, client.right - 2 * margin_, bottom};
      if (row.image >= 0 && images_) {
        ImageList_Draw(images_, row.image, dc, text.left, top + (bottom - top - imageWidth_) / 2, ILD_TRANSPARENT);
        text.left += imageWidth_ + 4;
      }
      // A link wins over the bold flag, and its font is bold already.
      SelectObject(dc, row.link > 0 ? linkFont.Handle() : row.bold ? boldFont.Handle() : rowFont.Handle());
      SetTextColor(dc, row.text);
      // Not every GDI clips an underline to the text rectangle.
      fw::CDcState clip(dc);
      IntersectClipRect(dc, text.left, text.top, text.right, text.bottom);
      fw::DrawTextUtf8(dc, row.value, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
  }

  // Frames after the fill, or the fill would cover them.
  fw::CDcState state(dc);
  SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
  SelectObject(dc, borderPen);
  for (const auto& hole : holes) {
    if (!hole.second) continue;
    const RECT& r = hole.first;
    Rectangle(dc, r.left - 1, r.top - 1, r.right + 1, r.bottom + 1);
  }
  for (const Embedded& e : embedded_) {
    if (!holes.empty() && e.window && IsWindow(e.window)) {
      RedrawWindow(e.window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    }
  }
}

void CFieldCtrl::OnSize(UINT type, int cx, int cy) {
  layoutDirty_ = true;
  CWnd::OnSize(type, cx, cy);
}

void CFieldCtrl::OnMouseMove(UINT flags, POINT pt) {
  const int row = RowFromPoint(pt);
  if (row >= 0 && rows_[static_cast<size_t>(row)].link > 0) SetCursor(HandCursor());
  CWnd::OnMouseMove(flags, pt);
}

void CFieldCtrl::OnLButtonDown(UINT flags, POINT pt) {
  // Set before the base class handles the click, so the row is known to whatever that triggers.
  selected_ = RowFromPoint(pt);
  CWnd::OnLButtonDown(flags, pt);
}
