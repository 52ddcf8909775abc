// "Importieren..." and "Exportieren..." of the Programm menu driven as a
// user would: the command, the platform's file dialog with the path typed
// into its name field, the export dialog and the import report. What came
// in is read back from the data files and seen on the day page; what went
// out is read back from the file written. A file that cannot be read or
// written is told in German, and the old file stays.
#include <windows.h>
// After windows.h.
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/aufgabe.h"
#include "calendar/current_date.h"
#include "calendar/termin.h"
#include "framework/resources.h"
#include "framework/text.h"
#include "platform/file.h"
#include "platform/file_faults.h"
#include "res/resource.h"
#include "shell/ics_commands.h"
#include "shell/main_frame.h"
#include "storage/whole_file.h"
#include "tests/support/gui/command_support.h"
#include "tests/support/gui/frame_support.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/record_fixtures.h"
#include "tests/support/test_support.h"
#include "toolkit/html_message_box.h"
#include "toolkit/toolkit.h"
#include "views/day/tages_dlg.h"

namespace {

using guitest::ModalDriver;
using Step = ModalDriver::Step;

constexpr int kEdt1 = 0x480, kCmb13 = 0x47c;

BOOL CALLBACK FindNameEdit(HWND child, LPARAM lp) {
  wchar_t cls[16] = {};
  GetClassNameW(child, cls, 16);
  if (GetDlgCtrlID(child) != kCmb13 || lstrcmpiW(cls, L"Edit") != 0) return TRUE;
  *reinterpret_cast<HWND*>(lp) = child;
  return FALSE;
}

// The name field of the platform's file dialog: the edit inside the name
// combo box (explorer layout), or an edit of its own (old layout).
HWND FileNameField(HWND dialog) {
  HWND found = nullptr;
  EnumChildWindows(dialog, &FindNameEdit, reinterpret_cast<LPARAM>(&found));
  return found ? found : GetDlgItem(dialog, kEdt1);
}

// The names of the file dialog's type list.
std::vector<std::string> FileTypes(HWND dialog) {
  constexpr int kCmb1 = 0x470;
  std::vector<std::string> names;
  HWND types = GetDlgItem(dialog, kCmb1);
  const int count = static_cast<int>(SendMessageW(types, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    std::wstring text(static_cast<size_t>(SendMessageW(types, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
    text.resize(static_cast<size_t>(SendMessageW(types, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(&text[0]))));
    names.push_back(fw::Narrow(text));
  }
  return names;
}

// Types the path into the name field and presses OK, as the user does; the
// press is posted, so what it opens runs in the driver's next step.
Step ChooseFile(const std::string& path, std::string* title = nullptr, std::vector<std::string>* types = nullptr) {
  return [=](HWND dialog) {
    if (title) *title = guitest::TextOf(dialog);
    if (types) *types = FileTypes(dialog);
    HWND field = FileNameField(dialog);
    ASSERT_NE(field, nullptr) << "no file name field";
    SetWindowTextW(field, fw::Widen(path).c_str());
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
  };
}

// The system message box's text (the markup box's library is not loaded).
std::string BoxText(HWND box) { return guitest::TextOf(GetDlgItem(box, 0xFFFF)); }

void Press(HWND dialog, int id) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

const char* const kVerein =
    "BEGIN:VCALENDAR\r\n"
    "VERSION:2.0\r\n"
    "PRODID:-//Verein//Plan//DE\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:training-1@verein.example\r\n"
    "DTSTAMP:20260301T080000Z\r\n"
    "DTSTART:20260312T180000\r\n"
    "DTEND:20260312T193000\r\n"
    "SUMMARY:Training Halle Süd\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:vorstand-1@verein.example\r\n"
    "DTSTAMP:20260301T080000Z\r\n"
    "DTSTART:20260312T090000\r\n"
    "DTEND:20260312T100000\r\n"
    "SUMMARY:Vorstandssitzung\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VTODO\r\n"
    "UID:beitraege-1@verein.example\r\n"
    "DTSTAMP:20260301T080000Z\r\n"
    "DUE;VALUE=DATE:20260331\r\n"
    "SUMMARY:Beiträge einziehen\r\n"
    "END:VTODO\r\n"
    "END:VCALENDAR\r\n";

class IcsCommandsTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    guitest::InitControls();
    InitToolkit(RGB(211, 217, 230), "");
    // The system box: its text is readable and its buttons pressable.
    FreeMessageBoxLibrary();
    frame_ = new CMainFrame(guitest::TestFrameOptions("ics_test"));
    ASSERT_TRUE(frame_->LoadFrame(128, WS_OVERLAPPEDWINDOW));
    frame_->SetAutoDelete(true);
    frame_->ShowWindow(SW_SHOW);
    CurrentDate(CDatum(12, 3, 2026));
  }
  void TearDown() override {
    if (frame_ && frame_->Handle()) frame_->DestroyWindow();
    guitest::PumpMessages();
    ClearCurrentDate();
    ResetTheme();
    DataFolderTest::TearDown();
  }
  std::string File(const std::string& name) const { return base_ + "\\" + name; }
  void Write(const std::string& name, const std::string& bytes) const {
    ASSERT_EQ(WriteWholeFile(File(name), bytes), platform::kCauseNone);
  }
  std::string Read(const std::string& name) const {
    std::string bytes;
    EXPECT_EQ(ReadWholeFile(File(name), bytes), platform::kCauseNone) << name;
    return bytes;
  }
  // The menu command with the steps of the dialogs it opens.
  void Run(UINT command, std::vector<Step> steps) {
    const size_t count = steps.size();
    ModalDriver driver(std::move(steps));
    guitest::SendCommand(frame_->Handle(), command);
    EXPECT_FALSE(driver.GaveUp());
    EXPECT_EQ(driver.StepsRun(), count);
  }
  CTagesDlg& DayPage() {
    frame_->ShowPage(1);
    guitest::PumpMessages();
    auto* day = dynamic_cast<CTagesDlg*>(frame_->ChildFrame()->Page());
    EXPECT_NE(day, nullptr);
    return *day;
  }
  static std::vector<std::string> Shown(CTagesDlg& day) {
    std::vector<std::string> texts;
    for (int i = 0; i < day.DayView().Count(); ++i) texts.push_back(day.DayView().Entry(i).Text);
    return texts;
  }
  static std::vector<std::string> StoredTermine() {
    std::vector<std::string> texts;
    CTermin t;
    for (int slot = 0; slot < t.GetRecordCount(); ++slot) {
      if (t.ReadAt(slot) && t.Belegt) texts.push_back(t.GetText() + " " + t.Beginn.Format());
    }
    return texts;
  }

  CMainFrame* frame_ = nullptr;
};

// The positions a progress bar is set to, as the status bar sets them.
std::vector<int>* g_barPositions = nullptr;
LRESULT CALLBACK SeeBarPositions(int code, WPARAM wp, LPARAM lp) {
  const auto* msg = reinterpret_cast<const CWPSTRUCT*>(lp);
  wchar_t cls[32] = {};
  if (code == HC_ACTION && msg->message == PBM_SETPOS && g_barPositions && GetClassNameW(msg->hwnd, cls, 32) &&
      lstrcmpiW(cls, PROGRESS_CLASSW) == 0) {
    g_barPositions->push_back(static_cast<int>(msg->wParam));
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
  for (const std::string& t : texts)
    if (t.find(text) != std::string::npos) return true;
  return false;
}

TEST_F(IcsCommandsTest, TheProgrammMenuOffersBothCommandsWithTheirPrompts) {
  for (int page : {1, 6}) {
    frame_->ShowPage(page);
    HMENU programm = GetSubMenu(GetMenu(frame_->Handle()), 0);
    for (UINT id : {static_cast<UINT>(ID_IMPORTIEREN), static_cast<UINT>(ID_EXPORTIEREN)}) {
      SCOPED_TRACE(std::to_string(page) + " " + std::to_string(id));
      EXPECT_NE(GetMenuState(programm, id, MF_BYCOMMAND), static_cast<UINT>(-1));
      EXPECT_TRUE(guitest::CommandEnabled(*frame_, id));
      EXPECT_FALSE(fw::CommandPrompt(fw::LoadResString(id)).empty());
    }
  }
}

// The whole way in: menu, file dialog, report; the entries are in the files
// and on the day page behind the report, and a second import of the same
// file finds them again by their UID.
TEST_F(IcsCommandsTest, AnImportedFileIsInTheFilesAndOnThePage) {
  CTagesDlg& day = DayPage();
  EXPECT_FALSE(Has(Shown(day), "Training"));
  Write("verein.ics", kVerein);
  std::string title, neu, unveraendert, hinweise;
  std::vector<std::string> types, onPage;
  Run(ID_IMPORTIEREN, {ChooseFile(File("verein.ics"), &title, &types), [&](HWND report) {
                         neu = guitest::TextOf(GetDlgItem(report, IDC_ICS_NEU));
                         onPage = Shown(day);
                         guitest::PumpUntilPainted(report);
                         guitest::SaveShot(report, "ics_import_bericht.bmp");
                         Press(report, IDOK);
                       }});
  EXPECT_EQ(title, "iCalendar-Datei importieren");
  EXPECT_EQ(types, (std::vector<std::string>{"iCalendar-Dateien (*.ics)", "Alle Dateien (*.*)"}));
  EXPECT_EQ(neu, "3");
  // The page showed them while the report was open.
  EXPECT_TRUE(Has(onPage, "Training Halle Süd"));
  EXPECT_TRUE(Has(onPage, "Vorstandssitzung"));
  const std::vector<std::string> stored = StoredTermine();
  EXPECT_EQ(stored.size(), 2u);
  EXPECT_TRUE(Has(stored, "Training Halle Süd 12.03.2026"));
  EXPECT_TRUE(Has(stored, "Vorstandssitzung 12.03.2026"));
  CAufgabe a;
  ASSERT_GE(a.GetRecordCount(), 1);
  ASSERT_TRUE(a.ReadAt(0));
  EXPECT_EQ(a.GetName(), "Beiträge einziehen");
  EXPECT_EQ(a.ErledigenBis.Format(), "31.03.2026");

  Run(ID_IMPORTIEREN, {ChooseFile(File("verein.ics")), [&](HWND report) {
                         neu = guitest::TextOf(GetDlgItem(report, IDC_ICS_NEU));
                         unveraendert = guitest::TextOf(GetDlgItem(report, IDC_ICS_UNVERAENDERT));
                         Press(report, IDOK);
                       }});
  EXPECT_EQ(neu, "0");
  EXPECT_EQ(unveraendert, "3");
  EXPECT_EQ(StoredTermine().size(), 2u);
}

TEST_F(IcsCommandsTest, AFileWithoutACalendarIsToldAndNothingIsStored) {
  Write("brief.ics", "Sehr geehrte Damen und Herren,\r\nanbei der Plan.\r\n");
  std::string text;
  Run(ID_IMPORTIEREN, {ChooseFile(File("brief.ics")), [&](HWND box) {
                         text = BoxText(box);
                         guitest::PressButton(box, IDOK);
                       }});
  EXPECT_NE(text.find("Nicht importiert"), std::string::npos) << text;
  EXPECT_NE(text.find(File("brief.ics")), std::string::npos) << text;
  EXPECT_TRUE(StoredTermine().empty());
}

// Out: the export dialog, the save dialog with the name typed, the file
// read back; a file of that name is replaced only after the question.
TEST_F(IcsCommandsTest, ChosenEntriesGoIntoTheFileWritten) {
  AddTermin({CDatum(12, 3, 2026), CDatum(12, 3, 2026), "Zahnarzt", CZeit(9, 0), CZeit(10, 0)});
  AddTermin({CDatum(20, 4, 2026), CDatum(20, 4, 2026), "Steuerberater", CZeit(14, 0), CZeit(15, 0)});
  AddAufgabe({"Reifen wechseln", CDatum(1, 3, 2026), CDatum(30, 4, 2026)});
  std::string title;
  Run(ID_EXPORTIEREN, {[](HWND d) {
                         // Appointments of March only.
                         PostMessageW(GetDlgItem(d, IDC_ICS_ZEITRAUM), BM_CLICK, 0, 0);
                         PostMessageW(GetDlgItem(d, IDC_ICS_AUFGABEN), BM_CLICK, 0, 0);
                         PostMessageW(GetDlgItem(d, IDC_ICS_BESONDERE_TAGE), BM_CLICK, 0, 0);
                       },
                       [](HWND d) {
                         SetDlgItemTextW(d, IDC_ICS_VON, L"1.3.2026");
                         SetDlgItemTextW(d, IDC_ICS_BIS, L"31.3.2026");
                         Press(d, IDOK);
                       },
                       ChooseFile(File("maerz"), &title)});
  EXPECT_EQ(title, "iCalendar-Datei exportieren");
  // The extension is added to a name typed without one.
  const std::string maerz = Read("maerz.ics");
  EXPECT_EQ(maerz.rfind("BEGIN:VCALENDAR\r\n", 0), 0u) << maerz;
  EXPECT_NE(maerz.find("SUMMARY:Zahnarzt"), std::string::npos) << maerz;
  EXPECT_EQ(maerz.find("Steuerberater"), std::string::npos) << maerz;
  EXPECT_EQ(maerz.find("BEGIN:VTODO"), std::string::npos) << maerz;
  EXPECT_FALSE(platform::FileExists(File("maerz.ics.neu")));

  // Everything into the same file: the dialog asks before it replaces it.
  std::string question;
  Run(ID_EXPORTIEREN, {[](HWND d) {
                         EXPECT_EQ(guitest::TextOf(GetDlgItem(d, IDC_ICS_VON)), "01.03.2026");
                         PostMessageW(GetDlgItem(d, IDC_ICS_ALLE), BM_CLICK, 0, 0);
                         PostMessageW(GetDlgItem(d, IDC_ICS_AUFGABEN), BM_CLICK, 0, 0);
                       },
                       [](HWND d) { Press(d, IDOK); }, ChooseFile(File("maerz.ics")),
                       [&](HWND box) {
                         question = BoxText(box);
                         Press(box, IDYES);
                       }});
  EXPECT_NE(question.find("überschreiben"), std::string::npos) << question;
  const std::string alles = Read("maerz.ics");
  EXPECT_NE(alles.find("SUMMARY:Zahnarzt"), std::string::npos) << alles;
  EXPECT_NE(alles.find("SUMMARY:Steuerberater"), std::string::npos) << alles;
  EXPECT_NE(alles.find("SUMMARY:Reifen wechseln"), std::string::npos) << alles;
}

TEST_F(IcsCommandsTest, AFileThatCannotBeWrittenIsToldAndTheOldOneStays) {
  AddTermin({CDatum(12, 3, 2026), CDatum(12, 3, 2026), "Zahnarzt", CZeit(9, 0), CZeit(10, 0)});
  Write("plan.ics", "alt");
  std::string text;
  platform::FileFaultScope faults;
  Run(ID_EXPORTIEREN, {[](HWND d) { Press(d, IDOK); },
                       [&](HWND dialog) {
                         // The move over the old file fails.
                         faults.Arm(platform::FileStep::kReplace, 1, platform::kCauseAccessDenied);
                         ChooseFile(File("plan.ics"))(dialog);
                       },
                       [](HWND box) { Press(box, IDYES); },
                       [&](HWND box) {
                         text = BoxText(box);
                         guitest::PressButton(box, IDOK);
                       }});
  EXPECT_TRUE(faults.Fired());
  faults.Reset();
  EXPECT_NE(text.find("Nicht exportiert"), std::string::npos) << text;
  EXPECT_NE(text.find("Zugriff verweigert"), std::string::npos) << text;
  EXPECT_EQ(Read("plan.ics"), "alt");
  EXPECT_FALSE(platform::FileExists(File("plan.ics.neu")));
}

// A large file shows its progress in the status bar, smooth, up to the end.
TEST_F(IcsCommandsTest, ALargeImportShowsItsProgressInTheStatusBar) {
  std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//DE\r\n";
  for (int i = 0; i < 600; ++i) {
    const std::string tag = std::to_string(10 + i % 18);
    text += "BEGIN:VEVENT\r\nUID:massen-" + std::to_string(i) + "@test\r\nDTSTAMP:20260101T000000Z\r\n"
            "DTSTART:202603" + tag + "T080000\r\nDTEND:202603" + tag + "T083000\r\nSUMMARY:Eintrag " +
            std::to_string(i) + "\r\nEND:VEVENT\r\n";
  }
  text += "END:VCALENDAR\r\n";
  Write("gross.ics", text);
  std::vector<int> positions;
  g_barPositions = &positions;
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &SeeBarPositions, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  std::string neu;
  Run(ID_IMPORTIEREN, {ChooseFile(File("gross.ics")), [&](HWND report) {
                         neu = guitest::TextOf(GetDlgItem(report, IDC_ICS_NEU));
                         Press(report, IDOK);
                       }});
  UnhookWindowsHookEx(hook);
  g_barPositions = nullptr;
  EXPECT_EQ(neu, "600");
  ASSERT_FALSE(positions.empty());
  EXPECT_EQ(positions.back(), 20);
  EXPECT_EQ(frame_->StatusBar().ProgressBar(), nullptr);
  EXPECT_EQ(GetProgressDisplay(), static_cast<IProgressDisplay*>(&frame_->StatusBar()));
}

}  // namespace
