// "Rückgängig" and "Wiederholen" as the user reaches them: every kind of
// change made on a page is taken back with Strg+Z or the menu and made
// again with Strg+Y or the menu, read back from the files; the menu item
// names the step; the page follows; a change the companion made meanwhile
// is never taken back. "Wiederherstellen" puts a backup in place of the
// files, and the steps of the session go with the state they belonged to.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "calendar/current_date.h"
#include "calendar/data_files.h"
#include "calendar/rueckgaengig.h"
#include "calendar/serie.h"
#include "calendar/sicherung.h"
#include "framework/ids.h"
#include "framework/resources.h"
#include "framework/text.h"
#include "res/resource.h"
#include "shell/main_frame.h"
#include "tests/support/child_process.h"
#include "tests/support/gui/dialog_support.h"
#include "tests/support/gui/command_support.h"
#include "tests/support/gui/frame_support.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/gui/page_support.h"
#include "tests/support/record_fixtures.h"
#include "tests/support/test_support.h"
#include "toolkit/html_message_box.h"
#include "toolkit/toolkit.h"
#include "views/day/tages_dlg.h"
#include "views/special_days/geburtstage_dlg.h"
#include "views/special_days/geburtstage_logic.h"
#include "views/tasks/aufgaben_dlg.h"
#include "views/tasks/aufgaben_logic.h"

namespace {

using guitest::ModalDriver;

// Every data file the journal watches, by stable number.
struct Files {
  StoredRecords termine, aufgaben, tage, ausnahmen;
  bool operator==(const Files& o) const {
    return termine == o.termine && aufgaben == o.aufgaben && tage == o.tage && ausnahmen == o.ausnahmen;
  }
  bool operator!=(const Files& o) const { return !(*this == o); }
};

Files ReadFiles() {
  return {StoredByNumber(TerminFile()), StoredByNumber(AufgabenFile()), StoredByNumber(DaysFile()),
          StoredByNumber(AusnahmenFile())};
}

// The companion (lumidar-cli.exe, built beside this test program); its exit
// status.
DWORD RunCompanion(const std::string& args) {
  const std::string self = SelfExecutablePath();
  std::wstring line = L"\"" + fw::Widen(self.substr(0, self.find_last_of("\\/") + 1)) + L"lumidar-cli.exe\" " +
                      fw::Widen(args);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  std::vector<wchar_t> buffer(line.begin(), line.end());
  buffer.push_back(0);
  if (!CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                      &info))
    return 99;
  DWORD exitCode = 98;
  if (WaitForSingleObject(info.hProcess, 60000) == WAIT_OBJECT_0) GetExitCodeProcess(info.hProcess, &exitCode);
  CloseHandle(info.hProcess);
  CloseHandle(info.hThread);
  return exitCode;
}

// The texts of every window of a box, joined.
std::string BoxText(HWND box) {
  std::string text;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t buf[1024] = {};
    GetWindowTextW(child, buf, 1024);
    text += fw::Narrow(buf) + "\n";
  }
  return text;
}

class UndoTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    guitest::InitControls();
    InitToolkit(RGB(211, 217, 230), "");
    // The system box: its text is readable and its OK pressable.
    FreeMessageBoxLibrary();
    CurrentDate(day_);
    frame_ = new CMainFrame(guitest::TestFrameOptions("undo_test"));
    frame_->SetEntryEditors(&editors_);
    ASSERT_TRUE(frame_->LoadFrame(128, WS_OVERLAPPEDWINDOW));
    frame_->SetAutoDelete(true);
    frame_->ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    if (frame_ && frame_->Handle()) frame_->DestroyWindow();
    guitest::PumpMessages();
    ClearCurrentDate();
    ResetTheme();
    DataFolderTest::TearDown();
  }

  // Strg and a key, through the frame's accelerators as the message loop
  // passes them.
  void CtrlKey(char key) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    const BYTE control = keys[VK_CONTROL];
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    MSG msg{};
    msg.hwnd = frame_->Handle();
    msg.message = WM_KEYDOWN;
    msg.wParam = static_cast<WPARAM>(key);
    msg.lParam = 1;
    const bool translated = frame_->PreTranslateMessage(msg);
    keys[VK_CONTROL] = control;
    SetKeyboardState(keys);
    EXPECT_TRUE(translated) << "Strg+" << key;
    guitest::PumpMessages();
  }

  // The item as the menu shows it once its pop-up opened: text, or "" when
  // no pop-up holds it; `enabled` receives its state.
  std::string MenuItem(UINT id, bool* enabled = nullptr) {
    HMENU menu = GetMenu(frame_->Handle());
    for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
      HMENU sub = GetSubMenu(menu, i);
      if (!sub || GetMenuState(sub, id, MF_BYCOMMAND) == static_cast<UINT>(-1)) continue;
      frame_->Send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(i, FALSE));
      if (enabled) *enabled = !(GetMenuState(sub, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));
      wchar_t text[256] = {};
      GetMenuStringW(sub, id, text, 256, MF_BYCOMMAND);
      return fw::Narrow(text);
    }
    return "";
  }
  // A click on the menu item: only when it is enabled.
  void MenuClick(UINT id) {
    bool enabled = false;
    MenuItem(id, &enabled);
    ASSERT_TRUE(enabled) << id;
    guitest::SendCommand(frame_->Handle(), id);
  }

  template <class Page>
  Page& Shown(int number) {
    frame_->ShowPage(number);
    guitest::PumpMessages();
    auto* page = dynamic_cast<Page*>(frame_->ChildFrame()->Page());
    EXPECT_NE(page, nullptr);
    return *page;
  }
  // What the shown page lists (entries of the day, tasks or special days),
  // sorted: an entry that comes back is appended to its file, so it may
  // come at another place among entries of the same rank.
  std::vector<std::string> PageTexts() {
    std::vector<std::string> out;
    fw::CWnd* page = frame_->ChildFrame()->Page();
    if (auto* day = dynamic_cast<CTagesDlg*>(page)) {
      for (int i = 0; i < day->DayView().Count(); ++i) {
        const CDayEntry& e = day->DayView().Entry(i);
        if (e.Shown()) out.push_back(e.Text + (e.Erledigt ? " (erledigt)" : ""));
      }
    } else if (auto* tasks = dynamic_cast<CAufgabenDlg*>(page)) {
      for (int row = 0; row < tasks->TaskList().GetItemCount(); ++row)
        out.push_back(tasks->TaskList().GetCellText(row, taskpage::kColAufgabe) +
                      tasks->TaskList().GetCellText(row, taskpage::kColErledigenBis));
    } else if (auto* days = dynamic_cast<CGeburtstageDlg*>(page)) {
      for (int row = 0; row < days->DayList().GetItemCount(); ++row)
        out.push_back(days->DayList().GetCellText(row, specialdaypage::kColName));
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  // Selects the entry with the text as a click would.
  void Select(const std::string& text) {
    fw::CWnd* page = frame_->ChildFrame()->Page();
    if (auto* day = dynamic_cast<CTagesDlg*>(page)) {
      CLumidarDayContainer& view = day->DayView();
      for (int i = 0; i < view.Count(); ++i) {
        if (view.Entry(i).Text != text) continue;
        const RECT box = view.Strip().EntryRect(i);
        ASSERT_LT(box.left, box.right) << text;
        guitest::ClickAt(view.Strip().Handle(), POINT{box.right - 3, box.bottom - 3});
        guitest::PumpMessages();
        return;
      }
    } else if (auto* tasks = dynamic_cast<CAufgabenDlg*>(page)) {
      for (int row = 0; row < tasks->TaskList().GetItemCount(); ++row) {
        if (tasks->TaskList().GetCellText(row, taskpage::kColAufgabe).find(text) == std::string::npos) continue;
        tasks->TaskList().SelectRow(row);
        return;
      }
    } else if (auto* days = dynamic_cast<CGeburtstageDlg*>(page)) {
      for (int row = 0; row < days->DayList().GetItemCount(); ++row) {
        if (days->DayList().GetCellText(row, specialdaypage::kColName) != text) continue;
        days->DayList().SelectRow(row);
        return;
      }
    }
    FAIL() << "not shown: " << text;
  }
  // The page's command, its message boxes answered with OK.
  void PageCommand(UINT id, size_t boxes = 0) {
    std::vector<ModalDriver::Step> steps(boxes, [](HWND box) { SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0); });
    ModalDriver driver(steps);
    guitest::SendCommand(frame_->ChildFrame()->Page()->Handle(), id);
    EXPECT_EQ(driver.StepsRun(), boxes);
  }

  const CDatum day_{12, 5, 2026};
  CMainFrame* frame_ = nullptr;
  guitest::FakeEditors editors_;
};

// Each change kind: the menu names it, undo (keys or menu, by turns) gives
// back the files and the page as they were, redo the files as the change
// left them.
TEST_F(UndoTest, EveryChangeIsUndoneAndRedoneWithKeysAndMenu) {
  AddTermin({day_, day_, "Zahnarzt", CZeit(), CZeit(), 1});
  AddTermin({day_, day_, "Friseur", CZeit(), CZeit(), 1});
  CSerienRegel weekly;
  ASSERT_EQ(RegelAusRRule("FREQ=WEEKLY", day_, weekly), SerienFehler::kKeiner);
  AddSerie({day_, day_, "Chor", CZeit(), CZeit(), 1}, weekly);
  AddAufgabe({"Steuer", CDatum(1, 5, 2026)});
  AddAufgabe({"Fenster", CDatum(1, 5, 2026)});
  AddSpezialDay({"Oma", CDatum(3, 7, 1940)});
  editors_.onTermin = [](CTermin& t) {
    t.SetText(t.GetText().empty() ? "Neu" : t.GetText() + " verlegt");
    return true;
  };
  editors_.onAufgabe = [](CAufgabe& a) {
    a.SetName(a.GetName().empty() ? "Einkaufen" : a.GetName() + " bald");
    return true;
  };
  editors_.onTag = [](CSpezialDay& d) {
    if (d.GetName().empty()) d.Datum = CDatum(1, 2, 1980);
    d.SetName(d.GetName().empty() ? "Tante" : d.GetName() + " Erna");
    return true;
  };
  editors_.onSerie = [](SerienAktion, SerienUmfang& umfang) {
    umfang = SerienUmfang::kNurDieser;
    return true;
  };
  struct Case {
    int page;
    const char* select;  // nullptr: nothing
    UINT command;
    size_t boxes;
    const char* step;  // as the menu names it
  };
  const Case cases[] = {
      {CTagesDlg::kPageNumber, nullptr, ID_TERMIN_NEU, 0, "Neuer Termin „Neu“"},
      {CTagesDlg::kPageNumber, "Zahnarzt", ID_TERMIN_AENDERN, 0, "Termin ändern „Zahnarzt verlegt“"},
      {CTagesDlg::kPageNumber, "Zahnarzt verlegt", ID_TERMIN_ERLEDIGT, 0, "Termin erledigt „Zahnarzt verlegt“"},
      {CTagesDlg::kPageNumber, "Friseur", ID_TERMIN_LOESCHEN, 1, "Termin löschen „Friseur“"},
      {CTagesDlg::kPageNumber, "Chor", ID_TERMIN_ERLEDIGT, 0, "Termin erledigt „Chor“"},
      {CTagesDlg::kPageNumber, "Chor", ID_TERMIN_LOESCHEN, 0, "Termin löschen „Chor“"},
      {2, nullptr, ID_AUFGABE_NEU, 0, "Neue Aufgabe „Einkaufen“"},
      {2, "Steuer", ID_AUFGABE_AENDERN, 0, "Aufgabe ändern „Steuer bald“"},
      {2, "Fenster", ID_AUFGABE_ERLEDIGT, 0, "Aufgabe erledigt „Fenster“"},
      {2, nullptr, ID_AUFGABEN_AUFRAEUMEN, 2, "Alle erledigten löschen"},
      {2, "Steuer bald", ID_AUFGABE_LOESCHEN, 1, "Aufgabe löschen „Steuer bald“"},
      {6, nullptr, ID_TAG_NEU, 0, "Neuer Tag „Tante“"},
      {6, "Oma", ID_TAG_AENDERN, 0, "Tag ändern „Oma Erna“"},
      {6, "Oma Erna", ID_TAG_LOESCHEN, 1, "Tag löschen „Oma Erna“"},
  };
  bool byKeys = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    frame_->ShowPage(c.page);
    guitest::PumpMessages();
    const Files before = ReadFiles();
    const std::vector<std::string> shownBefore = PageTexts();
    if (c.select) Select(c.select);
    PageCommand(c.command, c.boxes);
    const Files after = ReadFiles();
    ASSERT_NE(before, after);
    const std::vector<std::string> shownAfter = PageTexts();

    bool enabled = false;
    EXPECT_EQ(MenuItem(ID_EDIT_UNDO, &enabled), std::string("&Rückgängig: ") + c.step + "\tStrg+Z");
    EXPECT_TRUE(enabled);
    byKeys ? CtrlKey('Z') : MenuClick(ID_EDIT_UNDO);
    EXPECT_EQ(ReadFiles(), before);
    EXPECT_EQ(PageTexts(), shownBefore);
    EXPECT_EQ(MenuItem(ID_WIEDERHOLEN, &enabled), std::string("&Wiederholen: ") + c.step + "\tStrg+Y");
    EXPECT_TRUE(enabled);
    byKeys ? CtrlKey('Y') : MenuClick(ID_WIEDERHOLEN);
    EXPECT_EQ(ReadFiles(), after);
    EXPECT_EQ(PageTexts(), shownAfter);
    EXPECT_FALSE(Journal().KannWiederholen());
    byKeys = !byKeys;
  }
  // Every step is still there, newest first.
  EXPECT_EQ(Journal().AnzahlRueckgaengig(), std::size(cases));
}

// With nothing to take back the items are disabled and carry no name.
TEST_F(UndoTest, NothingToUndoDisablesTheItems) {
  Shown<CTagesDlg>(CTagesDlg::kPageNumber);
  for (UINT id : {ID_EDIT_UNDO, ID_WIEDERHOLEN}) {
    bool enabled = true;
    EXPECT_EQ(MenuItem(id, &enabled), id == ID_EDIT_UNDO ? "&Rückgängig\tStrg+Z" : "&Wiederholen\tStrg+Y");
    EXPECT_FALSE(enabled);
  }
  Shown<CGeburtstageDlg>(6);
  EXPECT_EQ(MenuItem(ID_EDIT_UNDO), "&Rückgängig\tStrg+Z");
}

// The companion changed the entry after the program did: Strg+Z says why it
// cannot, and the files stay as the companion left them.
TEST_F(UndoTest, UndoAfterTheCompanionChangedTheEntryIsRefused) {
  const int slot = AddTermin({day_, day_, "Zahnarzt", CZeit(), CZeit(), 1});
  const int32_t nummer = ReadTermin(slot).Nummer;
  Shown<CTagesDlg>(CTagesDlg::kPageNumber);
  editors_.onTermin = [](CTermin& t) {
    t.SetText("Zahnarzt verlegt");
    return true;
  };
  Select("Zahnarzt");
  PageCommand(ID_TERMIN_AENDERN);
  ASSERT_TRUE(Journal().KannRueckgaengig());
  ASSERT_EQ(RunCompanion("--base \"" + base_ + "\" done " + std::to_string(nummer)), 0u);
  const Files companion = ReadFiles();
  ASSERT_EQ(ReadTermin(TerminFile().FindNumber(nummer)).Erledigt, 1);

  std::string said;
  ModalDriver driver({[&](HWND box) {
    said = BoxText(box);
    SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
  }});
  CtrlKey('Z');
  EXPECT_EQ(driver.StepsRun(), 1u);
  EXPECT_NE(said.find("Rückgängig: Termin ändern „Zahnarzt verlegt“"), std::string::npos) << said;
  EXPECT_NE(said.find("Es wurde nichts geändert"), std::string::npos) << said;
  EXPECT_EQ(ReadFiles(), companion);
  bool enabled = true;
  MenuItem(ID_EDIT_UNDO, &enabled);
  EXPECT_FALSE(enabled);
}

std::vector<unsigned char> ReadBytesAt(const std::string& path) {
  std::vector<unsigned char> bytes;
  HANDLE file = CreateFileW(fw::Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  unsigned char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got > 0) bytes.insert(bytes.end(), buffer, buffer + got);
  CloseHandle(file);
  return bytes;
}

// The rows of a list view as "text|text|...".
std::vector<std::string> ListRows(HWND list) {
  std::vector<std::string> rows;
  const int columns = static_cast<int>(SendMessageW(reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)),
                                                    HDM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < ListView_GetItemCount(list); ++row) {
    std::string line;
    for (int column = 0; column < columns; ++column) {
      wchar_t text[128] = {};
      ListView_GetItemText(list, row, column, text, 128);
      line += (column ? "|" : "") + fw::Narrow(text);
    }
    rows.push_back(line);
  }
  return rows;
}

using guitest::StatusText;

// "Programm → Wiederherstellen...": the list names each backup with its
// counts; the older one chosen with the arrow key and confirmed, the files
// are those of the backup byte for byte, the page shows them, the state
// before is a backup of its own, and nothing of the session is left to
// take back.
TEST_F(UndoTest, RestoringABackupFromTheMenuReplacesTheFilesAndTheSteps) {
  AddTermin({day_, day_, "Zahnarzt", CZeit(), CZeit(), 1});
  CSicherung aelter, neuer;
  std::string fehler;
  const std::string ordner = SicherungsOrdner(CSicherungsEinstellung{});
  ASSERT_TRUE(SichereDaten(ordner, SicherungsAnlass::kVonHand, 10, &aelter, &fehler)) << fehler;
  AddTermin({day_, day_, "Friseur", CZeit(), CZeit(), 1});
  ASSERT_TRUE(SichereDaten(ordner, SicherungsAnlass::kVonHand, 10, &neuer, &fehler)) << fehler;
  Shown<CTagesDlg>(CTagesDlg::kPageNumber);
  Select("Zahnarzt");
  PageCommand(ID_TERMIN_LOESCHEN, 1);
  ASSERT_EQ(PageTexts(), std::vector<std::string>{"Friseur"});
  ASSERT_TRUE(Journal().KannRueckgaengig());
  const Files geloescht = ReadFiles();

  std::vector<std::string> rows;
  std::string frage;
  bool enabled = false;
  EXPECT_EQ(MenuItem(ID_WIEDERHERSTELLEN, &enabled), "Wieder&herstellen...");
  EXPECT_TRUE(enabled);
  ModalDriver driver({
      [&](HWND dialog) {
        HWND list = GetDlgItem(dialog, IDC_WIEDERHERSTELLEN_LISTE);
        rows = ListRows(list);
        EXPECT_EQ(dlgtest::FocusId(), IDC_WIEDERHERSTELLEN_LISTE);
        SendMessageW(list, WM_KEYDOWN, VK_DOWN, 1);
        SendMessageW(list, WM_KEYUP, VK_DOWN, 1);
        guitest::SaveShot(dialog, "wiederherstellen.bmp");
        dlgtest::Click(dialog, IDC_WIEDERHERSTELLEN_JETZT);
      },
      [&](HWND box) {
        frage = BoxText(box);
        SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
      },
  });
  guitest::SendCommand(frame_->Handle(), ID_WIEDERHERSTELLEN);
  guitest::PumpMessages();
  EXPECT_EQ(driver.StepsRun(), 2u);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], SicherungsZeit(neuer) + "|von Hand|2|0|0");
  EXPECT_EQ(rows[1], SicherungsZeit(aelter) + "|von Hand|1|0|0");
  EXPECT_NE(frage.find("auf den Stand vom " + SicherungsZeit(aelter)), std::string::npos) << frage;

  EXPECT_EQ(ReadBytes("termin.dat"), ReadBytesAt(aelter.Pfad + "\\termin.dat"));
  EXPECT_EQ(PageTexts(), std::vector<std::string>{"Zahnarzt"});
  MenuItem(ID_EDIT_UNDO, &enabled);
  EXPECT_FALSE(enabled);
  EXPECT_EQ(StatusText(*frame_), "Die Daten vom " + SicherungsZeit(aelter) + " sind wiederhergestellt.");
  // What was replaced can itself be restored.
  const std::vector<CSicherung> danach = ListeSicherungen(ordner);
  ASSERT_EQ(danach.size(), 3u);
  EXPECT_EQ(danach[0].Anlass, SicherungsAnlass::kVorWiederherstellen);
  EXPECT_EQ(danach[0].Termine, static_cast<int>(geloescht.termine.size()));
}

// "Abbrechen" at the question leaves everything; with no backup the dialog
// says so and offers nothing to restore.
TEST_F(UndoTest, RestoreAsksFirstAndOffersNothingWithoutABackup) {
  AddTermin({day_, day_, "Zahnarzt", CZeit(), CZeit(), 1});
  Shown<CTagesDlg>(CTagesDlg::kPageNumber);
  std::string ort;
  bool knopf = true;
  ModalDriver leer({[&](HWND dialog) {
    ort = dlgtest::Text(dialog, IDC_WIEDERHERSTELLEN_ORDNER);
    knopf = IsWindowEnabled(GetDlgItem(dialog, IDC_WIEDERHERSTELLEN_JETZT)) != FALSE;
    guitest::PressButton(dialog, IDCANCEL);
  }});
  guitest::SendCommand(frame_->Handle(), ID_WIEDERHERSTELLEN);
  EXPECT_EQ(leer.StepsRun(), 1u);
  EXPECT_FALSE(knopf);
  EXPECT_EQ(ort.rfind(fw::LoadResString(IDS_KEINE_SICHERUNG), 0), 0u) << ort;

  CSicherung kopie;
  std::string fehler;
  ASSERT_TRUE(SichereDaten(SicherungsAnlass::kVonHand, &fehler)) << fehler;
  AddTermin({day_, day_, "Friseur", CZeit(), CZeit(), 1});
  const Files vorher = ReadFiles();
  ModalDriver abbrechen({
      [](HWND dialog) { dlgtest::Click(dialog, IDC_WIEDERHERSTELLEN_JETZT); },
      [](HWND box) { SendMessageW(GetDlgItem(box, IDCANCEL), BM_CLICK, 0, 0); },
      [](HWND dialog) { guitest::PressButton(dialog, IDCANCEL); },
  });
  guitest::SendCommand(frame_->Handle(), ID_WIEDERHERSTELLEN);
  EXPECT_EQ(abbrechen.StepsRun(), 3u);
  EXPECT_EQ(ReadFiles(), vorher);
  EXPECT_EQ(ListeSicherungen(SicherungsOrdner(CSicherungsEinstellung{})).size(), 1u);
}

}  // namespace
