// The task page's computations without a window: the cells of a row with
// their markup, the print title, the filled message, and the passes that
// count and delete the done tasks in a private data folder.
#include "views/tasks/aufgaben_logic.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar/aufgabe.h"
#include "tests/support/test_support.h"
#include "views/common/list_logic.h"

namespace {

using taskpage::RowCells;

// Builds a task in memory only; it reaches the data folder when a test calls AddRecord on it. A
// default CDatum() for ab or bis stands for no date.
CAufgabe Task(const std::string& name, const CDatum& ab, const CDatum& bis, int wichtig, int erledigt,
              const std::string& notiz = "") {
  CAufgabe task;
  task.Init();
  task.SetName(name);
  task.SetNotiz(notiz);
  task.AnzeigenAb = ab;
  task.ErledigenBis = bis;
  task.Wichtig = wichtig;
  task.Erledigt = erledigt;
  return task;
}

// Cells come in the order show-from date, name, due date, note. Being done outranks being
// important: the task with both flags set expects no markup at all.
TEST(AufgabenLogic, EveryCellOfAnOpenTaskIsBoldImportantOnesRedDoneOnesPlain) {
  struct Case {
    const char* what;
    CAufgabe task;
    RowCells cells;
  };
  // The markup does not depend on the cell having text, so an open important task without due date
  // or note still expects "<b><red>" in those two cells, bold before red.
  const Case cases[] = {
      {"open", Task("Steuer", CDatum(3, 5, 2026), CDatum(31, 5, 2026), 0, 0, "Belege"),
       {"<b>03.05.2026", "<b>Steuer", "<b>31.05.2026", "<b>Belege"}},
      {"open and important", Task("Steuer", CDatum(3, 5, 2026), CDatum(), 1, 0),
       {"<b><red>03.05.2026", "<b><red>Steuer", "<b><red>", "<b><red>"}},
      {"done and important", Task("Steuer", CDatum(), CDatum(1, 1, 2027), 1, 1, "x"),
       {"sofort", "Steuer", "01.01.2027", "x"}},
      {"done", Task("Steuer", CDatum(9, 12, 2026), CDatum(), 0, 1), {"09.12.2026", "Steuer", "", ""}},
      {"no show-from date", Task("Fenster", CDatum(), CDatum(), 0, 0), {"<b>sofort", "<b>Fenster", "<b>", "<b>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(taskpage::TaskCells(c.task, "sofort"), c.cells);
  }
}

TEST(AufgabenLogic, UserTextShowsAsTypedEvenWhenItLooksLikeATag) {
  // Open and done: the control must show the name and note, not read tags.
  for (int erledigt : {0, 1}) {
    SCOPED_TRACE(erledigt);
    // The open task's name cell carries the page's own bold tag in front of a name that itself
    // starts like a tag. Parsing must take off the first and keep the second, so bold follows
    // erledigt and the colour stays Default.
    const RowCells cells =
        taskpage::TaskCells(Task("<red>Rot", CDatum(), CDatum(), 0, erledigt, "<b>fett"), "sofort");
    const lists::CellMarkup name = lists::ParseCell(cells[taskpage::kColAufgabe]);
    EXPECT_EQ(name.text, "<red>Rot");
    EXPECT_EQ(name.colour, lists::CellColour::Default);
    EXPECT_EQ(name.bold, erledigt == 0);
    EXPECT_EQ(lists::ParseCell(cells[taskpage::kColNotiz]).text, "<b>fett");
    EXPECT_EQ(lists::StripCellTags(cells[taskpage::kColAufgabe]), "<red>Rot");
  }
}

// Column 0 mixes a word with dates, so the date sort has to rank text that is no date. Checking
// both directions catches a comparison that always answers with the same sign.
TEST(AufgabenLogic, SofortSortsBeforeEveryDateInTheShowFromColumn) {
  const std::string sofort =
      lists::StripCellTags(taskpage::TaskCells(Task("a", CDatum(), CDatum(), 0, 0), "sofort")[0]);
  const std::string dated =
      lists::StripCellTags(taskpage::TaskCells(Task("b", CDatum(1, 1, 2000), CDatum(), 0, 0), "sofort")[0]);
  EXPECT_LT(lists::CompareCells(lists::kSortDate, sofort, dated), 0);
  EXPECT_GT(lists::CompareCells(lists::kSortDate, dated, sofort), 0);
}

TEST(AufgabenLogic, TitleAndMessageAreFilledIn) {
  EXPECT_EQ(taskpage::PrintTitle("Aufgabenliste am %s", CDatum(7, 3, 2026)), "Aufgabenliste am 07.03.2026");
  EXPECT_EQ(taskpage::PrintTitle("Ohne Platzhalter", CDatum(7, 3, 2026)), "Ohne Platzhalter");
  EXPECT_EQ(taskpage::WithNumber("Es wurden %d erledigte Aufgaben gelöscht.", 12),
            "Es wurden 12 erledigte Aufgaben gelöscht.");
  // Only the first placeholder is filled; a second one stays as text.
  EXPECT_EQ(taskpage::WithNumber("%d und %d", 3), "3 und %d");
}

class DoneTasksTest : public DataFolderTest {};

TEST_F(DoneTasksTest, DeletingFreesOnlyTheDoneTasksAndCountsThem) {
  EXPECT_EQ(taskpage::CountDoneTasks(), 0);
  EXPECT_EQ(taskpage::DeleteDoneTasks(), 0);

  // Open and done tasks alternate at first, so the delete pass must step over an open one between
  // two done ones. The array index is later used as the slot number.
  const struct {
    const char* name;
    int erledigt;
  } tasks[] = {{"Offen 1", 0}, {"Fertig 1", 1}, {"Offen 2", 0}, {"Fertig 2", 1}, {"Fertig 3", 1}};
  for (const auto& t : tasks) {
    CAufgabe task = Task(t.name, CDatum(), CDatum(), 0, t.erledigt);
    ASSERT_TRUE(task.AddRecord());
  }
  // A freed done task is not counted again.
  CAufgabe freed = Task("Schon weg", CDatum(), CDatum(), 0, 1);
  ASSERT_TRUE(freed.AddRecord());
  // Erledigt stays 1 in this record, so a count that ignored Belegt would give 4 below instead of
  // 3.
  freed.Belegt = 0;
  ASSERT_TRUE(freed.WriteRecord());

  EXPECT_EQ(taskpage::CountDoneTasks(), 3);
  EXPECT_EQ(taskpage::DeleteDoneTasks(), 3);
  EXPECT_EQ(taskpage::CountDoneTasks(), 0);
  // Deleting clears Belegt and leaves the records in their slots, so slots 0 to 4 can still be
  // read in the order they were added. The task freed by hand came sixth and lies outside this
  // loop.
  for (int slot = 0; slot < 5; ++slot) {
    SCOPED_TRACE(tasks[slot].name);
    CAufgabe stored;
    ASSERT_TRUE(stored.ReadAt(slot));
    EXPECT_EQ(stored.Belegt != 0, tasks[slot].erledigt == 0);
    if (!tasks[slot].erledigt) {
      EXPECT_EQ(stored.GetName(), tasks[slot].name);
    }
  }
  // Counting and deleting report through their return values alone and show no message of their
  // own.
  EXPECT_TRUE(ui_.messages.empty());
}

}  // namespace
