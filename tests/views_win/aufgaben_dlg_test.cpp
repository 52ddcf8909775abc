// The task page on real windows in a hidden frame, on a private data folder
// with a fixed clock (10.05.2026): it lists every task of the file, sorted by
// the show-from date, and is driven as a user drives it (header clicks,
// double clicks, commands, the message boxes answered by button). Every
// change is read back from the file. The task dialog is stood in for by an
// IEntryEditors that fills the record as the user would type it.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calendar/aufgabe.h"
#include "res/resource.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/gui/page_support.h"
#include "tests/support/gui/print_recorder.h"
#include "tests/support/record_fixtures.h"
#include "tests/support/test_support.h"
#include "views/common/list_logic.h"
#include "views/tasks/aufgaben_dlg.h"

namespace guitest {
namespace {

using Rows = std::vector<std::string>;

// The page with its messages recorded on their way to the real box.
class TestPage : public CAufgabenDlg {
 public:
  // One message box the page wanted to show. The entries stand in the order of the boxes, so a
  // test can tell a question from the report after it.
  struct Message {
    UINT id;
    UINT flags;
    std::string text;  // filled-in messages only
  };
  std::vector<Message> messages;

 protected:
  // Recorded before the base call, because that call shows a modal box and returns only once it
  // has been answered.
  int ShowMessage(UINT stringId, UINT flags) override {
    messages.push_back({stringId, flags, std::string()});
    return CAufgabenDlg::ShowMessage(stringId, flags);
  }
  // The markup arrives with its values already filled in, so tests can compare the finished
  // wording.
  int ShowFilledMessage(UINT stringId, const std::string& markup, UINT flags) override {
    messages.push_back({stringId, flags, markup});
    return CAufgabenDlg::ShowFilledMessage(stringId, markup, flags);
  }
};

// The helpers go through page_ on every call and so follow the page opened last. They need an
// Open() before their first use.
class TaskPageTest : public ListPageTest<TestPage> {
 protected:
  CMarkupListCtrl& List() { return page_->TaskList(); }
  Rows Names() { return ColumnTexts(List(), taskpage::kColAufgabe); }
  // Finds a row by its name, so a test does not depend on the sort order. Returns the first match,
  // or -1 if no row has the name.
  int RowOf(const std::string& name) {
    const Rows names = Names();
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(TaskPageTest, OpeningListsEveryTaskSortedByShowFromDateWithItsMarkupAndSymbol) {
  const int spaeter = AddAufgabe({"Später", CDatum(20, 5, 2026)});
  const int steuer = AddAufgabe({"Steuer", CDatum(), CDatum(31, 5, 2026), 1, 0, "Belege sammeln"});
  const int fertig = AddAufgabe({"Fertig", CDatum(1, 5, 2026), CDatum(), 1, 1, "war wichtig"});
  const int fenster = AddAufgabe({"Fenster", CDatum(3, 5, 2026), CDatum(15, 5, 2026)});
  AddAufgabe({"Gelöscht", CDatum(2, 5, 2026)});
  CAufgabe freed;
  // Slots count from 0, so the fifth task added is slot 4. Clearing Belegt frees the slot but
  // leaves the record in the file, and the page must skip it.
  ASSERT_TRUE(freed.ReadAt(4));
  freed.Belegt = 0;
  ASSERT_TRUE(freed.WriteRecord());

  TestPage& page = Open();
  CMarkupListCtrl& list = List();
  ASSERT_EQ(list.GetItemCount(), 4);
  // Open tasks are bold, important open ones also red, and done ones plain even if they are
  // important, as "Fertig" is. A missing show-from date reads "sofort" and sorts first. Empty
  // cells of open tasks keep their markup.
  const std::vector<Rows> rows = {
      {"<b><red>sofort", "<b><red>Steuer", "<b><red>31.05.2026", "<b><red>Belege sammeln"},
      {"01.05.2026", "Fertig", "", "war wichtig"},
      {"<b>03.05.2026", "<b>Fenster", "<b>15.05.2026", "<b>"},
      {"<b>20.05.2026", "<b>Später", "<b>", "<b>"},
  };
  // The file slots in the order of the rows shown, which differs from the order in which the tasks
  // were added.
  const int slots[] = {steuer, fertig, fenster, spaeter};
  // The done symbol wins over the important one: "Fertig" is both. -1 stands for a row without a
  // symbol.
  const int images[] = {CAufgabe::kSymbolWichtig, CAufgabe::kSymbolErledigt, -1, -1};
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    for (int column = 0; column < 4; ++column)
      EXPECT_EQ(list.GetItemText(row, column), rows[static_cast<size_t>(row)][static_cast<size_t>(column)]);
    // Rows carry the records' stable numbers.
    EXPECT_EQ(list.GetItemData(row), ReadAufgabe(slots[row]).Nummer);
    EXPECT_EQ(list.GetRowImage(row), images[row]);
  }

  const Rows headers = {"Anzeigen ab", "Aufgabe", "Erledigen bis", "Notiz"};
  const int sortTypes[] = {lists::kSortDate, lists::kSortText, lists::kSortDate, lists::kSortText};
  const int formats[] = {LVCFMT_LEFT, LVCFMT_LEFT, LVCFMT_CENTER, LVCFMT_LEFT};
  ASSERT_EQ(list.ColumnCount(), 4);
  int widths = 0;
  for (int column = 0; column < 4; ++column) {
    SCOPED_TRACE(column);
    EXPECT_EQ(list.GetColumnHeading(column), headers[static_cast<size_t>(column)]);
    EXPECT_EQ(list.GetSortType(column), sortTypes[column]);
    EXPECT_EQ(list.GetColumnFormat(column) & LVCFMT_JUSTIFYMASK, formats[column]);
    widths += list.GetColumnWidth(column);
  }
  // Sized to the cells, the extra width shared among all columns.
  EXPECT_EQ(list.StretchColumn(), -1);
  // The columns together fill the client width. The small tolerance leaves room for rounding when
  // the extra width is shared out.
  EXPECT_NEAR(widths, list.ClientRect().right, 4);
  EXPECT_GT(list.GetColumnWidth(3), list.GetColumnWidth(2));
  EXPECT_TRUE(list.Style() & WS_BORDER);
  EXPECT_TRUE(list.Style() & LVS_OWNERDRAWFIXED);
  EXPECT_EQ(list.ContextMenuId(), static_cast<UINT>(IDR_MENU_AUFGABEN));
  EXPECT_EQ(page.NavigationList().NextSelectedRow(-1), kNavAufgaben);
  EXPECT_EQ(page.MenuNumber(), static_cast<UINT>(IDR_MENU_HAUPT));
  EXPECT_EQ(page.ToolbarNumber(), static_cast<UINT>(IDR_TOOLBAR_AUFGABEN));
  EXPECT_TRUE(page.messages.empty());
  // The frame is shown before the page, since a child window is not visible while its parent is
  // hidden. SW_SHOWNA shows them without taking the focus, and the picture is taken only after
  // both the page and its list have painted.
  frame_.ShowWindow(SW_SHOWNA);
  page.ShowWindow(SW_SHOWNA);
  PumpUntilPainted(page.Handle());
  PumpUntilPainted(List().Handle());
  SaveShot(frame_.Handle(), "page_aufgaben.bmp");
}

TEST_F(TaskPageTest, HeaderClicksSortDatesByDateAndTextsWithoutRegardToCase) {
  // The four tasks are chosen so that each column gives a different order from the others, and so
  // that comparing dates as text would give a wrong one.
  AddAufgabe({"zahnbürste", CDatum(1, 5, 2026), CDatum(2, 1, 2027)});
  AddAufgabe({"Äpfel", CDatum(), CDatum(9, 12, 2026)});
  AddAufgabe({"Brot", CDatum(28, 4, 2026)});
  AddAufgabe({"apfelsaft", CDatum(1, 4, 2026), CDatum(10, 12, 2026), 1, 1});
  Open();
  EXPECT_EQ(Names(), (Rows{"Äpfel", "apfelsaft", "Brot", "zahnbürste"}));

  ClickHeader(List(), taskpage::kColAufgabe);
  EXPECT_EQ(List().SortColumn(), taskpage::kColAufgabe);
  // Case is ignored, but an umlaut is not sorted with its base letter: "Äpfel" comes after
  // "zahnbürste".
  EXPECT_EQ(Names(), (Rows{"apfelsaft", "Brot", "zahnbürste", "Äpfel"}));

  // Due dates: none first, then by date across the year's end.
  ClickHeader(List(), taskpage::kColErledigenBis);
  // Compared as text, 02.01.2027 would come before 09.12.2026. By date the order is none,
  // 9.12.2026, 10.12.2026, 2.1.2027.
  EXPECT_EQ(Names(), (Rows{"Brot", "Äpfel", "apfelsaft", "zahnbürste"}));

  ClickHeader(List(), taskpage::kColAnzeigenAb);
  EXPECT_EQ(Names(), (Rows{"Äpfel", "apfelsaft", "Brot", "zahnbürste"}));
}

TEST_F(TaskPageTest, NewTaskIsAddedFromTheDialogAndStandsLastUntilRefilled) {
  AddAufgabe({"Fenster", CDatum(3, 5, 2026)});
  Open();
  // Plays the user's part in the dialog: it changes the record it is given, and returning true
  // stands for OK.
  editors_.onAufgabe = [](CAufgabe& t) {
    t.SetName("Antrag");
    t.AnzeigenAb = CDatum();
    t.Wichtig = 1;
    t.SetNotiz("Formular\r\nholen");
    return true;
  };
  Command(ID_AUFGABE_NEU);
  // The fake editors keep the record as it was handed in, before the hook changed it. So the date
  // checked below is the page's default and not the empty one typed in.
  ASSERT_EQ(editors_.aufgaben.size(), 1u);
  EXPECT_TRUE(editors_.news[0]);
  // The dialog belongs to the frame and not to the page, which is only a child window.
  EXPECT_EQ(editors_.owners[0], frame_.Handle());
  // A fresh record as the dialog gets it: shown from today.
  EXPECT_EQ(editors_.aufgaben[0].AnzeigenAb, CDatum(10, 5, 2026));

  // "Fenster" took slot 0, so the new record is read from slot 1.
  const CAufgabe stored = ReadAufgabe(1);
  EXPECT_TRUE(stored.Belegt);
  EXPECT_EQ(stored.GetName(), "Antrag");
  EXPECT_EQ(stored.GetNotiz(), "Formular – holen");
  EXPECT_TRUE(stored.AnzeigenAb.IsEmpty());
  // Appended, although "sofort" sorts first.
  EXPECT_EQ(Names(), (Rows{"Fenster", "Antrag"}));
  EXPECT_EQ(List().GetItemText(1, 0), "<b><red>sofort");
  // The note's line break is a visible separator in the list.
  EXPECT_EQ(List().GetItemText(1, 3), "<b><red>Formular – holen");
  EXPECT_EQ(List().GetItemData(1), stored.Nummer);
  EXPECT_EQ(List().GetRowImage(1), CAufgabe::kSymbolWichtig);

  // Cancelled: nothing written, nothing listed.
  editors_.onAufgabe = [](CAufgabe& t) {
    t.SetName("Verworfen");
    return false;
  };
  Command(ID_AUFGABE_NEU);
  EXPECT_EQ(CAufgabe().GetRecordCount(), 2);
  EXPECT_EQ(List().GetItemCount(), 2);

  // Shown again: sorted in.
  Open();
  EXPECT_EQ(Names(), (Rows{"Antrag", "Fenster"}));
}

TEST_F(TaskPageTest, DoubleClickChangesTheTaskAndRewritesItsRow) {
  const int fenster = AddAufgabe({"Fenster", CDatum(3, 5, 2026)});
  const int steuer = AddAufgabe({"Steuer", CDatum(4, 5, 2026)});
  Open();
  editors_.onAufgabe = [](CAufgabe& t) {
    t.SetName("Steuererklärung");
    t.ErledigenBis = CDatum(31, 7, 2026);
    t.Wichtig = 1;
    return true;
  };
  // Row 1 is "Steuer", as 4.5 sorts after 3.5.
  DoubleClickRow(List(), 1);
  ASSERT_EQ(editors_.aufgaben.size(), 1u);
  EXPECT_FALSE(editors_.news[0]);
  EXPECT_EQ(editors_.aufgaben[0].GetName(), "Steuer");
  // The record has to reach the dialog with its slot number, or the change could not go back to
  // the same place in the file.
  EXPECT_EQ(editors_.aufgaben[0].Dnr, steuer);

  const CAufgabe stored = ReadAufgabe(steuer);
  EXPECT_EQ(stored.GetName(), "Steuererklärung");
  EXPECT_EQ(stored.ErledigenBis, CDatum(31, 7, 2026));
  EXPECT_EQ(stored.Wichtig, 1);
  EXPECT_EQ(List().GetItemText(1, taskpage::kColAufgabe), "<b><red>Steuererklärung");
  EXPECT_EQ(List().GetItemText(1, taskpage::kColErledigenBis), "<b><red>31.07.2026");
  EXPECT_EQ(List().GetRowImage(1), CAufgabe::kSymbolWichtig);
  // The neighbouring record must stay untouched by the rewrite.
  EXPECT_EQ(ReadAufgabe(fenster).GetName(), "Fenster");

  // Cancelled: file and row stay.
  editors_.onAufgabe = [](CAufgabe& t) {
    t.SetName("Nichts");
    return false;
  };
  List().SelectRow(0);
  Command(ID_AUFGABE_AENDERN);
  // The count shows that the dialog did open and was cancelled; otherwise the unchanged record
  // below would prove nothing.
  EXPECT_EQ(editors_.aufgaben.size(), 2u);
  EXPECT_EQ(ReadAufgabe(fenster).GetName(), "Fenster");
  EXPECT_EQ(List().GetItemText(0, taskpage::kColAufgabe), "<b>Fenster");

  // Deleted meanwhile by another program: the dialog does not open, the
  // user is told and the list shows what the file holds; done and change
  // on it write nothing.
  for (UINT id : {ID_AUFGABE_AENDERN, ID_AUFGABE_ERLEDIGT}) {
    SCOPED_TRACE(id);
    TestPage& fresh = Open();
    ASSERT_EQ(Names(), (Rows{"Fenster", "Steuererklärung"}));
    CAufgabe gone = ReadAufgabe(fenster);
    gone.Belegt = 0;
    ASSERT_TRUE(gone.WriteRecord());
    List().SelectRow(0);
    // The command shows a modal box and would not return by itself, so the answer is arranged
    // together with it.
    CommandAnswered(id, IDOK);
    ASSERT_EQ(fresh.messages.size(), 1u);
    EXPECT_EQ(fresh.messages[0].id, static_cast<UINT>(IDS_EINTRAG_GEAENDERT));
    EXPECT_EQ(Names(), Rows{"Steuererklärung"});
    EXPECT_FALSE(ReadAufgabe(fenster).Belegt);
    EXPECT_EQ(ReadAufgabe(fenster).Erledigt, 0);
    gone.Belegt = 1;
    ASSERT_TRUE(gone.WriteRecord());
  }
  // Still the two calls from before: neither pass reached the dialog.
  EXPECT_EQ(editors_.aufgaben.size(), 2u);
}

TEST_F(TaskPageTest, DoneKeepsThePlainRowAndDeletingAllDoneAsksFirstAndReports) {
  const int fenster = AddAufgabe({"Fenster", CDatum(3, 5, 2026), CDatum(), 1});
  const int alt = AddAufgabe({"Alt", CDatum(1, 4, 2026), CDatum(), 0, 1});
  const int steuer = AddAufgabe({"Steuer", CDatum()});
  TestPage& page = Open();
  ASSERT_EQ(Names(), (Rows{"Steuer", "Alt", "Fenster"}));

  // Row 2 is "Fenster": no date comes first, then 1.4, then 3.5.
  List().SelectRow(2);
  Command(ID_AUFGABE_ERLEDIGT);
  EXPECT_EQ(ReadAufgabe(fenster).Erledigt, 1);
  // Marking a task as done leaves its important flag in the file; only the way the row is shown
  // changes.
  EXPECT_EQ(ReadAufgabe(fenster).Wichtig, 1);
  EXPECT_EQ(Names(), (Rows{"Steuer", "Alt", "Fenster"}));
  // No cell may keep any markup, so the bold and red of the open task must both be gone.
  for (int column = 0; column < 4; ++column) EXPECT_EQ(List().GetItemText(2, column).find('<'), std::string::npos);
  EXPECT_EQ(List().GetRowImage(2), CAufgabe::kSymbolErledigt);
  EXPECT_TRUE(page.messages.empty());

  // Asked first, with "Abbrechen" as the default: Enter deletes nothing.
  {
    // The driver has to exist before the command is sent, because the command does not return
    // while the box is open. Its step presses Enter in that box.
    ModalDriver enter({[](HWND box) { PressEnter(box); }});
    Command(ID_AUFGABEN_AUFRAEUMEN);
    EXPECT_EQ(enter.StepsRun(), 1u);
    EXPECT_FALSE(enter.GaveUp());
  }
  ASSERT_EQ(page.messages.size(), 1u);
  EXPECT_EQ(page.messages[0].id, static_cast<UINT>(IDS_ERLEDIGTE_LOESCHEN));
  EXPECT_EQ(page.messages[0].flags, static_cast<UINT>(MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2));
  EXPECT_TRUE(ReadAufgabe(fenster).Belegt);
  EXPECT_TRUE(ReadAufgabe(alt).Belegt);
  EXPECT_EQ(List().GetItemCount(), 3);

  // OK: both done tasks go, the list is filled again, the number is told.
  page.messages.clear();
  // Two steps for two boxes: the first confirms the question, the second closes the report.
  ModalDriver driver({[](HWND box) { SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0); },
                      [](HWND box) { SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0); }});
  Command(ID_AUFGABEN_AUFRAEUMEN);
  EXPECT_EQ(driver.StepsRun(), 2u);
  EXPECT_FALSE(driver.GaveUp());
  ASSERT_EQ(page.messages.size(), 2u);
  EXPECT_EQ(page.messages[1].id, static_cast<UINT>(IDS_AUFGABEN_GELOESCHT));
  EXPECT_EQ(page.messages[1].flags, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
  EXPECT_EQ(page.messages[1].text,
            "<strong>Aufgaben gelöscht</strong><br>Es wurden 2 erledigte Aufgaben gelöscht.");
  EXPECT_FALSE(ReadAufgabe(fenster).Belegt);
  EXPECT_FALSE(ReadAufgabe(alt).Belegt);
  EXPECT_TRUE(ReadAufgabe(steuer).Belegt);
  EXPECT_EQ(Names(), Rows{"Steuer"});
  // After the refill the remaining row must still carry the number of its own record, since the
  // rows above it are gone.
  EXPECT_EQ(List().GetItemData(0), ReadAufgabe(steuer).Nummer);
}

// The report agrees with its number: one task, three tasks.
TEST_F(TaskPageTest, TheReportOfDeletedDoneTasksAgreesWithTheirNumber) {
  struct Case {
    int done;
    const char* report;
  } cases[] = {
      {1, "<strong>Aufgabe gelöscht</strong><br>Es wurde 1 erledigte Aufgabe gelöscht."},
      {3, "<strong>Aufgaben gelöscht</strong><br>Es wurden 3 erledigte Aufgaben gelöscht."},
  };
  // Both passes use the same file. The second must report 3 and not 4, so the task deleted in the
  // first pass is not counted again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.done);
    for (int i = 0; i < c.done; ++i) AddAufgabe({"Erledigt " + std::to_string(i), CDatum(3, 5, 2026), CDatum(), 0, 1});
    // The page is opened after the tasks are added, because it fills its list when it opens.
    TestPage& page = Open();
    ModalDriver driver({[](HWND box) { SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0); },
                        [](HWND box) { SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0); }});
    Command(ID_AUFGABEN_AUFRAEUMEN);
    EXPECT_FALSE(driver.GaveUp());
    ASSERT_EQ(page.messages.size(), 2u);
    EXPECT_EQ(page.messages[1].text, c.report);
  }
}

TEST_F(TaskPageTest, DeletingAllDoneWithoutDoneTasksOnlySaysSo) {
  const int steuer = AddAufgabe({"Steuer", CDatum()});
  TestPage& page = Open();
  // One answer is enough, as no question comes first when there is nothing to delete.
  CommandAnswered(ID_AUFGABEN_AUFRAEUMEN, IDOK);
  ASSERT_EQ(page.messages.size(), 1u);
  EXPECT_EQ(page.messages[0].id, static_cast<UINT>(IDS_KEINE_ERLEDIGTEN));
  EXPECT_EQ(page.messages[0].flags, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
  EXPECT_TRUE(ReadAufgabe(steuer).Belegt);
  EXPECT_EQ(Names(), Rows{"Steuer"});
}

TEST_F(TaskPageTest, DeleteAsksAndCancelChangesNothing) {
  const int fenster = AddAufgabe({"Fenster", CDatum(3, 5, 2026)});
  const int steuer = AddAufgabe({"Steuer", CDatum(4, 5, 2026)});
  TestPage& page = Open();
  // Selected once for both commands below: cancelling must keep the selection, as the second
  // command relies on it.
  List().SelectRow(RowOf("Steuer"));
  CommandAnswered(ID_AUFGABE_LOESCHEN, IDCANCEL);
  ASSERT_EQ(page.messages.size(), 1u);
  EXPECT_EQ(page.messages[0].id, static_cast<UINT>(IDS_AUFGABE_LOESCHEN));
  EXPECT_EQ(page.messages[0].flags, static_cast<UINT>(MB_OKCANCEL | MB_DEFBUTTON2));
  EXPECT_TRUE(ReadAufgabe(steuer).Belegt);
  EXPECT_EQ(Names(), (Rows{"Fenster", "Steuer"}));

  CommandAnswered(ID_AUFGABE_LOESCHEN, IDOK);
  EXPECT_FALSE(ReadAufgabe(steuer).Belegt);
  EXPECT_TRUE(ReadAufgabe(fenster).Belegt);
  EXPECT_EQ(Names(), Rows{"Fenster"});
  // No row is selected after the deletion, so repeating the command cannot hit the task that moved
  // up.
  EXPECT_EQ(page.SelectedRow(), -1);
}

TEST_F(TaskPageTest, CommandStatesFollowTheSelectionAndTheContextMenuReachesThePage) {
  AddAufgabe({"Fenster", CDatum(3, 5, 2026)});
  TestPage& page = Open();
  // These three commands work without a selected row. The three checked next act on one task and
  // stay disabled until a row is selected.
  for (UINT id : {ID_AUFGABE_NEU, ID_AUFGABEN_AUFRAEUMEN, ID_AUFGABEN_DRUCKEN}) EXPECT_TRUE(CommandEnabled(page, id)) << id;
  for (UINT id : {ID_AUFGABE_AENDERN, ID_AUFGABE_LOESCHEN, ID_AUFGABE_ERLEDIGT})
    EXPECT_FALSE(CommandEnabled(page, id)) << id;
  // Not a command of this page.
  EXPECT_FALSE(CommandEnabled(page, ID_TERMIN_NEU));
  List().SelectRow(0);
  for (UINT id : {ID_AUFGABE_AENDERN, ID_AUFGABE_LOESCHEN, ID_AUFGABE_ERLEDIGT})
    EXPECT_TRUE(CommandEnabled(page, id)) << id;

  // The context menu's commands go to the frame, which hands them on.
  editors_.onAufgabe = [](CAufgabe&) { return false; };
  // Sent to the frame and not to the page, so the dialog opens only if the frame passes the
  // command on.
  SendCommand(frame_.Handle(), ID_AUFGABE_AENDERN);
  ASSERT_EQ(editors_.aufgaben.size(), 1u);
  EXPECT_EQ(editors_.aufgaben[0].GetName(), "Fenster");
}

TEST_F(TaskPageTest, PrintsTheListUnderTodaysTitle) {
  AddAufgabe({"Steuer", CDatum(), CDatum(31, 5, 2026), 1});
  AddAufgabe({"Fenster", CDatum(3, 5, 2026)});
  TestPage& page = Open();
  PrintLog log;
  // The recorder takes the printer's place with a page of 850 by 1100 and logs the calls made on
  // it.
  page.SetPrintDevice(Recorder(log, 850, 1100));
  Command(ID_AUFGABEN_DRUCKEN);
  EXPECT_EQ(log.orientation, printing::kPortrait);
  // The date in the title comes from the fixed clock, so it is the same on every run.
  EXPECT_EQ(log.docName, L"Aufgabenliste am 10.05.2026");
  EXPECT_EQ(log.calls, (Rows{"StartDoc#1", "StartPage#1", "EndPage#1", "EndDoc#1"}));
  ASSERT_EQ(log.pages.size(), 1u);
  // Header, separator, titles and two rows: ink in the top part only.
  const geo::Rect ink = InkBox(*log.pages[0], RGB(255, 255, 255));
  EXPECT_FALSE(ink.Empty());
  EXPECT_LT(ink.bottom, 300);

  // An empty list prints nothing and asks for no printer.
  List().DeleteAllItems();
  PrintLog empty;
  page.SetPrintDevice(Recorder(empty, 850, 1100));
  Command(ID_AUFGABEN_DRUCKEN);
  // Not even a device is made, so the check for an empty list comes before the printer is asked
  // for.
  EXPECT_EQ(empty.devicesMade, 0);
  EXPECT_TRUE(empty.calls.empty());
  EXPECT_TRUE(page.messages.empty());
}

}  // namespace
}  // namespace guitest
