// The appointment dialog's repeat rule driven as a user would: the summary
// beside the "Wiederholung…" button, the rule dialog opened from it, the
// note on the series' first date, one occurrence changed alone, and the
// checks that involve the rule.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "calendar/serie.h"
#include "calendar/serien_regel.h"
#include "calendar/termin.h"
#include "dialogs/termin_edit_dlg.h"
#include "framework/resources.h"
#include "markup/markup_literal.h"
#include "res/resource.h"
#include "tests/support/gui/dialog_support.h"
#include "tests/support/gui/gui_support.h"

namespace {

using dlgtest::Click;
using dlgtest::FocusId;
using dlgtest::FocusTo;
using dlgtest::Text;
using dlgtest::Type;
using guitest::ModalDriver;
using Step = ModalDriver::Step;
using Dialog = dlgtest::Recording<CTerminEditDlg>;

// Weekday masks start with Monday at bit 0. The day buttons of the rule dialog run in the same
// order, so IDC_SERIE_TAG_ERSTER is Monday and + 2 is Wednesday.
constexpr uint8_t kMontag = 1u << 0;

bool Enabled(HWND d, int id) { return IsWindowEnabled(GetDlgItem(d, id)) != FALSE; }
bool Visible(HWND d, int id) { return IsWindowVisible(GetDlgItem(d, id)) != FALSE; }
// Posts the click and returns before the button has reacted; the message loop handles several
// presses in the order they were posted.
void Press(HWND d, int id) { PostMessageW(GetDlgItem(d, id), BM_CLICK, 0, 0); }
std::string Message(UINT id) { return fw::LoadResString(id); }
// The expected text comes from the same function that words a rule, so the tests check which rule
// and start date the dialog shows, not the wording.
std::string Summary(const CSerienRegel& regel, const CDatum& start) {
  return markup::MarkupLiteral(RegelZusammenfassung(regel, start));
}

// With no day in the mask, the repeat falls on the weekday of the start:
// TheSummaryFollowsAMovedStart moves such a series to a Thursday and expects no correction.
CSerienRegel Woechentlich(uint8_t tage = 0) {
  CSerienRegel r;
  r.Frequenz = SerienFrequenz::kWoechentlich;
  r.Wochentage = tage;
  return r;
}

// Wednesday 13.01.2027, 9:00-10:00.
CTermin Chorprobe() {
  CTermin t;
  t.Init();
  t.Beginn = CDatum(13, 1, 2027);
  t.Ende = t.Beginn;
  t.BeginnZeit = CZeit(9, 0);
  t.EndeZeit = CZeit(10, 0);
  t.SetText("Chorprobe");
  return t;
}

// The start need not stay on Chorprobe's 13.01.2027: with a Monday rule the tests expect it on
// Monday 18.01. A rejected rule fails the test here, but the appointment is still returned.
CTermin Serie(const CSerienRegel& regel) {
  CTermin t = Chorprobe();
  EXPECT_TRUE(SetzeSerie(t, regel, CDatum(1, 1, 2027)));
  return t;
}

// An appointment that holds no readable series gives a default rule, so daten is not used after a
// failed read.
CSerienRegel RegelOf(const CTermin& t) {
  CSerienDaten daten;
  return LeseSerie(t, daten) ? daten.Regel : CSerienRegel();
}

class TerminSerieDlgTest : public dlgtest::EntryDialogTest {
 protected:
  // The steps run in order while the modal dialog is open. Each gets the window it has to deal
  // with, which may also be the rule dialog or a message box on top.
  INT_PTR Run(CTermin& termin, std::vector<Step> steps) { return dlgtest::RunOn(dialog_, termin, std::move(steps)); }

  // Collects the texts of the message boxes in messages, which the tests compare after the dialog
  // has closed.
  Dialog dialog_;
};

TEST_F(TerminSerieDlgTest, ASingleAppointmentSaysSoBesideTheButton) {
  CTermin t = Chorprobe();
  Run(t, {[](HWND d) {
    EXPECT_EQ(Text(d, IDC_TERMIN_SERIE_TEXT), Message(IDS_KEINE_WIEDERHOLUNG));
    EXPECT_EQ(Text(d, IDC_TERMIN_WIEDERHOLUNG), "Wiederholung…");
    EXPECT_TRUE(Enabled(d, IDC_TERMIN_WIEDERHOLUNG));
    Click(d, IDOK);
  }});
  EXPECT_FALSE(IstSerie(t));
}

TEST_F(TerminSerieDlgTest, ARuleChosenFromTheButtonMovesTheStartAndSaysSo) {
  CTermin t = Chorprobe();
  std::string summary;
  Run(t, {
             [](HWND d) { Click(d, IDC_TERMIN_WIEDERHOLUNG); },
             // The rule dialog over it, preset to Wednesdays.
             [](HWND rule) {
               EXPECT_EQ(guitest::TextOf(rule), "Wiederholung");
               // The start is a Wednesday, so the rule dialog opens with mask 4 (bit 2). Pressing
               // Monday sets bit 0 and pressing Wednesday clears bit 2, which leaves 1, kMontag.
               Press(rule, IDC_SERIE_TAG_ERSTER);
               Press(rule, IDC_SERIE_TAG_ERSTER + 2);
             },
             [](HWND rule) { Click(rule, IDOK); },
             [&](HWND d) {
               summary = Text(d, IDC_TERMIN_SERIE_TEXT);
               dlgtest::Shot(d, "termin_serie.bmp");
               Click(d, IDOK);
             },
             [](HWND box) { guitest::PressButton(box, IDOK); },
         });
  // Choosing the rule does not move the start yet: the summary was read before OK and still counts
  // from Wednesday 13.01. OK then moves the start to the first Monday after it, 18.01., and the
  // message says so.
  EXPECT_EQ(summary, Summary(Woechentlich(kMontag), CDatum(13, 1, 2027)));
  EXPECT_EQ(dialog_.messages, std::vector<std::string>{"Der erste Termin der Serie ist am Montag, 18.01.2027."});
  EXPECT_EQ(t.Beginn.Format(), "18.01.2027");
  EXPECT_TRUE(RegelOf(t) == Woechentlich(kMontag));
}

TEST_F(TerminSerieDlgTest, TheSummaryFollowsAMovedStart) {
  CTermin t = Serie(Woechentlich());
  std::string before, after;
  Run(t, {[&](HWND d) {
    before = Text(d, IDC_TERMIN_SERIE_TEXT);
    FocusTo(d, IDC_TERMIN_BEGINN);
    Type(d, IDC_TERMIN_BEGINN, "14.1.2027");
    // Takes the focus out of the date field, so that the new date is complete before the summary
    // is read again.
    FocusTo(d, IDC_TERMIN_TEXT);
    after = Text(d, IDC_TERMIN_SERIE_TEXT);
    Click(d, IDOK);
  }});
  EXPECT_EQ(before, Summary(Woechentlich(), CDatum(13, 1, 2027)));
  EXPECT_EQ(after, Summary(Woechentlich(), CDatum(14, 1, 2027)));
  EXPECT_NE(before, after);
  // On the start's own weekday: nothing moves, nothing to say.
  EXPECT_TRUE(dialog_.messages.empty());
  EXPECT_EQ(t.Beginn.Format(), "14.01.2027");
}

TEST_F(TerminSerieDlgTest, NoRepeatTakesTheRuleOff) {
  CTermin t = Serie(Woechentlich(kMontag));
  std::string summary;
  // Both start with the opposite of what is expected, so a step that does not run makes the test
  // fail.
  bool doneBoxBefore = true, doneBoxAfter = false;
  Run(t, {
             [&](HWND d) {
               // A series is done by its occurrences: no done box.
               doneBoxBefore = Visible(d, IDC_TERMIN_ERLEDIGT);
               Click(d, IDC_TERMIN_WIEDERHOLUNG);
             },
             [](HWND rule) { Click(rule, IDC_SERIE_KEINE); },
             [&](HWND d) {
               summary = Text(d, IDC_TERMIN_SERIE_TEXT);
               doneBoxAfter = Visible(d, IDC_TERMIN_ERLEDIGT);
               Click(d, IDOK);
             },
         });
  EXPECT_FALSE(doneBoxBefore);
  EXPECT_TRUE(doneBoxAfter);
  EXPECT_EQ(summary, Message(IDS_KEINE_WIEDERHOLUNG));
  EXPECT_FALSE(IstSerie(t));
  // Taking the rule off does not bring back the 13.01.: the appointment stays on the Monday the
  // series began with.
  EXPECT_EQ(t.Beginn.Format(), "18.01.2027");
}

TEST_F(TerminSerieDlgTest, OneOccurrenceAloneShowsTheSeriesButKeepsItsRuleShut) {
  CTermin t = Serie(Woechentlich(kMontag));
  // A Monday one week after the first date of the series, 18.01., so the appointment now stands
  // for a later occurrence.
  t.Beginn = CDatum(25, 1, 2027);
  t.Ende = t.Beginn;
  std::string summary;
  bool button = true;
  {
    // The driver has to exist before Edit is called, because Edit does not return until the dialog
    // is closed.
    ModalDriver driver({[&](HWND d) {
      summary = Text(d, IDC_TERMIN_SERIE_TEXT);
      button = Enabled(d, IDC_TERMIN_WIEDERHOLUNG);
      dlgtest::Shot(d, "termin_vorkommen.bmp");
      // Moved to a Wednesday: as a single appointment it stays there.
      Type(d, IDC_TERMIN_BEGINN, "27.1.2027");
      Click(d, IDOK);
    }});
    // This test calls the static Edit instead of using dialog_, as passing false is what opens the
    // occurrence on its own. The result is 1 after OK.
    EXPECT_EQ(CTerminEditDlg::Edit(t, nullptr, false), 1);
    EXPECT_FALSE(driver.GaveUp());
  }
  EXPECT_FALSE(button);
  // The summary in the brackets counts from the date of the occurrence, 25.01., not from the first
  // date of the series.
  EXPECT_EQ(summary, "Nur dieser Termin (Serie: " + Summary(Woechentlich(kMontag), CDatum(25, 1, 2027)) + ")");
  // The result has lost its rule, which is why Wednesday 27.01. is kept and not moved on to the
  // next Monday.
  EXPECT_FALSE(IstSerie(t));
  EXPECT_EQ(t.Beginn.Format(), "27.01.2027");
}

TEST_F(TerminSerieDlgTest, ChecksInvolvingTheRuleShowTheirMessageAndFocus) {
  struct Case {
    const char* what;
    CTermin termin;
    std::vector<Step> steps;  // ending in the press that brings the message
    std::string message;
    // The control that must have the focus once the message box is closed, so the user lands where
    // the mistake can be corrected.
    int focus;
  } cases[] = {
      {"the rule needs a start date", [] {
         CTermin t = Chorprobe();
         t.Beginn.Clear();
         return t;
       }(),
       {[](HWND d) { Click(d, IDC_TERMIN_WIEDERHOLUNG); }}, Message(IDS_DATUM_FALSCH), IDC_TERMIN_BEGINN},
      {"a start moved past the rule's end", [] {
         CSerienRegel r = Woechentlich();
         // Weekly from Wednesday 13.01. until 20.01. leaves two dates. A start on 21.01. lies
         // after the end, so no date is left and OK is refused.
         r.Bis = CDatum(20, 1, 2027);
         return Serie(r);
       }(),
       {[](HWND d) {
         Type(d, IDC_TERMIN_BEGINN, "21.1.2027");
         Click(d, IDOK);
       }},
       Message(IDS_SERIE_KEIN_TERMIN), IDC_TERMIN_WIEDERHOLUNG},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new dialog for each case, so that messages holds just the message of this case.
    Dialog dialog;
    int focus = 0;
    std::vector<Step> steps = c.steps;
    steps.push_back([](HWND box) { guitest::PressButton(box, IDOK); });
    // Runs in the appointment dialog, which must still be open after the message. Cancel then ends
    // it without running the check again.
    steps.push_back([&](HWND d) {
      focus = FocusId();
      Click(d, IDCANCEL);
    });
    ModalDriver driver(steps);
    dialog.LoadFrom(c.termin);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(driver.GaveUp());
    EXPECT_EQ(dialog.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(focus, c.focus);
  }
}

}  // namespace
