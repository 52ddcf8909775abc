// The day page's computations without a window: header and print titles,
// the header bar's days, the times of a new appointment, which tasks the
// list holds, and the places of the controls after a resize.
#include "views/day/tages_logic.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar/aufgabe.h"

namespace {

using daypage::NewAppointmentTimes;

// Starts with Monday; the header's own text depends on this order.
const daypage::WeekdayNames kNames = {"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                                         "Freitag", "Samstag",  "Sonntag"};

std::string Hm(const CZeit& z) {
  char buf[8];
  // Five characters and the closing zero fit into the 8 bytes, and snprintf cuts off anything
  // longer. A time that is not set comes back as "--", so it cannot be mistaken for midnight.
  std::snprintf(buf, sizeof buf, "%02d:%02d", z.GetHour(), z.GetMinute());
  return z.IsNone() ? "--" : buf;
}

TEST(TagesLogic, HeaderNamesTheDaysAroundTheDate) {
  struct Case {
    CDatum date;
    const char* header;
  };
  // The bar signs separate the three parts of the header, previous day, title and next day. The
  // day number has no leading zero, the neighbours' names wrap around the week, as on Monday with
  // Sonntag before it, and an empty date gives an empty text.
  const Case cases[] = {
      {CDatum(12, 3, 2004), "< Donnerstag|<center>Freitag, 12 März 2004|Samstag >"},
      {CDatum(1, 1, 2024), "< Sonntag|<center>Montag, 1 Januar 2024|Dienstag >"},
      {CDatum(31, 12, 2023), "< Samstag|<center>Sonntag, 31 Dezember 2023|Montag >"},
      {CDatum(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date.Format());
    EXPECT_EQ(daypage::HeaderText(c.date, kNames), c.header);
  }
  // The printed title is the middle part alone, without the tag for centring.
  EXPECT_EQ(daypage::PrintTitle(CDatum(12, 3, 2004), kNames), "Freitag, 12 März 2004");
}

TEST(TagesLogic, HeaderClickMovesOneDayAcrossMonthsAndYears) {
  struct Case {
    CDatum from;
    int part;
    CDatum to;
  };
  // Only the two outer parts move the date. The title and -1, which is none of the parts, give it
  // back unchanged.
  const Case cases[] = {
      {CDatum(1, 1, 2024), daypage::kHeaderPrevious, CDatum(31, 12, 2023)},
      {CDatum(31, 12, 2023), daypage::kHeaderNext, CDatum(1, 1, 2024)},
      {CDatum(28, 2, 2024), daypage::kHeaderNext, CDatum(29, 2, 2024)},
      {CDatum(1, 3, 2023), daypage::kHeaderPrevious, CDatum(28, 2, 2023)},
      {CDatum(12, 3, 2004), daypage::kHeaderTitle, CDatum(12, 3, 2004)},
      {CDatum(12, 3, 2004), -1, CDatum(12, 3, 2004)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from.Format() + " part " + std::to_string(c.part));
    EXPECT_EQ(daypage::DateAfterHeaderClick(c.from, c.part), c.to);
  }
}

TEST(TagesLogic, NewAppointmentStartsAtTheRowOrTheHalfHourBeforeNow) {
  struct Case {
    int row;
    CZeit now;
    const char* start;
    const char* end;
  };
  // A row stands for half an hour from midnight, so row 29 starts at 29 * 30 = 870 minutes, 14:30,
  // whatever the time is now. Row -1 means no row: 9:47 is then rounded down to 9:30. The end is
  // half an hour later, but from 23:30 it stops at 23:59, as 24:00 would belong to the next day.
  const Case cases[] = {
      {29, CZeit(9, 47), "14:30", "15:00"},
      {0, CZeit(9, 47), "00:00", "00:30"},
      {46, CZeit(9, 47), "23:00", "23:30"},
      {47, CZeit(9, 47), "23:30", "23:59"},
      {-1, CZeit(9, 47), "09:30", "10:00"},
      {-1, CZeit(9, 29), "09:00", "09:30"},
      {-1, CZeit(23, 45), "23:30", "23:59"},
      {-1, CZeit(0, 0), "00:00", "00:30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row) + " at " + Hm(c.now));
    const daypage::NewTimes t = NewAppointmentTimes(c.row, c.now);
    EXPECT_EQ(Hm(t.start), c.start);
    EXPECT_EQ(Hm(t.end), c.end);
  }
}

TEST(TagesLogic, TaskListHoldsOpenTasksShownFromTodayAndEditsFollowThePageDate) {
  const CDatum today(10, 5, 2026);
  const CDatum later(20, 5, 2026);
  struct Case {
    const char* what;
    CDatum anzeigenAb;
    int erledigt;
    bool atOpening;
    bool afterEditOnLaterPage;
  };
  // A task is listed from its show-from date on, that day included, and a done one is not listed
  // at all. The two functions are given different days: a task shown from 20 May is missing at
  // opening on the 10th, yet stays in the list after an edit on the page of the 20th.
  const Case cases[] = {
      {"no show-from date", CDatum(), 0, true, true},
      {"shown from today", today, 0, true, true},
      {"shown from yesterday", CDatum(9, 5, 2026), 0, true, true},
      {"shown from the later page date", later, 0, false, true},
      {"shown after the page date", CDatum(21, 5, 2026), 0, false, false},
      {"done", CDatum(), 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CAufgabe task;
    task.Init();
    task.AnzeigenAb = c.anzeigenAb;
    task.Erledigt = c.erledigt;
    EXPECT_EQ(daypage::TaskListedAtOpening(task, today), c.atOpening);
    EXPECT_EQ(daypage::TaskListedAfterEdit(task, later), c.afterEditOnLaterPage);
  }
}

TEST(TagesLogic, TaskRowIsBoldWhileOpenRedWhenImportantAndShowsTheNameAsTyped) {
  struct Case {
    const char* name;
    int wichtig;
    int erledigt;
    const char* row;
  };
  // The bold tag comes before the red one. A name that itself begins with a tag gets "<>" in
  // front, so that its "<b>" appears as text and does not switch on bold type.
  const Case cases[] = {
      {"Steuer", 0, 0, "<b>Steuer"},
      {"Steuer", 1, 0, "<b><red>Steuer"},
      {"Steuer", 1, 1, "<red>Steuer"},
      {"Steuer", 0, 1, "Steuer"},
      {"<b>Tag", 0, 0, "<b><><b>Tag"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    CAufgabe task;
    task.Init();
    task.SetName(c.name);
    task.Wichtig = c.wichtig;
    task.Erledigt = c.erledigt;
    EXPECT_EQ(daypage::TaskRowText(task), c.row);
  }
}

TEST(TagesLogic, ResizeKeepsTheCalendarAtTheTopRightAndSharesTheRest) {
  // As the page base scaled the template at twice its size.
  daypage::PageRects scaled;
  scaled.header = {174, 14, 756, 40};
  scaled.dayView = {174, 42, 756, 566};
  scaled.calendar = {766, 14, 1046, 214};
  scaled.tasks = {766, 222, 1046, 566};
  // The calendar keeps its top right corner and gets its preferred size: 1046 - 209 = 837 and 14 +
  // 168 = 182. The others keep 8 pixels from it, so the day view ends at 829 and the tasks start
  // at 190. The header's lower edge moves from 40 to 42, where the day view begins.
  const daypage::PageRects r = daypage::LayoutPage(scaled, 209, 168);
  EXPECT_EQ(r.calendar, (geo::Rect{837, 14, 1046, 182}));
  EXPECT_EQ(r.dayView, (geo::Rect{174, 42, 829, 566}));
  EXPECT_EQ(r.header, (geo::Rect{174, 14, 829, 42}));
  EXPECT_EQ(r.tasks, (geo::Rect{837, 190, 1046, 566}));

  // Too narrow for the calendar: nothing turns inside out.
  scaled.calendar = {150, 14, 300, 214};
  const daypage::PageRects tight = daypage::LayoutPage(scaled, 209, 600);
  EXPECT_EQ(tight.dayView.right, tight.dayView.left);
  // A calendar 600 high ends at 614, below the lower edge of the tasks at 566, so their top has to
  // be held back.
  EXPECT_GE(tight.tasks.bottom, tight.tasks.top);
}

}  // namespace
