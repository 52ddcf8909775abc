#pragma once
// The time grid of the day view: 48 half-hour rows, the time column on the
// left and the timed entries as boxes in columns where they overlap; rows
// outside the working hours are shaded. It owns no data: the day container
// hands it the entry array, the style and the selection. A double click
// posts kDayViewOpenMessage to the page (the grid's grandparent).
#include <windows.h>

#include "framework/memory_bitmap.h"
#include "views/day/day_rows_ctrl.h"

class CLumidarDayCtrl : public CDayRowsCtrl {
 public:
  void SetRowFlags(const dayview::RowFlags& flags) { rowFlags_ = flags; }

  const dayview::RowFlags& RowFlags() const { return rowFlags_; }
  int Columns() const { return columns_; }
  int ScrollMax() const override { return dayview::GridScrollMax(visibleRows_); }
  // The client rectangle of the last layout.
  geo::Rect ClientBox() const { return client_; }

  dayview::Hit HitTest(POINT pt);
  // One row up (delta > 0) or down; true when the row changed.
  bool WheelBy(short delta);

  // Draws the whole grid into a device context (the client rectangle).
  void Paint(HDC dc, const RECT& client);

 protected:
  void DrawItem(const DRAWITEMSTRUCT& dis) override;
  void OnVScroll(UINT code, UINT pos, HWND scrollBar) override;
  bool OnMouseWheel(UINT flags, short delta, POINT screenPt) override;
  void OnLButtonDown(UINT flags, POINT pt) override;
  void OnRButtonDown(UINT flags, POINT pt) override;

 private:
  void LayoutEntries() override;
  geo::Rect BoxOf(const CDayEntry& entry) const override;
  void Select(const dayview::Hit& hit);
  void ScrollOneRow(bool up);
  void DrawRow(HDC dc, const geo::Rect& client, int row) const;
  void DrawEntry(HDC dc, const geo::Rect& client, int index) const;

  dayview::RowFlags rowFlags_{};
  int columns_ = 1;
  fw::CMemoryBitmap back_;
};
