// The list controls of the pages on real list views: columns, sorting by
// header click, widths, selection, the context menu, owner-drawn markup
// rows (read back from a memory bitmap) and printed rows.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/dialog.h"
#include "framework/dialog_template.h"
#include "framework/memory_bitmap.h"
#include "framework/resources.h"
#include "framework/text.h"
#include "framework/text_draw.h"
#include "platform/clock.h"
#include "res/resource.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/gui/page_support.h"
#include "views/common/list_logic.h"
#include "views/common/markup_list_ctrl.h"
#include "views/common/sort_list_ctrl.h"

namespace guitest {
namespace {

// Checks two list classes, one plain and one that draws markup tags, against real list view
// windows made from a dialog template in memory. ListHost owns the windows and collects commands;
// ListCtrlTest attaches a list object to each and offers helpers to fill rows and read them back.
// Most checks compare what the class reports with what Windows itself answers. The drawing tests
// add a fixed set of rows, paint the list into a bitmap and count pixels, and the print tests draw
// single rows into a small bitmap of their own. Row positions in that fixed set are used as plain
// numbers, so its order matters.
constexpr int kMarkupList = 1021;
// The ids tie the template to SubclassList, GetDlgItem and the faked notifications, so they must
// stay different from each other.
constexpr int kPlainList = 1022;

// A hidden page with an owner-drawn and a plain report list; records the
// commands it receives.
class ListHost : public TemplateHost {
 public:
  // The template is built before the base class exists, which is why Template is static.
  ListHost() : TemplateHost(Template()) {
    for (UINT id : {ID_AUFGABE_NEU, ID_AUFGABE_AENDERN, ID_AUFGABE_LOESCHEN, ID_AUFGABE_ERLEDIGT}) {
      // The id is captured by value because each handler outlives its turn of the loop; this is
      // captured too, so the host must stay at its address.
      MapCommand(id, [this, id] { commands.push_back(id); });
    }
  }
  static std::vector<BYTE> Template() {
    fw::CDialogTemplate t(WS_POPUP, 0, 0, 420, 300);
    // Only this list is owner-drawn. The other one leaves the flag out and so shows tags as
    // ordinary text.
    t.Add("SysListView32", "", kMarkupList, 5, 5, 300, 140, LVS_REPORT | LVS_OWNERDRAWFIXED | WS_BORDER);
    t.Add("SysListView32", "", kPlainList, 5, 150, 300, 140, LVS_REPORT | WS_BORDER);
    return t.Bytes();
  }

  std::vector<UINT> commands;
};

class ListCtrlTest : public ::testing::Test {
 protected:
  // The order is fixed: the control classes must be registered before a dialog with list views can
  // be created, and the lists must exist before they can be found by their ids.
  void SetUp() override {
    InitControls();
    ASSERT_TRUE(host_.Create());
    ASSERT_TRUE(markup_.SubclassList(kMarkupList, host_.Handle()));
    ASSERT_TRUE(plain_.SubclassList(kPlainList, host_.Handle()));
  }

  // Rows of one or more cells; item data 100 + index.
  static void Fill(CSortListCtrl& list, const std::vector<std::vector<std::string>>& rows) {
    for (const auto& cells : rows) {
      // Each row needs at least one cell, since the first is read unchecked. InsertRow appends
      // here, and the item data follows the returned row: filled into an empty list, three rows
      // get 100, 101 and 102.
      const int row = list.InsertRow(cells[0]);
      ASSERT_GE(row, 0);
      list.SetItemData(row, 100 + row);
      for (size_t c = 1; c < cells.size(); ++c) list.SetCellText(row, static_cast<int>(c), cells[c]);
    }
  }
  // Reads the stored text with its tags, unlike GetCellText, which gives the text as a reader
  // would see it.
  static std::vector<std::string> Column(const CSortListCtrl& list, int column) {
    std::vector<std::string> texts;
    for (int row = 0; row < list.GetItemCount(); ++row) texts.push_back(list.GetItemText(row, column));
    return texts;
  }
  // The widths the columns really have, to be compared with PreferredWidths, which are only the
  // wanted ones.
  static std::vector<int> Widths(const CSortListCtrl& list) {
    std::vector<int> widths;
    for (int c = 0; c < list.GetColumnCount(); ++c) widths.push_back(list.GetColumnWidth(c));
    return widths;
  }

  // Declared first and so destroyed last: the list objects go before the host whose child windows
  // they are attached to.
  ListHost host_;
  CMarkupListCtrl markup_;
  CSortListCtrl plain_;
};

TEST_F(ListCtrlTest, SubclassingAddsTheListStyles) {
  // The cast gives both pointers one type, which the braced list needs for its element type to be
  // deduced.
  for (const CSortListCtrl* list : {&plain_, static_cast<CSortListCtrl*>(&markup_)}) {
    EXPECT_TRUE(list->Style() & LVS_SHOWSELALWAYS);
    const DWORD ex = list->GetExtendedStyle();
    EXPECT_TRUE(ex & LVS_EX_FULLROWSELECT);
    EXPECT_TRUE(ex & LVS_EX_SUBITEMIMAGES);
  }
}

TEST_F(ListCtrlTest, ColumnCountAndHeadersFromTheStringTable) {
  plain_.SetColumnCount(5);
  ASSERT_EQ(plain_.GetColumnCount(), 5);
  ASSERT_TRUE(plain_.SetColumn(4, "Alt", LVCFMT_RIGHT, lists::kSortTime));
  ASSERT_TRUE(plain_.SetColumn(1, "Vorher", LVCFMT_CENTER, lists::kSortDate));
  // With five columns the valid indexes are 0 to 4, so index 5 is refused.
  EXPECT_FALSE(plain_.SetColumn(5, "Fehlt", LVCFMT_LEFT, 0));

  // Strings 1088..1091 exist, 1092 does not: the last column stays as it was.
  plain_.SetColumnHeaders(IDS_SPALTE_AUFGABEN);
  EXPECT_EQ(plain_.GetColumnHeading(0), "Anzeigen ab");
  EXPECT_EQ(plain_.GetColumnHeading(2), "Erledigen bis");
  EXPECT_EQ(plain_.GetColumnHeading(1), "Aufgabe");
  EXPECT_EQ(plain_.GetColumnFormat(1), LVCFMT_LEFT);
  EXPECT_EQ(plain_.GetSortType(1), lists::kSortText);
  EXPECT_EQ(plain_.GetColumnHeading(4), "Alt");
  EXPECT_EQ(plain_.GetColumnFormat(4), LVCFMT_RIGHT);
  EXPECT_EQ(plain_.GetSortType(4), lists::kSortTime);

  // Fewer columns: removed from the end; the per-column settings start again.
  plain_.SetColumnCount(2);
  EXPECT_EQ(plain_.GetColumnCount(), 2);
  EXPECT_EQ(plain_.GetColumnHeading(1), "Aufgabe");
  EXPECT_EQ(plain_.GetSortType(1), lists::kSortText);
  // A width of 0 means that nothing has been measured yet for the column.
  EXPECT_EQ(plain_.PreferredWidths(), (std::vector<int>{0, 0}));

  plain_.SetColumnCount(0);
  EXPECT_EQ(plain_.GetColumnCount(), 0);
  EXPECT_TRUE(plain_.PreferredWidths().empty());
}

TEST_F(ListCtrlTest, HeaderClickSortsByTheColumnsType) {
  // The clock supplies the year missing from "1.2.": it becomes 1.2.2026 and sorts behind
  // 02.01.2024. Without a fixed clock the result would depend on the day of the run.
  const platform::ScopedClock clock(platform::LocalTime{2026, 3, 15, 10, 0, 0});
  markup_.SetColumnCount(3);
  markup_.SetColumn(0, "Anzeigen ab", LVCFMT_LEFT, lists::kSortDate);
  markup_.SetColumn(1, "Aufgabe", LVCFMT_LEFT, lists::kSortText);
  markup_.SetColumn(2, "Priorität", LVCFMT_RIGHT, lists::kSortNumberDown);
  Fill(markup_, {{"<b>02.01.2024", "<b>zahnarzt", "<b>2"},
                 {"<b><red>sofort", "<b><red>Steuer", "<b><red>10"},
                 {"31.12.2023", "Auto", "3"},
                 {"<line>", "Aaa", "99"},
                 {"1.2.", "<b>" + lists::CellLiteral("<b>Bank"), "1"}});

  ClickHeader(markup_, 0);
  EXPECT_EQ(markup_.SortColumn(), 0);
  // No date first (the line row and "sofort"), then by date; "1.2." is this year.
  const auto byDate = Column(markup_, 0);
  // The order of the two undated rows is left open; only the three dated ones are compared.
  ASSERT_EQ(byDate.size(), 5u);
  EXPECT_EQ(byDate[2], "31.12.2023");
  EXPECT_EQ(byDate[3], "<b>02.01.2024");
  EXPECT_EQ(byDate[4], "1.2.");

  ClickHeader(markup_, 1);
  EXPECT_EQ(markup_.SortColumn(), 1);
  // Tags do not count, case does not count; the line row is an empty text.
  // User text counts as typed: "<b>Bank" sorts by its "<".
  EXPECT_EQ(Column(markup_, 1), (std::vector<std::string>{"Aaa", "<b><><b>Bank", "Auto", "<b><red>Steuer",
                                                         "<b>zahnarzt"}));
  // Row 0 is now the line row. Its stored text is "Aaa", but as a cell it reads as empty, which is
  // why it sorted to the front.
  EXPECT_EQ(markup_.GetCellText(0, 1), "");

  ClickHeader(markup_, 2);
  // Sorted downwards, the values run 10, 3, 2, 1. The line row's 99 does not count as a number, so
  // it comes last here and first in the upward sort below.
  EXPECT_EQ(Column(markup_, 2), (std::vector<std::string>{"<b><red>10", "3", "<b>2", "1", "99"}));
  // A negative column sorts again by the last one.
  markup_.SetSortType(2, lists::kSortNumber);
  // The changed sort type takes effect with this call, which keeps column 2 as the sort column.
  markup_.SortByColumn(-1);
  EXPECT_EQ(markup_.SortColumn(), 2);
  EXPECT_EQ(Column(markup_, 2), (std::vector<std::string>{"99", "1", "<b>2", "3", "<b><red>10"}));
}

TEST_F(ListCtrlTest, WithoutColumnsRowsSortAsPlainText) {
  // With no columns there is no sort type to look up, and the rows are still compared as text
  // without regard to case. A comparison by character codes would put "ALPHA2" before "Alpha".
  plain_.SetColumnCount(0);
  Fill(plain_, {{"beta"}, {"Alpha"}, {"gamma"}, {"ALPHA2"}});
  plain_.SortByColumn(0);
  EXPECT_EQ(Column(plain_, 0), (std::vector<std::string>{"Alpha", "ALPHA2", "beta", "gamma"}));
}

TEST_F(ListCtrlTest, CellsAreReadThroughAnEightyCharacterBuffer) {
  markup_.SetColumnCount(1);
  const std::string longText(100, 'x');
  Fill(markup_, {{longText}, {"<b><red>" + longText}});
  // One of the 80 characters is the closing zero, which leaves 79.
  EXPECT_EQ(markup_.GetCellText(0, 0), std::string(79, 'x'));
  // The tags use up room in the buffer before they are removed: "<b><red>" takes 8 of the 79
  // characters, so 71 are left to show.
  EXPECT_EQ(markup_.GetCellText(1, 0), std::string(79 - 8, 'x'));
  // This list has no rows at all; a missing row reads as an empty text.
  EXPECT_EQ(plain_.GetCellText(0, 0), "");
}

// Rows appended in one go behind the rows already there, with their images
// and item data; a shown list is shown again afterwards, a hidden one stays
// hidden.
TEST_F(ListCtrlTest, AppendRowsAddsTextImageAndDataAndKeepsTheListsVisibility) {
  ASSERT_TRUE(markup_.SetSmallImages(IDB_SYMBOLE, 16));
  for (bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "shown" : "hidden");
    // The second pass starts from an empty list, so the item data from Fill begins at 100 again.
    markup_.DeleteAllItems();
    markup_.ShowWindow(shown ? SW_SHOW : SW_HIDE);
    Fill(markup_, {{"vorher"}});
    // Each entry is text, image and item data; an image of -1 means none.
    markup_.AppendRows({{"<b>eins", 3, 501}, {"zwei", -1, 502}, {"<red>drei", 0, 503}});
    EXPECT_EQ(Column(markup_, 0), (std::vector<std::string>{"vorher", "<b>eins", "zwei", "<red>drei"}));
    const int images[] = {-1, 3, -1, 0};
    const LPARAM data[] = {100, 501, 502, 503};
    for (int row = 0; row < 4; ++row) {
      // Row 0 came from Fill without an image being set, so only the appended rows are compared.
      if (row > 0) {
        EXPECT_EQ(markup_.GetItemImage(row, 0), images[row]) << row;
      }
      EXPECT_EQ(markup_.GetItemData(row), data[row]) << row;
    }
    // The style bit is read because the page itself is hidden: IsWindowVisible also looks at the
    // parents and would answer false in both passes.
    EXPECT_EQ((markup_.Style() & WS_VISIBLE) != 0, shown);
  }
}

TEST_F(ListCtrlTest, AutoSizeSharesOrStretchesAndKeepsWidthsWhenNarrow) {
  plain_.SetColumnCount(2);
  plain_.SetColumn(0, "Datum", LVCFMT_LEFT, lists::kSortDate);
  plain_.SetColumn(1, "Text", LVCFMT_LEFT, lists::kSortText);
  Fill(plain_, {{"01.02.2024", "kurz"}, {"sofort", "ein deutlich längerer Text"}});

  // With -1 no column is singled out, and the spare width is shared among them.
  plain_.AutoSizeColumns(-1);
  // The wanted width is that of the widest text, heading included, plus 32 pixels. In the second
  // column the long cell is clearly wider than its heading "Text".
  const std::vector<int> preferred{
      std::max(plain_.GetStringWidth("Datum"), plain_.GetStringWidth("01.02.2024")) + 32,
      plain_.GetStringWidth("ein deutlich längerer Text") + 32};
  ASSERT_EQ(plain_.PreferredWidths(), preferred);
  const int client = plain_.ClientRect().right;
  // Without spare room the sharing below could not be seen.
  ASSERT_GT(client, preferred[0] + preferred[1]);
  EXPECT_EQ(Widths(plain_), lists::DistributeWidths(preferred, client, -1));
  EXPECT_GT(plain_.GetColumnWidth(0), preferred[0]);

  // Narrower than the preferred widths: they stay (the list scrolls).
  RECT rc = plain_.RectInParent();
  // Resizing alone has to lay the columns out again; nothing else is called before the widths are
  // read.
  plain_.MoveWindow(RECT{rc.left, rc.top, rc.left + 120, rc.bottom});
  EXPECT_EQ(Widths(plain_), preferred);

  // Wider again with a stretch column: only that one grows.
  plain_.AutoSizeColumns(1);
  plain_.MoveWindow(RECT{rc.left, rc.top, rc.left + 500, rc.bottom});
  const int wide = plain_.ClientRect().right;
  // The stretch column takes the client width less the other column less 2: with 400 pixels and a
  // first column of 100 it would get 298.
  EXPECT_EQ(Widths(plain_), (std::vector<int>{preferred[0], wide - preferred[0] - 2}));
}

TEST_F(ListCtrlTest, SampleWidthsAdd30And14) {
  plain_.SetColumnCount(3);
  // The first argument names the stretch column, and each sample stands for the widest text
  // expected in its column. The first column gets 30 extra pixels, the others 14.
  plain_.SetColumnWidthsFromSamples(2, {"00.00.0000", "Hochzeitstag", "Name"});
  EXPECT_EQ(plain_.StretchColumn(), 2);
  const std::vector<int> preferred{plain_.GetStringWidth("00.00.0000") + 30, plain_.GetStringWidth("Hochzeitstag") + 14,
                                   plain_.GetStringWidth("Name") + 14};
  EXPECT_EQ(plain_.PreferredWidths(), preferred);
  const int client = plain_.ClientRect().right;
  EXPECT_EQ(Widths(plain_), (std::vector<int>{preferred[0], preferred[1], client - preferred[0] - preferred[1] - 2}));

  // Without samples the widths come from the cells.
  Fill(plain_, {{"x", "y", "z"}});
  // An empty sample list switches to measuring the cells, with their own allowance of 32 instead
  // of 14.
  plain_.SetColumnWidthsFromSamples(-1, {});
  EXPECT_EQ(plain_.PreferredWidths()[1], plain_.GetStringWidth("y") + 32);
}

TEST_F(ListCtrlTest, SelectRowSelectsExactlyOneAndIgnoresRowsOutside) {
  plain_.SetColumnCount(1);
  Fill(plain_, {{"a"}, {"b"}, {"c"}});
  // Two rows are selected beforehand, so SelectRow has to clear both and not merely add its own.
  plain_.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  plain_.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  plain_.SelectRow(1);
  EXPECT_EQ(plain_.GetSelectedCount(), 1);
  EXPECT_EQ(plain_.NextSelectedRow(), 1);
  EXPECT_EQ(plain_.NextSelectedRow(1), -1);
  // The focus moves along with the selection, so keyboard movement starts from the selected row.
  EXPECT_EQ(plain_.GetItemState(1, LVIS_FOCUSED), static_cast<UINT>(LVIS_FOCUSED));
  // Row 3 is one past the end. The call must leave the old selection alone and not clear it first.
  plain_.SelectRow(3);
  EXPECT_EQ(plain_.NextSelectedRow(), 1);
  EXPECT_EQ(plain_.GetSelectedCount(), 1);
}

TEST_F(ListCtrlTest, ReportListsAreOwnerDataInTheTemplatesPlace) {
  for (CSortListCtrl* list : {static_cast<CSortListCtrl*>(&markup_), &plain_}) {
    SCOPED_TRACE(list == &plain_ ? "plain" : "markup");
    EXPECT_TRUE(list->KeepsRows());
    // A list view can take on this style only when it is created, and the template does not ask
    // for it. The window found here therefore has to match the template in id, place, drawing
    // style and font.
    EXPECT_TRUE(list->Style() & LVS_OWNERDATA);
    EXPECT_EQ(GetDlgItem(host_.Handle(), list == &plain_ ? kPlainList : kMarkupList), list->Handle());
    EXPECT_EQ(list->Style() & LVS_OWNERDRAWFIXED, list == &plain_ ? 0u : static_cast<DWORD>(LVS_OWNERDRAWFIXED));
    RECT rc{};
    GetWindowRect(list->Handle(), &rc);
    // A rectangle is passed as two points, turning screen coordinates into those of the host's
    // client area.
    MapWindowPoints(nullptr, host_.Handle(), reinterpret_cast<POINT*>(&rc), 2);
    // x, y, width and height of the template, each in pixels as the
    // dialog manager converts them.
    RECT unit{5, list == &plain_ ? 150 : 5, 300, 140};
    MapDialogRect(host_.Handle(), &unit);
    EXPECT_EQ(rc.left, unit.left);
    EXPECT_EQ(rc.top, unit.top);
    EXPECT_EQ(rc.right, unit.left + unit.right);
    EXPECT_EQ(rc.bottom, unit.top + unit.bottom);
    EXPECT_EQ(list->Send(WM_GETFONT), host_.Send(WM_GETFONT));
  }
}

TEST_F(ListCtrlTest, SortingMovesCellsImagesDataAndSelectionTogether) {
  for (CSortListCtrl* list : {static_cast<CSortListCtrl*>(&markup_), &plain_}) {
    SCOPED_TRACE(list == &plain_ ? "plain" : "markup");
    list->SetColumnCount(2);
    // As plain text "01.01.2025" would come before "02.01.2024"; sorted as a date it comes last,
    // which the second sort below relies on.
    list->SetSortType(1, lists::kSortDate);
    Fill(*list, {{"c", "01.01.2025"}, {"a", "03.01.2024"}, {"b", "02.01.2024"}, {"a", "01.01.2024"}});
    for (int row = 0; row < 4; ++row) list->SetRowImage(row, row);
    list->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    // Rows 1 and 2 are selected and row 2 also has the focus, so both states can be followed by
    // their item data, 101 and 102.
    list->SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list->SortByColumn(0);
    // Equal cells keep their order: data 101 stays before 103.
    EXPECT_EQ(Column(*list, 0), (std::vector<std::string>{"a", "a", "b", "c"}));
    EXPECT_EQ(Column(*list, 1), (std::vector<std::string>{"03.01.2024", "01.01.2024", "02.01.2024", "01.01.2025"}));
    const std::vector<LPARAM> data{101, 103, 102, 100};
    for (int row = 0; row < 4; ++row) {
      EXPECT_EQ(list->GetItemData(row), data[static_cast<size_t>(row)]);
      // Each image number was set equal to the row before sorting, so it must still be the item
      // data less 100.
      EXPECT_EQ(list->GetRowImage(row), static_cast<int>(data[static_cast<size_t>(row)] - 100));
      EXPECT_EQ(list->FindItemByData(data[static_cast<size_t>(row)]), row);
    }
    EXPECT_EQ(list->NextSelectedRow(), 0);
    EXPECT_EQ(list->NextSelectedRow(0), 2);
    EXPECT_EQ(list->NextSelectedRow(2), -1);
    EXPECT_EQ(list->GetNextItem(-1, LVNI_FOCUSED), 2);
    list->SortByColumn(1);
    EXPECT_EQ(Column(*list, 0), (std::vector<std::string>{"a", "b", "a", "c"}));
    EXPECT_EQ(list->GetCellText(1, 1), "02.01.2024");
    // By date the data runs 103, 102, 101, 100, so the two selected rows now stand at 1 and 2, in
    // swapped order.
    EXPECT_EQ(list->GetItemData(list->NextSelectedRow()), 102);
    EXPECT_EQ(list->GetItemData(list->NextSelectedRow(list->NextSelectedRow())), 101);
    // Sorting by item data through the list's own comparison.
    list->SortItems([](LPARAM a, LPARAM b) { return static_cast<int>(b - a); });
    EXPECT_EQ(Column(*list, 1), (std::vector<std::string>{"01.01.2024", "02.01.2024", "03.01.2024", "01.01.2025"}));
    EXPECT_EQ(list->GetItemData(list->GetNextItem(-1, LVNI_FOCUSED)), 102);
  }
}

TEST_F(ListCtrlTest, InsertingAndDeletingRowsKeepsTheSelectionOnItsRows) {
  plain_.SetColumnCount(2);
  Fill(plain_, {{"a", "1"}, {"b", "2"}, {"c", "3"}});
  plain_.SelectRow(1);
  // The arguments are text, image and position. The new row goes in front, and its missing second
  // cell and its item data start out empty and 0.
  ASSERT_EQ(plain_.InsertRow("neu", 2, 0), 0);
  EXPECT_EQ(Column(plain_, 0), (std::vector<std::string>{"neu", "a", "b", "c"}));
  EXPECT_EQ(Column(plain_, 1), (std::vector<std::string>{"", "1", "2", "3"}));
  EXPECT_EQ(plain_.GetRowImage(0), 2);
  EXPECT_EQ(plain_.GetItemData(0), 0);
  // The selected "b" has moved from row 1 to row 2. Selection belongs to the row's content and not
  // to its number, and the focus follows the same rule.
  EXPECT_EQ(plain_.NextSelectedRow(), 2);
  EXPECT_EQ(plain_.GetNextItem(-1, LVNI_FOCUSED), 2);
  EXPECT_EQ(plain_.InsertRow("ende"), 4);
  // A position below zero appends, as leaving it out does.
  EXPECT_EQ(plain_.InsertRow("nie", -1, -5), 5);
  EXPECT_TRUE(plain_.DeleteItem(0));
  EXPECT_FALSE(plain_.DeleteItem(9));
  EXPECT_EQ(Column(plain_, 0), (std::vector<std::string>{"a", "b", "c", "ende", "nie"}));
  // The class keeps the rows itself while the list view holds only a count, so the two numbers
  // must agree after each insertion and deletion.
  EXPECT_EQ(plain_.GetItemCount(), static_cast<int>(plain_.Send(LVM_GETITEMCOUNT)));
  EXPECT_EQ(plain_.GetCellText(plain_.NextSelectedRow(), 0), "b");
  // Five rows are left, so row 7 is outside: writing is refused and reading gives an empty text.
  EXPECT_FALSE(plain_.SetCellText(7, 0, "x"));
  EXPECT_EQ(plain_.GetItemText(7, 0), "");
  EXPECT_TRUE(plain_.DeleteAllItems());
  EXPECT_EQ(plain_.GetItemCount(), 0);
  EXPECT_EQ(plain_.Send(LVM_GETITEMCOUNT), 0);
  EXPECT_EQ(plain_.NextSelectedRow(), -1);
}

TEST_F(ListCtrlTest, TheListViewReadsTextsAndFindsRowsByTypedText) {
  plain_.SetColumnCount(2);
  Fill(plain_, {{"Köhler", "x"}, {"Bärbel", "y"}, {"bernd", "z"}});
  // What the list view itself shows, asked through its own messages.
  wchar_t buffer[16] = {};
  LVITEMW item{};
  item.iSubItem = 1;
  item.pszText = buffer;
  item.cchTextMax = 16;
  // The message returns the number of characters copied, 1 for "z". The list view does not own the
  // text, so the answer shows that the class supplies it on request.
  ASSERT_EQ(plain_.Send(LVM_GETITEMTEXTW, 2, reinterpret_cast<LPARAM>(&item)), 1);
  EXPECT_EQ(std::wstring(buffer), L"z");
  item.iSubItem = 0;
  item.pszText = buffer;
  // Room for four characters includes the closing zero, so "Bärbel" is cut to "Bär".
  item.cchTextMax = 4;
  plain_.Send(LVM_GETITEMTEXTW, 1, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(std::wstring(buffer), L"Bär");
  struct Find {
    const wchar_t* text;
    UINT flags;
    int start;
    int row;
  };
  // An owner-data list view cannot search by itself and passes the request to the class. Case does
  // not count, umlauts included; a full search needs the whole text, so "bern" finds nothing. The
  // search begins behind the start row: from row 1, "k" reaches "Köhler" in row 0 only with
  // LVFI_WRAP.
  for (const Find& f : {Find{L"be", LVFI_PARTIAL, -1, 2}, Find{L"BÄ", LVFI_PARTIAL, -1, 1},
                        Find{L"bernd", LVFI_STRING, -1, 2}, Find{L"bern", LVFI_STRING, -1, -1},
                        Find{L"k", LVFI_PARTIAL, 1, -1}, Find{L"k", LVFI_PARTIAL | LVFI_WRAP, 1, 0}}) {
    SCOPED_TRACE(fw::Narrow(f.text));
    LVFINDINFOW info{};
    info.flags = f.flags;
    info.psz = f.text;
    EXPECT_EQ(plain_.Send(LVM_FINDITEMW, static_cast<WPARAM>(f.start), reinterpret_cast<LPARAM>(&info)), f.row);
  }
}

TEST_F(ListCtrlTest, AutoSizeOfALongColumnFindsItsWidestCellAmongNarrowerLongerOnes) {
  plain_.SetColumnCount(2);
  std::vector<std::vector<std::string>> rows;
  // In the second column the widest cell stands at row 217, so looking at only the first rows
  // would miss it.
  for (int i = 0; i < 300; ++i) rows.push_back({std::string(30, 'i'), i == 217 ? "WWWWWWWWWW" : "1.1.2024"});
  // This text has 30 characters like its neighbours, 4 + 25 + 1, so counting characters cannot
  // tell which is wider; the texts have to be measured.
  rows[123][0] = "illi" + std::string(25, 'l') + "m";
  Fill(plain_, rows);
  plain_.AutoSizeColumns(-1);
  // Which of the two 30-character texts is wider depends on the font, so the expected value takes
  // the larger.
  EXPECT_EQ(plain_.PreferredWidths()[0],
            std::max(plain_.GetStringWidth(std::string(30, 'i')), plain_.GetStringWidth(rows[123][0])) + 32);
  EXPECT_EQ(plain_.PreferredWidths()[1], plain_.GetStringWidth("WWWWWWWWWW") + 32);
}

TEST_F(ListCtrlTest, ImagesFromBitmapStrips) {
  ASSERT_TRUE(markup_.SetSmallImages(IDB_SYMBOLE, 4));
  // The image list is asked from the window and not from the class, which proves that it was
  // really handed over.
  auto small = reinterpret_cast<HIMAGELIST>(markup_.Send(LVM_GETIMAGELIST, LVSIL_SMALL));
  ASSERT_NE(small, nullptr);
  int cx = 0;
  int cy = 0;
  ImageList_GetIconSize(small, &cx, &cy);
  EXPECT_EQ(cx, 16);
  EXPECT_GT(ImageList_GetImageCount(small), 1);

  // The icons come out 32 by 32, so the last argument is not their height.
  ASSERT_TRUE(plain_.SetLargeImages(IDB_NAVIGATION, 32, 24));
  auto large = reinterpret_cast<HIMAGELIST>(plain_.Send(LVM_GETIMAGELIST, LVSIL_NORMAL));
  ASSERT_NE(large, nullptr);
  ImageList_GetIconSize(large, &cx, &cy);
  EXPECT_EQ(cx, 32);
  EXPECT_EQ(cy, 32);
}

// Runs the keys against the context menu once it is open.
struct MenuKeys {
  // An open menu runs its own message loop and holds up the test, but that loop still dispatches
  // timers, so the keys can be sent from here.
  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
    // "#32768" is the window class Windows uses for menus.
    HWND menu = FindWindowW(L"#32768", nullptr);
    if (!menu || !IsWindowVisible(menu)) {
      // Gives up after about 200 ticks, some 4 seconds at 20 ms each. EndMenu closes a menu that
      // was never found, so the test fails instead of hanging.
      if (++current->ticks > 200) EndMenu();
      return;
    }
    // Stopped before the keys are posted, so that a further tick cannot send them twice.
    KillTimer(nullptr, id);
    current->opened = true;
    for (UINT vk : current->keys) {
      // Posted and not sent, because the menu's loop takes its keys from the message queue.
      PostMessageW(menu, WM_KEYDOWN, vk, 0);
      PostMessageW(menu, WM_KEYUP, vk, 0);
    }
  }
  // A timer callback has no parameter for user data, so the running instance is reached through
  // this pointer. It must be set before the timer starts.
  static MenuKeys* current;
  std::vector<UINT> keys;
  bool opened = false;
  int ticks = 0;
};
MenuKeys* MenuKeys::current = nullptr;

TEST_F(ListCtrlTest, RightClickMarksTheRowAndSendsTheMenusCommandToTheCommandWindow) {
  markup_.SetColumnCount(1);
  Fill(markup_, {{"a"}, {"b"}, {"c"}});
  markup_.SetContextMenu(IDR_MENU_AUFGABEN, host_.Handle());
  RECT row{};
  markup_.GetItemRect(2, row, LVIR_BOUNDS);

  // Down twice: the second item, "&Aufgabe ändern".
  MenuKeys keys{{VK_DOWN, VK_DOWN, VK_RETURN}};
  MenuKeys::current = &keys;
  // Without a window Windows ignores the id passed in and returns a new one, which is the one
  // KillTimer needs.
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, &MenuKeys::Tick);
  // Stands in for the notification a list view sends to its parent after a right click, so no
  // mouse has to be moved.
  NMITEMACTIVATE click{};
  click.hdr.hwndFrom = markup_.Handle();
  click.hdr.idFrom = kMarkupList;
  click.hdr.code = NM_RCLICK;
  click.iItem = 2;
  click.ptAction = POINT{row.left + 20, (row.top + row.bottom) / 2};
  // Does not return until the menu is closed.
  SendMessageW(host_.Handle(), WM_NOTIFY, kMarkupList, reinterpret_cast<LPARAM>(&click));
  // Needed when the menu never opened and Tick has not stopped the timer itself.
  KillTimer(nullptr, timer);
  // Lets a command that the menu posted reach the host before the list of commands is read.
  PumpMessages();
  MenuKeys::current = nullptr;

  EXPECT_TRUE(keys.opened);
  EXPECT_EQ(markup_.GetSelectionMark(), 2);
  EXPECT_EQ(host_.commands, (std::vector<UINT>{ID_AUFGABE_AENDERN}));
}

TEST_F(ListCtrlTest, RightClickWithoutMenuShowsNothing) {
  plain_.SetColumnCount(1);
  Fill(plain_, {{"a"}});
  NMITEMACTIVATE click{};
  click.hdr.hwndFrom = plain_.Handle();
  click.hdr.idFrom = kPlainList;
  click.hdr.code = NM_RCLICK;
  click.ptAction = POINT{5, 5};
  plain_.SetSelectionMark(0);
  // No keys are prepared here, so a menu opening by mistake would hold the test at this call.
  SendMessageW(host_.Handle(), WM_NOTIFY, kPlainList, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(plain_.GetSelectionMark(), 0);
  EXPECT_TRUE(host_.commands.empty());
}

// ---- Drawing ------------------------------------------------------------------

int CountPixels(const fw::CMemoryBitmap& bitmap, const RECT& area, COLORREF colour) {
  int n = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) n += bitmap.GetPixel(x, y) == colour;
  }
  return n;
}

// Pixels far from white: the strokes of text.
int CountInk(const fw::CMemoryBitmap& bitmap, const RECT& area) {
  int n = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const COLORREF c = bitmap.GetPixel(x, y);
      // The three parts add up to at most 765. Black gives 0 and counts, a light grey of 200 each
      // gives 600 and does not, so pale bands are no ink. A dark colour counts as well: RGB(0, 0,
      // 128) gives 128.
      n += GetRValue(c) + GetGValue(c) + GetBValue(c) < 300;
    }
  }
  return n;
}

class MarkupDrawTest : public ListCtrlTest {
 protected:
  void SetUp() override {
    ListCtrlTest::SetUp();
    markup_.SetColumnCount(2);
    markup_.SetColumn(0, "Aufgabe", LVCFMT_LEFT, 0);
    markup_.SetColumn(1, "Stand", LVCFMT_LEFT, 0);
    // The widths come from samples, so that both columns are wide enough for their texts to be
    // drawn and measured.
    markup_.SetColumnWidthsFromSamples(-1, {"Wichtige Aufgabe", "erledigt"});
    // Row 0 is the group, 1 the line, 2 the colours, 3 and 4 normal against bold, 5 the two tag
    // orders and 6 the user text. The tests use these numbers, so new rows belong at the end.
    Fill(markup_, {{"<group>Familie", "unsichtbar"},
                   {"<line>", "<red>unsichtbar"},
                   {"<b><red>Wichtig", "<green>erledigt"},
                   {"Gleich", "Gleich"},
                   {"<B>Gleich", "<b>Gleich"},
                   {"<red><b>Text", "<b><red>Text"},
                   {"<b>" + lists::CellLiteral("<red>Zahnarzt"), lists::CellLiteral("<group>")}});
  }
  void Render() {
    const RECT client = markup_.ClientRect();
    ASSERT_TRUE(bitmap_.Create(client.right, client.bottom));
    // The pixel checks take white as empty paper, so the bitmap is cleared first.
    bitmap_.Fill(RGB(255, 255, 255));
    // The list paints into the bitmap instead of the screen, which works although the page is
    // hidden.
    SendMessageW(markup_.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(bitmap_.Dc()),
                 PRF_CLIENT | PRF_ERASEBKGND);
  }
  RECT Cell(int row, int column) const {
    RECT rc{};
    // In Windows the subitem rectangles count from 1. Column 0 is the item itself, and LVIR_LABEL
    // leaves its icon out.
    if (column == 0) {
      markup_.GetItemRect(row, rc, LVIR_LABEL);
    } else {
      markup_.GetSubItemRect(row, column, LVIR_LABEL, rc);
    }
    return rc;
  }
  // The whole row across both columns, icon included.
  RECT Row(int row) const {
    RECT rc{};
    markup_.GetItemRect(row, rc, LVIR_BOUNDS);
    return rc;
  }
  fw::CMemoryBitmap bitmap_;
};

TEST_F(MarkupDrawTest, GroupRowIsABandWithItsTitleAcrossTheRow) {
  Render();
  const RECT row = Row(0);
  const RECT second = Cell(0, 1);
  // The band runs under both cells; the second cell's own text is not drawn.
  EXPECT_EQ(bitmap_.GetPixel(second.right - 3, (row.top + row.bottom) / 2), CMarkupListCtrl::kGroupBand);
  EXPECT_EQ(CountInk(bitmap_, second), 0);
  EXPECT_GT(CountInk(bitmap_, Cell(0, 0)), 0);
}

TEST_F(MarkupDrawTest, LineRowDrawsOnlyTheLine) {
  Render();
  const RECT row = Row(1);
  RECT icon{};
  markup_.GetItemRect(1, icon, LVIR_ICON);
  const int middle = (icon.top + icon.bottom) / 2;
  EXPECT_EQ(bitmap_.GetPixel(row.right - 2, middle), CMarkupListCtrl::kGroupBand);
  EXPECT_EQ(bitmap_.GetPixel(Cell(1, 0).left + 10, middle), CMarkupListCtrl::kGroupBand);
  // White at the row's upper edge shows that this is a thin line and not a filled band like the
  // group row.
  EXPECT_EQ(bitmap_.GetPixel(row.right - 2, row.top), RGB(255, 255, 255));
  // The second cell's tagged text would appear in red if it were drawn.
  EXPECT_EQ(CountPixels(bitmap_, row, CMarkupListCtrl::kRedText), 0);
  EXPECT_EQ(CountInk(bitmap_, row), 0);
}

TEST_F(MarkupDrawTest, CellTagsGiveBoldRedAndGreenText) {
  Render();
  EXPECT_GT(CountPixels(bitmap_, Cell(2, 0), CMarkupListCtrl::kRedText), 0);
  EXPECT_EQ(CountPixels(bitmap_, Cell(2, 0), CMarkupListCtrl::kGreenText), 0);
  EXPECT_GT(CountPixels(bitmap_, Cell(2, 1), CMarkupListCtrl::kGreenText), 0);
  EXPECT_EQ(CountPixels(bitmap_, Cell(3, 0), CMarkupListCtrl::kRedText), 0);
  // The same word in bold takes more ink, in either case of the tag.
  const int plain = CountInk(bitmap_, Cell(3, 0));
  EXPECT_GT(plain, 0);
  EXPECT_GT(CountInk(bitmap_, Cell(4, 0)), plain);
  // "<B>" and "<b>" must give the same picture; the cells stand in different columns but hold the
  // same word.
  EXPECT_EQ(CountInk(bitmap_, Cell(4, 0)), CountInk(bitmap_, Cell(4, 1)));
}

TEST_F(MarkupDrawTest, OnlyTheDocumentedOrderOfTagsIsRead) {
  Render();
  // "<red><b>Text" shows "<b>Text" in red: wider than the bold "Text".
  auto rightmost = [&](const RECT& cell, COLORREF colour) {
    int right = -1;
    for (int y = cell.top; y < cell.bottom; ++y) {
      for (int x = cell.left; x < cell.right; ++x) {
        if (bitmap_.GetPixel(x, y) == colour) right = std::max(right, x);
      }
    }
    return right - cell.left;
  };
  const int shownWithTag = rightmost(Cell(5, 0), CMarkupListCtrl::kRedText);
  const int boldText = rightmost(Cell(5, 1), CMarkupListCtrl::kRedText);
  EXPECT_GT(boldText, 0);
  EXPECT_GT(shownWithTag, boldText);
}

TEST_F(MarkupDrawTest, UserTextShowsLiterally) {
  Render();
  // Bold black "<red>Zahnarzt", not red; "<group>" in the second cell is text.
  EXPECT_EQ(CountPixels(bitmap_, Cell(6, 0), CMarkupListCtrl::kRedText), 0);
  EXPECT_GT(CountInk(bitmap_, Cell(6, 0)), 0);
  // "<group>" is only text here, so no part of the row may be filled with the band colour.
  EXPECT_EQ(CountPixels(bitmap_, Row(6), CMarkupListCtrl::kGroupBand), 0);
  EXPECT_EQ(markup_.GetCellText(6, 0), "<red>Zahnarzt");
  EXPECT_EQ(markup_.GetCellText(6, 1), "<group>");
}

TEST_F(MarkupDrawTest, RowImagesDrawInTheIconArea) {
  ASSERT_TRUE(markup_.SetSmallImages(IDB_SYMBOLE, 4));
  markup_.SetRowImage(3, 126);
  Render();
  RECT withImage{};
  RECT without{};
  markup_.GetItemRect(3, withImage, LVIR_ICON);
  markup_.GetItemRect(2, without, LVIR_ICON);
  ASSERT_GE(withImage.right - withImage.left, 16);
  // Row 2 has no image, so its icon area has to be white throughout. Its size also serves as the
  // limit for row 3, where the image must cover some of the white.
  const int area = (without.right - without.left) * (without.bottom - without.top);
  EXPECT_LT(CountPixels(bitmap_, withImage, RGB(255, 255, 255)), area);
  EXPECT_EQ(CountPixels(bitmap_, without, RGB(255, 255, 255)), area);
}

TEST_F(MarkupDrawTest, SelectedRowUsesTheHighlightColours) {
  markup_.SelectRow(3);
  Render();
  const RECT cell = Cell(3, 1);
  // The point lies at the cell's right end, away from the short word, so it shows the background
  // and not a letter.
  EXPECT_EQ(bitmap_.GetPixel(cell.right - 2, (cell.top + cell.bottom) / 2), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_GT(CountPixels(bitmap_, cell, GetSysColor(COLOR_HIGHLIGHTTEXT)), 0);
}

// ---- Printing rows --------------------------------------------------------------

class PrintRowTest : public MarkupDrawTest {
 protected:
  void SetUp() override {
    MarkupDrawTest::SetUp();
    // The base class leaves the bitmap without a size; here it becomes a small sheet of 400 by 30
    // pixels, on which no list window is painted.
    ASSERT_TRUE(bitmap_.Create(400, 30));
    bitmap_.Fill(RGB(255, 255, 255));
  }
  // White space is left around the band, so drawing beyond its edges can be seen. The columns need
  // 150 + 12 + 150 = 312 of its 380 pixels.
  const RECT band_{10, 5, 390, 25};
  const std::vector<int> widths_{150, 150};
  const int gap_ = 12;
};

TEST_F(PrintRowTest, GroupRowFillsTheBandAndPrintsItsTitle) {
  // The last two arguments are the row and whether shading is wanted. The group band is filled
  // even without shading.
  markup_.DrawPrintRow(bitmap_.Dc(), band_, widths_, gap_, 0, false);
  // The right and bottom edges are exclusive, so the last pixels inside are at 389 and 24.
  EXPECT_EQ(bitmap_.GetPixel(band_.right - 1, band_.top), CMarkupListCtrl::kGroupBand);
  EXPECT_EQ(bitmap_.GetPixel(band_.left, band_.bottom - 1), CMarkupListCtrl::kGroupBand);
  EXPECT_EQ(bitmap_.GetPixel(band_.left - 1, band_.top), RGB(255, 255, 255));
  EXPECT_GT(CountInk(bitmap_, band_), 0);
}

TEST_F(PrintRowTest, LineRowIsAFourPixelLineThroughTheMiddle) {
  markup_.DrawPrintRow(bitmap_.Dc(), band_, widths_, gap_, 1, true);
  int thick = 0;
  for (int y = band_.top; y < band_.bottom; ++y) thick += bitmap_.GetPixel(200, y) == CMarkupListCtrl::kGroupBand;
  EXPECT_EQ(thick, 4);
  // The middle of the band is (5 + 25) / 2 = 15.
  EXPECT_EQ(bitmap_.GetPixel(200, 15), CMarkupListCtrl::kGroupBand);
  EXPECT_EQ(bitmap_.GetPixel(band_.left, 15), CMarkupListCtrl::kGroupBand);
  EXPECT_EQ(bitmap_.GetPixel(band_.right, 15), RGB(255, 255, 255));
  EXPECT_EQ(CountInk(bitmap_, band_), 0);
}

TEST_F(PrintRowTest, NormalRowPrintsColouredCellsInTheirColumnsAndIsNeverShaded) {
  markup_.DrawPrintRow(bitmap_.Dc(), band_, widths_, gap_, 2, true);
  const RECT first{band_.left, band_.top, band_.left + widths_[0], band_.bottom};
  // The first column covers 10 to 160, and the second begins after the gap at 172.
  const RECT second{first.right + gap_, band_.top, band_.right, band_.bottom};
  EXPECT_GT(CountPixels(bitmap_, first, CMarkupListCtrl::kRedText), 0);
  EXPECT_GT(CountPixels(bitmap_, second, CMarkupListCtrl::kGreenText), 0);
  EXPECT_EQ(CountPixels(bitmap_, first, CMarkupListCtrl::kGreenText), 0);
  // Shading was asked for, but the markup list leaves the paper white.
  EXPECT_EQ(bitmap_.GetPixel(band_.right - 1, band_.top), RGB(255, 255, 255));

  // Bold is not printed: "<b>Gleich" prints as "Gleich" does.
  fw::CMemoryBitmap other;
  ASSERT_TRUE(other.Create(400, 30));
  other.Fill(RGB(255, 255, 255));
  bitmap_.Fill(RGB(255, 255, 255));
  markup_.DrawPrintRow(bitmap_.Dc(), band_, widths_, gap_, 3, false);
  markup_.DrawPrintRow(other.Dc(), band_, widths_, gap_, 4, false);
  EXPECT_GT(CountInk(bitmap_, band_), 0);
  // Equal ink on two sheets of the same size shows that the tag changed neither the weight nor the
  // text.
  EXPECT_EQ(CountInk(bitmap_, band_), CountInk(other, band_));
}

TEST_F(PrintRowTest, PlainListShadesItsRowsAndPrintsTitlesWhereTheirValuesStand) {
  plain_.SetColumnCount(2);
  plain_.SetColumn(0, "Datum", LVCFMT_LEFT, 0);
  plain_.SetColumn(1, "Name", LVCFMT_LEFT, 0);
  Fill(plain_, {{"<b>03.05.1980", "Anna"}});
  plain_.DrawPrintRow(bitmap_.Dc(), band_, widths_, gap_, 0, true);
  EXPECT_EQ(bitmap_.GetPixel(band_.right - 1, band_.top), CSortListCtrl::kPrintShading);
  EXPECT_EQ(bitmap_.GetPixel(band_.left - 1, band_.top), RGB(255, 255, 255));

  // Title row: the heading at the left of its cell, as the left-aligned
  // values stand, nothing in the right half.
  bitmap_.Fill(RGB(255, 255, 255));
  // Row -1 stands for the headings, which stay unshaded even when shading is asked for.
  plain_.DrawPrintRow(bitmap_.Dc(), band_, widths_, gap_, -1, true);
  // Whole pixels: the quarter runs from 10 to 47, the right half from 85 to 160. A centred or
  // right-aligned heading would leave ink in the right half.
  const RECT leftQuarter{band_.left, band_.top, band_.left + widths_[0] / 4, band_.bottom};
  const RECT rightHalf{band_.left + widths_[0] / 2, band_.top, band_.left + widths_[0], band_.bottom};
  EXPECT_GT(CountInk(bitmap_, leftQuarter), 0);
  EXPECT_EQ(CountInk(bitmap_, rightHalf), 0);
  EXPECT_EQ(bitmap_.GetPixel(band_.right - 1, band_.top), RGB(255, 255, 255));
}

TEST_F(PrintRowTest, MeasuresTextAsItIsPrinted) {
  HDC dc = bitmap_.Dc();
  const int abc = fw::MeasureText(dc, "Abc").cx;
  ASSERT_GT(abc, 0);
  EXPECT_EQ(markup_.MeasurePrintText(dc, "<b><red>Abc"), abc);
  EXPECT_EQ(markup_.MeasurePrintText(dc, "<group>Abc"), abc);
  // A line row prints no text, so it must not widen its column.
  EXPECT_EQ(markup_.MeasurePrintText(dc, "<line>Abc"), 0);
  // After "<red>" a "<b>" is no longer read as a tag and counts with its full width.
  EXPECT_EQ(markup_.MeasurePrintText(dc, "<red><b>Abc"), fw::MeasureText(dc, "<b>Abc").cx);
  // The plain list prints tags as text.
  EXPECT_EQ(plain_.MeasurePrintText(dc, "<b>Abc"), fw::MeasureText(dc, "<b>Abc").cx);
}

TEST_F(PrintRowTest, SeparatorIsTwoPixelsAcrossTheMiddle) {
  markup_.DrawPrintSeparator(bitmap_.Dc(), band_);
  int thick = 0;
  // Counting down a single pixel column gives the thickness; the next check shows that the line
  // starts at the band's left edge.
  for (int y = band_.top; y < band_.bottom; ++y) thick += bitmap_.GetPixel(100, y) == RGB(0, 0, 0x80);
  EXPECT_EQ(thick, 2);
  EXPECT_EQ(bitmap_.GetPixel(band_.left, 15), RGB(0, 0, 0x80));
}

}  // namespace
}  // namespace guitest
