#pragma once
// The owner-drawn list of the task lists: a row can be a group header
// ("<group>" in the first cell) or a separator line ("<line>"), a cell can
// be bold ("<b>") and green or red ("<green>", "<red>"). User text in a
// cell goes through lists::CellLiteral so it shows as typed.
#include <windows.h>

#include <string>
#include <vector>

#include "framework/font.h"
#include "views/common/sort_list_ctrl.h"

class CMarkupListCtrl : public CSortListCtrl {
 public:
  static constexpr COLORREF kGroupBand = RGB(164, 204, 255);
  static constexpr COLORREF kGroupText = RGB(0, 0, 0);
  static constexpr COLORREF kGreenText = RGB(0, 144, 32);
  static constexpr COLORREF kRedText = RGB(192, 0, 0);

  // The shown text without its tags; every cell of a line row is empty.
  std::string GetCellText(int row, int column) const override;
  // Markup rows print in black, never shaded and never bold; row -1 (the
  // column titles) prints as in the base class.
  void DrawPrintRow(HDC dc, const RECT& rowRect, const std::vector<int>& columnWidths, int gap, int row,
                    bool shaded) override;
  // A "<line>" cell measures 0; other cells without their tags.
  int MeasurePrintText(HDC dc, const std::string& text) override;
  // A cell's stored text measured as it prints; cells of a line row are 0.
  int MeasurePrintCell(HDC dc, int row, int column) override;

 protected:
  void DrawItem(const DRAWITEMSTRUCT& dis) override;
  void OnDestroy() override;

 private:
  // The raw text of a cell as the control's buffer reads it.
  std::string RawCell(int row, int column) const;
  HFONT BoldFont();
  void DrawImage(HDC dc, int row, const RECT& iconRect, bool selected) const;

  fw::CFont bold_;
};
