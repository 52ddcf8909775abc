// The reminder dialog on its template: its text, the sound, the answers in
// the record, and the frame's loop over every due reminder.
#include "dialogs/erinnern_dlg.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calendar/erinnerungen.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "framework/memory_bitmap.h"
#include "framework/window.h"
#include "platform/clock.h"
#include "res/resource.h"
#include "storage/ini_profile.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/record_fixtures.h"
#include "tests/support/test_support.h"
#include "toolkit/html_ctrl.h"
#include "toolkit/new_check_box.h"

namespace {

using guitest::ModalDriver;
using guitest::PressButton;
using guitest::TextOf;

// Runs the reminder dialog against stored records and checks what it shows, what each answer
// writes back and which sound it asks for. A test stores records with AddTermin or AddSpezialDay,
// calls NextReminder(true), and then shows the dialog either through RunLoop, which wraps
// ShowDueReminders, or directly as a CErinnernDlg. Afterwards it reads the records again with
// ReadTermin or ReadSpezialDay. The fixture's clock decides what is due: it stands at 10.05.2026,
// 12:00, unless a test calls SetClock.
const CZeit kKeine;

std::string ReminderText(HWND dialog) { return TextOf(GetDlgItem(dialog, IDC_ERINNERUNG_TEXT)); }
// False for a hidden box and also for one that does not exist.
bool DoneBoxVisible(HWND dialog) { return IsWindowVisible(GetDlgItem(dialog, IDC_ERINNERUNG_ERLEDIGT)) != FALSE; }
bool Checked(HWND dialog, int id) {
  // The cast gives null when the control is not bound to a CNewCheckBox, and the function then
  // returns false, just as for an unticked box.
  auto* box = dynamic_cast<CNewCheckBox*>(fw::CWnd::FromHandle(GetDlgItem(dialog, id)));
  return box && box->GetChecked() != 0;
}

// Saves a 24-bit BMP of the window as it is on the screen.
bool SaveWindowPicture(HWND window, const std::string& path) {
  fw::CMemoryBitmap picture;
  return picture.CaptureScreen(window) && picture.SaveBmp(path);
}

class ErinnernDlgTest : public DataFolderTest {
 protected:
  void SetUp() override {
    // The base goes first here and last in TearDown, so this class's own work falls within the
    // time the base fixture is set up.
    DataFolderTest::SetUp();
    guitest::InitControls();
    // The bitmap id is shared by the whole class, so it is set before any dialog with a tick box
    // opens.
    CNewCheckBox::SetCheckBitmapId(IDB_CHECKBOX);
    // No sound from the tests unless one asks for it.
    CIniProfile().SetString(kSoundKey, "");
    SetClock(LocalTimeAt(10, 5, 2026, 12, 0));
  }
  void TearDown() override {
    clock_.reset();
    DataFolderTest::TearDown();
  }
  void SetClock(const platform::LocalTime& t) {
    // The old clock has to go before the new one is made. A plain assignment would build the new
    // one first and destroy the old one after it, leaving two scopes overlapping in the wrong
    // order.
    clock_.reset();
    clock_ = std::make_unique<platform::ScopedClock>(t);
  }


 public:
  // The appointment of 15.05.2026 (10:00-10:30 unless whole-day) with this reminder.
  int AddTermin(const std::string& text, const CDatum& erinnerung, const CZeit& zeit, int erledigt = 0,
                int ganztags = 0) {
    const CDatum tag(15, 5, 2026);
    // The "::" is needed because this method hides the free function of the same name. A whole-day
    // appointment gets kKeine, a time without a value, for both start and end. The result is the
    // record's slot, which ReadTermin takes.
    return ::AddTermin({tag, tag, text, ganztags ? kKeine : CZeit(10, 0), ganztags ? kKeine : CZeit(10, 30), ganztags,
                        erledigt, 0, -1, erinnerung, zeit});
  }

 protected:
  // Runs the frame's loop with one step per expected dialog; returns the
  // reminder texts seen, in order.
  std::vector<std::string> RunLoop(const std::vector<std::function<void(HWND)>>& answers) {
    // The result is dropped: the call is made for its effect, after the test has written its
    // records and before the loop starts.
    NextReminder(true);
    std::vector<std::string> seen;
    std::vector<ModalDriver::Step> steps;
    for (const auto& answer : answers) {
      // `answer` is copied into the step, while `seen` is shared by all steps and outlives the
      // driver.
      steps.push_back([&seen, answer](HWND dialog) {
        // The text has to be read first, because the answer normally closes the dialog.
        seen.push_back(ReminderText(dialog));
        answer(dialog);
      });
    }
    ModalDriver driver(steps);
    CErinnerungsSperre sperre;
    EXPECT_TRUE(ShowDueReminders(sperre, nullptr));
    // The lock must be free again once the loop has ended, or no later loop could start.
    EXPECT_FALSE(sperre.IsSet());
    EXPECT_FALSE(driver.GaveUp());
    // Fewer dialogs than answers shows up here as a smaller count.
    EXPECT_EQ(driver.StepsRun(), answers.size());
    return seen;
  }

  // Held by pointer so that a test can replace the clock while it runs.
  std::unique_ptr<platform::ScopedClock> clock_;
};

void Ok(HWND d) { PressButton(d, IDOK); }
void Morgen(HWND d) { PressButton(d, IDC_ERINNERUNG_MORGEN); }
// Escape reaches a dialog as the IDCANCEL command, so pressing that id stands for the key.
void Escape(HWND d) { PressButton(d, IDCANCEL); }
void CloseBox(HWND d) { SendMessageW(d, WM_CLOSE, 0, 0); }
// Each press toggles the box, so on an appointment already done it removes the tick.
void Tick(HWND d) { PressButton(d, IDC_ERINNERUNG_ERLEDIGT); }

// ---------------------------------------------------------------- what it shows

TEST_F(ErinnernDlgTest, ShowsTheReminderTextOfTheRecord) {
  // The reminder text is markup, so a "<" in user text is written as "<<>" while ">" stays:
  // "Zahnarzt <Dr. Röhl>" becomes "Zahnarzt <<>Dr. Röhl>". The done box is expected for
  // appointments only, not for birthdays and other occasions.
  struct Case {
    const char* name;
    std::function<void(ErinnernDlgTest&)> add;
    std::string text;
    bool doneBox;
  } cases[] = {
      {"timed appointment, user text made literal",
       [](ErinnernDlgTest& t) { t.AddTermin("Zahnarzt <Dr. Röhl>", CDatum(10, 5, 2026), CZeit(9, 0)); },
       "<br>Datum: 15.05.2026<br>Uhrzeit: 10:00 Uhr <br><br><strong>Zahnarzt <<>Dr. Röhl></strong>", true},
      {"whole-day appointment has no time line",
       [](ErinnernDlgTest& t) { t.AddTermin("Urlaub", CDatum(10, 5, 2026), kKeine, 0, 1); },
       "<br>Datum: 15.05.2026<br><br><strong>Urlaub</strong>", true},
      {"birthday with the age of this year",
       [](ErinnernDlgTest&) {
         // The age counts by calendar year: 2026 - 1980 = 46, although 20.03. has already passed
         // on the clock's day.
         AddSpezialDay({"Anna", CDatum(20, 3, 1980), CSpezialDay::kGeburtstag, CDatum(6, 5, 2026)});
       },
       "<br><strong>Geburtstag:</strong><br><br>46. Geburtstag Anna<br>am 20.03.", false},
      {"other occasion shows its name only",
       [](ErinnernDlgTest&) {
         // The year 2001 is stored too, but neither it nor a number of years may appear in the
         // text.
         AddSpezialDay({"Jahrestag <A>", CDatum(1, 6, 2001), CSpezialDay::kAndererAnlass, CDatum(9, 5, 2026)});
       },
       "<br><strong>Anderer Anlass:</strong><br><br>Jahrestag <<>A><br>am 01.06.", false},
  };
  int shot = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string shotName = "erinnerung_" + std::to_string(++shot) + ".bmp";
    // Both stores are emptied so that only this case's record can come due; RunLoop is given a
    // single answer.
    WriteBytes("termin.dat", {});
    WriteBytes("days.dat", {});
    c.add(*this);
    std::string caption;
    std::string heading;
    // Starts as the opposite of the expected value, so a step that never ran cannot pass.
    bool doneBox = !c.doneBox;
    bool htmlBound = false;
    const auto seen = RunLoop({[&](HWND d) {
      caption = TextOf(d);
      heading = TextOf(GetDlgItem(d, IDC_ERINNERUNG_KOPF));
      doneBox = DoneBoxVisible(d);
      // The text holds tags, so the control has to be bound to a CHtmlCtrl; reading its window
      // text alone would not reveal a missing binding.
      htmlBound = dynamic_cast<CHtmlCtrl*>(fw::CWnd::FromHandle(GetDlgItem(d, IDC_ERINNERUNG_TEXT))) != nullptr;
      guitest::PumpUntilPainted(d);
      guitest::SaveShot(d, shotName.c_str());
      Ok(d);
    }});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], c.text);
    EXPECT_EQ(caption, "Erinnerung");
    EXPECT_EQ(heading, "<h1>Erinnerung</h1>");
    EXPECT_EQ(doneBox, c.doneBox);
    EXPECT_TRUE(htmlBound);
  }
}

// Covers both ways of having nothing to show: an initialised but empty reminder and a null
// pointer. No driver is needed because DoModal has to return by itself.
TEST_F(ErinnernDlgTest, WithoutAReminderItEndsAtOnceWithCancel) {
  CErinnerung none;
  none.Init();
  CErinnernDlg empty(&none);
  EXPECT_EQ(empty.DoModal(), IDCANCEL);
  CErinnernDlg null(nullptr);
  EXPECT_EQ(null.DoModal(), IDCANCEL);
}

// ---------------------------------------------------------------- the answers

TEST_F(ErinnernDlgTest, EachAnswerIsWrittenToTheAppointment) {
  // `tomorrow` and `erledigt` describe the record afterwards: whether the reminder moved on one
  // day or was cleared, and the done flag. Escape and the close box count as "Nicht mehr
  // erinnern". The tick is independent of the button: a stored 1 with {Tick, Ok} ends as 0, and a
  // stored 0 with {Tick, Morgen} ends as 1 with a new reminder.
  struct Case {
    const char* name;
    int stored;  // the done flag before
    std::vector<void (*)(HWND)> actions;
    bool tomorrow;
    int erledigt;
  } cases[] = {
      {"Nicht mehr erinnern", 0, {Ok}, false, 0},
      {"Escape", 0, {Escape}, false, 0},
      {"close box", 0, {CloseBox}, false, 0},
      {"ticked, Nicht mehr erinnern", 0, {Tick, Ok}, false, 1},
      {"Morgen wieder erinnern", 0, {Morgen}, true, 0},
      {"ticked, Morgen wieder erinnern", 0, {Tick, Morgen}, true, 1},
      {"ticked twice is unticked", 0, {Tick, Tick, Escape}, false, 0},
      // Already done: the box starts ticked, so leaving it alone keeps it
      // done and the cleanup can remove it.
      {"done, Nicht mehr erinnern", 1, {Ok}, false, 1},
      {"done, Escape", 1, {Escape}, false, 1},
      {"done, Morgen wieder erinnern", 1, {Morgen}, true, 1},
      {"done, unticked", 1, {Tick, Ok}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes("termin.dat", {});
    // 11:30 lies half an hour before the fixture's 12:00, so the reminder is due.
    const int slot = AddTermin("Arzt", CDatum(10, 5, 2026), CZeit(11, 30), c.stored);
    int shown = -1;
    RunLoop({[&c, &shown](HWND d) {
      shown = Checked(d, IDC_ERINNERUNG_ERLEDIGT) ? 1 : 0;
      // All actions run in one step: Tick leaves the dialog open and the last action closes it.
      for (auto action : c.actions) action(d);
    }});
    EXPECT_EQ(shown, c.stored);
    const CTermin t = ReadTermin(slot);
    EXPECT_EQ(t.Erledigt, c.erledigt);
    if (c.tomorrow) {
      // Only the date moves, from 10.05. to 11.05.; the time of 11:30 is kept.
      EXPECT_EQ(t.Erinnerung, CDatum(11, 5, 2026));
      EXPECT_EQ(t.ErinnerungZeit, CZeit(11, 30));
    } else {
      // Date and time are both cleared; a time left behind would belong to no reminder.
      EXPECT_TRUE(t.Erinnerung.IsEmpty());
      EXPECT_TRUE(t.ErinnerungZeit.IsNone());
    }
    // The answer must change the reminder fields without touching the text of the record.
    EXPECT_EQ(t.GetText(), "Arzt");
  }
}

TEST_F(ErinnernDlgTest, TomorrowAtTheEndOfTheYearIsTheFirstOfJanuary) {
  SetClock(LocalTimeAt(31, 12, 2004, 18, 0));
  const int termin = AddTermin("Silvester", CDatum(31, 12, 2004), CZeit(17, 0));
  const int day = AddSpezialDay({"Bert", CDatum(2, 1, 1970), CSpezialDay::kGeburtstag, CDatum(31, 12, 2004)});
  // Both records are due and get the same answer, so the order of the two dialogs does not matter
  // here.
  RunLoop({Morgen, Morgen});
  EXPECT_EQ(ReadTermin(termin).Erinnerung, CDatum(1, 1, 2005));
  EXPECT_EQ(ReadTermin(termin).ErinnerungZeit, CZeit(17, 0));
  EXPECT_EQ(ReadSpezialDay(day).Erinnerung, CDatum(1, 1, 2005));
  EXPECT_FALSE(NextReminder(false).Datum.IsEmpty());
  // A reminder is still pending, but for 01.01.2005, a day after the clock.
  EXPECT_FALSE(IsReminderDue(NextReminder(false)));
}

// No record holds 01.01.2101: "Morgen wieder erinnern" on the last day is
// refused with a message, and the dialog waits for another answer.
class MessageRecordingDlg : public CErinnernDlg {
 public:
  using CErinnernDlg::CErinnernDlg;
  std::vector<std::string> messages;

 protected:
  int ShowMessage(const std::string& markup, UINT flags) override {
    // Recorded before the base call, which does not return until the box has been closed.
    messages.push_back(markup);
    return CErinnernDlg::ShowMessage(markup, flags);
  }
};

TEST_F(ErinnernDlgTest, AgainTomorrowOnTheLastStorableDayIsRefused) {
  SetClock(LocalTimeAt(31, 12, 2100, 18, 0));
  const int termin = AddTermin("Silvester", CDatum(31, 12, 2100), CZeit(17, 0));
  const int day = AddSpezialDay({"Bert", CDatum(2, 1, 1970), CSpezialDay::kGeburtstag, CDatum(31, 12, 2100)});
  // The special day first (no time), then the appointment.
  for (const int art : {CErinnerung::kSpezialDay, CErinnerung::kTermin}) {
    SCOPED_TRACE(art);
    const CErinnerung reminder = NextReminder(true);
    ASSERT_EQ(reminder.Art, art);
    // The dialog is given the address of `reminder`, which therefore has to live until the dialog
    // is finished.
    MessageRecordingDlg dialog(&reminder);
    bool stillOpen = false;
    ModalDriver driver({
        [](HWND d) { PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_ERINNERUNG_MORGEN, BN_CLICKED), 0); },
        [](HWND box) { PressButton(box, IDOK); },
        [&](HWND d) {
          stillOpen = IsWindowVisible(d) != FALSE;
          Ok(d);
        },
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(driver.GaveUp());
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(dialog.messages.size(), 1u);
    EXPECT_NE(dialog.messages[0].find("nach dem 31.12.2100"), std::string::npos);
    // The refused "Morgen" must leave no trace: the OK that follows is the answer that counts and
    // is written.
    EXPECT_FALSE(dialog.MorgenWieder());
    EXPECT_TRUE(dialog.AnswerWritten());
  }
  EXPECT_TRUE(ReadTermin(termin).Erinnerung.IsEmpty());
  // The next yearly reminder (2101) cannot be stored either: it ends.
  EXPECT_TRUE(ReadSpezialDay(day).Erinnerung.IsEmpty());
}

TEST_F(ErinnernDlgTest, BirthdayAnsweredNoMoreRemindsTwoWeeksBeforeNextYear) {
  SetClock(LocalTimeAt(6, 3, 2005, 9, 0));
  const int slot = AddSpezialDay({"Clara", CDatum(20, 3, 1990), CSpezialDay::kGeburtstag, CDatum(6, 3, 2005)});
  RunLoop({Ok});
  // "Nicht mehr erinnern" does not clear a birthday's reminder but moves it to the next year:
  // 20.03.2006 less 14 days is 06.03.2006.
  EXPECT_EQ(ReadSpezialDay(slot).Erinnerung, CDatum(6, 3, 2006));
}

TEST_F(ErinnernDlgTest, ThreeDueRemindersFollowEachOther) {
  // The records are stored in a different order from their due times, so the sequence seen must
  // come from date and time: 09.05. 23:00, then 10.05. 08:00, then 11:00. The fourth, at 12:01, is
  // one minute after the clock and must not appear. The answers therefore go to c, a and b in that
  // order.
  const int a = AddTermin("Erster", CDatum(10, 5, 2026), CZeit(8, 0));
  const int b = AddTermin("Dritter", CDatum(10, 5, 2026), CZeit(11, 0));
  const int c = AddTermin("Zweiter", CDatum(9, 5, 2026), CZeit(23, 0));
  const int later = AddTermin("Später", CDatum(10, 5, 2026), CZeit(12, 1));
  const auto seen = RunLoop({Ok, Morgen, [](HWND d) { Tick(d); Ok(d); }});
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_NE(seen[0].find("Zweiter"), std::string::npos);
  EXPECT_NE(seen[1].find("Erster"), std::string::npos);
  EXPECT_NE(seen[2].find("Dritter"), std::string::npos);
  EXPECT_TRUE(ReadTermin(c).Erinnerung.IsEmpty());
  // Moved to tomorrow, so it is no longer due and the running loop does not show it again.
  EXPECT_EQ(ReadTermin(a).Erinnerung, CDatum(11, 5, 2026));
  EXPECT_TRUE(ReadTermin(b).Erinnerung.IsEmpty());
  EXPECT_EQ(ReadTermin(b).Erledigt, 1);
  // The one not yet due stays pending.
  EXPECT_EQ(NextReminder(false).Slot, later);
  EXPECT_FALSE(IsReminderDue(NextReminder(false)));
}

TEST_F(ErinnernDlgTest, ASecondLoopDoesNotStartWhileOneRuns) {
  AddTermin("Eins", CDatum(10, 5, 2026), CZeit(8, 0));
  NextReminder(true);
  CErinnerungsSperre sperre;
  // Starts true, so the test also fails if the step never runs.
  bool nested = true;
  ModalDriver driver({[&](HWND d) {
    // Uses the same lock while the outer dialog is open. The inner call has to return false at
    // once without showing a dialog, which the count of one step confirms.
    nested = ShowDueReminders(sperre, nullptr);
    Ok(d);
  }});
  EXPECT_TRUE(ShowDueReminders(sperre, nullptr));
  EXPECT_FALSE(nested);
  EXPECT_EQ(driver.StepsRun(), 1u);
}

// ---------------------------------------------------------------- the sound

class SoundRecordingDlg : public CErinnernDlg {
 public:
  using CErinnernDlg::CErinnernDlg;
  std::vector<std::pair<ErinnerungsKlang, std::string>> played;

 protected:
  void PlayReminderSound(ErinnerungsKlang klang, const std::string& fileName) override {
    // The base method is not called, so the choice of sound is recorded but nothing is played.
    played.emplace_back(klang, fileName);
  }
};

TEST_F(ErinnernDlgTest, PlaysTheFileTheSystemSoundWhenItIsMissingAndNothingWhenEmpty) {
  const std::string there = base_ + "\\glocke.wav";
  {
    std::FILE* f = std::fopen(there.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // The content does not matter because playing is replaced; the file only has to exist.
    std::fputs("RIFF", f);
    std::fclose(f);
  }
  const std::string missing = base_ + "\\Klänge\\weg.wav";
  using Played = std::vector<std::pair<ErinnerungsKlang, std::string>>;
  // A missing file still passes on the configured name, but with kSystem as the kind. An empty
  // setting must not lead to a call at all.
  struct Case {
    std::string sound;
    Played played;
  } cases[] = {
      {there, {{ErinnerungsKlang::kDatei, there}}},
      {missing, {{ErinnerungsKlang::kSystem, missing}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sound);
    // Each case its own reminder: an answered one is not answered twice.
    AddTermin("Klang", CDatum(10, 5, 2026), CZeit(8, 0));
    const CErinnerung reminder = NextReminder(true);
    // Has to be set before DoModal, since the dialog chooses its sound while it runs.
    CIniProfile().SetString(kSoundKey, c.sound);
    SoundRecordingDlg dialog(&reminder);
    ModalDriver driver({[](HWND d) { Escape(d); }});
    // Escape is an answer like any other, so the result is IDOK; IDCANCEL is what the dialog
    // returns when it has no reminder.
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.played, c.played);
    EXPECT_TRUE(dialog.AnswerWritten());
  }
}

// Uses the real dialog without the recording override, so the actual sound path runs with a file
// that does not exist.
TEST_F(ErinnernDlgTest, AMissingSoundFileDoesNotKeepTheDialogFromWorking) {
  AddTermin("Stille", CDatum(10, 5, 2026), CZeit(8, 0));
  CIniProfile().SetString(kSoundKey, base_ + "\\gibt-es-nicht.wav");
  const auto seen = RunLoop({Ok});
  EXPECT_EQ(seen.size(), 1u);
}

// Only when asked for a picture (LUMIDAR_PICTURE_DIR).
TEST_F(ErinnernDlgTest, SavesAPictureOfTheDialog) {
  const char* dir = std::getenv("LUMIDAR_PICTURE_DIR");
  // An unset variable and an empty one both skip the test.
  if (!dir || !*dir) GTEST_SKIP() << "set LUMIDAR_PICTURE_DIR to save erinnerung.bmp";
  AddTermin("Zahnarzt Dr. Röhl, Praxis am Markt", CDatum(10, 5, 2026), CZeit(9, 0));
  bool saved = false;
  RunLoop({[&](HWND d) {
    // The picture is copied from the screen, so the dialog goes on top where no other window can
    // cover it.
    SetWindowPos(d, HWND_TOPMOST, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    RedrawWindow(d, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    guitest::PumpMessages();
    // GDI collects drawing calls; flushing makes sure they have reached the screen before it is
    // copied.
    GdiFlush();
    saved = SaveWindowPicture(d, std::string(dir) + "\\erinnerung.bmp");
    Ok(d);
  }});
  EXPECT_TRUE(saved);
}

}  // namespace
