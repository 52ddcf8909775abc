// Printing a list through the list controls on a recording device: pages,
// headers, shading, margins and what a failing print call leaves behind.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "framework/dialog.h"
#include "framework/dialog_template.h"
#include "framework/font.h"
#include "framework/memory_bitmap.h"
#include "framework/select_object.h"
#include "framework/text_draw.h"
#include "printing/print_job.h"
#include "printing/print_list.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/gui/print_recorder.h"
#include "views/common/list_logic.h"
#include "views/common/markup_list_ctrl.h"
#include "views/common/sort_list_ctrl.h"

namespace guitest {
namespace {

constexpr int kPlainList = 1031;
constexpr int kMarkupList = 1032;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kPageWidth = 600;

std::vector<BYTE> ListHostTemplate() {
  fw::CDialogTemplate t(WS_POPUP, 0, 0, 300, 200);
  t.Add("SysListView32", "", kPlainList, 5, 5, 290, 90, LVS_REPORT | WS_BORDER);
  t.Add("SysListView32", "", kMarkupList, 5, 100, 290, 90, LVS_REPORT | LVS_OWNERDRAWFIXED | WS_BORDER);
  return t.Bytes();
}

// Height of one printed line of a list at 10 points on a memory device.
int ListLineHeight() {
  // Has the same font, sample text and LineHeight call as the printer count, but on a memory
  // context. The tests place their bands by this value, so it must equal the line height the print
  // itself uses.
  fw::CMemoryBitmap probe;
  probe.Create(10, 10);
  fw::CFont font;
  font.CreatePointFont(printing::kListFace, 10, probe.Dc());
  fw::CSelectObject select(probe.Dc(), font);
  return printing::LineHeight(fw::MeasureText(probe.Dc(), "aBq").cy);
}

// Pixels that differ between the page and a reference in a box.
int Differences(const fw::CMemoryBitmap& page, const fw::CMemoryBitmap& reference, geo::Rect box) {
  int count = 0;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) count += page.GetPixel(x, y) != reference.GetPixel(x, y);
  }
  return count;
}

// "Seite n/m" as the header should show it in the header line of the area,
// drawn independently.
std::unique_ptr<fw::CMemoryBitmap> PageLabelPicture(const std::string& label, const geo::Rect& area, int lineHeight) {
  auto picture = std::make_unique<fw::CMemoryBitmap>();
  // As tall as the area's bottom edge, so boxes inside the area can be read from the reference and
  // the printed page alike.
  picture->Create(kPageWidth, area.bottom);
  picture->Fill(kWhite);
  fw::CFont bold;
  // Face, size and weight have to match those of the printed header, since the two pictures are
  // compared pixel by pixel.
  bold.CreatePointFont("Arial", 10, picture->Dc(), FW_BOLD);
  fw::CSelectObject select(picture->Dc(), bold);
  SetBkMode(picture->Dc(), TRANSPARENT);
  RECT r{area.left, area.top, area.right, area.top + lineHeight};
  fw::DrawTextUtf8(picture->Dc(), label, r, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  return picture;
}

// TRUE keeps the enumeration going; FALSE would stop it at the first window.
BOOL CALLBACK CountVisible(HWND hwnd, LPARAM lp) {
  if (IsWindowVisible(hwnd)) ++*reinterpret_cast<int*>(lp);
  return TRUE;
}

// Visible top-level windows of this thread (a message box would be one).
int VisibleWindows() {
  int count = 0;
  EnumThreadWindows(GetCurrentThreadId(), &CountVisible, reinterpret_cast<LPARAM>(&count));
  return count;
}

// Hosts one plain and one markup list on a real window. The tests print to recording devices that
// note the calls and keep the pages as bitmaps, so no printer is needed.
class ListPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitControls();
    ASSERT_TRUE(host_.Create());
    ASSERT_TRUE(plain_.SubclassList(kPlainList, host_.Handle()));
    ASSERT_TRUE(markup_.SubclassList(kMarkupList, host_.Handle()));
    plain_.SetColumnCount(2);
    plain_.SetColumn(0, "Aufgabe", LVCFMT_LEFT, 0);
    plain_.SetColumn(1, "Fällig", LVCFMT_LEFT, 2);
    lineHeight_ = ListLineHeight();
    ASSERT_GT(lineHeight_, 5);
  }
  // Appends to what is already there. Both columns get text, so the band of a filled row has ink.
  void FillPlain(int rows) {
    for (int i = 0; i < rows; ++i) {
      const int row = plain_.InsertRow("Zeile " + std::to_string(i + 1));
      plain_.SetCellText(row, 1, "01.02.2026");
    }
  }
  // A page on which exactly `rows` rows fit below the three header lines,
  // within the standard margins.
  int PageHeightFor(int rows) const {
    // Five rows at 16 pixels a line with a margin of 38 give (5 + 3) * 16 + 2 * 38 = 204. The
    // margin is taken from a page 1000 high, which relies on it not depending on the height. A
    // negative count makes a page too short for its own header.
    return (rows + printing::kHeaderLines) * lineHeight_ + 2 * RecordedArea(kPageWidth, 1000).top;
  }
  static int Middle(const geo::Rect& band) { return (band.top + band.bottom) / 2; }

  TemplateHost host_{ListHostTemplate()};
  CSortListCtrl plain_;
  CMarkupListCtrl markup_;
  int lineHeight_ = 0;
  PrintLog log_;
};

TEST_F(ListPrintTest, RowsFillingTwoPagesPrintTwoNumberedPages) {
  FillPlain(10);
  const int height = PageHeightFor(5);
  ASSERT_TRUE(plain_.Print("Testliste", printing::kPortrait, 10, {}, Recorder(log_, kPageWidth, height)));

  // Pages must be opened and closed in strict turn, with a single EndDoc after the last one, and
  // the device must be gone once Print returns.
  EXPECT_EQ(log_.docName, L"Testliste");
  EXPECT_EQ(log_.orientation, printing::kPortrait);
  EXPECT_EQ(log_.calls, (std::vector<std::string>{"StartDoc#1", "StartPage#1", "EndPage#1", "StartPage#2",
                                                  "EndPage#2", "EndDoc#1"}));
  ASSERT_EQ(log_.pages.size(), 2u);
  EXPECT_TRUE(log_.released);

  const geo::Rect area = RecordedArea(kPageWidth, height);
  const int middle = (area.left + area.right) / 2;
  // Just the right half of the header line is compared, because the title stands on the left and
  // is not in the reference pictures.
  const geo::Rect rightHalf{middle, area.top, area.right, area.top + lineHeight_};
  const auto one = PageLabelPicture("Seite 1/2", area, lineHeight_);
  const auto two = PageLabelPicture("Seite 2/2", area, lineHeight_);
  // If the reference were blank, a page without its label would pass the comparison below.
  ASSERT_FALSE(InkBox(*one, kWhite).Empty());
  EXPECT_EQ(Differences(*log_.pages[0], *one, rightHalf), 0);
  EXPECT_EQ(Differences(*log_.pages[1], *two, rightHalf), 0);
  // Page two must differ from the label of page one, which shows that the compared box really
  // takes in the number.
  EXPECT_GT(Differences(*log_.pages[1], *one, rightHalf), 0);

  // Title on the left of the header, the separator line, every row band
  // used; nothing outside the print area.
  for (const auto& printed : log_.pages) {
    EXPECT_FALSE(InkBox(*printed, geo::Rect{area.left, area.top, middle, area.top + lineHeight_}, kWhite).Empty());
    EXPECT_EQ(printed->GetPixel(middle, Middle(printing::Band(area, lineHeight_, 1))), RGB(0, 0, 128));
    for (int line = 2; line < 8; ++line) {
      const geo::Rect band = printing::Band(area, lineHeight_, line);
      EXPECT_FALSE(InkBox(*printed, geo::Rect{area.left, band.top, area.right, band.bottom}, kWhite).Empty())
          << "line " << line;
    }
    // The separator's round pen ends reach a pixel out.
    EXPECT_TRUE(DrawnInside(*printed, area.Inset(-1, -1)));
  }
}

TEST_F(ListPrintTest, PageCountFollowsTheRows) {
  struct Case {
    int rows;
    size_t pages;
  };
  // With five rows to a page these lie on both sides of a page break: 5 rows still take one page,
  // 6 take two, and 11 take three.
  for (const Case c : {Case{1, 1}, Case{5, 1}, Case{6, 2}, Case{11, 3}}) {
    SCOPED_TRACE(c.rows);
    // FillPlain appends, so the rows of the previous case have to go first. The log is new for
    // each case as well, or its pages would add up.
    plain_.DeleteAllItems();
    FillPlain(c.rows);
    PrintLog log;
    ASSERT_TRUE(plain_.Print("Liste", printing::kLandscape, 10, {}, Recorder(log, kPageWidth, PageHeightFor(5))));
    EXPECT_EQ(log.pages.size(), c.pages);
    EXPECT_EQ(log.orientation, printing::kLandscape);
  }
}

TEST_F(ListPrintTest, ShadingAlternatesAndStartsUnshadedOnEveryPage) {
  FillPlain(7);
  const int height = PageHeightFor(4);
  ASSERT_TRUE(plain_.Print("Liste", printing::kPortrait, 10, {}, Recorder(log_, kPageWidth, height)));
  ASSERT_EQ(log_.pages.size(), 2u);
  const geo::Rect area = RecordedArea(kPageWidth, height);
  auto shadeOfRow = [&](size_t p, int line) {
    // Sampled three pixels from the right edge, beyond the left-aligned date, so the colour is
    // that of the background and not of a letter.
    return log_.pages[p]->GetPixel(area.right - 3, Middle(printing::Band(area, lineHeight_, printing::kHeaderLines + line)));
  };
  EXPECT_EQ(shadeOfRow(0, 0), kWhite);
  EXPECT_EQ(shadeOfRow(0, 1), CSortListCtrl::kPrintShading);
  EXPECT_EQ(shadeOfRow(0, 2), kWhite);
  EXPECT_EQ(shadeOfRow(0, 3), CSortListCtrl::kPrintShading);
  EXPECT_EQ(shadeOfRow(1, 0), kWhite);
  EXPECT_EQ(shadeOfRow(1, 1), CSortListCtrl::kPrintShading);
  EXPECT_EQ(shadeOfRow(1, 2), kWhite);
}

TEST_F(ListPrintTest, PageTooShortForFourLinesPrintsOneRowPerPage) {
  FillPlain(3);
  // A count of -1 leaves room for two lines, less than the header alone. RowsPerPage still gives
  // one row, so three rows make three pages.
  ASSERT_TRUE(plain_.Print("Liste", printing::kPortrait, 10, {}, Recorder(log_, kPageWidth, PageHeightFor(-1))));
  EXPECT_EQ(log_.pages.size(), 3u);
}

TEST_F(ListPrintTest, MarginsMoveTheTableOntoThePrintableAreaAndNoneMeansTheStandard) {
  FillPlain(2);
  // 10 mm at a claimed 600 dpi, 100 pixels of paper border: 140 pixels in.
  ASSERT_TRUE(plain_.Print("Liste", printing::kPortrait, 10, {10, 10, 0, 0}, Recorder(log_, kPageWidth, 800, 600, 100)));
  ASSERT_EQ(log_.pages.size(), 1u);
  // The header line alone: the separator's round pen ends reach a pixel out.
  const geo::Rect ink = InkBox(*log_.pages[0], geo::Rect{0, 0, kPageWidth, 140 + lineHeight_}, kWhite);
  EXPECT_GE(ink.left, 140);
  EXPECT_GE(ink.top, 140);
  EXPECT_LT(ink.top, 140 + lineHeight_);

  // Without margins the standard 10 mm: 140 pixels in as well, on every side.
  PrintLog plain;
  ASSERT_TRUE(plain_.Print("Liste", printing::kPortrait, 10, {}, Recorder(plain, kPageWidth, 800, 600, 100)));
  const geo::Rect all = InkBox(*plain.pages[0], kWhite);
  // One pixel of tolerance on the left and right allows for the separator's round pen ends.
  EXPECT_GE(all.left, 140 - 1);
  EXPECT_GE(all.top, 140);
  EXPECT_LE(all.right, kPageWidth - 140 + 1);
}

// A column's title stands where its values stand: left over left-aligned
// values, right over right-aligned ones, also over a markup list's last
// column ("Notiz" on the task list).
TEST_F(ListPrintTest, TitlesAlignLikeTheirColumnsValues) {
  // Replaces the two columns from SetUp; the right-aligned one is needed for the "right" case.
  plain_.SetColumnCount(3);
  plain_.SetColumn(0, "Aufgabe", LVCFMT_LEFT, 0);
  plain_.SetColumn(1, "Nr.", LVCFMT_RIGHT, 1);
  plain_.SetColumn(2, "Notiz", LVCFMT_LEFT, 0);
  const int row = plain_.InsertRow("Grüße an Müßig");
  plain_.SetCellText(row, 1, "12345");
  plain_.SetCellText(row, 2, "Bäume – Süßigkeiten");
  markup_.SetColumnCount(2);
  markup_.SetColumn(0, "Aufgabe", LVCFMT_LEFT, 0);
  markup_.SetColumn(1, "Notiz", LVCFMT_LEFT, 0);
  // The markup in the values must not shift them away from their title, which is drawn from plain
  // text.
  const int mrow = markup_.InsertRow("<b><red>Weihnachtsbaum kaufen");
  markup_.SetCellText(mrow, 1, "<b><red>Bäume – Süßigkeiten");
  // The widths add up to 540 and two gaps of 12 make 564, so the table fits the 600 pixels of the
  // bitmap.
  const std::vector<int> widths = {200, 120, 220};
  const int gap = 12;
  struct Case {
    const char* what;
    CSortListCtrl* list;
    int column;
    bool right;
  } cases[] = {{"left", &plain_, 0, false}, {"right", &plain_, 1, true}, {"Notiz", &plain_, 2, false},
               {"Notiz in markup", &markup_, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fw::CMemoryBitmap title, value;
    ASSERT_TRUE(title.Create(kPageWidth, lineHeight_));
    ASSERT_TRUE(value.Create(kPageWidth, lineHeight_));
    title.Fill(kWhite);
    value.Fill(kWhite);
    const RECT band{0, 0, kPageWidth, lineHeight_};
    // Row -1 draws the column titles and row 0 the first values. They go onto separate bitmaps so
    // that the ink of each can be measured alone.
    c.list->DrawPrintRow(title.Dc(), band, widths, gap, -1, false);
    c.list->DrawPrintRow(value.Dc(), band, widths, gap, 0, false);
    const auto spans = lists::PrintCellSpans(0, kPageWidth, widths, gap);
    // Limits the measurement to one column; ink from its neighbours would otherwise move the
    // edges.
    const geo::Rect cell{spans[static_cast<size_t>(c.column)].left, 0, spans[static_cast<size_t>(c.column)].right,
                         lineHeight_};
    const geo::Rect t = InkBox(title, cell, kWhite);
    const geo::Rect v = InkBox(value, cell, kWhite);
    // Without ink there is no edge to compare, so a cell that drew nothing has to fail here.
    ASSERT_FALSE(t.Empty());
    ASSERT_FALSE(v.Empty());
    if (c.right) {
      // Letters differ in the blank space at their sides, so "Nr." and "12345" may end a pixel
      // apart although both are aligned to the same edge.
      EXPECT_NEAR(t.right, v.right, 1);
    } else {
      EXPECT_NEAR(t.left, v.left, 1);
    }
  }
}

// The printed table leaves a letter's width between two columns, so a long
// text never runs into the next column's value.
TEST_F(ListPrintTest, ColumnsStandALetterApart) {
  // Passes each call on to the real list and notes what PrintList handed to DrawPrintRow. The last
  // call wins, which is enough here because the test looks at a single table layout.
  struct Seen : printing::IPrintRows {
    CSortListCtrl& list;
    std::vector<int> widths;
    // Starts at a value no layout gives, so a print that drew no row fails the comparison at the
    // end.
    int gap = -1;
    int letter = 0;
    explicit Seen(CSortListCtrl& l) : list(l) {}
    int PrintRowCount() const override { return list.GetItemCount(); }
    int PrintColumnCount() const override { return list.ColumnCount(); }
    int MeasurePrintCell(HDC dc, int row, int column) override { return list.MeasurePrintCell(dc, row, column); }
    void DrawPrintRow(HDC dc, const RECT& rect, const std::vector<int>& w, int g, int row, bool shaded) override {
      widths = w;
      gap = g;
      // Measured in the font the context holds while drawing, so it can be compared exactly with
      // the gap, with no tolerance for another size.
      letter = fw::MeasureText(dc, "A").cx;
      list.DrawPrintRow(dc, rect, w, g, row, shaded);
    }
    void DrawPrintSeparator(HDC dc, const RECT& rect) const override { list.DrawPrintSeparator(dc, rect); }
  } seen(plain_);
  FillPlain(3);
  ASSERT_TRUE(printing::PrintList(seen, "Liste", printing::kPortrait, 10, {}, Recorder(log_, kPageWidth, 600)));
  ASSERT_EQ(seen.widths.size(), 2u);
  EXPECT_GT(seen.letter, 0);
  EXPECT_EQ(seen.gap, seen.letter);
}

// Nothing to print is reported as false before a device is made, so the user of an empty list
// would not be asked for a printer.
TEST_F(ListPrintTest, EmptyListPrintsNothingAndAsksForNoPrinter) {
  EXPECT_FALSE(plain_.Print("Liste", printing::kPortrait, 10, {}, Recorder(log_, kPageWidth, 400)));
  EXPECT_EQ(log_.devicesMade, 0);
  EXPECT_TRUE(log_.calls.empty());
}

TEST_F(ListPrintTest, FailingPrintCallEndsTheJobQuietlyWithoutFurtherPages) {
  struct Case {
    const char* failAt;
    std::vector<std::string> calls;
    size_t pages;
  };
  // The failing call is itself recorded, and nothing may follow it, not even EndDoc. A page counts
  // once its EndPage has succeeded: a failing EndPage#1 leaves none, a failing StartPage#2 leaves
  // one. When EndDoc fails both pages exist, yet Print still returns false.
  const Case cases[] = {
      {"StartDoc#1", {"StartDoc#1"}, 0},
      {"StartPage#2", {"StartDoc#1", "StartPage#1", "EndPage#1", "StartPage#2"}, 1},
      {"EndPage#1", {"StartDoc#1", "StartPage#1", "EndPage#1"}, 0},
      {"EndDoc#1", {"StartDoc#1", "StartPage#1", "EndPage#1", "StartPage#2", "EndPage#2", "EndDoc#1"}, 2},
  };
  // Ten rows at five to a page make two pages, which the cases failing at StartPage#2 and EndDoc
  // need.
  FillPlain(10);
  const int windows = VisibleWindows();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failAt);
    PrintLog log;
    log.failAt = c.failAt;
    EXPECT_FALSE(plain_.Print("Liste", printing::kPortrait, 10, {}, Recorder(log, kPageWidth, PageHeightFor(5))));
    EXPECT_EQ(log.calls, c.calls);
    EXPECT_EQ(log.pages.size(), c.pages);
    EXPECT_TRUE(log.released);
    // Handles what is still queued before the windows are counted, so a window opened by a posted
    // message would show up. The count from before the loop must be unchanged.
    PumpMessages();
    EXPECT_EQ(VisibleWindows(), windows);
  }
}

TEST_F(ListPrintTest, JobCountsPagesAndConvertsMargins) {
  printing::CPrintJob job;
  auto device = std::make_unique<RecordingDevice>(log_, 400, 500);
  // The device claims 600 dpi and a border of 100 pixels, so 10 mm comes to 240 - 100 = 140
  // although the bitmap is just 400 by 500.
  device->Pretend(600, 100);
  ASSERT_TRUE(job.Begin("Termine", std::move(device)));
  // Between Begin and the first NewPage the count is -1, not 0.
  EXPECT_EQ(job.PageCount(), -1);
  EXPECT_EQ(job.Page(), (geo::Rect{0, 0, 400, 500}));
  EXPECT_EQ(job.Margins(10, 0, 0, 0).left, 140);
  // No margins were set, so the standard 10 mm holds on all sides and leaves the box from 140, 140
  // to 260, 360.
  EXPECT_EQ(job.PrintArea(), (geo::Rect{140, 140, 400 - 140, 500 - 140}));
  ASSERT_TRUE(job.NewPage());
  // Starting a page also ends the one before it, and End closes the last, as the recorded calls
  // below show.
  ASSERT_TRUE(job.NewPage());
  EXPECT_EQ(job.PageCount(), 2);
  EXPECT_GT(job.Grid().lineHeight, 0);
  // Whole characters only: the division drops what is left of the line.
  EXPECT_EQ(job.Grid().charsPerLine, 400 / job.Grid().charWidth);
  EXPECT_TRUE(job.End());
  EXPECT_FALSE(job.Active());
  EXPECT_EQ(log_.calls, (std::vector<std::string>{"StartDoc#1", "StartPage#1", "EndPage#1", "StartPage#2",
                                                  "EndPage#2", "EndDoc#1"}));
}

TEST_F(ListPrintTest, MarkupCellsMeasureAsTheyPrint) {
  markup_.SetColumnCount(2);
  const int normal = markup_.InsertRow("<b><red>Dringend");
  // CellLiteral marks the text as plain, so "<red>" is measured as five visible characters here,
  // while the tags in column 0 add no width.
  markup_.SetCellText(normal, 1, lists::CellLiteral("<red>wörtlich"));
  const int line = markup_.InsertRow("<line>");
  // A "<line>" row is drawn as a rule, so text in its other cells must not widen their columns and
  // measures 0.
  markup_.SetCellText(line, 1, "unsichtbar");
  // Both sides of the comparisons measure on this one screen context and so in the same font. It
  // is shared and has to be released, not deleted.
  HDC dc = GetDC(nullptr);
  EXPECT_EQ(markup_.MeasurePrintCell(dc, normal, 0), fw::MeasureText(dc, "Dringend").cx);
  EXPECT_EQ(markup_.MeasurePrintCell(dc, normal, 1), fw::MeasureText(dc, "<red>wörtlich").cx);
  EXPECT_EQ(markup_.MeasurePrintCell(dc, line, 1), 0);
  ReleaseDC(nullptr, dc);
}

}  // namespace
}  // namespace guitest
