/*
 * Runs the search command in-process through RunCli and compares its exit status, output and error
 * text with what the stored entries should give. Fill puts appointments, a weekly series, a task,
 * a special day and an address book person into the fixture's folders, and the expected lines
 * describe those same entries. Output is compared whole, so a wrong order or one extra hit fails
 * as surely as a missing one. The error test then covers refused arguments, a locked data file and
 * a base folder that does not exist.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "calendar/data_files.h"
#include "calendar/serien_regel.h"
#include "platform/file.h"
#include "tests/support/adressbuch_fixture.h"
#include "tests/support/record_fixtures.h"
#include "tools/cli_commands.h"

namespace {

class CliSucheTest : public AdressbuchFolderTest {
 protected:
  // The folder options go in front of the command, so a case lists only its own arguments. A null
  // err means that the caller does not look at the error text.
  int Run(std::vector<std::string> args, std::string* out, std::string* err = nullptr) {
    args.insert(args.begin(), {"--base", base_, "--adressbuch", adressbuch_});
    std::ostringstream o, e;
    const int status = RunCli(args, o, e);
    *out = o.str();
    if (err) *err = e.str();
    return status;
  }

  // Appointments 1 (group 1), 2 (done) and the series 3; task 1; special
  // day 1; a person in the address book.
  void Fill() {
    AddTermin({CDatum(14, 5, 2026), CDatum(14, 5, 2026), "Zahnarzt Müller", CZeit(9, 0), CZeit(10, 0), 0, 0, 1});
    AddTermin({CDatum(20, 6, 2026), CDatum(20, 6, 2026), "Straßenfest", CZeit(), CZeit(), 1, 1});
    // regel_ must be parsed before AddSerie stores it, and the expected line of the series takes
    // its summary column from it later.
    ASSERT_EQ(RegelAusRRule("FREQ=WEEKLY;COUNT=3", CDatum(4, 1, 2027), regel_), SerienFehler::kKeiner);
    AddSerie({CDatum(4, 1, 2027), CDatum(4, 1, 2027), "Chor Übung", CZeit(19, 0), CZeit(21, 0)}, regel_);
    AddAufgabe({"Steuer Mueller", CDatum(1, 3, 2026), CDatum(), 0, 0, "Belege sammeln"});
    AddSpezialDay({"Oma Müller", CDatum(14, 5, 1950)});
    AddPerson("Paul Müller", CDatum(2, 2, 1980));
  }

  CSerienRegel regel_;
};

TEST_F(CliSucheTest, PrintsTheHitsByDateInTheAgendaFormat) {
  Fill();
  const std::string zahnarzt = "14.05.2026\t0\t09:00\t10:00\tZahnarzt Müller\t0xC0C0FF\t0x8080FF\t1\n";
  const std::string fest = "20.06.2026\t0\t\t\tStraßenfest\t0xFFFFFF\t0x80FF20\t2\n";
  const std::string chor = "04.01.2027\t0\t19:00\t21:00\tChor Übung\t0xFFFFFF\t0x8080FF\t3\t" +
                           RegelZusammenfassung(regel_, CDatum(4, 1, 2027)) + "\n";
  const std::string steuer = "01.03.2026\t3\t\t\tSteuer Mueller – Belege sammeln\t0x000000\t0x8080FF\t1\n";
  const std::string oma = "14.05.1950\t2\t\t\tOma Müller\t0x92EFF1\t0x80FF20\t1\n";
  const std::string paul = "02.02.1980\t1\t\t\tPaul Müller\t0x92EFF1\t0x80FF20\t-1\n";
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  // Umlaut, two-letter spelling and bare vowel match each other in either case, so "muller" finds
  // Müller and Mueller. Weekly with COUNT=3 gives 4, 11 and 18 January 2027, hence no hit from 1
  // February on. The special day of 1950 still falls into the 2026 range and keeps its original
  // date in the output.
  const Case cases[] = {
      {{"suche", "muller"}, oma + paul + steuer + zahnarzt},
      {{"suche", "MUELLER", "--art", "termine,geburtstage"}, paul + zahnarzt},
      {{"suche", "STRASSE", "--art", "termine"}, fest},
      {{"suche", "straße", "--offen"}, ""},
      {{"suche", "uebung"}, chor},
      {{"suche", "chor", "--von", "01.02.2027"}, ""},
      {{"suche", "chor", "--bis", "11.01.2027"}, chor},
      {{"suche", "müller", "--von", "01.01.2026", "--bis", "31.12.2026", "--art", "aufgaben,besondere"},
       oma + steuer},
      {{"suche", "belege", "steuer"}, steuer},
      {{"suche", "zahnarzt müller", "--von", "15.05.2026"}, ""},
      {{"suche", "xylophon"}, ""},
  };
  for (const Case& c : cases) {
    std::string out, err;
    EXPECT_EQ(Run(c.args, &out, &err), 0) << err;
    EXPECT_EQ(out, c.out) << ::testing::PrintToString(c.args);
  }
}

TEST_F(CliSucheTest, WrongCallsAndUnreadableData) {
  Fill();
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {{"suche"}, 2, "einen Suchtext"},
      {{"suche", "  "}, 2, "einen Suchtext"},
      {{"suche", "a", "--von", "1.1.26"}, 2, "Ungültiges Datum"},
      {{"suche", "a", "--bis", "31.02.2026"}, 2, "gibt es nicht"},
      {{"suche", "a", "--art", "notizen"}, 2, "Unbekannte Art \"notizen\""},
      {{"suche", "a", "--art", ""}, 2, "mindestens eine Art"},
      {{"suche", "a", "--von"}, 2, "fehlt der Wert"},
      {{"suche", "a", "--von", "02.01.2026", "--bis", "01.01.2026"}, 2, "vor seinem Beginn"},
      {{"suche", "a", "--farbe", "rot"}, 2, "Unbekannte Option \"--farbe\""},
  };
  for (const Case& c : cases) {
    std::string out, err;
    EXPECT_EQ(Run(c.args, &out, &err), c.status) << ::testing::PrintToString(c.args);
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find("lumidar-cli: " ), std::string::npos) << err;
    EXPECT_NE(err.find(c.err), std::string::npos) << err;
  }

  // A second handle on the file holds the lock, as another program would. With a timeout of 0 the
  // search gives up at once, and the normal timeout is put back afterwards.
  platform::File other;
  ASSERT_EQ(other.OpenReadWrite(TerminFile().GetFilePath()), platform::kCauseNone);
  ASSERT_TRUE(other.TryLock(0, 1));
  TerminFile().SetLockTimeoutForTesting(0);
  std::string out, err;
  EXPECT_EQ(Run({"suche", "müller"}, &out, &err), 1);
  EXPECT_NE(err.find("nicht vollständig gelesen"), std::string::npos) << err;
  TerminFile().SetLockTimeoutForTesting(CRecordFile::kLockTimeoutMs);
  other.Unlock(0, 1);

  // Called without Run, which would put the fixture's valid base folder in front.
  std::ostringstream o, e;
  EXPECT_EQ(RunCli({"--base", base_ + "/nirgends", "suche", "müller"}, o, e), 1);
  EXPECT_NE(e.str().find("existiert nicht"), std::string::npos);
}

}  // namespace
