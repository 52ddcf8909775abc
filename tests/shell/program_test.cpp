// The real program, lumidar.exe from beside this test program, started as a
// user starts it: in a base folder of its own, watched and driven only from
// outside through its windows, and judged by what it leaves in the files.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "calendar/datum.h"
#include "calendar/erinnerungen.h"
#include "calendar/termin.h"
#include "dialogs/such_dlg.h"
#include "framework/resources.h"
#include "framework/text.h"
#include "res/resource.h"
#include "shell/frame_settings.h"
#include "shell/mailslot.h"
#include "shell/main_frame.h"
#include "shell/tray_icon.h"
#include "storage/ini_profile.h"
#include "tests/support/child_process.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/gui/process_windows.h"
#include "tests/support/record_fixtures.h"
#include "tests/support/test_support.h"

namespace {

constexpr DWORD kStartTimeoutMs = 30000;
constexpr DWORD kEndTimeoutMs = 30000;
constexpr DWORD kPollMs = 50;

using guitest::ClassOf;
using guitest::DialogOf;
using guitest::MainFrameOf;
using guitest::ProgramFolder;
using guitest::WindowsOf;

bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs = kStartTimeoutMs) {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  for (;;) {
    if (condition()) return true;
    if (GetTickCount64() > end) return false;
    Sleep(kPollMs);
  }
}

// Lets the program work off what is queued for the window and paint it, so
// a picture shows what a user sees.
void Settle(HWND hwnd) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result);
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Sleep(300);
}

// Posts a probe behind whatever is queued for the frame (the status bar's
// show/hide command, twice) and waits until the program has handled it.
// Anything those queued messages were to show exists by then, so a check
// that something did not appear needs no guessed pause.
bool HandledWhatWasQueued(HWND frame) {
  HWND status = FindWindowExW(frame, nullptr, STATUSCLASSNAMEW, nullptr);
  if (!status) return false;
  auto shown = [status] { return (GetWindowLongPtrW(status, GWL_STYLE) & WS_VISIBLE) != 0; };
  const bool before = shown();
  PostMessageW(frame, WM_COMMAND, MAKEWPARAM(ID_VIEW_STATUS_BAR, 0), 0);
  if (!WaitFor([&] { return shown() != before; }, 10000)) return false;
  PostMessageW(frame, WM_COMMAND, MAKEWPARAM(ID_VIEW_STATUS_BAR, 0), 0);
  return WaitFor([&] { return shown() == before; }, 10000);
}

// Clicks a dialog button from outside the program.
void Click(HWND dialog, int id) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                      reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)), SMTO_NORMAL, 5000, &result);
}

// One run of lumidar.exe. A run still going at the end of a test is ended
// by force, so a failing test leaves no program behind.
class Program {
 public:
  Program() = default;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program() {
    if (info_.hProcess) {
      if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(info_.hProcess, 99);
        WaitForSingleObject(info_.hProcess, kEndTimeoutMs);
      }
      CloseHandle(info_.hProcess);
      CloseHandle(info_.hThread);
    }
    if (output_) CloseHandle(output_);
  }

  // args after the program name; folder: its working folder, the base folder.
  // exe: a program beside the tests (the companion "lumidar-cli.exe").
  bool Start(const std::string& args, const std::string& folder, int showCommand = SW_SHOWNORMAL,
             bool captureOutput = false, const std::wstring& exe = L"lumidar.exe") {
    std::wstring commandLine = L"\"" + ProgramFolder() + exe + L"\"";
    if (!args.empty()) commandLine += L" " + fw::Widen(args);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(showCommand);
    HANDLE childOut = nullptr;
    if (captureOutput) {
      SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
      if (!CreatePipe(&output_, &childOut, &inherit, 4096)) return false;
      SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);
      startup.dwFlags |= STARTF_USESTDHANDLES;
      startup.hStdOutput = childOut;
      startup.hStdError = childOut;
      startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    }
    std::vector<wchar_t> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back(0);
    const std::wstring cwd = fw::Widen(folder);
    const BOOL ok = CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, captureOutput, 0, nullptr,
                                   cwd.c_str(), &startup, &info_);
    if (childOut) CloseHandle(childOut);
    return ok != FALSE;
  }

  DWORD Pid() const { return info_.dwProcessId; }
  bool Running() const { return info_.hProcess && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT; }

  // Waits for the end; while waiting, notes whether a window of the
  // process became visible.
  bool WaitForEnd(DWORD* exitCode, bool* showedWindow = nullptr) {
    const ULONGLONG end = GetTickCount64() + kEndTimeoutMs;
    while (WaitForSingleObject(info_.hProcess, kPollMs) == WAIT_TIMEOUT) {
      if (showedWindow)
        for (HWND hwnd : WindowsOf(Pid()))
          if (IsWindowVisible(hwnd)) *showedWindow = true;
      if (GetTickCount64() > end) return false;
    }
    GetExitCodeProcess(info_.hProcess, exitCode);
    return true;
  }

  HWND WaitForMainFrame() {
    HWND frame = nullptr;
    WaitFor([&] { return (frame = MainFrameOf(Pid())) != nullptr || !Running(); });
    return frame;
  }

  std::string Output() {
    std::string text;
    char chunk[256];
    DWORD read = 0;
    while (output_ && ReadFile(output_, chunk, sizeof(chunk), &read, nullptr) && read > 0) text.append(chunk, read);
    return text;
  }

  // "&Beenden" of the tray menu and the main menu: the command that ends.
  bool Exit(DWORD* exitCode) {
    HWND frame = MainFrameOf(Pid());
    if (!frame || !PostMessageW(frame, WM_COMMAND, MAKEWPARAM(ID_APP_EXIT, 0), 0)) return false;
    return WaitForEnd(exitCode);
  }

 private:
  PROCESS_INFORMATION info_{};
  HANDLE output_ = nullptr;
};

class ProgramTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    ASSERT_EQ(GetFileAttributesW((ProgramFolder() + L"lumidar.exe").c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u)
        << "lumidar.exe is built beside the test program";
    ASSERT_FALSE(IsAnotherInstanceRunning(kMailslotName))
        << "another Lumidar runs in this Wine prefix; end it before running these tests";
    // No sound from the tests.
    CIniProfile().SetString(kSoundKey, "");
  }

  std::string Setting(const char* key) const { return CIniProfile().GetString(key, "<fehlt>"); }
  std::string Title(HWND hwnd) const { return guitest::TextOf(hwnd); }
  static std::string FrameTitle(int page) {
    return fw::CommandPrompt(fw::LoadResString(128)) +
           (CMainFrame::PageTitle(page).empty() ? "" : " - " + CMainFrame::PageTitle(page));
  }

  // 09:00-09:30 on its reminder's day, the reminder at 08:45.
  int AddTermin(const std::string& text, const CDatum& erinnerung) {
    return ::AddTermin(
        {erinnerung, erinnerung, text, CZeit(9, 0), CZeit(9, 30), 0, 0, 0, -1, erinnerung, CZeit(8, 45)});
  }
};

// ---- Search ---------------------------------------------------------------------

// Keys as the keyboard gives them, to whatever window has the focus.
void PressKey(WORD vk, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof(input));
}

void TypeLetters(const std::string& letters) {
  for (char c : letters) {
    const WORD vk = static_cast<WORD>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    PressKey(vk, false);
    PressKey(vk, true);
  }
}

// A cell of a list view in another process, read through memory there.
std::string RemoteCell(DWORD pid, HWND list, int row, int column) {
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
  if (!process) return "<kein Zugriff>";
  constexpr int kChars = 128;
  const SIZE_T size = sizeof(LVITEMW) + kChars * sizeof(wchar_t);
  auto* remote = static_cast<BYTE*>(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
  std::string text = "<nicht gelesen>";
  if (remote) {
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = reinterpret_cast<wchar_t*>(remote + sizeof(LVITEMW));
    item.cchTextMax = kChars;
    wchar_t buffer[kChars]{};
    SIZE_T done = 0;
    DWORD_PTR result = 0;
    if (WriteProcessMemory(process, remote, &item, sizeof(item), &done) &&
        SendMessageTimeoutW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(remote),
                            SMTO_NORMAL, 5000, &result) &&
        ReadProcessMemory(process, remote + sizeof(LVITEMW), buffer, sizeof(buffer), &done)) {
      buffer[kChars - 1] = 0;
      text = fw::Narrow(buffer);
    }
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  }
  CloseHandle(process);
  return text;
}

// A window's text asked of the window itself (its process keeps what a
// control shows).
std::string RemoteText(HWND hwnd) {
  wchar_t text[256]{};
  DWORD_PTR result = 0;
  SendMessageTimeoutW(hwnd, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 5000, &result);
  text[255] = 0;
  return fw::Narrow(text);
}

// A named CALLBACK: the 32-bit build's calling convention takes no lambda.
BOOL CALLBACK CollectShownKopfleisten(HWND child, LPARAM lp) {
  if (GetDlgCtrlID(child) == IDC_KOPFLEISTE && IsWindowVisible(child))
    reinterpret_cast<std::vector<HWND>*>(lp)->push_back(child);
  return TRUE;
}

// What the shown header bars of the main window say.
std::string Kopfleisten(HWND frame) {
  std::vector<HWND> bars;
  EnumChildWindows(frame, &CollectShownKopfleisten, reinterpret_cast<LPARAM>(&bars));
  std::string texts;
  for (HWND bar : bars) texts += RemoteText(bar) + "\n";
  return texts;
}

std::vector<std::string> RemoteColumn(DWORD pid, HWND list, int column) {
  std::vector<std::string> cells;
  const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < rows; ++row) cells.push_back(RemoteCell(pid, list, row, column));
  return cells;
}

// Strg+F on the running program opens the search; the hits show as the word
// is typed, a click on a column title sorts them with the selection kept on
// its entry, and Enter shows the selected entry's day on the day page.
TEST_F(ProgramTest, StrgFFindsSortsAndShowsTheDayOfTheChosenHit) {
  ::AddTermin({CDatum(5, 1, 2027), CDatum(5, 1, 2027), "Müller Geburtstagsfeier", CZeit(18, 0), CZeit(22, 0)});
  ::AddTermin({CDatum(20, 2, 2027), CDatum(20, 2, 2027), "Bäcker Mueller", CZeit(7, 0), CZeit(7, 30), 0, 0, 1});
  ::AddTermin({CDatum(10, 3, 2027), CDatum(10, 3, 2027), "Zahnarzt Müller", CZeit(9, 0), CZeit(10, 0), 0, 0, 2});
  ::AddTermin({CDatum(11, 3, 2027), CDatum(11, 3, 2027), "Friseur", CZeit(9, 0), CZeit(10, 0)});
  Program program;
  ASSERT_TRUE(program.Start("", base_));
  HWND frame = program.WaitForMainFrame();
  ASSERT_NE(frame, nullptr) << "no main window";
  ASSERT_TRUE(WaitFor([&] { return Title(frame) == FrameTitle(1); })) << Title(frame);
  ASSERT_TRUE(HandledWhatWasQueued(frame));
  SetForegroundWindow(frame);
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == frame; }, 10000));

  PressKey(VK_CONTROL, false);
  PressKey('F', false);
  PressKey('F', true);
  PressKey(VK_CONTROL, true);
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (dialog = DialogOf(program.Pid(), IDC_SUCHE_LISTE)) != nullptr; }, 10000))
      << "Strg+F opened no search";
  HWND list = GetDlgItem(dialog, IDC_SUCHE_LISTE);
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == dialog; }, 10000));

  TypeLetters("muller");
  ASSERT_TRUE(WaitFor([&] { return RemoteText(GetDlgItem(dialog, IDC_SUCHE_TEXT)) == "muller"; }, 10000))
      << RemoteText(GetDlgItem(dialog, IDC_SUCHE_TEXT));
  ASSERT_TRUE(WaitFor([&] { return SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == 3; }, 10000))
      << SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
  const std::vector<std::string> byDate = {"Müller Geburtstagsfeier", "Bäcker Mueller", "Zahnarzt Müller"};
  EXPECT_EQ(RemoteColumn(program.Pid(), list, CSuchDlg::kText), byDate);
  EXPECT_EQ(RemoteColumn(program.Pid(), list, CSuchDlg::kDatum),
            (std::vector<std::string>{"05.01.2027", "20.02.2027", "10.03.2027"}));
  EXPECT_EQ(RemoteCell(program.Pid(), list, 1, CSuchDlg::kUhrzeit), "07:00");
  Settle(dialog);
  guitest::SaveShot(dialog, "programm-suche.bmp");

  // A click on the title of the text column sorts by the text.
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  ASSERT_NE(header, nullptr);
  int x = 0;
  for (int column = 0; column < CSuchDlg::kText; ++column)
    x += static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
  x += static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, CSuchDlg::kText, 0)) / 2;
  RECT headerBox{};
  GetClientRect(header, &headerBox);
  const LPARAM at = MAKELPARAM(x, headerBox.bottom / 2);
  PostMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(header, WM_LBUTTONUP, 0, at);
  const std::vector<std::string> byText = {"Bäcker Mueller", "Müller Geburtstagsfeier", "Zahnarzt Müller"};
  EXPECT_TRUE(WaitFor([&] { return RemoteColumn(program.Pid(), list, CSuchDlg::kText) == byText; }, 10000))
      << ::testing::PrintToString(RemoteColumn(program.Pid(), list, CSuchDlg::kText));

  // The selection (the first hit when the list filled) stays on its entry.
  const int selected = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(RemoteCell(program.Pid(), list, selected, CSuchDlg::kText), "Müller Geburtstagsfeier");

  // Enter shows the selected hit's day and closes the search.
  PressKey(VK_RETURN, false);
  PressKey(VK_RETURN, true);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }, 10000)) << "Enter left the search open";
  EXPECT_TRUE(WaitFor([&] { return Kopfleisten(frame).find("5 Januar 2027") != std::string::npos; }, 10000))
      << Kopfleisten(frame);
  EXPECT_EQ(Title(frame), FrameTitle(1));
  DWORD exitCode = 1;
  ASSERT_TRUE(program.Exit(&exitCode));
}

}  // namespace

TEST_F(ProgramTest, FirstStartShowsTheDayPageAndTheAboutBoxAndTheEndStoresThePage) {
  Program program;
  ASSERT_TRUE(program.Start("", base_));
  HWND frame = program.WaitForMainFrame();
  ASSERT_NE(frame, nullptr) << "no main window";
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(frame) && IsZoomed(frame); }));
  EXPECT_TRUE(WaitFor([&] { return Title(frame) == FrameTitle(1); })) << Title(frame);
  Settle(frame);
  guitest::SaveShot(frame, "programm-tagesseite.bmp");

  // "&Info..." shows the about box from the message-box library; OK closes it.
  PostMessageW(frame, WM_COMMAND, MAKEWPARAM(ID_APP_ABOUT, 0), 0);
  HWND about = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (about = DialogOf(program.Pid(), IDOK)) != nullptr; })) << "no about box";
  Settle(about);
  guitest::SaveShot(about, "programm-info.bmp");
  Click(about, IDOK);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(about); }));

  DWORD exitCode = 1;
  ASSERT_TRUE(program.Exit(&exitCode));
  EXPECT_EQ(exitCode, 0u);
  EXPECT_EQ(Setting(kChildKey), "1");
  // Nothing half-written stays behind.
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(fw::Widen(DataFile("*")).c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  std::vector<std::string> files;
  do {
    const std::string name = fw::Narrow(found.cFileName);
    if (name != "." && name != "..") files.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  for (const std::string& name : files) {
    EXPECT_EQ(name.find(".neu"), std::string::npos) << name;
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
  }
  EXPECT_NE(std::find(files.begin(), files.end(), "data.ini"), files.end());
}

// The folder the build ships has no "daten": the first start there shows
// the day page without a word and leaves the data folder with its empty
// files behind.
TEST_F(ProgramTest, AFirstStartWithoutADataFolderShowsTheDayPageWithoutAnErrorBox) {
  const std::string fresh = base_ + "\\ausgeliefert";
  ASSERT_TRUE(CreateDirectoryW(fw::Widen(fresh).c_str(), nullptr));
  auto visibleDialog = [](DWORD pid) -> HWND {
    for (HWND hwnd : WindowsOf(pid))
      if (ClassOf(hwnd) == "#32770" && IsWindowVisible(hwnd)) return hwnd;
    return nullptr;
  };
  Program program;
  ASSERT_TRUE(program.Start("", fresh));
  HWND frame = program.WaitForMainFrame();
  ASSERT_NE(frame, nullptr) << "no main window";
  // An error box at start would hold the page back: whichever comes first.
  ASSERT_TRUE(WaitFor([&] { return Title(frame) == FrameTitle(1) || visibleDialog(program.Pid()); }));
  if (HWND box = visibleDialog(program.Pid())) FAIL() << "a box showed at start: " << Title(box);
  ASSERT_TRUE(HandledWhatWasQueued(frame));
  EXPECT_EQ(visibleDialog(program.Pid()), nullptr);
  EXPECT_EQ(Title(frame), FrameTitle(1));
  DWORD exitCode = 1;
  ASSERT_TRUE(program.Exit(&exitCode));
  EXPECT_EQ(exitCode, 0u);
  for (const char* name : {"termin.dat", "aufgaben.dat", "days.dat"}) {
    SCOPED_TRACE(name);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(GetFileAttributesExW(fw::Widen(fresh + "\\daten\\" + name).c_str(), GetFileExInfoStandard, &data));
    EXPECT_EQ(data.nFileSizeLow, 0u);
  }
  EXPECT_NE(GetFileAttributesW(fw::Widen(fresh + "\\daten\\data.ini").c_str()), INVALID_FILE_ATTRIBUTES);
}

// What the user enters in the program is in the file at once: the
// companion, a second process, sees it for the same date.
TEST_F(ProgramTest, AnAppointmentEnteredInTheProgramIsSeenByTheCompanion) {
  Program program;
  ASSERT_TRUE(program.Start("", base_));
  HWND frame = program.WaitForMainFrame();
  ASSERT_NE(frame, nullptr) << "no main window";
  ASSERT_TRUE(WaitFor([&] { return Title(frame) == FrameTitle(1); })) << Title(frame);
  PostMessageW(frame, WM_COMMAND, MAKEWPARAM(ID_TERMIN_NEU, 0), 0);
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (dialog = DialogOf(program.Pid(), IDC_TERMIN_TEXT)) != nullptr; }))
      << "no appointment dialog";
  DWORD_PTR result = 0;
  SendMessageTimeoutW(GetDlgItem(dialog, IDC_TERMIN_TEXT), WM_SETTEXT, 0,
                      reinterpret_cast<LPARAM>(L"Zahnarzt Dr. Müller"), SMTO_NORMAL, 5000, &result);
  Settle(dialog);
  guitest::SaveShot(dialog, "programm-neuer-termin.bmp");
  Click(dialog, IDOK);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); })) << "the dialog stayed open";

  CDatum today;
  today.SetToday();
  Program companion;
  ASSERT_TRUE(companion.Start("agenda " + today.Format(), base_, SW_HIDE, true, L"lumidar-cli.exe"));
  const std::string listed = companion.Output();
  DWORD companionExit = 1;
  ASSERT_TRUE(companion.WaitForEnd(&companionExit));
  EXPECT_EQ(companionExit, 0u) << listed;
  EXPECT_NE(listed.find("Zahnarzt Dr. Müller"), std::string::npos) << listed;

  DWORD exitCode = 1;
  ASSERT_TRUE(program.Exit(&exitCode));
  EXPECT_EQ(exitCode, 0u);
}

TEST_F(ProgramTest, StartPageComesFromChild) {
  struct Case {
    const char* child;
    int page;
  } cases[] = {{"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}, {"6", 6}, {"0", 1}, {"7", 1}, {"Wochenseite", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.child);
    CIniProfile().SetString(kChildKey, c.child);
    Program program;
    ASSERT_TRUE(program.Start("", base_));
    HWND frame = program.WaitForMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(WaitFor([&] { return Title(frame) == FrameTitle(c.page); })) << Title(frame);
    Settle(frame);
    guitest::SaveShot(frame, ("programm-seite-" + std::to_string(c.page) + ".bmp").c_str());
    DWORD exitCode = 1;
    ASSERT_TRUE(program.Exit(&exitCode));
    EXPECT_EQ(Setting(kChildKey), std::to_string(c.page));
  }
}

TEST_F(ProgramTest, SecondStartShowsTheHiddenFirstMaximisedAndEndsWithoutAWindow) {
  Program first;
  ASSERT_TRUE(first.Start("", base_, SW_SHOWMINNOACTIVE));
  HWND frame = first.WaitForMainFrame();
  ASSERT_NE(frame, nullptr);
  // Started minimised it waits hidden in the notification area.
  ASSERT_TRUE(WaitFor([] { return IsAnotherInstanceRunning(kMailslotName); })) << "the first start has no mailslot";
  EXPECT_FALSE(IsWindowVisible(frame));

  Program second;
  ASSERT_TRUE(second.Start("", base_));
  DWORD exitCode = 1;
  bool secondShowedWindow = false;
  ASSERT_TRUE(second.WaitForEnd(&exitCode, &secondShowedWindow)) << "the second start did not end";
  EXPECT_FALSE(secondShowedWindow);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(frame) && IsZoomed(frame); }, 10000))
      << "the first instance did not come up";
  EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == frame; }, 10000));
  EXPECT_TRUE(first.Running());
  ASSERT_TRUE(first.Exit(&exitCode));
}

// Started with Windows it waits hidden in the notification area; the
// installer's "/beenden" ends it as its exit command does and shows nothing.
TEST_F(ProgramTest, TrayStartStaysHiddenAndTheEndSwitchEndsIt) {
  CIniProfile().SetString(kChildKey, "3");
  Program first;
  ASSERT_TRUE(first.Start("/tray", base_));
  HWND frame = first.WaitForMainFrame();
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(WaitFor([] { return IsAnotherInstanceRunning(kMailslotName); })) << "no mailslot";
  ASSERT_TRUE(HandledWhatWasQueued(frame));
  EXPECT_FALSE(IsWindowVisible(frame));

  Program end;
  ASSERT_TRUE(end.Start("/beenden", base_));
  DWORD exitCode = 1;
  bool endShowedWindow = false;
  ASSERT_TRUE(end.WaitForEnd(&exitCode, &endShowedWindow));
  EXPECT_FALSE(endShowedWindow);
  EXPECT_FALSE(IsWindowVisible(frame));
  DWORD firstExit = 1;
  ASSERT_TRUE(first.WaitForEnd(&firstExit)) << "the running program did not end";
  EXPECT_EQ(firstExit, 0u);
  EXPECT_FALSE(IsAnotherInstanceRunning(kMailslotName));
  // It ended through its exit command: the page was stored.
  EXPECT_EQ(Setting(kChildKey), "3");
}

// "Hilfe > Handbuch" with no handbook beside the program says so in German.
TEST_F(ProgramTest, AMissingHandbookIsSaidInGerman) {
  ASSERT_EQ(GetFileAttributesW((ProgramFolder() + L"handbuch\\index.htm").c_str()), INVALID_FILE_ATTRIBUTES)
      << "this test needs a program folder without a handbook";
  Program program;
  ASSERT_TRUE(program.Start("", base_));
  HWND frame = program.WaitForMainFrame();
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(WaitFor([&] { return Title(frame) == FrameTitle(1); })) << Title(frame);
  PostMessageW(frame, WM_COMMAND, MAKEWPARAM(ID_HANDBUCH, 0), 0);
  HWND box = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (box = DialogOf(program.Pid(), IDOK)) != nullptr; })) << "no message";
  std::string shown;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    shown += guitest::TextOf(child) + "|";
  EXPECT_NE(shown.find("Das Handbuch wurde nicht gefunden."), std::string::npos) << shown;
  // The program's own folder, not the base folder it runs in.
  EXPECT_NE(shown.find(fw::Narrow(ProgramFolder()) + "handbuch\\index.htm"), std::string::npos) << shown;
  Click(box, IDOK);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }));
  DWORD exitCode = 1;
  ASSERT_TRUE(program.Exit(&exitCode));
  EXPECT_EQ(exitCode, 0u);
}

TEST_F(ProgramTest, CloseBoxHidesWithTheHintAndTheTrayIconShowsItAgain) {
  Program program;
  ASSERT_TRUE(program.Start("", base_));
  HWND frame = program.WaitForMainFrame();
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(frame) != FALSE; }));

  PostMessageW(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
  HWND hint = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (hint = DialogOf(program.Pid(), IDC_BEENDEN_JETZT)) != nullptr; }))
      << "no exit hint";
  EXPECT_FALSE(IsWindowVisible(frame));
  Settle(hint);
  guitest::SaveShot(hint, "programm-beenden-hinweis.bmp");
  // "Diesen Hinweis nicht mehr anzeigen", then OK.
  Click(hint, IDC_BEENDEN_NICHT_MEHR);
  Click(hint, IDOK);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(hint) || !IsWindowVisible(hint); }));
  EXPECT_TRUE(program.Running());
  EXPECT_TRUE(WaitFor([&] { return Setting(kBeendenHinweisKey) == "0"; }, 10000))
      << Setting(kBeendenHinweisKey);

  // A double click on the icon brings it back.
  PostMessageW(frame, kTrayMessage, kTrayIconId, WM_LBUTTONDBLCLK);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(frame) && IsZoomed(frame); }, 10000));

  // With the hint turned off the close box hides at once.
  PostMessageW(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(frame); }, 10000));
  ASSERT_TRUE(HandledWhatWasQueued(frame));
  EXPECT_EQ(DialogOf(program.Pid(), IDC_BEENDEN_JETZT), nullptr);
  DWORD exitCode = 1;
  ASSERT_TRUE(program.Exit(&exitCode));
  EXPECT_EQ(exitCode, 0u);
}

TEST_F(ProgramTest, RemindersDueAtStartShowOneAfterTheOtherAndTheAnswersAreStored) {
  CDatum today;
  today.SetToday();
  CDatum yesterday = today;
  yesterday.AddDays(-1);
  CDatum dayBefore = today;
  dayBefore.AddDays(-2);
  const int older = AddTermin("Zahnarzt <Dr. Röhl>", dayBefore);
  const int newer = AddTermin("Steuererklärung", yesterday);

  Program program;
  ASSERT_TRUE(program.Start("", base_));
  std::vector<std::string> texts;
  for (int answer = 0; answer < 2; ++answer) {
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = DialogOf(program.Pid(), IDC_ERINNERUNG_MORGEN)) != nullptr; }))
        << "reminder " << answer + 1 << " did not show";
    EXPECT_EQ(Title(dialog), "Erinnerung");
    texts.push_back(Title(GetDlgItem(dialog, IDC_ERINNERUNG_TEXT)));
    if (answer == 0) {
      Settle(dialog);
      guitest::SaveShot(dialog, "programm-erinnerung.bmp");
      Click(dialog, IDC_ERINNERUNG_MORGEN);
    } else {
      Click(dialog, IDC_ERINNERUNG_ERLEDIGT);
      Click(dialog, IDOK);
    }
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
  }
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "<br>Datum: " + dayBefore.Format() + "<br>Uhrzeit: 09:00 Uhr <br><br><strong>Zahnarzt <<>Dr. Röhl></strong>");
  EXPECT_NE(texts[1].find("Steuererklärung"), std::string::npos) << texts[1];
  ASSERT_TRUE(HandledWhatWasQueued(MainFrameOf(program.Pid())));
  EXPECT_EQ(DialogOf(program.Pid(), IDC_ERINNERUNG_MORGEN), nullptr) << "a third reminder showed";

  DWORD exitCode = 1;
  ASSERT_TRUE(program.Exit(&exitCode));
  CDatum tomorrow = today;
  tomorrow.AddDays(1);
  CDatum todayAfter;
  todayAfter.SetToday();
  CDatum tomorrowAfter = todayAfter;
  tomorrowAfter.AddDays(1);
  const CTermin first = ReadTermin(older);
  EXPECT_TRUE(first.Erinnerung == tomorrow || first.Erinnerung == tomorrowAfter) << first.Erinnerung.Format();
  EXPECT_EQ(first.ErinnerungZeit, CZeit(8, 45));
  EXPECT_EQ(first.Erledigt, 0);
  const CTermin second = ReadTermin(newer);
  EXPECT_TRUE(second.Erinnerung.IsEmpty());
  EXPECT_EQ(second.Erledigt, 1);
  EXPECT_EQ(second.GetText(), "Steuererklärung");
}

TEST_F(ProgramTest, VersionSwitchWritesTheFileAndPrintsTheNumberWithoutAWindow) {
  const std::wstring versionFile = ProgramFolder() + L"release\\version.htm";
  for (const char* args : {"/version", "/VERSION", "x /Version y"}) {
    SCOPED_TRACE(args);
    DeleteFileW(versionFile.c_str());
    Program program;
    ASSERT_TRUE(program.Start(args, base_, SW_SHOWNORMAL, true));
    DWORD exitCode = 1;
    bool showedWindow = false;
    ASSERT_TRUE(program.WaitForEnd(&exitCode, &showedWindow));
    EXPECT_FALSE(showedWindow);
    EXPECT_EQ(program.Output(), "Version " + fw::LoadResString(101) + "\n");
    EXPECT_EQ(guitest::ReadAll(fw::Narrow(versionFile)), fw::LoadResString(101));
    EXPECT_FALSE(IsAnotherInstanceRunning(kMailslotName));
  }
  // Nothing of a run was set up in the base folder.
  EXPECT_EQ(Setting(kChildKey), "<fehlt>");
}
