// The special-days page on real windows in a hidden frame, on a private
// data folder with a fixed clock (10.05.2026): it lists every special day in
// the order of the year and is driven as a user drives it (header clicks,
// double clicks, commands, the message box answered by button). Every
// change is read back from the file, and the pending reminder shows that
// the reminder logic was told.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <utility>
#include <vector>

#include "calendar/erinnerungen.h"
#include "calendar/spezial_day.h"
#include "res/resource.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/gui/page_support.h"
#include "tests/support/gui/print_recorder.h"
#include "tests/support/record_fixtures.h"
#include "tests/support/test_support.h"
#include "views/common/list_logic.h"
#include "views/special_days/geburtstage_dlg.h"

namespace guitest {
namespace {

using Rows = std::vector<std::string>;

using TestPage = RecordingPage<CGeburtstageDlg>;

// Each test writes its records with AddSpezialDay, calls Open(), acts on the page and then reads
// back the list, the file and the pending reminder. List() goes through page_, so Open() has to
// come before it or any helper built on it.
class SpecialDaysPageTest : public ListPageTest<TestPage> {
 protected:
  // The page shows reminders: none is left over from another test.
  void SetUp() override {
    ListPageTest::SetUp();
    // With true, NextReminder works out the pending reminder afresh from the records; with false,
    // the tests read the one already held. The base fixture is set up before this call and torn
    // down after the one in TearDown, so both run while it is in place.
    NextReminder(true);
  }
  void TearDown() override {
    NextReminder(true);
    ListPageTest::TearDown();
  }

  CSortListCtrl& List() { return page_->DayList(); }
  Rows Names() { return ColumnTexts(List(), specialdaypage::kColName); }
  // Rows are looked up by name because days on the same date have no fixed order. The first match
  // wins, and -1 means that the name is not listed.
  int RowOf(const std::string& name) {
    const Rows names = Names();
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(SpecialDaysPageTest, OpeningListsTheDaysInTheOrderOfTheYear) {
  // Written in the order 4 May, 3 May, 3 May, 1 January, so the order of the file cannot pass for
  // the order of the year. The years differ too: by full date, Einzug of 1960 would come first,
  // yet Dora of 1 January must.
  const int bert = AddSpezialDay({"Bert", CDatum(4, 5, 1990)});
  const int eltern = AddSpezialDay({"Eltern", CDatum(3, 5, 2001), CSpezialDay::kHochzeitstag, CDatum(26, 4, 2027)});
  const int einzug = AddSpezialDay({"Einzug", CDatum(3, 5, 1960), CSpezialDay::kAndererAnlass});
  const int dora = AddSpezialDay({"Dora", CDatum(1, 1, 1999)});
  TestPage& page = Open();
  CSortListCtrl& list = List();
  // Stops the test here on a wrong count, since the next checks index Names() up to 3.
  ASSERT_EQ(list.GetItemCount(), 4);

  // Both on 3 May stand together, in either order, before 4 May.
  EXPECT_EQ(Names()[0], "Dora");
  EXPECT_EQ(Names()[3], "Bert");
  const int row = RowOf("Eltern");
  // Also rejects the -1 of a missing name before row is used to read cells.
  ASSERT_TRUE(row == 1 || row == 2);
  EXPECT_EQ(list.GetItemText(row, 0), "03.05.2001");
  EXPECT_EQ(list.GetItemText(row, 1), "Hochzeitstag");
  // Rows carry the records' stable numbers.
  EXPECT_EQ(list.GetItemData(row), ReadSpezialDay(eltern).Nummer);
  // Eltern has a reminder date and shows the symbol. The other days have none, and their rows
  // report an image below 0.
  EXPECT_EQ(list.GetRowImage(row), CSpezialDay::kSymbolErinnerung);
  const int other = RowOf("Einzug");
  EXPECT_EQ(list.GetItemText(other, 0), "03.05.1960");
  EXPECT_EQ(list.GetItemText(other, 1), "Anderer Anlass");
  EXPECT_EQ(list.GetItemData(other), ReadSpezialDay(einzug).Nummer);
  EXPECT_LT(list.GetRowImage(other), 0);
  EXPECT_EQ(list.GetItemText(3, 0), "04.05.1990");
  EXPECT_EQ(list.GetItemText(3, 1), "Geburtstag");
  EXPECT_EQ(list.GetItemData(3), ReadSpezialDay(bert).Nummer);
  EXPECT_EQ(list.GetItemData(0), ReadSpezialDay(dora).Nummer);
  EXPECT_LT(list.GetRowImage(0), 0);

  const Rows headers = {"Datum", "Anlass", "Name/Text"};
  const int sortTypes[] = {lists::kSortBirthday, lists::kSortText, lists::kSortText};
  ASSERT_EQ(list.ColumnCount(), 3);
  for (int column = 0; column < 3; ++column) {
    EXPECT_EQ(list.GetColumnHeading(column), headers[static_cast<size_t>(column)]);
    EXPECT_EQ(list.GetSortType(column), sortTypes[column]);
  }
  // Widths from the samples; the name column takes the rest.
  const int date = list.GetStringWidth("00.00.0000X") + 30;
  const int kind = list.GetStringWidth("Geburtstag Anlass") + 14;
  const int name = list.GetStringWidth("x") + 14;
  EXPECT_EQ(list.PreferredWidths(), (std::vector<int>{date, kind, name}));
  EXPECT_EQ(list.GetColumnWidth(0), date);
  EXPECT_EQ(list.GetColumnWidth(1), kind);
  // The preferred width of the name column is just a minimum; the real one fills the client area.
  // With a client width of 600, a date column of 110 and a kind column of 120, it is 600 - 110 -
  // 120 - 2 = 368.
  EXPECT_EQ(list.GetColumnWidth(2), list.ClientRect().right - date - kind - 2);
  EXPECT_FALSE(list.Style() & LVS_OWNERDRAWFIXED);
  EXPECT_TRUE(list.Style() & WS_BORDER);
  EXPECT_EQ(list.ContextMenuId(), 0u);
  EXPECT_EQ(page.NavigationList().NextSelectedRow(-1), kNavGeburtstage);
  EXPECT_EQ(page.MenuNumber(), static_cast<UINT>(IDR_MENU_GEBURTSTAGE));
  EXPECT_EQ(page.ToolbarNumber(), static_cast<UINT>(IDR_TOOLBAR_GEBURTSTAGE));

  // SW_SHOWNA shows a window without activating it. Frame and page must both be visible, because a
  // child window is not painted while its parent is hidden.
  frame_.ShowWindow(SW_SHOWNA);
  page.ShowWindow(SW_SHOWNA);
  PumpUntilPainted(page.Handle());
  PumpUntilPainted(List().Handle());
  SaveShot(frame_.Handle(), "page_geburtstage.bmp");
  // A wider page: the name column alone grows.
  page.MoveWindow(RECT{0, 0, 900, 500});
  PumpMessages();
  EXPECT_EQ(list.GetColumnWidth(0), date);
  EXPECT_EQ(list.GetColumnWidth(2), list.ClientRect().right - date - kind - 2);
}

TEST_F(SpecialDaysPageTest, HeaderClicksSortKindsAndNamesWithoutRegardToCase) {
  AddSpezialDay({"bert", CDatum(4, 5, 1990), CSpezialDay::kHochzeitstag});
  AddSpezialDay({"Anna", CDatum(3, 5, 2001), CSpezialDay::kAndererAnlass});
  AddSpezialDay({"carl", CDatum(1, 1, 1999)});
  Open();
  ClickHeader(List(), specialdaypage::kColName);
  EXPECT_EQ(Names(), (Rows{"Anna", "bert", "carl"}));
  ClickHeader(List(), specialdaypage::kColAnlass);
  // Kinds sort by their displayed text: Anderer Anlass (Anna), Geburtstag (carl), Hochzeitstag
  // (bert).
  EXPECT_EQ(Names(), (Rows{"Anna", "carl", "bert"}));
  ClickHeader(List(), specialdaypage::kColDatum);
  // 1 January, 3 May, 4 May. Sorting by year would put bert of 1990 first.
  EXPECT_EQ(Names(), (Rows{"carl", "Anna", "bert"}));
}

TEST_F(SpecialDaysPageTest, NewDayIsAddedLastAndItsReminderBecomesPending) {
  AddSpezialDay({"Bert", CDatum(4, 5, 1990)});
  Open();
  // Bert has no reminder, so one found pending later must come from the new day.
  ASSERT_FALSE(NextReminder(false).IsPending());
  // onTag plays the user in the editor: it changes the day it is given, and its result stands for
  // OK (true) or cancel (false).
  editors_.onTag = [](CSpezialDay& d) {
    d.SetName("Anna");
    d.Typ = CSpezialDay::kHochzeitstag;
    d.Datum = CDatum(1, 2, 2000);
    d.Erinnerung = CDatum(18, 1, 2027);
    return true;
  };
  Command(ID_TAG_NEU);
  ASSERT_EQ(editors_.tage.size(), 1u);
  EXPECT_TRUE(editors_.news[0]);
  EXPECT_EQ(editors_.owners[0], frame_.Handle());
  // The recorded day is the one handed to the editor, before onTag changed it, so its date is
  // still empty although the handler sets 1 February 2000.
  EXPECT_TRUE(editors_.tage[0].Datum.IsEmpty());

  // Bert holds slot 0, so the new record is in slot 1.
  const CSpezialDay stored = ReadSpezialDay(1);
  EXPECT_TRUE(stored.Belegt);
  EXPECT_EQ(stored.GetName(), "Anna");
  EXPECT_EQ(stored.Typ, CSpezialDay::kHochzeitstag);
  EXPECT_EQ(stored.Datum, CDatum(1, 2, 2000));
  // Appended although 1 February comes first in the year.
  EXPECT_EQ(Names(), (Rows{"Bert", "Anna"}));
  EXPECT_EQ(List().GetItemText(1, 0), "01.02.2000");
  EXPECT_EQ(List().GetItemText(1, 1), "Hochzeitstag");
  EXPECT_EQ(List().GetItemData(1), stored.Nummer);
  EXPECT_EQ(List().GetRowImage(1), CSpezialDay::kSymbolErinnerung);
  EXPECT_EQ(NextReminder(false).Datum, CDatum(18, 1, 2027));
  EXPECT_EQ(NextReminder(false).Slot, 1);
  EXPECT_EQ(NextReminder(false).Art, CErinnerung::kSpezialDay);

  // Cancelled: nothing written or listed.
  editors_.onTag = [](CSpezialDay& d) {
    d.SetName("Verworfen");
    return false;
  };
  Command(ID_TAG_NEU);
  // The count comes from the record file, so it shows that cancelling wrote nothing, whatever the
  // list displays.
  EXPECT_EQ(CSpezialDay().GetRecordCount(), 2);
  EXPECT_EQ(List().GetItemCount(), 2);

  // A column click sorts it in.
  ClickHeader(List(), specialdaypage::kColDatum);
  EXPECT_EQ(Names(), (Rows{"Anna", "Bert"}));
}

TEST_F(SpecialDaysPageTest, DoubleClickChangesTheDayAndTheReminderFollows) {
  const int bert = AddSpezialDay({"Bert", CDatum(4, 5, 1990), CSpezialDay::kGeburtstag, CDatum(20, 4, 2027)});
  const int anna = AddSpezialDay({"Anna", CDatum(1, 2, 2000), CSpezialDay::kGeburtstag, CDatum(18, 1, 2027)});
  // AddSpezialDay writes past the page, so the pending reminder has to be worked out again here.
  // 18 January 2027 comes before 20 April 2027, which makes Anna's the next one.
  NextReminder(true);
  ASSERT_EQ(NextReminder(false).Slot, anna);
  TestPage& page = Open();
  ASSERT_EQ(Names(), (Rows{"Anna", "Bert"}));

  editors_.onTag = [](CSpezialDay& d) {
    d.SetName("Anna Braun");
    d.Typ = CSpezialDay::kAndererAnlass;
    // An empty date takes the reminder away from the day.
    d.Erinnerung = CDatum();
    return true;
  };
  // Row 0 is Anna, though her record is in the second slot: rows follow the date, slots the order
  // of writing.
  DoubleClickRow(List(), 0);
  ASSERT_EQ(editors_.tage.size(), 1u);
  EXPECT_FALSE(editors_.news[0]);
  EXPECT_EQ(editors_.tage[0].GetName(), "Anna");
  const CSpezialDay stored = ReadSpezialDay(anna);
  EXPECT_EQ(stored.GetName(), "Anna Braun");
  EXPECT_EQ(stored.Typ, CSpezialDay::kAndererAnlass);
  EXPECT_TRUE(stored.Erinnerung.IsEmpty());
  EXPECT_EQ(List().GetItemText(0, 1), "Anderer Anlass");
  EXPECT_EQ(List().GetItemText(0, 2), "Anna Braun");
  EXPECT_LT(List().GetRowImage(0), 0);
  // Its reminder gone, Bert's is next.
  EXPECT_EQ(NextReminder(false).Slot, bert);
  EXPECT_EQ(NextReminder(false).Datum, CDatum(20, 4, 2027));

  // Cancelled: nothing changes.
  editors_.onTag = [](CSpezialDay& d) {
    d.SetName("Nichts");
    return false;
  };
  // The same edit by way of selection and command instead of a double click.
  List().SelectRow(1);
  Command(ID_TAG_AENDERN);
  EXPECT_EQ(ReadSpezialDay(bert).GetName(), "Bert");
  EXPECT_EQ(List().GetItemText(1, 2), "Bert");
  EXPECT_TRUE(page.messages.empty());
}

TEST_F(SpecialDaysPageTest, DeleteAsksFirstAndCancelChangesNothing) {
  const int bert = AddSpezialDay({"Bert", CDatum(4, 5, 1990), CSpezialDay::kGeburtstag, CDatum(20, 4, 2027)});
  const int anna = AddSpezialDay({"Anna", CDatum(1, 2, 2000)});
  NextReminder(true);
  ASSERT_EQ(NextReminder(false).Slot, bert);
  TestPage& page = Open();
  List().SelectRow(RowOf("Bert"));

  CommandAnswered(ID_TAG_LOESCHEN, IDCANCEL);
  ASSERT_EQ(page.messages.size(), 1u);
  // MB_DEFBUTTON2 makes Cancel the default button, so pressing Enter by reflex does not delete the
  // day.
  EXPECT_EQ(page.messages[0],
            std::make_pair(static_cast<UINT>(IDS_TAG_LOESCHEN),
                           static_cast<UINT>(MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2)));
  EXPECT_TRUE(ReadSpezialDay(bert).Belegt);
  EXPECT_EQ(Names(), (Rows{"Anna", "Bert"}));
  EXPECT_EQ(NextReminder(false).Slot, bert);

  CommandAnswered(ID_TAG_LOESCHEN, IDOK);
  // Deleting clears Belegt and leaves the record in its slot, so it can still be read and Anna's
  // slot number stays valid.
  EXPECT_FALSE(ReadSpezialDay(bert).Belegt);
  EXPECT_TRUE(ReadSpezialDay(anna).Belegt);
  EXPECT_EQ(Names(), Rows{"Anna"});
  // It was the pending reminder: none is left.
  EXPECT_FALSE(NextReminder(false).IsPending());

  // Deleted meanwhile by another program: asked, then told, and the list
  // shows what the file holds.
  CSpezialDay gone = ReadSpezialDay(anna);
  gone.Belegt = 0;
  // Written straight to the file without telling the page, so the list still shows the row that is
  // selected next.
  ASSERT_TRUE(gone.WriteRecord());
  List().SelectRow(0);
  page.messages.clear();
  const auto ok = [](HWND box) { SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0); };
  // The boxes are modal and Command does not return until they close, so the answers must be lined
  // up beforehand: one for the question, one for the notice that the entry has changed.
  ModalDriver driver({ok, ok});
  Command(ID_TAG_LOESCHEN);
  EXPECT_FALSE(driver.GaveUp());
  ASSERT_EQ(page.messages.size(), 2u);
  EXPECT_EQ(page.messages[1].first, static_cast<UINT>(IDS_EINTRAG_GEAENDERT));
  EXPECT_TRUE(Names().empty());
}

TEST_F(SpecialDaysPageTest, CommandStatesFollowTheSelection) {
  AddSpezialDay({"Bert", CDatum(4, 5, 1990)});
  TestPage& page = Open();
  // Adding and printing need no selected row; changing and deleting do.
  for (UINT id : {ID_TAG_NEU, ID_GEBURTSTAGE_DRUCKEN}) EXPECT_TRUE(CommandEnabled(page, id)) << id;
  for (UINT id : {ID_TAG_AENDERN, ID_TAG_LOESCHEN}) EXPECT_FALSE(CommandEnabled(page, id)) << id;
  EXPECT_FALSE(CommandEnabled(page, ID_AUFGABE_NEU));
  List().SelectRow(0);
  for (UINT id : {ID_TAG_AENDERN, ID_TAG_LOESCHEN}) EXPECT_TRUE(CommandEnabled(page, id)) << id;
  // Commands of the frame's menu reach the page.
  SendCommand(frame_.Handle(), ID_TAG_AENDERN);
  // No onTag is set here; one recorded editor call is enough to show that the command arrived.
  EXPECT_EQ(editors_.tage.size(), 1u);
}

TEST_F(SpecialDaysPageTest, PrintsTheListUnderBirthdays) {
  AddSpezialDay({"Bert", CDatum(4, 5, 1990)});
  AddSpezialDay({"Anna", CDatum(1, 2, 2000), CSpezialDay::kHochzeitstag});
  TestPage& page = Open();
  PrintLog log;
  // The recorder replaces the printer with a page of 850 by 1100 pixels and must be in place
  // before the print command runs.
  page.SetPrintDevice(Recorder(log, 850, 1100));
  Command(ID_GEBURTSTAGE_DRUCKEN);
  EXPECT_EQ(log.orientation, printing::kPortrait);
  EXPECT_EQ(log.docName, L"Geburtstage");
  EXPECT_EQ(log.calls, (Rows{"StartDoc#1", "StartPage#1", "EndPage#1", "EndDoc#1"}));
  ASSERT_EQ(log.pages.size(), 1u);
  // The box around everything that is not white. Two days fill just the top of the page, so the
  // ink must end above 300 of the 1100 rows.
  const geo::Rect ink = InkBox(*log.pages[0], RGB(255, 255, 255));
  EXPECT_FALSE(ink.Empty());
  EXPECT_LT(ink.bottom, 300);
  EXPECT_TRUE(page.messages.empty());
}

}  // namespace
}  // namespace guitest
