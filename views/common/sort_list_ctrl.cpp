#include "views/common/sort_list_ctrl.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "framework/dc_state.h"
#include "framework/gdi_object.h"
#include "framework/menu.h"
#include "framework/resources.h"
#include "framework/select_object.h"
#include "framework/text.h"
#include "framework/text_draw.h"
#include "views/common/list_logic.h"

namespace {
constexpr COLORREF kImageMask = RGB(128, 0, 128);
constexpr COLORREF kSeparatorColour = 0x800000;
}  // namespace

CSortListCtrl::CSortListCtrl() {
  MapReflectedNotify(LVN_COLUMNCLICK, &CSortListCtrl::OnColumnClick);
  MapReflectedNotify(NM_RCLICK, &CSortListCtrl::OnRightClick);
}

CSortListCtrl::~CSortListCtrl() {
  // A template control may outlive this object: it must not keep drawing
  // from a list that is destroyed with us.
  if (Handle() && images_.Handle()) {
    SetImageList(nullptr, LVSIL_NORMAL);
    SetImageList(nullptr, LVSIL_SMALL);
  }
}

bool CSortListCtrl::SubclassList(int controlId, HWND parent) { return SubclassDlgItem(controlId, parent); }

bool CSortListCtrl::SubclassWindow(HWND hwnd) {
  if (!CListCtrl::SubclassWindow(hwnd)) return false;
  ApplyListStyles();
  return true;
}

void CSortListCtrl::ApplyListStyles() {
  ModifyStyle(0, LVS_SHOWSELALWAYS);
  SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES, LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES);
}

bool CSortListCtrl::SetImages(UINT bitmapId, int cx, UINT colourFlags, int which) {
  if (!Handle()) return false;
  SetImageList(nullptr, LVSIL_NORMAL);
  SetImageList(nullptr, LVSIL_SMALL);
  if (!images_.CreateFromBitmap(bitmapId, cx, kImageMask, colourFlags | ILC_MASK, 4, 4)) return false;
  // Ours to delete, not the list view's.
  ModifyStyle(0, LVS_SHAREIMAGELISTS);
  SetImageList(images_, which);
  return true;
}

bool CSortListCtrl::SetLargeImages(UINT bitmapId, int imageSize, int colourDepth) {
  const UINT flags = colourDepth == 24 ? ILC_COLOR24 : (colourDepth == 256 ? ILC_COLOR16 : ILC_COLOR4);
  return SetImages(bitmapId, imageSize, flags, LVSIL_NORMAL);
}

bool CSortListCtrl::SetSmallImages(UINT bitmapId, int colourDepth) {
  const UINT flags = colourDepth == 24 ? ILC_COLOR24 : (colourDepth == 256 ? ILC_COLOR8 : ILC_COLOR4);
  return SetImages(bitmapId, 16, flags, LVSIL_SMALL);
}

void CSortListCtrl::SetColumnCount(int count) {
  count = std::max(count, 0);
  if (Handle()) {
    while (GetColumnCount() > count) {
      if (!DeleteColumn(GetColumnCount() - 1)) break;
    }
    while (GetColumnCount() < count) {
      if (InsertColumn(GetColumnCount(), "", LVCFMT_LEFT) < 0) break;
    }
  }
  sortTypes_.assign(static_cast<size_t>(count), 0);
  preferred_.assign(static_cast<size_t>(count), 0);
}

bool CSortListCtrl::SetColumn(int column, const std::string& header, int format, int sortType) {
  if (column < 0 || column >= ColumnCount()) return false;
  sortTypes_[static_cast<size_t>(column)] = sortType;
  return SetColumnHeading(column, header) && SetColumnFormat(column, format);
}

void CSortListCtrl::SetColumnHeaders(UINT firstStringId) {
  for (int i = 0; i < ColumnCount(); ++i) {
    std::string text;
    if (!fw::LoadResString(firstStringId + static_cast<UINT>(i), text)) continue;
    SetColumn(i, text, LVCFMT_LEFT, lists::kSortText);
  }
}

bool CSortListCtrl::SetSortType(int column, int sortType) {
  if (column < 0 || column >= ColumnCount()) return false;
  sortTypes_[static_cast<size_t>(column)] = sortType;
  return true;
}

int CSortListCtrl::GetSortType(int column) const {
  if (column < 0 || column >= ColumnCount()) return lists::kSortText;
  return sortTypes_[static_cast<size_t>(column)];
}

int CSortListCtrl::InsertRow(const std::string& text, int image, int index) {
  return InsertItem(index < 0 ? GetItemCount() : index, text, image);
}

void CSortListCtrl::AppendRows(const std::vector<NewRow>& rows) {
  if (rows.empty() || !Handle()) return;
  // Redraw off only for a shown list: switching it back on shows a window.
  const bool visible = (Style() & WS_VISIBLE) != 0;
  if (visible) Send(WM_SETREDRAW, FALSE);
  for (const NewRow& row : rows) InsertItem(GetItemCount(), row.text, row.image, row.data);
  if (visible) {
    Send(WM_SETREDRAW, TRUE);
    Invalidate();
  }
}

bool CSortListCtrl::SetCellText(int row, int column, const std::string& text, int image) {
  bool ok = SetItemText(row, column, text);
  if (image >= 0) ok = SetItemImage(row, column, image) && ok;
  return ok;
}

void CSortListCtrl::SelectRow(int row) {
  if (row < 0 || row >= GetItemCount()) return;
  SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

int CSortListCtrl::NextSelectedRow(int after) const { return GetNextItem(after, LVNI_SELECTED); }

void CSortListCtrl::SetContextMenu(UINT menuId, HWND commandWindow) {
  menuId_ = menuId;
  commandWindow_ = commandWindow;
}

void CSortListCtrl::SortByColumn(int column) {
  if (column >= 0) sortColumn_ = column;
  const int type = ColumnCount() == 0 ? lists::kSortText : GetSortType(sortColumn_);
  // The list view's contents are unstable while it sorts, so every row's
  // text is read before; a datum seen twice keeps its first row's text.
  std::unordered_map<LPARAM, std::string> texts;
  const int rows = GetItemCount();
  for (int row = 0; row < rows; ++row) texts.emplace(GetItemData(row), GetCellText(row, sortColumn_));
  const std::string none;
  SortItems([&](LPARAM a, LPARAM b) {
    const auto ia = texts.find(a);
    const auto ib = texts.find(b);
    return lists::CompareCells(type, ia != texts.end() ? ia->second : none, ib != texts.end() ? ib->second : none);
  });
}

void CSortListCtrl::AutoSizeColumns(int stretchColumn) {
  stretchColumn_ = stretchColumn;
  // As the list measures a string, but in one DC for all cells.
  HDC dc = GetDC(Handle());
  HFONT font = GetFont();
  HGDIOBJ oldFont = dc && font ? SelectObject(dc, font) : nullptr;
  const auto measure = [dc](std::string_view text) {
    if (!dc || text.empty()) return 0;
    const std::wstring wide = fw::Widen(text);
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    return static_cast<int>(size.cx);
  };
  const int rows = GetItemCount();
  for (int c = 0; c < ColumnCount(); ++c) {
    std::vector<std::string> cells;
    cells.reserve(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row) cells.push_back(GetCellText(row, c));
    preferred_[static_cast<size_t>(c)] = lists::AutoColumnWidth(GetColumnHeading(c), cells, measure);
  }
  if (oldFont) SelectObject(dc, oldFont);
  if (dc) ReleaseDC(Handle(), dc);
  DistributeWidths(ClientRect().right);
  Invalidate();
}

void CSortListCtrl::SetColumnWidthsFromSamples(int stretchColumn, const std::vector<std::string>& samples) {
  if (samples.empty()) {
    AutoSizeColumns(stretchColumn);
    return;
  }
  stretchColumn_ = stretchColumn;
  const auto measure = [this](std::string_view text) { return GetStringWidth(std::string(text)); };
  preferred_ = lists::SampleColumnWidths(samples, ColumnCount(), measure);
  DistributeWidths(ClientRect().right);
  Invalidate();
}

void CSortListCtrl::DistributeWidths(int clientWidth) {
  const std::vector<int> widths = lists::DistributeWidths(preferred_, clientWidth, stretchColumn_);
  for (size_t i = 0; i < widths.size(); ++i) {
    const int column = static_cast<int>(i);
    if (GetColumnWidth(column) != widths[i]) SetColumnWidth(column, widths[i]);
  }
}

std::string CSortListCtrl::GetCellText(int row, int column) const {
  return GetItemText(row, column, lists::kCellBufferChars);
}

UINT CSortListCtrl::AlignmentOf(int column) const {
  switch (GetColumnFormat(column)) {
    case LVCFMT_RIGHT:
      return DT_RIGHT;
    case LVCFMT_CENTER:
      return DT_CENTER;
    default:
      return DT_LEFT;
  }
}

void CSortListCtrl::DrawPrintRow(HDC dc, const RECT& rowRect, const std::vector<int>& columnWidths, int gap, int row,
                                 bool shaded) {
  fw::CDcState state(dc);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  if (row >= 0 && shaded) {
    fw::CBrush shade = fw::MakeSolidBrush(kPrintShading);
    FillRect(dc, &rowRect, shade);
  }
  const auto spans = lists::PrintCellSpans(rowRect.left, rowRect.right, columnWidths, gap);
  for (size_t i = 0; i < spans.size(); ++i) {
    if (spans[i].Empty()) continue;
    const int column = static_cast<int>(i);
    const std::string text = row < 0 ? GetColumnHeading(column) : GetCellText(row, column);
    if (text.empty()) continue;
    RECT cell{spans[i].left, rowRect.top, spans[i].right, rowRect.bottom};
    const UINT align = row < 0 ? DT_CENTER : AlignmentOf(column);
    fw::DrawTextUtf8(dc, text, cell, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
}

int CSortListCtrl::MeasurePrintText(HDC dc, const std::string& text) { return fw::MeasureText(dc, text).cx; }

void CSortListCtrl::DrawPrintSeparator(HDC dc, const RECT& rect) const {
  fw::CPen pen = fw::MakePen(PS_SOLID, 2, kSeparatorColour);
  fw::CSelectObject select(dc, pen);
  const int middle = (rect.top + rect.bottom) / 2;
  MoveToEx(dc, rect.left, middle, nullptr);
  LineTo(dc, rect.right, middle);
}

int CSortListCtrl::MeasurePrintCell(HDC dc, int row, int column) {
  return MeasurePrintText(dc, row < 0 ? GetColumnHeading(column) : GetCellText(row, column));
}

namespace {

// The list's rows as PrintList reads them.
class CListPrintRows : public printing::IPrintRows {
 public:
  explicit CListPrintRows(CSortListCtrl& list) : list_(list) {}
  int PrintRowCount() const override { return list_.GetItemCount(); }
  int PrintColumnCount() const override { return list_.ColumnCount(); }
  int MeasurePrintCell(HDC dc, int row, int column) override { return list_.MeasurePrintCell(dc, row, column); }
  void DrawPrintRow(HDC dc, const RECT& rowRect, const std::vector<int>& columnWidths, int gap, int row,
                    bool shaded) override {
    list_.DrawPrintRow(dc, rowRect, columnWidths, gap, row, shaded);
  }
  void DrawPrintSeparator(HDC dc, const RECT& rect) const override { list_.DrawPrintSeparator(dc, rect); }

 private:
  CSortListCtrl& list_;
};

}  // namespace

bool CSortListCtrl::Print(const std::string& title, int orientation, int fontSize,
                          const printing::MarginsMm& margins, const printing::DeviceFactory& device) {
  CListPrintRows rows(*this);
  return printing::PrintList(rows, title, orientation, fontSize, margins, device);
}

void CSortListCtrl::OnSize(UINT type, int cx, int cy) {
  if (ColumnCount() > 0 && std::accumulate(preferred_.begin(), preferred_.end(), 0) > 0) DistributeWidths(cx);
  CListCtrl::OnSize(type, cx, cy);
}

void CSortListCtrl::OnDestroy() {
  CListCtrl::OnDestroy();
  SetImageList(nullptr, LVSIL_NORMAL);
  SetImageList(nullptr, LVSIL_SMALL);
  images_.Destroy();
}

bool CSortListCtrl::OnColumnClick(NMHDR& nm, LRESULT&) {
  SortByColumn(reinterpret_cast<NMLISTVIEW&>(nm).iSubItem);
  return true;
}

bool CSortListCtrl::OnRightClick(NMHDR& nm, LRESULT&) {
  if (menuId_ == 0) return false;
  POINT pt = reinterpret_cast<NMITEMACTIVATE&>(nm).ptAction;
  SetSelectionMark(HitTest(pt));
  ClientToScreen(Handle(), &pt);
  fw::CMenu::TrackContextMenu(menuId_, 0, pt, commandWindow_ ? commandWindow_ : GetParentHwnd());
  return true;
}
