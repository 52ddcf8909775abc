// The settings sheet on real windows, on a private data folder: each page
// is driven as a user drives it (tabs and arrows clicked, fields typed into
// and left, buttons pressed, the message boxes and the group dialog
// answered) and every value is read back from "data.ini" and "gruppen.dat"
// after the sheet is closed.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "calendar/adressbuch.h"
#include "calendar/data_files.h"
#include "calendar/erinnerungen.h"
#include "calendar/feiertage.h"
#include "calendar/gruppen_tabelle.h"
#include "calendar/sicherung.h"
#include "calendar/termin.h"
#include "dialogs/label_fit.h"
#include "framework/resources.h"
#include "framework/text.h"
#include "res/resource.h"
#include "settings/einstellungen_sheet.h"
#include "storage/ini_profile.h"
#include "tests/support/adressbuch_fixture.h"
#include "tests/support/gui/dialog_support.h"
#include "tests/support/gui/gui_support.h"
#include "toolkit/html_message_box.h"
#include "toolkit/toolkit.h"

namespace {

using dlgtest::Click;
using dlgtest::FocusTo;
using dlgtest::Text;
using dlgtest::Type;
using guitest::ModalDriver;

// The values are the tab positions sent to the tab control, so their order has to follow the order
// of the pages in the sheet.
enum Tab { kOptionen, kGruppen, kFeiertage, kAufraeumen, kSicherung };

// The fields are children of the page while OK and Cancel belong to the sheet. The handle has to
// be asked for again after a change of tab, as each tab has a page window of its own.
HWND CurrentPage(HWND sheet) { return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }

// The point is in client coordinates of the window. The messages are sent, not posted, so the
// control has handled the click when this returns.
void ClickAt(HWND window, POINT pt, bool twice = false) {
  const LPARAM at = MAKELPARAM(pt.x, pt.y);
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(window, WM_LBUTTONUP, 0, at);
  // Windows reports a double click as down, up, double click, up; the first pair also selects the
  // row under the point.
  if (twice) {
    SendMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageW(window, WM_LBUTTONUP, 0, at);
  }
  // No pumping here: what a click posts (a dialog it opens) must run in the
  // sheet's own loop, after the step.
}

// A click on the tab of the page.
void OpenTab(HWND sheet, int tab) {
  HWND tabs = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
  RECT r{};
  ASSERT_TRUE(SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&r)));
  ClickAt(tabs, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  // The tab control must really have moved, since a page can refuse to be left. A failed ASSERT
  // ends this helper but not the step that called it.
  ASSERT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), tab);
}

// A click on the upper (later, more) or lower arrow of an up-down control.
void Arrow(HWND page, int spin, bool up) {
  HWND control = GetDlgItem(page, spin);
  ASSERT_NE(control, nullptr);
  RECT r{};
  // A client rectangle starts at 0,0, so right and bottom are the width and height. The click goes
  // to the middle of the upper or lower half: in a control 20 pixels high, to y = 5 or y = 15.
  GetClientRect(control, &r);
  ClickAt(control, POINT{r.right / 2, up ? r.bottom / 4 : r.bottom * 3 / 4});
}

// Types into a field and leaves it for another control.
void TypeAndLeave(HWND page, int id, const std::string& text, int next) {
  // Leaving the field is what brings its text into normal form, for example "7" into "7 Tag(e)".
  // The focus therefore has to be in the field before the text is typed and go to another control
  // afterwards.
  FocusTo(page, id);
  Type(page, id, text);
  FocusTo(page, next);
  guitest::PumpMessages();
}

// The fallback text tells a key that was not written from one stored empty. The profile is opened
// anew for each call, after the sheet has done its writing.
std::string Setting(const char* key) { return CIniProfile().GetString(key, "<fehlt>"); }

// The text of a system message box (the markup box's fallback).
BOOL CALLBACK CollectStatic(HWND child, LPARAM lp) {
  // The icon of a system message box is a Static too, but has no text and is skipped. If several
  // have text, the last one found wins.
  wchar_t cls[32] = {};
  GetClassNameW(child, cls, 32);
  if (lstrcmpiW(cls, L"Static") == 0) {
    const std::string text = guitest::TextOf(child);
    if (!text.empty()) *reinterpret_cast<std::string*>(lp) = text;
  }
  // TRUE keeps the enumeration going to the next child.
  return TRUE;
}

// A step that reads the message box and presses its OK.
ModalDriver::Step AnswerBox(std::string* text) {
  // The step holds the pointer, not a copy, so the string has to live until the run is over; the
  // tests declare it before calling Run.
  return [text](HWND box) {
    EnumChildWindows(box, &CollectStatic, reinterpret_cast<LPARAM>(text));
    SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
  };
}

void Shot(HWND sheet, const char* name) {
  // The picture is taken after the sheet has painted, otherwise it could show half-drawn controls.
  guitest::PumpUntilPainted(sheet);
  guitest::SaveShot(sheet, name);
}

class SettingsSheetTest : public AdressbuchFolderTest {
 protected:
  // The base class goes first, because the folder and its data have to be in place before a test
  // opens the sheet.
  void SetUp() override {
    AdressbuchFolderTest::SetUp();
    guitest::InitControls();
    InitToolkit(RGB(211, 217, 230), "");
    // The system box shows the messages as plain text the test can read.
    FreeMessageBoxLibrary();
  }
  // Undone in the reverse order: first the theme set by InitToolkit, then the folder.
  void TearDown() override {
    ResetTheme();
    AdressbuchFolderTest::TearDown();
  }

  // Runs the sheet with one step for each window that is to come up, and returns true if it was
  // closed with OK, false after Cancel. A step that makes a message box appear is followed by the
  // step for the box, and then by one for the sheet again, so the steps must be listed in exactly
  // that order.
  bool Run(std::vector<ModalDriver::Step> steps) {
    // The driver has to exist before the sheet opens: RunEinstellungen is modal and returns after
    // the sheet is closed, so nothing below could operate it.
    ModalDriver driver(std::move(steps));
    const bool ok = RunEinstellungen(nullptr);
    // A driver that gave up means an expected window did not come; without this check the test
    // could blame the stored values instead.
    EXPECT_FALSE(driver.GaveUp());
    return ok;
  }
};

// The looks at the two time fields are collected in "seen" and compared after the sheet is closed,
// so the numbers in the comments are the indexes into the expected list.
TEST_F(SettingsSheetTest, ArrowsKeepTheWorkingDayInItsLimitsAndOkStoresItClamped) {
  std::vector<std::string> seen;
  std::string message;
  auto look = [&seen](HWND page) {
    seen.push_back(Text(page, IDC_OPTIONEN_BEGINN) + "|" + Text(page, IDC_OPTIONEN_ENDE));
  };
  const bool ok = Run({[&](HWND sheet) {
    HWND page = CurrentPage(sheet);
    Shot(sheet, "einstellungen_optionen.bmp");
    look(page);  // 0: as loaded
    EXPECT_EQ(Text(page, IDC_OPTIONEN_SOUND), ReminderSoundFile(CIniProfile()));
    TypeAndLeave(page, IDC_OPTIONEN_BEGINN, "11:30", IDC_OPTIONEN_SOUND);
    // From 11:30 the upper arrow reaches 12:00, the latest start; the second click below must
    // change nothing.
    Arrow(page, IDC_OPTIONEN_BEGINN_SPIN, true);
    look(page);  // 1: 12:00
    Arrow(page, IDC_OPTIONEN_BEGINN_SPIN, true);
    look(page);  // 2: still 12:00
    TypeAndLeave(page, IDC_OPTIONEN_BEGINN, "0:30", IDC_OPTIONEN_SOUND);
    // The first click takes 0:30 to 00:00, and the second has no room left.
    Arrow(page, IDC_OPTIONEN_BEGINN_SPIN, false);
    Arrow(page, IDC_OPTIONEN_BEGINN_SPIN, false);
    look(page);  // 3: 00:00
    // Type alone does not leave the field, so the empty start is still unformatted when the arrow
    // is clicked. The arrow then begins at the default 08:00 and gives 07:30.
    Type(page, IDC_OPTIONEN_BEGINN, "");
    Type(page, IDC_OPTIONEN_ENDE, "12:30");
    Arrow(page, IDC_OPTIONEN_BEGINN_SPIN, false);
    Arrow(page, IDC_OPTIONEN_ENDE_SPIN, false);
    look(page);  // 4: empty start 08:00 - 30, end stays 12:30 (shown anew: the
                 // arrow took the focus out of the start field)
    TypeAndLeave(page, IDC_OPTIONEN_ENDE, "23:00", IDC_OPTIONEN_SOUND);
    // From 23:00 the first click gives 23:30; the second must leave it there, because an end of
    // 23:30 no longer moves up.
    Arrow(page, IDC_OPTIONEN_ENDE_SPIN, true);
    Arrow(page, IDC_OPTIONEN_ENDE_SPIN, true);
    look(page);  // 5: end 23:30 at most
    // Confirmed: 13:00 and 10:00 are taken back into the limits, with a
    // message, and the page stays for a look.
    TypeAndLeave(page, IDC_OPTIONEN_BEGINN, "13", IDC_OPTIONEN_ENDE);
    // The end is typed but not left. The next look therefore shows "10:00" bare beside "13:00
    // Uhr", which was formatted when its field lost the focus.
    Type(page, IDC_OPTIONEN_ENDE, "10:00");
    look(page);  // 6: left field in normal form
    // This OK does not close the sheet: the corrections bring up the message box, and the sheet
    // then stays open with the new times. The OK in the last step finds nothing to correct and
    // closes it.
    Click(sheet, IDOK);
  },
  AnswerBox(&message),
  [&](HWND sheet) {
    look(CurrentPage(sheet));  // 7: corrected
    guitest::PressButton(sheet, IDOK);
  }});
  EXPECT_TRUE(ok);
  EXPECT_EQ(seen, (std::vector<std::string>{"08:00 Uhr|20:00 Uhr", "12:00 Uhr|20:00 Uhr", "12:00 Uhr|20:00 Uhr",
                                            "00:00 Uhr|20:00 Uhr", "07:30 Uhr|12:30 Uhr", "07:30 Uhr|23:30 Uhr",
                                            "13:00 Uhr|10:00", "12:00 Uhr|12:30 Uhr"}));
  EXPECT_NE(message.find("„Beginn morgens“ wurde von 13:00 Uhr auf 12:00 Uhr gesetzt."), std::string::npos) << message;
  EXPECT_NE(message.find("„Ende abends“ wurde von 10:00 Uhr auf 12:30 Uhr gesetzt."), std::string::npos) << message;
  // Minutes since midnight: 12 * 60 = 720 for the start and 12 * 60 + 30 = 750 for the end.
  EXPECT_EQ(Setting("TerminBegin"), "720");
  EXPECT_EQ(Setting("TerminEnde"), "750");
}

// Typed with the keys: "9.30" is half past nine; "25:00" is named with its
// field, keeps the focus and is neither emptied nor stored.
TEST_F(SettingsSheetTest, TimesAreReadAsTypedAndATimeOutOfRangeIsNamed) {
  std::string message;
  std::string shown;
  std::string kept;
  int focus = 0;
  EXPECT_TRUE(Run({
      [](HWND sheet) { dlgtest::TypeKeys(CurrentPage(sheet), IDC_OPTIONEN_BEGINN, "9.30"); },
      [](HWND sheet) { dlgtest::TypeKeys(CurrentPage(sheet), IDC_OPTIONEN_ENDE, "25:00"); },
      [&](HWND sheet) {
        // The start field lost the focus when the previous step typed into the end field, so by
        // now "9.30" has been read and rewritten.
        shown = Text(CurrentPage(sheet), IDC_OPTIONEN_BEGINN);
        // Leaving the field with Tab.
        PostMessageW(CurrentPage(sheet), WM_NEXTDLGCTL, 0, FALSE);
      },
      AnswerBox(&message),
      [&](HWND sheet) {
        HWND page = CurrentPage(sheet);
        // Read right after the box is closed: the focus has to be back in the refused field, with
        // the typed text still in it.
        focus = GetDlgCtrlID(GetFocus());
        kept = Text(page, IDC_OPTIONEN_ENDE);
        // Four digits without a separator are read as hours and minutes, here 17:30.
        dlgtest::TypeKeys(page, IDC_OPTIONEN_ENDE, "1730");
      },
      [](HWND sheet) { guitest::PressButton(sheet, IDOK); },
  }));
  EXPECT_EQ(shown, "09:30 Uhr");
  EXPECT_NE(message.find("Im Feld „Ende abends“ steht keine gültige Uhrzeit: „25:00“."), std::string::npos) << message;
  EXPECT_EQ(focus, IDC_OPTIONEN_ENDE);
  EXPECT_EQ(kept, "25:00");
  // 9 * 60 + 30 = 570 and 17 * 60 + 30 = 1050.
  EXPECT_EQ(Setting("TerminBegin"), "570");
  EXPECT_EQ(Setting("TerminEnde"), "1050");

  // Going to "Abbrechen" reads nothing: the sheet closes without a word.
  EXPECT_FALSE(Run({
      [](HWND sheet) { dlgtest::TypeKeys(CurrentPage(sheet), IDC_OPTIONEN_ENDE, "25:00"); },
      [](HWND sheet) { PostMessageW(sheet, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(sheet, IDCANCEL)), TRUE); },
      [](HWND sheet) { guitest::PressButton(sheet, IDCANCEL); },
  }));
  // Still the value of the first run: the 25:00 typed before Cancel was neither reported nor
  // stored. A message box here would have taken the place of the sheet in the next step.
  EXPECT_EQ(Setting("TerminEnde"), "1050");
}

// Typed with the keys: "Ende abends" 04:00 is set to 12:30, and the message
// says so; nothing is changed unseen.
TEST_F(SettingsSheetTest, AnEndOutOfItsLimitsIsCorrectedWithAMessage) {
  std::string message;
  std::string shown;
  int focus = 0;
  EXPECT_TRUE(Run({
      [](HWND sheet) { dlgtest::TypeKeys(CurrentPage(sheet), IDC_OPTIONEN_ENDE, "4:00"); },
      [](HWND sheet) { Click(sheet, IDOK); },
      AnswerBox(&message),
      [&](HWND sheet) {
        // By this step the first OK has already corrected the field and the box has been answered;
        // the second OK stores what is shown here.
        shown = Text(CurrentPage(sheet), IDC_OPTIONEN_ENDE);
        focus = GetDlgCtrlID(GetFocus());
        Shot(sheet, "einstellungen_ende_korrigiert.bmp");
        guitest::PressButton(sheet, IDOK);
      },
  }));
  EXPECT_NE(message.find("Der Arbeitstag endet frühestens um 12:30 Uhr: „Ende abends“ wurde von 04:00 Uhr auf 12:30 Uhr gesetzt."),
            std::string::npos)
      << message;
  // The start was left alone, so the message must not mention it.
  EXPECT_EQ(message.find("Beginn morgens"), std::string::npos) << message;
  EXPECT_EQ(shown, "12:30 Uhr");
  // The focus goes to the corrected field, not to the first field of the page.
  EXPECT_EQ(focus, IDC_OPTIONEN_ENDE);
  EXPECT_EQ(Setting("TerminEnde"), "750");
}

// The Up key in a time field steps it like the upper arrow: later.
TEST_F(SettingsSheetTest, UpAndDownKeysInTheTimeFieldsMoveLaterAndEarlier) {
  std::vector<std::string> seen;
  EXPECT_FALSE(Run({
      [](HWND sheet) {
        HWND page = CurrentPage(sheet);
        // Leaving the start field reads 9:00 before the key arrives, so the step has a known
        // beginning.
        TypeAndLeave(page, IDC_OPTIONEN_BEGINN, "9:00", IDC_OPTIONEN_ENDE);
        Type(page, IDC_OPTIONEN_ENDE, "18:00");
        SetFocus(GetDlgItem(page, IDC_OPTIONEN_BEGINN));
        // The key is posted and not sent, so it goes through the sheet's message loop like a real
        // one. Its result is read in the next step, when the loop has handled it.
        PostMessageW(GetDlgItem(page, IDC_OPTIONEN_BEGINN), WM_KEYDOWN, VK_UP, 1);
      },
      [&](HWND sheet) {
        HWND page = CurrentPage(sheet);
        seen.push_back(Text(page, IDC_OPTIONEN_BEGINN));
        SetFocus(GetDlgItem(page, IDC_OPTIONEN_ENDE));
        PostMessageW(GetDlgItem(page, IDC_OPTIONEN_ENDE), WM_KEYDOWN, VK_DOWN, 1);
      },
      [&](HWND sheet) {
        seen.push_back(Text(CurrentPage(sheet), IDC_OPTIONEN_ENDE));
        guitest::PressButton(sheet, IDCANCEL);
      },
  }));
  // Up gives 9:00 + 30 minutes, Down gives 18:00 - 30 minutes. The texts are read from the fields,
  // as the sheet is cancelled and stores nothing.
  EXPECT_EQ(seen, (std::vector<std::string>{"09:30 Uhr", "17:30 Uhr"}));
}

// The settings file holds the sound file name in Windows-1252: a name with
// other characters is refused on the page, which stays open.
TEST_F(SettingsSheetTest, ASoundFileNameTheSettingsCannotHoldKeepsThePage) {
  std::string message;
  int focus = 0;
  EXPECT_TRUE(Run({
      [](HWND sheet) {
        // Windows-1252 has the ä but not the check mark, so the message may name just the one
        // character.
        Type(CurrentPage(sheet), IDC_OPTIONEN_SOUND, "C:\\Klänge\\✓ glocke.wav");
        Click(sheet, IDOK);
      },
      AnswerBox(&message),
      [&](HWND sheet) {
        HWND page = CurrentPage(sheet);
        focus = GetDlgCtrlID(GetFocus());
        Type(page, IDC_OPTIONEN_SOUND, "C:\\Klänge\\glocke.wav");
        // The corrected name keeps its ä and passes, so this second OK closes the sheet and Run
        // returns true.
        Click(sheet, IDOK);
      },
  }));
  EXPECT_NE(message.find("kann: „✓“ (erlaubt ist der Zeichensatz Windows-1252)"), std::string::npos) << message;
  EXPECT_EQ(focus, IDC_OPTIONEN_SOUND);
  EXPECT_EQ(Setting("Sound"), "C:\\Klänge\\glocke.wav");
}

TEST_F(SettingsSheetTest, CancelStoresNothingAndAnUntouchedSheetStoresWhatItLoaded) {
  CIniProfile ini;
  // 0 days are raised to 1 on saving, so the value tells whether the sheet has stored anything:
  // "0" after Cancel, "1" after OK.
  ini.SetString("AufraeumenTage", "0");
  // 545 minutes are 09:05, a time off the half hours of the arrows; an untouched sheet must give
  // it back without rounding.
  ini.SetString("TerminBegin", "545");
  // An empty sound name is a setting of its own and must not be replaced by the default sound when
  // the sheet is confirmed.
  ini.SetString("Sound", "");
  EXPECT_FALSE(Run({[](HWND sheet) {
    HWND page = CurrentPage(sheet);
    TypeAndLeave(page, IDC_OPTIONEN_BEGINN, "10:00", IDC_OPTIONEN_ENDE);
    guitest::PressButton(sheet, IDCANCEL);
  }}));
  EXPECT_EQ(Setting("TerminBegin"), "545");
  // The key was not there before the run and must still be missing, so Cancel does not write
  // defaults either.
  EXPECT_EQ(Setting("Feiertage"), "<fehlt>");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(DataFile("gruppen.dat"))));

  // The same folder again, this time with nothing touched: OK writes the whole set, including keys
  // that did not exist.
  EXPECT_TRUE(Run({[](HWND sheet) { guitest::PressButton(sheet, IDOK); }}));
  EXPECT_EQ(Setting("TerminBegin"), "545");
  // The default end of 20:00, as 20 * 60 minutes.
  EXPECT_EQ(Setting("TerminEnde"), "1200");
  EXPECT_EQ(Setting("AdressGeburtstag"), "1");
  EXPECT_EQ(Setting("Sound"), "");
  EXPECT_EQ(Setting("AufraeumenTage"), "1");
  EXPECT_EQ(Setting("AufraeumenAuto"), "1");
  EXPECT_EQ(Setting("Bundesland"), "0");
  // The defaults the holiday logic uses, now as 20 numbers.
  EXPECT_EQ(Setting("Feiertage"), "1,1,1,1,1,1,0,0,1,0,1,1,1,1,1,1,1,0,0,0");
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::u8path(DataFile("gruppen.dat"))));
}

TEST_F(SettingsSheetTest, RegionPresetOnlyTicksThePageUntilOk) {
  CIniProfile ini;
  // One holiday on and the rest off, so that a stored preset cannot be mistaken for this starting
  // state.
  ini.SetString("Feiertage", "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  std::string hint;
  std::vector<int> checks;
  // The list keeps the tick of a row in its item data, non-zero for ticked. The vector is emptied
  // first so that the lambda can be used again.
  auto readChecks = [&checks](HWND page) {
    checks.clear();
    HWND list = GetDlgItem(page, IDC_FEIERTAGE_LISTE);
    for (int i = 0; i < CFeiertage::kCount; ++i)
      checks.push_back(SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0) ? 1 : 0);
  };
  // Übernehmen for Switzerland, then Cancel: nothing stored.
  EXPECT_FALSE(Run({
      [](HWND sheet) {
        OpenTab(sheet, kFeiertage);
        HWND page = CurrentPage(sheet);
        EXPECT_EQ(Text(page, IDC_FEIERTAGE_REGION), "Baden-Württemberg");
        // CB_SETCURSEL sends no selection-changed notification, so the page has to read the chosen
        // region from the box itself when the button is pressed.
        SendDlgItemMessageW(page, IDC_FEIERTAGE_REGION, CB_SETCURSEL, 17, 0);
        Click(page, IDC_FEIERTAGE_UEBERNEHMEN);
      },
      AnswerBox(&hint),
      [&](HWND sheet) {
        HWND page = CurrentPage(sheet);
        readChecks(page);
        Shot(sheet, "einstellungen_feiertage.bmp");
        guitest::PressButton(sheet, IDCANCEL);
      },
  }));
  // Searching backwards from position 0 can match at the very beginning or not at all, so this
  // checks that the text starts with "Hinweis".
  EXPECT_EQ(hint.rfind("Hinweis", 0), 0u) << hint;
  EXPECT_NE(hint.find("ohne Gewähr"), std::string::npos) << hint;
  std::vector<int> swiss;
  // The expected ticks are asked from the holiday logic and not written out, so the page is held
  // to the preset the program itself defines for region 17.
  for (int i = 0; i < CFeiertage::kCount; ++i) swiss.push_back(CFeiertage::RegionPreset(i, 17) ? 1 : 0);
  EXPECT_EQ(checks, swiss);
  // The page showed the new ticks, yet after Cancel the stored list is the one from the start, and
  // no region has been written.
  EXPECT_EQ(Setting("Feiertage"), "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_EQ(Setting("Bundesland"), "<fehlt>");

  // Again, a click on Maifeiertag's box, then OK: stored as ticked.
  EXPECT_TRUE(Run({
      [](HWND sheet) {
        // The sheet is opened afresh and loads the stored flags, so region and preset have to be
        // chosen again.
        OpenTab(sheet, kFeiertage);
        HWND page = CurrentPage(sheet);
        SendDlgItemMessageW(page, IDC_FEIERTAGE_REGION, CB_SETCURSEL, 17, 0);
        Click(page, IDC_FEIERTAGE_UEBERNEHMEN);
      },
      AnswerBox(&hint),
      [](HWND sheet) {
        HWND list = GetDlgItem(CurrentPage(sheet), IDC_FEIERTAGE_LISTE);
        RECT row{};
        // The row rectangle comes in client coordinates of the list, as ClickAt needs them; six
        // pixels from its left edge is inside the tick box.
        SendMessageW(list, LB_GETITEMRECT, CFeiertage::kMaifeiertag, reinterpret_cast<LPARAM>(&row));
        ClickAt(list, POINT{row.left + 6, (row.top + row.bottom) / 2});
        guitest::PressButton(sheet, IDOK);
      },
  }));
  // The click turns the tick over, so a 1 is right because the preset of region 17 leaves this day
  // off.
  swiss[CFeiertage::kMaifeiertag] = 1;
  std::string expected;
  // Joined with commas, without one in front, which is how the setting is stored.
  for (int flag : swiss) expected += (expected.empty() ? "" : ",") + std::to_string(flag);
  EXPECT_EQ(Setting("Feiertage"), expected);
  EXPECT_EQ(Setting("Bundesland"), "17");
}

TEST_F(SettingsSheetTest, GroupDialogChangesTheRowAndOkStoresTheGroup) {
  CGruppenTabelle before;
  before.SetName(3, "Privat");
  before.SetFarbe(3, RGB(200, 220, 255));
  // The table has to be on disk before the sheet opens, as the sheet loads its groups from there.
  ASSERT_TRUE(before.Save());
  std::string rowBefore, rowAfter;
  COLORREF colourAfter = 0;
  // -1 is also what LB_GETCURSEL gives when no row is selected, so the test cannot pass on a value
  // that was not set.
  int selected = -1;
  std::string afterPressWithoutRow;
  EXPECT_TRUE(Run({
      [](HWND sheet) {
        OpenTab(sheet, kGruppen);
        // Without a selected row the button opens nothing.
        Click(CurrentPage(sheet), IDC_GRUPPEN_BEARBEITEN);
      },
      [&](HWND sheet) {
        // Had the button opened the group dialog, this step would have been given that window. The
        // title read here proves that the sheet is still in front.
        afterPressWithoutRow = guitest::TextOf(sheet);
        HWND list = GetDlgItem(CurrentPage(sheet), IDC_GRUPPEN_LISTE);
        EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 100);
        wchar_t text[64] = {};
        SendMessageW(list, LB_GETTEXT, 3, reinterpret_cast<LPARAM>(text));
        rowBefore = fw::Narrow(text);
        Shot(sheet, "einstellungen_gruppen.bmp");
        RECT row{};
        // The row is found through its rectangle, so the click works with whatever row height the
        // list uses.
        SendMessageW(list, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&row));
        // A double click opens the group dialog.
        ClickAt(list, POINT{row.left + 40, (row.top + row.bottom) / 2}, true);
      },
      [](HWND group) {
        EXPECT_EQ(guitest::TextOf(group), "Gruppe ändern");
        EXPECT_EQ(Text(group, IDC_GRUPPE_NAME), "Privat");
        // The name is changed and the colour is not, so the checks below also show that editing
        // one keeps the other.
        Type(group, IDC_GRUPPE_NAME, "Verein");
        Click(group, IDOK);
      },
      [&](HWND sheet) {
        HWND list = GetDlgItem(CurrentPage(sheet), IDC_GRUPPEN_LISTE);
        wchar_t text[64] = {};
        SendMessageW(list, LB_GETTEXT, 3, reinterpret_cast<LPARAM>(text));
        rowAfter = fw::Narrow(text);
        // The list keeps the colour of a group in the item data of its row.
        colourAfter = static_cast<COLORREF>(SendMessageW(list, LB_GETITEMDATA, 3, 0));
        selected = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
        guitest::PressButton(sheet, IDOK);
      },
  }));
  EXPECT_EQ(afterPressWithoutRow, "Programmeinstellungen");
  EXPECT_EQ(rowBefore, "Privat");
  EXPECT_EQ(rowAfter, "Verein");
  EXPECT_EQ(colourAfter, RGB(200, 220, 255));
  EXPECT_EQ(selected, 3);
  // Loaded into a fresh table, so the name and colour come from the stored file and not from the
  // sheet.
  CGruppenTabelle after;
  ASSERT_TRUE(after.Load());
  EXPECT_EQ(after.GetName(3), "Verein");
  EXPECT_EQ(after.GetFarbe(3), RGB(200, 220, 255));
}

TEST_F(SettingsSheetTest, CleanupPageDaysFieldArrowsAndCleaningNow) {
  // 10.05.2026 minus 90 days is 09.02.2026.
  auto add = [](const CDatum& ende, int erledigt, const char* text) {
    CTermin t;
    t.Init();
    t.Beginn = ende;
    t.Ende = ende;
    t.SetText(text);
    t.Erledigt = erledigt;
    EXPECT_TRUE(t.AddRecord());
  };
  // The four records surround the rule: finished on the limit day itself goes, finished long ago
  // goes, finished one day after the limit stays, and unfinished stays however old it is. That
  // makes the 2 deletions reported below.
  add(CDatum(9, 2, 2026), 1, "Alt erledigt");
  add(CDatum(1, 1, 2025), 1, "Sehr alt erledigt");
  add(CDatum(10, 2, 2026), 1, "Jung erledigt");
  add(CDatum(1, 1, 2025), 0, "Alt offen");
  // The display is a local object registered by address, so it has to be taken out again before
  // the test ends.
  RecordingProgress statusBar;
  SetProgressDisplay(&statusBar);

  std::vector<std::string> seen;
  std::string refused, reported;
  int focusAfterRefusal = 0;
  bool barHidden = false, buttonEnabled = false;
  const bool ok = Run({
      [&](HWND sheet) {
        OpenTab(sheet, kAufraeumen);
        HWND page = CurrentPage(sheet);
        seen.push_back(Text(page, IDC_AUFRAEUMEN_TAGE));  // 90 Tag(e)
        TypeAndLeave(page, IDC_AUFRAEUMEN_TAGE, "7", IDC_AUFRAEUMEN_JETZT);
        seen.push_back(Text(page, IDC_AUFRAEUMEN_TAGE));  // 7 Tag(e)
        Arrow(page, IDC_AUFRAEUMEN_SPIN, true);
        seen.push_back(Text(page, IDC_AUFRAEUMEN_TAGE));  // 8
        TypeAndLeave(page, IDC_AUFRAEUMEN_TAGE, "1", IDC_AUFRAEUMEN_JETZT);
        // The first click goes from 1 to 0, the second must not go below. The 0 left in the field
        // is what "cleaning now" then refuses.
        Arrow(page, IDC_AUFRAEUMEN_SPIN, false);
        Arrow(page, IDC_AUFRAEUMEN_SPIN, false);
        seen.push_back(Text(page, IDC_AUFRAEUMEN_TAGE));  // 0, not below
        Shot(sheet, "einstellungen_aufraeumen.bmp");
        Click(page, IDC_AUFRAEUMEN_JETZT);
      },
      AnswerBox(&refused),
      [&](HWND sheet) {
        HWND page = CurrentPage(sheet);
        // The refusal has to lead the user back to the field to be corrected.
        focusAfterRefusal = dlgtest::FocusId();
        Type(page, IDC_AUFRAEUMEN_TAGE, "90");
        Click(page, IDC_AUFRAEUMEN_JETZT);
      },
      AnswerBox(&reported),
      [&](HWND sheet) {
        HWND page = CurrentPage(sheet);
        // Read after the report is closed: the progress bar has to be gone again and the button
        // usable for another run.
        barHidden = !IsWindowVisible(GetDlgItem(page, IDC_AUFRAEUMEN_FORTSCHRITT));
        buttonEnabled = IsWindowEnabled(GetDlgItem(page, IDC_AUFRAEUMEN_JETZT)) != FALSE;
        // Off at every start, and 0 days: stored as 1.
        ClickAt(GetDlgItem(page, IDC_AUFRAEUMEN_AUTO), POINT{5, 5});
        // The same 0 that the button refused is accepted by OK, which stores it as 1 without a
        // message.
        Type(page, IDC_AUFRAEUMEN_TAGE, "0");
        guitest::PressButton(sheet, IDOK);
      },
  });
  // Taken out before the checks below, which read the recorded calls from the object itself.
  SetProgressDisplay(nullptr);
  EXPECT_TRUE(ok);
  EXPECT_EQ(seen, (std::vector<std::string>{"90 Tag(e)", "7 Tag(e)", "8 Tag(e)", "0 Tag(e)"}));
  EXPECT_EQ(refused, "Der Zeitraum muss mindestens 1 Tag betragen.");
  EXPECT_EQ(focusAfterRefusal, IDC_AUFRAEUMEN_TAGE);
  EXPECT_NE(reported.find("Es wurden 2 alte Termine aus der Datenbank gelöscht."), std::string::npos) << reported;
  EXPECT_TRUE(barHidden);
  EXPECT_TRUE(buttonEnabled);
  // The pass over "termin.dat" showed in the status bar.
  EXPECT_FALSE(statusBar.starts.empty());
  // As many ends as starts, so no progress display was left standing.
  EXPECT_EQ(statusBar.ends, static_cast<int>(statusBar.starts.size()));

  std::vector<std::string> left;
  CTermin t;
  while (TerminFile().NextRecord(t, false)) left.push_back(t.GetText());
  // The survivors come in the order they were added.
  EXPECT_EQ(left, (std::vector<std::string>{"Jung erledigt", "Alt offen"}));
  EXPECT_EQ(Setting("AufraeumenTage"), "1");
  EXPECT_EQ(Setting("AufraeumenAuto"), "0");
}

// One old appointment cleaned up: the report says so in the singular.
TEST_F(SettingsSheetTest, CleaningNowReportsOneAppointmentInTheSingular) {
  CTermin t;
  t.Init();
  t.Beginn = t.Ende = CDatum(1, 1, 2025);
  t.SetText("Alt erledigt");
  t.Erledigt = 1;
  ASSERT_TRUE(t.AddRecord());
  std::string reported;
  // The sheet is cancelled at the end, hence the false; the cleaning itself runs at once when the
  // button is pressed and does not wait for OK.
  EXPECT_FALSE(Run({
      [](HWND sheet) {
        OpenTab(sheet, kAufraeumen);
        Click(CurrentPage(sheet), IDC_AUFRAEUMEN_JETZT);
      },
      AnswerBox(&reported),
      [](HWND sheet) { guitest::PressButton(sheet, IDCANCEL); },
  }));
  EXPECT_NE(reported.find("Es wurde 1 alter Termin aus der Datenbank gelöscht."), std::string::npos) << reported;
}

// Every label beside a field shows its whole text and ends before the
// field, the fields of a column still aligned.
TEST_F(SettingsSheetTest, LabelsBesideFieldsShowTheirWholeText) {
  struct Row {
    int tab, label, field;
  } rows[] = {{kOptionen, IDC_OPTIONEN_L_BEGINN, IDC_OPTIONEN_BEGINN},
              {kOptionen, IDC_OPTIONEN_L_ENDE, IDC_OPTIONEN_ENDE},
              {kOptionen, IDC_OPTIONEN_L_SOUND, IDC_OPTIONEN_SOUND},
              {kAufraeumen, IDC_AUFRAEUMEN_L_TAGE, IDC_AUFRAEUMEN_TAGE},
              {kSicherung, IDC_SICHERUNG_L_ORDNER, IDC_SICHERUNG_ORDNER},
              {kSicherung, IDC_SICHERUNG_L_BEHALTEN, IDC_SICHERUNG_BEHALTEN}};
  std::vector<std::string> cut;
  // Two different starting values, so the comparison at the end fails if one of the two fields was
  // not measured.
  int beginnLeft = -1, endeLeft = -2;
  Run({[&](HWND sheet) {
    for (const Row& row : rows) {
      OpenTab(sheet, row.tab);
      HWND page = CurrentPage(sheet);
      HWND label = GetDlgItem(page, row.label);
      RECT l{}, f{};
      // Window rectangles are in screen coordinates, so label and field can be compared directly.
      GetWindowRect(label, &l);
      GetWindowRect(GetDlgItem(page, row.field), &f);
      // Widening reports whether the text needed more room than it had.
      if (FitLabelToText(label, 100000) || l.right > f.left) cut.push_back(Text(page, row.label));
      // The start and end fields stand in one column; their left edges are kept for the check that
      // fitting the labels has not moved one of them.
      if (row.field == IDC_OPTIONEN_BEGINN) beginnLeft = f.left;
      if (row.field == IDC_OPTIONEN_ENDE) endeLeft = f.left;
    }
    guitest::PressButton(sheet, IDCANCEL);
  }});
  // The streamed text is evaluated when the check fails, and then the list has at least one entry,
  // so front() is not called on an empty one.
  EXPECT_TRUE(cut.empty()) << cut.front();
  EXPECT_EQ(beginnLeft, endeLeft);
}

TEST_F(SettingsSheetTest, BirthdaysSwitchAndSoundFileFromTheFileDialog) {
  AddPerson("Anna", CDatum(12, 5, 1980));
  ASSERT_TRUE(RebuildAdressGeburtstage());
  // There must be birthdays before the switch goes off, or the count of 0 at the end would prove
  // nothing.
  ASSERT_GT(AdressGeburtstage().GetRecordCount(), 0);
  const std::string wav = (std::filesystem::u8path(base_) / "gong.wav").u8string();
  { std::FILE* f = std::fopen(wav.c_str(), "wb"); ASSERT_NE(f, nullptr); std::fputs("RIFF", f); std::fclose(f); }
  wchar_t folderBefore[MAX_PATH] = {}, folderAfter[MAX_PATH] = {};
  // A file dialog can change the current directory of the process, which would upset relative
  // paths elsewhere; the folder is compared before and after.
  GetCurrentDirectoryW(MAX_PATH, folderBefore);
  std::string shown;
  EXPECT_TRUE(Run({
      [](HWND sheet) {
        HWND page = CurrentPage(sheet);
        // Point 5,5 is inside the check box; the click switches the birthdays off, as they are on
        // by default.
        ClickAt(GetDlgItem(page, IDC_OPTIONEN_GEBURTSTAGE), POINT{5, 5});
        Click(page, IDC_OPTIONEN_SOUND_WAEHLEN);
      },
      [&](HWND files) {
        // The file name box of the explorer-style dialog.
        Type(files, 1148, wav);
        Click(files, IDOK);
      },
      [&](HWND sheet) {
        shown = Text(CurrentPage(sheet), IDC_OPTIONEN_SOUND);
        guitest::PressButton(sheet, IDOK);
      },
  }));
  GetCurrentDirectoryW(MAX_PATH, folderAfter);
  EXPECT_EQ(fw::Narrow(folderAfter), fw::Narrow(folderBefore));
  // Compared as paths and not as strings, so a different kind of slash does not count as a
  // difference.
  EXPECT_EQ(std::filesystem::u8path(shown), std::filesystem::u8path(wav));
  EXPECT_EQ(std::filesystem::u8path(Setting("Sound")), std::filesystem::u8path(wav));
  EXPECT_EQ(Setting("AdressGeburtstag"), "0");
  // Confirming reloaded the address-book birthdays: switched off, none.
  EXPECT_EQ(AdressGeburtstage().GetRecordCount(), 0);
}

// The backup page: a folder without its drive and a count out of range are
// refused where they were typed; "Jetzt sichern" copies into the folder the
// page shows, before OK; a folder that cannot be made says why; OK stores
// the three settings.
TEST_F(SettingsSheetTest, BackupPageChecksItsFieldsBacksUpNowAndStoresOnOk) {
  CTermin t;
  t.Init();
  t.Beginn = t.Ende = CDatum(3, 5, 2026);
  t.SetText("Zahnarzt");
  ASSERT_TRUE(t.AddRecord());
  // The folder lies inside the test's own folder and does not exist yet, so the backup has to
  // create it.
  const std::string extern_ = base_ + "\\extern";
  std::vector<std::string> seen;
  std::string relativ, anzahl, gemacht, fehlgeschlagen;
  std::vector<int> focus;
  const bool ok = Run({
      [&](HWND sheet) {
        OpenTab(sheet, kSicherung);
        HWND page = CurrentPage(sheet);
        seen.push_back(Text(page, IDC_SICHERUNG_ORDNER));
        seen.push_back(Text(page, IDC_SICHERUNG_BEHALTEN));
        Arrow(page, IDC_SICHERUNG_SPIN, true);
        seen.push_back(Text(page, IDC_SICHERUNG_BEHALTEN));  // 11
        TypeAndLeave(page, IDC_SICHERUNG_BEHALTEN, "1", IDC_SICHERUNG_JETZT);
        // The count is already at its lower limit of 1, so the click must leave it.
        Arrow(page, IDC_SICHERUNG_SPIN, false);
        seen.push_back(Text(page, IDC_SICHERUNG_BEHALTEN));  // 1, not below
        Shot(sheet, "einstellungen_sicherung.bmp");
        Type(page, IDC_SICHERUNG_ORDNER, "Sicherung");
        // "Sicherung" has no drive and is refused before anything is copied; the next step for the
        // sheet records where the focus went.
        Click(page, IDC_SICHERUNG_JETZT);
      },
      AnswerBox(&relativ),
      [&](HWND sheet) {
        HWND page = CurrentPage(sheet);
        focus.push_back(dlgtest::FocusId());
        Type(page, IDC_SICHERUNG_ORDNER, extern_);
        // One more than the highest count allowed, 999. The folder is valid now, so the refusal
        // can come from the count alone.
        Type(page, IDC_SICHERUNG_BEHALTEN, "1000");
        Click(page, IDC_SICHERUNG_JETZT);
      },
      AnswerBox(&anzahl),
      [&](HWND sheet) {
        HWND page = CurrentPage(sheet);
        focus.push_back(dlgtest::FocusId());
        Type(page, IDC_SICHERUNG_BEHALTEN, "3");
        Click(page, IDC_SICHERUNG_JETZT);
      },
      AnswerBox(&gemacht),
      [&](HWND sheet) {
        HWND page = CurrentPage(sheet);
        // A drive that does not exist.
        Type(page, IDC_SICHERUNG_ORDNER, "Q:\\gibt\\es\\nicht");
        // The fields pass their checks this time and the copying itself fails, so the message has
        // to name the folder it could not use.
        Click(page, IDC_SICHERUNG_JETZT);
      },
      AnswerBox(&fehlgeschlagen),
      [&](HWND sheet) {
        HWND page = CurrentPage(sheet);
        // The good folder is put back before OK, because OK stores what the page shows at that
        // moment.
        Type(page, IDC_SICHERUNG_ORDNER, extern_);
        ClickAt(GetDlgItem(page, IDC_SICHERUNG_AN), POINT{5, 5});
        guitest::PressButton(sheet, IDOK);
      },
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(seen, (std::vector<std::string>{"", "10", "11", "1"}));
  EXPECT_EQ(relativ, fw::LoadResString(IDS_SICHERUNG_ORDNER_RELATIV));
  EXPECT_EQ(anzahl, fw::LoadResString(IDS_SICHERUNG_ANZAHL));
  // After each refusal the focus is in the field that caused it: first the folder, then the count.
  EXPECT_EQ(focus, (std::vector<int>{IDC_SICHERUNG_ORDNER, IDC_SICHERUNG_BEHALTEN}));
  EXPECT_NE(gemacht.find("Die Daten sind gesichert in"), std::string::npos) << gemacht;
  EXPECT_NE(gemacht.find("Termine: 1, Aufgaben: 0, besondere Tage: 0"), std::string::npos) << gemacht;
  EXPECT_NE(fehlgeschlagen.find("Die Daten konnten nicht gesichert werden."), std::string::npos) << fehlgeschlagen;
  EXPECT_NE(fehlgeschlagen.find("Q:\\gibt\\es\\nicht"), std::string::npos) << fehlgeschlagen;
  // The copy went where the page said, before OK.
  const std::vector<CSicherung> kopien = ListeSicherungen(extern_);
  // Exactly one copy: the two refused attempts and the failed one left nothing in this folder.
  ASSERT_EQ(kopien.size(), 1u);
  EXPECT_EQ(kopien[0].Anlass, SicherungsAnlass::kVonHand);
  EXPECT_EQ(kopien[0].Termine, 1);
  // The message names the copy that is really in the folder.
  EXPECT_NE(gemacht.find(kopien[0].Name), std::string::npos) << gemacht;
  // The click on the switch turned it off, and the folder and count are stored even so.
  EXPECT_EQ(Setting(kSicherungAnKey), "0");
  EXPECT_EQ(Setting(kSicherungOrdnerKey), extern_);
  EXPECT_EQ(Setting(kSicherungBehaltenKey), "3");
}

// The sheet opens over the window that opened it, the group dialog over the
// sheet, the colour dialog over the group dialog and the hint after
// "Übernehmen" over the sheet, like every other dialog of the program.
TEST_F(SettingsSheetTest, TheSheetAndItsFollowUpsOpenCentredOverTheirOwner) {
  // The program's own message box, as the program shows the hint.
  ASSERT_TRUE(LoadMessageBoxLibrary());
  // The owner gets a fixed place and size, so that a sheet centred on the screen or put in a
  // corner would be noticed.
  HWND owner = CreateWindowExW(0, L"Static", L"Besitzer", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 240, 160, 760, 560,
                               nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  struct Seen {
    const char* what;
    RECT window{}, over{};
  };
  std::vector<Seen> seen;
  // The rectangles are taken while both windows are open; after the run the handles would no
  // longer be valid.
  auto note = [&seen](const char* what, HWND window, HWND over) {
    Seen s{what};
    GetWindowRect(window, &s.window);
    GetWindowRect(over, &s.over);
    seen.push_back(s);
  };
  // Kept from their own steps, because the later steps compare their window with the one that
  // opened it.
  HWND sheetWindow = nullptr;
  HWND groupWindow = nullptr;
  // The driver is set up here and not through Run, which opens the sheet without an owner.
  ModalDriver driver({
      [&](HWND sheet) {
        sheetWindow = sheet;
        note("Einstellungen", sheet, owner);
        OpenTab(sheet, kGruppen);
        // A row has to be selected first, as the button opens nothing without one.
        SendMessageW(GetDlgItem(CurrentPage(sheet), IDC_GRUPPEN_LISTE), LB_SETCURSEL, 2, 0);
        Click(CurrentPage(sheet), IDC_GRUPPEN_BEARBEITEN);
      },
      [&](HWND group) {
        groupWindow = group;
        note("Gruppe ändern", group, sheetWindow);
        Click(group, IDC_GRUPPE_FARBE_AENDERN);
      },
      [&](HWND colours) {
        note("Farbe", colours, groupWindow);
        // The dialogs are nested, so they are closed from the inside out: colours, then group, and
        // then the sheet is in front again.
        guitest::PressButton(colours, IDCANCEL);
      },
      [](HWND group) { guitest::PressButton(group, IDCANCEL); },
      [](HWND sheet) {
        OpenTab(sheet, kFeiertage);
        Click(CurrentPage(sheet), IDC_FEIERTAGE_UEBERNEHMEN);
      },
      [&](HWND hint) {
        note("Hinweis", hint, sheetWindow);
        guitest::PressButton(hint, IDOK);
      },
      [](HWND sheet) { guitest::PressButton(sheet, IDCANCEL); },
  });
  EXPECT_FALSE(RunEinstellungen(owner));
  EXPECT_FALSE(driver.GaveUp());
  // The window and the message box library are released before the ASSERT below, which would leave
  // the test at once if it failed.
  DestroyWindow(owner);
  FreeMessageBoxLibrary();
  ASSERT_EQ(seen.size(), 4u);
  for (const Seen& s : seen) {
    SCOPED_TRACE(s.what);
    // Distance between the two centres. The owner reaches from 240 to 1000 across and from 160 to
    // 720 down, so its centre is 620,440. Halving odd sizes loses a pixel, hence the tolerance of
    // 2.
    const int dx = (s.window.left + s.window.right) / 2 - (s.over.left + s.over.right) / 2;
    const int dy = (s.window.top + s.window.bottom) / 2 - (s.over.top + s.over.bottom) / 2;
    EXPECT_LE(std::abs(dx), 2) << s.window.left << "," << s.window.top << " over " << s.over.left << "," << s.over.top;
    EXPECT_LE(std::abs(dy), 2) << s.window.left << "," << s.window.top << " over " << s.over.left << "," << s.over.top;
  }
}

}  // namespace
