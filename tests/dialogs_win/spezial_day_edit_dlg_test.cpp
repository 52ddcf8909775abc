// The special-day dialog driven as a user would: what it shows, the
// reminder tick enabling its date, the missing date on OK, and the record
// it gives back.
#include "dialogs/spezial_day_edit_dlg.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "calendar/spezial_day.h"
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
using dlgtest::Text;
using dlgtest::Type;
using guitest::ModalDriver;
using Step = ModalDriver::Step;
using Dialog = dlgtest::Recording<CSpezialDayEditDlg>;

// An id the dialog does not have gives a null window, which Windows reports as not enabled; a
// wrong id therefore reads like a disabled field.
bool Enabled(HWND d, int id) { return IsWindowEnabled(GetDlgItem(d, id)) != FALSE; }
// The tick is held by the toolkit's own control, so the C++ object behind the window is asked. If
// the window has no such object or is of another class, the cast gives null and the box counts as
// unticked.
bool Checked(HWND d, int id) {
  auto* box = dynamic_cast<CNewCheckBox*>(fw::CWnd::FromHandle(GetDlgItem(d, id)));
  return box && box->GetChecked() != 0;
}
// Posted, so the box toggles after the running step has returned. Whatever the tick changes is
// checked in a following step.
void Tick(HWND d, int id) { PostMessageW(GetDlgItem(d, id), BM_CLICK, 0, 0); }
// A choice in the occasion drop-down, as the list reports it.
void ChooseOccasion(HWND d, int occasion) {
  // CB_SETCURSEL moves the selection without telling the parent, so the CBN_SELCHANGE a user's
  // choice would cause is posted by hand. The dialog reacts to it after the current step.
  SendDlgItemMessageW(d, IDC_SPEZIAL_ANLASS, CB_SETCURSEL, static_cast<WPARAM>(occasion), 0);
  PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_SPEZIAL_ANLASS, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_SPEZIAL_ANLASS)));
}
// Gives the zero-based row, or -1 (CB_ERR) when nothing is selected.
int ComboSel(HWND d, int id) { return static_cast<int>(SendDlgItemMessageW(d, id, CB_GETCURSEL, 0, 0)); }

// A complete, valid record with a reminder on the day before the birthday of 2004. It is built
// anew on every call, so a test may change its copy freely.
CSpezialDay Birthday() {
  CSpezialDay day;
  day.Init();
  day.SetName("Anna Müller");
  day.Typ = CSpezialDay::kGeburtstag;
  day.Datum = CDatum(20, 3, 1980);
  day.Erinnerung = CDatum(19, 3, 2004);
  return day;
}

// Tests that run the dialog once, or want the same object twice, use `dialog_`. Those that loop
// over cases create a Dialog per case, so that its recorded messages belong to that case alone.
class SpezialDayEditTest : public dlgtest::EntryDialogTest {
 protected:
  INT_PTR Run(CSpezialDay& day, std::vector<Step> steps) { return dlgtest::RunOn(dialog_, day, std::move(steps)); }

  Dialog dialog_;
};

TEST_F(SpezialDayEditTest, ShowsTheOccasionAndGivesBackWhatWasChanged) {
  CSpezialDay day = Birthday();
  Run(day, {[](HWND d) {
    EXPECT_EQ(guitest::TextOf(d), "Besonderer Tag");
    // Row 0 is the birthday. Further down, row 1 is expected to come back as kHochzeitstag, so the
    // rows and the stored kinds have to stay in step.
    EXPECT_EQ(ComboSel(d, IDC_SPEZIAL_ANLASS), 0);
    EXPECT_EQ(SendDlgItemMessageW(d, IDC_SPEZIAL_ANLASS, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(Text(d, IDC_SPEZIAL_DATUM), "20.03.1980");
    EXPECT_EQ(Text(d, IDC_SPEZIAL_NAME), "Anna Müller");
    EXPECT_TRUE(Checked(d, IDC_SPEZIAL_ERINNERN));
    EXPECT_EQ(Text(d, IDC_SPEZIAL_ERINNERUNG), "19.03.2004");
    EXPECT_TRUE(Enabled(d, IDC_SPEZIAL_ERINNERUNG));
    dlgtest::Shot(d, "spezial_day_edit.bmp");
    // The selection is set without the notification here, so the test also requires OK to read the
    // list itself and not a value remembered from the last CBN_SELCHANGE.
    SendDlgItemMessageW(d, IDC_SPEZIAL_ANLASS, CB_SETCURSEL, 1, 0);
    // The short forms are completed on the way into the record: the two-digit 98 becomes 1998, and
    // "11.6." without a year becomes 11.06.2004.
    Type(d, IDC_SPEZIAL_DATUM, "12.6.98");
    Type(d, IDC_SPEZIAL_NAME, "Anna und Jörg");
    Type(d, IDC_SPEZIAL_ERINNERUNG, "11.6.");
    Click(d, IDOK);
  }});
  EXPECT_EQ(day.Typ, CSpezialDay::kHochzeitstag);
  EXPECT_EQ(day.Datum.Format(), "12.06.1998");
  EXPECT_EQ(day.GetName(), "Anna und Jörg");
  EXPECT_EQ(day.Erinnerung.Format(), "11.06.2004");
}

TEST_F(SpezialDayEditTest, UntickingTheReminderDisablesAndClearsIt) {
  // The same record goes through both runs. The first leaves the reminder empty, which is why the
  // second opens with the box unticked and the field disabled.
  CSpezialDay day = Birthday();
  Run(day, {
               [](HWND d) { Tick(d, IDC_SPEZIAL_ERINNERN); },
               [](HWND d) {
                 // The date button has to follow the field; otherwise the picker could still put a
                 // date into a reminder that is switched off.
                 EXPECT_FALSE(Enabled(d, IDC_SPEZIAL_ERINNERUNG));
                 EXPECT_FALSE(Enabled(d, IDC_SPEZIAL_DATUMWAHL_ERINNERN));
                 Click(d, IDOK);
               },
           });
  EXPECT_TRUE(day.Erinnerung.IsEmpty());

  // Ticked again with an empty date: the next birthday is proposed in the
  // field (the clock stands at 12.03.2004).
  std::string proposed;
  Run(day, {
               [](HWND d) {
                 EXPECT_FALSE(Enabled(d, IDC_SPEZIAL_ERINNERUNG));
                 Tick(d, IDC_SPEZIAL_ERINNERN);
               },
               [&](HWND d) {
                 EXPECT_TRUE(Enabled(d, IDC_SPEZIAL_ERINNERUNG));
                 EXPECT_TRUE(Enabled(d, IDC_SPEZIAL_DATUMWAHL_ERINNERN));
                 // Read in the step after the posted tick and kept outside the lambda, so that the
                 // proposal can be compared with the value OK stored.
                 proposed = Text(d, IDC_SPEZIAL_ERINNERUNG);
                 Click(d, IDOK);
               },
           });
  // The birthday is 20.03.1980; seen from 12.03.2004 the next one is eight days ahead, on
  // 20.03.2004. The proposal lies on the day itself, unlike the earlier reminder of the 19th.
  EXPECT_EQ(proposed, "20.03.2004");
  EXPECT_EQ(day.Erinnerung.Format(), "20.03.2004");
  EXPECT_TRUE(dialog_.messages.empty());
}

// The field emptied with the keys after the tick: OK asks, "Ja" takes the
// next birthday, "Nein" leaves the dialog open in the field. The tick is
// never dropped without a word.
TEST_F(SpezialDayEditTest, ATickWithoutReminderDateAsksBeforeClosing) {
  // Both answers start from their own record and dialog, because the first round changes the
  // record and each round must show exactly one question.
  for (const int answer : {IDYES, IDNO}) {
    SCOPED_TRACE(answer);
    CSpezialDay day = Birthday();
    // An empty reminder opens the box unticked, so the first step's click switches it on. With the
    // date of Birthday() still there, the same click would switch it off.
    day.Erinnerung.Clear();
    Dialog dialog;
    int focus = 0;
    // The actions are split into separate steps because the tick is posted: the field has to be
    // enabled and filled with its proposal before the keys can empty it.
    const INT_PTR result = dlgtest::RunOn(
        dialog, day,
        {[](HWND d) { Tick(d, IDC_SPEZIAL_ERINNERN); },
         [](HWND d) { dlgtest::TypeKeys(d, IDC_SPEZIAL_ERINNERUNG, ""); },
         [](HWND d) { Click(d, IDOK); },
         [answer](HWND box) { guitest::PressButton(box, answer); },
         [&](HWND d) {
           // Matters for "Nein" alone. After "Ja" the dialog has already ended with IDOK, and
           // `focus` is not looked at.
           focus = FocusId();
           Click(d, IDCANCEL);
         }});
    // An ASSERT, because the next line reads messages[0], which must not happen on an empty
    // vector.
    ASSERT_EQ(dialog.messages.size(), 1u);
    EXPECT_NE(dialog.messages[0].find("Soll am 20.03.2004 erinnert werden"), std::string::npos) << dialog.messages[0];
    if (answer == IDYES) {
      EXPECT_EQ(result, IDOK);
      EXPECT_EQ(day.Erinnerung.Format(), "20.03.2004");
    } else {
      EXPECT_EQ(result, IDCANCEL);
      EXPECT_EQ(focus, IDC_SPEZIAL_ERINNERUNG);
    }
  }
}

TEST_F(SpezialDayEditTest, TheDateLabelNamesTheOccasionsDate) {
  CSpezialDay day = Birthday();
  // Starts on row 1 so that the first label shows what loading sets, before any choice has been
  // made in the list.
  day.Typ = CSpezialDay::kHochzeitstag;
  std::vector<std::string> labels;
  Run(day, {[&](HWND d) {
              // Every step first reads the label left by the choice before it and then posts the
              // next one. The rows visited are 1, 2, 0 and 1 again, which gives the four labels in
              // the order compared below.
              labels.push_back(Text(d, IDC_SPEZIAL_L_DATUM));
              ChooseOccasion(d, 2);
            },
            [&](HWND d) {
              labels.push_back(Text(d, IDC_SPEZIAL_L_DATUM));
              ChooseOccasion(d, 0);
            },
            [&](HWND d) {
              labels.push_back(Text(d, IDC_SPEZIAL_L_DATUM));
              ChooseOccasion(d, 1);
            },
            [&](HWND d) {
              labels.push_back(Text(d, IDC_SPEZIAL_L_DATUM));
              dlgtest::Shot(d, "spezial_day_hochzeit.bmp");
              Click(d, IDCANCEL);
            }});
  EXPECT_EQ(labels, (std::vector<std::string>{"Hochzeitsdatum:", "Datum:", "Geburtsdatum:", "Hochzeitsdatum:"}));
}

// Three ways to have no date: nothing typed, a word, and a day that does not exist. 1981 is not a
// leap year, so 29.02.1981 must be refused and not moved to a neighbouring day.
TEST_F(SpezialDayEditTest, MissingOrUnreadableDateKeepsTheDialogOpen) {
  struct Case {
    const char* typed;
    std::string message;
  } cases[] = {{"", fw::LoadResString(IDS_DATUM_FALSCH)},
               {"Ostern", fw::LoadResString(IDS_DATUM_FALSCH)},
               {"29.02.1981", fw::LoadResString(IDS_DATUM_FALSCH)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    CSpezialDay day = Birthday();
    Dialog dialog;
    int focus = 0;
    ModalDriver driver({
        [&](HWND d) {
          Type(d, IDC_SPEZIAL_DATUM, c.typed);
          Click(d, IDOK);
        },
        [](HWND box) { guitest::PressButton(box, IDOK); },
        [&](HWND d) {
          focus = FocusId();
          Click(d, IDCANCEL);
        },
    });
    dialog.LoadFrom(day);
    // IDCANCEL comes from the last step and so proves that OK did not close the dialog; otherwise
    // the result would be IDOK.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(driver.GaveUp());
    EXPECT_EQ(dialog.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(focus, IDC_SPEZIAL_DATUM);
  }
}

TEST_F(SpezialDayEditTest, EditReturnsOneAfterOkAndZeroAfterCancel) {
  CSpezialDay day = Birthday();
  ModalDriver cancel({[](HWND d) {
    Type(d, IDC_SPEZIAL_NAME, "Jemand");
    Click(d, IDCANCEL);
  }});
  EXPECT_EQ(CSpezialDayEditDlg::Edit(day, nullptr), 0);
  // The name had been changed in the field, but after Cancel nothing of it may reach the record.
  EXPECT_EQ(day.GetName(), "Anna Müller");
  ModalDriver ok({[](HWND d) {
    Type(d, IDC_SPEZIAL_NAME, "Großmutter Hildegard Müller-Lüdenscheidt");
    Click(d, IDOK);
  }});
  EXPECT_EQ(CSpezialDayEditDlg::Edit(day, nullptr), 1);
  // 40 characters were typed and the last "t" is gone. The umlauts and the ß count as one
  // character each, although they take two bytes in UTF-8.
  EXPECT_EQ(day.GetName(), "Großmutter Hildegard Müller-Lüdenscheid");  // 39 characters
}

}  // namespace
