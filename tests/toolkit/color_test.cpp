// The colour list and colour box: rows inserted where asked with their
// colour, a framed swatch per row, the selection colour only behind the
// text. Rows are read back from bitmaps the controls paint into.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "framework/dialog.h"
#include "framework/dialog_template.h"
#include "framework/memory_bitmap.h"
#include "tests/support/gui/gui_support.h"
#include "toolkit/color_box.h"
#include "toolkit/color_list.h"

namespace guitest {
namespace {

constexpr int kList = 1200;
constexpr int kBox = 1201;
constexpr int kRowHeight = 16;
constexpr COLORREF kUnpainted = RGB(1, 2, 3);
constexpr COLORREF kBlack = RGB(0, 0, 0);

struct Named {
  const char* name;
  COLORREF colour;
};
const Named kColours[] = {
    {"Zuhause", RGB(255, 200, 200)}, {"Arbeit", RGB(200, 255, 200)}, {"Sport", RGB(0, 0, 255)},
    {"Urlaub", RGB(255, 255, 0)},    {"Familie", RGB(128, 0, 128)},  {"Verein", RGB(0, 128, 128)},
};

TEST(ColorSwatchTest, SwatchFollowsTheRowHeight) {
  struct Case {
    RECT row;
    RECT swatch;
  };
  const Case cases[] = {
      // 16 pixels high: 14 x 12.
      {{0, 0, 100, 16}, {2, 2, 16, 14}},
      {{10, 32, 100, 48}, {12, 34, 26, 46}},
      // 20 high: (80 - 16) / 3 = 21.
      {{0, 0, 100, 20}, {2, 2, 21, 18}},
  };
  for (const Case& c : cases) {
    const RECT s = ColorSwatchRect(c.row);
    EXPECT_EQ(s.left, c.swatch.left);
    EXPECT_EQ(s.top, c.swatch.top);
    EXPECT_EQ(s.right, c.swatch.right);
    EXPECT_EQ(s.bottom, c.swatch.bottom);
  }
}

class ColorDialog : public fw::CDialog {
 public:
  ColorDialog() : CDialog(Template()) {}
  static std::vector<BYTE> Template() {
    fw::CDialogTemplate t(WS_POPUP, 0, 0, 240, 200);
    // Sorted styles on purpose: insertion must still keep the position.
    t.Add("ListBox", "", kList, 5, 5, 120, 120,
          LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_SORT | LBS_NOINTEGRALHEIGHT | WS_VSCROLL);
    t.Add("ComboBox", "", kBox, 130, 5, 100, 100, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | CBS_SORT);
    return t.Bytes();
  }
  CColorList list;
  CColorBox box;
};

class ColorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitControls();
    ASSERT_TRUE(dialog_.Create());
    ASSERT_TRUE(dialog_.list.SubclassDlgItem(kList, dialog_.Handle()));
    ASSERT_TRUE(dialog_.box.SubclassDlgItem(kBox, dialog_.Handle()));
    dialog_.list.SetItemHeight(kRowHeight);
    for (const Named& c : kColours) {
      ASSERT_GE(dialog_.list.InsertItem(-1, c.name, c.colour), 0);
      ASSERT_GE(dialog_.box.InsertItem(-1, c.name, c.colour), 0);
    }
  }
  void Paint(HWND control, fw::CMemoryBitmap& bitmap) {
    RECT rc{};
    GetClientRect(control, &rc);
    ASSERT_TRUE(bitmap.Create(rc.right, rc.bottom));
    bitmap.Fill(kUnpainted);
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(bitmap.Dc()), PRF_CLIENT);
  }
  // Pixels of the colour in a band of the bitmap.
  static int Count(const fw::CMemoryBitmap& b, int left, int top, int right, int bottom, COLORREF colour) {
    int n = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) n += b.GetPixel(x, y) == colour ? 1 : 0;
    }
    return n;
  }

  ColorDialog dialog_;
};

TEST_F(ColorTest, InsertionKeepsThePositionAndTheColour) {
  constexpr COLORREF kNew = RGB(10, 20, 30);
  EXPECT_EQ(dialog_.list.InsertItem(5, "Aaa", kNew), 5);
  EXPECT_EQ(dialog_.box.InsertItem(5, "Aaa", kNew), 5);
  EXPECT_EQ(dialog_.list.GetText(5), "Aaa");
  EXPECT_EQ(dialog_.box.GetLBText(5), "Aaa");
  EXPECT_EQ(static_cast<COLORREF>(dialog_.list.GetItemData(5)), kNew);
  EXPECT_EQ(static_cast<COLORREF>(dialog_.box.GetItemData(5)), kNew);
  EXPECT_EQ(dialog_.list.GetText(6), "Verein");
  EXPECT_EQ(static_cast<COLORREF>(dialog_.list.GetItemData(0)), kColours[0].colour);
  EXPECT_EQ(dialog_.list.GetCount(), 7);
  // Removing is the base class's.
  EXPECT_TRUE(dialog_.list.DeleteString(5));
  EXPECT_EQ(dialog_.list.GetText(5), "Verein");
}

TEST_F(ColorTest, ListRowsShowAFramedSwatchAndTheName) {
  fw::CMemoryBitmap bitmap;
  Paint(dialog_.list.Handle(), bitmap);
  for (int row = 0; row < 3; ++row) {
    RECT r{};
    ASSERT_TRUE(dialog_.list.GetItemRect(row, r));
    ASSERT_EQ(r.bottom - r.top, kRowHeight);
    const COLORREF colour = kColours[row].colour;
    // Swatch 14 x 12 from (left + 2, top + 2), framed black.
    EXPECT_EQ(Count(bitmap, r.left + 3, r.top + 3, r.left + 15, r.top + 13, colour), 12 * 10) << row;
    EXPECT_EQ(bitmap.GetPixel(r.left + 2, r.top + 5), kBlack) << row;
    EXPECT_EQ(bitmap.GetPixel(r.left + 15, r.top + 5), kBlack) << row;
    EXPECT_EQ(bitmap.GetPixel(r.left + 8, r.top + 2), kBlack) << row;
    EXPECT_EQ(bitmap.GetPixel(r.left + 8, r.top + 13), kBlack) << row;
    EXPECT_NE(bitmap.GetPixel(r.left + 16, r.top + 5), kBlack) << row;
    // The name from 4 pixels after the swatch, in the window text colour.
    const int ink = Count(bitmap, r.left + 20, r.top, r.right, r.bottom, GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_GT(ink, 5) << row;
  }
}

TEST_F(ColorTest, SelectedRowIsHighlightedOnlyBehindItsText) {
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  ASSERT_TRUE(dialog_.list.SetCurSel(1));
  fw::CMemoryBitmap bitmap;
  Paint(dialog_.list.Handle(), bitmap);
  RECT selected{}, other{};
  ASSERT_TRUE(dialog_.list.GetItemRect(1, selected));
  ASSERT_TRUE(dialog_.list.GetItemRect(2, other));
  // Swatch and the space after it keep their look.
  EXPECT_EQ(Count(bitmap, selected.left, selected.top, selected.left + 20, selected.bottom, highlight), 0);
  EXPECT_EQ(
      Count(bitmap, selected.left + 3, selected.top + 3, selected.left + 15, selected.top + 13, kColours[1].colour),
      12 * 10);
  // Behind the characters only: the rest of the row stays as it was.
  const int behind = Count(bitmap, selected.left + 20, selected.top, selected.right, selected.bottom, highlight);
  EXPECT_GT(behind, 20);
  EXPECT_EQ(bitmap.GetPixel(selected.right - 2, selected.top + 1), kUnpainted);
  EXPECT_EQ(Count(bitmap, other.left, other.top, other.right, other.bottom, highlight), 0);
}

TEST_F(ColorTest, BoxShowsTheSelectedRowAndNothingWithoutOne) {
  // The combo box paints its field only while it is visible.
  ShowWindow(dialog_.Handle(), SW_SHOWNA);
  fw::CMemoryBitmap empty;
  Paint(dialog_.box.Handle(), empty);
  EXPECT_EQ(Count(empty, 0, 0, empty.Width(), empty.Height(), kColours[2].colour), 0);

  ASSERT_TRUE(dialog_.box.SetCurSel(2));
  fw::CMemoryBitmap shown;
  Paint(dialog_.box.Handle(), shown);
  // A swatch of the row's colour at the left of the field.
  const int swatch = Count(shown, 0, 0, shown.Width() / 3, shown.Height(), kColours[2].colour);
  EXPECT_GT(swatch, 20);
  EXPECT_EQ(Count(shown, shown.Width() / 3, 0, shown.Width(), shown.Height(), kColours[2].colour), 0);
}

}  // namespace
}  // namespace guitest
