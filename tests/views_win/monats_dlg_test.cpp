// The month page on real windows in a hidden frame, on a private data folder
// with a fixed clock (10 May 2026): it fills its grid from the files' holidays,
// appointments, address-book birthdays and special days, moves between
// months through its header bar, and is driven as a user drives it (clicks
// and double clicks at the grid's computed points, commands, the message
// boxes answered by button). Every change is read back from the files. The
// entry dialogs and the day list are stood in for by an IEntryEditors.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calendar/current_date.h"
#include "calendar/erinnerungen.h"
#include "calendar/feiertage.h"
#include "calendar/gruppen_tabelle.h"
#include "calendar/serien_regel.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "framework/cmd_ui.h"
#include "framework/frame_wnd.h"
#include "framework/memory_bitmap.h"
#include "res/resource.h"
#include "storage/ini_profile.h"
#include "tests/support/adressbuch_fixture.h"
#include "tests/support/gui/command_support.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/gui/page_support.h"
#include "tests/support/gui/print_recorder.h"
#include "tests/support/record_fixtures.h"
#include "toolkit/html_message_box.h"
#include "toolkit/link_button_ctrl.h"
#include "views/month/monats_dlg.h"

namespace guitest {
namespace {

using TestPage = RecordingPage<CMonatsDlg>;

// The main window: the day list command reaches the page through it, as the
// real frame routes it.
class RoutingFrame : public fw::CFrameWnd {
 public:
  RoutingFrame() {
    MapCommand(ID_TAGESLISTE, [this] {
      ++dayListCommands;
      if (page) page->Send(WM_COMMAND, MAKEWPARAM(ID_TAGESLISTE, 0), 0);
    });
  }
  CMonatsDlg* page = nullptr;
  int dayListCommands = 0;
};

CDatum D(int day, int month, int year) { return CDatum(day, month, year); }

class MonthPageTest : public AdressbuchFolderTest {
 protected:
  void SetUp() override {
    AdressbuchFolderTest::SetUp();
    InitControls();
    ASSERT_TRUE(LoadMessageBoxLibrary());
    ShowHolidays({CFeiertage::kNeujahr, CFeiertage::kMaifeiertag});
    SaveTestGroupColours();
    NextReminder(true);
    ASSERT_TRUE(frame_.Create("Lumidar", WS_OVERLAPPEDWINDOW, RECT{0, 0, 1100, 900}));
  }
  void TearDown() override {
    frame_.page = nullptr;
    holder_.reset();
    frame_.DestroyWindow();
    PumpMessages();
    ClearCurrentDate();
    NextReminder(true);
    AdressbuchFolderTest::TearDown();
  }

  TestPage& Open(const CDatum& date) {
    frame_.page = nullptr;
    holder_.reset();
    CurrentDate(date);
    page_ = &CreatePage<TestPage>(holder_, frame_.Handle(), &editors_, 860);
    frame_.page = page_;
    PumpMessages();
    Grid().EnsureLayout();
    return *page_;
  }

  CLumidarMonthCtrl& Grid() { return page_->Grid(); }
  int IndexOf(const std::string& text) {
    for (int i = 0; i < Grid().EntryCount(); ++i)
      if (Grid().Entry(i).Text == text) return i;
    return -1;
  }
  // The texts on the lines of a day ("" empty, "+" the overflow mark).
  std::vector<std::string> Lines(const CDatum& date) {
    std::vector<std::string> out;
    const int day = Grid().DayIndexOf(date);
    EXPECT_GE(day, 0) << date.Format();
    if (day < 0) return out;
    for (int line : Grid().Cells()[static_cast<size_t>(day)]) {
      if (line == monthgrid::kOverflow) out.push_back("+");
      else if (line < 0) out.push_back("");
      else out.push_back(Grid().Entry(line).Text);
    }
    return out;
  }
  bool Shows(const CDatum& date, const std::string& text) {
    for (const std::string& line : Lines(date))
      if (line == text) return true;
    return false;
  }
  static POINT Mid(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  void Click(POINT pt) { ClickAt(Grid().Handle(), pt); }
  void DoubleClick(POINT pt) {
    DoubleClickAt(Grid().Handle(), pt);
    PumpMessages();  // the posted command, and the one the frame passes on
    PumpMessages();
  }
  // Points on a day: a line's bar, the band, the free part under the lines.
  POINT LinePoint(const CDatum& date, int line) {
    Grid().EnsureLayout();
    const RECT bar = Grid().BarRectOf(Grid().DayIndexOf(date), line);
    EXPECT_LT(bar.left, bar.right) << date.Format() << " line " << line;
    return Mid(bar);
  }
  POINT BandPoint(const CDatum& date) {
    Grid().EnsureLayout();
    return Mid(Grid().BandRectOf(Grid().DayIndexOf(date)));
  }
  POINT FreePoint(const CDatum& date) {
    Grid().EnsureLayout();
    const RECT day = Grid().DayRect(Grid().DayIndexOf(date));
    return POINT{(day.left + day.right) / 2, day.bottom - 3};
  }
  // Selects the line of a day that shows the text.
  void ClickEntry(const CDatum& date, const std::string& text) {
    const std::vector<std::string> lines = Lines(date);
    for (int line = 0; line < static_cast<int>(lines.size()); ++line) {
      if (lines[static_cast<size_t>(line)] != text) continue;
      Click(LinePoint(date, line));
      ASSERT_EQ(Grid().SelectedLine(), line);
      return;
    }
    FAIL() << text << " not on " << date.Format();
  }
  void Command(UINT id) { SendCommand(page_->Handle(), id); }
  // A command answered in the message box by the button.
  void CommandAnswered(UINT id, int button) { SendCommandAnswered(page_->Handle(), id, button); }
  bool Enabled(UINT id) { return CommandEnabled(*page_, id); }

  RoutingFrame frame_;
  FakeEditors editors_;
  PagePtr holder_;
  TestPage* page_ = nullptr;
};

TEST_F(MonthPageTest, FillsTheMonthFromTheFilesWithItsKindsColoursAndRecords) {
  const int reise = AddTermin({D(28, 4, 2026), D(3, 5, 2026), "Reise", CZeit(), CZeit(), 1, 0, 7});
  AddTermin({D(1, 4, 2026), D(30, 4, 2026), "April"});
  const int spaet = AddTermin({D(29, 5, 2026), D(2, 6, 2026), "Pfingsten", CZeit(), CZeit(), 1, 1});
  const int tag = AddSpezialDay({"Bert", D(20, 5, 2000)});
  AddSpezialDay({"Zukunft", D(15, 5, 2030)});
  AddSpezialDay({"Morgen", D(11, 5, 2026)});  // after the page date
  AddPerson("Anna", D(12, 5, 1980));
  ASSERT_TRUE(RebuildAdressGeburtstage());

  TestPage& page = Open(D(10, 5, 2026));
  ASSERT_NE(page.HeaderBar(), nullptr);
  EXPECT_EQ(page.HeaderBar()->GetText(), "< April 2026|<center>Mai 2026|Juni 2026 >");
  EXPECT_EQ(Grid().Month().GetMonth(), 5);
  EXPECT_EQ(page.NavigationList().NextSelectedRow(-1), 2);

  struct Expect {
    const char* text;
    COLORREF colour;
    int done, nummer, kind;
  };
  const std::string maifeiertag = CFeiertage::GetName(CFeiertage::kMaifeiertag);
  // The grid carries the records' stable numbers.
  CSpezialDay bert;
  ASSERT_TRUE(bert.ReadAt(tag));
  const Expect expected[] = {
      {maifeiertag.c_str(), CMonatsDlg::kHolidayColour, 0, -1, 1},
      {"Reise", kGroup7, 0, ReadTermin(reise).Nummer, 0},
      {"Pfingsten", kGroup0, 1, ReadTermin(spaet).Nummer, 0},
      {"46. Geburtstag Anna", kGroup4, 0, -1, 1},
      {"26. Geburtstag Bert", kGroup4, 0, bert.Nummer, 2},
  };
  ASSERT_EQ(Grid().EntryCount(), 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(expected[i].text);
    const monthgrid::MonthEntry& e = Grid().Entry(i);
    EXPECT_EQ(e.Text, expected[i].text);
    EXPECT_EQ(e.Farbe, expected[i].colour);
    EXPECT_EQ(e.Erledigt, expected[i].done);
    EXPECT_EQ(e.Nummer, expected[i].nummer);
    EXPECT_EQ(e.Art, expected[i].kind);
  }
  // The journey shows on each of its days, also those of April; the
  // appointment into June on every covered cell of both months.
  for (int day : {28, 29, 30}) EXPECT_TRUE(Shows(D(day, 4, 2026), "Reise")) << day;
  for (int day : {1, 2, 3}) EXPECT_TRUE(Shows(D(day, 5, 2026), "Reise")) << day;
  EXPECT_FALSE(Shows(D(4, 5, 2026), "Reise"));
  for (const CDatum& d : {D(29, 5, 2026), D(31, 5, 2026), D(1, 6, 2026), D(2, 6, 2026)})
    EXPECT_TRUE(Shows(d, "Pfingsten")) << d.Format();
  EXPECT_FALSE(Shows(D(3, 6, 2026), "Pfingsten"));
  EXPECT_EQ(Lines(D(1, 5, 2026)), (std::vector<std::string>{maifeiertag, "Reise", "", ""}));
  EXPECT_TRUE(Shows(D(12, 5, 2026), "46. Geburtstag Anna"));
  EXPECT_TRUE(Shows(D(20, 5, 2026), "26. Geburtstag Bert"));
  // The shared date is where the page started.
  EXPECT_EQ(CurrentDate(), D(10, 5, 2026));

  // With LUMIDAR_SHOT_DIR set: the page as the user sees it.
  if (std::getenv("LUMIDAR_SHOT_DIR")) {
    frame_.ShowWindow(SW_SHOWNA);
    page.ShowWindow(SW_SHOWNA);
    PumpUntilPainted(frame_.Handle(), 3000);
    SaveShot(frame_.Handle(), "monatsseite.bmp");
  }
}

// The occurrences of a series carry their dates to the grid (which draws
// the series mark before them); a single appointment carries none.
TEST_F(MonthPageTest, OccurrencesCarryTheirDatesToTheGrid) {
  CSerienRegel regel;
  regel.Frequenz = SerienFrequenz::kWoechentlich;
  AddSerie({D(4, 5, 2026), D(4, 5, 2026), "Chor", CZeit(19, 0), CZeit(20, 0)}, regel);
  AddTermin({D(12, 5, 2026), D(12, 5, 2026), "Zahnarzt", CZeit(9, 0), CZeit(10, 0)});
  Open(D(10, 5, 2026));
  std::vector<std::string> dates;
  for (int i = 0; i < Grid().EntryCount(); ++i) {
    const monthgrid::MonthEntry& e = Grid().Entry(i);
    if (e.Text == "Chor") {
      EXPECT_EQ(e.Vorkommen, e.Beginn);
      dates.push_back(e.Vorkommen.Format());
    }
    if (e.Text == "Zahnarzt") EXPECT_TRUE(e.Vorkommen.IsEmpty());
  }
  // Every Monday the grid shows, from the series' start on.
  for (const char* monday : {"04.05.2026", "11.05.2026", "18.05.2026", "25.05.2026"}) {
    EXPECT_NE(std::find(dates.begin(), dates.end(), monday), dates.end()) << monday;
  }
}

TEST_F(MonthPageTest, FiveEntriesOnADayShowThreeAndTheMarkSortedByStart) {
  AddTermin({D(5, 5, 2026), D(5, 5, 2026), "Zehn", CZeit(10, 0), CZeit(11, 0)});
  AddTermin({D(5, 5, 2026), D(5, 5, 2026), "Acht", CZeit(8, 0), CZeit(9, 0)});
  AddTermin({D(5, 5, 2026), D(5, 5, 2026), "Ganztag", CZeit(), CZeit(), 1});
  AddTermin({D(5, 5, 2026), D(5, 5, 2026), "Neun", CZeit(9, 0), CZeit(9, 30)});
  Open(D(10, 5, 2026));
  EXPECT_EQ(Lines(D(5, 5, 2026)), (std::vector<std::string>{"Ganztag", "Acht", "Neun", "Zehn"}));

  AddTermin({D(5, 5, 2026), D(5, 5, 2026), "Elf", CZeit(11, 0), CZeit(12, 0)});
  Open(D(10, 5, 2026));
  EXPECT_EQ(Lines(D(5, 5, 2026)), (std::vector<std::string>{"Ganztag", "Acht", "Neun", "+"}));
  // The mark's line holds no entry: it selects none.
  Click(LinePoint(D(5, 5, 2026), 3));
  EXPECT_EQ(Grid().SelectedEntry(), monthgrid::kOverflow);
  EXPECT_FALSE(page_->HasSelectedEntry());
  EXPECT_FALSE(Enabled(ID_TERMIN_AENDERN));
  EXPECT_TRUE(Enabled(ID_TAGESLISTE));
}

TEST_F(MonthPageTest, HeaderBarMovesByMonthsKeepingTheDayAndTheSharedDate) {
  AddTermin({D(29, 5, 2026), D(2, 6, 2026), "Pfingsten", CZeit(), CZeit(), 1});
  AddTermin({D(31, 3, 2026), D(31, 3, 2026), "Quartal"});
  TestPage& page = Open(D(31, 5, 2026));
  CLinkButtonCtrl* bar = page.HeaderBar();
  ASSERT_NE(bar, nullptr);
  frame_.ShowWindow(SW_SHOWNA);
  auto clickPart = [&](int segment) {
    RECT rc{};
    GetClientRect(bar->Handle(), &rc);
    fw::CMemoryBitmap bitmap;
    ASSERT_TRUE(bitmap.Create(rc.right, rc.bottom));
    SendMessageW(bar->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(bitmap.Dc()), PRF_CLIENT);
    ASSERT_TRUE(bar->LayoutValid());
    const RECT r = bar->SegmentRect(segment);
    SendMessageW(bar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    SendMessageW(bar->Handle(), WM_LBUTTONUP, 0, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    PumpMessages();
  };

  // June 2026 begins on a Monday: its first row is the last week of May.
  clickPart(2);
  EXPECT_EQ(page.PageDate().GetMonth(), 6);
  EXPECT_EQ(page.PageDate().GetStoredDay(), 31);
  EXPECT_EQ(page.PageDate(), D(30, 6, 2026));
  EXPECT_EQ(bar->GetText(), "< Mai 2026|<center>Juni 2026|Juli 2026 >");
  EXPECT_EQ(Grid().FirstShown(), D(25, 5, 2026));
  Grid().EnsureLayout();
  EXPECT_EQ(Grid().DayIndexOf(D(1, 6, 2026)), 7);
  for (const CDatum& d : {D(29, 5, 2026), D(1, 6, 2026), D(2, 6, 2026)})
    EXPECT_TRUE(Shows(d, "Pfingsten")) << d.Format();
  EXPECT_EQ(CurrentDate(), D(31, 5, 2026));

  clickPart(1);  // the title does nothing
  EXPECT_EQ(page.PageDate().GetMonth(), 6);

  clickPart(0);
  clickPart(0);
  clickPart(0);
  EXPECT_EQ(page.PageDate(), D(31, 3, 2026));
  EXPECT_EQ(bar->GetText(), "< Februar 2026|<center>März 2026|April 2026 >");
  EXPECT_TRUE(Shows(D(31, 3, 2026), "Quartal"));
  EXPECT_EQ(IndexOf("Pfingsten"), -1);
  EXPECT_EQ(CurrentDate(), D(31, 5, 2026));
}

TEST_F(MonthPageTest, DoubleClickOpensTheDayListTheChangeOrANewAllDayAppointment) {
  const int slot = AddTermin({D(12, 5, 2026), D(12, 5, 2026), "Friseur", CZeit(11, 0), CZeit(12, 0)});
  for (int i = 0; i < 5; ++i) AddTermin({D(20, 5, 2026), D(20, 5, 2026), "Viel", CZeit(8 + i, 0), CZeit(9 + i, 0)});
  TestPage& page = Open(D(10, 5, 2026));
  const HWND root = GetAncestor(page.Handle(), GA_ROOT);

  // A holiday: the day list of its day, through the page.
  DoubleClick(LinePoint(D(1, 5, 2026), 0));
  ASSERT_EQ(editors_.dayLists.size(), 1u);
  EXPECT_EQ(editors_.dayLists[0], D(1, 5, 2026));
  EXPECT_EQ(editors_.owners.back(), root);
  EXPECT_EQ(frame_.dayListCommands, 0);

  // An appointment: its dialog.
  editors_.onTermin = [](CTermin& t) {
    t.SetText("Friseur Meier");
    return true;
  };
  DoubleClick(LinePoint(D(12, 5, 2026), 0));
  ASSERT_EQ(editors_.termine.size(), 1u);
  EXPECT_FALSE(editors_.news.back());
  EXPECT_EQ(editors_.termine[0].GetText(), "Friseur");
  EXPECT_EQ(ReadTermin(slot).GetText(), "Friseur Meier");
  EXPECT_TRUE(Shows(D(12, 5, 2026), "Friseur Meier"));

  // The free part of a day: a new all-day appointment on it.
  editors_.onTermin = [](CTermin& t) {
    t.SetText("Ausflug");
    return true;
  };
  DoubleClick(FreePoint(D(14, 5, 2026)));
  ASSERT_EQ(editors_.termine.size(), 2u);
  EXPECT_TRUE(editors_.news.back());
  EXPECT_EQ(editors_.termine[1].Beginn, D(14, 5, 2026));
  EXPECT_EQ(editors_.termine[1].Ende, D(14, 5, 2026));
  EXPECT_EQ(editors_.termine[1].Ganztags, 1);
  const CTermin added = ReadTermin(6);
  EXPECT_EQ(added.GetText(), "Ausflug");
  EXPECT_EQ(added.Ganztags, 1);
  EXPECT_EQ(added.Beginn, D(14, 5, 2026));
  EXPECT_TRUE(Shows(D(14, 5, 2026), "Ausflug"));

  // The day-number band and the overflow mark: the shared date becomes the
  // day and the command goes through the main window.
  DoubleClick(BandPoint(D(18, 5, 2026)));
  EXPECT_EQ(frame_.dayListCommands, 1);
  EXPECT_EQ(CurrentDate(), D(18, 5, 2026));
  ASSERT_EQ(editors_.dayLists.size(), 2u);
  EXPECT_EQ(editors_.dayLists[1], D(18, 5, 2026));

  ASSERT_EQ(Lines(D(20, 5, 2026))[3], "+");
  editors_.onDayList = [](const CDatum& date) {
    // The user adds an appointment in the day list.
    CTermin t;
    t.Init();
    t.Beginn = t.Ende = date;
    t.SetText("Aus der Liste");
    return t.AddRecord();
  };
  DoubleClick(LinePoint(D(20, 5, 2026), 3));
  EXPECT_EQ(frame_.dayListCommands, 2);
  EXPECT_EQ(CurrentDate(), D(20, 5, 2026));
  ASSERT_EQ(editors_.dayLists.size(), 3u);
  EXPECT_EQ(editors_.dayLists[2], D(20, 5, 2026));
  // Something changed there: the grid was filled again from the files.
  EXPECT_GE(IndexOf("Aus der Liste"), 0);
  EXPECT_GE(IndexOf("Ausflug"), 0);
}

TEST_F(MonthPageTest, HolidaysAndAddressBookBirthdaysCannotBeChangedDeletedOrDone) {
  AddPerson("Anna", D(12, 5, 1980));
  ASSERT_TRUE(RebuildAdressGeburtstage());
  TestPage& page = Open(D(10, 5, 2026));
  const std::string maifeiertag = CFeiertage::GetName(CFeiertage::kMaifeiertag);
  struct Item {
    CDatum date;
    std::string text;
  };
  for (const Item& item : {Item{D(1, 5, 2026), maifeiertag}, Item{D(12, 5, 2026), "46. Geburtstag Anna"}}) {
    ClickEntry(item.date, item.text);
    EXPECT_TRUE(page.HasSelectedEntry());
    for (UINT command : {ID_TERMIN_AENDERN, ID_TERMIN_LOESCHEN, ID_TERMIN_ERLEDIGT}) {
      SCOPED_TRACE(item.text + " / " + std::to_string(command));
      page.messages.clear();
      CommandAnswered(command, IDOK);
      ASSERT_EQ(page.messages.size(), 1u);
      EXPECT_EQ(page.messages[0], std::make_pair(static_cast<UINT>(IDS_AUTOMATISCH), static_cast<UINT>(MB_OK)));
    }
  }
  EXPECT_TRUE(editors_.termine.empty());
  EXPECT_TRUE(editors_.tage.empty());
  EXPECT_EQ(Grid().EntryCount(), 2);
  EXPECT_TRUE(Shows(D(1, 5, 2026), maifeiertag));
  EXPECT_TRUE(Shows(D(12, 5, 2026), "46. Geburtstag Anna"));
  EXPECT_EQ(CTermin().GetRecordCount(), 0);
  EXPECT_EQ(CSpezialDay().GetRecordCount(), 0);
}

TEST_F(MonthPageTest, ChangeDoneAndDeleteAreWrittenAndShown) {
  CTermin withReminder;
  withReminder.Init();
  withReminder.Beginn = withReminder.Ende = D(12, 5, 2026);
  withReminder.BeginnZeit = CZeit(10, 0);
  withReminder.EndeZeit = CZeit(11, 0);
  withReminder.SetText("Bericht");
  withReminder.Erinnerung = D(11, 5, 2026);
  ASSERT_TRUE(withReminder.AddRecord());
  const int slot = withReminder.Dnr;
  NextReminder(true);
  TestPage& page = Open(D(10, 5, 2026));

  // Done: written, the bar turns done, and a change afterwards opens the
  // dialog on the same record.
  ClickEntry(D(12, 5, 2026), "Bericht");
  Command(ID_TERMIN_ERLEDIGT);
  EXPECT_EQ(ReadTermin(slot).Erledigt, 1);
  const int index = IndexOf("Bericht");
  ASSERT_GE(index, 0);
  EXPECT_EQ(Grid().Entry(index).Erledigt, 1);
  EXPECT_EQ(Grid().Entry(index).Nummer, ReadTermin(slot).Nummer);
  editors_.onTermin = [](CTermin& t) {
    t.Ende = D(14, 5, 2026);
    t.Erinnerung = D(12, 5, 2026);
    return true;
  };
  Command(ID_TERMIN_AENDERN);
  ASSERT_EQ(editors_.termine.size(), 1u);
  EXPECT_EQ(editors_.termine[0].Erledigt, 1);
  EXPECT_EQ(ReadTermin(slot).Ende, D(14, 5, 2026));
  EXPECT_EQ(NextReminder(false).Datum, D(12, 5, 2026));
  for (int day : {12, 13, 14}) EXPECT_TRUE(Shows(D(day, 5, 2026), "Bericht")) << day;

  // Moved into another month: gone from this one.
  editors_.onTermin = [](CTermin& t) {
    t.Beginn = t.Ende = D(3, 7, 2026);
    return true;
  };
  ClickEntry(D(13, 5, 2026), "Bericht");
  Command(ID_TERMIN_AENDERN);
  EXPECT_EQ(ReadTermin(slot).Beginn, D(3, 7, 2026));
  EXPECT_FALSE(Shows(D(12, 5, 2026), "Bericht"));
  EXPECT_FALSE(page.HasSelectedEntry());
  EXPECT_FALSE(Enabled(ID_TERMIN_AENDERN));

  // Cancel in the dialog changes nothing.
  const int other = AddTermin({D(20, 5, 2026), D(20, 5, 2026), "Bleibt"});
  page.OnSettingsChanged();  // refilled from the files
  ClickEntry(D(20, 5, 2026), "Bleibt");
  editors_.onTermin = [](CTermin& t) {
    t.SetText("Verworfen");
    return false;
  };
  Command(ID_TERMIN_AENDERN);
  EXPECT_EQ(ReadTermin(other).GetText(), "Bleibt");
  EXPECT_TRUE(Shows(D(20, 5, 2026), "Bleibt"));

  // Delete asks with Cancel first; OK deletes.
  CommandAnswered(ID_TERMIN_LOESCHEN, IDCANCEL);
  ASSERT_EQ(page.messages.size(), 1u);
  EXPECT_EQ(page.messages[0], std::make_pair(static_cast<UINT>(IDS_TERMIN_LOESCHEN),
                                             static_cast<UINT>(MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2)));
  EXPECT_TRUE(ReadTermin(other).Belegt);
  CommandAnswered(ID_TERMIN_LOESCHEN, IDOK);
  EXPECT_FALSE(ReadTermin(other).Belegt);
  EXPECT_FALSE(Shows(D(20, 5, 2026), "Bleibt"));
}

TEST_F(MonthPageTest, SpecialDaysChangeInTheirDialogAndDeleteTellingTheReminders) {
  const int tag = AddSpezialDay({"Bert", D(20, 5, 2000)});
  CSpezialDay day;
  ASSERT_TRUE(day.ReadAt(tag));
  TestPage& page = Open(D(10, 5, 2026));
  ClickEntry(D(20, 5, 2026), "26. Geburtstag Bert");
  Command(ID_TERMIN_ERLEDIGT);  // nothing for a special day
  EXPECT_TRUE(page.messages.empty());
  EXPECT_TRUE(editors_.tage.empty());

  editors_.onTag = [](CSpezialDay& d) {
    d.SetName("Bert Braun");
    d.Datum = D(22, 5, 2000);
    return true;
  };
  Command(ID_TERMIN_AENDERN);
  ASSERT_EQ(editors_.tage.size(), 1u);
  EXPECT_FALSE(editors_.news[0]);
  ASSERT_TRUE(day.ReadAt(tag));
  EXPECT_EQ(day.GetName(), "Bert Braun");
  EXPECT_FALSE(Shows(D(20, 5, 2026), "26. Geburtstag Bert"));
  EXPECT_TRUE(Shows(D(22, 5, 2026), "26. Geburtstag Bert Braun"));

  // Moved to a date after the page date: not shown any more.
  editors_.onTag = [](CSpezialDay& d) {
    d.Datum = D(22, 5, 2027);
    return true;
  };
  ClickEntry(D(22, 5, 2026), "26. Geburtstag Bert Braun");
  Command(ID_TERMIN_AENDERN);
  EXPECT_EQ(IndexOf("26. Geburtstag Bert Braun"), -1);
  for (int i = 0; i < Grid().EntryCount(); ++i) EXPECT_FALSE(Grid().Entry(i).Shown() && Grid().Entry(i).Art == 2);

  // Back, then deleted after the question.
  ASSERT_TRUE(day.ReadAt(tag));
  day.Datum = D(22, 5, 2000);
  ASSERT_TRUE(day.WriteRecord());
  page.OnSettingsChanged();
  ClickEntry(D(22, 5, 2026), "26. Geburtstag Bert Braun");
  CommandAnswered(ID_TERMIN_LOESCHEN, IDOK);
  ASSERT_TRUE(day.ReadAt(tag));
  EXPECT_FALSE(day.Belegt);
  EXPECT_FALSE(Shows(D(22, 5, 2026), "26. Geburtstag Bert Braun"));
}

TEST_F(MonthPageTest, NewAppointmentCommandAndTheCommandStates) {
  TestPage& page = Open(D(10, 5, 2026));
  for (UINT id : {ID_TERMIN_NEU, ID_TERMINE_DRUCKEN}) EXPECT_TRUE(Enabled(id)) << id;
  for (UINT id : {ID_TERMIN_AENDERN, ID_TERMIN_LOESCHEN, ID_TERMIN_ERLEDIGT, ID_TAGESLISTE})
    EXPECT_FALSE(Enabled(id)) << id;

  // No day selected: the first of the month, all day.
  editors_.onTermin = [](CTermin& t) {
    t.SetText("Monatsanfang");
    return true;
  };
  Command(ID_TERMIN_NEU);
  ASSERT_EQ(editors_.termine.size(), 1u);
  EXPECT_EQ(editors_.termine[0].Beginn, D(1, 5, 2026));
  EXPECT_EQ(editors_.termine[0].Ganztags, 1);
  EXPECT_EQ(ReadTermin(0).GetText(), "Monatsanfang");
  EXPECT_TRUE(Shows(D(1, 5, 2026), "Monatsanfang"));

  // A day selected; the user moves it into another month: stored, not shown.
  Click(FreePoint(D(27, 5, 2026)));
  EXPECT_TRUE(Enabled(ID_TAGESLISTE));
  EXPECT_FALSE(Enabled(ID_TERMIN_AENDERN));
  editors_.onTermin = [](CTermin& t) {
    t.SetText("Später");
    t.Beginn = t.Ende = D(2, 8, 2026);
    return true;
  };
  Command(ID_TERMIN_NEU);
  EXPECT_EQ(editors_.termine[1].Beginn, D(27, 5, 2026));
  EXPECT_EQ(ReadTermin(1).GetText(), "Später");
  EXPECT_EQ(IndexOf("Später"), -1);

  // Cancel: nothing written.
  editors_.onTermin = nullptr;
  Command(ID_TERMIN_NEU);
  EXPECT_EQ(CTermin().GetRecordCount(), 2);

  ClickEntry(D(1, 5, 2026), "Monatsanfang");
  for (UINT id : {ID_TERMIN_AENDERN, ID_TERMIN_LOESCHEN, ID_TERMIN_ERLEDIGT, ID_TAGESLISTE})
    EXPECT_TRUE(Enabled(id)) << id;
  // The day list command on the selected date.
  Command(ID_TAGESLISTE);
  ASSERT_EQ(editors_.dayLists.size(), 1u);
  EXPECT_EQ(editors_.dayLists[0], D(1, 5, 2026));
  EXPECT_EQ(editors_.owners.back(), GetAncestor(page.Handle(), GA_ROOT));
}

TEST_F(MonthPageTest, PrintsTheMonthLandscapeAsTermine) {
  AddTermin({D(12, 5, 2026), D(12, 5, 2026), "Friseur", CZeit(11, 0), CZeit(12, 0), 0, 0, 7});
  TestPage& page = Open(D(10, 5, 2026));
  PrintLog log;
  page.SetPrintDevice([&log](int orientation) -> std::unique_ptr<printing::IPrintDevice> {
    log.orientation = orientation;
    ++log.devicesMade;
    return std::make_unique<RecordingDevice>(log, 1100, 850);
  });
  Command(ID_TERMINE_DRUCKEN);
  EXPECT_EQ(log.orientation, printing::kLandscape);
  EXPECT_EQ(log.docName, L"Termine");
  EXPECT_EQ(log.calls, (std::vector<std::string>{"StartDoc#1", "StartPage#1", "EndPage#1", "EndDoc#1"}));
  ASSERT_EQ(log.pages.size(), 1u);
  const geo::Rect ink = InkBox(*log.pages[0], RGB(255, 255, 255));
  EXPECT_FALSE(ink.Empty());
  EXPECT_GT(ink.Width(), 1000);
  // The bar of the appointment in its group colour somewhere on the page.
  const COLORREF bar = kGroup7;
  bool found = false;
  for (int y = 0; y < 850 && !found; y += 2)
    for (int x = 0; x < 1100 && !found; x += 2) found = log.pages[0]->GetPixel(x, y) == bar;
  EXPECT_TRUE(found);

  // No printer chosen: nothing printed.
  page.SetPrintDevice([](int) { return std::unique_ptr<printing::IPrintDevice>(); });
  Command(ID_TERMINE_DRUCKEN);
  EXPECT_EQ(log.devicesMade, 1);
}

}  // namespace
}  // namespace guitest
