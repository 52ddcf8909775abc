/*
 * Drives the program from command line to running main window. InitInstance calls the steps in a
 * fixed order: the two switches and the instance check can end the start before data is touched,
 * then come data files, frame, look and listener, and last the steps that read or change the data.
 * The frame steps reach the window through Frame() and several use it unchecked, so they must
 * follow CreateMainFrame. The cleanup step leaves a flag that spares the reminder step a second
 * computation.
 */
#include "shell/lumidar_app.h"

#include <commctrl.h>

#include <algorithm>
#include <cctype>

#include "calendar/adressbuch.h"
#include "calendar/aufraeumen.h"
#include "calendar/data_files.h"
#include "calendar/data_folder.h"
#include "calendar/erinnerungen.h"
#include "calendar/sicherung.h"
#include "framework/resources.h"
#include "framework/text.h"
#include "res/resource.h"
#include "shell/frame_settings.h"
#include "shell/mailslot.h"
#include "shell/toolkit_resources.h"
#include "storage/ini_profile.h"
#include "storage/paths.h"
#include "toolkit/html_message_box.h"
#include "toolkit/toolkit.h"

namespace {
constexpr COLORREF kThemeColour = RGB(211, 217, 230);
}  // namespace

CLumidarApp::CLumidarApp(std::string commandLine, int showCommand, CMainFrame::Options frameOptions)
    : commandLine_(std::move(commandLine)), showCommand_(showCommand), frameOptions_(std::move(frameOptions)) {}

// Only the command line is lowered, so name must be given in lower case. It is a plain substring
// search: "/tray" is also found inside a longer word.
bool CLumidarApp::HasSwitch(const std::string& commandLine, const char* name) {
  std::string lower = commandLine;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find(name) != std::string::npos;
}

bool CLumidarApp::HasVersionSwitch(const std::string& commandLine) { return HasSwitch(commandLine, "/version"); }

std::string CLumidarApp::VersionFolder() {
  wchar_t path[MAX_PATH]{};
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, n);
  const size_t slash = folder.find_last_of(L"\\/");
  // The trailing separator is kept for the append below; a path without any separator gives the
  // relative folder "release\".
  folder = slash == std::wstring::npos ? L"" : folder.substr(0, slash + 1);
  return fw::Narrow(folder) + "release\\";
}

bool CLumidarApp::WriteVersionFile(const std::string& folder, std::string* printed) {
  // The result is ignored because the folder usually exists already; if it is really missing,
  // opening the file fails. Only the last level of the path is created.
  CreateDirectoryW(fw::Widen(folder).c_str(), nullptr);
  std::string path = folder;
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  path += "version.htm";
  HANDLE file = CreateFileW(fw::Widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const std::string version = fw::LoadResString(IDS_VERSION);
  DWORD written = 0;
  // A short write counts as a failure, and printed then stays unchanged.
  const bool ok = WriteFile(file, version.data(), static_cast<DWORD>(version.size()), &written, nullptr) &&
                  written == version.size();
  CloseHandle(file);
  if (!ok) return false;
  if (printed) *printed = "Version " + version;
  return true;
}

bool CLumidarApp::InitInstance() {
  InitControls();
  if (!fw::CWinApp::InitInstance()) return false;
  // The switches come before the instance check, so they work while another instance is running.
  if (HasVersionSwitch(commandLine_)) {
    RunVersionSwitch();
    return false;
  }
  if (HasSwitch(commandLine_, "/beenden")) {
    RunEndSwitch();
    return false;
  }
  SetSharedResources();
  // Must come before the data steps, so that a second start leaves without opening the files the
  // first one is using.
  if (GateSingleInstance()) return false;
  PrepareDataFolder();
  OpenDataFiles();
  // Every step below needs the frame or the opened data files, so a failure here ends the start.
  if (!CreateMainFrame()) return false;
  InitLook();
  ShowMainFrame();
  StartListener();
  AddTrayIcon();
  LoadBirthdays();
  // The cleanup may compact "termin.dat": the start page is filled after
  // it, so what it shows names the records where they are now.
  StartupCleanup();
  ShowStartPage();
  ComputeReminder();
  return true;
}

int CLumidarApp::ExitInstance() {
  FreeMessageBoxLibrary();
  return fw::CWinApp::ExitInstance();
}

void CLumidarApp::InitControls() {
  Log("InitCommonControls");
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_COOL_CLASSES | ICC_BAR_CLASSES |
                                            ICC_DATE_CLASSES | ICC_PROGRESS_CLASS | ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&icc);
}

bool CLumidarApp::RunVersionSwitch() {
  Log("Version");
  std::string printed;
  if (!WriteVersionFile(VersionFolder(), &printed)) return false;
  printed += "\n";
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  // Redirected output is used as it is; without a usable handle the console of the parent process
  // is tried. If there is none either, the text is dropped and the step still succeeds, as the
  // file has been written.
  if (!out || out == INVALID_HANDLE_VALUE) {
    if (AttachConsole(ATTACH_PARENT_PROCESS)) out = GetStdHandle(STD_OUTPUT_HANDLE);
  }
  DWORD written = 0;
  if (out && out != INVALID_HANDLE_VALUE)
    WriteFile(out, printed.data(), static_cast<DWORD>(printed.size()), &written, nullptr);
  return true;
}

void CLumidarApp::RunEndSwitch() {
  Log("End");
  EndRunningInstance(frameOptions_.mailslot);
}

void CLumidarApp::SetSharedResources() {
  Log("SharedResources");
  SetToolkitResources();
}

bool CLumidarApp::GateSingleInstance() {
  Log("SingleInstance");
  // The other instance is told to show itself only when its slot was found; the true result then
  // ends this start.
  if (!IsAnotherInstanceRunning(frameOptions_.mailslot)) return false;
  SignalRunningInstance(frameOptions_.mailslot);
  return true;
}

void CLumidarApp::PrepareDataFolder() {
  Log("EnsureDataFolder");
  // A first start in the folder the build ships has no "daten" yet; the
  // files in it are created empty when first opened. Should the folder not
  // be creatable, the first file that cannot be opened says so.
  EnsureDataFolder();
}

void CLumidarApp::OpenDataFiles() {
  Log("InitDataFiles");
  InitDataFiles();
}

// The cast also gives null when the main window is of some other class.
CMainFrame* CLumidarApp::Frame() const { return dynamic_cast<CMainFrame*>(MainWindow()); }

bool CLumidarApp::CreateMainFrame() {
  Log("CreateMainFrame");
  auto* frame = new CMainFrame(frameOptions_);
  if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW)) {
    // Until SetAutoDelete is called the object belongs to this method, so a failed load has to
    // delete it here.
    delete frame;
    return false;
  }
  SetMainWindow(frame);
  // The frame's window owns the object from here; it goes with the window.
  frame->SetAutoDelete(true);
  return true;
}

void CLumidarApp::InitLook() {
  Log("InitToolkit");
  InitToolkit(kThemeColour, GetBaseFolder() + "bg0.jpg");
  // Works on a copy of the group's settings, so everything except the picture and the outer fill
  // stays as InitToolkit left it.
  ThemeSettings page = GetTheme(ThemeGroup::kPageDialog);
  page.picturePath.clear();
  page.outerFill = kThemeColour;
  SetTheme(ThemeGroup::kPageDialog, page);
}

void CLumidarApp::ShowMainFrame() {
  Log("ShowMainFrame");
  Frame()->ShowWindow(SW_SHOWMAXIMIZED);
  // Hiding comes after maximising, so a start in the tray leaves a maximised window that a plain
  // show brings back at full size.
  if (StartsInTray()) Frame()->ShowWindow(SW_HIDE);
  Frame()->UpdateWindow();
}

void CLumidarApp::StartListener() {
  Log("StartListener");
  Frame()->StartListener();
}

void CLumidarApp::AddTrayIcon() {
  Log("AddTrayIcon");
  Frame()->AddTray();
}

void CLumidarApp::LoadBirthdays() {
  Log("RebuildAdressGeburtstage");
  RebuildAdressGeburtstage();
}

void CLumidarApp::ShowStartPage() {
  Log("ShowStartPage");
  CIniProfile ini;
  // ReadStartPage limits the number to 1..6, so a damaged setting cannot ask for an unknown page.
  Frame()->ShowPage(ReadStartPage(ini));
}

void CLumidarApp::StartupCleanup() {
  // The day's copy comes before anything at start changes the data; a
  // copy that fails is said once and does not stop the program.
  Log("TaeglicheSicherung");
  std::string fehler;
  if (!TaeglicheSicherung(&fehler)) ShowStatusMessage(IDS_SICHERUNG_TAEGLICH_FEHLT, fehler);
  Log("AufraeumenBeimStart");
  // Cleared so that an error text from the copy is not reported again as one from the cleanup.
  fehler.clear();
  AufraeumenBeimStart(&fehler);
  if (!fehler.empty()) ShowStatusMessage(IDS_SICHERUNG_AUFRAEUMEN_AUSGELASSEN, fehler);
  // It ends with the reminder recompute; a second pass would find the same.
  reminderFound_ = true;
}

void CLumidarApp::ShowStatusMessage(UINT textId, const std::string& detail) {
  std::string text = fw::LoadResString(textId);
  const size_t at = text.find("%s");
  // Replaces the first "%s" only; a text without one is shown as it is and the detail is dropped.
  // Without a frame nothing is shown.
  if (at != std::string::npos) text.replace(at, 2, detail);
  if (CMainFrame* frame = Frame()) frame->SetMessageText(text);
}

void CLumidarApp::ComputeReminder() {
  Log("NextReminder");
  // The flag is still false if an override of StartupCleanup skipped the work; the reminder is
  // then computed here.
  if (!reminderFound_) NextReminder(true);
  // A reminder already due at start shows now, not only at the first tick.
  if (CMainFrame* frame = Frame()) frame->CheckReminder();
}
