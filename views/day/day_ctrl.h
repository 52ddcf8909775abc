#pragma once
// The time grid of the day view: 48 half-hour rows, the time column on the
// left and the timed entries as boxes in columns where they overlap; rows
// outside the working hours are shaded. It owns no data: the day container
// hands it the entry array, the style and the selection. A double click
// posts kDayViewOpenMessage to the page (the grid's grandparent).
#include <windows.h>

#include "framework/memory_bitmap.h"
#include "framework/owner_draw_button.h"
#include "views/common/view_style.h"
#include "views/common/day_entry.h"
#include "views/day/day_layout_logic.h"

// Grid or all-day strip to the day page: new or change appointment.
constexpr UINT kDayViewOpenMessage = 0x483;

class CLumidarDayCtrl : public fw::COwnerDrawButton {
 public:
  CLumidarDayCtrl();

  // Set by the container.
  void SetData(CDayEntry* entries, CViewStyle* style, CDaySelection* selection);
  void SetCount(int count);
  void SetRowFlags(const dayview::RowFlags& flags) { rowFlags_ = flags; }
  void SetMetrics(const dayview::Metrics& m) { metrics_ = m; }
  void SetContextMenu(UINT menuId) { menuId_ = menuId; }
  void InvalidateLayout() { layoutValid_ = false; }

  bool LayoutValid() const { return layoutValid_; }
  const dayview::RowFlags& RowFlags() const { return rowFlags_; }
  const dayview::Metrics& Metrics() const { return metrics_; }
  int Columns() const { return columns_; }
  int VisibleRows() const { return visibleRows_; }
  int FirstRow() const { return firstRow_; }
  // Clears the layout and repaints; clamped at the next layout.
  void SetFirstRow(int row);
  // The client rectangle of the last layout.
  geo::Rect ClientBox() const { return client_; }

  // Lays out now if the layout is stale (on a client DC when none is given).
  void EnsureLayout(HDC dc = nullptr);
  dayview::Hit HitTest(POINT pt);
  // The box of an entry as last laid out (empty for an entry without one).
  RECT EntryRect(int index);
  // One row up (delta > 0) or down; true when the row changed.
  bool WheelBy(short delta);

  // Draws the whole grid into a device context (the client rectangle).
  void Paint(HDC dc, const RECT& client);

 protected:
  void DrawItem(const DRAWITEMSTRUCT& dis) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnVScroll(UINT code, UINT pos, HWND scrollBar) override;
  bool OnMouseWheel(UINT flags, short delta, POINT screenPt) override;
  void OnLButtonDown(UINT flags, POINT pt) override;
  void OnLButtonDblClk(UINT flags, POINT pt) override;
  void OnRButtonDown(UINT flags, POINT pt) override;

 private:
  void Layout(HDC dc, const RECT& client);
  void UpdateScrollBar();
  void Select(const dayview::Hit& hit);
  void ScrollOneRow(bool up);
  void DrawRow(HDC dc, const geo::Rect& client, int row) const;
  void DrawEntry(HDC dc, const geo::Rect& client, int index) const;
  bool SwallowClick() { return true; }

  CDayEntry* entries_ = nullptr;
  int count_ = 0;
  CViewStyle* style_ = nullptr;
  CDaySelection* selection_ = nullptr;
  dayview::RowFlags rowFlags_{};
  dayview::Metrics metrics_;
  UINT menuId_ = 0;
  geo::Rect client_;
  bool layoutValid_ = false;
  int columns_ = 1;
  int visibleRows_ = 0;
  int firstRow_ = 0;
  fw::CMemoryBitmap back_;
};
