// The week page on real windows in a frame, on a private data folder with
// a fixed clock (10.05.2026): the seven days of a week from the files, the
// header bar's weeks, the focused day's appointment commands driven by
// clicks, double clicks and commands, the message boxes answered by button,
// the day lists glued after a resize and the landscape print. Every change
// is read back from the files; the entry dialogs are stood in for by an
// IEntryEditors that fills the record as the user would type it.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calendar/current_date.h"
#include "calendar/erinnerungen.h"
#include "calendar/feiertage.h"
#include "calendar/serien_regel.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "framework/cmd_ui.h"
#include "framework/frame_wnd.h"
#include "framework/memory_bitmap.h"
#include "framework/rect.h"
#include "framework/resources.h"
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
#include "views/week/wochen_dlg.h"

namespace guitest {
namespace {

using TestPage = RecordingPage<CWochenDlg>;

class WeekPageTest : public AdressbuchFolderTest {
 protected:
  void SetUp() override {
    AdressbuchFolderTest::SetUp();
    InitControls();
    ASSERT_TRUE(LoadMessageBoxLibrary());
    ShowHolidays({CFeiertage::kNeujahr, CFeiertage::kWeihnachten2, CFeiertage::kMaifeiertag});
    NextReminder(true);
    ASSERT_TRUE(frame_.Create("Lumidar", WS_OVERLAPPEDWINDOW, RECT{0, 0, 1100, 640}));
    frame_.ShowWindow(SW_SHOWNA);  // the focus needs a shown window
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
    page_ = &CreatePage<TestPage>(holder_, frame_.Handle(), &editors_);
    page_->ShowWindow(SW_SHOWNA);
    PumpMessages();
    return *page_;
  }

  COneDayCtrl& Day(int i) { return page_->Day(i); }
  // The texts of a day in their shown (sorted) order.
  std::vector<std::string> Texts(int i) {
    Day(i).EnsureLayout();
    std::vector<std::string> out;
    for (int k = 0; k < Day(i).Count(); ++k) out.push_back(Day(i).Entry(k).Text);
    return out;
  }
  int IndexOf(int day, const std::string& text) {
    Day(day).EnsureLayout();
    for (int k = 0; k < Day(day).Count(); ++k)
      if (Day(day).Entry(k).Text == text) return k;
    return -1;
  }
  void Click(int day, POINT pt) { ClickAt(Day(day).Handle(), pt); }
  // The button sends its double-click notification at once; what the page
  // posts stays in the queue for the caller.
  void DoubleClickNoPump(int day, POINT pt) { DoubleClickAt(Day(day).Handle(), pt); }
  POINT EntryPoint(int day, int index) {
    Day(day).EnsureLayout();
    const RECT r = Day(day).EntryRect(index);
    EXPECT_LT(r.left, r.right) << "entry " << index << " of day " << day << " has no box";
    return POINT{r.right - 5, r.bottom - 4};
  }
  POINT TitlePoint(int day) {
    Day(day).EnsureLayout();
    RECT rc{};
    GetClientRect(Day(day).Handle(), &rc);
    return POINT{rc.right / 2, Day(day).Metrics().rowHeight / 2 + 1};
  }
  POINT FreePoint(int day) {
    RECT rc{};
    GetClientRect(Day(day).Handle(), &rc);
    return POINT{rc.right / 2, rc.bottom - 4};
  }
  void ClickEntry(int day, const std::string& text) {
    const int index = IndexOf(day, text);
    ASSERT_GE(index, 0) << text;
    Click(day, EntryPoint(day, index));
    ASSERT_EQ(Day(day).Selected(), index);
    ASSERT_EQ(GetFocus(), Day(day).Handle());
  }
  void Command(UINT id) { SendCommand(page_->Handle(), id); }
  // A command answered in the message box by the button.
  void CommandAnswered(UINT id, int button) { SendCommandAnswered(page_->Handle(), id, button); }
  bool Enabled(UINT id) { return CommandEnabled(*page_, id); }
  // The command posted to the window itself (not its children), taken
  // from the queue (0: none); the others are delivered.
  static UINT PostedCommand(HWND window) {
    MSG msg{};
    UINT found = 0;
    while (PeekMessageW(&msg, window, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
      if (msg.hwnd == window) {
        found = LOWORD(msg.wParam);
      } else {
        DispatchMessageW(&msg);
      }
    }
    return found;
  }
  RECT Rect(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    MapWindowPoints(nullptr, page_->Handle(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

  HostFrame frame_;
  FakeEditors editors_;
  PagePtr holder_;
  TestPage* page_ = nullptr;
};

TEST_F(WeekPageTest, AWeekAcrossNewYearShowsTheFilesByDay) {
  const int reise = AddTermin({CDatum(3, 1, 2004), CDatum(5, 1, 2004), "Reise", CZeit(), CZeit(), 1});
  const int arzt = AddTermin({CDatum(30, 12, 2003), CDatum(30, 12, 2003), "Arzt", CZeit(14, 0), CZeit(15, 0)});
  AddTermin({CDatum(30, 12, 2003), CDatum(30, 12, 2003), "Frühstück", CZeit(8, 0), CZeit(9, 0)});
  const int bert = AddSpezialDay({"Bert", CDatum(2, 1, 1974)});
  AddPerson("Anna", CDatum(2, 1, 1980));
  ASSERT_TRUE(RebuildAdressGeburtstage());

  TestPage& page = Open(CDatum(1, 1, 2004));
  EXPECT_EQ(page.Monday(), CDatum(29, 12, 2003));
  EXPECT_EQ(CurrentDate(), CDatum(1, 1, 2004));
  ASSERT_NE(page.HeaderBar(), nullptr);
  EXPECT_EQ(page.HeaderBar()->GetText(),
            "Zurück|<center>1. Lumidarwoche       Montag 29.12 - Sonntag 4.1.2004|Weiter");
  const char* titles[] = {"Montag, 29.12", "Dienstag, 30.12", "Mittwoch, 31.12", "Donnerstag, 1.1",
                          "Freitag, 2.1",  "Samstag, 3.1",    "Sonntag, 4.1"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Day(i).Title(), titles[i]) << i;

  // Neujahr 2004 is not a holiday of Monday's year.
  EXPECT_TRUE(Texts(3).empty());
  EXPECT_EQ(Texts(1), (std::vector<std::string>{"Frühstück", "Arzt"}));
  const std::vector<std::string> friday = Texts(4);
  ASSERT_EQ(friday.size(), 2u);
  EXPECT_NE(friday[0].find("Anna"), std::string::npos);
  EXPECT_EQ(friday[1], "30. Geburtstag Bert");
  EXPECT_EQ(Texts(5), std::vector<std::string>{"Reise"});
  EXPECT_EQ(Texts(6), std::vector<std::string>{"Reise"});
  EXPECT_TRUE(Texts(0).empty());

  // The lists carry the records' stable numbers.
  CSpezialDay bertDay;
  ASSERT_TRUE(bertDay.ReadAt(bert));
  const CDayEntry& a = Day(1).Entry(IndexOf(1, "Arzt"));
  EXPECT_EQ(a.Dnr, ReadTermin(arzt).Nummer);
  EXPECT_EQ(a.Art, 0);
  EXPECT_EQ(Hm(a.Beginn), "14:00");
  EXPECT_EQ(Hm(a.Ende), "15:00");
  EXPECT_EQ(Hm(Day(5).Entry(0).Beginn), "--");
  EXPECT_EQ(Day(5).Entry(0).Dnr, ReadTermin(reise).Nummer);
  EXPECT_EQ(Day(4).Entry(IndexOf(4, "30. Geburtstag Bert")).Dnr, bertDay.Nummer);
  EXPECT_EQ(Day(4).Entry(IndexOf(4, "30. Geburtstag Bert")).Art, 2);
  EXPECT_EQ(Day(4).Entry(0).Art, 1);

  EXPECT_EQ(page.NavigationList().NextSelectedRow(-1), 1);

  // The week after: the journey's Monday; the week of today (10.05.2026,
  // a Sunday) marks today and holds the Maifeiertag in the week before.
  page.GoToWeek(CDatum(6, 1, 2004));
  EXPECT_EQ(Texts(0), std::vector<std::string>{"Reise"});
  EXPECT_EQ(CurrentDate(), CDatum(5, 1, 2004));
  page.GoToWeek(CDatum(10, 5, 2026));
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Day(i).Title() == "Sonntag, 10.5", i == 6) << i;
  page.GoToWeek(CDatum(1, 5, 2026));
  EXPECT_EQ(Texts(4), std::vector<std::string>{CFeiertage::GetName(CFeiertage::kMaifeiertag)});
  EXPECT_EQ(Day(4).Entry(0).Farbe, RGB(210, 210, 160));
}

// The occurrences of a series carry their dates to the day lists (which
// draw the series mark before them); a single appointment carries none.
TEST_F(WeekPageTest, OccurrencesCarryTheirDatesToTheDayLists) {
  CSerienRegel regel;
  regel.Frequenz = SerienFrequenz::kTaeglich;
  regel.Intervall = 2;
  AddSerie({CDatum(11, 5, 2026), CDatum(11, 5, 2026), "Laufen", CZeit(7, 0), CZeit(8, 0)}, regel);
  AddTermin({CDatum(12, 5, 2026), CDatum(12, 5, 2026), "Zahnarzt", CZeit(9, 0), CZeit(10, 0)});
  Open(CDatum(11, 5, 2026));
  EXPECT_EQ(Texts(0), std::vector<std::string>{"Laufen"});
  EXPECT_EQ(Texts(1), std::vector<std::string>{"Zahnarzt"});
  EXPECT_EQ(Texts(2), std::vector<std::string>{"Laufen"});
  for (int day : {0, 2, 4, 6}) {
    SCOPED_TRACE(day);
    ASSERT_EQ(Day(day).Count(), 1);
    EXPECT_EQ(Day(day).Entry(0).Vorkommen.Format(), CDatum(11 + day, 5, 2026).Format());
  }
  EXPECT_TRUE(Day(1).Entry(0).Vorkommen.IsEmpty());
}

TEST_F(WeekPageTest, HeaderBarStepsWeeksAndTheCentreDoesNothing) {
  AddTermin({CDatum(27, 12, 2004), CDatum(27, 12, 2004), "Vorher", CZeit(9, 0), CZeit(10, 0)});
  TestPage& page = Open(CDatum(5, 1, 2005));
  CLinkButtonCtrl* bar = page.HeaderBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetText(), "Zurück|<center>1. Lumidarwoche       Montag 3.1 - Sonntag 9.1.2005|Weiter");
  auto clickPart = [&](int segment) {
    RECT rc{};
    GetClientRect(bar->Handle(), &rc);
    fw::CMemoryBitmap bitmap;
    ASSERT_TRUE(bitmap.Create(rc.right, rc.bottom));
    SendMessageW(bar->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(bitmap.Dc()), PRF_CLIENT);
    const RECT r = bar->SegmentRect(segment);
    SendMessageW(bar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    SendMessageW(bar->Handle(), WM_LBUTTONUP, 0, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    PumpMessages();
  };
  clickPart(0);
  EXPECT_EQ(page.Monday(), CDatum(27, 12, 2004));
  EXPECT_EQ(CurrentDate(), CDatum(27, 12, 2004));
  EXPECT_EQ(bar->GetText(), "Zurück|<center>53. Lumidarwoche       Montag 27.12 - Sonntag 2.1.2005|Weiter");
  EXPECT_EQ(Texts(0), std::vector<std::string>{"Vorher"});
  // 26 December 2004 is a Sunday of the week before; Neujahr 2005 is not a
  // holiday of Monday's year.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Day(i).Count(), i == 0 ? 1 : 0) << i;
  clickPart(1);
  EXPECT_EQ(page.Monday(), CDatum(27, 12, 2004));
  clickPart(2);
  clickPart(2);
  EXPECT_EQ(page.Monday(), CDatum(10, 1, 2005));
  EXPECT_EQ(bar->GetText(), "Zurück|<center>2. Lumidarwoche       Montag 10.1 - Sonntag 16.1.2005|Weiter");
  EXPECT_EQ(Day(0).Count(), 0);
}

TEST_F(WeekPageTest, DoubleClicksOpenTheDayPageCreateAndChange) {
  CIniProfile ini;
  ASSERT_TRUE(ini.SetInt("TerminBegin", 600));
  const int slot = AddTermin({CDatum(1, 4, 2004), CDatum(1, 4, 2004), "Friseur", CZeit(10, 0), CZeit(11, 0)});
  TestPage& page = Open(CDatum(29, 3, 2004));
  EXPECT_EQ(page.HeaderBar()->GetText(),
            "Zurück|<center>14. Lumidarwoche       Montag 29.3 - Sonntag 4.4.2004|Weiter");

  // The title of Thursday: the day page on that Thursday.
  PumpMessages();
  DoubleClickNoPump(3, TitlePoint(3));
  EXPECT_TRUE(Day(3).TitleClicked());
  EXPECT_EQ(PostedCommand(frame_.Handle()), static_cast<UINT>(ID_SEITE_TAG));
  EXPECT_EQ(CurrentDate(), CDatum(1, 4, 2004));
  EXPECT_TRUE(editors_.termine.empty());

  // The free place of Saturday: a new appointment on Saturday at "TerminBegin".
  editors_.onTermin = [](CTermin& t) {
    t.SetText("Markt");
    return true;
  };
  DoubleClickNoPump(5, FreePoint(5));
  EXPECT_EQ(PostedCommand(frame_.Handle()), 0u);
  PumpMessages();
  ASSERT_EQ(editors_.termine.size(), 1u);
  EXPECT_TRUE(editors_.news[0]);
  EXPECT_EQ(editors_.termine[0].Beginn, CDatum(3, 4, 2004));
  EXPECT_EQ(editors_.termine[0].Ende, CDatum(3, 4, 2004));
  EXPECT_EQ(Hm(editors_.termine[0].BeginnZeit), "10:00");
  EXPECT_EQ(Hm(editors_.termine[0].EndeZeit), "10:30");
  const CTermin markt = ReadTermin(1);
  EXPECT_EQ(markt.GetText(), "Markt");
  EXPECT_EQ(markt.Beginn, CDatum(3, 4, 2004));
  EXPECT_EQ(Texts(5), std::vector<std::string>{"Markt"});
  EXPECT_EQ(Day(5).Entry(0).Dnr, markt.Nummer);

  // An entry: changed in its dialog, the week filled again from the file.
  editors_.onTermin = [](CTermin& t) {
    t.SetText("Friseur Meier");
    t.Ende = CDatum(2, 4, 2004);
    return true;
  };
  DoubleClickNoPump(3, EntryPoint(3, IndexOf(3, "Friseur")));
  PumpMessages();
  ASSERT_EQ(editors_.termine.size(), 2u);
  EXPECT_FALSE(editors_.news[1]);
  EXPECT_EQ(editors_.termine[1].GetText(), "Friseur");
  EXPECT_EQ(ReadTermin(slot).GetText(), "Friseur Meier");
  EXPECT_EQ(Texts(3), std::vector<std::string>{"Friseur Meier"});
  EXPECT_EQ(Texts(4), std::vector<std::string>{"Friseur Meier"});
}

TEST_F(WeekPageTest, NewAppointmentGoesToTheFocusedDayOrMonday) {
  editors_.onTermin = [](CTermin& t) {
    t.SetText("Neu");
    t.Ende = t.Beginn;
    t.Ende.AddDays(9);  // runs into the next week
    t.Erinnerung = t.Beginn;
    t.ErinnerungZeit = CZeit(7, 0);
    return true;
  };
  TestPage& page = Open(CDatum(11, 5, 2026));
  // With the focus in the navigation list: Monday, 08:00 without a setting.
  SetFocus(page.NavigationList().Handle());
  EXPECT_EQ(page.FocusedDay(), 0);
  EXPECT_TRUE(Enabled(ID_TERMIN_NEU));
  Command(ID_TERMIN_NEU);
  ASSERT_EQ(editors_.termine.size(), 1u);
  EXPECT_EQ(editors_.termine[0].Beginn, CDatum(11, 5, 2026));
  EXPECT_EQ(Hm(editors_.termine[0].BeginnZeit), "08:00");
  EXPECT_EQ(ReadTermin(0).Ende, CDatum(20, 5, 2026));
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Texts(i), std::vector<std::string>{"Neu"}) << i;
  // Told to the reminder logic.
  EXPECT_EQ(NextReminder(false).Slot, 0);
  EXPECT_EQ(NextReminder(false).Datum, CDatum(11, 5, 2026));

  // A click into Wednesday makes it the focused day.
  Click(2, FreePoint(2));
  EXPECT_EQ(page.FocusedDay(), 2);
  editors_.onTermin = [](CTermin& t) {
    t.SetText("Mitte");
    return true;
  };
  Command(ID_TERMIN_NEU);
  EXPECT_EQ(ReadTermin(1).Beginn, CDatum(13, 5, 2026));
  EXPECT_EQ(Texts(2), (std::vector<std::string>{"Neu", "Mitte"}));

  // Cancel writes nothing; one outside the week goes only to the file.
  editors_.onTermin = [](CTermin& t) {
    t.SetText("Weg");
    return false;
  };
  Command(ID_TERMIN_NEU);
  EXPECT_EQ(CTermin().GetRecordCount(), 2);
  editors_.onTermin = [](CTermin& t) {
    t.SetText("Später");
    t.Beginn = t.Ende = CDatum(1, 6, 2026);
    return true;
  };
  Command(ID_TERMIN_NEU);
  EXPECT_EQ(ReadTermin(2).GetText(), "Später");
  EXPECT_EQ(Texts(2), (std::vector<std::string>{"Neu", "Mitte"}));
}

TEST_F(WeekPageTest, SelectionIsOneDaysAndCommandsFollowTheFocusedDay) {
  AddTermin({CDatum(11, 5, 2026), CDatum(11, 5, 2026), "Montag", CZeit(9, 0), CZeit(10, 0)});
  AddTermin({CDatum(12, 5, 2026), CDatum(12, 5, 2026), "Dienstag", CZeit(9, 0), CZeit(10, 0)});
  Open(CDatum(11, 5, 2026));
  for (UINT id : {ID_TERMIN_AENDERN, ID_TERMIN_LOESCHEN, ID_TERMIN_ERLEDIGT}) EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_TRUE(Enabled(ID_TERMINE_DRUCKEN));
  ClickEntry(0, "Montag");
  for (UINT id : {ID_TERMIN_AENDERN, ID_TERMIN_LOESCHEN, ID_TERMIN_ERLEDIGT}) EXPECT_TRUE(Enabled(id)) << id;
  ClickEntry(1, "Dienstag");
  EXPECT_EQ(Day(0).Selected(), -1);
  EXPECT_EQ(Day(1).Selected(), 0);
  // A title click in another day clears the selection and that day has none.
  Click(4, TitlePoint(4));
  EXPECT_EQ(Day(1).Selected(), -1);
  EXPECT_TRUE(Day(4).TitleClicked());
  EXPECT_FALSE(Enabled(ID_TERMIN_AENDERN));
  Click(1, TitlePoint(1));
  EXPECT_FALSE(Day(4).TitleClicked());
}

TEST_F(WeekPageTest, HolidaysAndAddressBookBirthdaysCannotBeChangedDeletedOrDone) {
  AddPerson("Anna", CDatum(1, 5, 1980));
  ASSERT_TRUE(RebuildAdressGeburtstage());
  TestPage& page = Open(CDatum(1, 5, 2026));
  ASSERT_EQ(Day(4).Count(), 2);
  for (int index : {0, 1}) {
    Click(4, EntryPoint(4, index));
    ASSERT_EQ(Day(4).Selected(), index);
    for (UINT command : {ID_TERMIN_AENDERN, ID_TERMIN_LOESCHEN, ID_TERMIN_ERLEDIGT}) {
      SCOPED_TRACE(std::to_string(index) + " / " + std::to_string(command));
      page.messages.clear();
      CommandAnswered(command, IDOK);
      ASSERT_EQ(page.messages.size(), 1u);
      EXPECT_EQ(page.messages[0], std::make_pair(static_cast<UINT>(IDS_AUTOMATISCH), static_cast<UINT>(MB_OK)));
    }
  }
  EXPECT_TRUE(editors_.termine.empty());
  EXPECT_EQ(Day(4).Count(), 2);
  EXPECT_EQ(CTermin().GetRecordCount(), 0);
}

TEST_F(WeekPageTest, DeleteAsksAndRemovesEveryDayDoneMarksEveryDay) {
  const int lang = AddTermin({CDatum(12, 5, 2026), CDatum(14, 5, 2026), "Messe", CZeit(), CZeit(), 1});
  CTermin withReminder;
  withReminder.Init();
  withReminder.Beginn = withReminder.Ende = CDatum(13, 5, 2026);
  withReminder.BeginnZeit = CZeit(10, 0);
  withReminder.EndeZeit = CZeit(11, 0);
  withReminder.SetText("Weg");
  withReminder.Erinnerung = CDatum(12, 5, 2026);
  ASSERT_TRUE(withReminder.AddRecord());
  const int weg = withReminder.Dnr;
  NextReminder(true);
  ASSERT_EQ(NextReminder(false).Slot, weg);

  TestPage& page = Open(CDatum(11, 5, 2026));
  ClickEntry(2, "Weg");
  CommandAnswered(ID_TERMIN_LOESCHEN, IDCANCEL);
  ASSERT_EQ(page.messages.size(), 1u);
  EXPECT_EQ(page.messages[0], std::make_pair(static_cast<UINT>(IDS_TERMIN_LOESCHEN),
                                             static_cast<UINT>(MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2)));
  EXPECT_TRUE(ReadTermin(weg).Belegt);
  CommandAnswered(ID_TERMIN_LOESCHEN, IDOK);
  EXPECT_FALSE(ReadTermin(weg).Belegt);
  EXPECT_EQ(Texts(2), std::vector<std::string>{"Messe"});
  EXPECT_FALSE(NextReminder(false).IsPending());

  // Done on Wednesday: the file and all three days.
  ClickEntry(2, "Messe");
  Command(ID_TERMIN_ERLEDIGT);
  EXPECT_EQ(ReadTermin(lang).Erledigt, 1);
  for (int i : {1, 2, 3}) EXPECT_EQ(Day(i).Entry(0).Erledigt, 1) << i;

  // Deleted from Thursday: gone from every day.
  ClickEntry(3, "Messe");
  CommandAnswered(ID_TERMIN_LOESCHEN, IDOK);
  EXPECT_FALSE(ReadTermin(lang).Belegt);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Day(i).Count(), 0) << i;
}

TEST_F(WeekPageTest, SpecialDaysChangeThroughTheirDialogAndDoneLeavesThem) {
  const int tag = AddSpezialDay({"Bert", CDatum(13, 5, 2000)});
  Open(CDatum(11, 5, 2026));
  ASSERT_EQ(Texts(2), std::vector<std::string>{"26. Geburtstag Bert"});
  ClickEntry(2, "26. Geburtstag Bert");
  Command(ID_TERMIN_ERLEDIGT);
  EXPECT_EQ(Day(2).Entry(0).Erledigt, 0);
  editors_.onTag = [](CSpezialDay& d) {
    d.SetName("Bert Braun");
    d.Datum = CDatum(15, 5, 2000);
    return true;
  };
  Command(ID_TERMIN_AENDERN);
  ASSERT_EQ(editors_.tage.size(), 1u);
  CSpezialDay stored;
  ASSERT_TRUE(stored.ReadAt(tag));
  EXPECT_EQ(stored.GetName(), "Bert Braun");
  EXPECT_TRUE(Texts(2).empty());
  EXPECT_EQ(Texts(4), std::vector<std::string>{"26. Geburtstag Bert Braun"});
  ClickEntry(4, "26. Geburtstag Bert Braun");
  CommandAnswered(ID_TERMIN_LOESCHEN, IDOK);
  ASSERT_TRUE(stored.ReadAt(tag));
  EXPECT_FALSE(stored.Belegt);
  EXPECT_EQ(Day(4).Count(), 0);
}

TEST_F(WeekPageTest, DayListsAreGluedAfterAResize) {
  AddTermin({CDatum(12, 5, 2026), CDatum(14, 5, 2026), "Messe in Hannover mit dem ganzen Team", CZeit(), CZeit(), 1});
  AddTermin({CDatum(12, 5, 2026), CDatum(12, 5, 2026), "Zahnarzt", CZeit(9, 30), CZeit(10, 0)});
  AddSpezialDay({"Bert", CDatum(16, 5, 2000)});
  TestPage& page = Open(CDatum(11, 5, 2026));
  for (const RECT size : {RECT{0, 0, 1060, 580}, RECT{0, 0, 777, 493}}) {
    page.MoveWindow(size);
    PumpMessages();
    const RECT bar = Rect(page.HeaderBar()->Handle());
    RECT d[7];
    for (int i = 0; i < 7; ++i) d[i] = Rect(Day(i).Handle());
    for (int i : {0, 1, 2}) EXPECT_EQ(d[i].top, bar.bottom) << i;
    EXPECT_EQ(d[1].left, d[0].right);
    EXPECT_EQ(d[2].left, d[1].right);
    EXPECT_EQ(d[2].right, bar.right);
    for (int i : {3, 4, 5}) EXPECT_EQ(d[i].top, d[0].bottom) << i;
    EXPECT_EQ(d[4].left, d[3].right);
    EXPECT_EQ(d[5].left, d[4].right);
    EXPECT_EQ(d[6].left, d[4].right);
    EXPECT_EQ(d[6].top, d[5].bottom);
    EXPECT_EQ(d[6].right, bar.right);
    EXPECT_GT(d[6].bottom, d[6].top);
  }
  SaveShot(frame_.Handle(), "week_page.bmp");
}

TEST_F(WeekPageTest, PrintsTheWeekOnOneLandscapePage) {
  SaveTestGroupColours();
  AddTermin({CDatum(11, 5, 2026), CDatum(11, 5, 2026), "Montagstermin", CZeit(9, 0), CZeit(10, 0)});
  AddTermin({CDatum(17, 5, 2026), CDatum(17, 5, 2026), "Sonntagstermin", CZeit(9, 0), CZeit(10, 0)});
  // More whole days on Saturday than its short frame holds.
  for (int i = 0; i < 12; ++i) {
    AddTermin({CDatum(16, 5, 2026), CDatum(16, 5, 2026), "Ganzer Tag " + std::to_string(i), CZeit(), CZeit(), 1, 0, 3});
  }
  TestPage& page = Open(CDatum(11, 5, 2026));
  PrintLog log;
  page.SetPrintDevice(Recorder(log, 1100, 850));
  Command(ID_TERMINE_DRUCKEN);
  EXPECT_EQ(log.orientation, printing::kLandscape);
  EXPECT_EQ(log.docName, L"Termine");
  EXPECT_EQ(log.calls, (std::vector<std::string>{"StartDoc#1", "StartPage#1", "EndPage#1", "EndDoc#1"}));
  ASSERT_EQ(log.pages.size(), 1u);
  const fw::CMemoryBitmap& sheet = *log.pages[0];
  // Nothing outside the print area (10 mm off the paper's edges).
  const geo::Rect area = RecordedArea(1100, 850);
  EXPECT_TRUE(DrawnInside(sheet, area.Inset(-1, -1)));
  // Where the page put the heading and the days.
  fw::CMemoryBitmap probe;
  ASSERT_TRUE(probe.Create(1100, 850));
  probe.Fill(RGB(255, 255, 255));
  const weekpage::PrintedWeek week = page.DrawPrintedWeek(probe.Dc(), fw::ToRect(area));
  // The heading above the days, centred: the week's number, dates and year.
  EXPECT_EQ(week.heading.top, area.top);
  EXPECT_GT(week.heading.Height(), 0);
  const geo::Rect heading = InkBox(sheet, week.heading, RGB(255, 255, 255));
  ASSERT_FALSE(heading.Empty());
  EXPECT_NEAR((heading.left + heading.right) / 2, (area.left + area.right) / 2, 8);
  EXPECT_EQ(weekpage::PrintHeading(page.Monday(), fw::LoadResString(IDS_WOCHE_DRUCK_KOPF)),
            "20. Lumidarwoche – Montag, 11.05. bis Sonntag, 17.05.2026");
  // Ink in each of the seven places (titles and frames).
  for (int i = 0; i < 7; ++i) {
    const geo::Rect& r = week.days[static_cast<size_t>(i)];
    EXPECT_GE(r.top, week.heading.bottom) << i;
    EXPECT_FALSE(InkBox(sheet, geo::Rect{r.left + 4, r.top + 2, r.right - 4, r.bottom - 2}, RGB(255, 255, 255)).Empty())
        << i;
  }
  // Saturday's whole-day boxes end above its frame's bottom line (the
  // lowest row of the place that is black across most of it): none of
  // their colour on or below it.
  const geo::Rect saturday = week.days[5];
  int frameBottom = -1;
  for (int y = saturday.bottom - 1; y > saturday.top && frameBottom < 0; --y) {
    int black = 0;
    for (int x = saturday.left; x < saturday.right; ++x) black += sheet.GetPixel(x, y) == RGB(0, 0, 0);
    if (black > saturday.Width() * 4 / 5) frameBottom = y;
  }
  ASSERT_GT(frameBottom, saturday.top);
  EXPECT_TRUE(HasColour(sheet, geo::Rect{saturday.left, saturday.top, saturday.right, frameBottom}, kGroup3));
  EXPECT_FALSE(HasColour(sheet, geo::Rect{saturday.left, frameBottom, saturday.right, saturday.bottom}, kGroup3));

  // A cancelled printer: nothing printed.
  PrintLog none;
  page.SetPrintDevice([&none](int) {
    ++none.devicesMade;
    return std::unique_ptr<printing::IPrintDevice>();
  });
  Command(ID_TERMINE_DRUCKEN);
  EXPECT_EQ(none.devicesMade, 1);
  EXPECT_TRUE(none.calls.empty());
}

}  // namespace
}  // namespace guitest
