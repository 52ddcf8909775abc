#pragma once
// What the task page computes without a window: the cells of a task's row
// with their markup, the print title, the message after deleting the done
// tasks, and the passes over the task file that count and delete them.
#include <array>
#include <string>

#include "calendar/datum.h"

class CAufgabe;

namespace taskpage {

enum Column { kColAnzeigenAb = 0, kColAufgabe = 1, kColErledigenBis = 2, kColNotiz = 3 };
constexpr int kColumnCount = 4;
using RowCells = std::array<std::string, kColumnCount>;

// What every cell of the row starts with: "<b>" while open, "<b><red>"
// while open and important, nothing once done.
std::string CellPrefix(const CAufgabe& task);

// Show-from date (or `sofort` without one), name, due date (empty without
// one) and note, each after the row's prefix; the user's texts show as
// typed whatever they start with.
RowCells TaskCells(const CAufgabe& task, const std::string& sofort);

// The format's first "%s" replaced by the date as "dd.mm.yyyy"
// ("Aufgabenliste am %s").
std::string PrintTitle(const std::string& format, const CDatum& today);
// The format's first "%d" replaced by the number.
std::string WithNumber(const std::string& format, int number);

// Done tasks in the task file.
int CountDoneTasks();
// Frees every done task of the task file; the number freed.
int DeleteDoneTasks();

}  // namespace taskpage
