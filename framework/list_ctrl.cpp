/*
 * Wraps the list view control, with each method filling the structure a message expects and
 * sending it to the window. Columns, rows, images and per-row data stay in the control, so nothing
 * here can get out of step with it. Rows are addressed by their current index, which changes on
 * insertion, deletion and sorting; the data value attached to a row moves with it and is what
 * sorting and FindItemByData use. Owner-draw requests reach the virtual drawing methods through
 * the Reflect methods.
 */
#include "framework/list_ctrl.h"

#include <vector>

#include "framework/text.h"

namespace fw {

bool CListCtrl::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
  return CreateControl(WC_LISTVIEWW, {}, style | WS_CHILD, rect, parent, id);
}

int CListCtrl::InsertColumn(int index, const std::string& heading, int format, int width) {
  // The structure wants a pointer to writable text, so a local string is filled and must live
  // until the message has returned.
  std::wstring text = Widen(heading);
  LVCOLUMNW col{};
  col.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
  col.fmt = format;
  col.cx = width;
  col.pszText = text.data();
  return static_cast<int>(Send(LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&col)));
}

bool CListCtrl::DeleteColumn(int index) { return Send(LVM_DELETECOLUMN, static_cast<WPARAM>(index)) != 0; }

HWND CListCtrl::GetHeaderCtrl() const { return reinterpret_cast<HWND>(Send(LVM_GETHEADER)); }

// Asks the header control for the count; without a header the result is 0.
int CListCtrl::GetColumnCount() const {
  HWND header = GetHeaderCtrl();
  return header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

int CListCtrl::GetColumnWidth(int index) const { return static_cast<int>(Send(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(index))); }

bool CListCtrl::SetColumnWidth(int index, int width) {
  return Send(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(index), MAKELPARAM(width, 0)) != 0;
}

// The mask drops flags that share the field, so a right-aligned column with an image reports just
// LVCFMT_RIGHT. An unreadable column counts as left-aligned.
int CListCtrl::GetColumnFormat(int index) const {
  LVCOLUMNW col{};
  col.mask = LVCF_FMT;
  if (!Send(LVM_GETCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&col))) return LVCFMT_LEFT;
  return col.fmt & LVCFMT_JUSTIFYMASK;
}

bool CListCtrl::SetColumnFormat(int index, int format) {
  LVCOLUMNW col{};
  // Naming only the format in the mask leaves the heading and width as they are.
  col.mask = LVCF_FMT;
  col.fmt = format;
  return Send(LVM_SETCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&col)) != 0;
}

std::string CListCtrl::GetColumnHeading(int index) const {
  wchar_t buffer[260] = {};
  LVCOLUMNW col{};
  col.mask = LVCF_TEXT;
  col.pszText = buffer;
  // The limit includes the terminator, so a heading is read up to 259 characters.
  col.cchTextMax = 260;
  if (!Send(LVM_GETCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&col))) return {};
  return Narrow(col.pszText ? col.pszText : L"");
}

bool CListCtrl::SetColumnHeading(int index, const std::string& heading) {
  std::wstring text = Widen(heading);
  LVCOLUMNW col{};
  col.mask = LVCF_TEXT;
  col.pszText = text.data();
  return Send(LVM_SETCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&col)) != 0;
}

int CListCtrl::GetItemCount() const { return static_cast<int>(Send(LVM_GETITEMCOUNT)); }

int CListCtrl::InsertItem(int index, const std::string& text, int image) {
  std::wstring wide = Widen(text);
  LVITEMW item{};
  // A negative image leaves the image out of the request altogether. The overload with data always
  // passes it on.
  item.mask = LVIF_TEXT | (image >= 0 ? LVIF_IMAGE : 0);
  item.iItem = index;
  item.pszText = wide.data();
  item.iImage = image;
  return static_cast<int>(Send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

int CListCtrl::InsertItem(int index, const std::string& text, int image, LPARAM data) {
  std::wstring wide = Widen(text);
  LVITEMW item{};
  // The image is always marked as valid here, so special negative values reach the control: -1 is
  // I_IMAGECALLBACK, which makes it ask the parent for the image when needed.
  item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE;
  item.iItem = index;
  item.pszText = wide.data();
  item.iImage = image;
  item.lParam = data;
  return static_cast<int>(Send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

bool CListCtrl::DeleteItem(int index) { return Send(LVM_DELETEITEM, static_cast<WPARAM>(index)) != 0; }

bool CListCtrl::DeleteAllItems() { return Send(LVM_DELETEALLITEMS) != 0; }

// The limit includes the terminator: 260 returns at most 259 characters, and longer text is cut. A
// limit of 1 or less leaves no room for text and returns an empty string at once.
std::string CListCtrl::GetItemText(int row, int column, int maxChars) const {
  if (maxChars <= 1) return {};
  std::vector<wchar_t> buffer(static_cast<size_t>(maxChars), L'\0');
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = buffer.data();
  item.cchTextMax = maxChars;
  const auto length = static_cast<size_t>(
      Send(LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
  // The length is capped at one below the buffer size, so the view never reaches past the
  // characters the buffer can hold.
  return Narrow(std::wstring_view(buffer.data(), length < buffer.size() ? length : buffer.size() - 1));
}

// This message takes the row from its parameter and only the column from the structure, so iItem
// stays unset.
bool CListCtrl::SetItemText(int row, int column, const std::string& text) {
  std::wstring wide = Widen(text);
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = wide.data();
  return Send(LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)) != 0;
}

LPARAM CListCtrl::GetItemData(int row) const {
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  Send(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  // The structure starts zeroed, so a row that cannot be read normally gives 0, the same as a row
  // whose data is 0.
  return item.lParam;
}

bool CListCtrl::SetItemData(int row, LPARAM data) {
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  item.lParam = data;
  return Send(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item)) != 0;
}

// Returns -1 when the item cannot be read.
int CListCtrl::GetItemImage(int row, int column) const {
  LVITEMW item{};
  item.mask = LVIF_IMAGE;
  item.iItem = row;
  item.iSubItem = column;
  if (!Send(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return -1;
  return item.iImage;
}

bool CListCtrl::SetItemImage(int row, int column, int image) {
  LVITEMW item{};
  item.mask = LVIF_IMAGE;
  item.iItem = row;
  item.iSubItem = column;
  item.iImage = image;
  return Send(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item)) != 0;
}

// Only the bits in the mask are meaningful in the result; asking for LVIS_SELECTED, for example,
// says nothing about focus.
UINT CListCtrl::GetItemState(int row, UINT mask) const {
  return static_cast<UINT>(Send(LVM_GETITEMSTATE, static_cast<WPARAM>(row), static_cast<LPARAM>(mask)));
}

// The mask chooses which bits change and state gives their new values, so a bit in the mask but
// not in state is cleared. Row -1 applies the change to all rows.
bool CListCtrl::SetItemState(int row, UINT state, UINT mask) {
  LVITEMW item{};
  item.stateMask = mask;
  item.state = state;
  return Send(LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)) != 0;
}

// The search begins after start, so -1 includes row 0. To walk the selection, pass LVNI_SELECTED
// and feed each result back in until -1 comes back.
int CListCtrl::GetNextItem(int start, UINT flags) const {
  return static_cast<int>(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(start), MAKELPARAM(flags, 0)));
}

int CListCtrl::GetSelectedCount() const { return static_cast<int>(Send(LVM_GETSELECTEDCOUNT)); }

int CListCtrl::FindItemByData(LPARAM data) const {
  LVFINDINFOW find{};
  find.flags = LVFI_PARAM;
  find.lParam = data;
  // Starting at -1 searches from the first row; -1 as the result means that no row carries this
  // value.
  return static_cast<int>(Send(LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
}

bool CListCtrl::EnsureVisible(int row) { return Send(LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE) != 0; }

bool CListCtrl::GetItemRect(int row, RECT& rect, int code) const {
  rect = RECT{};
  // The control reads the wanted part, such as LVIR_BOUNDS, from the left field and then
  // overwrites the whole rectangle with its answer.
  rect.left = code;
  return Send(LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect)) != 0;
}

bool CListCtrl::GetSubItemRect(int row, int column, int code, RECT& rect) const {
  rect = RECT{};
  // Here the input uses two fields: top carries the column and left the wanted part. Both must be
  // set after the rectangle is cleared.
  rect.top = column;
  rect.left = code;
  return Send(LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect)) != 0;
}

// Takes client coordinates and returns the row, or -1 when the point hits none.
int CListCtrl::HitTest(POINT pt) const {
  LVHITTESTINFO info{};
  info.pt = pt;
  return static_cast<int>(Send(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
}

int CListCtrl::GetSelectionMark() const { return static_cast<int>(Send(LVM_GETSELECTIONMARK)); }

void CListCtrl::SetSelectionMark(int row) { Send(LVM_SETSELECTIONMARK, 0, row); }

DWORD CListCtrl::GetExtendedStyle() const { return static_cast<DWORD>(Send(LVM_GETEXTENDEDLISTVIEWSTYLE)); }

// Only the styles in the mask change, except that a mask of 0 makes the control apply the whole
// style value.
void CListCtrl::SetExtendedStyle(DWORD mask, DWORD style) { Send(LVM_SETEXTENDEDLISTVIEWSTYLE, mask, style); }

// Returns the list that was set before, or null. The control destroys its image lists with itself
// unless it has the LVS_SHAREIMAGELISTS style, so an owning object must detach a list handed over
// without that style.
HIMAGELIST CListCtrl::SetImageList(HIMAGELIST list, int which) {
  return reinterpret_cast<HIMAGELIST>(Send(LVM_SETIMAGELIST, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(list)));
}

// Measures the bare text in the control's current font; a column needs extra padding to show it
// uncut.
int CListCtrl::GetStringWidth(const std::string& text) const {
  const std::wstring wide = Widen(text);
  return static_cast<int>(Send(LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(wide.c_str())));
}

namespace {
// Adapts the plain callback the control requires to a std::function, whose address arrives as the
// context value.
int CALLBACK CompareThunk(LPARAM a, LPARAM b, LPARAM context) {
  const auto& compare = *reinterpret_cast<const std::function<int(LPARAM, LPARAM)>*>(context);
  // The list view's own code is on the stack: nothing may escape.
  try {
    return compare(a, b);
  } catch (...) {
    // A comparison that throws counts as equal, so sorting continues but the order of those rows
    // is not defined by the caller.
    return 0;
  }
}
}  // namespace

// The comparison receives the data values of two rows, not their indexes, so rows need meaningful
// data before sorting. Passing the address of the caller's function object works because the
// message returns only after the sort has finished.
bool CListCtrl::SortItems(const std::function<int(LPARAM, LPARAM)>& compare) {
  return Send(LVM_SORTITEMS, reinterpret_cast<WPARAM>(&compare), reinterpret_cast<LPARAM>(&CompareThunk)) != 0;
}

// Does nothing by default; a list with owner-drawn rows overrides it.
void CListCtrl::DrawItem(const DRAWITEMSTRUCT&) {}

void CListCtrl::MeasureItem(MEASUREITEMSTRUCT&) {}

bool CListCtrl::ReflectDrawItem(const DRAWITEMSTRUCT& dis) {
  DrawItem(dis);
  return true;
}

// The control's structure is passed by reference, so a height set by an override of MeasureItem
// goes straight into it.
bool CListCtrl::ReflectMeasureItem(MEASUREITEMSTRUCT& mis) {
  MeasureItem(mis);
  return true;
}

}  // namespace fw
