// The rule dialog "Wiederholung" driven as a user would: what it shows for
// a new and a stored rule, the controls of each frequency, the summary that
// follows the typing, the checks on OK with their messages and focus, and
// the rule it gives back.
#include "dialogs/serie_dlg.h"

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h.
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "calendar/serien_regel.h"
#include "framework/resources.h"
#include "markup/markup_literal.h"
#include "res/resource.h"
#include "tests/support/gui/dialog_support.h"
#include "tests/support/gui/gui_support.h"
#include "toolkit/new_check_box.h"
#include "toolkit/radio_box.h"

namespace {

using dlgtest::Click;
using dlgtest::FocusId;
using dlgtest::Text;
using dlgtest::Type;
using guitest::ModalDriver;
using Step = ModalDriver::Step;
using Dialog = dlgtest::Recording<CSerieDlg>;

// Tuesday.
const CDatum kStart(12, 1, 2027);

// IsWindowVisible takes the parent windows into account as well, so the answer means something
// only while the dialog itself is on the screen.
bool Visible(HWND d, int id) { return IsWindowVisible(GetDlgItem(d, id)) != FALSE; }
bool Enabled(HWND d, int id) { return IsWindowEnabled(GetDlgItem(d, id)) != FALSE; }
int ComboSel(HWND d, int id) { return static_cast<int>(SendDlgItemMessageW(d, id, CB_GETCURSEL, 0, 0)); }
// A control that is no CNewCheckBox, or an id not found, reads as not ticked. Only an expected
// tick therefore proves that the id is right.
bool Ticked(HWND d, int id) {
  auto* box = dynamic_cast<CNewCheckBox*>(fw::CWnd::FromHandle(GetDlgItem(d, id)));
  return box && box->GetChecked() != 0;
}
// As with Ticked, anything that is not a CRadioBox reads as not chosen.
bool Chosen(HWND d, int id) {
  auto* option = dynamic_cast<CRadioBox*>(fw::CWnd::FromHandle(GetDlgItem(d, id)));
  return option && option->GetChecked();
}
// A click on a box or an option: the control acts and tells the dialog.
void Press(HWND d, int id) { PostMessageW(GetDlgItem(d, id), BM_CLICK, 0, 0); }
// CB_SETCURSEL changes the selection without telling the parent, so the notification a user's
// choice would cause is posted by hand. Because it is posted, the dialog has reacted only by the
// next step.
void Choose(HWND d, int combo, int index) {
  SendDlgItemMessageW(d, combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  PostMessageW(d, WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(d, combo)));
}
std::string Message(UINT id) { return fw::LoadResString(id); }
// The summary as the dialog shows it: bold, the rule's words as typed.
std::string Summary(const CSerienRegel& regel) {
  // The words are worked out from kStart, so this fits only dialogs opened on that start.
  return "<strong>" + markup::MarkupLiteral(RegelZusammenfassung(regel, kStart));
}

class SerieDlgTest : public dlgtest::EntryDialogTest {
 protected:
  // Runs the dialog on the rule; the result of DoModal.
  INT_PTR Run(Dialog& dialog, std::vector<Step> steps) {
    // The driver has to exist before DoModal, which does not return until a step has closed the
    // dialog. GaveUp is checked here so that every test using Run fails when its steps did not get
    // through.
    ModalDriver driver(std::move(steps));
    const INT_PTR result = dialog.DoModal();
    EXPECT_FALSE(driver.GaveUp());
    return result;
  }
};

TEST_F(SerieDlgTest, ANewRuleOpensWeeklyOnTheStartsWeekday) {
  Dialog dialog(CSerienRegel(), kStart);
  CSerienRegel weekly;
  // Wochentage keeps its default. The box of the start's own weekday is ticked, but as long as it
  // is the only one, the rule given back does not name it.
  weekly.Frequenz = SerienFrequenz::kWoechentlich;
  EXPECT_EQ(Run(dialog, {[&](HWND d) {
              EXPECT_EQ(guitest::TextOf(d), "Wiederholung");
              // The list counts from 0, with weekly at index 1 and monthly, used further down, at
              // index 2.
              EXPECT_EQ(ComboSel(d, IDC_SERIE_TAKT), 1);
              EXPECT_EQ(SendDlgItemMessageW(d, IDC_SERIE_TAKT, CB_GETCOUNT, 0, 0), 4);
              EXPECT_EQ(Text(d, IDC_SERIE_INTERVALL), "1");
              EXPECT_EQ(Text(d, IDC_SERIE_EINHEIT), "Wochen");
              for (int day = 0; day < 7; ++day) {
                // The seven boxes have consecutive ids starting with Monday, so the id plus 1 is
                // Tuesday, the weekday of 12 January 2027. Putting another id between them would
                // break this loop and the dates picked below.
                EXPECT_TRUE(Visible(d, IDC_SERIE_TAG_ERSTER + day));
                EXPECT_EQ(Ticked(d, IDC_SERIE_TAG_ERSTER + day), day == 1) << day;
              }
              // The controls of the monthly rule and the hint on missing days belong to another
              // frequency and must stay hidden.
              for (int id : {IDC_SERIE_MONAT_TAG, IDC_SERIE_MONATSTAG, IDC_SERIE_MONAT_LETZTER,
                             IDC_SERIE_MONAT_WOCHENTAG, IDC_SERIE_WOCHENNUMMER, IDC_SERIE_HINWEIS}) {
                EXPECT_FALSE(Visible(d, id)) << id;
              }
              EXPECT_TRUE(Chosen(d, IDC_SERIE_KEIN_ENDE));
              EXPECT_FALSE(Chosen(d, IDC_SERIE_ENDET_AM));
              // Without an end, neither the end date with its button nor the count can be reached.
              EXPECT_FALSE(Enabled(d, IDC_SERIE_BIS));
              EXPECT_FALSE(Enabled(d, IDC_SERIE_DATUMWAHL_BIS));
              EXPECT_FALSE(Enabled(d, IDC_SERIE_ANZAHL));
              EXPECT_EQ(Text(d, IDC_SERIE_VORSCHAU), Summary(weekly));
              EXPECT_EQ(FocusId(), IDC_SERIE_TAKT);
              dlgtest::Shot(d, "serie_woechentlich.bmp");
              Click(d, IDOK);
            }}),
            IDOK);
  EXPECT_TRUE(dialog.Regel() == weekly);
  EXPECT_TRUE(dialog.messages.empty());
}

TEST_F(SerieDlgTest, TheSummaryFollowsEveryChange) {
  Dialog dialog(CSerienRegel(), kStart);
  CSerienRegel expected;
  expected.Frequenz = SerienFrequenz::kWoechentlich;
  expected.Intervall = 2;
  // One bit for each weekday, Monday being bit 0: 1u << 1 is Tuesday and 1u << 3 is Thursday,
  // together 10. Tuesday has to be named now because it is no longer the only day.
  expected.Wochentage = (1u << 1) | (1u << 3);
  expected.Anzahl = 6;
  std::string afterInterval, afterThursday, afterCount, whileEmpty;
  Run(dialog, {
                  [&](HWND d) {
                    Type(d, IDC_SERIE_INTERVALL, "2");
                    // Typing is reflected at once, so the summary is read in the same step. The
                    // click on Thursday is only posted, so its effect is read in the next one.
                    afterInterval = Text(d, IDC_SERIE_VORSCHAU);
                    Press(d, IDC_SERIE_TAG_ERSTER + 3);
                  },
                  [&](HWND d) {
                    afterThursday = Text(d, IDC_SERIE_VORSCHAU);
                    Press(d, IDC_SERIE_ENDET_NACH);
                  },
                  [&](HWND d) {
                    EXPECT_TRUE(Chosen(d, IDC_SERIE_ENDET_NACH));
                    EXPECT_FALSE(Chosen(d, IDC_SERIE_KEIN_ENDE));
                    EXPECT_TRUE(Enabled(d, IDC_SERIE_ANZAHL));
                    // The chosen end's field takes the typing.
                    EXPECT_EQ(FocusId(), IDC_SERIE_ANZAHL);
                    // An empty count is no number, which gives a moment in which the rule cannot
                    // be read. The 6 typed afterwards must bring the summary back.
                    Type(d, IDC_SERIE_ANZAHL, "");
                    whileEmpty = Text(d, IDC_SERIE_VORSCHAU);
                    Type(d, IDC_SERIE_ANZAHL, "6");
                    afterCount = Text(d, IDC_SERIE_VORSCHAU);
                    Click(d, IDOK);
                  },
              });
  // The earlier states are made from the final rule by taking away what had not been entered yet.
  // After the interval alone only Tuesday is ticked, so the mask is 0 and there is no count.
  CSerienRegel every2 = expected;
  every2.Wochentage = 0;
  every2.Anzahl = 0;
  CSerienRegel thursday = expected;
  thursday.Anzahl = 0;
  EXPECT_EQ(afterInterval, Summary(every2));
  EXPECT_EQ(afterThursday, Summary(thursday));
  // Nothing is summed up while a field cannot be read.
  EXPECT_EQ(whileEmpty, "");
  EXPECT_EQ(afterCount, Summary(expected));
  EXPECT_TRUE(dialog.Regel() == expected);
  EXPECT_TRUE(dialog.messages.empty());
}

TEST_F(SerieDlgTest, MonthlyShowsItsThreeWaysAndWarnsOfDaysSomeMonthsLack) {
  Dialog dialog(CSerienRegel(), kStart);
  Run(dialog, {
                  [](HWND d) { Choose(d, IDC_SERIE_TAKT, 2); },
                  [](HWND d) {
                    // The choice of the frequency was posted in the step before, so here the
                    // dialog has already changed its controls over.
                    EXPECT_EQ(Text(d, IDC_SERIE_EINHEIT), "Monate");
                    EXPECT_FALSE(Visible(d, IDC_SERIE_TAG_ERSTER));
                    EXPECT_FALSE(Visible(d, IDC_SERIE_L_AM));
                    EXPECT_TRUE(Visible(d, IDC_SERIE_MONAT_TAG));
                    EXPECT_TRUE(Chosen(d, IDC_SERIE_MONAT_TAG));
                    // The day of the month is taken from the start, 12 January.
                    EXPECT_EQ(Text(d, IDC_SERIE_MONATSTAG), "12");
                    EXPECT_TRUE(Enabled(d, IDC_SERIE_MONATSTAG));
                    // Preset from the start: the second Tuesday.
                    EXPECT_EQ(ComboSel(d, IDC_SERIE_WOCHENNUMMER), 1);
                    // Both lists count from 0. The 12th lies between the 8th and the 14th, so it
                    // is the second of its weekday, index 1, and Tuesday is index 1 counted from
                    // Monday.
                    EXPECT_EQ(ComboSel(d, IDC_SERIE_WOCHENTAG), 1);
                    // The lists are filled in already but stay disabled until their way is chosen.
                    EXPECT_FALSE(Enabled(d, IDC_SERIE_WOCHENNUMMER));
                    EXPECT_FALSE(Visible(d, IDC_SERIE_HINWEIS));
                    // April, for one, has no 31st, so the hint must appear as soon as this is
                    // typed. The 12th exists in every month, which is why the hint was hidden
                    // before.
                    Type(d, IDC_SERIE_MONATSTAG, "31");
                    EXPECT_TRUE(Visible(d, IDC_SERIE_HINWEIS));
                    dlgtest::Shot(d, "serie_monatlich.bmp");
                    Press(d, IDC_SERIE_MONAT_WOCHENTAG);
                  },
                  [](HWND d) {
                    EXPECT_FALSE(Chosen(d, IDC_SERIE_MONAT_TAG));
                    EXPECT_FALSE(Enabled(d, IDC_SERIE_MONATSTAG));
                    // The 31 is still in its field, but the day of the month is no longer the way
                    // chosen, so there is nothing to warn of.
                    EXPECT_FALSE(Visible(d, IDC_SERIE_HINWEIS));
                    EXPECT_TRUE(Enabled(d, IDC_SERIE_WOCHENNUMMER));
                    EXPECT_TRUE(Enabled(d, IDC_SERIE_WOCHENTAG));
                    // Index 5 is the entry for the last such weekday of a month; the rule stores
                    // it as WochenNummer -1 and not as a position.
                    Choose(d, IDC_SERIE_WOCHENNUMMER, 5);
                  },
                  [](HWND d) {
                    // Friday, counted from Monday as 0. The notification is posted, so OK waits
                    // for a step of its own.
                    Choose(d, IDC_SERIE_WOCHENTAG, 4);
                    // Text left in a field of a way not chosen is not read.
                    Type(d, IDC_SERIE_MONATSTAG, "x");
                  },
                  [](HWND d) { Click(d, IDOK); },
              });
  CSerienRegel lastFriday;
  lastFriday.Frequenz = SerienFrequenz::kMonatlich;
  lastFriday.WochenNummer = -1;
  lastFriday.Wochentag = 4;
  EXPECT_TRUE(dialog.Regel() == lastFriday);
  EXPECT_TRUE(dialog.messages.empty());
}

TEST_F(SerieDlgTest, AStoredRuleShowsItsChoices) {
  CSerienRegel regel;
  regel.Frequenz = SerienFrequenz::kMonatlich;
  regel.Intervall = 3;
  // -1 stands for the last day of the month, whatever its number. The dialog must show it as the
  // choice MONAT_LETZTER and not as a day in the number field.
  regel.MonatsTag = -1;
  regel.Bis = CDatum(31, 12, 2027);
  Dialog dialog(regel, kStart);
  Run(dialog, {[&](HWND d) {
    EXPECT_EQ(ComboSel(d, IDC_SERIE_TAKT), 2);
    EXPECT_EQ(Text(d, IDC_SERIE_INTERVALL), "3");
    EXPECT_TRUE(Chosen(d, IDC_SERIE_MONAT_LETZTER));
    EXPECT_FALSE(Chosen(d, IDC_SERIE_MONAT_TAG));
    EXPECT_TRUE(Chosen(d, IDC_SERIE_ENDET_AM));
    EXPECT_EQ(Text(d, IDC_SERIE_BIS), "31.12.2027");
    EXPECT_TRUE(Enabled(d, IDC_SERIE_BIS));
    EXPECT_TRUE(Enabled(d, IDC_SERIE_DATUMWAHL_BIS));
    EXPECT_EQ(Text(d, IDC_SERIE_VORSCHAU), Summary(regel));
    Click(d, IDOK);
  }});
  // Nothing was edited, so OK must give back an equal rule: interval, last day and end date
  // survive the way into the controls and out again.
  EXPECT_TRUE(dialog.Regel() == regel);
}

TEST_F(SerieDlgTest, TheEndDateButtonPicksTheDateAndTheSummaryFollows) {
  Dialog dialog(CSerienRegel(), kStart);
  std::string shownInPicker, summary;
  Run(dialog, {
                  [](HWND d) { Press(d, IDC_SERIE_ENDET_AM); },
                  [](HWND d) {
                    Type(d, IDC_SERIE_BIS, "20.3.2027");
                    // This opens a second modal dialog over the first, and the next step is handed
                    // that picker as its window.
                    Click(d, IDC_SERIE_DATUMWAHL_BIS);
                  },
                  [&](HWND picker) {
                    SYSTEMTIME st{};
                    SendDlgItemMessageW(picker, IDC_DATUM_KALENDER, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&st));
                    // The calendar's selection is read before it is changed, to show that the
                    // picker opened on the date typed and not on some other day.
                    shownInPicker = CDatum(st.wDay, st.wMonth, st.wYear).Format();
                    // Only the day is replaced, so month and year stay as the picker had them: 20
                    // March becomes 30 March 2027.
                    st.wDay = 30;
                    SendDlgItemMessageW(picker, IDC_DATUM_KALENDER, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&st));
                    // Enter in the calendar confirms the date. It is posted so that this step can
                    // end before the picker closes; the step after it gets the rule dialog again.
                    PostMessageW(GetDlgItem(picker, IDC_DATUM_KALENDER), WM_KEYDOWN, VK_RETURN, 1);
                  },
                  [&](HWND d) {
                    EXPECT_EQ(Text(d, IDC_SERIE_BIS), "30.03.2027");
                    summary = Text(d, IDC_SERIE_VORSCHAU);
                    Click(d, IDOK);
                  },
              });
  CSerienRegel until;
  until.Frequenz = SerienFrequenz::kWoechentlich;
  // The weekday mask stays at its default, since only Tuesday, the start's own day, is ticked.
  until.Bis = CDatum(30, 3, 2027);
  EXPECT_EQ(shownInPicker, "20.03.2027");
  EXPECT_EQ(summary, Summary(until));
  EXPECT_TRUE(dialog.Regel() == until);
}

// Several edits are kept as separate steps because a posted click or choice must take effect
// before the field it shows or enables is typed into.
struct CheckCase {
  const char* what;
  std::vector<Step> edits;  // one step each, then OK
  std::string message;
  int focus;
};

TEST_F(SerieDlgTest, EachFailedCheckShowsItsMessageAndFocusesItsField) {
  // The dates stand right at the limit. The 11th is the day before the start on the 12th, and the
  // 17th is after the start but one day short of Monday the 18th, so only the check for a first
  // date can refuse it. In the row without a weekday, one click takes away Tuesday, the only tick.
  const std::vector<CheckCase> cases = {
      {"interval 0", {[](HWND d) { Type(d, IDC_SERIE_INTERVALL, "0"); }}, Message(IDS_SERIE_INTERVALL_FALSCH),
       IDC_SERIE_INTERVALL},
      {"interval not a number", {[](HWND d) { Type(d, IDC_SERIE_INTERVALL, "zwei"); }},
       Message(IDS_SERIE_INTERVALL_FALSCH), IDC_SERIE_INTERVALL},
      {"no weekday", {[](HWND d) { Press(d, IDC_SERIE_TAG_ERSTER + 1); }}, Message(IDS_SERIE_KEIN_WOCHENTAG),
       IDC_SERIE_TAG_ERSTER},
      {"monthly on day 0",
       {[](HWND d) { Choose(d, IDC_SERIE_TAKT, 2); }, [](HWND d) { Type(d, IDC_SERIE_MONATSTAG, "0"); }},
       Message(IDS_SERIE_MONATSTAG_FALSCH), IDC_SERIE_MONATSTAG},
      {"an end date before the start",
       {[](HWND d) { Press(d, IDC_SERIE_ENDET_AM); }, [](HWND d) { Type(d, IDC_SERIE_BIS, "11.1.2027"); }},
       Message(IDS_SERIE_BIS_VOR_BEGINN), IDC_SERIE_BIS},
      {"no end date", {[](HWND d) { Press(d, IDC_SERIE_ENDET_AM); }}, Message(IDS_SERIE_BIS_FEHLT), IDC_SERIE_BIS},
      {"an end date that is no date",
       {[](HWND d) { Press(d, IDC_SERIE_ENDET_AM); }, [](HWND d) { Type(d, IDC_SERIE_BIS, "Ostern"); }},
       Message(IDS_DATUM_FALSCH), IDC_SERIE_BIS},
      {"count 0",
       {[](HWND d) { Press(d, IDC_SERIE_ENDET_NACH); }, [](HWND d) { Type(d, IDC_SERIE_ANZAHL, "0"); }},
       Message(IDS_SERIE_ANZAHL_FALSCH), IDC_SERIE_ANZAHL},
      // Weekly on Monday from Tuesday 12 January: the first is the 18th.
      {"an end before the first date",
       {[](HWND d) { Press(d, IDC_SERIE_TAG_ERSTER); }, [](HWND d) { Press(d, IDC_SERIE_TAG_ERSTER + 1); },
        [](HWND d) { Press(d, IDC_SERIE_ENDET_AM); }, [](HWND d) { Type(d, IDC_SERIE_BIS, "17.1.2027"); }},
       Message(IDS_SERIE_KEIN_TERMIN), IDC_SERIE_BIS},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.what);
    Dialog dialog(CSerienRegel(), kStart);
    int focus = 0;
    bool open = false;
    // The table is constant, so its edits are copied before the three closing steps are added.
    std::vector<Step> steps = c.edits;
    steps.push_back([](HWND d) { Click(d, IDOK); });
    // This step receives the message box; it has to be closed before the dialog underneath can be
    // examined.
    steps.push_back([](HWND box) { guitest::PressButton(box, IDOK); });
    // The refused OK must have left the dialog open with the focus on the faulty field. Cancel
    // then ends it, since the fault is not mended here.
    steps.push_back([&](HWND d) {
      open = IsWindowVisible(d) != FALSE;
      focus = FocusId();
      Click(d, IDCANCEL);
    });
    // IDCANCEL comes from the last step; had OK been accepted, the result would have been IDOK.
    EXPECT_EQ(Run(dialog, steps), IDCANCEL);
    EXPECT_TRUE(open);
    EXPECT_EQ(dialog.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(focus, c.focus);
  }
}

TEST_F(SerieDlgTest, EditGivesTheChoiceAfterOkOrNoRepeatAndKeepsTheRuleAfterCancel) {
  // A rule that is set and differs from the weekly one a new rule opens on, so a rule kept, a rule
  // removed and a preset put in its place can be told apart.
  CSerienRegel daily;
  daily.Frequenz = SerienFrequenz::kTaeglich;
  daily.Intervall = 4;
  struct Case {
    const char* what;
    Step step;
    // What Edit returns: true when the user made a choice, and removing the repeat is a choice as
    // well as OK, false when the dialog was cancelled.
    bool result;
    bool set;  // the rule afterwards is the daily one, else none
  } cases[] = {
      {"Abbrechen", [](HWND d) { Click(d, IDCANCEL); }, false, true},
      {"Escape", [](HWND) { PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1); }, false, true},
      {"Keine Wiederholung", [](HWND d) { Click(d, IDC_SERIE_KEINE); }, true, false},
      {"OK", [](HWND d) { Click(d, IDOK); }, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Edit works on the caller's rule through a reference, so each row starts from its own copy.
    CSerienRegel regel = daily;
    ModalDriver driver({c.step});
    EXPECT_EQ(CSerieDlg::Edit(regel, kStart, nullptr), c.result);
    EXPECT_FALSE(driver.GaveUp());
    // Cancelled, the rule is the one it had; else a rule not set or the
    // one confirmed, which here is the same daily one.
    EXPECT_TRUE(regel == (c.set ? daily : CSerienRegel()));
  }
}

}  // namespace
