#pragma once
// The all-day strip above the time grid: one row per entry without a time,
// scrolled by its own scroll bar when there are more than fit. Like the
// grid it owns no data; the day container sets the pointers, the count of
// entries and the number of all-day entries.
#include <windows.h>

#include "framework/owner_draw_button.h"
#include "views/common/view_style.h"
#include "views/common/day_entry.h"
#include "views/day/day_layout_logic.h"

class CGanztagCtrl : public fw::COwnerDrawButton {
 public:
  CGanztagCtrl();

  void SetData(CDayEntry* entries, CViewStyle* style, CDaySelection* selection);
  void SetCount(int count);
  void SetAllDayCount(int count) { allDayCount_ = count; }
  void SetMetrics(const dayview::Metrics& m) { metrics_ = m; }
  void SetContextMenu(UINT menuId) { menuId_ = menuId; }
  void InvalidateLayout() { layoutValid_ = false; }

  bool LayoutValid() const { return layoutValid_; }
  int AllDayCount() const { return allDayCount_; }
  int FirstRow() const { return firstRow_; }
  // The page sets it back to 0 when its date changes.
  void SetFirstRow(int row);
  int VisibleRows() const { return visibleRows_; }
  int ScrollMax() const { return dayview::StripScrollMax(allDayCount_, visibleRows_); }

  void EnsureLayout(HDC dc = nullptr);
  // The entry at a client point, -1 for none.
  int HitTest(POINT pt);
  RECT EntryRect(int index);

  void Paint(HDC dc, const RECT& client);

 protected:
  void DrawItem(const DRAWITEMSTRUCT& dis) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnVScroll(UINT code, UINT pos, HWND scrollBar) override;
  void OnLButtonDown(UINT flags, POINT pt) override;
  void OnLButtonDblClk(UINT flags, POINT pt) override;
  void OnRButtonDown(UINT flags, POINT pt) override;

 private:
  void Layout(HDC dc, const RECT& client);
  void Select(int entry);
  void SetRow(int row);
  bool SwallowClick() { return true; }

  CDayEntry* entries_ = nullptr;
  int count_ = 0;
  CViewStyle* style_ = nullptr;
  CDaySelection* selection_ = nullptr;
  geo::Rect client_;
  dayview::Metrics metrics_;
  int allDayCount_ = 0;
  int firstRow_ = 0;
  int visibleRows_ = 0;
  bool layoutValid_ = false;
  UINT menuId_ = 0;
};
