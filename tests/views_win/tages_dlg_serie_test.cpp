// The day page with a series: its occurrence carries its date to the day
// view (which draws the series mark), and change, delete and done on it go
// through the series question to what the answer names.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "calendar/agenda.h"
#include "calendar/serie.h"
#include "calendar/serien_regel.h"
#include "tests/views_win/day_page_fixture.h"

namespace guitest {
namespace {

// Every Thursday from 05.03.2026, 19:00-20:00, beside a single appointment
// on Thursday 12.03.2026.
class DaySeriesTest : public DayPageTest {
 protected:
  void SetUp() override {
    DayPageTest::SetUp();
    CSerienRegel regel;
    regel.Frequenz = SerienFrequenz::kWoechentlich;
    serie_ = AddSerie({CDatum(5, 3, 2026), CDatum(5, 3, 2026), "Chor", CZeit(19, 0), CZeit(20, 0)}, regel);
    AddTermin({CDatum(12, 3, 2026), CDatum(12, 3, 2026), "Zahnarzt", CZeit(9, 0), CZeit(10, 0)});
  }
  // The appointments on a day as the pages see them.
  static std::vector<std::string> OnDay(const CDatum& date) {
    std::vector<CAgendaEintrag> entries;
    GetTagesEintraege(date, entries);
    std::vector<std::string> out;
    for (const CAgendaEintrag& e : entries) out.push_back(e.Text);
    return out;
  }

  int serie_ = -1;
};

TEST_F(DaySeriesTest, AnOccurrenceCarriesItsDateToTheDayView) {
  Open(CDatum(12, 3, 2026));
  ASSERT_GE(IndexOf("Chor"), 0);
  ASSERT_GE(IndexOf("Zahnarzt"), 0);
  EXPECT_EQ(View().Entry(IndexOf("Chor")).Vorkommen.Format(), "12.03.2026");
  EXPECT_TRUE(View().Entry(IndexOf("Zahnarzt")).Vorkommen.IsEmpty());
}

TEST_F(DaySeriesTest, CommandsOnAnOccurrenceAskTheSeriesQuestionFirst) {
  Open(CDatum(12, 3, 2026));
  ShowRow(30);
  // Done on this one alone.
  editors_.onSerie = [](SerienAktion, SerienUmfang& umfang) {
    umfang = SerienUmfang::kNurDieser;
    return true;
  };
  ClickEntry(IndexOf("Chor"));
  Command(ID_TERMIN_ERLEDIGT);
  EXPECT_EQ(View().Entry(IndexOf("Chor")).Vorkommen.Format(), "12.03.2026");
  CSerienDaten daten;
  ASSERT_TRUE(LeseSerie(ReadTermin(serie_), daten));
  CAusnahmen ausnahmen;
  ASSERT_TRUE(ausnahmen.Load());
  EXPECT_TRUE(VorkommenErledigt(daten, ausnahmen.Find(ReadTermin(serie_).Nummer, CDatum(12, 3, 2026)),
                                CDatum(12, 3, 2026)));
  // Changed alone: the dialog with the rule locked, a single appointment.
  editors_.onVorkommen = [](CTermin& t) {
    t.SetText("Chor (Generalprobe)");
    return true;
  };
  ClickEntry(IndexOf("Chor"));
  Command(ID_TERMIN_AENDERN);
  ASSERT_EQ(editors_.vorkommen.size(), 1u);
  EXPECT_EQ(editors_.vorkommen[0].Beginn.Format(), "12.03.2026");
  EXPECT_TRUE(editors_.termine.empty());
  ASSERT_GE(IndexOf("Chor (Generalprobe)"), 0);
  EXPECT_TRUE(View().Entry(IndexOf("Chor (Generalprobe)")).Vorkommen.IsEmpty());
  // The question was the only one: no message box on the way.
  EXPECT_TRUE(page_->messages.empty());
  // The next week keeps the series; deleting it there and after ends it.
  EXPECT_EQ(OnDay(CDatum(19, 3, 2026)), std::vector<std::string>{"Chor"});
  Open(CDatum(19, 3, 2026));
  ShowRow(30);
  editors_.onSerie = [](SerienAktion, SerienUmfang& umfang) {
    umfang = SerienUmfang::kDieserUndFolgende;
    return true;
  };
  ClickEntry(IndexOf("Chor"));
  Command(ID_TERMIN_LOESCHEN);
  EXPECT_EQ(IndexOf("Chor"), -1);
  EXPECT_EQ(OnDay(CDatum(26, 3, 2026)), std::vector<std::string>{});
  EXPECT_EQ(OnDay(CDatum(5, 3, 2026)), std::vector<std::string>{"Chor"});
  EXPECT_EQ(editors_.fragen, (std::vector<SerienAktion>{SerienAktion::kErledigen, SerienAktion::kAendern,
                                                        SerienAktion::kLoeschen}));
  EXPECT_TRUE(page_->messages.empty());
}

}  // namespace
}  // namespace guitest
