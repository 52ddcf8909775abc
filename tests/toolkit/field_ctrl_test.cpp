// The field form control: parsing its text into header and rows, fitting
// the font to the control, painting the header bar and value boxes, and the
// row a click lands on.
#include "toolkit/field_ctrl.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "framework/dialog.h"
#include "framework/dialog_template.h"
#include "framework/memory_bitmap.h"
#include "tests/support/gui/gui_support.h"

namespace guitest {
namespace {

// Binds a CFieldCtrl to an owner-drawn button of a popup dialog and tests it from outside. Bind
// hands over a text and has it parsed into a header and rows; the tests then read the layout back
// through the control's accessors, or have it painted into a bitmap with WM_PRINTCLIENT and look
// at pixels. Clicks go in as mouse messages, and the dialog's BN_CLICKED handler notes the
// selected row each time. Positions are mostly taken from ValueRect, RowHeight and Margin, so they
// follow the fonts of the machine.
constexpr int kField = 1300;
constexpr COLORREF kHeader = RGB(65, 72, 82);
constexpr COLORREF kTheme = RGB(211, 217, 230);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class FieldDialog : public fw::CDialog {
 public:
  FieldDialog() : CDialog(Template()) {
    // Reading the row inside the handler proves that the control updates its selection before it
    // notifies. The field pointer must be set before the first click, which SetUp does.
    MapControl(kField, BN_CLICKED, [this] { clicks.push_back(field->SelectedRow()); });
  }
  static std::vector<BYTE> Template() {
    fw::CDialogTemplate t(WS_POPUP, 0, 0, 300, 300);
    t.Add("Button", "", kField, 0, 0, 150, 100, BS_OWNERDRAW);
    return t.Bytes();
  }
  CFieldCtrl* field = nullptr;
  std::vector<int> clicks;
};

class FieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitControls();
    ASSERT_TRUE(dialog_.Create());
    // Once bound, the control belongs to its window, so the fixture only keeps plain pointers and
    // does not delete it.
    dialog_.field = new CFieldCtrl();
    ASSERT_TRUE(dialog_.field->BindToTemplateControl(dialog_.GetItem(kField))) << "deleted with its window";
    field_ = dialog_.field;
    // The template counts in dialog units; the fixed pixel positions in the tests need exactly 240
    // by 160 pixels.
    Resize(240, 160);
  }
  // As the binding does it.
  void Bind(const std::string& text) {
    field_->SetBackgroundColor(kTheme);
    field_->SetText(text);
    // Parsing takes no argument and works on the text set just before, so the order matters.
    field_->ParseText();
  }
  void Resize(int cx, int cy) {
    SetWindowPos(field_->Handle(), nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  void Paint(fw::CMemoryBitmap& bitmap) {
    RECT rc = field_->ClientRect();
    // A failed assertion leaves only this helper; the calling test carries on.
    ASSERT_TRUE(bitmap.Create(rc.right, rc.bottom));
    SendMessageW(field_->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(bitmap.Dc()), PRF_CLIENT);
  }
  static int Count(const fw::CMemoryBitmap& b, COLORREF colour) {
    int n = 0;
    for (int y = 0; y < b.Height(); ++y) {
      for (int x = 0; x < b.Width(); ++x) n += b.GetPixel(x, y) == colour ? 1 : 0;
    }
    return n;
  }

  FieldDialog dialog_;
  CFieldCtrl* field_ = nullptr;
};

// One text with the parse expected of it. The vectors labels and bold run in parallel and must be
// equally long, since one index serves both.
struct ParseCase {
  const char* text;
  std::string header;
  bool headerShown;
  std::vector<std::string> labels;
  std::vector<bool> bold;
};

TEST_F(FieldTest, ParsesHeaderRowsAndBoldMarks) {
  // A first line "no" in either case hides the header but remains its text, while "Nord" merely
  // begins that way. <b> counts anywhere in a row and each occurrence is removed: "A<b>b<b>c"
  // becomes a bold "Abc". Carriage returns vanish, and a line feed at the end opens one more,
  // empty row.
  const ParseCase cases[] = {
      {"Adresse\nName:\n<b>Ort:", "Adresse", true, {"Name:", "Ort:"}, {false, true}},
      {"no\nA\nB", "no", false, {"A", "B"}, {false, false}},
      {"NO\nA", "NO", false, {"A"}, {false}},
      {"Nord\nA", "Nord", true, {"A"}, {false}},
      {"Kopf", "Kopf", true, {}, {}},
      {"", "", true, {}, {}},
      {"Kopf\nA<b>b<b>c", "Kopf", true, {"Abc"}, {true}},
      {"Kopf\r\nA\r\n", "Kopf", true, {"A", ""}, {false, false}},
  };
  for (const ParseCase& c : cases) {
    Bind(c.text);
    EXPECT_EQ(field_->HeaderText(), c.header) << c.text;
    EXPECT_EQ(field_->HeaderShown(), c.headerShown) << c.text;
    // Asserted, because the loop below relies on the number of rows.
    ASSERT_EQ(field_->RowCount(), static_cast<int>(c.labels.size())) << c.text;
    for (size_t i = 0; i < c.labels.size(); ++i) {
      EXPECT_EQ(field_->Label(static_cast<int>(i)), c.labels[i]) << c.text;
      EXPECT_EQ(field_->ValueBold(static_cast<int>(i)), c.bold[i]) << c.text;
    }
    // Rows of an earlier text are gone.
    EXPECT_EQ(field_->Label(static_cast<int>(c.labels.size())), "") << c.text;
  }
}

TEST_F(FieldTest, KeepsTheFirstHundredRows) {
  std::string text = "Liste";
  for (int i = 1; i <= 120; ++i) text += "\nZeile " + std::to_string(i);
  Bind(text);
  EXPECT_EQ(field_->RowCount(), 100);
  // The numbering in the text starts at 1 and the index at 0, so index 99 is "Zeile 100" and the
  // 20 rows after it are dropped.
  EXPECT_EQ(field_->Label(99), "Zeile 100");
  EXPECT_EQ(field_->Label(100), "");
}

TEST_F(FieldTest, FontShrinksUntilTheRowsFit) {
  struct Case {
    int rows;
    int height;
    // In tenths of a point: 100 is 10 points, 80 is 8.
    int fontSize;
  };
  // Roomy: measured at 12 points, drawn at 10. Crowded: never below 8.
  const Case cases[] = {{2, 300, 100}, {40, 60, 80}};
  for (const Case& c : cases) {
    std::string text = "Kopf";
    for (int i = 0; i < c.rows; ++i) text += "\nZeile " + std::to_string(i);
    // The size comes before the text, so that parsing already meets the final height.
    Resize(240, c.height);
    Bind(text);
    EXPECT_EQ(field_->FontSize(), c.fontSize) << c.rows;
  }

  // Where the rows fit, the last one ends inside the control and the gap
  // is at most half a row; labels get their widest text plus margins.
  for (int rows : {1, 3, 6}) {
    std::string text = "Kopf";
    for (int i = 0; i < rows; ++i) text += "\nBeschriftung " + std::to_string(i);
    Resize(240, 160);
    Bind(text);
    const RECT last = field_->ValueRect(rows - 1);
    EXPECT_LE(last.bottom, 160) << rows;
    // The header takes the first row height, so even a single row has to start below it.
    EXPECT_GT(last.top, field_->RowHeight()) << rows << ": below the header";
    EXPECT_LE(field_->RowGap(), field_->RowHeight() / 2) << rows;
    // Strictly more than the two margins, so some text width must be included.
    EXPECT_GT(field_->LabelColumnWidth(), 2 * field_->Margin()) << rows;
    EXPECT_EQ(last.right, 240 - field_->Margin()) << rows;
  }
}

TEST_F(FieldTest, PaintsHeaderBarLabelsAndValueBoxes) {
  Bind("Adresse\nName:\n<b>Ort:");
  field_->SetValue(0, "Meier");
  field_->SetValue(1, "Bern");
  field_->SetValueColors(1, RGB(255, 255, 192), RGB(200, 0, 0));
  fw::CMemoryBitmap bitmap;
  Paint(bitmap);
  // Frame in the border colour, theme fill, header bar below it.
  EXPECT_EQ(bitmap.GetPixel(0, 0), kBlack);
  EXPECT_EQ(bitmap.GetPixel(239, 159), kBlack);
  EXPECT_EQ(bitmap.GetPixel(1, 158), kTheme);
  EXPECT_EQ(bitmap.GetPixel(1, 1), kHeader);
  // The bar fills the rows from 1 to RowHeight() - 1 inside the frame; the next row is theme
  // colour again.
  EXPECT_EQ(bitmap.GetPixel(238, field_->RowHeight() - 1), kHeader);
  EXPECT_EQ(bitmap.GetPixel(238, field_->RowHeight()), kTheme);
  EXPECT_GT(Count(bitmap, kWhite), 10) << "header text";

  const RECT name = field_->ValueRect(0);
  const RECT place = field_->ValueRect(1);
  EXPECT_EQ(bitmap.GetPixel(name.left, (name.top + name.bottom) / 2), kBlack);
  // Just inside the frame at the top right corner of the box, where the short value does not
  // reach.
  EXPECT_EQ(bitmap.GetPixel(name.right - 2, name.top + 1), kWhite);
  EXPECT_EQ(bitmap.GetPixel(place.right - 2, place.top + 1), RGB(255, 255, 192));
  EXPECT_GT(Count(bitmap, RGB(200, 0, 0)), 5) << "value text colour";
  // Labels in the label column, left of the value boxes.
  int labelInk = 0;
  for (int y = name.top; y < name.bottom; ++y) {
    // Starting at the margin keeps the control's own black frame out of the count.
    for (int x = field_->Margin(); x < name.left; ++x) labelInk += bitmap.GetPixel(x, y) == kBlack ? 1 : 0;
  }
  EXPECT_GT(labelInk, 5);
}

TEST_F(FieldTest, NoHeaderPutsTheRowsAtTheTop) {
  Bind("no\nA\nB");
  fw::CMemoryBitmap bitmap;
  Paint(bitmap);
  EXPECT_EQ(Count(bitmap, kHeader), 0);
  // Without a header, only one gap lies above the first row.
  EXPECT_EQ(field_->ValueRect(0).top, field_->RowGap());
  EXPECT_EQ(field_->RowFromPoint(POINT{200, field_->RowGap() + 2}), 0);
}

TEST_F(FieldTest, ClickSelectsTheRowAndTellsTheParent) {
  Bind("Adresse\nName:\nOrt:\nTelefon:");
  fw::CMemoryBitmap bitmap;
  Paint(bitmap);
  auto centre = [this](int row) {
    const RECT r = field_->ValueRect(row);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  };
  const int labelX = field_->LabelColumnWidth() / 2;
  struct Case {
    POINT at;
    int row;
  };
  const Case cases[] = {
      {centre(0), 0},
      {centre(2), 2},
      {POINT{labelX, centre(1).y}, -1},                        // label column
      {POINT{centre(1).x, 3}, -1},                             // header bar
      {POINT{centre(1).x, field_->ValueRect(1).top - 1}, -1},  // gap above a row
      {POINT{238, centre(1).y}, -1},                           // right margin
      {POINT{centre(1).x, 157}, -1},                           // below the rows
  };
  // Guards the last case: y = 157 means "below the rows" only if the third box ends above it.
  ASSERT_LT(field_->ValueRect(2).bottom, 157);
  std::vector<int> expected;
  for (const Case& c : cases) {
    EXPECT_EQ(field_->RowFromPoint(c.at), c.row) << c.at.x << "," << c.at.y;
    const LPARAM at = MAKELPARAM(c.at.x, c.at.y);
    SendMessageW(field_->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(field_->Handle(), WM_LBUTTONUP, 0, at);
    EXPECT_EQ(field_->SelectedRow(), c.row);
    expected.push_back(c.row);
  }
  // Misses notify the parent too, with -1 as the row, and the order of the clicks is kept.
  EXPECT_EQ(dialog_.clicks, expected);
}

TEST_F(FieldTest, EmbeddedWindowIsLeftOutAndFramed) {
  Bind("Adresse\nName:\nOrt:");
  // The control sits at the dialog's origin, so these client coordinates also serve to place a
  // child of the dialog.
  const RECT box = field_->ValueRect(1);
  // A sibling over the second value box.
  HWND embedded = CreateWindowExW(0, L"Static", L"", WS_CHILD, box.left + 4, box.top + 2, 40, 10, dialog_.Handle(),
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(embedded, nullptr);
  field_->SetEmbeddedWindow(0, embedded, true);
  fw::CMemoryBitmap bitmap;
  ASSERT_TRUE(bitmap.Create(240, 160));
  // A colour the control does not use, so pixels it leaves out stay recognisable.
  bitmap.Fill(RGB(1, 2, 3));
  SendMessageW(field_->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(bitmap.Dc()), PRF_CLIENT);
  // The window spans 40 by 10 pixels from (left + 4, top + 2), so this point lies within it, left
  // + 3 is the column just before it and top + 1 the row just above.
  EXPECT_EQ(bitmap.GetPixel(box.left + 10, box.top + 6), RGB(1, 2, 3)) << "left to the window";
  EXPECT_EQ(bitmap.GetPixel(box.left + 3, box.top + 6), kBlack) << "frame one pixel outside";
  EXPECT_EQ(bitmap.GetPixel(box.left + 20, box.top + 1), kBlack);
  DestroyWindow(embedded);
}

}  // namespace
}  // namespace guitest
