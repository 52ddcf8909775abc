// The handbook's pictures: the real program, lumidar.exe from beside this
// program, on a data folder with a realistic week, driven from outside
// through its windows like the end-to-end tests. Every page and dialog the
// handbook shows is saved as a .bmp into LUMIDAR_SHOT_DIR (scripts/package.sh
// turns them into PNG files). Not a CTest test: the build runs it once.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "calendar/datum.h"
#include "calendar/erinnerungen.h"
#include "calendar/serien_regel.h"
#include "calendar/spezial_day.h"
#include "framework/resources.h"
#include "framework/text.h"
#include "res/resource.h"
#include "shell/frame_settings.h"
#include "shell/mailslot.h"
#include "storage/ini_profile.h"
#include "tests/support/child_process.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/gui/process_windows.h"
#include "tests/support/record_fixtures.h"
#include "tests/support/test_support.h"

namespace {

// Starts the program as a second process on a prepared data folder, steers it with window messages
// and saves a picture at each stop. The fixture keeps the process, the main window and the list of
// pictures, and the single test walks through them in a fixed order: the due reminder, the pages,
// the dialogs from the page they belong to, and the regular exit. Commands that open a dialog are
// posted and the new window is then polled for, since a sent message would not return while the
// dialog runs its own loop.
constexpr DWORD kWaitMs = 30000;

using guitest::ClassOf;
using guitest::DialogOf;
using guitest::MainFrameOf;
using guitest::ProgramFolder;
using guitest::WindowsOf;

// A visible dialog of the process that is not one of `known`.
HWND NewDialogOf(DWORD pid, const std::set<HWND>& known) {
  // #32770 is the system's window class for dialogs. The caller fills `known` before it triggers
  // anything, so dialogs already open, such as the owner, are passed over.
  for (HWND hwnd : WindowsOf(pid))
    if (ClassOf(hwnd) == "#32770" && IsWindowVisible(hwnd) && !known.count(hwnd)) return hwnd;
  return nullptr;
}

// Polls every 50 ms. The condition is tried before the clock is read, so it runs at least once and
// once more after the last sleep. Callers use it to store the window they found as a side effect.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs = kWaitMs) {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  for (;;) {
    if (condition()) return true;
    if (GetTickCount64() > end) return false;
    Sleep(50);
  }
}

// Gets a window ready for its picture. WM_NULL does nothing, but its answer shows that the other
// thread is handling messages again; then everything is repainted, and the pause leaves time for
// what is drawn later. The limit of 5 seconds per message keeps a hung program from blocking the
// run.
void Settle(HWND hwnd) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result);
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Sleep(400);
  SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result);
}

// A button pressed without waiting: what it opens runs its own loop.
void PostClick(HWND dialog, int id) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The system copies the text of WM_SETTEXT into the other process, so a pointer from this one may
// be passed. This does not hold for messages in general.
void SetText(HWND control, const wchar_t* text) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 5000, &result);
}

std::string Title(HWND hwnd) { return guitest::TextOf(hwnd); }

// The largest visible window below `root` with this control id.
struct ControlSearch {
  int id;
  HWND found;
  LONG area;
};

// The same id can occur in more than one child window, so the biggest visible one wins; with equal
// areas the first one found stays. The search starts at area 0, which leaves out windows without
// any extent.
BOOL CALLBACK FindLargest(HWND hwnd, LPARAM lp) {
  auto* search = reinterpret_cast<ControlSearch*>(lp);
  RECT r{};
  if (GetDlgCtrlID(hwnd) == search->id && IsWindowVisible(hwnd) && GetWindowRect(hwnd, &r)) {
    const LONG area = (r.right - r.left) * (r.bottom - r.top);
    if (area > search->area) *search = {search->id, hwnd, area};
  }
  // Goes on to the end, because a bigger match may still follow.
  return TRUE;
}

HWND LargestControl(HWND root, int id) {
  ControlSearch search{id, nullptr, 0};
  EnumChildWindows(root, &FindLargest, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

class HandbookPictures : public DataFolderTest {
 protected:
  // The base class comes first, as the settings and records written here belong in the folder it
  // sets up. The checks end the setup early when no picture folder is named or another instance is
  // running.
  void SetUp() override {
    DataFolderTest::SetUp();
    const char* dir = std::getenv("LUMIDAR_SHOT_DIR");
    ASSERT_TRUE(dir && *dir) << "LUMIDAR_SHOT_DIR names the folder for the pictures";
    ASSERT_FALSE(IsAnotherInstanceRunning(kMailslotName)) << "another Lumidar runs in this Wine prefix";
    CIniProfile().SetString(kSoundKey, "");
    FillWeek();
  }

  void TearDown() override {
    // The handle is null when the setup failed or the program did not start. A process still
    // running here was left over by a failed step; it is ended and waited for before the base
    // class clears up, so that it no longer uses the data folder.
    if (process_.hProcess) {
      if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.hProcess, 99);
        WaitForSingleObject(process_.hProcess, kWaitMs);
      }
      CloseHandle(process_.hProcess);
      CloseHandle(process_.hThread);
    }
    DataFolderTest::TearDown();
  }

  // A week as a user has it, around today.
  void FillWeek() {
    today_.SetToday();
    // Works on a copy, so today_ stays the fixed point for all records.
    auto day = [this](int offset) {
      CDatum d = today_;
      d.AddDays(offset);
      return d;
    };
    CDatum yesterday = day(-1);
    AddTermin({today_, today_, "Teambesprechung", CZeit(9, 0), CZeit(10, 0), 0, 0, 1});
    AddTermin({today_, today_, "Mittagessen mit Anna", CZeit(12, 30), CZeit(13, 30), 0, 0, 2});
    AddTermin({today_, today_, "Zahnarzt Dr. Müller", CZeit(16, 0), CZeit(16, 45), 0, 0, 3, -1, today_,
               CZeit(15, 0)});
    AddTermin({today_, today_, "Altpapier rausstellen", CZeit(), CZeit(), 1});
    AddTermin({yesterday, yesterday, "Auto in die Werkstatt", CZeit(8, 0), CZeit(8, 30), 0, 1, 4});
    AddTermin({day(1), day(1), "Elternabend", CZeit(19, 0), CZeit(20, 30), 0, 0, 2});
    AddTermin({day(2), day(2), "Projekt-Abgabe", CZeit(11, 0), CZeit(12, 0), 0, 0, 1});
    AddTermin({day(5), day(9), "Urlaub an der Ostsee", CZeit(), CZeit(), 1, 0, 3});
    CSerienRegel weekly;
    weekly.Frequenz = SerienFrequenz::kWoechentlich;
    weekly.Intervall = 1;
    // Begins a week ago, so the weekly rule has an occurrence today: -7 + 7 = 0.
    AddSerie({day(-7), day(-7), "Chorprobe", CZeit(19, 30), CZeit(21, 0), 0, 0, 4}, weekly);
    // Due at start: the reminder dialog opens first.
    AddTermin({day(3), day(3), "Steuerberater anrufen", CZeit(10, 0), CZeit(10, 15), 0, 0, 0, -1, yesterday,
               CZeit(9, 0)});

    AddAufgabe({"Steuererklärung abgeben", std::nullopt, day(10), 1, 0, "Belege liegen im blauen Ordner."});
    AddAufgabe({"Geschenk für Oma besorgen", std::nullopt, day(4)});
    AddAufgabe({"Fotos vom Sommerfest sortieren"});
    AddAufgabe({"Winterreifen aufziehen lassen", std::nullopt, yesterday, 0, 1});

    // Keeps the birthday close and the date valid in any month: on the 10th it becomes the 13th,
    // on the 25th the 28th, which even February has. From the 26th on it is the 2nd of the same
    // month.
    CDatum birthday(today_.GetDay() <= 25 ? today_.GetDay() + 3 : 2, today_.GetMonth(), 1985);
    AddSpezialDay({"Anna Schmidt", birthday, CSpezialDay::kGeburtstag});
    AddSpezialDay({"Hochzeitstag Eltern", CDatum(12, 6, 1976), CSpezialDay::kHochzeitstag});
    AddSpezialDay({"Gründung des Gesangvereins", CDatum(1, 10, 1990), CSpezialDay::kAndererAnlass});
  }

  // The program gets the data folder as its working directory. The handles stored in process_ are
  // closed in TearDown.
  bool Start() {
    std::wstring commandLine = L"\"" + ProgramFolder() + L"lumidar.exe\"";
    // CreateProcessW may write into its command line, so it needs a buffer of its own with the
    // closing 0. The quotes keep a path with spaces together.
    std::vector<wchar_t> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back(0);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    return CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, fw::Widen(base_).c_str(),
                          &startup, &process_) != FALSE;
  }

  DWORD Pid() const { return process_.dwProcessId; }

  // The name comes without its extension and is also recorded, in the order of the pictures, for
  // the list printed at the end.
  void Shoot(HWND window, const std::string& name) {
    Settle(window);
    guitest::SaveShot(window, (name + ".bmp").c_str());
    shots_.push_back(name);
  }

  // A command of the main frame that opens a dialog; the dialog.
  HWND OpenFromFrame(UINT command) {
    // Taken before the command is posted. Afterwards a dialog that opens quickly could already be
    // among the known windows and would never be found.
    std::set<HWND> known;
    for (HWND hwnd : WindowsOf(Pid())) known.insert(hwnd);
    PostMessageW(frame_, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    HWND dialog = nullptr;
    // The result of the wait is not needed: after a timeout the variable holds the nullptr of the
    // last try, which the callers check.
    WaitFor([&] { return (dialog = NewDialogOf(Pid(), known)) != nullptr; });
    return dialog;
  }

  // Same procedure as OpenFromFrame, but started by a button of an open dialog. That owner stays
  // open behind the new one and is excluded by being in the set.
  HWND OpenFromDialog(HWND owner, int button) {
    std::set<HWND> known;
    for (HWND hwnd : WindowsOf(Pid())) known.insert(hwnd);
    PostClick(owner, button);
    HWND dialog = nullptr;
    WaitFor([&] { return (dialog = NewDialogOf(Pid(), known)) != nullptr; });
    return dialog;
  }

  // Counts a dialog as closed when its window is destroyed or just hidden. A dialog that stays
  // open is reported, but the test goes on.
  void Close(HWND dialog, int button = IDCANCEL) {
    PostClick(dialog, button);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); })) << Title(dialog);
  }

  // Switches the page and waits until the title of the main window ends with the title of that
  // page. The page number is the offset from IDS_SEITENTITEL, so it has to belong to the command.
  bool ShowPage(UINT command, int page) {
    PostMessageW(frame_, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    const std::string title = fw::LoadResString(IDS_SEITENTITEL + page);
    return WaitFor([&] {
      const std::string shown = Title(frame_);
      // The length is compared first, because the unsigned subtraction would wrap around for a
      // shorter title.
      return shown.size() >= title.size() && shown.compare(shown.size() - title.size(), title.size(), title) == 0;
    });
  }

  // Zeroed, so that TearDown can tell whether a process was started.
  PROCESS_INFORMATION process_{};
  HWND frame_ = nullptr;
  CDatum today_;
  std::vector<std::string> shots_;
};

}  // namespace

TEST_F(HandbookPictures, EveryPageAndDialog) {
  CIniProfile().SetString(kChildKey, "1");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(WaitFor([&] { return (frame_ = MainFrameOf(Pid())) != nullptr; })) << "no main window";

  // The reminder that was due at start.
  HWND reminder = nullptr;
  // Dialogs of the other process are recognised by a control they contain, which does not depend
  // on their title.
  ASSERT_TRUE(WaitFor([&] { return (reminder = DialogOf(Pid(), IDC_ERINNERUNG_MORGEN)) != nullptr; }))
      << "no reminder";
  Shoot(reminder, "erinnerung");
  PostClick(reminder, IDC_ERINNERUNG_MORGEN);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(reminder); }));
  // The pictures of the pages are taken of the whole frame, so it has to be visible and maximized
  // first.
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(frame_) && IsZoomed(frame_); }));

  // The numbers select the title to wait for and are not in order, while the order of the rows is
  // that of the pictures.
  struct Page {
    UINT command;
    int number;
    const char* name;
  } pages[] = {{ID_SEITE_TAG, 1, "seite-tag"},          {ID_SEITE_WOCHE, 5, "seite-woche"},
               {ID_SEITE_MONAT, 3, "seite-monat"},      {ID_SEITE_JAHR, 4, "seite-jahr"},
               {ID_SEITE_AUFGABEN, 2, "seite-aufgaben"}, {ID_SEITE_GEBURTSTAGE, 6, "seite-besondere-tage"}};
  for (const Page& page : pages) {
    // Names the page in the message when one of the checks inside the loop fails.
    SCOPED_TRACE(page.name);
    ASSERT_TRUE(ShowPage(page.command, page.number)) << Title(frame_);
    Shoot(frame_, page.name);
  }

  // Special-day dialog from its page.
  HWND special = OpenFromFrame(ID_TAG_NEU);
  ASSERT_NE(special, nullptr) << "no special-day dialog";
  SetText(GetDlgItem(special, IDC_SPEZIAL_NAME), L"Max Mustermann");
  Shoot(special, "dialog-besonderer-tag");
  Close(special);

  // Task dialog from the task page.
  ASSERT_TRUE(ShowPage(ID_SEITE_AUFGABEN, 2));
  HWND task = OpenFromFrame(ID_AUFGABE_NEU);
  ASSERT_NE(task, nullptr) << "no task dialog";
  SetText(GetDlgItem(task, IDC_AUFGABE_TEXT), L"Fahrrad zur Inspektion bringen");
  Shoot(task, "dialog-aufgabe");
  Close(task);
  // The printer dialog of a list (morvadel.dll); cancelled, nothing prints.
  HWND print = OpenFromFrame(ID_AUFGABEN_DRUCKEN);
  ASSERT_NE(print, nullptr) << "no printer dialog";
  Shoot(print, "dialog-drucken");
  Close(print);

  // Appointment dialog, its repeat rule and the date picker, from the day page.
  ASSERT_TRUE(ShowPage(ID_SEITE_TAG, 1));
  HWND appointment = OpenFromFrame(ID_TERMIN_NEU);
  ASSERT_NE(appointment, nullptr) << "no appointment dialog";
  SetText(GetDlgItem(appointment, IDC_TERMIN_TEXT), L"Yoga-Kurs");
  Shoot(appointment, "dialog-termin");
  // The rule and later the date picker are opened from the appointment dialog, which therefore
  // stays open until both are closed.
  HWND rule = OpenFromDialog(appointment, IDC_TERMIN_WIEDERHOLUNG);
  ASSERT_NE(rule, nullptr) << "no repeat-rule dialog";
  Shoot(rule, "dialog-serie");
  Close(rule);
  HWND picker = OpenFromDialog(appointment, IDC_TERMIN_DATUMWAHL_BEGINN);
  ASSERT_NE(picker, nullptr) << "no date picker";
  Shoot(picker, "dialog-datum");
  Close(picker);
  Close(appointment);

  // The day list from the month page.
  ASSERT_TRUE(ShowPage(ID_SEITE_MONAT, 3));
  // A click on a day of the grid's middle week selects that day.
  HWND grid = LargestControl(frame_, IDC_MONAT_ANSICHT);
  ASSERT_NE(grid, nullptr) << "no month grid";
  RECT area{};
  GetClientRect(grid, &area);
  // Nine fourteenths of the width is the middle of the fifth of seven equal columns: at 700 pixels
  // x is 450, between 400 and 500. Half the height lies in the middle week.
  const LPARAM at = MAKELPARAM(area.right * 9 / 14, area.bottom / 2);
  PostMessageW(grid, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(grid, WM_LBUTTONUP, 0, at);
  // Gives the click time to take effect before the command asks for the list of the selected day.
  Settle(frame_);
  HWND dayList = OpenFromFrame(ID_TAGESLISTE);
  ASSERT_NE(dayList, nullptr) << "no day list";
  Shoot(dayList, "dialog-tagesliste");
  Close(dayList, IDOK);

  // The settings sheet, page by page.
  ASSERT_TRUE(ShowPage(ID_SEITE_TAG, 1));
  HWND sheet = OpenFromFrame(ID_EINSTELLUNGEN);
  ASSERT_NE(sheet, nullptr) << "no settings";
  const char* sheetPages[] = {"einstellungen-allgemein", "einstellungen-gruppen", "einstellungen-feiertage",
                              "einstellungen-aufraeumen", "einstellungen-sicherung"};
  for (int i = 0; i < static_cast<int>(std::size(sheetPages)); ++i) {
    DWORD_PTR result = 0;
    // Takes the page's index, counted from 0, so the names above have to be in the order of the
    // sheet's pages. Just numbers are passed, no pointers, so the message works across processes.
    SendMessageTimeoutW(sheet, PSM_SETCURSEL, i, 0, SMTO_NORMAL, 5000, &result);
    Shoot(sheet, sheetPages[i]);
  }
  Close(sheet);

  // The backups, with the day's copy the start made.
  HWND restore = OpenFromFrame(ID_WIEDERHERSTELLEN);
  ASSERT_NE(restore, nullptr) << "no restore dialog";
  Shoot(restore, "dialog-wiederherstellen");
  Close(restore);

  // About box and the hint of the close box.
  HWND about = OpenFromFrame(ID_APP_ABOUT);
  ASSERT_NE(about, nullptr) << "no about box";
  Shoot(about, "info");
  Close(about, IDOK);
  // The same message the close box of the title bar produces. The program answers with the hint
  // and has to go on running, as the exit command below still needs its main window.
  PostMessageW(frame_, WM_SYSCOMMAND, SC_CLOSE, 0);
  HWND hint = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (hint = DialogOf(Pid(), IDC_BEENDEN_JETZT)) != nullptr; })) << "no exit hint";
  Shoot(hint, "beenden-hinweis");
  Close(hint, IDOK);

  PostMessageW(frame_, WM_COMMAND, MAKEWPARAM(ID_APP_EXIT, 0), 0);
  // Checks that the program ends by itself after the exit command. If it does not, TearDown ends
  // it by force.
  EXPECT_EQ(WaitForSingleObject(process_.hProcess, kWaitMs), WAIT_OBJECT_0);
  std::string list;
  for (const std::string& name : shots_) list += name + "\n";
  std::printf("%zu Bilder:\n%s", shots_.size(), list.c_str());
}
