#pragma once
// The month grid: six weeks of seven days, Monday first, with up to four
// entries per day as coloured bars (a fifth and more turn the last line
// into "Weitere..."). It owns its entries (at most 500), which the month
// page fills; it selects a day and an entry line, scrolls by whole weeks and
// prints the month. As an owner-drawn button it sends its parent the
// ordinary clicked and double-clicked notifications.
#include <windows.h>

#include <string>
#include <vector>

#include "framework/image_list.h"
#include "framework/memory_bitmap.h"
#include "framework/owner_draw_button.h"
#include "printing/print_device.h"
#include "views/common/entry_key.h"
#include "views/common/view_style.h"
#include "views/month/month_grid_logic.h"
#include "views/month/month_print.h"

class CLumidarMonthCtrl : public fw::COwnerDrawButton {
 public:
  CLumidarMonthCtrl();

  // Takes over the page's template control (with a vertical scroll bar).
  bool CreateOnControl(HWND page, int controlId);

  // Clears the selection, the selected date and all entries and shows the
  // month of the date. Draws nothing until the next paint.
  void SetMonth(const CDatum& month);
  // 0, or -1 when 500 entries exist.
  int AddEntry(const CDatum& start, const CDatum& end, const std::string& text, COLORREF colour, int done,
               int nummer, int kind, bool repaint, int sortKey = 0, const CDatum& vorkommen = CDatum());
  // Replaces the fields (the sort key stays); false outside the entries.
  bool ChangeEntry(int index, const CDatum& start, const CDatum& end, const std::string& text, COLORREF colour,
                   int done, int nummer, int kind, bool repaint, const CDatum& vorkommen = CDatum());
  // Empties the entry's text; a selected line showing it is unselected.
  void RemoveEntry(int index, bool repaint);
  void ClearEntries(bool repaint);
  // Appointments (kind 0) by their sort key among their own places; repaints.
  void SortEntries();
  // The context menu's resource (0: none); its first pop-up is shown.
  void SetContextMenu(UINT menuId) { menuId_ = menuId; }

  const CDatum& Month() const { return month_; }
  const CDatum& FirstShown() const { return first_; }
  int EntryCount() const { return static_cast<int>(entries_.size()); }
  const monthgrid::MonthEntry& Entry(int index) const { return entries_[static_cast<size_t>(index)]; }

  // Empty when no date is selected.
  const CDatum& SelectedDate() const { return selectedDate_; }
  // Into the 42 days and 0..3; -1 for none.
  int SelectedCell() const { return selectedCell_; }
  int SelectedLine() const { return selectedLine_; }
  // The last click hit the day-number band of its cell.
  bool BandClicked() const { return bandClicked_; }
  // The entry at the selected line: -1 none, monthgrid::kOverflow the mark.
  int SelectedEntry();
  // The key of the entry at the selected line; unset for none or the mark.
  EntryKey SelectedKey();
  // After a refill (the selected day stays): the selected day's line that
  // shows the entry the key names becomes the selected line; none when the
  // day does not show it any more. Repaints.
  void ReselectEntry(const EntryKey& key);

  // The cell table (laid out now when stale).
  const monthgrid::Cells& Cells();
  int ScrollPos() const { return scroll_; }
  int VisibleRows() const { return metrics_.visibleRows; }
  const monthgrid::GridMetrics& Metrics() const { return metrics_; }
  bool LayoutValid() const { return layoutValid_; }
  // Lays out now when stale (on a client DC when none is given).
  void EnsureLayout(HDC dc = nullptr);

  // The date of one of the 42 days; its index, -1 outside them.
  CDatum DateOf(int dayIndex) const;
  int DayIndexOf(const CDatum& date) const;
  // Where a day, its band and one of its lines are on screen now; empty
  // when the day is scrolled out of sight.
  RECT DayRect(int dayIndex);
  RECT BandRectOf(int dayIndex);
  RECT BarRectOf(int dayIndex, int line);

  // One week up (delta > 0) or down; true when the position changed.
  bool WheelBy(short delta);
  // To a week position within the scroll range; repaints.
  void ScrollTo(int weeks);

  // Draws the grid into a device context (the client rectangle).
  void Paint(HDC dc, const RECT& client);

  // The printed month on a page of any device context; the caller runs the job.
  monthgrid::PrintGeometry DrawPrintedMonth(HDC dc, const RECT& page) const;
  // Prints the month on one landscape page: asks for the printer unless
  // `device` chooses one. False when cancelled or printing failed.
  bool Print(const printing::DeviceFactory& device = {});

 protected:
  void DrawItem(const DRAWITEMSTRUCT& dis) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnVScroll(UINT code, UINT pos, HWND scrollBar) override;
  bool OnMouseWheel(UINT flags, short delta, POINT screenPt) override;
  void OnLButtonDown(UINT flags, POINT pt) override;
  void OnRButtonDown(UINT flags, POINT pt) override;

 private:
  void Invalid(bool repaint);
  void EnsureCells();
  void Layout(HDC dc, const RECT& client);
  void UpdateScrollBar();
  void SelectAt(POINT pt);
  void DrawCell(HDC dc, const monthgrid::GridMetrics& g, int row, int column, const CDatum& today);
  void DrawLine(HDC dc, const monthgrid::GridMetrics& g, const geo::Rect& cell, int day, int line);
  monthgrid::PrintedMonth Printed() const;

  std::vector<monthgrid::MonthEntry> entries_;
  CDatum month_;
  CDatum first_;
  monthgrid::Cells cells_{};
  bool cellsValid_ = false;
  int selectedCell_ = -1;
  int selectedLine_ = -1;
  CDatum selectedDate_;
  bool bandClicked_ = false;
  int scroll_ = 0;
  monthgrid::GridMetrics metrics_;
  bool layoutValid_ = false;
  UINT menuId_ = 0;
  CViewStyle style_;
  fw::CImageList tick_;
  fw::CMemoryBitmap back_;
  std::string overflowText_;
  std::array<std::string, monthgrid::kDaysPerWeek> weekdayNames_;
};
