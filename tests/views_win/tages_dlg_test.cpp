// The day page on real windows in a hidden frame, on a private data folder
// with a fixed clock: opened on a date it shows the files' holidays,
// appointments, address-book birthdays and special days, the busy days in
// its small calendar and the open tasks. It is driven as a user drives it
// (double clicks and clicks at computed points, commands, the message
// boxes answered by button) and every change is read back from the files.
// The entry dialogs are stood in for by an IEntryEditors that fills the
// record as the user would type it. Other writers of the files meet the page
// in tages_dlg_writers_test.cpp.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/views_win/day_page_fixture.h"

namespace guitest {
namespace {

// Friday 1 May 2026: a holiday with one of everything.
TEST_F(DayPageTest, OpeningShowsTheDateFromTheFilesInAgendaOrder) {
  const int frueh = AddTermin({CDatum(1, 5, 2026), CDatum(1, 5, 2026), "Frühstück", CZeit(8, 0), CZeit(9, 0)});
  const int arzt = AddTermin({CDatum(1, 5, 2026), CDatum(1, 5, 2026), "Arzt", CZeit(8, 30), CZeit(10, 0), 0, 1});
  AddTermin({CDatum(2, 5, 2026), CDatum(2, 5, 2026), "Morgen", CZeit(8, 0), CZeit(9, 0)});
  const int reise = AddTermin({CDatum(28, 4, 2026), CDatum(3, 5, 2026), "Reise", CZeit(), CZeit(), 1});
  const int tag = AddSpezialDay({"Bert", CDatum(1, 5, 2000)});
  AddSpezialDay({"Zukunft", CDatum(1, 5, 2030)});
  AddPerson("Anna", CDatum(1, 5, 1980));
  ASSERT_TRUE(RebuildAdressGeburtstage());
  AddAufgabe({"Steuer", CDatum(), CDatum(), 1});
  AddAufgabe({"Fenster", CDatum(10, 5, 2026)});
  AddAufgabe({"Später", CDatum(11, 5, 2026)});
  AddAufgabe({"Erledigt", CDatum(), CDatum(), 0, 1});

  TestPage& page = Open(CDatum(1, 5, 2026));
  ASSERT_EQ(View().Count(), 6);
  const std::vector<std::string> texts = Texts();
  EXPECT_EQ(texts[0], CFeiertage::GetName(CFeiertage::kMaifeiertag));
  EXPECT_EQ(texts[1], "Frühstück");
  EXPECT_EQ(texts[2], "Arzt");
  EXPECT_EQ(texts[3], "Reise");
  EXPECT_NE(texts[4].find("Anna"), std::string::npos);
  EXPECT_EQ(texts[5], "26. Geburtstag Bert");

  // Each entry carries its record's stable number; automatic ones none.
  struct Expect {
    int art, nummer;
    COLORREF bar;
    const char* start;
  };
  CSpezialDay bert;
  ASSERT_TRUE(bert.ReadAt(tag));
  const Expect expected[] = {{1, -1, kDone, "--"},
                             {0, ReadTermin(frueh).Nummer, kNotDone, "08:00"},
                             {0, ReadTermin(arzt).Nummer, kDone, "08:30"},
                             {0, ReadTermin(reise).Nummer, kNotDone, "--"},
                             {1, -1, kDone, "--"},
                             {2, bert.Nummer, kDone, "--"}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(texts[static_cast<size_t>(i)]);
    const CDayEntry& e = View().Entry(i);
    EXPECT_EQ(e.Art, expected[i].art);
    EXPECT_EQ(e.Dnr, expected[i].nummer);
    EXPECT_EQ(e.BalkenFarbe, expected[i].bar);
    EXPECT_EQ(Hm(e.Beginn), expected[i].start);
  }
  EXPECT_EQ(View().Entry(0).Farbe, kHolidayBox);

  ASSERT_NE(page.HeaderBar(), nullptr);
  EXPECT_EQ(page.HeaderBar()->GetText(), "< Donnerstag|<center>Freitag, 1 Mai 2026|Samstag >");
  EXPECT_EQ(page.Calendar()->GetSelectedDate(), CDatum(1, 5, 2026));
  EXPECT_EQ(page.Calendar()->GetMonthDate().GetMonth(), 5);
  // Busy: the journey from 28 April to 3 May, the day of "Morgen" and the
  // special day; birthdays of the address book and holidays are not.
  for (int day = 1; day <= 31; ++day) {
    SCOPED_TRACE(day);
    EXPECT_EQ(Marked(day), day <= 3);
    if (day <= 3) {
      EXPECT_EQ(page.Calendar()->State().Slot(day - 1).colour, CTagesDlg::kBusyMark);
    }
  }
  // Open tasks shown from today (10 May 2026) on, in file order.
  EXPECT_EQ(TaskRows(), (std::vector<std::string>{"Steuer", "Fenster"}));
  EXPECT_EQ(page.TaskList().GetItemText(0, 0), "<b><red>Steuer");
  EXPECT_EQ(page.TaskList().GetItemImage(0, 0), CAufgabe::kSymbolWichtig);
  EXPECT_EQ(page.TaskList().GetItemImage(1, 0), -1);
  EXPECT_EQ(page.TaskList().GetColumnHeading(0), "Aufgaben");
  EXPECT_EQ(page.NavigationList().NextSelectedRow(-1), 0);
}

TEST_F(DayPageTest, DoubleClickOnAFreeRowCreatesTheAppointmentFromTheDialog) {
  TestPage& page = Open(CDatum(12, 3, 2026));
  editors_.onTermin = [](CTermin& t) {
    t.SetText("Zahnarzt");
    t.Erinnerung = CDatum(12, 3, 2026);
    t.ErinnerungZeit = CZeit(14, 0);
    return true;
  };
  ShowRow(29);
  DoubleClick(View().Grid().Handle(), RowPoint(29));

  ASSERT_EQ(editors_.termine.size(), 1u);
  EXPECT_TRUE(editors_.news[0]);
  EXPECT_EQ(editors_.owners[0], frame_.Handle());
  const CTermin& shown = editors_.termine[0];
  EXPECT_EQ(Hm(shown.BeginnZeit), "14:30");
  EXPECT_EQ(Hm(shown.EndeZeit), "15:00");
  EXPECT_EQ(shown.Beginn, CDatum(12, 3, 2026));
  EXPECT_EQ(shown.Ende, CDatum(12, 3, 2026));

  const CTermin stored = ReadTermin(0);
  EXPECT_EQ(stored.GetText(), "Zahnarzt");
  EXPECT_EQ(Hm(stored.BeginnZeit), "14:30");
  EXPECT_EQ(Hm(stored.EndeZeit), "15:00");
  // Told to the reminder logic, counted, marked and shown.
  EXPECT_EQ(NextReminder(false).Slot, 0);
  EXPECT_EQ(NextReminder(false).Datum, CDatum(12, 3, 2026));
  EXPECT_EQ(page.Belegung().GetCount(12, 3), 1);
  EXPECT_TRUE(Marked(12));
  ASSERT_EQ(IndexOf("Zahnarzt"), 0);
  EXPECT_EQ(View().Entry(0).Dnr, stored.Nummer);
  EXPECT_GT(stored.Nummer, 0);
  EXPECT_EQ(View().Entry(0).BalkenFarbe, kNotDone);
  Layout();
  EXPECT_EQ(View().Entry(0).StartZeile, 29);
}

TEST_F(DayPageTest, NewAppointmentTimesFromTheRowOrTheClockAndCancelWritesNothing) {
  struct Case {
    const char* what;
    int row;  // -1: no row selected
    int hour, minute;
    const char* start;
    const char* end;
  };
  const Case cases[] = {
      {"row 29", 29, 12, 0, "14:30", "15:00"},
      {"row 47", 47, 12, 0, "23:30", "23:59"},
      {"no row at 09:47", -1, 9, 47, "09:30", "10:00"},
  };
  int written = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clock_.Set(platform::LocalTime{2026, 5, 10, c.hour, c.minute, 0});
    editors_ = FakeEditors();
    editors_.onTermin = [](CTermin& t) {
      t.SetText("Neu");
      return true;
    };
    Open(CDatum(12, 3, 2026));
    if (c.row >= 0) {
      ShowRow(c.row);
      ClickAt(View().Grid().Handle(), RowPoint(c.row));
      ASSERT_EQ(View().Selection().Zeile, c.row);
    }
    Command(ID_TERMIN_NEU);
    ASSERT_EQ(editors_.termine.size(), 1u);
    EXPECT_EQ(Hm(editors_.termine[0].BeginnZeit), c.start);
    EXPECT_EQ(Hm(editors_.termine[0].EndeZeit), c.end);
    const CTermin stored = ReadTermin(written++);
    EXPECT_EQ(Hm(stored.BeginnZeit), c.start);
    EXPECT_EQ(Hm(stored.EndeZeit), c.end);
  }

  // Cancel in the dialog: nothing is written or shown.
  editors_ = FakeEditors();
  editors_.onTermin = [](CTermin& t) {
    t.SetText("Verworfen");
    return false;
  };
  TestPage& page = Open(CDatum(12, 3, 2026));
  const int shownBefore = View().Count();
  Command(ID_TERMIN_NEU);
  EXPECT_EQ(editors_.termine.size(), 1u);
  EXPECT_EQ(CTermin().GetRecordCount(), written);
  EXPECT_EQ(View().Count(), shownBefore);
  EXPECT_EQ(page.Belegung().GetCount(12, 3), written);
}

TEST_F(DayPageTest, DoubleClickOnAnEntryChangesItAndAMovedOneLeavesTheDayAtOnce) {
  const int slot = AddTermin({CDatum(12, 3, 2026), CDatum(12, 3, 2026), "Friseur", CZeit(10, 0), CZeit(11, 0)});
  TestPage& page = Open(CDatum(12, 3, 2026));
  ShowRow(20);

  // Changed text and time: the entry changes in place.
  editors_.onTermin = [](CTermin& t) {
    t.SetText("Friseur Meier");
    t.BeginnZeit = CZeit(11, 0);
    t.EndeZeit = CZeit(12, 0);
    return true;
  };
  DoubleClickEntry(0);
  ASSERT_EQ(editors_.termine.size(), 1u);
  EXPECT_FALSE(editors_.news[0]);
  EXPECT_EQ(editors_.termine[0].GetText(), "Friseur");
  EXPECT_EQ(ReadTermin(slot).GetText(), "Friseur Meier");
  EXPECT_EQ(Texts(), std::vector<std::string>{"Friseur Meier"});
  EXPECT_EQ(Hm(View().Entry(0).Beginn), "11:00");

  // Moved to another day: gone from this one, the busy days follow.
  editors_.onTermin = [](CTermin& t) {
    t.Beginn = t.Ende = CDatum(20, 3, 2026);
    t.Erinnerung = CDatum(19, 3, 2026);
    return true;
  };
  Command(ID_TERMIN_AENDERN);
  EXPECT_EQ(ReadTermin(slot).Beginn, CDatum(20, 3, 2026));
  EXPECT_EQ(Texts(), std::vector<std::string>{""});
  EXPECT_FALSE(page.HasSelectedEntry());
  EXPECT_FALSE(Marked(12));
  EXPECT_TRUE(Marked(20));
  EXPECT_EQ(page.Belegung().GetCount(12, 3), 0);
  EXPECT_EQ(NextReminder(false).Datum, CDatum(19, 3, 2026));
  EXPECT_EQ(NextReminder(false).Slot, slot);

  // The double click on the free place now starts a new appointment.
  editors_.onTermin = nullptr;
  DoubleClick(View().Grid().Handle(), RowPoint(22));
  ASSERT_EQ(editors_.termine.size(), 3u);
  EXPECT_TRUE(editors_.news[2]);
}

TEST_F(DayPageTest, HolidaysAndAddressBookBirthdaysCannotBeChangedDeletedOrDone) {
  AddPerson("Anna", CDatum(1, 5, 1980));
  ASSERT_TRUE(RebuildAdressGeburtstage());
  TestPage& page = Open(CDatum(1, 5, 2026));
  ASSERT_EQ(View().Count(), 2);
  for (int index : {0, 1}) {
    ClickEntry(index);
    ASSERT_EQ(View().Selection().Index, index);
    EXPECT_TRUE(page.HasSelectedEntry());
    for (UINT command : {ID_TERMIN_AENDERN, ID_TERMIN_LOESCHEN, ID_TERMIN_ERLEDIGT}) {
      SCOPED_TRACE(std::to_string(index) + " / " + std::to_string(command));
      page.messages.clear();
      CommandAnswered(command, IDOK);
      ASSERT_EQ(page.messages.size(), 1u);
      EXPECT_EQ(page.messages[0].first, static_cast<UINT>(IDS_AUTOMATISCH));
      EXPECT_EQ(page.messages[0].second, static_cast<UINT>(MB_OK));
    }
  }
  EXPECT_TRUE(editors_.termine.empty());
  EXPECT_EQ(View().Count(), 2);
  EXPECT_EQ(Texts()[0], CFeiertage::GetName(CFeiertage::kMaifeiertag));
  EXPECT_EQ(CTermin().GetRecordCount(), 0);
}

TEST_F(DayPageTest, DeleteAsksAndCancelChangesNothing) {
  const int keep = AddTermin({CDatum(12, 3, 2026), CDatum(12, 3, 2026), "Bleibt", CZeit(8, 0), CZeit(9, 0)});
  CTermin withReminder;
  withReminder.Init();
  withReminder.Beginn = withReminder.Ende = CDatum(12, 3, 2026);
  withReminder.BeginnZeit = CZeit(10, 0);
  withReminder.EndeZeit = CZeit(11, 0);
  withReminder.SetText("Weg");
  withReminder.Erinnerung = CDatum(11, 3, 2026);
  ASSERT_TRUE(withReminder.AddRecord());
  const int gone = withReminder.Dnr;
  NextReminder(true);
  ASSERT_EQ(NextReminder(false).Slot, gone);

  TestPage& page = Open(CDatum(12, 3, 2026));
  ShowRow(18);
  ClickEntry(IndexOf("Weg"));
  CommandAnswered(ID_TERMIN_LOESCHEN, IDCANCEL);
  ASSERT_EQ(page.messages.size(), 1u);
  EXPECT_EQ(page.messages[0].first, static_cast<UINT>(IDS_TERMIN_LOESCHEN));
  EXPECT_EQ(page.messages[0].second, static_cast<UINT>(MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2));
  EXPECT_TRUE(ReadTermin(gone).Belegt);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Bleibt", "Weg"}));
  EXPECT_EQ(page.Belegung().GetCount(12, 3), 2);

  CommandAnswered(ID_TERMIN_LOESCHEN, IDOK);
  EXPECT_FALSE(ReadTermin(gone).Belegt);
  EXPECT_TRUE(ReadTermin(keep).Belegt);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Bleibt", ""}));
  EXPECT_EQ(page.Belegung().GetCount(12, 3), 1);
  EXPECT_TRUE(Marked(12));
  EXPECT_FALSE(NextReminder(false).IsPending());
  EXPECT_FALSE(Enabled(ID_TERMIN_LOESCHEN));

  ClickEntry(IndexOf("Bleibt"));
  CommandAnswered(ID_TERMIN_LOESCHEN, IDOK);
  EXPECT_FALSE(ReadTermin(keep).Belegt);
  EXPECT_FALSE(Marked(12));
}

TEST_F(DayPageTest, DoneTurnsTheBarAndSpecialDaysAreChangedAndDeletedThroughTheirDialog) {
  const int slot = AddTermin({CDatum(12, 3, 2026), CDatum(12, 3, 2026), "Bericht", CZeit(9, 0), CZeit(10, 0)});
  const int tag = AddSpezialDay({"Bert", CDatum(12, 3, 2000)});
  TestPage& page = Open(CDatum(12, 3, 2026));
  ShowRow(18);
  ClickEntry(0);
  Command(ID_TERMIN_ERLEDIGT);
  EXPECT_EQ(ReadTermin(slot).Erledigt, 1);
  EXPECT_EQ(View().Entry(0).BalkenFarbe, kDone);
  EXPECT_TRUE(page.messages.empty());

  // The special day: done does nothing, change goes to its dialog.
  ClickEntry(1);
  ASSERT_EQ(View().KindOf(View().Selection().Index), 2);
  Command(ID_TERMIN_ERLEDIGT);
  EXPECT_TRUE(page.messages.empty());
  editors_.onTag = [](CSpezialDay& d) {
    d.SetName("Bert Braun");
    return true;
  };
  Command(ID_TERMIN_AENDERN);
  ASSERT_EQ(editors_.tage.size(), 1u);
  EXPECT_FALSE(editors_.news[0]);
  CSpezialDay stored;
  ASSERT_TRUE(stored.ReadAt(tag));
  EXPECT_EQ(stored.GetName(), "Bert Braun");
  EXPECT_EQ(View().Entry(1).Text, "26. Geburtstag Bert Braun");

  // Moved to another day: gone here, the busy days follow.
  editors_.onTag = [](CSpezialDay& d) {
    d.Datum = CDatum(14, 3, 2000);
    return true;
  };
  Command(ID_TERMIN_AENDERN);
  EXPECT_EQ(View().Entry(1).Text, "");
  EXPECT_EQ(page.Belegung().GetCount(14, 3), 1);
  EXPECT_EQ(page.Belegung().GetCount(12, 3), 1);

  // On its new day it is deleted after the question.
  page.GoToDate(CDatum(14, 3, 2026));
  ASSERT_EQ(View().Count(), 1);
  ClickEntry(0);
  CommandAnswered(ID_TERMIN_LOESCHEN, IDOK);
  ASSERT_TRUE(stored.ReadAt(tag));
  EXPECT_FALSE(stored.Belegt);
  EXPECT_FALSE(Marked(14));
  EXPECT_TRUE(Marked(12));
}

TEST_F(DayPageTest, HeaderBarAndSmallCalendarMoveThePageDate) {
  AddTermin({CDatum(31, 12, 2023), CDatum(31, 12, 2023), "Silvester", CZeit(20, 0), CZeit(23, 0)});
  AddTermin({CDatum(5, 12, 2023), CDatum(5, 12, 2023), "Nikolaus"});
  TestPage& page = Open(CDatum(1, 1, 2024));
  CLinkButtonCtrl* bar = page.HeaderBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetText(), "< Sonntag|<center>Montag, 1 Januar 2024|Dienstag >");
  EXPECT_EQ(Texts(), std::vector<std::string>{CFeiertage::GetName(CFeiertage::kNeujahr)});
  // The strip was scrolled; a new date starts it at the top again.
  View().Strip().SetFirstRow(1);

  frame_.ShowWindow(SW_SHOWNA);  // the focus needs a shown window
  PaintOnce(bar->Handle());
  ASSERT_TRUE(bar->LayoutValid());
  auto clickPart = [&](int segment) {
    PaintOnce(bar->Handle());  // laid out for the current text
    const RECT r = bar->SegmentRect(segment);
    ClickAt(bar->Handle(), POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    PumpMessages();
  };
  clickPart(0);
  EXPECT_EQ(page.PageDate(), CDatum(31, 12, 2023));
  EXPECT_EQ(CurrentDate(), CDatum(31, 12, 2023));
  EXPECT_EQ(bar->GetText(), "< Samstag|<center>Sonntag, 31 Dezember 2023|Montag >");
  EXPECT_EQ(Texts(), std::vector<std::string>{"Silvester"});
  EXPECT_EQ(View().Strip().FirstRow(), 0);
  EXPECT_EQ(GetFocus(), View().Handle());
  // The calendar follows into the other year with that year's busy days.
  EXPECT_EQ(page.Calendar()->GetSelectedDate(), CDatum(31, 12, 2023));
  EXPECT_EQ(page.Belegung().GetYear(), 2023);
  EXPECT_TRUE(Marked(31));
  EXPECT_TRUE(Marked(5));

  clickPart(1);  // the title changes nothing
  EXPECT_EQ(page.PageDate(), CDatum(31, 12, 2023));
  clickPart(2);
  EXPECT_EQ(page.PageDate(), CDatum(1, 1, 2024));

  // A day clicked in the small calendar.
  CSmallLumidarCtrl* cal = page.Calendar();
  PaintOnce(cal->Handle());
  const int cell = cal->State().CellOf(CDatum(17, 1, 2024));
  ASSERT_GE(cell, 0);
  const RECT r = cal->CellRect(cell);
  ASSERT_LT(r.left, r.right);
  ClickAt(cal->Handle(), POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  PumpMessages();
  EXPECT_EQ(page.PageDate(), CDatum(17, 1, 2024));
  EXPECT_EQ(bar->GetText(), "< Dienstag|<center>Mittwoch, 17 Januar 2024|Donnerstag >");

  // The arrow back into December: the marks of that month.
  const RECT left = cal->ArrowRect(0);
  PaintOnce(cal->Handle());
  ClickAt(cal->Handle(), POINT{(left.left + left.right) / 2, (left.top + left.bottom) / 2});
  PumpMessages();
  EXPECT_EQ(cal->GetMonthDate().GetMonth(), 12);
  EXPECT_EQ(page.Belegung().GetYear(), 2023);
  EXPECT_TRUE(Marked(31));
  EXPECT_FALSE(Marked(17));
  EXPECT_EQ(page.PageDate(), CDatum(17, 1, 2024));
}

TEST_F(DayPageTest, TasksAreCreatedChangedDeletedAndDone) {
  const int steuer = AddAufgabe({"Steuer", CDatum()});
  const int fenster = AddAufgabe({"Fenster", CDatum(1, 5, 2026)});
  AddAufgabe({"Nächste Woche", CDatum(17, 5, 2026)});
  TestPage& page = Open(CDatum(20, 5, 2026));
  EXPECT_EQ(TaskRows(), (std::vector<std::string>{"Steuer", "Fenster"}));
  EXPECT_FALSE(Enabled(ID_AUFGABE_AENDERN));
  EXPECT_TRUE(Enabled(ID_AUFGABE_NEU));

  // New: shown from the page date (after today) and listed at once.
  editors_.onAufgabe = [](CAufgabe& t) {
    t.SetName("Garten");
    return true;
  };
  Command(ID_AUFGABE_NEU);
  ASSERT_EQ(editors_.aufgaben.size(), 1u);
  EXPECT_EQ(editors_.aufgaben[0].AnzeigenAb, CDatum(20, 5, 2026));
  EXPECT_EQ(TaskRows(), (std::vector<std::string>{"Steuer", "Fenster", "Garten"}));
  EXPECT_EQ(ReadAufgabe(3).GetName(), "Garten");
  // One shown only after the page date goes to the file, not the list.
  editors_.onAufgabe = [](CAufgabe& t) {
    t.SetName("Später");
    t.AnzeigenAb = CDatum(21, 5, 2026);
    return true;
  };
  Command(ID_AUFGABE_NEU);
  EXPECT_EQ(ReadAufgabe(4).GetName(), "Später");
  EXPECT_EQ(page.TaskList().GetItemCount(), 3);

  // A double click on a row opens it; made important it stays, red.
  page.TaskList().SelectRow(0);
  editors_.onAufgabe = [](CAufgabe& t) {
    t.Wichtig = 1;
    return true;
  };
  NMITEMACTIVATE dbl{};
  dbl.hdr = NMHDR{page.TaskList().Handle(), static_cast<UINT_PTR>(IDC_TAG_AUFGABEN), static_cast<UINT>(NM_DBLCLK)};
  dbl.iItem = 0;
  page.Send(WM_NOTIFY, IDC_TAG_AUFGABEN, reinterpret_cast<LPARAM>(&dbl));
  PumpMessages();
  ASSERT_EQ(editors_.aufgaben.size(), 3u);
  EXPECT_EQ(editors_.aufgaben[2].GetName(), "Steuer");
  EXPECT_EQ(ReadAufgabe(steuer).Wichtig, 1);
  EXPECT_EQ(page.TaskList().GetItemImage(0, 0), CAufgabe::kSymbolWichtig);

  // Done from the list: the row stays with the done symbol.
  page.TaskList().SelectRow(1);
  Command(ID_AUFGABE_ERLEDIGT);
  EXPECT_EQ(ReadAufgabe(fenster).Erledigt, 1);
  EXPECT_EQ(TaskRows(), (std::vector<std::string>{"Steuer", "Fenster", "Garten"}));
  EXPECT_EQ(page.TaskList().GetItemImage(1, 0), CAufgabe::kSymbolErledigt);

  // Changed to done in the dialog: the row goes.
  page.TaskList().SelectRow(2);
  editors_.onAufgabe = [](CAufgabe& t) {
    t.Erledigt = 1;
    return true;
  };
  Command(ID_AUFGABE_AENDERN);
  EXPECT_EQ(ReadAufgabe(3).Erledigt, 1);
  EXPECT_EQ(TaskRows(), (std::vector<std::string>{"Steuer", "Fenster"}));

  // Delete asks; Cancel keeps, OK deletes.
  page.TaskList().SelectRow(0);
  CommandAnswered(ID_AUFGABE_LOESCHEN, IDCANCEL);
  ASSERT_EQ(page.messages.size(), 1u);
  EXPECT_EQ(page.messages[0], std::make_pair(static_cast<UINT>(IDS_AUFGABE_LOESCHEN),
                                             static_cast<UINT>(MB_OKCANCEL | MB_DEFBUTTON2)));
  EXPECT_TRUE(ReadAufgabe(steuer).Belegt);
  CommandAnswered(ID_AUFGABE_LOESCHEN, IDOK);
  EXPECT_FALSE(ReadAufgabe(steuer).Belegt);
  EXPECT_EQ(TaskRows(), std::vector<std::string>{"Fenster"});
}

TEST_F(DayPageTest, CommandStatesFollowTheSelections) {
  AddTermin({CDatum(12, 3, 2026), CDatum(12, 3, 2026), "Bericht", CZeit(9, 0), CZeit(10, 0)});
  AddAufgabe({"Steuer", CDatum()});
  TestPage& page = Open(CDatum(12, 3, 2026));
  for (UINT id : {ID_TERMIN_NEU, ID_AUFGABE_NEU, ID_TERMINE_DRUCKEN}) EXPECT_TRUE(Enabled(id)) << id;
  for (UINT id : {ID_TERMIN_AENDERN, ID_TERMIN_LOESCHEN, ID_TERMIN_ERLEDIGT, ID_AUFGABE_AENDERN,
                  ID_AUFGABE_LOESCHEN, ID_AUFGABE_ERLEDIGT})
    EXPECT_FALSE(Enabled(id)) << id;
  ShowRow(18);
  ClickEntry(0);
  page.TaskList().SelectRow(0);
  for (UINT id : {ID_TERMIN_AENDERN, ID_TERMIN_LOESCHEN, ID_TERMIN_ERLEDIGT, ID_AUFGABE_AENDERN,
                  ID_AUFGABE_LOESCHEN, ID_AUFGABE_ERLEDIGT})
    EXPECT_TRUE(Enabled(id)) << id;
  // A free row selected: no entry any more.
  ClickAt(View().Grid().Handle(), RowPoint(30));
  EXPECT_FALSE(Enabled(ID_TERMIN_AENDERN));
}

// A new appointment entered into a selected row is selected, in the grid
// or (a whole day) in the strip, and its commands apply to it at once.
TEST_F(DayPageTest, ANewAppointmentEnteredIntoASelectedRowIsSelectedWithItsCommands) {
  AddTermin({CDatum(12, 3, 2026), CDatum(12, 3, 2026), "Bericht", CZeit(9, 0), CZeit(10, 0)});
  for (const int ganztags : {0, 1}) {
    SCOPED_TRACE(ganztags);
    editors_ = FakeEditors();
    editors_.onTermin = [ganztags](CTermin& t) {
      t.SetText(ganztags ? "Ausflug" : "Zahnarzt");
      t.Ganztags = ganztags;
      return true;
    };
    Open(CDatum(12, 3, 2026));
    // A free row: 14:30, then 16:30 (the first new one stands at 14:30).
    const int row = ganztags ? 33 : 29;
    ShowRow(row);
    ClickAt(View().Grid().Handle(), RowPoint(row));
    ASSERT_FALSE(Enabled(ID_TERMIN_AENDERN));
    Command(ID_TERMIN_NEU);
    const int index = IndexOf(ganztags ? "Ausflug" : "Zahnarzt");
    ASSERT_GE(index, 0);
    EXPECT_EQ(View().Selection().Index, index);
    EXPECT_EQ(View().Selection().Ganztag, ganztags);
    for (UINT id : {ID_TERMIN_AENDERN, ID_TERMIN_LOESCHEN, ID_TERMIN_ERLEDIGT}) EXPECT_TRUE(Enabled(id)) << id;
  }
}

TEST_F(DayPageTest, ResizeLayoutAndWorkingHoursOnActivation) {
  CIniProfile ini;
  ASSERT_TRUE(ini.SetInt("TerminBegin", 600));
  ASSERT_TRUE(ini.SetInt("TerminEnde", 900));
  TestPage& page = Open(CDatum(12, 3, 2026));
  for (const RECT size : {RECT{0, 0, 1060, 580}, RECT{0, 0, 800, 700}}) {
    page.MoveWindow(size);
    PumpMessages();
    const RECT client = page.ClientRect();
    const RECT cal = page.Calendar()->RectInParent();
    const RECT view = View().RectInParent();
    const RECT bar = page.HeaderBar()->RectInParent();
    const RECT tasks = page.TaskList().RectInParent();
    const SIZE preferred = page.Calendar()->GetPreferredSize();
    EXPECT_EQ(cal.right - cal.left, preferred.cx);
    EXPECT_EQ(cal.bottom - cal.top, preferred.cy);
    EXPECT_NEAR(cal.right, client.right * 523 / 530, 3);
    EXPECT_EQ(view.right, cal.left - 8);
    EXPECT_EQ(bar.left, view.left);
    EXPECT_EQ(bar.right, view.right);
    EXPECT_EQ(bar.bottom, view.top);
    EXPECT_EQ(tasks.left, cal.left);
    EXPECT_EQ(tasks.right, cal.right);
    EXPECT_EQ(tasks.top, cal.bottom + 8);
    EXPECT_EQ(tasks.bottom, view.bottom);
    // The one column fills the list.
    EXPECT_NEAR(page.TaskList().GetColumnWidth(0), page.TaskList().ClientRect().right, 1);
  }
  View().Grid().SetFirstRow(0);
  page.OnActivatePage();
  Layout();
  const int visible = View().Grid().VisibleRows();
  ASSERT_GT(visible, 0);
  EXPECT_EQ(View().Grid().FirstRow(), dayview::WorkingHoursScrollTarget(600, 900, visible));
  EXPECT_GT(View().Grid().FirstRow(), 0);
  EXPECT_FALSE(View().Grid().RowFlags()[20]);  // 10:00 inside the working hours
  EXPECT_TRUE(View().Grid().RowFlags()[19]);
}

TEST_F(DayPageTest, PrintsTheDayOnOnePortraitPageNamedByTheDate) {
  AddTermin({CDatum(1, 5, 2026), CDatum(1, 5, 2026), "Frühstück", CZeit(8, 0), CZeit(9, 0)});
  TestPage& page = Open(CDatum(1, 5, 2026));
  PrintLog log;
  page.SetPrintDevice([&log](int orientation) -> std::unique_ptr<printing::IPrintDevice> {
    log.orientation = orientation;
    ++log.devicesMade;
    return std::make_unique<RecordingDevice>(log, 850, 1100);
  });
  Command(ID_TERMINE_DRUCKEN);
  EXPECT_EQ(log.orientation, printing::kPortrait);
  EXPECT_EQ(log.docName, L"Freitag, 1 Mai 2026");
  EXPECT_EQ(log.calls, (std::vector<std::string>{"StartDoc#1", "StartPage#1", "EndPage#1", "EndDoc#1"}));
  ASSERT_EQ(log.pages.size(), 1u);
  EXPECT_FALSE(InkBox(*log.pages[0], RGB(255, 255, 255)).Empty());

  // No printer chosen: nothing printed, 0.
  EXPECT_EQ(View().Print("x", [](int) { return std::unique_ptr<printing::IPrintDevice>(); }), 0);
  // A spooler refusing the page: not reported as printed.
  PrintLog failing;
  failing.failAt = "EndPage#1";
  EXPECT_EQ(View().Print("x", [&failing](int) { return std::make_unique<RecordingDevice>(failing, 850, 1100); }),
            0);
}

}  // namespace
}  // namespace guitest
