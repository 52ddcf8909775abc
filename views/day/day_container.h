#pragma once
// The day view of the day page: owns the entries of one day (at most 200),
// the selection and the style, and arranges the all-day strip above the
// time grid inside itself. The page changes entries only through it;
// entries are never moved, so an index stays valid until Clear.
#include <windows.h>

#include <array>
#include <string>

#include "framework/owner_draw_button.h"
#include "printing/print_device.h"
#include "views/common/view_style.h"
#include "views/day/day_ctrl.h"
#include "views/common/day_entry.h"
#include "views/common/entry_key.h"
#include "views/day/day_layout_logic.h"
#include "views/day/day_print.h"
#include "views/day/ganztag_ctrl.h"

class CLumidarDayContainer : public fw::COwnerDrawButton {
 public:
  CLumidarDayContainer();
  ~CLumidarDayContainer() override;

  // Takes over the page's control and creates the strip and the grid in it.
  bool CreateOnControl(HWND page, int controlId);
  // Context menu of strip and grid (0: none).
  void SetContextMenu(UINT menuId);

  // All entries cleared; the selection stays as it is.
  void Clear();
  // 0, or -1 when all 200 places are in use. Does not repaint.
  int Add(const CZeit& start, const CZeit& end, const std::string& text, int symbol, COLORREF box, COLORREF bar,
          int recordNumber, int kind, const CDatum& vorkommen = CDatum());
  // 1, or 0 for an index outside the count.
  int Change(int index, const CZeit& start, const CZeit& end, const std::string& text, int symbol, COLORREF box,
             COLORREF bar, int recordNumber, int kind, const CDatum& vorkommen = CDatum());
  // Empties the entry's text (the count stays); 1, or 0 outside the count.
  int Remove(int index);
  const CDaySelection& Selection() const { return selection_; }
  // The selected entry's key; unset when the selection holds no shown entry.
  EntryKey SelectedKey() const;
  // After a refill: the entry the key names is selected again where it now
  // lies (its row stays as the user chose it); when it is gone the
  // selection holds no entry. Repaints.
  void ReselectEntry(const EntryKey& key);
  // -1 for an index outside the count.
  int RecordNumberOf(int index) const;
  int KindOf(int index) const;
  void SetWorkingHours(const CZeit& begin, const CZeit& end);
  // The grid shows the working hours (lays the view out first if needed).
  void ScrollToWorkingHours(const CZeit& begin, const CZeit& end);
  // Lays out again and repaints.
  void Refresh();

  // Prints the day on one portrait page of a job named by the title; asks
  // for the printer unless `device` chooses one. 1 when the spooler took
  // the page, 0 when the job did not start (cancelled) or failed.
  int Print(const std::string& title, const printing::DeviceFactory& device = {});

  // The printed day on one page of a printer (or any) device context; the
  // caller begins and ends the print job and its page around it.
  dayview::PrintedPage DrawPrintedDay(HDC dc, const RECT& page, const std::string& title);

  int Count() const { return count_; }
  const CDayEntry& Entry(int index) const { return entries_[static_cast<size_t>(index)]; }
  int AllDayCount() const { return allDayCount_; }
  bool LayoutValid() const { return layoutValid_; }
  CLumidarDayCtrl& Grid() { return grid_; }
  CGanztagCtrl& Strip() { return strip_; }
  const CViewStyle& Style() const { return style_; }

  // Places strip and grid now if the layout is stale.
  void EnsureLayout(HDC dc = nullptr);

 protected:
  void DrawItem(const DRAWITEMSTRUCT& dis) override;
  void OnSize(UINT type, int cx, int cy) override;
  bool OnMouseWheel(UINT flags, short delta, POINT screenPt) override;

 private:
  void Layout(HDC dc);
  void InvalidateLayouts();
  void SetCounts();
  void Fill(CDayEntry& e, const CZeit& start, const CZeit& end, const std::string& text, int symbol, COLORREF box,
            COLORREF bar, int recordNumber, int kind, const CDatum& vorkommen);
  bool SwallowClick() { return true; }

  CGanztagCtrl strip_;
  CLumidarDayCtrl grid_;
  bool layoutValid_ = false;
  std::array<CDayEntry, dayview::kMaxEntries> entries_{};
  int count_ = 0;
  int allDayCount_ = 0;
  CViewStyle style_;
  CDaySelection selection_;
};
