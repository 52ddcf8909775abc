// The appointment dialog driven as a user would: what it shows for a
// record, the kinds and their fields, the reminder tick, the time spins,
// leaving a field, the checks on OK with their messages and focus, and the
// record it gives back.
#include "dialogs/termin_edit_dlg.h"

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h.
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "calendar/termin.h"
#include "dialogs/dialog_fields.h"
#include "framework/resources.h"
#include "platform/clock.h"
#include "res/resource.h"
#include "tests/support/gui/dialog_support.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/test_support.h"
#include "toolkit/html_message_box.h"
#include "toolkit/new_check_box.h"
#include "toolkit/toolkit.h"

namespace {

using dlgtest::Click;
using dlgtest::FocusId;
using dlgtest::FocusTo;
using dlgtest::Text;
using dlgtest::Type;
using guitest::ModalDriver;
using Step = ModalDriver::Step;
using Dialog = dlgtest::Recording<CTerminEditDlg>;

// Windows calls a control visible only if its parents are visible too, so this gives a true answer
// only while the dialog itself is on the screen.
bool Visible(HWND d, int id) { return IsWindowVisible(GetDlgItem(d, id)) != FALSE; }
bool Enabled(HWND d, int id) { return IsWindowEnabled(GetDlgItem(d, id)) != FALSE; }
int ComboSel(HWND d, int id) { return static_cast<int>(SendDlgItemMessageW(d, id, CB_GETCURSEL, 0, 0)); }
bool Checked(HWND d, int id) {
  // Asks the toolkit object behind the window; a window without such an object, or of another
  // class, counts as unticked.
  auto* box = dynamic_cast<CNewCheckBox*>(fw::CWnd::FromHandle(GetDlgItem(d, id)));
  return box && box->GetChecked() != 0;
}
// A click on a toolkit check box: the box toggles and tells the dialog.
void Tick(HWND d, int id) { PostMessageW(GetDlgItem(d, id), BM_CLICK, 0, 0); }
// Kinds by row: 0 is an appointment with times, 1 a whole day, 2 several days. CB_SETCURSEL sends
// no notification, so CBN_SELCHANGE is posted as well, and the fields change after the current
// step has returned.
void ChooseKind(HWND d, int kind) {
  SendDlgItemMessageW(d, IDC_TERMIN_ZEITRAUM, CB_SETCURSEL, static_cast<WPARAM>(kind), 0);
  PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_TERMIN_ZEITRAUM, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_TERMIN_ZEITRAUM)));
}
// Hands the dialog the notification of an up-down control without touching the control. It is
// sent, so the new time can be read on the next line; a positive delta means later.
void Spin(HWND d, int spinId, int delta) {
  NMUPDOWN nm{};
  nm.hdr.hwndFrom = GetDlgItem(d, spinId);
  nm.hdr.idFrom = static_cast<UINT_PTR>(spinId);
  nm.hdr.code = UDN_DELTAPOS;
  nm.iDelta = delta;
  SendMessageW(d, WM_NOTIFY, static_cast<WPARAM>(spinId), reinterpret_cast<LPARAM>(&nm));
}
// A click on the upper (later) or lower arrow of an up-down control, as the
// control itself reports it.
void Arrow(HWND d, int spinId, bool up) {
  HWND control = GetDlgItem(d, spinId);
  // In a helper an ASSERT leaves just the helper: the test is marked as failed, but the calling
  // step goes on.
  ASSERT_NE(control, nullptr);
  RECT r{};
  GetClientRect(control, &r);
  // The two arrows share the height equally. A quarter and three quarters of the way down hit the
  // middle of the upper and the lower one, whatever the size of the control.
  const LPARAM at = MAKELPARAM(r.right / 2, up ? r.bottom / 4 : r.bottom * 3 / 4);
  // The button has to be released as well: while it is held down, an up-down control keeps the
  // mouse and repeats its step.
  SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(control, WM_LBUTTONUP, 0, at);
}
std::string Message(UINT id) { return fw::LoadResString(id); }

// A valid appointment without a reminder that passes every check on OK. The tests change one thing
// about it, so a message can be traced to that change.
CTermin Timed() {
  CTermin t;
  t.Init();
  t.Beginn = CDatum(12, 3, 2004);
  t.Ende = t.Beginn;
  t.BeginnZeit = CZeit(9, 0);
  t.EndeZeit = CZeit(10, 30);
  t.SetText("Zahnarzt Dr. Röhl");
  t.Gruppe = 3;
  return t;
}

// `dialog_` serves tests with a single run. Loops over cases create their own Dialog, so that
// messages of an earlier case are not counted again.
class TerminEditTest : public dlgtest::EntryDialogTest {
 protected:
  INT_PTR Run(CTermin& termin, std::vector<Step> steps) { return dlgtest::RunOn(dialog_, termin, std::move(steps)); }

  Dialog dialog_;
};

// ---------------------------------------------------------------- opening

TEST_F(TerminEditTest, ShowsTheTimedAppointmentWithItsReminder) {
  CTermin t = Timed();
  t.Erinnerung = CDatum(11, 3, 2004);
  t.ErinnerungZeit = CZeit(18, 0);
  // Run works on the record itself, so a copy is kept to show that Cancel changed nothing.
  const CTermin before = t;
  Run(t, {[](HWND d) {
    EXPECT_EQ(guitest::TextOf(d), "Termin");
    EXPECT_EQ(ComboSel(d, IDC_TERMIN_ZEITRAUM), 0);
    EXPECT_EQ(Text(d, IDC_TERMIN_BEGINN), "12.03.2004");
    EXPECT_EQ(Text(d, IDC_TERMIN_BEGINN_ZEIT), "09:00 Uhr");
    EXPECT_EQ(Text(d, IDC_TERMIN_ENDE_ZEIT), "10:30 Uhr");
    EXPECT_EQ(Text(d, IDC_TERMIN_TEXT), "Zahnarzt Dr. Röhl");
    // The list has 100 rows and group 3 stands in row 3, so the row is the group number and no
    // conversion is needed.
    EXPECT_EQ(ComboSel(d, IDC_TERMIN_GRUPPE), 3);
    EXPECT_EQ(SendDlgItemMessageW(d, IDC_TERMIN_GRUPPE, CB_GETCOUNT, 0, 0), 100);
    EXPECT_TRUE(Checked(d, IDC_TERMIN_ERINNERN));
    EXPECT_FALSE(Checked(d, IDC_TERMIN_ERLEDIGT));
    EXPECT_EQ(Text(d, IDC_TERMIN_ERINNERN_DATUM), "11.03.2004");
    EXPECT_EQ(Text(d, IDC_TERMIN_ERINNERN_ZEIT), "18:00 Uhr");
    EXPECT_TRUE(Enabled(d, IDC_TERMIN_ERINNERN_DATUM));
    EXPECT_TRUE(Visible(d, IDC_TERMIN_BEGINN_ZEIT));
    EXPECT_TRUE(Visible(d, IDC_TERMIN_ENDE_SPIN));
    // The end date and its button belong to appointments over several days; with times, the one
    // date field serves for both ends.
    EXPECT_FALSE(Visible(d, IDC_TERMIN_ENDE));
    EXPECT_FALSE(Visible(d, IDC_TERMIN_DATUMWAHL_ENDE));
    EXPECT_EQ(Text(d, IDC_TERMIN_L_BEGINN), "Datum:");
    // The start time is already filled in, so the text is the next thing to edit. Without a time
    // the dialog opens in the time field instead, as a later test shows.
    EXPECT_EQ(FocusId(), IDC_TERMIN_TEXT);
    // The date buttons take the size of their 24 x 22 picture.
    RECT r{};
    GetWindowRect(GetDlgItem(d, IDC_TERMIN_DATUMWAHL_BEGINN), &r);
    EXPECT_EQ(r.right - r.left, 24);
    EXPECT_EQ(r.bottom - r.top, 22);
    dlgtest::Shot(d, "termin_edit.bmp");
    Click(d, IDCANCEL);
  }});
  EXPECT_EQ(t.Beginn, before.Beginn);
  EXPECT_EQ(t.BeginnZeit, before.BeginnZeit);
  EXPECT_EQ(t.GetText(), before.GetText());
  EXPECT_EQ(t.Erinnerung, before.Erinnerung);
}

TEST_F(TerminEditTest, ThreeDaysStoredAsWholeDayOpenAsSeveralDays) {
  CTermin t;
  t.Init();
  t.Beginn = CDatum(12, 3, 2004);
  t.Ende = CDatum(14, 3, 2004);
  // The flag is the same for one whole day and for several. The dialog tells them apart by the
  // dates: from 12 to 14 March is more than one day, so it opens on kind 2.
  t.Ganztags = 1;
  t.BeginnZeit = CZeit(10, 0);  // stored, but read as none
  t.SetText("Messe in Köln");
  Run(t, {[](HWND d) {
    EXPECT_EQ(ComboSel(d, IDC_TERMIN_ZEITRAUM), 2);
    EXPECT_EQ(Text(d, IDC_TERMIN_ENDE), "14.03.2004");
    EXPECT_EQ(Text(d, IDC_TERMIN_BEGINN_ZEIT), "");
    EXPECT_TRUE(Visible(d, IDC_TERMIN_ENDE));
    EXPECT_TRUE(Visible(d, IDC_TERMIN_L_ENDE));
    EXPECT_FALSE(Visible(d, IDC_TERMIN_BEGINN_ZEIT));
    EXPECT_FALSE(Visible(d, IDC_TERMIN_L_ENDZEIT));
    EXPECT_EQ(Text(d, IDC_TERMIN_L_BEGINN), "Beginn:");
    EXPECT_FALSE(Enabled(d, IDC_TERMIN_ERINNERN_DATUM));
    EXPECT_FALSE(Enabled(d, IDC_TERMIN_DATUMWAHL_ERINNERN));
    dlgtest::Shot(d, "termin_mehrtaegig.bmp");
    Click(d, IDOK);
  }});
  EXPECT_EQ(t.Ganztags, 1);
  EXPECT_EQ(t.Ende.Format(), "14.03.2004");
  // The 10:00 set above is gone after OK, although nobody touched the time: a record without times
  // is stored without them.
  EXPECT_TRUE(t.BeginnZeit.IsNone());
}

TEST_F(TerminEditTest, NewAppointmentWithoutTimeStartsInTheTimeField) {
  CTermin t;
  t.Init();
  // The dates are set but both times are missing, the one difference that moves the first focus
  // away from the text.
  t.Beginn = CDatum(12, 3, 2004);
  t.Ende = t.Beginn;
  int focus = 0;
  Run(t, {[&](HWND d) {
    focus = FocusId();
    Click(d, IDCANCEL);
  }});
  EXPECT_EQ(focus, IDC_TERMIN_BEGINN_ZEIT);
}

// ---------------------------------------------------------------- the kinds

TEST_F(TerminEditTest, ChangingTheKindShowsItsFields) {
  // ChooseKind posts its notification, so each choice closes a step and its effect on the fields
  // is checked at the start of the next.
  CTermin t = Timed();
  Run(t, {
             [](HWND d) { ChooseKind(d, 1); },
             [](HWND d) {
               EXPECT_FALSE(Visible(d, IDC_TERMIN_BEGINN_ZEIT));
               EXPECT_FALSE(Visible(d, IDC_TERMIN_BEGINN_SPIN));
               EXPECT_FALSE(Visible(d, IDC_TERMIN_L_UHRZEIT));
               EXPECT_FALSE(Visible(d, IDC_TERMIN_ENDE));
               EXPECT_EQ(Text(d, IDC_TERMIN_L_BEGINN), "Datum:");
               ChooseKind(d, 2);
             },
             [](HWND d) {
               EXPECT_TRUE(Visible(d, IDC_TERMIN_ENDE));
               EXPECT_TRUE(Visible(d, IDC_TERMIN_DATUMWAHL_ENDE));
               EXPECT_FALSE(Visible(d, IDC_TERMIN_ENDE_ZEIT));
               EXPECT_EQ(Text(d, IDC_TERMIN_L_BEGINN), "Beginn:");
               Type(d, IDC_TERMIN_ENDE, "16.03.2004");
               Click(d, IDOK);
             },
         });
  EXPECT_EQ(t.Ganztags, 1);
  EXPECT_EQ(t.Beginn.Format(), "12.03.2004");
  EXPECT_EQ(t.Ende.Format(), "16.03.2004");
  // 09:00 and 10:30 are still in the hidden fields when OK is pressed. The kind decides what is
  // stored, not what the fields contain.
  EXPECT_TRUE(t.BeginnZeit.IsNone());
  EXPECT_TRUE(t.EndeZeit.IsNone());
}

TEST_F(TerminEditTest, WholeDayTakesTheStartAsEndWhateverWasTypedBefore) {
  CTermin t = Timed();
  Run(t, {
             [](HWND d) { ChooseKind(d, 2); },
             [](HWND d) {
               // The end date is typed while its field is visible and then hidden by changing to a
               // whole day. It must neither be stored nor be complained about.
               Type(d, IDC_TERMIN_ENDE, "20.03.2004");
               ChooseKind(d, 1);
             },
             [](HWND d) { Click(d, IDOK); },
         });
  EXPECT_EQ(t.Ganztags, 1);
  EXPECT_EQ(t.Ende.Format(), "12.03.2004");
  EXPECT_TRUE(dialog_.messages.empty());
}

// ---------------------------------------------------------------- checks on OK

struct CheckCase {
  const char* what;
  // Spoils the valid appointment of Timed() just before OK is pressed.
  std::function<void(HWND)> edit;
  std::string message;
  int focus;
};

TEST_F(TerminEditTest, EachFailedCheckShowsItsMessageAndFocusesItsField) {
  // All entries but the last break a single rule, some of them right at its edge: "8:59" is one
  // minute before the start at 09:00. The last breaks three rules at once, to fix the order of the
  // checks.
  const std::vector<CheckCase> cases = {
      {"empty text", [](HWND d) { Type(d, IDC_TERMIN_TEXT, ""); }, Message(IDS_NOTIZ_FEHLT), IDC_TERMIN_TEXT},
      {"no start date", [](HWND d) { Type(d, IDC_TERMIN_BEGINN, ""); }, Message(IDS_DATUM_FALSCH), IDC_TERMIN_BEGINN},
      {"two-digit 99 is 1999", [](HWND d) { Type(d, IDC_TERMIN_BEGINN, "12.03.99"); }, Message(IDS_DATUM_VOR_2000),
       IDC_TERMIN_BEGINN},
      {"year 2100", [](HWND d) { Type(d, IDC_TERMIN_BEGINN, "1.1.2100"); }, Message(IDS_DATUM_NACH_2100),
       IDC_TERMIN_BEGINN},
      {"no date at all", [](HWND d) { Type(d, IDC_TERMIN_BEGINN, "morgen"); }, Message(IDS_DATUM_FALSCH),
       IDC_TERMIN_BEGINN},
      {"no start time", [](HWND d) { Type(d, IDC_TERMIN_BEGINN_ZEIT, ""); }, Message(IDS_UHRZEIT_FEHLT),
       IDC_TERMIN_BEGINN_ZEIT},
      {"unreadable end time", [](HWND d) { Type(d, IDC_TERMIN_ENDE_ZEIT, "25"); },
       InvalidTimeMessage(IDS_FELD_ENDZEIT, "25"), IDC_TERMIN_ENDE_ZEIT},
      {"end before start", [](HWND d) { Type(d, IDC_TERMIN_ENDE_ZEIT, "8:59"); }, Message(IDS_ENDZEIT_VOR_START),
       IDC_TERMIN_ENDE_ZEIT},
      {"dates before times before text",
       [](HWND d) {
         // Text, end time and start date are all wrong here, but just the date is reported, since
         // the checks stop at the first failure.
         Type(d, IDC_TERMIN_TEXT, "");
         Type(d, IDC_TERMIN_ENDE_ZEIT, "");
         Type(d, IDC_TERMIN_BEGINN, "1.1.1999");
       },
       Message(IDS_DATUM_VOR_2000), IDC_TERMIN_BEGINN},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.what);
    CTermin t = Timed();
    Dialog dialog;
    int focus = 0;
    bool open = false;
    ModalDriver driver({
        [&](HWND d) {
          c.edit(d);
          Click(d, IDOK);
        },
        [](HWND box) { guitest::PressButton(box, IDOK); },
        [&](HWND d) {
          // Window and focus are read before Cancel, while the dialog is in the state the message
          // left behind.
          open = IsWindowVisible(d) != FALSE;
          focus = FocusId();
          Click(d, IDCANCEL);
        },
    });
    dialog.LoadFrom(t);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(driver.GaveUp());
    EXPECT_TRUE(open);
    // Exactly one message: a second one would mean that the checks went on after the first
    // failure.
    EXPECT_EQ(dialog.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(focus, c.focus);
  }
}

TEST_F(TerminEditTest, SeveralDaysCheckTheEndDateButNotTheTimes) {
  const std::vector<CheckCase> cases = {
      {"end before start", [](HWND d) { Type(d, IDC_TERMIN_ENDE, "11.03.2004"); }, Message(IDS_ENDTAG_VOR_BEGINN),
       IDC_TERMIN_ENDE},
      {"no end date", [](HWND d) { Type(d, IDC_TERMIN_ENDE, ""); }, Message(IDS_DATUM_FALSCH), IDC_TERMIN_ENDE},
      {"end 2100", [](HWND d) { Type(d, IDC_TERMIN_ENDE, "2.1.2100"); }, Message(IDS_DATUM_NACH_2100), IDC_TERMIN_ENDE},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.what);
    CTermin t = Timed();
    // With the flag and an end two days after the start the dialog opens on several days, so the
    // end date field is visible without a change of kind.
    t.Ganztags = 1;
    t.Ende = CDatum(14, 3, 2004);
    Dialog dialog;
    int focus = 0;
    ModalDriver driver({
        [&](HWND d) {
          c.edit(d);
          Click(d, IDOK);
        },
        [](HWND box) { guitest::PressButton(box, IDOK); },
        [&](HWND d) {
          focus = FocusId();
          Click(d, IDCANCEL);
        },
    });
    dialog.LoadFrom(t);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(focus, c.focus);
  }
}

TEST_F(TerminEditTest, OkCopiesEverythingBack) {
  CTermin t;
  t.Init();
  Run(t, {[](HWND d) {
    // The record starts empty and is typed in short forms: "5.4.05" becomes 05.04.2005 and a bare
    // "14" becomes 14:00. The end date is never typed; it follows the start.
    Type(d, IDC_TERMIN_BEGINN, "5.4.05");
    Type(d, IDC_TERMIN_BEGINN_ZEIT, "14");
    Type(d, IDC_TERMIN_ENDE_ZEIT, "14:00");
    Type(d, IDC_TERMIN_TEXT, "Elternabend");
    SendDlgItemMessageW(d, IDC_TERMIN_GRUPPE, CB_SETCURSEL, 2, 0);
    // The tick is posted, and OK has to be handled after it for Erledigt to come back as 1.
    Tick(d, IDC_TERMIN_ERLEDIGT);
    Click(d, IDOK);
  }});
  EXPECT_EQ(t.Beginn.Format(), "05.04.2005");
  EXPECT_EQ(t.Ende.Format(), "05.04.2005");
  EXPECT_EQ(t.BeginnZeit.Format(), "14:00 Uhr");
  EXPECT_EQ(t.EndeZeit.Format(), "14:00 Uhr");  // equal times are accepted
  EXPECT_EQ(t.GetText(), "Elternabend");
  EXPECT_EQ(t.Gruppe, 2);
  EXPECT_EQ(t.Erledigt, 1);
  EXPECT_EQ(t.Ganztags, 0);
  EXPECT_TRUE(t.Erinnerung.IsEmpty());
  EXPECT_TRUE(dialog_.messages.empty());
}

// Typed with the keys: every usual way of writing half past nine.
TEST_F(TerminEditTest, TimesTypedWithAPointACommaOrNoSeparatorKeepTheirMinutes) {
  // "930" has no separator, so its last two digits have to be read as the minutes. "09:30 Uhr" is
  // the field's own normal form, which must be readable again. All of them stay before the end at
  // 10:30, so no other check interferes.
  for (const char* typed : {"9:30", "9.30", "9,30", "930", "09:30 Uhr"}) {
    SCOPED_TRACE(typed);
    CTermin t = Timed();
    Dialog dialog;
    EXPECT_EQ(dlgtest::RunOn(dialog, t,
                             {[&](HWND d) { dlgtest::TypeKeys(d, IDC_TERMIN_BEGINN_ZEIT, typed); },
                              [](HWND d) { Click(d, IDOK); }}),
              IDOK);
    EXPECT_EQ(t.BeginnZeit.Format(), "09:30 Uhr");
    EXPECT_TRUE(dialog.messages.empty());
  }
}

// A time out of range is named with its field, and the focus stays there;
// nothing is emptied behind the user's back.
TEST_F(TerminEditTest, ATimeOutOfRangeNamesItsFieldAndKeepsTheFocusThere) {
  struct Case {
    int field;
    const char* typed;
    // String resource with the name by which the message calls the field.
    UINT name;
  } cases[] = {
      {IDC_TERMIN_BEGINN_ZEIT, "25:00", IDS_FELD_UHRZEIT},
      {IDC_TERMIN_ENDE_ZEIT, "9:75", IDS_FELD_ENDZEIT},
      {IDC_TERMIN_ENDE_ZEIT, "halb zehn", IDS_FELD_ENDZEIT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    CTermin t = Timed();
    Dialog dialog;
    int focusAfterLeaving = 0;
    int focusAfterOk = 0;
    std::string left;
    // The same bad time is met twice: first when Tab leaves the field, then when OK is pressed.
    // Both times a message box comes up and needs a step of its own.
    const INT_PTR result = dlgtest::RunOn(
        dialog, t,
        {[&](HWND d) { dlgtest::TypeKeys(d, c.field, c.typed); },
         // Leaving the field with Tab.
         [](HWND d) { PostMessageW(d, WM_NEXTDLGCTL, 0, FALSE); },
         [](HWND box) { guitest::PressButton(box, IDOK); },
         [&](HWND d) {
           focusAfterLeaving = FocusId();
           left = Text(d, c.field);
           Click(d, IDOK);
         },
         [](HWND box) { guitest::PressButton(box, IDOK); },
         [&](HWND d) {
           focusAfterOk = FocusId();
           Click(d, IDCANCEL);
         }});
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(focusAfterLeaving, c.field);
    // The text has to be exactly what was typed, neither emptied nor brought into normal form, so
    // that the user can correct it.
    EXPECT_EQ(left, c.typed);
    EXPECT_EQ(focusAfterOk, c.field);
    const std::string message = InvalidTimeMessage(c.name, c.typed);
    // One message from leaving the field and one from OK, with the same wording.
    EXPECT_EQ(dialog.messages, (std::vector<std::string>{message, message}));
    // The comparison above takes its wording from InvalidTimeMessage itself, so it would not
    // notice a missing field name. This line looks for the quoted name in the text directly.
    EXPECT_NE(message.find(std::string("„") + fw::LoadResString(c.name) + "“"), std::string::npos) << message;
  }
}

// Typed with the keys: a day the month does not have is refused with the
// one message for a bad date, the field keeps what was typed and the focus.
TEST_F(TerminEditTest, AnImpossibleDateIsRefusedNotMovedToTheMonthsEnd) {
  // The end date can be typed only when its field is shown, so that case first changes to kind 2;
  // the start date is tested on the kind the dialog opens with.
  struct Case {
    int kind;
    int field;
  } cases[] = {{0, IDC_TERMIN_BEGINN}, {2, IDC_TERMIN_ENDE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    CTermin t = Timed();
    Dialog dialog;
    int focus = 0;
    std::string kept;
    const INT_PTR result = dlgtest::RunOn(dialog, t,
                                          {[&](HWND d) {
                                             // For kind 0 this step does nothing, which keeps the
                                             // list of steps the same for both cases.
                                             if (c.kind) ChooseKind(d, c.kind);
                                           },
                                           [&](HWND d) { dlgtest::TypeKeys(d, c.field, "31.02.2027"); },
                                           [](HWND d) { Click(d, IDOK); },
                                           [](HWND box) { guitest::PressButton(box, IDOK); },
                                           [&](HWND d) {
                                             focus = FocusId();
                                             kept = Text(d, c.field);
                                             Click(d, IDCANCEL);
                                           }});
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(focus, c.field);
    // February 2027 ends on the 28th. A reader that moves impossible days to the month's end would
    // show 28.02.2027 here.
    EXPECT_EQ(kept, "31.02.2027");
    EXPECT_EQ(dialog.messages, std::vector<std::string>{Message(IDS_DATUM_FALSCH)});
    EXPECT_EQ(t.Beginn, CDatum(12, 3, 2004));
  }
}

// A time left in a hidden field stops nothing.
TEST_F(TerminEditTest, AnUnreadableTimeOfAWholeDayIsNotAskedFor) {
  CTermin t = Timed();
  Run(t, {[](HWND d) {
    // "99" is no time and would stop OK on kind 0. The change to a whole day hides the field
    // before the next step presses OK.
    Type(d, IDC_TERMIN_ENDE_ZEIT, "99");
    ChooseKind(d, 1);
  },
  [](HWND d) { Click(d, IDOK); }});
  EXPECT_EQ(t.Ganztags, 1);
  EXPECT_TRUE(dialog_.messages.empty());
}

TEST_F(TerminEditTest, EditReturnsOneAfterOkAndZeroAfterCancel) {
  CTermin t = Timed();
  {
    // The braces end the first driver before the second is created, so the steps of the two cannot
    // mix.
    ModalDriver driver({[](HWND d) {
      Type(d, IDC_TERMIN_TEXT, "Zahnarzt verschoben");
      Click(d, IDCANCEL);
    }});
    EXPECT_EQ(CTerminEditDlg::Edit(t, nullptr), 0);
  }
  EXPECT_EQ(t.GetText(), "Zahnarzt Dr. Röhl");
  {
    ModalDriver driver({[](HWND d) {
      Type(d, IDC_TERMIN_TEXT, "Zahnarzt verschoben");
      Click(d, IDOK);
    }});
    // Edit translates the result of the dialog: 1 means the record was changed, 0 that it is as
    // before.
    EXPECT_EQ(CTerminEditDlg::Edit(t, nullptr), 1);
  }
  EXPECT_EQ(t.GetText(), "Zahnarzt verschoben");
}

TEST_F(TerminEditTest, TextTakesAtMost79TypedCharacters) {
  CTermin t = Timed();
  Run(t, {
             [](HWND d) {
               HWND edit = GetDlgItem(d, IDC_TERMIN_TEXT);
               SetWindowTextW(edit, L"");
               // Sent as single characters because the limit of an edit control applies to typing;
               // text set with SetWindowText would get past it. They are posted, so the length is
               // checked one step later, when 21 of the 100 have been dropped.
               for (int i = 0; i < 100; ++i) PostMessageW(edit, WM_CHAR, L'a' + i % 26, 1);
             },
             [](HWND d) {
               EXPECT_EQ(Text(d, IDC_TERMIN_TEXT).size(), 79u);
               Click(d, IDOK);
             },
         });
  EXPECT_EQ(t.GetText().size(), 79u);
}

// ---------------------------------------------------------------- reminder

TEST_F(TerminEditTest, TickingTheReminderFillsItFromTheStart) {
  CTermin t = Timed();
  Run(t, {
             [](HWND d) {
               EXPECT_FALSE(Enabled(d, IDC_TERMIN_ERINNERN_ZEIT));
               EXPECT_FALSE(Enabled(d, IDC_TERMIN_ERINNERN_SPIN));
               EXPECT_EQ(Text(d, IDC_TERMIN_ERINNERN_DATUM), "");
               Tick(d, IDC_TERMIN_ERINNERN);
             },
             [](HWND d) {
               EXPECT_TRUE(Enabled(d, IDC_TERMIN_ERINNERN_DATUM));
               EXPECT_TRUE(Enabled(d, IDC_TERMIN_ERINNERN_ZEIT));
               EXPECT_TRUE(Enabled(d, IDC_TERMIN_DATUMWAHL_ERINNERN));
               EXPECT_EQ(Text(d, IDC_TERMIN_ERINNERN_DATUM), "12.03.2004");
               // Half an hour before the start: 09:00 less 30 minutes gives 08:30 on the same
               // date.
               EXPECT_EQ(Text(d, IDC_TERMIN_ERINNERN_ZEIT), "08:30 Uhr");
               Click(d, IDOK);
             },
         });
  EXPECT_EQ(t.Erinnerung.Format(), "12.03.2004");
  EXPECT_EQ(t.ErinnerungZeit.Format(), "08:30 Uhr");
}

TEST_F(TerminEditTest, UntickingTheReminderClearsIt) {
  CTermin t = Timed();
  t.Erinnerung = CDatum(11, 3, 2004);
  t.ErinnerungZeit = CZeit(18, 0);
  Run(t, {
             [](HWND d) {
               // Text in a field that is about to be switched off is not read.
               Type(d, IDC_TERMIN_ERINNERN_DATUM, "bald");
               Tick(d, IDC_TERMIN_ERINNERN);
             },
             [](HWND d) {
               EXPECT_FALSE(Enabled(d, IDC_TERMIN_ERINNERN_DATUM));
               Click(d, IDOK);
             },
         });
  // Both parts have to be cleared; a time left without its date would be half a reminder.
  EXPECT_TRUE(t.Erinnerung.IsEmpty());
  EXPECT_TRUE(t.ErinnerungZeit.IsNone());
  EXPECT_TRUE(dialog_.messages.empty());
}

// ---------------------------------------------------------------- spins

TEST_F(TerminEditTest, SpinsStepHalfHoursFromNowRoundedDown) {
  CTermin t;
  t.Init();
  t.Beginn = CDatum(12, 3, 2004);
  t.Ende = t.Beginn;
  // A record with a reminder date opens with the reminder ticked, so its time and spin can be used
  // at the end of this test.
  t.Erinnerung = CDatum(12, 3, 2004);
  Run(t, {[](HWND d) {
    // 14:47: the empty start time first takes 14:30, then moves.
    Spin(d, IDC_TERMIN_BEGINN_SPIN, 1);
    EXPECT_EQ(Text(d, IDC_TERMIN_BEGINN_ZEIT), "15:00 Uhr");
    Spin(d, IDC_TERMIN_BEGINN_SPIN, -1);
    Spin(d, IDC_TERMIN_BEGINN_SPIN, -1);
    EXPECT_EQ(Text(d, IDC_TERMIN_BEGINN_ZEIT), "14:00 Uhr");
    Type(d, IDC_TERMIN_ENDE_ZEIT, "23:30");
    // No step beyond 23:30 or below 00:00: nothing moves, nothing is written.
    Spin(d, IDC_TERMIN_ENDE_SPIN, 1);
    // 23:30 plus half an hour would be 24:00. The missing " Uhr" shows that the field was not even
    // written again with its old value.
    EXPECT_EQ(Text(d, IDC_TERMIN_ENDE_ZEIT), "23:30");
    Type(d, IDC_TERMIN_ENDE_ZEIT, "0:20");
    Spin(d, IDC_TERMIN_ENDE_SPIN, -1);
    EXPECT_EQ(Text(d, IDC_TERMIN_ENDE_ZEIT), "0:20");
    // Steps are counted from the time in the field and not from the nearest half hour: 0:20
    // becomes 00:50. A successful step also writes the normal form.
    Spin(d, IDC_TERMIN_ENDE_SPIN, 1);
    EXPECT_EQ(Text(d, IDC_TERMIN_ENDE_ZEIT), "00:50 Uhr");
    // The reminder time starts from the exact minute.
    Type(d, IDC_TERMIN_ERINNERN_ZEIT, "");
    Spin(d, IDC_TERMIN_ERINNERN_SPIN, 1);
    // 14:47 plus 30 minutes; if it were rounded like the start time, this would be 15:00.
    EXPECT_EQ(Text(d, IDC_TERMIN_ERINNERN_ZEIT), "15:17 Uhr");
    Click(d, IDCANCEL);
  }});
}

TEST_F(TerminEditTest, ArrowKeysInATimeFieldDriveItsSpin) {
  CTermin t = Timed();
  std::string up, down;
  Run(t, {
             [](HWND d) {
               SetFocus(GetDlgItem(d, IDC_TERMIN_BEGINN_ZEIT));
               // The key goes to the edit field and not to the spin, since the field has the focus
               // while the user types. It is posted, so the result is read in the next step.
               PostMessageW(GetDlgItem(d, IDC_TERMIN_BEGINN_ZEIT), WM_KEYDOWN, VK_UP, 1);
             },
             [&](HWND d) {
               up = Text(d, IDC_TERMIN_BEGINN_ZEIT);
               PostMessageW(GetDlgItem(d, IDC_TERMIN_BEGINN_ZEIT), WM_KEYDOWN, VK_DOWN, 1);
             },
             [&](HWND d) {
               down = Text(d, IDC_TERMIN_BEGINN_ZEIT);
               Click(d, IDCANCEL);
             },
         });
  // Up is later, as on the settings sheet.
  EXPECT_EQ(up, "09:30 Uhr");
  EXPECT_EQ(down, "09:00 Uhr");
}

TEST_F(TerminEditTest, TheUpperArrowOfEveryTimeMovesItLater) {
  const struct {
    const char* name;
    int field;
    int spin;
  } spins[] = {
      {"start", IDC_TERMIN_BEGINN_ZEIT, IDC_TERMIN_BEGINN_SPIN},
      {"end", IDC_TERMIN_ENDE_ZEIT, IDC_TERMIN_ENDE_SPIN},
      {"reminder", IDC_TERMIN_ERINNERN_ZEIT, IDC_TERMIN_ERINNERN_SPIN},
  };
  CTermin t = Timed();
  // Without a reminder its time and spin would be disabled, and the third row of the table could
  // not be tested.
  t.Erinnerung = CDatum(12, 3, 2004);
  t.ErinnerungZeit = CZeit(8, 0);
  Run(t, {[&](HWND d) {
    for (const auto& s : spins) {
      SCOPED_TRACE(s.name);
      Type(d, s.field, "12:00");
      // Clicks the real control, where Spin only imitates its notification. This is what shows
      // that the upper arrow, not just a positive delta, means later.
      Arrow(d, s.spin, true);
      EXPECT_EQ(Text(d, s.field), "12:30 Uhr");
      Arrow(d, s.spin, false);
      // Two clicks down from 12:30 end at 11:30, below the starting value, so the lower arrow is
      // seen to do more than undo the upper one.
      Arrow(d, s.spin, false);
      EXPECT_EQ(Text(d, s.field), "11:30 Uhr");
    }
    Click(d, IDCANCEL);
  }});
}

// The group drop-down opens on about 15 of its 100 rows with a scroll bar,
// not on all of them down the screen.
TEST_F(TerminEditTest, TheGroupDropDownShowsAboutFifteenRowsAndScrolls) {
  CTermin t = Timed();
  int rows = 0;
  bool scrolls = false;
  Run(t, {[&](HWND d) {
            SendDlgItemMessageW(d, IDC_TERMIN_GRUPPE, CB_SHOWDROPDOWN, TRUE, 0);
            COMBOBOXINFO info{};
            // Windows refuses to fill the structure unless its size is set first; the same holds
            // for SCROLLINFO below.
            info.cbSize = sizeof(info);
            ASSERT_TRUE(GetComboBoxInfo(GetDlgItem(d, IDC_TERMIN_GRUPPE), &info));
            RECT list{};
            // The open list is a window of its own, not a child inside the combo box, so its
            // height has to be taken from the handle in `info`.
            GetClientRect(info.hwndList, &list);
            const int row = static_cast<int>(SendMessageW(info.hwndList, LB_GETITEMHEIGHT, 0, 0));
            ASSERT_GT(row, 0);
            // Whole rows only, as the division drops a remainder. If an ASSERT above leaves the
            // step early, `rows` stays 0 and the check after the run fails.
            rows = list.bottom / row;
            SCROLLINFO si{};
            si.cbSize = sizeof(si);
            si.fMask = SIF_RANGE | SIF_PAGE;
            // The style alone does not prove that there is anything to scroll. The range also has
            // to exceed one page: 100 rows, numbered 0 to 99, against the 15 or so in view.
            scrolls = (GetWindowLongW(info.hwndList, GWL_STYLE) & WS_VSCROLL) != 0 &&
                      GetScrollInfo(info.hwndList, SB_VERT, &si) && si.nMax - si.nMin + 1 > static_cast<int>(si.nPage);
            dlgtest::Shot(d, "termin_gruppen_offen.bmp");
            SendDlgItemMessageW(d, IDC_TERMIN_GRUPPE, CB_SHOWDROPDOWN, FALSE, 0);
          },
          [](HWND d) { Click(d, IDCANCEL); }});
  EXPECT_GE(rows, 12);
  EXPECT_LE(rows, 18);
  EXPECT_TRUE(scrolls);
}

// ---------------------------------------------------------------- leaving a field

TEST_F(TerminEditTest, LeavingAFieldShowsItsNormalForm) {
  CTermin t = Timed();
  Run(t, {[&](HWND d) {
    // The field has to own the focus before it can lose it; text set from outside would otherwise
    // never be read and brought into normal form.
    FocusTo(d, IDC_TERMIN_BEGINN_ZEIT);
    Type(d, IDC_TERMIN_BEGINN_ZEIT, "9:30");
    FocusTo(d, IDC_TERMIN_BEGINN);
    EXPECT_EQ(Text(d, IDC_TERMIN_BEGINN_ZEIT), "09:30 Uhr");
    EXPECT_EQ(FocusId(), IDC_TERMIN_BEGINN);
    Type(d, IDC_TERMIN_BEGINN, "1.4.");
    // "1.4." has no year and gets 2004, the year of the test clock.
    FocusTo(d, IDC_TERMIN_TEXT);
    EXPECT_EQ(Text(d, IDC_TERMIN_BEGINN), "01.04.2004");
    EXPECT_EQ(FocusId(), IDC_TERMIN_TEXT);
    Click(d, IDCANCEL);
  }});
  EXPECT_TRUE(dialog_.messages.empty());
}

TEST_F(TerminEditTest, LeavingAnUnreadableDateShowsTheNoticeOnceUnlessGoingToCancel) {
  CTermin t = Timed();
  int focus = 0;
  Run(t, {
             [](HWND d) {
               FocusTo(d, IDC_TERMIN_BEGINN);
               // Neither a day 32 nor a month 13 exists, so no reading of this text gives a date.
               Type(d, IDC_TERMIN_BEGINN, "32.13.");
               // Posted, because leaving the field opens a message box: a sent message would not
               // return until the box was closed, and closing it is the job of the next step.
               PostMessageW(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(d, IDC_TERMIN_TEXT)), TRUE);
             },
             [](HWND box) { guitest::PressButton(box, IDOK); },
             [&](HWND d) {
               focus = FocusId();
               // Going to "Abbrechen" reads nothing, so Cancel always works.
               FocusTo(d, IDCANCEL);
               Click(d, IDCANCEL);
             },
         });
  EXPECT_EQ(focus, IDC_TERMIN_BEGINN);
  // The field is still unreadable when the focus moves on to Cancel, yet no second notice is
  // recorded.
  EXPECT_EQ(dialog_.messages, std::vector<std::string>{fw::LoadResString(IDS_DATUM_FALSCH)});
}

// ---------------------------------------------------------------- date buttons

TEST_F(TerminEditTest, DateButtonOpensThePickerOnTheFieldsDate) {
  CTermin t = Timed();
  std::string shownInPicker;
  Run(t, {
             [](HWND d) {
               // The date is typed just before the button is pressed, so the picker has to read
               // the field and not the 12 March of the record.
               Type(d, IDC_TERMIN_BEGINN, "20.3.");
               Click(d, IDC_TERMIN_DATUMWAHL_BEGINN);
             },
             [&](HWND picker) {
               SYSTEMTIME st{};
               SendDlgItemMessageW(picker, IDC_DATUM_KALENDER, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&st));
               shownInPicker = CDatum(st.wDay, st.wMonth, st.wYear).Format();
               // Month and year stay as the calendar returned them, so just the day moves, from
               // the 20th to the 25th.
               st.wDay = 25;
               SendDlgItemMessageW(picker, IDC_DATUM_KALENDER, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&st));
               // Return in the calendar accepts the day and closes the picker. It is posted, so
               // this step can end before its window goes away.
               PostMessageW(GetDlgItem(picker, IDC_DATUM_KALENDER), WM_KEYDOWN, VK_RETURN, 1);
             },
             [](HWND d) {
               EXPECT_EQ(Text(d, IDC_TERMIN_BEGINN), "25.03.2004");
               Click(d, IDOK);
             },
         });
  EXPECT_EQ(shownInPicker, "20.03.2004");
  // The picked date went into the field alone; it reaches the record through OK, like a typed one.
  EXPECT_EQ(t.Beginn.Format(), "25.03.2004");
}

}  // namespace
