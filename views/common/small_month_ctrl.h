#pragma once
// The small month calendar of the day page and the year page: a title band
// with the month, the day names and six weeks of day numbers, where days
// can carry a coloured mark and holidays show in red. Without the month
// lock two arrows step through the months. The parent hears of a clicked
// day (kDayClickedMessage) and of another month shown (kMonthShownMessage),
// each with the control's number as wParam and its window as lParam.
//
// Everything computed lives in small_month_logic.h; this class paints it
// (through an off-screen bitmap), prints it and forwards the mouse.
#include <windows.h>

#include "calendar/datum.h"
#include "framework/font.h"
#include "framework/owner_draw_button.h"
#include "views/common/small_month_logic.h"

constexpr UINT kDayClickedMessage = 0x484;
constexpr UINT kMonthShownMessage = 0x485;

class CSmallLumidarCtrl : public fw::COwnerDrawButton {
 public:
  CSmallLumidarCtrl();

  // Takes over a template's button; the object deletes itself with the window.
  bool BindToTemplateControl(HWND control);

  // Refused (false) before 1 January 2000 and after 1 January 2100. Clears
  // the marks (not their colours, counts or red-text flags), tells the
  // parent and repaints.
  bool ShowMonth(const CDatum& date);
  // An empty date clears the selection; a date of another month shows that
  // month, unless the month lock refuses it (true, nothing changes). With
  // notify the parent hears of the selection.
  bool SelectDate(const CDatum& date, bool notify);
  const CDatum& GetSelectedDate() const { return state_.GetSelectedDate(); }
  const CDatum& GetMonthDate() const { return state_.GetMonthDate(); }
  const CDatum& GetFirstShownDate() const { return state_.GetFirstShownDate(); }

  // Day index 0..30 (day - 1); others are ignored. Repaint with Refresh().
  void MarkDay(int index, bool mark, COLORREF colour);
  void ClearMarks();
  void SetRedText(int index, bool red);
  void ClearRedText();
  void Refresh();

  void SetAutoFit(bool on);
  bool AutoFit() const { return autoFit_; }
  void SetMonthLock(bool on);
  bool MonthLock() const { return state_.MonthLock(); }
  void SetHideOtherDays(bool on);

  // What the day page gives the control: 7 cell widths + 12 by 9 cell
  // heights. A control with a window measures its font first, so the size
  // is right before the first paint; without a window it is 209 by 168.
  SIZE GetPreferredSize();
  // The grid's own size (centred horizontally when painted); 80 by 100
  // without a window.
  SIZE GetGridSize();
  bool MetricsValid() const { return metricsValid_; }
  const smallmonth::Metrics& GetMetrics() const { return metrics_; }
  // As laid out at the last paint; empty before.
  RECT CellRect(int cell) const;
  RECT ArrowRect(int index) const;  // 0 left, 1 right; empty with the month lock
  const smallmonth::CSmallMonthState& State() const { return state_; }

  // Paints the whole control into the device context: the client rectangle
  // is (0, 0, width, height) of the target. Computes the metrics first when
  // they are not valid.
  void Paint(HDC dc, const RECT& client);
  // Prints the month with its marks and red-text flags from (left, top) to
  // right, 8 rows of the 10-point font high; returns the bottom.
  int PrintMonth(HDC dc, int left, int top, int right) const;

 protected:
  void DrawItem(const DRAWITEMSTRUCT& dis) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnLButtonDown(UINT flags, POINT pt) override;
  bool OnSetCursor(HWND hwnd, UINT hitTest, UINT mouseMsg) override;

 private:
  void UpdateMetrics(HDC dc, const RECT& client);
  void EnsureMetrics();
  void Notify(UINT message);
  void Repaint();

  smallmonth::CSmallMonthState state_;
  smallmonth::Metrics metrics_;
  smallmonth::Layout layout_;
  bool metricsValid_ = false;
  bool laidOut_ = false;
  bool autoFit_ = false;
  fw::CFont font_;
  HCURSOR hand_ = nullptr;
};
