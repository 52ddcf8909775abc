#pragma once
// The entries of one day as a list of boxes under a title band, sorted by
// start time, each with its start time and word-wrapped text; scrolled by
// whole entries. Seven of them make the week page, one the day list. It
// owns its entries (at most 100) and removes them for real. As an
// owner-drawn button it sends its parent the clicked and double-clicked
// notifications; TitleClicked() tells whether the click hit the title.
#include <windows.h>

#include <array>
#include <string>

#include "framework/image_list.h"
#include "framework/memory_bitmap.h"
#include "framework/owner_draw_button.h"
#include "printing/print_device.h"
#include "views/common/day_entry.h"
#include "views/common/entry_key.h"
#include "views/common/one_day_logic.h"
#include "views/common/view_style.h"

class COneDayCtrl : public fw::COwnerDrawButton {
 public:
  COneDayCtrl();

  // Takes over the page's template control (with a vertical scroll bar).
  bool CreateOnControl(HWND page, int controlId);

  // The new index, or -1 when 100 entries are in use.
  int AddEntry(const CZeit& start, const CZeit& end, const std::string& text, COLORREF box, int done,
               int recordNumber, int kind, bool repaint, const CDatum& vorkommen = CDatum());
  // Later entries move up one place; false outside the count.
  bool RemoveEntry(int index, bool repaint);
  void ClearEntries(bool repaint);
  // The first entry with this record number and kind, or -1.
  int FindEntry(int recordNumber, int kind) const;
  // The done flag of an entry (with its mark); false outside the count.
  bool SetEntryDone(int index, int done, bool repaint);
  // Selects an entry (-1: none) and repaints.
  void SelectEntry(int index);
  // The selected entry's key; unset without a selection.
  EntryKey SelectedKey() const;
  // After a refill: selects the entry the key names where it lies once
  // sorted, none when it is gone. The first shown entry stays as far as
  // the list allows. Repaints.
  void ReselectEntry(const EntryKey& key);
  // The context menu's resource (0: none) and the window its commands go
  // to (null: the parent frame).
  void SetContextMenu(UINT menuId, HWND owner = nullptr);

  // Set by the owner before painting.
  void SetTitle(const std::string& title) { title_ = title; }
  void SetWeekend(bool weekend) { weekend_ = weekend; }
  void SetToday(bool today) { today_ = today; }
  // Clears the title flag (another day list was clicked).
  void ClearTitleFlag() { titleClicked_ = false; }

  const std::string& Title() const { return title_; }
  int Count() const { return count_; }
  // Entries in their shown order once laid out.
  const CDayEntry& Entry(int index) const { return entries_[static_cast<size_t>(index)]; }
  int Selected() const { return selected_; }
  bool TitleClicked() const { return titleClicked_; }
  int FirstVisible() const { return firstVisible_; }
  int MaxFirstVisible() const { return maxFirstVisible_; }
  int VisibleLines() const { return visibleLines_; }
  bool LayoutValid() const { return layoutValid_; }
  const onedaylist::Metrics& Metrics() const { return metrics_; }

  // Sorts and measures now when stale (on a client DC when none is given).
  void EnsureLayout(HDC dc = nullptr);
  // The entry at a point (the title flag follows), -1 for none.
  int HitTest(POINT pt);
  // The box of a visible entry on screen; empty otherwise.
  RECT EntryRect(int index);
  // One entry up (delta > 0) or down; true when the first entry changed.
  bool WheelBy(short delta);

  // Draws the list into a device context (the client rectangle).
  void Paint(HDC dc, const RECT& client);
  // The content printed into a rectangle of a page; returns the number of
  // entries that fitted (the rest is left out above the rectangle's bottom,
  // or above the frame's bottom line when the frame is drawn).
  int Print(HDC dc, const RECT& rect, bool frame);
  // The day on one portrait page without frame, as the day list prints it:
  // asks for the printer unless `device` chooses one.
  bool PrintPage(const printing::DeviceFactory& device = {});

 protected:
  void DrawItem(const DRAWITEMSTRUCT& dis) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnVScroll(UINT code, UINT pos, HWND scrollBar) override;
  bool OnMouseWheel(UINT flags, short delta, POINT screenPt) override;
  void OnLButtonDown(UINT flags, POINT pt) override;
  void OnRButtonDown(UINT flags, POINT pt) override;

 private:
  void Invalid(bool repaint);
  void Layout(HDC dc, const RECT& client);
  void UpdateScrollBar();
  void ScrollTo(int first);
  void DrawEntry(HDC dc, const geo::Rect& inner, int index, int offset);

  std::array<CDayEntry, onedaylist::kMaxEntries> entries_{};
  int count_ = 0;
  bool layoutValid_ = false;
  geo::Rect inner_;
  onedaylist::Metrics metrics_;
  int firstVisible_ = 0;
  int visibleLines_ = 0;
  int maxFirstVisible_ = 0;
  std::string title_;
  int selected_ = -1;
  bool titleClicked_ = false;
  bool weekend_ = false;
  bool today_ = false;
  HWND menuOwner_ = nullptr;
  UINT menuId_ = 0;
  CViewStyle style_;
  fw::CImageList doneMark_;
  fw::CMemoryBitmap back_;
};
