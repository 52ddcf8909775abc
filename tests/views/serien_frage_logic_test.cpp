// The question on one occurrence of a series: the answers each action
// offers, and what the appointment dialog opens on for each answer to a
// change.
#include "views/common/serien_frage_logic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SerienFrage, DoneOffersNoFollowingOnes) {
  using U = SerienUmfang;
  // The answers are compared as vectors, so their order counts as well as their presence: swapping
  // kAlle and kNurDieser in the logic fails this test.
  const struct {
    SerienAktion aktion;
    std::vector<SerienUmfang> antworten;
  } cases[] = {
      {SerienAktion::kAendern, {U::kNurDieser, U::kAlle, U::kDieserUndFolgende}},
      {SerienAktion::kLoeschen, {U::kNurDieser, U::kAlle, U::kDieserUndFolgende}},
      {SerienAktion::kErledigen, {U::kNurDieser, U::kAlle}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.aktion));
    EXPECT_EQ(SerienAntworten(c.aktion), c.antworten);
  }
}

// Every Monday from 11.01.2027, 9:00-10:30, with a reminder the Sunday
// before at 18:00.
struct Serie {
  CTermin termin;
  CSerienDaten daten;
  // Sets up the record first, then lets SetzeSerie put the rule into it and LeseSerie read it
  // back, so daten matches what termin itself stores. A constructor cannot use ASSERT_TRUE, which
  // returns from the function, so a failure here is reported but the test goes on.
  Serie() {
    termin.Init();
    termin.Nummer = 17;
    termin.Beginn = CDatum(11, 1, 2027);
    termin.Ende = termin.Beginn;
    termin.BeginnZeit = CZeit(9, 0);
    termin.EndeZeit = CZeit(10, 30);
    termin.SetText("Teamrunde");
    termin.Erinnerung = CDatum(10, 1, 2027);
    termin.ErinnerungZeit = CZeit(18, 0);
    CSerienRegel regel;
    regel.Frequenz = SerienFrequenz::kWoechentlich;
    EXPECT_TRUE(SetzeSerie(termin, regel, CDatum(1, 1, 2027)));
    EXPECT_TRUE(LeseSerie(termin, daten));
  }
};

TEST(SerienFrage, EachAnswerToAChangeOpensTheDialogOnWhatItReaches) {
  const Serie serie;
  // Two weeks after the first Monday. The reminder keeps its distance of one day, so an occurrence
  // on 25.01. is expected to remind on 24.01., while the series record stays at 11.01. and 10.01.
  const CDatum vorkommen(25, 1, 2027);
  const struct {
    const char* what;
    SerienUmfang umfang;
    std::string beginn, erinnerung;
    bool regelAenderbar;
  } cases[] = {
      {"this one alone: the occurrence, its rule locked", SerienUmfang::kNurDieser, "25.01.2027", "24.01.2027", false},
      {"the whole series: the series record", SerienUmfang::kAlle, "11.01.2027", "10.01.2027", true},
      {"this one and the following: the occurrence with the rule", SerienUmfang::kDieserUndFolgende, "25.01.2027",
       "24.01.2027", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The last argument is the exception stored for the occurrence; with nullptr the dialog's
    // values come from the series and the date alone.
    const SerienBearbeitung b = SerienBearbeitungFuer(c.umfang, serie.termin, serie.daten, vorkommen, nullptr);
    EXPECT_EQ(b.regelAenderbar, c.regelAenderbar);
    EXPECT_EQ(b.termin.Beginn.Format(), c.beginn);
    EXPECT_EQ(b.termin.Ende.Format(), c.beginn);
    EXPECT_EQ(b.termin.BeginnZeit.Format(), "09:00 Uhr");
    EXPECT_EQ(b.termin.GetText(), "Teamrunde");
    EXPECT_EQ(b.termin.Erinnerung.Format(), c.erinnerung);
    EXPECT_EQ(b.termin.Nummer, 17);
    // The dialog reads the rule from the record it gets.
    CSerienDaten daten;
    // Stops the test when no rule can be read, as the comparison below would then look at a rule
    // that was never filled in.
    ASSERT_TRUE(LeseSerie(b.termin, daten));
    EXPECT_TRUE(daten.Regel == serie.daten.Regel);
  }
}

TEST(SerienFrage, AnOccurrenceDoneOnItsOwnOpensDone) {
  const Serie serie;
  CSerienAusnahme ausnahme;
  ausnahme.Init();
  // The same number as termin.Nummer in Serie, which ties the exception to this series.
  ausnahme.Serie = 17;
  ausnahme.Datum = CDatum(25, 1, 2027);
  ausnahme.Erledigt = 1;
  // Erledigt is 0 in the series and 1 in the exception, so a 1 here can only have come from the
  // exception.
  const SerienBearbeitung b =
      SerienBearbeitungFuer(SerienUmfang::kNurDieser, serie.termin, serie.daten, ausnahme.Datum, &ausnahme);
  EXPECT_EQ(b.termin.Erledigt, 1);
  // The series itself is not done.
  EXPECT_EQ(SerienBearbeitungFuer(SerienUmfang::kAlle, serie.termin, serie.daten, ausnahme.Datum, &ausnahme)
                .termin.Erledigt,
            0);
}

}  // namespace
