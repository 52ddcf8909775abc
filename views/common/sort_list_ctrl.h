#pragma once
// The report list of every page: columns with a sort type and a preferred
// width each, sorting by column click, a context menu, automatic column
// widths with a stretch column, and the operations that print its rows.
// Comparing, measuring and distributing widths live in list_logic.h.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/image_list.h"
#include "framework/list_ctrl.h"
#include "printing/print_list.h"

class CSortListCtrl : public fw::CListCtrl {
 public:
  CSortListCtrl();
  ~CSortListCtrl() override;

  // Binds a template's list view and adds the styles every list has:
  // selection shown without focus, full-row select, images in sub-items.
  // A report list is replaced by an owner-data list view of the same id,
  // place, styles and font: its rows live here and the list view only asks
  // for what it shows, which keeps filling a long list cheap. Bind it
  // before it has rows or columns.
  bool SubclassList(int controlId, HWND parent);
  bool SubclassWindow(HWND hwnd) override;
  // True when the rows live in this object (an owner-data report list).
  bool KeepsRows() const { return keepsRows_; }

  // The row accessors, on this object's rows for an owner-data list.
  int GetItemCount() const override;
  int InsertItem(int index, const std::string& text, int image = -1) override;
  int InsertItem(int index, const std::string& text, int image, LPARAM data) override;
  bool DeleteItem(int index) override;
  bool DeleteAllItems() override;
  std::string GetItemText(int row, int column, int maxChars = 260) const override;
  bool SetItemText(int row, int column, const std::string& text) override;
  LPARAM GetItemData(int row) const override;
  bool SetItemData(int row, LPARAM data) override;
  int GetItemImage(int row, int column = 0) const override;
  bool SetItemImage(int row, int column, int image) override;
  int FindItemByData(LPARAM data) const override;
  // Sorts the rows stably; selected and focused rows stay so.
  bool SortItems(const std::function<int(LPARAM, LPARAM)>& compare) override;

  // Image lists from a bitmap strip; colour depth 24 gives 24-bit images,
  // 256 gives 16-bit large or 8-bit small images, anything else 4-bit.
  // Transparent colour RGB(128, 0, 128). The control owns the list; call
  // once the window is bound.
  bool SetLargeImages(UINT bitmapId, int imageSize, int colourDepth);
  bool SetSmallImages(UINT bitmapId, int colourDepth);

  // Deletes columns from the end or adds empty left-aligned ones; the sort
  // types and preferred widths start again at 0.
  void SetColumnCount(int count);
  int ColumnCount() const { return static_cast<int>(sortTypes_.size()); }
  // format: LVCFMT_LEFT, LVCFMT_RIGHT or LVCFMT_CENTER.
  bool SetColumn(int column, const std::string& header, int format, int sortType);
  // Column i gets string firstId + i, left-aligned, sort type 0; a missing
  // string leaves its column as it was.
  void SetColumnHeaders(UINT firstStringId);
  bool SetSortType(int column, int sortType);
  int GetSortType(int column) const;

  // Row index, -1 on failure; index -1 appends.
  int InsertRow(const std::string& text, int image = -1, int index = -1);
  // Rows appended in one go with all their cells, the list not redrawn in
  // between.
  struct NewRow {
    std::string text;
    int image = -1;
    LPARAM data = 0;
    std::vector<std::string> more{};  // the cells after the first
  };
  void AppendRows(const std::vector<NewRow>& rows);
  // An image of 0 or more is set on the cell too.
  bool SetCellText(int row, int column, const std::string& text, int image = -1);
  bool SetRowImage(int row, int image) { return SetItemImage(row, 0, image); }
  int GetRowImage(int row) const { return GetItemImage(row, 0); }

  // Selects and focuses only that row; a row outside the list changes nothing.
  void SelectRow(int row);
  // The next selected row after the given one (-1: the first); -1 for none.
  int NextSelectedRow(int after = -1) const;

  // Menu resource (0: none) whose first pop-up a right click shows; its
  // commands go to the command window.
  void SetContextMenu(UINT menuId, HWND commandWindow);
  UINT ContextMenuId() const { return menuId_; }

  // Sorts all rows by the column (negative: the last sort column) with the
  // comparison of its sort type; equal cells keep their order. Selected
  // and focused rows stay so.
  void SortByColumn(int column);
  int SortColumn() const { return sortColumn_; }
  // Whether the rows were sorted since the list was last emptied.
  bool Sorted() const { return sorted_; }

  // The first row shown (0 for an empty list) and scrolling to one.
  int TopRow() const;
  void ScrollToTopRow(int row);
  // What a refill of the list keeps: the selected row by its item data
  // (a record number) and cells, the first row shown and the order the
  // rows were sorted in.
  struct ViewState {
    bool selected = false;
    LPARAM data = 0;
    std::vector<std::string> cells;  // a slot may hold another record by now
    int topRow = 0;
    int sortColumn = -1;  // -1: in the order they were filled
  };
  ViewState SaveViewState() const;
  // After a refill: sorted as before, the row with the saved data and
  // cells selected (none when it is gone or changed) and scrolled back as
  // far as it goes.
  void RestoreViewState(const ViewState& state);

  // Preferred widths from the header and all cells (+32 pixels), then
  // distributes them. stretchColumn -1 shares extra width in proportion.
  void AutoSizeColumns(int stretchColumn);
  // Preferred widths from one sample text per column (+30 for the first
  // column, +14 for the others), then distributes them. Without samples:
  // AutoSizeColumns.
  void SetColumnWidthsFromSamples(int stretchColumn, const std::vector<std::string>& samples);
  const std::vector<int>& PreferredWidths() const { return preferred_; }
  int StretchColumn() const { return stretchColumn_; }
  // Gives the columns their share of a client area of that width.
  void DistributeWidths(int clientWidth);

  // The text of a cell for sorting, measuring and printing (at most the
  // first 79 characters, as the control's buffer reads).
  virtual std::string GetCellText(int row, int column) const;
  // Draws one row for printing; row -1 is the column-title row, each title
  // aligned as its column's values.
  virtual void DrawPrintRow(HDC dc, const RECT& rowRect, const std::vector<int>& columnWidths, int gap, int row,
                            bool shaded);
  // Width of a text as DrawPrintRow prints it in the current font.
  virtual int MeasurePrintText(HDC dc, const std::string& text);
  // The line under the page header of a printed list: 2 pixels in
  // 0x800000 across the vertical middle of the rectangle.
  void DrawPrintSeparator(HDC dc, const RECT& rect) const;
  // Width of a cell (row -1: the column title) as DrawPrintRow prints it.
  virtual int MeasurePrintCell(HDC dc, int row, int column);
  // Prints all rows as a paged table under the title; asks for the printer
  // unless `device` chooses one. True when the document went to the spooler.
  bool Print(const std::string& title, int orientation, int fontSize, const printing::MarginsMm& margins = {},
             const printing::DeviceFactory& device = {});

  // Colour of every other printed row.
  static constexpr COLORREF kPrintShading = RGB(232, 232, 232);

 protected:
  void OnSize(UINT type, int cx, int cy) override;
  void OnDestroy() override;

  // Alignment flag for DrawText from a column's format.
  UINT AlignmentOf(int column) const;

 private:
  struct Row {
    std::vector<std::string> cells;  // missing cells are empty
    std::vector<int> images;         // per column, -1: none
    LPARAM data = 0;
  };
  void RedrawRow(int row);
  bool ValidRow(int row) const { return row >= 0 && row < static_cast<int>(rows_.size()); }
  const std::string& Cell(int row, int column) const;
  // The list view's count made the rows' count again.
  void SyncCount(bool keepScroll);
  // Moves rows into the given order (order[i]: the old index of new row
  // i), carrying the selection, focus and selection mark with them.
  void Reorder(const std::vector<size_t>& order);
  bool RecreateOwnerData(HWND& hwnd);
  bool OnGetDispInfo(NMHDR& nm, LRESULT& result);
  bool OnFindItem(NMHDR& nm, LRESULT& result);
  bool OnColumnClick(NMHDR& nm, LRESULT& result);
  bool OnRightClick(NMHDR& nm, LRESULT& result);
  bool SetImages(UINT bitmapId, int cx, UINT colourFlags, int which);
  void ApplyListStyles();

  bool keepsRows_ = false;
  std::vector<Row> rows_;
  fw::CImageList images_;
  std::vector<int> sortTypes_;
  std::vector<int> preferred_;
  int stretchColumn_ = -1;
  int sortColumn_ = 0;
  bool sorted_ = false;
  UINT menuId_ = 0;
  HWND commandWindow_ = nullptr;
};
