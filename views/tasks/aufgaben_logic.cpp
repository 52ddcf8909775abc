/*
 * Builds the texts of the task page and walks the task file for its done tasks. TaskCells puts one
 * prefix from CellPrefix before each cell of a row, while PrintTitle and WithNumber share
 * ReplaceFirst to fill their formats. CountDoneTasks and DeleteDoneTasks each open their own pass
 * over the file, so their numbers can differ when records change in between.
 */
#include "views/tasks/aufgaben_logic.h"

#include "calendar/aufgabe.h"
#include "calendar/data_files.h"
#include "calendar/eintrag.h"
#include "views/common/list_logic.h"

namespace taskpage {

namespace {

// The replaced length is fixed at 2, so the placeholder must be two characters long, like "%s" or
// "%d". A format without it comes back unchanged.
std::string ReplaceFirst(const std::string& format, const char* placeholder, const std::string& value) {
  std::string text = format;
  const size_t at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, 2, value);
  return text;
}

}  // namespace

std::string CellPrefix(const CAufgabe& task) {
  if (task.Erledigt) return std::string();
  return task.Wichtig ? "<b><red>" : "<b>";
}

RowCells TaskCells(const CAufgabe& task, const std::string& sofort) {
  const std::string prefix = CellPrefix(task);
  RowCells cells;
  cells[kColAnzeigenAb] = prefix + (task.AnzeigenAb.IsEmpty() ? sofort : task.AnzeigenAb.Format());
  cells[kColAufgabe] = prefix + lists::CellLiteral(task.GetName());
  cells[kColErledigenBis] = prefix + task.ErledigenBis.Format();
  cells[kColNotiz] = prefix + lists::CellLiteral(task.GetNotiz());
  return cells;
}

std::string PrintTitle(const std::string& format, const CDatum& today) {
  return ReplaceFirst(format, "%s", today.Format());
}

std::string WithNumber(const std::string& format, int number) {
  return ReplaceFirst(format, "%d", std::to_string(number));
}

int CountDoneTasks() {
  int count = 0;
  CAufgabe task;
  CRecordPass pass(AufgabenFile());
  while (pass.Next(task))
    if (task.Erledigt) ++count;
  return count;
}

int DeleteDoneTasks() {
  int count = 0;
  CAufgabe task;
  CRecordFile& file = AufgabenFile();
  CRecordPass pass(file);
  CAufgabe current;
  while (pass.Next(task)) {
    if (!task.Erledigt) continue;
    // Deleted only while it is still the done task the pass read: another
    // program may have reopened or changed it since. A slot that could not
    // be written keeps its task and is not counted.
    const auto still = [](CRecord& r) {
      if (!static_cast<CAufgabe&>(r).Erledigt) return false;
      r.Belegt = 0;
      return true;
    };
    // The reference comes from the copy the pass read into `task`; `current` is a separate buffer,
    // so the change does not work on the pass's own record.
    if (AendereEintrag(file, RefOf(task, &pass), current, still) == EintragStatus::kOk) ++count;
  }
  return count;
}

}  // namespace taskpage
