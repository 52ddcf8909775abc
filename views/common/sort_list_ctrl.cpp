/*
 * Shows a list whose rows either live in this object or in the list view itself. SubclassWindow
 * decides which: if the window is or can be made LVS_OWNERDATA, keepsRows_ is set, rows_ holds
 * text, images and data, and the window asks for them through OnGetDispInfo and OnFindItem;
 * otherwise the row methods pass on to CListCtrl. The window keeps selection, focus and scroll
 * position by index, so code that moves rows must carry those along, as InsertItem and Reorder do.
 * Column widths start as preferred_, and DistributeWidths fits them to the client width, again on
 * each resize once they are known. Printing reads the same cells through a small adapter.
 */
#include "views/common/sort_list_ctrl.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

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
// COLORREF is 0x00BBGGRR, so this is a dark blue (blue 128, red and green 0).
constexpr COLORREF kSeparatorColour = 0x800000;
// Columns up to this many cells are measured cell by cell.
constexpr size_t kMeasureAllCells = 64;
// Pixels an estimate may fall short of the measured width, and how many of
// the widest estimates a long column measures.
constexpr int kEstimateSlack = 12;
constexpr size_t kMeasuredCandidates = 24;
}  // namespace

CSortListCtrl::CSortListCtrl() {
  // The last two handlers serve LVS_OWNERDATA: such a list view stores no texts and cannot search
  // by itself, so it asks its parent, and the reflected question is answered here from rows_.
  MapReflectedNotify(LVN_COLUMNCLICK, &CSortListCtrl::OnColumnClick);
  MapReflectedNotify(NM_RCLICK, &CSortListCtrl::OnRightClick);
  MapReflectedNotify(LVN_GETDISPINFOW, &CSortListCtrl::OnGetDispInfo);
  MapReflectedNotify(LVN_ODFINDITEMW, &CSortListCtrl::OnFindItem);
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

// RecreateOwnerData may destroy the given window and put a new one in its place, so a caller must
// use Handle() afterwards and not the handle it passed in. The mode is set only once the base
// class has taken the window, and rows_ starts empty.
bool CSortListCtrl::SubclassWindow(HWND hwnd) {
  const bool ownerData = RecreateOwnerData(hwnd);
  if (!CListCtrl::SubclassWindow(hwnd)) return false;
  keepsRows_ = ownerData;
  rows_.clear();
  ApplyListStyles();
  return true;
}

// True when hwnd is an owner-data list on return. The list view does not accept LVS_OWNERDATA
// after creation, so an empty report list is replaced by a new window with the style added, and
// hwnd is changed to it. On false the given window is left as it was and keeps its rows itself.
bool CSortListCtrl::RecreateOwnerData(HWND& hwnd) {
  if (!hwnd) return false;
  const auto style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
  if (style & LVS_OWNERDATA) return true;
  // Icon lists (the navigation) are short and place their items freely;
  // a list that already has rows or columns keeps them.
  if ((style & LVS_TYPEMASK) != LVS_REPORT) return false;
  HWND parent = GetParent(hwnd);
  HWND header = reinterpret_cast<HWND>(SendMessageW(hwnd, LVM_GETHEADER, 0, 0));
  if (!parent || SendMessageW(hwnd, LVM_GETITEMCOUNT, 0, 0) > 0 ||
      (header && SendMessageW(header, HDM_GETITEMCOUNT, 0, 0) > 0))
    return false;
  RECT rc{};
  GetWindowRect(hwnd, &rc);
  // A child window is created in its parent's client coordinates, while GetWindowRect gives screen
  // coordinates; the rectangle is converted as two points.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rc), 2);
  const auto exStyle = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
  const auto listExStyle = static_cast<DWORD>(SendMessageW(hwnd, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
  const int id = GetDlgCtrlID(hwnd);
  const auto font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(hwnd, GWLP_HINSTANCE));
  // The old style carries over visibility, child and border bits, and the same control id lets the
  // dialog find the new window under the old number.
  HWND fresh = CreateWindowExW(exStyle, WC_LISTVIEWW, L"", style | LVS_OWNERDATA, rc.left, rc.top,
                               rc.right - rc.left, rc.bottom - rc.top, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  if (!fresh) return false;
  // Same place in the tab order, same font and look.
  SetWindowPos(fresh, hwnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (font) SendMessageW(fresh, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (listExStyle) SendMessageW(fresh, LVM_SETEXTENDEDLISTVIEWSTYLE, listExStyle, listExStyle);
  // Asked before the old window is destroyed, because a destroyed window has lost the focus.
  const bool focused = GetFocus() == hwnd;
  ::DestroyWindow(hwnd);
  if (focused) SetFocus(fresh);
  hwnd = fresh;
  return true;
}

// ---- Rows -----------------------------------------------------------------------------

const std::string& CSortListCtrl::Cell(int row, int column) const {
  // The shared empty string lets a missing row or cell be returned by reference. A reference into
  // rows_ holds only until the rows or that row's cells change.
  static const std::string none;
  if (!ValidRow(row) || column < 0) return none;
  const Row& r = rows_[static_cast<size_t>(row)];
  return static_cast<size_t>(column) < r.cells.size() ? r.cells[static_cast<size_t>(column)] : none;
}

// Tells the window how many rows it may ask for; needed after rows_ grows or shrinks unless the
// window has already counted the change. With keepScroll the list stays where it is scrolled.
void CSortListCtrl::SyncCount(bool keepScroll) {
  Send(LVM_SETITEMCOUNT, rows_.size(), keepScroll ? LVSICF_NOSCROLL : 0);
}

// Counts rows_ and not the window's items, so the answer is right even between a change of rows_
// and SyncCount.
int CSortListCtrl::GetItemCount() const {
  return keepsRows_ ? static_cast<int>(rows_.size()) : CListCtrl::GetItemCount();
}

int CSortListCtrl::InsertItem(int index, const std::string& text, int image) {
  // As the list view: a row inserted without an image has image 0.
  return InsertItem(index, text, image >= 0 ? image : 0, 0);
}

// A negative index is refused with -1, one past the end appends: index 10 in a list of 3 rows
// inserts at 3 and returns 3.
int CSortListCtrl::InsertItem(int index, const std::string& text, int image, LPARAM data) {
  if (!keepsRows_) return CListCtrl::InsertItem(index, text, image, data);
  if (index < 0) return -1;
  const int count = static_cast<int>(rows_.size());
  index = std::min(index, count);
  // The list view keeps the selection by index: rows after the new one
  // move down with theirs.
  std::vector<int> selected;
  // The search starts after index - 1, so the row now at index is included. With rows 2 and 4
  // selected and an insertion at 3, only 4 is collected; row 2 does not move.
  for (int i = GetNextItem(index - 1, LVNI_SELECTED); i >= index; i = GetNextItem(i, LVNI_SELECTED))
    selected.push_back(i);
  const int focus = GetNextItem(-1, LVNI_FOCUSED);
  Row row;
  row.cells.push_back(text);
  row.images.push_back(image);
  row.data = data;
  rows_.insert(rows_.begin() + index, std::move(row));
  // The new count must be known before the states are set: in a list of 5, a selected last row 4
  // moves to 5, which exists only once the count is 6.
  SyncCount(true);
  // All old marks are cleared before any new one is set. In a single loop with rows 4 and 5
  // selected, 4 would set 5 and the next pass would clear it again.
  for (int i : selected) CListCtrl::SetItemState(i, 0, LVIS_SELECTED);
  for (int i : selected) CListCtrl::SetItemState(i + 1, LVIS_SELECTED, LVIS_SELECTED);
  // Without a focused row focus is -1, which is below any index accepted here, so nothing is set.
  if (focus >= index) CListCtrl::SetItemState(focus + 1, LVIS_FOCUSED, LVIS_FOCUSED);
  return index;
}

bool CSortListCtrl::DeleteItem(int index) {
  if (!keepsRows_) return CListCtrl::DeleteItem(index);
  if (!ValidRow(index)) return false;
  // The list view shifts its selection and may still ask for the old row.
  const bool shifted = CListCtrl::DeleteItem(index);
  rows_.erase(rows_.begin() + index);
  // When the window did not remove its item, its count is still one too high and is set from
  // rows_.
  if (!shifted) SyncCount(true);
  return true;
}

bool CSortListCtrl::DeleteAllItems() {
  // Rows filled in later are in no sorted order, so SaveViewState reports no sort column and
  // RestoreViewState sorts again.
  sorted_ = false;
  if (!keepsRows_) return CListCtrl::DeleteAllItems();
  CListCtrl::DeleteAllItems();
  rows_.clear();
  SyncCount(false);
  return true;
}

// maxChars counts the terminating null as the list view does, so at most maxChars - 1 UTF-16 units
// come back: "Monday" with 4 gives "Mon". A limit of 1 or less gives an empty text.
std::string CSortListCtrl::GetItemText(int row, int column, int maxChars) const {
  if (!keepsRows_) return CListCtrl::GetItemText(row, column, maxChars);
  if (maxChars <= 1) return {};
  const std::string& text = Cell(row, column);
  // UTF-8 never has fewer bytes than UTF-16 has units.
  if (text.size() < static_cast<size_t>(maxChars)) return text;
  std::wstring wide = fw::Widen(text);
  if (wide.size() >= static_cast<size_t>(maxChars)) wide.resize(static_cast<size_t>(maxChars) - 1);
  return fw::Narrow(wide);
}

// A hidden list needs no redraw, since it asks for the texts anew when it is painted.
void CSortListCtrl::RedrawRow(int row) {
  if (IsWindowVisible(Handle())) Send(LVM_REDRAWITEMS, static_cast<WPARAM>(row), static_cast<LPARAM>(row));
}

bool CSortListCtrl::SetItemText(int row, int column, const std::string& text) {
  if (!keepsRows_) return CListCtrl::SetItemText(row, column, text);
  if (!ValidRow(row) || column < 0) return false;
  auto& cells = rows_[static_cast<size_t>(row)].cells;
  // Rows hold only as many cells as were set. Writing column 3 of a row with one cell grows it to
  // four, with columns 1 and 2 empty.
  if (static_cast<size_t>(column) >= cells.size()) cells.resize(static_cast<size_t>(column) + 1);
  cells[static_cast<size_t>(column)] = text;
  RedrawRow(row);
  return true;
}

LPARAM CSortListCtrl::GetItemData(int row) const {
  if (!keepsRows_) return CListCtrl::GetItemData(row);
  return ValidRow(row) ? rows_[static_cast<size_t>(row)].data : 0;
}

bool CSortListCtrl::SetItemData(int row, LPARAM data) {
  if (!keepsRows_) return CListCtrl::SetItemData(row, data);
  if (!ValidRow(row)) return false;
  rows_[static_cast<size_t>(row)].data = data;
  return true;
}

// A column for which no image was stored gives -1, even when it has text, as images and cells grow
// separately.
int CSortListCtrl::GetItemImage(int row, int column) const {
  if (!keepsRows_) return CListCtrl::GetItemImage(row, column);
  if (!ValidRow(row) || column < 0) return -1;
  const auto& images = rows_[static_cast<size_t>(row)].images;
  return static_cast<size_t>(column) < images.size() ? images[static_cast<size_t>(column)] : -1;
}

bool CSortListCtrl::SetItemImage(int row, int column, int image) {
  if (!keepsRows_) return CListCtrl::SetItemImage(row, column, image);
  if (!ValidRow(row) || column < 0) return false;
  auto& images = rows_[static_cast<size_t>(row)].images;
  // The gap is filled with -1 and not 0, because 0 would show the first image in the skipped
  // columns.
  if (static_cast<size_t>(column) >= images.size()) images.resize(static_cast<size_t>(column) + 1, -1);
  images[static_cast<size_t>(column)] = image;
  RedrawRow(row);
  return true;
}

// When several rows carry the same datum, the first one from the top is returned.
int CSortListCtrl::FindItemByData(LPARAM data) const {
  if (!keepsRows_) return CListCtrl::FindItemByData(data);
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].data == data) return static_cast<int>(i);
  return -1;
}

// Sorts row numbers and not the rows, so that Reorder can tell where each row went. The comparison
// sees only the rows' data; rows it calls equal keep their order.
bool CSortListCtrl::SortItems(const std::function<int(LPARAM, LPARAM)>& compare) {
  if (!keepsRows_) return CListCtrl::SortItems(compare);
  std::vector<size_t> order(rows_.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return compare(rows_[a].data, rows_[b].data) < 0; });
  Reorder(order);
  return true;
}

// order[new] is the old row number and must name each row exactly once, since rows are moved out
// of rows_. Selection, focus and selection mark are read first, by old index, and set again at the
// new ones.
void CSortListCtrl::Reorder(const std::vector<size_t>& order) {
  const size_t n = rows_.size();
  std::vector<size_t> where(n);
  // The inverse, old row to new: order {2, 0, 1} gives where {1, 2, 0}, so old row 0 is now row 1.
  for (size_t i = 0; i < n; ++i) where[order[i]] = i;
  std::vector<int> selected;
  for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED)) selected.push_back(i);
  const int focus = GetNextItem(-1, LVNI_FOCUSED);
  const int mark = GetSelectionMark();
  std::vector<Row> sorted;
  sorted.reserve(n);
  for (size_t i : order) sorted.push_back(std::move(rows_[i]));
  rows_.swap(sorted);
  const auto moved = [&](int old) { return static_cast<int>(where[static_cast<size_t>(old)]); };
  if (!selected.empty() || focus >= 0) {
    // Index -1 addresses all items. Clearing first is needed because old and new positions
    // overlap.
    CListCtrl::SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    for (int i : selected) CListCtrl::SetItemState(moved(i), LVIS_SELECTED, LVIS_SELECTED);
    if (focus >= 0 && static_cast<size_t>(focus) < n) CListCtrl::SetItemState(moved(focus), LVIS_FOCUSED, LVIS_FOCUSED);
  }
  // The mark is the anchor from which Shift extends a selection, so it follows its row too.
  if (mark >= 0 && static_cast<size_t>(mark) < n) SetSelectionMark(moved(mark));
  // The count is unchanged, so the window does not know that its rows differ; repainting makes it
  // ask for them again.
  Invalidate();
}

// Fills in just the parts named by the mask. For a row outside rows_, or when the window keeps its
// rows, the item is left untouched but the notification still counts as handled.
bool CSortListCtrl::OnGetDispInfo(NMHDR& nm, LRESULT& result) {
  result = 0;
  LVITEMW& item = reinterpret_cast<NMLVDISPINFOW&>(nm).item;
  if (!keepsRows_ || !ValidRow(item.iItem)) return true;
  if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
    const std::wstring wide = fw::Widen(Cell(item.iItem, item.iSubItem));
    // The buffer belongs to the list view and cchTextMax includes the null, so a buffer of 260
    // takes 259 units and the rest is cut.
    const size_t length = std::min(wide.size(), static_cast<size_t>(item.cchTextMax) - 1);
    std::copy_n(wide.data(), length, item.pszText);
    item.pszText[length] = L'\0';
  }
  if (item.mask & LVIF_IMAGE) item.iImage = GetItemImage(item.iItem, item.iSubItem);
  if (item.mask & LVIF_PARAM) item.lParam = rows_[static_cast<size_t>(item.iItem)].data;
  if (item.mask & LVIF_INDENT) item.iIndent = 0;
  return true;
}

// Answers the window's search, such as the one for typed letters, with a row number or -1. A
// search by datum takes precedence over one by text, and text is sought in column 0 only, ignoring
// case.
bool CSortListCtrl::OnFindItem(NMHDR& nm, LRESULT& result) {
  result = -1;
  const auto& find = reinterpret_cast<NMLVFINDITEMW&>(nm);
  const int count = static_cast<int>(rows_.size());
  if (!keepsRows_ || count == 0) return true;
  const LVFINDINFOW& info = find.lvfi;
  const int start = find.iStart >= 0 && find.iStart < count ? find.iStart : 0;
  const bool wrap = (info.flags & LVFI_WRAP) != 0;
  const std::wstring wanted = (info.flags & LVFI_PARAM) || !info.psz ? std::wstring() : std::wstring(info.psz);
  const bool prefix = (info.flags & LVFI_PARTIAL) != 0;
  // Visits each row at most once. With 5 rows and start 3 the order is 3, 4, 0, 1, 2 when
  // wrapping, and 3, 4 otherwise.
  for (int k = 0; k < count; ++k) {
    const int i = start + k;
    if (i >= count && !wrap) break;
    const int row = i % count;
    bool match = false;
    if (info.flags & LVFI_PARAM) {
      match = rows_[static_cast<size_t>(row)].data == info.lParam;
    } else if (info.flags & (LVFI_STRING | LVFI_PARTIAL)) {
      const std::wstring text = fw::Widen(GetCellText(row, 0));
      // For a prefix search only as much text as was wanted is compared: "mee" matches "Meeting"
      // on its first 3 units, while a text shorter than the wanted one never matches.
      const int length = static_cast<int>(prefix ? std::min(text.size(), wanted.size()) : text.size());
      match = (!prefix || text.size() >= wanted.size()) &&
              CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, text.c_str(), length, wanted.c_str(),
                             static_cast<int>(wanted.size())) == CSTR_EQUAL;
    }
    if (match) {
      result = row;
      break;
    }
  }
  return true;
}

// Without LVS_EX_SUBITEMIMAGES, images given to columns after the first would not be drawn.
void CSortListCtrl::ApplyListStyles() {
  ModifyStyle(0, LVS_SHOWSELALWAYS);
  SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES, LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES);
}

bool CSortListCtrl::SetImages(UINT bitmapId, int cx, UINT colourFlags, int which) {
  if (!Handle()) return false;
  // Both lists are detached before images_ is built anew, so the window never holds the handle of
  // the previous one. If the bitmap cannot be loaded, the list is left without images.
  SetImageList(nullptr, LVSIL_NORMAL);
  SetImageList(nullptr, LVSIL_SMALL);
  if (!images_.CreateFromBitmap(bitmapId, cx, kImageMask, colourFlags | ILC_MASK, 4, 4)) return false;
  // Ours to delete, not the list view's.
  ModifyStyle(0, LVS_SHAREIMAGELISTS);
  SetImageList(images_, which);
  return true;
}

bool CSortListCtrl::SetLargeImages(UINT bitmapId, int imageSize, int colourDepth) {
  // The depth argument is mixed: 24 means bits, 256 means a number of colours, and any other value
  // gives 4 bits. For 256, large images use 16 bits and small ones 8.
  const UINT flags = colourDepth == 24 ? ILC_COLOR24 : (colourDepth == 256 ? ILC_COLOR16 : ILC_COLOR4);
  return SetImages(bitmapId, imageSize, flags, LVSIL_NORMAL);
}

bool CSortListCtrl::SetSmallImages(UINT bitmapId, int colourDepth) {
  const UINT flags = colourDepth == 24 ? ILC_COLOR24 : (colourDepth == 256 ? ILC_COLOR8 : ILC_COLOR4);
  return SetImages(bitmapId, 16, flags, LVSIL_SMALL);
}

// Adds or removes columns at the right end. Sort types and preferred widths are reset to 0 for
// every column, also those that stay, so they have to be set after this call.
void CSortListCtrl::SetColumnCount(int count) {
  count = std::max(count, 0);
  if (Handle()) {
    while (GetColumnCount() > count) {
      // Leaving the loop when the window refuses keeps it from running forever, as the column
      // count would no longer change.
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
    // Column i takes string firstStringId + i, so with 100 column 2 gets 102. A column whose
    // string is missing keeps its heading and sort type.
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

// A negative index appends. A negative image becomes 0 in InsertItem.
int CSortListCtrl::InsertRow(const std::string& text, int image, int index) {
  return InsertItem(index < 0 ? GetItemCount() : index, text, image);
}

void CSortListCtrl::AppendRows(const std::vector<NewRow>& rows) {
  if (rows.empty() || !Handle()) return;
  // Rows added at the end shift no selection, so they go straight into rows_ and the window is
  // told once for all of them. Each image is stored as given, a negative one included.
  if (keepsRows_) {
    rows_.reserve(rows_.size() + rows.size());
    for (const NewRow& row : rows) {
      Row r;
      r.cells.reserve(1 + row.more.size());
      r.cells.push_back(row.text);
      r.cells.insert(r.cells.end(), row.more.begin(), row.more.end());
      r.images.push_back(row.image);
      r.data = row.data;
      rows_.push_back(std::move(r));
    }
    SyncCount(true);
    return;
  }
  // Redraw off only for a shown list: switching it back on shows a window.
  const bool visible = (Style() & WS_VISIBLE) != 0;
  if (visible) Send(WM_SETREDRAW, FALSE);
  for (const NewRow& row : rows) {
    const int index = InsertItem(GetItemCount(), row.text, row.image, row.data);
    // more[0] belongs to column 1, as column 0 is the row's own text. A row that could not be
    // inserted gets no further texts.
    for (size_t c = 0; index >= 0 && c < row.more.size(); ++c) SetItemText(index, static_cast<int>(c + 1), row.more[c]);
  }
  if (visible) {
    Send(WM_SETREDRAW, TRUE);
    Invalidate();
  }
}

bool CSortListCtrl::SetCellText(int row, int column, const std::string& text, int image) {
  bool ok = SetItemText(row, column, text);
  // A negative image leaves the cell's image alone. The image is set even when the text failed,
  // but the result is then false.
  if (image >= 0) ok = SetItemImage(row, column, image) && ok;
  return ok;
}

// Leaves exactly this row selected and focused; a row out of range changes nothing.
void CSortListCtrl::SelectRow(int row) {
  if (row < 0 || row >= GetItemCount()) return;
  SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

int CSortListCtrl::NextSelectedRow(int after) const { return GetNextItem(after, LVNI_SELECTED); }

int CSortListCtrl::TopRow() const { return Handle() ? static_cast<int>(Send(LVM_GETTOPINDEX)) : 0; }

void CSortListCtrl::ScrollToTopRow(int row) {
  if (!Handle() || GetItemCount() == 0) return;
  RECT first{};
  if (!GetItemRect(0, first, LVIR_BOUNDS) || first.bottom <= first.top) return;
  // A report list scrolls by pixels, rounded to whole rows.
  const int rows = std::clamp(row, 0, GetItemCount() - 1) - TopRow();
  if (rows != 0) Send(LVM_SCROLL, 0, static_cast<LPARAM>(rows * (first.bottom - first.top)));
}

// Remembers the first selected row by its datum and the texts of its cells, since its index may
// change when the list is refilled. Further selected rows are not kept.
CSortListCtrl::ViewState CSortListCtrl::SaveViewState() const {
  ViewState state;
  const int row = NextSelectedRow(-1);
  state.selected = row >= 0;
  state.data = state.selected ? GetItemData(row) : 0;
  // Column 0 is read even when no columns were set up, so there is at least one text to compare.
  for (int column = 0; state.selected && column < std::max(ColumnCount(), 1); ++column)
    state.cells.push_back(GetCellText(row, column));
  state.topRow = TopRow();
  state.sortColumn = sorted_ ? sortColumn_ : -1;
  return state;
}

// Sorting comes first, because it moves rows and topRow is a position in the sorted list. A list
// already sorted by that column is not sorted again.
void CSortListCtrl::RestoreViewState(const ViewState& state) {
  if (state.sortColumn >= 0 && (!sorted_ || sortColumn_ != state.sortColumn)) SortByColumn(state.sortColumn);
  // The datum alone may occur in several rows, so every saved text must match too; it is compared
  // first as the cheaper test.
  auto sameRow = [&](int i) {
    if (GetItemData(i) != state.data) return false;
    for (size_t column = 0; column < state.cells.size(); ++column)
      if (GetCellText(i, static_cast<int>(column)) != state.cells[column]) return false;
    return true;
  };
  int row = -1;
  for (int i = 0; state.selected && i < GetItemCount() && row < 0; ++i)
    if (sameRow(i)) row = i;
  if (row >= 0) {
    SelectRow(row);
  } else {
    // The saved row is gone or none was selected, so a selection left by the refill is removed.
    SetItemState(-1, 0, LVIS_SELECTED);
  }
  ScrollToTopRow(state.topRow);
}

// Menu id 0 turns the menu off; without a command window the parent gets the commands.
void CSortListCtrl::SetContextMenu(UINT menuId, HWND commandWindow) {
  menuId_ = menuId;
  commandWindow_ = commandWindow;
}

// A negative column sorts again by the last one used. The direction does not change, so a second
// click on the same heading does not reverse the rows.
void CSortListCtrl::SortByColumn(int column) {
  if (column >= 0) sortColumn_ = column;
  sorted_ = true;
  const int type = ColumnCount() == 0 ? lists::kSortText : GetSortType(sortColumn_);
  if (keepsRows_) {
    std::vector<std::string> texts;
    texts.reserve(rows_.size());
    // Each text is read once here, by old row number, which the comparison then uses as its index;
    // reading in the comparison would fetch the same cells many times.
    for (int row = 0; row < GetItemCount(); ++row) texts.push_back(GetCellText(row, sortColumn_));
    std::vector<size_t> order(rows_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return lists::CompareCells(type, texts[a], texts[b]) < 0; });
    Reorder(order);
    return;
  }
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

// Works out each column's preferred width from its heading and cells, then fits the widths to the
// client area. The stretch column is remembered for later resizes.
void CSortListCtrl::AutoSizeColumns(int stretchColumn) {
  stretchColumn_ = stretchColumn;
  // As the list measures a string, but in one DC for all cells.
  HDC dc = GetDC(Handle());
  HFONT font = GetFont();
  // A DC from GetDC does not carry the list's font, so it is selected for measuring and the old
  // one put back before the DC is released.
  HGDIOBJ oldFont = dc && font ? SelectObject(dc, font) : nullptr;
  const auto measure = [dc](std::string_view text) {
    if (!dc || text.empty()) return 0;
    const std::wstring wide = fw::Widen(text);
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    return static_cast<int>(size.cx);
  };
  // A text's estimate is the sum of its characters' advance widths, each
  // asked of the font once; only the cells that can be the widest are then
  // measured, so a long list costs no call per cell.
  std::unordered_map<wchar_t, int> advance;
  const auto estimate = [dc, &advance](std::string_view text) {
    int sum = 0;
    for (wchar_t ch : fw::Widen(text)) {
      auto it = advance.find(ch);
      // Each different character costs one call to the font; one whose width cannot be read counts
      // as 0.
      if (it == advance.end()) {
        INT width = 0;
        if (!dc || !GetCharWidth32W(dc, ch, ch, &width)) width = 0;
        it = advance.emplace(ch, static_cast<int>(width)).first;
      }
      sum += it->second;
    }
    return sum;
  };
  const int rows = GetItemCount();
  for (int c = 0; c < ColumnCount(); ++c) {
    std::vector<std::string> cells;
    cells.reserve(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row) cells.push_back(GetCellText(row, c));
    // A column of 64 cells is measured in full; from 65 on only the candidates chosen by estimate
    // are.
    if (cells.size() > kMeasureAllCells)
      cells = lists::WidestCandidates(cells, estimate, kEstimateSlack, kMeasuredCandidates);
    preferred_[static_cast<size_t>(c)] = lists::AutoColumnWidth(GetColumnHeading(c), cells, measure);
  }
  if (oldFont) SelectObject(dc, oldFont);
  if (dc) ReleaseDC(Handle(), dc);
  DistributeWidths(ClientRect().right);
  Invalidate();
}

// Takes the widths from sample texts without reading the rows; with no samples the real contents
// are measured.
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
    // Setting a width makes the list repaint, so columns that already have theirs are left alone.
    if (GetColumnWidth(column) != widths[i]) SetColumnWidth(column, widths[i]);
  }
}

// Sorting, saved view state and printing all read cells through here, so they see the same text,
// cut at the same length.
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

// A negative row stands for the headings, which are never shaded.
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
    // A column left without room on the paper has an empty span and is skipped; the index still
    // counts it, so span i stays with column i.
    if (spans[i].Empty()) continue;
    const int column = static_cast<int>(i);
    const std::string text = row < 0 ? GetColumnHeading(column) : GetCellText(row, column);
    if (text.empty()) continue;
    RECT cell{spans[i].left, rowRect.top, spans[i].right, rowRect.bottom};
    // A title stands where its column's values stand.
    fw::DrawTextUtf8(dc, text, cell, AlignmentOf(column) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
}

int CSortListCtrl::MeasurePrintText(HDC dc, const std::string& text) { return fw::MeasureText(dc, text).cx; }

void CSortListCtrl::DrawPrintSeparator(HDC dc, const RECT& rect) const {
  fw::CPen pen = fw::MakePen(PS_SOLID, 2, kSeparatorColour);
  // Declared after the pen and therefore destroyed before it.
  fw::CSelectObject select(dc, pen);
  // The line runs through the middle of the rectangle: top 100 and bottom 110 give 105.
  const int middle = (rect.top + rect.bottom) / 2;
  MoveToEx(dc, rect.left, middle, nullptr);
  LineTo(dc, rect.right, middle);
}

// Uses the same rule as DrawPrintRow, a negative row meaning the heading, so what is measured is
// what is drawn.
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
  // Not owned; the list must outlive the adapter, which Print keeps on its stack only while
  // printing.
  CSortListCtrl& list_;
};

}  // namespace

bool CSortListCtrl::Print(const std::string& title, int orientation, int fontSize,
                          const printing::MarginsMm& margins, const printing::DeviceFactory& device) {
  CListPrintRows rows(*this);
  return printing::PrintList(rows, title, orientation, fontSize, margins, device);
}

void CSortListCtrl::OnSize(UINT type, int cx, int cy) {
  // The sum is 0 until widths have been worked out, and again after SetColumnCount; until then a
  // resize leaves the columns as they are.
  if (ColumnCount() > 0 && std::accumulate(preferred_.begin(), preferred_.end(), 0) > 0) DistributeWidths(cx);
  CListCtrl::OnSize(type, cx, cy);
}

void CSortListCtrl::OnDestroy() {
  CListCtrl::OnDestroy();
  // Detached before images_ is destroyed, so the window holds no handle to a deleted list.
  SetImageList(nullptr, LVSIL_NORMAL);
  SetImageList(nullptr, LVSIL_SMALL);
  images_.Destroy();
}

bool CSortListCtrl::OnColumnClick(NMHDR& nm, LRESULT&) {
  SortByColumn(reinterpret_cast<NMLISTVIEW&>(nm).iSubItem);
  return true;
}

bool CSortListCtrl::OnRightClick(NMHDR& nm, LRESULT&) {
  // Without a menu the click is reported as not handled.
  if (menuId_ == 0) return false;
  POINT pt = reinterpret_cast<NMITEMACTIVATE&>(nm).ptAction;
  // HitTest needs client coordinates, so it comes before the point is converted for the menu. A
  // click beside the rows gives -1, which clears the mark.
  SetSelectionMark(HitTest(pt));
  ClientToScreen(Handle(), &pt);
  fw::CMenu::TrackContextMenu(menuId_, 0, pt, commandWindow_ ? commandWindow_ : GetParentHwnd());
  return true;
}
