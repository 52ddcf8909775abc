// The day list on real windows, on a private data folder with a fixed clock
// (10 May 2026): it lists a date's holidays, appointments, address-book
// birthdays and special days and is driven as a user drives it (clicks and
// double clicks on the list at its computed boxes, its buttons, the context
// menu's commands, the message boxes answered by button). Every change is
// read back from the files. The entry dialogs are stood in for by an
// IEntryEditors that fills the record as the user would type it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calendar/erinnerungen.h"
#include "calendar/feiertage.h"
#include "calendar/gruppen_tabelle.h"
#include "calendar/serien_regel.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "dialogs/termin_list_dlg.h"
#include "framework/frame_wnd.h"
#include "framework/text.h"
#include "res/resource.h"
#include "storage/ini_profile.h"
#include "tests/support/adressbuch_fixture.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/gui/page_support.h"
#include "tests/support/gui/print_recorder.h"
#include "tests/support/record_fixtures.h"
#include "toolkit/html_message_box.h"

namespace guitest {
namespace {

using TestList = RecordingPage<CTerminListDlg>;

// Day first, as in the dates the dialog shows: D(1, 5, 2026) is 1 May 2026.
CDatum D(int day, int month, int year) { return CDatum(day, month, year); }

// Holds one dialog at a time together with the frame that owns it and the fake editors it calls. A
// test stores its records first, then calls Open, then works through the helpers below, which all
// act on the current dialog_. Using them before Open would dereference a null pointer.
class DayListTest : public AdressbuchFolderTest {
 protected:
  // The base class comes first, since the later steps work on the data folder it prepares. A
  // failed ASSERT here makes gtest skip the test body but still run TearDown, so TearDown has to
  // cope with a dialog that was never opened.
  void SetUp() override {
    AdressbuchFolderTest::SetUp();
    InitControls();
    ASSERT_TRUE(LoadMessageBoxLibrary());
    ShowHolidays({CFeiertage::kMaifeiertag});
    SaveTestGroupColours();
    NextReminder(true);
    ASSERT_TRUE(frame_.Create("Lumidar", WS_OVERLAPPEDWINDOW, RECT{0, 0, 800, 600}));
  }
  // Takes things down in reverse: the dialog before the frame that owns it, then the messages
  // still queued, and the base class last, so that nothing here runs after the fixture's folder
  // has been given up.
  void TearDown() override {
    if (dialog_ && dialog_->Handle()) dialog_->DestroyWindow();
    dialog_.reset();
    frame_.DestroyWindow();
    PumpMessages();
    NextReminder(true);
    AdressbuchFolderTest::TearDown();
  }

  // The dialog without its modal loop (hidden, so that only the message
  // boxes count as the thread's dialogs).
  TestList& Open(const CDatum& date) {
    // A second Open in the same test replaces the dialog, so a reference returned by an earlier
    // call must not be used after it.
    dialog_ = std::make_unique<TestList>(&editors_, frame_.Handle());
    // The date is set before the window exists, so the list can be filled for it on creation. An
    // empty date stands for today.
    dialog_->SetDate(date);
    EXPECT_TRUE(dialog_->Create(frame_.Handle()));
    dialog_->ShowWindow(SW_HIDE);
    PumpMessages();
    // The hidden window isn't painted, so the layout is requested explicitly; the clicks need the
    // boxes of the entries.
    List().EnsureLayout();
    return *dialog_;
  }

  COneDayCtrl& List() { return dialog_->List(); }
  // Returns the texts from top to bottom, so comparing the result checks the order and the number
  // of entries as well as their wording.
  std::vector<std::string> Texts() {
    List().EnsureLayout();
    std::vector<std::string> out;
    for (int i = 0; i < List().Count(); ++i) out.push_back(List().Entry(i).Text);
    return out;
  }
  // The whole text must match. Of several equal entries the first is found, and -1 means that none
  // matches, which is also what Selected() gives when nothing is selected.
  int IndexOf(const std::string& text) {
    List().EnsureLayout();
    for (int i = 0; i < List().Count(); ++i)
      if (List().Entry(i).Text == text) return i;
    return -1;
  }
  // Takes client coordinates of the list. The two messages are sent and so handled before the
  // calls return; the pump afterwards delivers whatever the list has posted in response.
  void ClickAt(POINT pt) {
    SendMessageW(List().Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    SendMessageW(List().Handle(), WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    PumpMessages();
  }
  // Follows the order in which Windows reports a double click: down, up, double click, up. The
  // leading single click therefore selects the entry under the point before the double click acts
  // on it.
  void DoubleClickAt(POINT pt) {
    ClickAt(pt);
    SendMessageW(List().Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    SendMessageW(List().Handle(), WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    PumpMessages();  // the posted button command
    PumpMessages();
  }
  // Gives the middle of the entry's box: a box from 10 to 110 across and 20 to 40 down yields (60,
  // 30). The point holds only until the list changes, so ask for it again before each click.
  POINT EntryPoint(const std::string& text) {
    const int index = IndexOf(text);
    EXPECT_GE(index, 0) << text;
    const RECT box = List().EntryRect(index);
    EXPECT_LT(box.left, box.right) << text;
    return POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  }
  // Half way across and 4 pixels above the lower edge. This counts as free only while the entries
  // don't reach that far down, so tests that click here must keep their lists short.
  POINT FreePoint() {
    RECT rc{};
    GetClientRect(List().Handle(), &rc);
    return POINT{rc.right / 2, rc.bottom - 4};
  }
  // The ASSERT leaves only this helper, not the calling test, which goes on after a failed
  // selection.
  void Select(const std::string& text) {
    ClickAt(EntryPoint(text));
    ASSERT_EQ(List().Selected(), IndexOf(text));
  }
  // Sends the command straight to the dialog with a zero lParam, as a menu would. It needs no open
  // menu and ignores whether the item or the matching button is enabled, so tests can also try
  // commands that have nothing to act on.
  void Command(UINT id) {
    dialog_->Send(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    PumpMessages();
  }
  // BM_CLICK takes the route of a real press: the button itself notifies the dialog. The call
  // returns only after the handler is done, including any message box it opens.
  void Button(int id) {
    SendMessageW(dialog_->GetItem(id), BM_CLICK, 0, 0);
    PumpMessages();
  }
  // A command answered in the message box by the button.
  void Answered(const std::function<void()>& action, int button) {
    // The driver must exist before the action starts, because the action blocks in the message box
    // until the button is pressed. Exactly one step run, without giving up, shows that the box
    // appeared and was answered.
    ModalDriver driver({[button](HWND box) {
      HWND b = GetDlgItem(box, button);
      ASSERT_NE(b, nullptr) << "no button " << button;
      SendMessageW(b, BM_CLICK, 0, 0);
    }});
    action();
    EXPECT_FALSE(driver.GaveUp());
    EXPECT_EQ(driver.StepsRun(), 1u);
  }
  bool ButtonEnabled(int id) { return IsWindowEnabled(dialog_->GetItem(id)) != FALSE; }

  // The order of these members matters: they are destroyed from the bottom up, so the dialog goes
  // before the editors and the frame it was given.
  HostFrame frame_;
  FakeEditors editors_;
  std::unique_ptr<TestList> dialog_;
};

// One entry of each source falls on 1 May 2026: a holiday, an address-book birthday, a special day
// and an appointment. "Morgen" lies a day later and must stay out, which the count of 4 checks.
TEST_F(DayListTest, ListsTheDateInAgendaOrderUnderItsWeekdayWithRedHolidays) {
  const int arzt = AddTermin({D(1, 5, 2026), D(1, 5, 2026), "Arzt", CZeit(8, 30), CZeit(10, 0), 0, 0, 3});
  AddTermin({D(2, 5, 2026), D(2, 5, 2026), "Morgen", CZeit(8, 0), CZeit(9, 0)});
  CSpezialDay tag;
  tag.Init();
  tag.SetName("Bert");
  tag.Datum = D(1, 5, 2000);
  ASSERT_TRUE(tag.AddRecord());
  AddPerson("Anna", D(1, 5, 1980));
  // Has to run after Anna is added and before the dialog opens, or her birthday would not be there
  // to list.
  ASSERT_TRUE(RebuildAdressGeburtstage());

  TestList& list = Open(D(1, 5, 2026));
  EXPECT_EQ(list.Date(), D(1, 5, 2026));
  EXPECT_EQ(List().Title(), "Freitag 01.05.2026");
  ASSERT_EQ(List().Count(), 4);
  struct Expect {
    std::string text;
    COLORREF box;
    int record, kind;
    const char* start;
  };
  // The ages follow from the listed year: 2026 - 1980 = 46 for Anna and 2026 - 2000 = 26 for Bert.
  // Kind 1 marks the automatic entries, which have no record (-1), kind 2 a special day and kind 0
  // an appointment. Entries without a time read "--".
  const Expect expected[] = {
      {CFeiertage::GetName(CFeiertage::kMaifeiertag), RGB(255, 0, 0), -1, 1, "--"},
      {"46. Geburtstag Anna", kGroup4, -1, 1, "--"},
      // Stored entries carry their stable numbers.
      {"26. Geburtstag Bert", kGroup4, tag.Nummer, 2, "--"},
      {"Arzt", kGroup3, ReadTermin(arzt).Nummer, 0, "08:30"},
  };
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.text);
    const int index = IndexOf(e.text);
    ASSERT_GE(index, 0);
    EXPECT_EQ(List().Entry(index).Farbe, e.box);
    EXPECT_EQ(List().Entry(index).Dnr, e.record);
    EXPECT_EQ(List().Entry(index).Art, e.kind);
    EXPECT_EQ(Hm(List().Entry(index).Beginn), e.start);
  }
  // Nothing is selected after opening, so only the button for a new entry is enabled.
  EXPECT_FALSE(ButtonEnabled(IDC_TAGESLISTE_BEARBEITEN));
  EXPECT_FALSE(ButtonEnabled(IDC_TAGESLISTE_LOESCHEN));
  EXPECT_TRUE(ButtonEnabled(IDC_TAGESLISTE_NEU));
  EXPECT_FALSE(list.Changed());
  // Takes a screenshot only when the variable is set. The dialog is shown without being activated
  // and hidden again, so the rest of the test runs as before.
  if (std::getenv("LUMIDAR_SHOT_DIR")) {
    list.ShowWindow(SW_SHOWNA);
    PumpUntilPainted(list.Handle(), 3000);
    SaveShot(list.Handle(), "tagesliste.bmp");
    list.ShowWindow(SW_HIDE);
  }

  // Without a date (the year page without a selected day): today.
  TestList& today = Open(CDatum());
  EXPECT_EQ(today.Date(), D(10, 5, 2026));
  EXPECT_EQ(List().Title(), "Sonntag 10.05.2026");
  EXPECT_EQ(List().Count(), 0);
}

// An occurrence of a series carries its date to the list (which draws the
// series mark before it); a single appointment carries none.
TEST_F(DayListTest, AnOccurrenceCarriesItsDate) {
  // Monthly from 12 January, the series reaches 12 March with its third occurrence.
  CSerienRegel regel;
  regel.Frequenz = SerienFrequenz::kMonatlich;
  AddSerie({CDatum(12, 1, 2026), CDatum(12, 1, 2026), "Miete überweisen"}, regel);
  AddTermin({CDatum(12, 3, 2026), CDatum(12, 3, 2026), "Zahnarzt", CZeit(9, 0), CZeit(10, 0)});
  Open(CDatum(12, 3, 2026));
  // The series entry has no time and comes before the one at 09:00; the checks by index below rely
  // on this order.
  ASSERT_EQ(Texts(), (std::vector<std::string>{"Miete überweisen", "Zahnarzt"}));
  EXPECT_EQ(List().Entry(0).Vorkommen.Format(), "12.03.2026");
  EXPECT_TRUE(List().Entry(1).Vorkommen.IsEmpty());
}

// Each button's label fits inside the focus rectangle the button draws 3
// pixels within its edge, with a pixel to spare on either side.
TEST_F(DayListTest, EveryButtonHasRoomForItsLabelInsideItsFocusRectangle) {
  TestList& list = Open(D(12, 5, 2026));
  for (int id : {IDC_TAGESLISTE_NEU, IDC_TAGESLISTE_BEARBEITEN, IDC_TAGESLISTE_LOESCHEN, IDOK}) {
    HWND button = list.GetItem(id);
    ASSERT_NE(button, nullptr) << id;
    std::wstring label(64, L'\0');
    // GetWindowTextW returns the length without the terminating null, so the resize cuts the
    // buffer down to the label itself.
    label.resize(static_cast<size_t>(GetWindowTextW(button, label.data(), 64)));
    HDC dc = GetDC(button);
    // A fresh device context has the default font. The button's own font must be selected, or the
    // measured width would not be that of the drawn label.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(button, WM_GETFONT, 0, 0)));
    RECT text{0, 0, 0, 0};
    // With DT_CALCRECT nothing is drawn; the rectangle is set to the size the text needs.
    DrawTextW(dc, label.c_str(), -1, &text, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(button, dc);
    RECT client{};
    GetClientRect(button, &client);
    // The focus rectangle loses 3 pixels on each side, and the label must leave 2 more on each:
    // one for the line, one to spare. A button 75 wide has a focus width of 69 and room for a
    // label of up to 65.
    const int focusWidth = client.right - 2 * 3;
    EXPECT_LE(text.right + 2 * 2, focusWidth) << fw::Narrow(label) << ": text " << text.right << ", focus " << focusWidth;
  }
}

// The editor callback plays the user: returning true confirms the entry, and a null callback
// cancels. The fake keeps each record as it was handed over, before the callback changes it, so
// termine shows the dialog's defaults.
TEST_F(DayListTest, DoubleClickOnTheFreeAreaCreatesAnAppointmentAtTheSetTime) {
  TestList& list = Open(D(12, 5, 2026));
  editors_.onTermin = [](CTermin& t) {
    t.SetText("Zahnarzt");
    t.Erinnerung = D(12, 5, 2026);
    t.ErinnerungZeit = CZeit(7, 0);
    return true;
  };
  DoubleClickAt(FreePoint());
  ASSERT_EQ(editors_.termine.size(), 1u);
  EXPECT_TRUE(editors_.news[0]);
  EXPECT_EQ(editors_.owners[0], list.Handle());
  EXPECT_EQ(editors_.termine[0].Beginn, D(12, 5, 2026));
  EXPECT_EQ(editors_.termine[0].Ende, D(12, 5, 2026));
  EXPECT_EQ(Hm(editors_.termine[0].BeginnZeit), "08:00");
  EXPECT_EQ(Hm(editors_.termine[0].EndeZeit), "08:30");
  EXPECT_EQ(ReadTermin(0).GetText(), "Zahnarzt");
  // The reminder on 12 May at 07:00 lies after the fixed clock of 10 May, so storing the
  // appointment must make slot 0 the next one due.
  EXPECT_EQ(NextReminder(false).Slot, 0);
  EXPECT_TRUE(list.Changed());
  EXPECT_EQ(Texts(), std::vector<std::string>{"Zahnarzt"});

  // Another start time from the settings; moved to another day by the user:
  // stored, not listed.
  CIniProfile ini;
  // The setting counts minutes from midnight: 615 is 10 * 60 + 15, so 10:15, and the half hour
  // added gives 10:45.
  ASSERT_TRUE(ini.SetInt("TerminBegin", 615));
  editors_.onTermin = [](CTermin& t) {
    t.SetText("Anderswann");
    t.Beginn = t.Ende = D(13, 5, 2026);
    return true;
  };
  Button(IDC_TAGESLISTE_NEU);
  ASSERT_EQ(editors_.termine.size(), 2u);
  EXPECT_EQ(Hm(editors_.termine[1].BeginnZeit), "10:15");
  EXPECT_EQ(Hm(editors_.termine[1].EndeZeit), "10:45");
  EXPECT_EQ(ReadTermin(1).GetText(), "Anderswann");
  EXPECT_EQ(Texts(), std::vector<std::string>{"Zahnarzt"});

  // Cancel writes nothing.
  editors_.onTermin = nullptr;
  Command(ID_TERMIN_NEU);
  EXPECT_EQ(editors_.termine.size(), 3u);
  // The editor was called a third time, yet the file still holds the two records from before.
  EXPECT_EQ(CTermin().GetRecordCount(), 2);
}

// A change must go back into the slot the entry came from, and the list must be read anew, which
// drops the selection and disables both buttons.
TEST_F(DayListTest, ClickEnablesTheButtonsAndChangeRewritesTheEntry) {
  const int slot = AddTermin({D(12, 5, 2026), D(12, 5, 2026), "Friseur", CZeit(11, 0), CZeit(12, 0)});
  AddTermin({D(12, 5, 2026), D(12, 5, 2026), "Früh", CZeit(7, 0), CZeit(8, 0)});
  TestList& list = Open(D(12, 5, 2026));
  Select("Friseur");
  EXPECT_TRUE(ButtonEnabled(IDC_TAGESLISTE_BEARBEITEN));
  EXPECT_TRUE(ButtonEnabled(IDC_TAGESLISTE_LOESCHEN));

  // A double click on the entry opens it; earlier now, it sorts first.
  editors_.onTermin = [](CTermin& t) {
    t.SetText("Friseur Meier");
    t.BeginnZeit = CZeit(6, 0);
    return true;
  };
  DoubleClickAt(EntryPoint("Friseur"));
  ASSERT_EQ(editors_.termine.size(), 1u);
  EXPECT_FALSE(editors_.news[0]);
  // The text before the change, since the fake records the appointment before the callback runs.
  EXPECT_EQ(editors_.termine[0].GetText(), "Friseur");
  EXPECT_EQ(ReadTermin(slot).GetText(), "Friseur Meier");
  // The start moved from 11:00 to 06:00, ahead of "Früh" at 07:00.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Friseur Meier", "Früh"}));
  EXPECT_TRUE(list.Changed());
  EXPECT_EQ(List().Selected(), -1);
  EXPECT_FALSE(ButtonEnabled(IDC_TAGESLISTE_BEARBEITEN));
  EXPECT_FALSE(ButtonEnabled(IDC_TAGESLISTE_LOESCHEN));

  // Moved to another day: gone from the list.
  Select("Friseur Meier");
  editors_.onTermin = [](CTermin& t) {
    t.Beginn = t.Ende = D(13, 5, 2026);
    return true;
  };
  Button(IDC_TAGESLISTE_BEARBEITEN);
  EXPECT_EQ(ReadTermin(slot).Beginn, D(13, 5, 2026));
  EXPECT_EQ(Texts(), std::vector<std::string>{"Früh"});

  // Nothing selected: change does nothing.
  Command(ID_TERMIN_AENDERN);
  // Still the two calls from the edits above: the command reached the dialog, but no editor was
  // opened and no message shown.
  EXPECT_EQ(editors_.termine.size(), 2u);
  EXPECT_TRUE(list.messages.empty());
}

// A holiday is computed and has no record to change, so each of the three commands ends in a
// message box instead.
TEST_F(DayListTest, AutomaticEntriesGiveMessage168AndDeleteAsksWithCancelFirst) {
  const int slot = AddTermin({D(1, 5, 2026), D(1, 5, 2026), "Weg", CZeit(9, 0), CZeit(10, 0)});
  AddTermin({D(1, 5, 2026), D(1, 5, 2026), "Bleibt", CZeit(11, 0), CZeit(12, 0)});
  TestList& list = Open(D(1, 5, 2026));
  const std::string holiday = CFeiertage::GetName(CFeiertage::kMaifeiertag);
  Select(holiday);
  for (UINT command : {ID_TERMIN_AENDERN, ID_TERMIN_LOESCHEN, ID_TERMIN_ERLEDIGT}) {
    SCOPED_TRACE(command);
    // Cleared in every round, so the size of 1 below counts this command's message alone.
    list.messages.clear();
    Answered([&] { Command(command); }, IDOK);
    ASSERT_EQ(list.messages.size(), 1u);
    EXPECT_EQ(list.messages[0], std::make_pair(static_cast<UINT>(IDS_AUTOMATISCH), static_cast<UINT>(MB_OK)));
  }
  EXPECT_EQ(List().Count(), 3);
  EXPECT_TRUE(editors_.termine.empty());
  EXPECT_FALSE(list.Changed());

  // Asked with "Abbrechen" as the default: Enter deletes nothing.
  Select("Weg");
  list.messages.clear();
  {
    // Answered would click a button of its own choice. Pressing Enter instead shows which button
    // is the default.
    ModalDriver enter({[](HWND box) { PressEnter(box); }});
    Button(IDC_TAGESLISTE_LOESCHEN);
    EXPECT_EQ(enter.StepsRun(), 1u);
    EXPECT_FALSE(enter.GaveUp());
  }
  ASSERT_EQ(list.messages.size(), 1u);
  EXPECT_EQ(list.messages[0], std::make_pair(static_cast<UINT>(IDS_TERMIN_LOESCHEN),
                                             static_cast<UINT>(MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2)));
  EXPECT_TRUE(ReadTermin(slot).Belegt);
  EXPECT_FALSE(list.Changed());

  Answered([&] { Button(IDC_TAGESLISTE_LOESCHEN); }, IDOK);
  // Deleting releases the record: its slot can still be read, but is no longer marked as occupied.
  EXPECT_FALSE(ReadTermin(slot).Belegt);
  EXPECT_TRUE(list.Changed());
  EXPECT_EQ(Texts(), (std::vector<std::string>{holiday, "Bleibt"}));
  // The buttons stay as they were until the next click on the list.
  EXPECT_TRUE(ButtonEnabled(IDC_TAGESLISTE_BEARBEITEN));
  ClickAt(FreePoint());
  EXPECT_FALSE(ButtonEnabled(IDC_TAGESLISTE_BEARBEITEN));
}

// The context menu offers only what can act: on the free area nothing to
// change, delete or complete; on an appointment all of it; on a special day
// no "erledigt". The buttons follow the right click too.
TEST_F(DayListTest, TheContextMenuOffersOnlyWhatCanActOnWhatWasClicked) {
  AddTermin({D(12, 5, 2026), D(12, 5, 2026), "Zahnarzt", CZeit(9, 0), CZeit(10, 0)});
  AddSpezialDay({"Anna", D(12, 5, 1980)});
  Open(D(12, 5, 2026));
  // Selecting the appointment first enables both buttons, so the free-area case shows that a right
  // click there takes them away again.
  Select("Zahnarzt");
  struct Case {
    const char* what;
    std::function<POINT()> at;
    std::vector<UINT> enabled;
    bool buttons;
  };
  // The listed text contains the age, so it is built from the stored record for the year 2026
  // rather than written out.
  const std::string anna = ReadSpezialDay(0).GetDisplayText(2026);
  // Each point is a function and is worked out only when its case runs, against the layout at that
  // moment.
  const std::vector<Case> cases = {
      {"free area", [&] { return FreePoint(); }, {ID_TERMIN_NEU, ID_TERMINE_DRUCKEN}, false},
      {"appointment", [&] { return EntryPoint("Zahnarzt"); },
       {ID_TERMIN_NEU, ID_TERMIN_AENDERN, ID_TERMIN_LOESCHEN, ID_TERMIN_ERLEDIGT, ID_TERMINE_DRUCKEN}, true},
      {"special day", [&] { return EntryPoint(anna); },
       {ID_TERMIN_NEU, ID_TERMIN_AENDERN, ID_TERMIN_LOESCHEN, ID_TERMINE_DRUCKEN}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<UINT> enabled;
    for (const MenuItemState& item : ContextMenuStatesAt(List().Handle(), c.at()))
      if (item.enabled) enabled.push_back(item.id);
    // Compares the order too: the enabled items must come in the menu's sequence.
    EXPECT_EQ(enabled, c.enabled);
    EXPECT_EQ(ButtonEnabled(IDC_TAGESLISTE_BEARBEITEN), c.buttons);
    EXPECT_EQ(ButtonEnabled(IDC_TAGESLISTE_LOESCHEN), c.buttons);
  }
}

TEST_F(DayListTest, DoneWritesTheFlagButLeavesTheListAndSpecialDaysUseTheirDialog) {
  const int slot = AddTermin({D(12, 5, 2026), D(12, 5, 2026), "Bericht", CZeit(9, 0), CZeit(10, 0)});
  CSpezialDay tag;
  tag.Init();
  tag.SetName("Bert");
  tag.Datum = D(12, 5, 2000);
  ASSERT_TRUE(tag.AddRecord());
  TestList& list = Open(D(12, 5, 2026));

  Select("Bericht");
  Command(ID_TERMIN_ERLEDIGT);
  EXPECT_EQ(ReadTermin(slot).Erledigt, 1);
  // The file already says done while the open list still shows the old state, and Changed() stays
  // false, unlike after an edit or a deletion.
  EXPECT_EQ(List().Entry(IndexOf("Bericht")).Erledigt, 0);
  EXPECT_FALSE(list.Changed());

  Select("26. Geburtstag Bert");
  Command(ID_TERMIN_ERLEDIGT);  // nothing for a special day
  EXPECT_TRUE(list.messages.empty());
  editors_.onTag = [](CSpezialDay& d) {
    d.SetName("Bert Braun");
    return true;
  };
  Button(IDC_TAGESLISTE_BEARBEITEN);
  ASSERT_EQ(editors_.tage.size(), 1u);
  // The local record still holds the old name, so it is read again from its slot before the
  // comparison.
  ASSERT_TRUE(tag.ReadAt(tag.Dnr));
  EXPECT_EQ(tag.GetName(), "Bert Braun");
  EXPECT_GE(IndexOf("26. Geburtstag Bert Braun"), 0);
  EXPECT_TRUE(list.Changed());

  // Dated after the listed day now: gone from it.
  Select("26. Geburtstag Bert Braun");
  editors_.onTag = [](CSpezialDay& d) {
    // With a first date in 2027 the day doesn't exist yet in 2026, so the list for 12 May 2026
    // drops it.
    d.Datum = D(12, 5, 2027);
    return true;
  };
  Button(IDC_TAGESLISTE_BEARBEITEN);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Bericht"});
}

TEST_F(DayListTest, PrintsTheListOnOnePortraitPageAsTermine) {
  AddTermin({D(12, 5, 2026), D(12, 5, 2026), "Bericht", CZeit(9, 0), CZeit(10, 0)});
  TestList& list = Open(D(12, 5, 2026));
  PrintLog log;
  // The dialog keeps this function with its reference to the local log, so printing may be started
  // only while the test is running.
  list.SetPrintDevice([&log](int orientation) -> std::unique_ptr<printing::IPrintDevice> {
    log.orientation = orientation;
    return std::make_unique<RecordingDevice>(log, 850, 1100);
  });
  Command(ID_TERMINE_DRUCKEN);
  EXPECT_EQ(log.orientation, printing::kPortrait);
  EXPECT_EQ(log.docName, L"Termine");
  // The exact sequence shows one document with one page, properly opened and closed.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"StartDoc#1", "StartPage#1", "EndPage#1", "EndDoc#1"}));
  ASSERT_EQ(log.pages.size(), 1u);
  // Anything other than white on the page counts as ink, so a blank page would fail here.
  EXPECT_FALSE(InkBox(*log.pages[0], RGB(255, 255, 255)).Empty());
}

TEST_F(DayListTest, ShowRunsModallyAndReportsWhetherSomethingChanged) {
  AddTermin({D(12, 5, 2026), D(12, 5, 2026), "Bericht", CZeit(9, 0), CZeit(10, 0)});
  {
    // Show returns only when the dialog closes, so the driver that presses OK has to be set up
    // before the call.
    ModalDriver driver({[](HWND dialog) { SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }});
    EXPECT_FALSE(CTerminListDlg::Show(D(12, 5, 2026), &editors_, frame_.Handle()));
    EXPECT_FALSE(driver.GaveUp());
  }
  editors_.onTermin = [](CTermin& t) {
    t.SetText("Neu");
    return true;
  };
  {
    // The first step posts its command and returns at once, leaving the dialog's own loop to run
    // it; the second step then closes the dialog.
    ModalDriver driver({[](HWND dialog) { PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_TAGESLISTE_NEU, BN_CLICKED),
                                                       reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_TAGESLISTE_NEU))); },
                        [](HWND dialog) { SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }});
    EXPECT_TRUE(CTerminListDlg::Show(CDatum(), &editors_, frame_.Handle()));
    EXPECT_FALSE(driver.GaveUp());
  }
  // One call in total: the first Show opened no editor. The empty date became the clock's 10 May,
  // and the new appointment went to slot 1, behind "Bericht" in slot 0.
  ASSERT_EQ(editors_.termine.size(), 1u);
  EXPECT_EQ(editors_.termine[0].Beginn, D(10, 5, 2026));
  EXPECT_EQ(ReadTermin(1).GetText(), "Neu");
}

}  // namespace
}  // namespace guitest
