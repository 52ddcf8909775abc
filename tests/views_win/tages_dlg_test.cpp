// The day page on real windows in a hidden frame, on a private data folder
// with a fixed clock: opened on a date it shows the files' holidays,
// appointments, address-book birthdays and special days, the busy days in
// its small calendar and the open tasks. It is driven as a user drives it
// (double clicks and clicks at computed points, commands, the message
// boxes answered by button) and every change is read back from the files.
// The entry dialogs are stood in for by an IEntryEditors that fills the
// record as the user would type it.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calendar/aufgabe.h"
#include "calendar/aufraeumen.h"
#include "calendar/data_files.h"
#include "calendar/current_date.h"
#include "calendar/erinnerungen.h"
#include "calendar/feiertage.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "framework/cmd_ui.h"
#include "framework/frame_wnd.h"
#include "framework/memory_bitmap.h"
#include "markup/win/html_message_box.h"
#include "markup/win/link_button_ctrl.h"
#include "platform/file.h"
#include "res/resource.h"
#include "storage/ini_profile.h"
#include "tests/calendar/adressbuch_fixture.h"
#include "tests/framework/command_support.h"
#include "tests/framework/gui_support.h"
#include "tests/printing_win/print_recorder.h"
#include "views/common/small_month_ctrl.h"
#include "views/day/tages_dlg.h"

namespace guitest {
namespace {

constexpr COLORREF kNotDone = RGB(255, 128, 128);
constexpr COLORREF kDone = RGB(32, 255, 128);
constexpr COLORREF kHolidayBox = RGB(210, 210, 160);

// Stands in for the user typing into the entry dialogs.
class FakeEditors : public IEntryEditors {
 public:
  bool EditTermin(CTermin& termin, bool isNew, HWND owner) override {
    termine.push_back(termin);
    news.push_back(isNew);
    owners.push_back(owner);
    return onTermin ? onTermin(termin) : false;
  }
  bool EditAufgabe(CAufgabe& task, bool isNew, HWND owner) override {
    aufgaben.push_back(task);
    news.push_back(isNew);
    owners.push_back(owner);
    return onAufgabe ? onAufgabe(task) : false;
  }
  bool EditSpezialDay(CSpezialDay& day, bool isNew, HWND owner) override {
    tage.push_back(day);
    news.push_back(isNew);
    owners.push_back(owner);
    return onTag ? onTag(day) : false;
  }

  std::function<bool(CTermin&)> onTermin;
  std::function<bool(CAufgabe&)> onAufgabe;
  std::function<bool(CSpezialDay&)> onTag;
  std::vector<CTermin> termine;  // as the dialog got them
  std::vector<CAufgabe> aufgaben;
  std::vector<CSpezialDay> tage;
  std::vector<bool> news;
  std::vector<HWND> owners;
};

// The page with its messages recorded on their way to the real box.
class TestPage : public CTagesDlg {
 public:
  std::vector<std::pair<UINT, UINT>> messages;

 protected:
  int ShowMessage(UINT stringId, UINT flags) override {
    messages.emplace_back(stringId, flags);
    return CTagesDlg::ShowMessage(stringId, flags);
  }
};

class HostFrame : public fw::CFrameWnd {};

struct Termin {
  CDatum beginn;
  CDatum ende;
  const char* text;
  CZeit von = CZeit();
  CZeit bis = CZeit();
  int ganztags = 0;
  int erledigt = 0;
  int gruppe = 0;
};

std::string Hm(const CZeit& z) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d:%02d", z.GetHour(), z.GetMinute());
  return z.IsNone() ? "--" : buf;
}

class DayPageTest : public AdressbuchFolderTest {
 protected:
  void SetUp() override {
    AdressbuchFolderTest::SetUp();
    InitControls();
    ASSERT_TRUE(LoadMessageBoxLibrary());
    int flags[CFeiertage::kCount] = {};
    flags[CFeiertage::kNeujahr] = 1;
    flags[CFeiertage::kMaifeiertag] = 1;
    CIniProfile ini;
    ASSERT_TRUE(CFeiertage::WriteFlags(ini, flags));
    NextReminder(true);
    ASSERT_TRUE(frame_.Create("Lumidar", WS_OVERLAPPEDWINDOW, RECT{0, 0, 1100, 640}));
  }
  void TearDown() override {
    holder_.reset();
    frame_.DestroyWindow();
    PumpMessages();
    ClearCurrentDate();
    NextReminder(true);
    AdressbuchFolderTest::TearDown();
  }

  TestPage& Open(const CDatum& date) {
    holder_.reset();
    CurrentDate(date);
    holder_ = MakePage<TestPage>();
    page_ = static_cast<TestPage*>(holder_.get());
    page_->SetEntryEditors(&editors_);
    EXPECT_TRUE(page_->Create(frame_.Handle()));
    page_->MoveWindow(RECT{0, 0, 1060, 580});
    PumpMessages();
    Layout();
    return *page_;
  }

  static int Add(const Termin& t) {
    CTermin termin;
    termin.Init();
    termin.Beginn = t.beginn;
    termin.Ende = t.ende;
    termin.BeginnZeit = t.von;
    termin.EndeZeit = t.bis;
    termin.SetText(t.text);
    termin.Ganztags = t.ganztags;
    termin.Erledigt = t.erledigt;
    termin.Gruppe = t.gruppe;
    EXPECT_TRUE(termin.AddRecord());
    return termin.Dnr;
  }
  static int AddTag(const std::string& name, const CDatum& datum) {
    CSpezialDay day;
    day.Init();
    day.SetName(name);
    day.Datum = datum;
    EXPECT_TRUE(day.AddRecord());
    return day.Dnr;
  }
  static int AddTask(const std::string& name, const CDatum& ab, int erledigt = 0, int wichtig = 0) {
    CAufgabe task;
    task.Init();
    task.SetName(name);
    task.AnzeigenAb = ab;
    task.Erledigt = erledigt;
    task.Wichtig = wichtig;
    EXPECT_TRUE(task.AddRecord());
    return task.Dnr;
  }
  static CTermin ReadTermin(int slot) {
    CTermin t;
    EXPECT_TRUE(t.ReadAt(slot));
    return t;
  }
  static CAufgabe ReadTask(int slot) {
    CAufgabe t;
    EXPECT_TRUE(t.ReadAt(slot));
    return t;
  }

  CLumidarDayContainer& View() { return page_->DayView(); }
  void Layout() {
    View().EnsureLayout();
    View().Grid().EnsureLayout();
    View().Strip().EnsureLayout();
  }
  // The texts shown in the day view, in array order ("" for removed ones).
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (int i = 0; i < View().Count(); ++i) out.push_back(View().Entry(i).Text);
    return out;
  }
  int IndexOf(const std::string& text) {
    for (int i = 0; i < View().Count(); ++i)
      if (View().Entry(i).Text == text) return i;
    return -1;
  }
  std::vector<std::string> TaskRows() {
    std::vector<std::string> out;
    for (int row = 0; row < page_->TaskList().GetItemCount(); ++row)
      out.push_back(page_->TaskList().GetCellText(row, 0));
    return out;
  }
  // A control paints itself once into a memory bitmap, laying itself out.
  static void PaintOnce(HWND control) {
    RECT rc{};
    GetClientRect(control, &rc);
    fw::CMemoryBitmap bitmap;
    ASSERT_TRUE(bitmap.Create(rc.right, rc.bottom));
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(bitmap.Dc()), PRF_CLIENT);
  }
  bool Marked(int day) { return page_->Calendar()->State().Slot(day - 1).marked; }

  static void Click(HWND control, POINT pt) {
    SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    SendMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  }
  static void DoubleClick(HWND control, POINT pt) {
    Click(control, pt);
    SendMessageW(control, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    SendMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    PumpMessages();  // the open message, then the command it posts
    PumpMessages();
  }
  // The middle of a grid row, right of the time column.
  POINT RowPoint(int row) {
    Layout();
    const dayview::Metrics& m = View().Grid().Metrics();
    return POINT{m.timeColumnWidth + 40, (row - View().Grid().FirstRow()) * m.rowHeight + m.rowHeight / 2};
  }
  void ShowRow(int row) {
    View().Grid().SetFirstRow(row > 10 ? row - 10 : 0);
    Layout();
  }
  // Selects an entry with a click on its box (strip or grid).
  void ClickEntry(int index) {
    Layout();
    const bool allDay = View().Entry(index).IsAllDay();
    HWND control = allDay ? View().Strip().Handle() : View().Grid().Handle();
    const RECT box = allDay ? View().Strip().EntryRect(index) : View().Grid().EntryRect(index);
    ASSERT_LT(box.left, box.right) << "entry " << index << " has no box";
    Click(control, POINT{box.right - 3, box.bottom - 3});
  }
  void DoubleClickEntry(int index) {
    Layout();
    const bool allDay = View().Entry(index).IsAllDay();
    HWND control = allDay ? View().Strip().Handle() : View().Grid().Handle();
    const RECT box = allDay ? View().Strip().EntryRect(index) : View().Grid().EntryRect(index);
    ASSERT_LT(box.left, box.right) << "entry " << index << " has no box";
    DoubleClick(control, POINT{box.right - 3, box.bottom - 3});
  }
  void Command(UINT id) { SendCommand(page_->Handle(), id); }
  // A command answered in the message box by the button.
  void CommandAnswered(UINT id, int button) { SendCommandAnswered(page_->Handle(), id, button); }
  bool Enabled(UINT id) { return CommandEnabled(*page_, id); }

  HostFrame frame_;
  FakeEditors editors_;
  PagePtr holder_;
  TestPage* page_ = nullptr;
};

// Friday 1 May 2026: a holiday with one of everything.
TEST_F(DayPageTest, OpeningShowsTheDateFromTheFilesInAgendaOrder) {
  const int frueh = Add({CDatum(1, 5, 2026), CDatum(1, 5, 2026), "Frühstück", CZeit(8, 0), CZeit(9, 0)});
  const int arzt = Add({CDatum(1, 5, 2026), CDatum(1, 5, 2026), "Arzt", CZeit(8, 30), CZeit(10, 0), 0, 1});
  Add({CDatum(2, 5, 2026), CDatum(2, 5, 2026), "Morgen", CZeit(8, 0), CZeit(9, 0)});
  const int reise = Add({CDatum(28, 4, 2026), CDatum(3, 5, 2026), "Reise", CZeit(), CZeit(), 1});
  const int tag = AddTag("Bert", CDatum(1, 5, 2000));
  AddTag("Zukunft", CDatum(1, 5, 2030));
  AddPerson("Anna", CDatum(1, 5, 1980));
  ASSERT_TRUE(RebuildAdressGeburtstage());
  AddTask("Steuer", CDatum(), 0, 1);
  AddTask("Fenster", CDatum(10, 5, 2026));
  AddTask("Später", CDatum(11, 5, 2026));
  AddTask("Erledigt", CDatum(), 1);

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
      Click(View().Grid().Handle(), RowPoint(c.row));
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
  const int slot = Add({CDatum(12, 3, 2026), CDatum(12, 3, 2026), "Friseur", CZeit(10, 0), CZeit(11, 0)});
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
  const int keep = Add({CDatum(12, 3, 2026), CDatum(12, 3, 2026), "Bleibt", CZeit(8, 0), CZeit(9, 0)});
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

// The page shows today's 9:00 appointment from slot 35 (35 free slots in
// front of it, 40 appointments of another day behind it). Then the file is
// compacted under the open page: by this program's cleanup, or by another
// program with its own handle on the file. Its old slot now holds one of
// the 40. Delete, change and done, picked and confirmed as a user does,
// reach the 9:00 appointment and no other.
TEST_F(DayPageTest, CommandsReachThePickedEntryAfterTheFileWasCompactedUnderThePage) {
  const CDatum heute(17, 12, 2026), morgen(18, 12, 2026);
  const struct {
    const char* compactedBy;
    std::function<void()> compact;
  } compactions[] = {
      {"this program's cleanup", [] { Aufraeumen(1); }},
      {"another program",
       [] {
         CRecordFile other;
         CTermin proto;
         ASSERT_TRUE(other.Init(proto, CTermin::kPrototypeBytes, "termin.dat", CTermin::kSize));
         CTermin work;
         ASSERT_TRUE(other.Compact(work));
       }},
  };
  const struct {
    const char* command;
    std::function<void()> run;
    std::function<void(const CTermin&)> expectPicked;  // the 9:00 appointment afterwards
  } commands[] = {
      {"Termin löschen", [this] { CommandAnswered(ID_TERMIN_LOESCHEN, IDOK); },
       [](const CTermin& t) { EXPECT_EQ(t.Belegt, 0); }},
      {"Termin ändern",
       [this] {
         editors_.onTermin = [](CTermin& termin) {
           termin.SetText("9:00 Zahnarzt, verlegt");
           return true;
         };
         Command(ID_TERMIN_AENDERN);
       },
       [](const CTermin& t) { EXPECT_EQ(t.GetText(), "9:00 Zahnarzt, verlegt"); }},
      {"Erledigt", [this] { Command(ID_TERMIN_ERLEDIGT); },
       [](const CTermin& t) { EXPECT_EQ(t.Erledigt, 1); }},
  };
  for (const auto& compaction : compactions) {
    for (const auto& command : commands) {
      SCOPED_TRACE(std::string(command.command) + " after " + compaction.compactedBy);
      ASSERT_TRUE(TerminFile().SetRecordCount(0));
      std::vector<int> frei;
      for (int i = 0; i < 35; ++i) frei.push_back(Add({morgen, morgen, "frei", CZeit(), CZeit(), 1}));
      const int neun = Add({heute, heute, "9:00 Zahnarzt", CZeit(9, 0), CZeit(9, 30)});
      ASSERT_EQ(neun, 35);
      for (int i = 0; i < 40; ++i)
        Add({morgen, morgen, ("später " + std::to_string(i)).c_str(), CZeit(10, 0), CZeit(11, 0), 0, 1});
      for (int slot : frei) {
        CTermin t = ReadTermin(slot);
        t.Belegt = 0;
        ASSERT_TRUE(t.WriteRecord());
      }
      const int32_t nummer = ReadTermin(neun).Nummer;

      TestPage& page = Open(heute);
      ShowRow(18);
      ASSERT_EQ(Texts(), std::vector<std::string>{"9:00 Zahnarzt"});
      compaction.compact();
      ASSERT_EQ(TerminFile().GetRecordCount(), 41);
      ClickEntry(0);
      command.run();

      // The 9:00 appointment now lies in slot 0; the 40 others are as they were.
      int later = 0;
      CRecordPass pass(TerminFile());
      CTermin t;
      while (pass.Next(t)) {
        if (t.Nummer == nummer) continue;
        ++later;
        EXPECT_EQ(t.GetText().rfind("später ", 0), 0u) << t.GetText();
        EXPECT_EQ(t.Erledigt, 1) << t.GetText();
        EXPECT_EQ(t.Beginn, morgen);
      }
      const int slot = TerminFile().FindNumber(nummer);
      CTermin picked;
      if (slot >= 0) {
        ASSERT_TRUE(picked.ReadAt(slot));
      }
      command.expectPicked(picked);
      EXPECT_EQ(later, 40);
      EXPECT_TRUE(std::none_of(page.messages.begin(), page.messages.end(), [](const std::pair<UINT, UINT>& m) {
        return m.first == static_cast<UINT>(IDS_EINTRAG_GEAENDERT) || m.first == static_cast<UINT>(IDS_NICHT_GESPEICHERT);
      }));
    }
  }
}

// Another program changed the picked appointment after the page showed it:
// nothing is written, the user is told, and the page shows the new state.
TEST_F(DayPageTest, AnEntryChangedElsewhereIsNotOverwrittenAndThePageRefreshes) {
  const CDatum heute(17, 12, 2026);
  const int slot = Add({heute, heute, "Zahnarzt", CZeit(9, 0), CZeit(9, 30)});
  TestPage& page = Open(heute);
  ShowRow(18);
  CTermin elsewhere = ReadTermin(slot);
  elsewhere.SetText("Zahnarzt (vom Handy verlegt)");
  ASSERT_TRUE(elsewhere.WriteRecord());

  ClickEntry(0);
  editors_.onTermin = [](CTermin& t) {
    t.SetText("Zahnarzt mit Notiz");
    return true;
  };
  CommandAnswered(ID_TERMIN_AENDERN, IDOK);
  EXPECT_TRUE(editors_.termine.empty());  // no dialog over a stale copy
  ASSERT_FALSE(page.messages.empty());
  EXPECT_EQ(page.messages.back().first, static_cast<UINT>(IDS_EINTRAG_GEAENDERT));
  EXPECT_EQ(ReadTermin(slot).GetText(), "Zahnarzt (vom Handy verlegt)");
  EXPECT_EQ(Texts(), std::vector<std::string>{"Zahnarzt (vom Handy verlegt)"});
}

// Another program holds the file's lock past the timeout while the user
// saves: the page says the entry was not saved and offers to try again with
// the input kept; tried again, it is stored once.
TEST_F(DayPageTest, ASaveBlockedByALockElsewhereIsToldAndCanBeTriedAgain) {
  const CDatum heute(17, 12, 2026);
  const int slot = Add({heute, heute, "Zahnarzt", CZeit(9, 0), CZeit(9, 30)});
  TestPage& page = Open(heute);
  ShowRow(18);
  TerminFile().SetLockTimeoutForTesting(0);
  platform::File other;
  ASSERT_EQ(other.OpenReadWrite(TerminFile().GetFilePath()), platform::kCauseNone);
  const auto retryAfterRelease = [&](uint64_t offset, uint64_t length) {
    return [&other, offset, length](HWND box) {
      other.Unlock(offset, length);
      SendMessageW(GetDlgItem(box, IDRETRY), BM_CLICK, 0, 0);
    };
  };

  // A new appointment: the append byte is held elsewhere.
  editors_.onTermin = [](CTermin& t) {
    t.SetText("Friseur");
    return true;
  };
  ASSERT_TRUE(other.TryLock(CRecordFile::kAppendLockOffset, 1));
  {
    ModalDriver driver({retryAfterRelease(CRecordFile::kAppendLockOffset, 1)});
    Command(ID_TERMIN_NEU);
    EXPECT_FALSE(driver.GaveUp());
  }
  ASSERT_EQ(editors_.termine.size(), 2u);
  EXPECT_EQ(editors_.termine[1].GetText(), "Friseur");  // the dialog again, with the input
  ASSERT_EQ(page.messages.size(), 1u);
  EXPECT_EQ(page.messages[0], std::make_pair(static_cast<UINT>(IDS_NICHT_GESPEICHERT),
                                             static_cast<UINT>(MB_RETRYCANCEL | MB_ICONWARNING)));
  EXPECT_EQ(TerminFile().GetRecordCount(), 2);
  EXPECT_EQ(ReadTermin(1).GetText(), "Friseur");

  // A change: the appointment's slot is taken elsewhere while the dialog
  // is open.
  page.messages.clear();
  const uint64_t at = static_cast<uint64_t>(slot) * CTermin::kSize;
  bool first = true;
  editors_.onTermin = [&](CTermin& t) {
    if (first) {
      EXPECT_TRUE(other.TryLock(at, CTermin::kSize));
    }
    first = false;
    t.SetText("Zahnarzt, verlegt");
    return true;
  };
  ClickEntry(IndexOf("Zahnarzt"));
  {
    ModalDriver driver({retryAfterRelease(at, CTermin::kSize)});
    Command(ID_TERMIN_AENDERN);
    EXPECT_FALSE(driver.GaveUp());
  }
  ASSERT_EQ(page.messages.size(), 1u);
  EXPECT_EQ(page.messages[0].first, static_cast<UINT>(IDS_NICHT_GESPEICHERT));
  EXPECT_EQ(editors_.termine.back().GetText(), "Zahnarzt, verlegt");
  EXPECT_EQ(ReadTermin(slot).GetText(), "Zahnarzt, verlegt");
  EXPECT_EQ(TerminFile().GetRecordCount(), 2);
  TerminFile().SetLockTimeoutForTesting(CRecordFile::kLockTimeoutMs);
}

TEST_F(DayPageTest, DoneTurnsTheBarAndSpecialDaysAreChangedAndDeletedThroughTheirDialog) {
  const int slot = Add({CDatum(12, 3, 2026), CDatum(12, 3, 2026), "Bericht", CZeit(9, 0), CZeit(10, 0)});
  const int tag = AddTag("Bert", CDatum(12, 3, 2000));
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
  Add({CDatum(31, 12, 2023), CDatum(31, 12, 2023), "Silvester", CZeit(20, 0), CZeit(23, 0)});
  Add({CDatum(5, 12, 2023), CDatum(5, 12, 2023), "Nikolaus"});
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
    Click(bar->Handle(), POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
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
  Click(cal->Handle(), POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  PumpMessages();
  EXPECT_EQ(page.PageDate(), CDatum(17, 1, 2024));
  EXPECT_EQ(bar->GetText(), "< Dienstag|<center>Mittwoch, 17 Januar 2024|Donnerstag >");

  // The arrow back into December: the marks of that month.
  const RECT left = cal->ArrowRect(0);
  PaintOnce(cal->Handle());
  Click(cal->Handle(), POINT{(left.left + left.right) / 2, (left.top + left.bottom) / 2});
  PumpMessages();
  EXPECT_EQ(cal->GetMonthDate().GetMonth(), 12);
  EXPECT_EQ(page.Belegung().GetYear(), 2023);
  EXPECT_TRUE(Marked(31));
  EXPECT_FALSE(Marked(17));
  EXPECT_EQ(page.PageDate(), CDatum(17, 1, 2024));
}

TEST_F(DayPageTest, TasksAreCreatedChangedDeletedAndDone) {
  const int steuer = AddTask("Steuer", CDatum());
  const int fenster = AddTask("Fenster", CDatum(1, 5, 2026));
  AddTask("Nächste Woche", CDatum(17, 5, 2026));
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
  EXPECT_EQ(ReadTask(3).GetName(), "Garten");
  // One shown only after the page date goes to the file, not the list.
  editors_.onAufgabe = [](CAufgabe& t) {
    t.SetName("Später");
    t.AnzeigenAb = CDatum(21, 5, 2026);
    return true;
  };
  Command(ID_AUFGABE_NEU);
  EXPECT_EQ(ReadTask(4).GetName(), "Später");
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
  EXPECT_EQ(ReadTask(steuer).Wichtig, 1);
  EXPECT_EQ(page.TaskList().GetItemImage(0, 0), CAufgabe::kSymbolWichtig);

  // Done from the list: the row stays with the done symbol.
  page.TaskList().SelectRow(1);
  Command(ID_AUFGABE_ERLEDIGT);
  EXPECT_EQ(ReadTask(fenster).Erledigt, 1);
  EXPECT_EQ(TaskRows(), (std::vector<std::string>{"Steuer", "Fenster", "Garten"}));
  EXPECT_EQ(page.TaskList().GetItemImage(1, 0), CAufgabe::kSymbolErledigt);

  // Changed to done in the dialog: the row goes.
  page.TaskList().SelectRow(2);
  editors_.onAufgabe = [](CAufgabe& t) {
    t.Erledigt = 1;
    return true;
  };
  Command(ID_AUFGABE_AENDERN);
  EXPECT_EQ(ReadTask(3).Erledigt, 1);
  EXPECT_EQ(TaskRows(), (std::vector<std::string>{"Steuer", "Fenster"}));

  // Delete asks; Cancel keeps, OK deletes.
  page.TaskList().SelectRow(0);
  CommandAnswered(ID_AUFGABE_LOESCHEN, IDCANCEL);
  ASSERT_EQ(page.messages.size(), 1u);
  EXPECT_EQ(page.messages[0], std::make_pair(static_cast<UINT>(IDS_AUFGABE_LOESCHEN),
                                             static_cast<UINT>(MB_OKCANCEL | MB_DEFBUTTON2)));
  EXPECT_TRUE(ReadTask(steuer).Belegt);
  CommandAnswered(ID_AUFGABE_LOESCHEN, IDOK);
  EXPECT_FALSE(ReadTask(steuer).Belegt);
  EXPECT_EQ(TaskRows(), std::vector<std::string>{"Fenster"});
}

TEST_F(DayPageTest, CommandStatesFollowTheSelections) {
  Add({CDatum(12, 3, 2026), CDatum(12, 3, 2026), "Bericht", CZeit(9, 0), CZeit(10, 0)});
  AddTask("Steuer", CDatum());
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
  Click(View().Grid().Handle(), RowPoint(30));
  EXPECT_FALSE(Enabled(ID_TERMIN_AENDERN));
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
  Add({CDatum(1, 5, 2026), CDatum(1, 5, 2026), "Frühstück", CZeit(8, 0), CZeit(9, 0)});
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
