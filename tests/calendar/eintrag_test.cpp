// A page's change reaches exactly the entry the user picked: found by its
// stable number wherever it lies, and only while it is what the page showed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/agenda.h"
#include "calendar/aufraeumen.h"
#include "calendar/data_files.h"
#include "calendar/eintrag.h"
#include "calendar/termin.h"
#include "storage/ini_profile.h"
#include "tests/support/record_fixtures.h"
#include "tests/support/test_support.h"

namespace {

class EintragTest : public DataFolderTest {
 protected:
  // The whole-day appointment as stored.
  CTermin Add(const std::string& text, const CDatum& day) {
    return ReadTermin(AddTermin({day, day, text, CZeit(), CZeit(), 1}));
  }
  // What a page shows of a day.
  std::vector<CAgendaEintrag> Day(const CDatum& day) {
    std::vector<CAgendaEintrag> entries;
    GetTagesEintraege(day, entries);
    return entries;
  }
  std::vector<std::string> Texts(const CDatum& day) {
    std::vector<std::string> texts;
    for (const CAgendaEintrag& e : Day(day)) texts.push_back(e.Text);
    return texts;
  }
  static CEintragRef Ref(const CAgendaEintrag& e) { return CEintragRef{e.Nummer, e.Dnr, e.Stand, e.Vorkommen}; }
  static bool Delete(CRecord& r) {
    r.Belegt = 0;
    return true;
  }

  const CDatum heute_{17, 12, 2026};
  const CDatum morgen_{18, 12, 2026};
};

// The page shows today's appointment; then the file is compacted under it
// (many free slots in front), so its old slot holds another appointment.
// Deleting what the page shows deletes that appointment and no other.
TEST_F(EintragTest, TheEntryShownIsChangedAfterACompactionMovedIt) {
  std::vector<CTermin> frei;
  for (int i = 0; i < 35; ++i) frei.push_back(Add("frei", morgen_));
  const CTermin neun = Add("9:00 Zahnarzt", heute_);
  for (int i = 0; i < 40; ++i) Add("später " + std::to_string(i), morgen_);
  for (CTermin& t : frei) {
    t.Belegt = 0;
    ASSERT_TRUE(t.WriteRecord());
  }
  const std::vector<CAgendaEintrag> shown = Day(heute_);
  ASSERT_EQ(shown.size(), 1u);
  ASSERT_EQ(shown[0].Dnr, 35);
  CTermin work;
  ASSERT_TRUE(TerminFile().Compact(work));

  CTermin deleted;
  EXPECT_EQ(AendereEintrag(TerminFile(), Ref(shown[0]), deleted, Delete), EintragStatus::kOk);
  EXPECT_EQ(deleted.Nummer, neun.Nummer);
  EXPECT_TRUE(Day(heute_).empty());
  EXPECT_EQ(Texts(morgen_).size(), 40u);
}

// Another program changed or deleted the entry since the page showed it:
// nothing is written, and the page is told.
TEST_F(EintragTest, AnEntryChangedElsewhereIsLeftAlone) {
  Add("Zahnarzt", heute_);
  Add("Friseur", heute_);
  const std::vector<CAgendaEintrag> shown = Day(heute_);
  ASSERT_EQ(shown.size(), 2u);

  CTermin elsewhere;
  ASSERT_TRUE(elsewhere.ReadAt(shown[0].Dnr));
  elsewhere.SetText("Zahnarzt, verschoben");
  ASSERT_TRUE(elsewhere.WriteRecord());
  CTermin gone;
  ASSERT_TRUE(gone.ReadAt(shown[1].Dnr));
  gone.Belegt = 0;
  ASSERT_TRUE(gone.WriteRecord());
  Add("Neu", heute_);

  CTermin r;
  for (const CAgendaEintrag& e : shown) {
    EXPECT_EQ(LeseEintrag(TerminFile(), Ref(e), r), EintragStatus::kGeaendert) << e.Text;
    EXPECT_EQ(AendereEintrag(TerminFile(), Ref(e), r, Delete), EintragStatus::kGeaendert) << e.Text;
  }
  EXPECT_EQ(Texts(heute_), (std::vector<std::string>{"Zahnarzt, verschoben", "Neu"}));

  // What the page shows now can be changed; a change that declines leaves
  // it as it is.
  const std::vector<CAgendaEintrag> now = Day(heute_);
  EXPECT_EQ(LeseEintrag(TerminFile(), Ref(now[0]), r), EintragStatus::kOk);
  EXPECT_EQ(r.GetText(), "Zahnarzt, verschoben");
  EXPECT_EQ(AendereEintrag(TerminFile(), Ref(now[0]), r, [](CRecord&) { return false; }), EintragStatus::kAbgelehnt);
  EXPECT_EQ(AendereEintrag(TerminFile(), Ref(now[0]), r, Delete), EintragStatus::kOk);
  EXPECT_EQ(Texts(heute_), (std::vector<std::string>{"Neu"}));
}

// At start an older program's appointments get their numbers before the
// first page is filled.
TEST_F(EintragTest, StartUpNumbersAppointmentsWithoutOne) {
  CTermin t = Add("alt", heute_);
  t.Nummer = 0;
  ASSERT_TRUE(TerminFile().UpdateAt(t.Dnr, t, [](CRecord& r) {
    static_cast<CTermin&>(r).Nummer = 0;
    return true;
  }) == CRecordFile::Update::kWritten);
  ASSERT_EQ(Day(heute_)[0].Nummer, 0);
  AufraeumenBeimStart();
  EXPECT_GT(Day(heute_)[0].Nummer, 0);
}

}  // namespace
