#pragma once
// The all-day strip above the time grid: one row per entry without a time,
// scrolled by its own scroll bar when there are more than fit. Like the
// grid it owns no data; the day container sets the pointers, the count of
// entries and the number of all-day entries.
#include <windows.h>

#include "views/day/day_rows_ctrl.h"

class CGanztagCtrl : public CDayRowsCtrl {
 public:
  void SetAllDayCount(int count) { allDayCount_ = count; }

  int AllDayCount() const { return allDayCount_; }
  int ScrollMax() const override { return dayview::StripScrollMax(allDayCount_, visibleRows_); }

  // The entry at a client point, -1 for none.
  int HitTest(POINT pt);

  void Paint(HDC dc, const RECT& client);

 protected:
  void DrawItem(const DRAWITEMSTRUCT& dis) override;
  void OnVScroll(UINT code, UINT pos, HWND scrollBar) override;
  void OnLButtonDown(UINT flags, POINT pt) override;
  void OnRButtonDown(UINT flags, POINT pt) override;

 private:
  void LayoutEntries() override;
  geo::Rect BoxOf(const CDayEntry& entry) const override;
  void Select(int entry);
  void SetRow(int row);

  int allDayCount_ = 0;
};
