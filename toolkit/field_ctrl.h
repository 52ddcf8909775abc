#pragma once
// A small form of labelled value rows under a dark header bar. Its window
// text is the header line, then one line per row label; a label line
// containing "<b>" shows its value in bold. Header text "no" hides the bar.
// The font shrinks from 12 points until the rows fit the control.
#include <windows.h>
// After windows.h.
#include <commctrl.h>

#include <array>
#include <string>

#include "framework/owner_draw_button.h"

class CFieldCtrl : public fw::COwnerDrawButton {
 public:
  static constexpr int kMaxRows = 100;
  static constexpr int kMaxEmbedded = 10;

  // The cursor resource over link values; 0 (the default) takes the
  // system's hand.
  static void SetHandCursorId(UINT id);

  CFieldCtrl();

  // Takes over a template's button; the object deletes itself with the window.
  bool BindToTemplateControl(HWND control);
  void SetBackgroundColor(COLORREF colour) { background_ = colour; }
  // Reads the window text into header, labels and bold flags.
  void ParseText();

  // Row hit by the last left click, -1 for none.
  int SelectedRow() const { return selected_; }
  int RowCount() const { return rowCount_; }
  bool HeaderShown() const { return headerShown_; }
  const std::string& HeaderText() const { return header_; }
  std::string Label(int row) const;
  bool ValueBold(int row) const;

  // Row values and their look (nobody else sets them).
  void SetValue(int row, const std::string& utf8);
  std::string Value(int row) const;
  // > 0: bold and underlined, with the hand cursor over the row.
  void SetValueLink(int row, int link);
  void SetValueColors(int row, COLORREF background, COLORREF text);
  void SetValueImage(int row, int image);
  // Not owned; images are imageWidth square.
  void SetImageList(HIMAGELIST images, int imageWidth = 16);
  // A child window over the control, left out of the painting; with a
  // frame one pixel outside it.
  void SetEmbeddedWindow(int slot, HWND window, bool frame = true);

  // Metrics of the last layout (laid out now if needed).
  int FontSize();  // tenths of a point
  int RowHeight();
  int RowGap();
  int LabelColumnWidth();
  int Margin();
  // The row under a client point, -1 for none.
  int RowFromPoint(POINT pt);
  // Value box of a row in client coordinates.
  RECT ValueRect(int row);

 protected:
  void DrawItem(const DRAWITEMSTRUCT& dis) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnMouseMove(UINT flags, POINT pt) override;
  void OnLButtonDown(UINT flags, POINT pt) override;

 private:
  struct Row {
    std::string label;
    std::string value;
    bool bold = false;
    int link = 0;
    int image = -1;
    COLORREF background = RGB(255, 255, 255);
    COLORREF text = RGB(0, 0, 0);
  };
  struct Embedded {
    HWND window = nullptr;
    bool frame = true;
  };

  void Layout(HDC dc);
  void EnsureLayout();
  bool ValidRow(int row) const { return row >= 0 && row < kMaxRows; }
  int ShownRows() const { return rowCount_ + (headerShown_ ? 1 : 0); }
  int RowTop(int r) const;

  bool layoutDirty_ = true;
  int imageWidth_ = 16;
  HIMAGELIST images_ = nullptr;
  COLORREF background_ = RGB(255, 255, 255);
  COLORREF border_ = RGB(0, 0, 0);
  COLORREF labelColor_ = RGB(0, 0, 0);
  COLORREF rowPen_ = RGB(0, 0, 0);
  COLORREF headerColor_ = RGB(65, 72, 82);
  COLORREF headerText_ = RGB(255, 255, 255);
  int fontSize_ = 120;
  int rowHeight_ = 0;
  int gap_ = 0;
  int labelWidth_ = 0;
  int margin_ = 0;
  bool headerShown_ = true;
  std::array<Embedded, kMaxEmbedded> embedded_{};
  int selected_ = -1;
  std::string header_;
  std::array<Row, kMaxRows> rows_{};
  int rowCount_ = 0;
};
