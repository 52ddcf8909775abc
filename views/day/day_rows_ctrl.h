#pragma once
// What the time grid and the all-day strip of the day view have in common:
// the entry array, style and selection the day container hands them, the
// rows of the last layout with the first one shown and the scroll bar over
// them, the time column and area painted under the entries, the context
// menu and the double click that opens an entry. Each control lays out,
// paints, scrolls and hit-tests its own rows.
#include <windows.h>

#include "framework/owner_draw_button.h"
#include "geometry/rect.h"
#include "views/common/day_entry.h"
#include "views/common/view_style.h"
#include "views/day/day_layout_logic.h"

// Grid or all-day strip to the day page: new or change appointment.
constexpr UINT kDayViewOpenMessage = 0x483;

namespace dayview {

// The style's text metrics (realised) as the day view's layouts take them.
Metrics StyleMetrics(const CViewStyle& style);

}  // namespace dayview

class CDayRowsCtrl : public fw::COwnerDrawButton {
 public:
  // Set by the container.
  void SetData(CDayEntry* entries, CViewStyle* style, CDaySelection* selection);
  void SetCount(int count);
  void SetMetrics(const dayview::Metrics& m) { metrics_ = m; }
  void SetContextMenu(UINT menuId) { menuId_ = menuId; }
  void InvalidateLayout() { layoutValid_ = false; }

  bool LayoutValid() const { return layoutValid_; }
  const dayview::Metrics& Metrics() const { return metrics_; }
  int VisibleRows() const { return visibleRows_; }
  int FirstRow() const { return firstRow_; }
  // Clears the layout and repaints; clamped at the next layout.
  void SetFirstRow(int row);
  // The largest first row the scroll bar offers.
  virtual int ScrollMax() const = 0;

  // Lays out now if the layout is stale (on a client DC when none is given).
  void EnsureLayout(HDC dc = nullptr);
  // The box of an entry as last laid out (empty for an entry without one).
  RECT EntryRect(int index);

 protected:
  CDayRowsCtrl();

  // Lays out when the layout is stale or the item is not the size laid out.
  void LayoutFor(HDC dc, const RECT& item);
  // The time column and the area right of it.
  void PaintBackground(HDC dc, const geo::Rect& client) const;
  // Both controls of the container repaint: either may show the old selection.
  void RepaintContainer();
  // The context menu at a client point, its commands to the frame.
  void TrackContextMenu(POINT pt);

  void OnSize(UINT type, int cx, int cy) override;
  void OnLButtonDblClk(UINT flags, POINT pt) override;

  CDayEntry* entries_ = nullptr;
  int count_ = 0;
  CViewStyle* style_ = nullptr;
  CDaySelection* selection_ = nullptr;
  dayview::Metrics metrics_;
  geo::Rect client_;  // of the last layout
  int firstRow_ = 0;
  int visibleRows_ = 0;

 private:
  void Layout(HDC dc, const RECT& client);
  // The control's own part of a layout: its entries' places and visibleRows_.
  virtual void LayoutEntries() = 0;
  // An entry's box in the last layout.
  virtual geo::Rect BoxOf(const CDayEntry& entry) const = 0;
  bool SwallowClick() { return true; }

  bool layoutValid_ = false;
  UINT menuId_ = 0;
};
