/*
 * Shows a report list whose rows and cells carry tags in their stored text, on screen and on
 * paper. RawCell fetches the tagged text, the lists:: helpers decide what kind of row it is and
 * split a cell into text, colour and weight, and the drawing code turns that into GDI calls. The
 * first cell alone decides the row kind, so each path reads it before any other cell. Printing
 * uses the same parsing but its own black-on-white colours. The bold font is made on first need
 * and lives until the window is destroyed.
 */
#include "views/common/markup_list_ctrl.h"

#include <algorithm>

#include "framework/dc_state.h"
#include "framework/gdi_object.h"
#include "framework/select_object.h"
#include "framework/text_draw.h"
#include "views/common/list_logic.h"

// The colours stand both here and in the list logic. These checks stop the build when one side is
// changed without the other.
static_assert(CMarkupListCtrl::kGroupBand == lists::kGroupBandColour);
static_assert(CMarkupListCtrl::kGroupText == lists::kGroupTextColour);
static_assert(CMarkupListCtrl::kGreenText == lists::kGreenTextColour);
static_assert(CMarkupListCtrl::kRedText == lists::kRedTextColour);

namespace {

constexpr UINT kOneLine = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

// The row's own text colour is the fallback, so an uncoloured cell follows the selection on screen
// and stays black in print.
COLORREF CellColour(lists::CellColour colour, COLORREF rowText) {
  switch (colour) {
    case lists::CellColour::Green:
      return CMarkupListCtrl::kGreenText;
    case lists::CellColour::Red:
      return CMarkupListCtrl::kRedText;
    default:
      return rowText;
  }
}

// Square ends, so a thick line stays inside the rectangle it crosses.
fw::CPen FlatPen(int width, COLORREF colour) {
  // A geometric pen takes its colour from a LOGBRUSH, and its width counts in logical units.
  LOGBRUSH brush{BS_SOLID, colour, 0};
  return fw::CPen(ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, static_cast<DWORD>(width), &brush, 0, nullptr));
}

}  // namespace

std::string CMarkupListCtrl::RawCell(int row, int column) const {
  return GetItemText(row, column, lists::kCellBufferChars);
}

// Only columns after the first look at the first cell. Column 0 goes straight to the tag
// stripping.
std::string CMarkupListCtrl::GetCellText(int row, int column) const {
  // A line row shows nothing, whatever its other cells hold.
  if (column != 0 && lists::RowKindOf(RawCell(row, 0)) == lists::RowKind::Line) return {};
  return lists::StripCellTags(RawCell(row, column));
}

int CMarkupListCtrl::MeasurePrintText(HDC dc, const std::string& text) {
  return lists::MeasureMarkupCell(text, [dc](std::string_view t) { return static_cast<int>(fw::MeasureText(dc, t).cx); });
}

int CMarkupListCtrl::MeasurePrintCell(HDC dc, int row, int column) {
  // Row -1 stands for the column titles, which hold no markup and no item to read.
  if (row < 0) return CSortListCtrl::MeasurePrintCell(dc, row, column);
  const std::string first = RawCell(row, 0);
  // Every column of a line row measures 0, so a separator never widens a column.
  if (lists::RowKindOf(first) == lists::RowKind::Line) return 0;
  // The stored text, so a user's literal text measures as it is drawn.
  return MeasurePrintText(dc, column == 0 ? first : RawCell(row, column));
}

// The shaded flag reaches only the base class's title row. The markup rows ignore it.
void CMarkupListCtrl::DrawPrintRow(HDC dc, const RECT& rowRect, const std::vector<int>& columnWidths, int gap, int row,
                                   bool shaded) {
  if (row < 0) {
    CSortListCtrl::DrawPrintRow(dc, rowRect, columnWidths, gap, row, shaded);
    return;
  }
  fw::CDcState state(dc);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  const std::string first = RawCell(row, 0);
  switch (lists::RowKindOf(first)) {
    case lists::RowKind::Group: {
      fw::CBrush band = fw::MakeSolidBrush(kGroupBand);
      FillRect(dc, &rowRect, band);
      RECT text = rowRect;
      fw::DrawTextUtf8(dc, lists::GroupTitle(first), text, DT_LEFT | kOneLine);
      return;
    }
    case lists::RowKind::Line: {
      fw::CPen pen = FlatPen(4, kGroupBand);
      fw::CSelectObject select(dc, pen);
      // The line runs through the middle of the row: with top 100 and bottom 120 it is drawn at
      // 110 and, being 4 wide, covers about 108 to 112.
      const int middle = (rowRect.top + rowRect.bottom) / 2;
      MoveToEx(dc, rowRect.left, middle, nullptr);
      LineTo(dc, rowRect.right, middle);
      return;
    }
    case lists::RowKind::Normal:
      break;
  }
  // One span for each column, in column order, so the loop index is also the column number. Empty
  // spans are skipped before the cell is read.
  const auto spans = lists::PrintCellSpans(rowRect.left, rowRect.right, columnWidths, gap);
  for (size_t i = 0; i < spans.size(); ++i) {
    if (spans[i].Empty()) continue;
    const int column = static_cast<int>(i);
    const lists::CellMarkup cell = lists::ParseCell(RawCell(row, column));
    if (cell.text.empty()) continue;
    // Set anew for each cell, or a red cell would colour the uncoloured ones after it.
    SetTextColor(dc, CellColour(cell.colour, RGB(0, 0, 0)));
    RECT r{spans[i].left, rowRect.top, spans[i].right, rowRect.bottom};
    fw::DrawTextUtf8(dc, cell.text, r, AlignmentOf(column) | kOneLine);
  }
}

HFONT CMarkupListCtrl::BoldFont() {
  // Derived from the control's font when first asked for, with the stock GUI font as the base when
  // the control has none. Later calls return the same handle, which the class owns.
  if (!bold_) {
    HFONT base = GetFont();
    if (!base) base = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    bold_.CreateBoldOf(base);
  }
  return bold_.Handle();
}

void CMarkupListCtrl::DrawImage(HDC dc, int row, const RECT& iconRect, bool selected) const {
  const auto list = reinterpret_cast<HIMAGELIST>(Send(LVM_GETIMAGELIST, LVSIL_SMALL));
  const int image = GetItemImage(row, 0);
  // Without an image list or an image index nothing is drawn, and the filled icon area stays
  // blank.
  if (!list || image < 0) return;
  int cx = 0;
  int cy = 0;
  ImageList_GetIconSize(list, &cx, &cy);
  // Centres the icon vertically: in a rectangle from 40 to 60 an image 16 high starts at 42.
  const int y = iconRect.top + (iconRect.bottom - iconRect.top - cy) / 2;
  ImageList_Draw(list, image, dc, iconRect.left, y, ILD_TRANSPARENT | (selected ? ILD_BLEND50 : 0));
}

void CMarkupListCtrl::DrawItem(const DRAWITEMSTRUCT& dis) {
  // A change of focus alone draws nothing.
  if (!(dis.itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) return;
  // An empty list can report item -1 as a large unsigned number. The cast makes it negative again,
  // so the next test catches it.
  const int row = static_cast<int>(dis.itemID);
  if (row < 0) return;
  HDC dc = dis.hDC;
  fw::CDcState state(dc);

  RECT label{};
  RECT bounds{};
  RECT icon{};
  GetItemRect(row, label, LVIR_LABEL);
  GetItemRect(row, bounds, LVIR_BOUNDS);
  GetItemRect(row, icon, LVIR_ICON);
  // From the left of the label to the right end of the row: all columns, without the icon.
  RECT rowRect = label;
  rowRect.right = bounds.right;

  const bool selected = (dis.itemState & ODS_SELECTED) != 0;
  const std::string first = RawCell(row, 0);
  const lists::RowKind kind = lists::RowKindOf(first);
  COLORREF fill = RGB(255, 255, 255);
  COLORREF text = RGB(0, 0, 0);
  // Selection wins over the row kind, so a selected group header has the highlight colours, not
  // the band.
  if (selected) {
    fill = GetSysColor(COLOR_HIGHLIGHT);
    text = GetSysColor(COLOR_HIGHLIGHTTEXT);
  } else if (kind != lists::RowKind::Normal) {
    fill = kGroupBand;
    text = kGroupText;
  }
  fw::CBrush brush = fw::MakeSolidBrush(fill);
  // Rectangle draws its edge with the pen and its inside with the brush. Both have the fill
  // colour, so it leaves no visible border. The selections below are declared later and so end
  // before the brush and pen are destroyed.
  fw::CPen pen = fw::MakePen(PS_SOLID, 1, fill);
  fw::CSelectObject selectBrush(dc, brush);
  fw::CSelectObject selectPen(dc, pen);
  fw::CSelectObject selectFont(dc, GetFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text);

  switch (kind) {
    case lists::RowKind::Group: {
      Rectangle(dc, icon.left, icon.top, icon.right, icon.bottom);
      DrawImage(dc, row, icon, selected);
      Rectangle(dc, rowRect.left, rowRect.top, rowRect.right, rowRect.bottom);
      fw::CSelectObject selectBold(dc, BoldFont());
      RECT r = rowRect;
      fw::DrawTextUtf8(dc, " " + lists::GroupTitle(first) + " ", r, DT_LEFT | kOneLine);
      return;
    }
    case lists::RowKind::Line: {
      const int middle = (icon.top + icon.bottom) / 2;
      // Starts just right of the icon and uses the pen from above: band colour, or highlight when
      // selected.
      MoveToEx(dc, icon.right + 1, middle, nullptr);
      LineTo(dc, rowRect.right, middle);
      return;
    }
    case lists::RowKind::Normal:
      break;
  }

  Rectangle(dc, icon.left, icon.top, icon.right, icon.bottom);
  DrawImage(dc, row, icon, selected);
  const int columns = std::max(GetColumnCount(), 1);
  for (int column = 0; column < columns; ++column) {
    RECT cellRect = label;
    // Column 0 keeps the label rectangle read above. Another column whose rectangle cannot be had
    // is left out.
    if (column > 0 && !GetSubItemRect(row, column, LVIR_LABEL, cellRect)) continue;
    const lists::CellMarkup cell = lists::ParseCell(column == 0 ? first : RawCell(row, column));
    SetTextColor(dc, CellColour(cell.colour, text));
    fw::CSelectObject selectBold(dc, cell.bold ? BoldFont() : nullptr);
    // Fills the cell before its text is drawn, since the text itself is transparent. The added
    // spaces keep the text off the cell's edges.
    Rectangle(dc, cellRect.left, cellRect.top, cellRect.right, cellRect.bottom);
    fw::DrawTextUtf8(dc, " " + cell.text + " ", cellRect, AlignmentOf(column) | kOneLine);
  }
}

void CMarkupListCtrl::OnDestroy() {
  // The base class finishes first, then the bold font goes.
  CSortListCtrl::OnDestroy();
  bold_.Delete();
}
