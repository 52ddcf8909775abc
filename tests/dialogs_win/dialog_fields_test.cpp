// Date, time and number fields of the dialogs: what a typed text becomes,
// how values are shown, and the message box of a date or time that cannot
// be read with the focus back in its field.
#include "dialogs/dialog_fields.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/dialog.h"
#include "framework/dialog_template.h"
#include "framework/text.h"
#include "markup/markup_literal.h"
#include "platform/clock.h"
#include "res/resource.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/test_support.h"
#include "toolkit/html_message_box.h"

namespace {

using guitest::ModalDriver;
using guitest::PressButton;
using guitest::TextOf;

// Opens a small modal dialog built in memory and checks the field exchange both ways: members
// become field text on opening, and field text becomes members on OK. FieldDialog binds a date, a
// time and a number of days, and its handlers record the id of a field that cannot be read before
// showing the message box. ModalDriver steps play the user, moving from the dialog to the box and
// back. The clock is fixed at 15.06.2026, which supplies the year when a typed date has none.
constexpr int kDatum = 1001;
constexpr int kZeit = 1002;
constexpr int kTage = 1003;
constexpr int kText = 1004;

std::vector<BYTE> FieldTemplate() {
  fw::CDialogTemplate t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 180, 110, "Felder");
  // Bound to no member. The focus can rest here, so finding it in the date or time field later
  // proves that it was moved there.
  t.Add("Edit", "", kText, 10, 4, 100, 14, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
  t.Add("Edit", "", kDatum, 10, 22, 100, 14, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
  t.Add("Edit", "", kZeit, 10, 40, 100, 14, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
  t.Add("Edit", "", kTage, 10, 58, 100, 14, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
  t.Add("Button", "OK", IDOK, 10, 90, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP);
  t.Add("Button", "Abbrechen", IDCANCEL, 70, 90, 50, 14, BS_PUSHBUTTON | WS_TABSTOP);
  return t.Bytes();
}

class FieldDialog : public fw::CDialog {
 public:
  FieldDialog() : CDialog(FieldTemplate()) {}

  // These values double as the old values that a failed exchange must leave alone: 24.12.2004 and
  // 09:30.
  CDatum datum{24, 12, 2004};
  CZeit zeit{9, 30};
  int tage = 30;
  // Ids of the fields whose text was refused, in the order the handlers ran.
  std::vector<int> reports;

 protected:
  // The handlers run in the middle of the exchange, so the exchange is not over until the message
  // box has been closed.
  void DoDataExchange(fw::CDataExchange& dx) override {
    DDX_Datum(dx, kDatum, datum, [this](int id) {
      reports.push_back(id);
      ShowInvalidDateMessage(id);
    });
    DDX_Zeit(dx, kZeit, zeit, [this](int id) {
      reports.push_back(id);
      // The text comes from the window because the member still holds the old value at this point.
      HtmlMessageBox(InvalidTimeMessage(IDS_FELD_UHRZEIT, TextOf(GetDlgItem(Handle(), id))), MB_OK);
    });
    // There is no handler for the number: text without digits becomes 0 and is not reported.
    DDX_Zahl(dx, kTage, tage, "Tage");
  }
};

// Posted, so a message box opened by the press runs its own loop outside
// the driver's step.
void Click(HWND dialog, int id) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void Type(HWND dialog, int id, const char* text) { SetDlgItemTextW(dialog, id, fw::Widen(text).c_str()); }

class DialogFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    guitest::InitControls();
    // A fatal failure in SetUp makes the test body be skipped, so no test waits for a box that
    // cannot open.
    ASSERT_TRUE(LoadMessageBoxLibrary()) << "plexoro.dll must lie beside the test program";
  }
  // Declared before dialog_, so the clock is fixed before the dialog is built and released after
  // it is destroyed.
  platform::ScopedClock clock_{LocalTimeAt(15, 6, 2026, 10, 0)};
  FieldDialog dialog_;
};

TEST_F(DialogFieldsTest, ValuesAreShownInTheirNormalForm) {
  std::string datum, zeit, tage;
  ModalDriver driver({[&](HWND d) {
    datum = TextOf(GetDlgItem(d, kDatum));
    zeit = TextOf(GetDlgItem(d, kZeit));
    tage = TextOf(GetDlgItem(d, kTage));
    // Cancel leaves the members as they are, so the same dialog object can be opened again below.
    PressButton(d, IDCANCEL);
  }});
  dialog_.DoModal();
  EXPECT_EQ(datum, "24.12.2004");
  EXPECT_EQ(zeit, "09:30 Uhr");
  EXPECT_EQ(tage, "30 Tage");

  // An empty date and a time set to none must show as empty fields, without the "Uhr" suffix.
  dialog_.datum.Clear();
  dialog_.zeit.SetNone();
  ModalDriver again({[&](HWND d) {
    datum = TextOf(GetDlgItem(d, kDatum));
    zeit = TextOf(GetDlgItem(d, kZeit));
    PressButton(d, IDCANCEL);
  }});
  dialog_.DoModal();
  EXPECT_EQ(datum, "");
  EXPECT_EQ(zeit, "");
}

TEST_F(DialogFieldsTest, TypedTextsBecomeValues) {
  // "1.2." takes 2026 from the clock. "5,3,05" shows that commas separate too and that 05 means
  // 2005, while 99 means 1999. A lone "14" is a full hour and "1230" is 12:30. A number may have a
  // leading blank or a word after it; "Tage" alone and an empty field both give 0.
  struct Case {
    const char* datum;
    const char* zeit;
    const char* tage;
    std::string wantDatum, wantZeit;
    int wantTage;
  } cases[] = {
      {"1.2.", "9:30 Uhr", "15 Tage", "01.02.2026", "09:30 Uhr", 15},
      {"29.2.2024", "14", "7", "29.02.2024", "14:00 Uhr", 7},
      {"5,3,05", "9.30", "Tage", "05.03.2005", "09:30 Uhr", 0},
      {"", "", " 3 Tage", "", "", 3},
      {"12.03.99", "1230", "", "12.03.1999", "12:30 Uhr", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.datum);
    // A new dialog for each case starts from 24.12.2004, 09:30 and 30, so the empty results of the
    // fourth row prove that empty fields clear the members.
    FieldDialog dialog;
    ModalDriver driver({[&](HWND d) {
      Type(d, kDatum, c.datum);
      Type(d, kZeit, c.zeit);
      Type(d, kTage, c.tage);
      PressButton(d, IDOK);
    }});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.datum.Format(), c.wantDatum);
    EXPECT_EQ(dialog.zeit.Format(), c.wantZeit);
    EXPECT_EQ(dialog.tage, c.wantTage);
    EXPECT_TRUE(dialog.reports.empty());
  }
}

// A date that is no date or a time that is no time: the message box, then
// the dialog stays open with the focus in the field and the old value kept.
TEST_F(DialogFieldsTest, UnreadableDateOrTimeShowsTheMessageAndKeepsTheFocusInTheField) {
  // The texts fail for different reasons: no digits, a missing month, a day of 0, a day and month
  // too large, a year too far off, and 31.02., where each number is in range but the day does not
  // exist. For times it is the hour 25, the minute 75 and a word.
  for (const auto& [field, bad] : std::vector<std::pair<int, const char*>>{{kDatum, "morgen"},
                                                                          {kDatum, "1"},
                                                                          {kDatum, "0.1.2024"},
                                                                          {kDatum, "32.13.2024"},
                                                                          {kDatum, "1.2.3000"},
                                                                          {kDatum, "31.02.2027"},
                                                                          {kZeit, "25:00"},
                                                                          {kZeit, "9:75"},
                                                                          {kZeit, "halb"}}) {
    SCOPED_TRACE(bad);
    FieldDialog dialog;
    HWND main = nullptr;
    bool boxShown = false;
    bool openAfter = false;
    int focusAfter = 0;
    ModalDriver driver({
        [&](HWND d) {
          main = d;
          // Puts the focus in a neutral field first; otherwise it might already be where the test
          // expects it at the end.
          SetFocus(GetDlgItem(d, kText));
          Type(d, field, bad);
          Click(d, IDOK);
        },
        [&](HWND box) {
          // The markup box is a window of its own over the disabled dialog.
          boxShown = box != main && !IsWindowEnabled(main);
          PressButton(box, IDOK);
        },
        [&](HWND d) {
          // Comparing with main makes sure that this is the first dialog still open and not
          // another window.
          openAfter = d == main && IsWindowVisible(d);
          focusAfter = GetDlgCtrlID(GetFocus());
          PressButton(d, IDCANCEL);
        },
    });
    // OK was pressed first, so IDCANCEL from the last step shows that the refused OK did not end
    // the dialog.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(driver.GaveUp());
    EXPECT_TRUE(boxShown);
    EXPECT_TRUE(openAfter);
    EXPECT_EQ(focusAfter, field);
    // Exactly one entry: the bad field is reported once, and the readable one not at all.
    EXPECT_EQ(dialog.reports, std::vector<int>{field});
    EXPECT_EQ(dialog.datum.Format(), "24.12.2004");
    EXPECT_EQ(dialog.zeit.Format(), "09:30 Uhr");
  }
}

TEST_F(DialogFieldsTest, TheTimeMessageNamesTheFieldAndShowsTheTextAsTyped) {
  const std::string message = InvalidTimeMessage(IDS_FELD_ENDE_ABENDS, "<b>25 Uhr");
  // A remaining "%s" would mean that a placeholder of the message text was not filled.
  EXPECT_EQ(message.find("%s"), std::string::npos) << message;
  EXPECT_NE(message.find("„Ende abends“"), std::string::npos) << message;
  // The message is markup, so the typed "<b>" has to be made literal or it would turn into
  // formatting.
  EXPECT_NE(message.find("„" + markup::MarkupLiteral("<b>25 Uhr") + "“"), std::string::npos) << message;
}

}  // namespace
