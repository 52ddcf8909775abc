#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "platform/file.h"
#include "tests/calendar/adressbuch_fixture.h"
#include "tools/cli_commands.h"

namespace {

struct Result {
  int status;
  std::string out;
  std::string err;
};

class CliTest : public AdressbuchFolderTest {
 protected:
  Result Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--base", base_, "--adressbuch", adressbuch_});
    std::ostringstream out, err;
    int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
  }

  // 14.05.2026 is Christi Himmelfahrt; an appointment with a time, a done
  // whole-day one, a birthday from the address book and a special day.
  void FillDay() {
    CTermin a;
    a.Init();
    a.Beginn.Set(14, 5, 2026);
    a.Ende = a.Beginn;
    a.BeginnZeit.Set(9, 0);
    a.EndeZeit.Set(10, 0);
    a.SetText("Zahnarzt");
    a.Gruppe = 1;
    a.Erinnerung.Set(14, 5, 2026);
    a.ErinnerungZeit.Set(8, 0);
    ASSERT_TRUE(a.AddRecord());
    CTermin b;
    b.Init();
    b.Beginn.Set(14, 5, 2026);
    b.Ende = b.Beginn;
    b.Ganztags = 1;
    b.Erledigt = 1;
    b.SetText("Ausflug\tmit Tab");
    ASSERT_TRUE(b.AddRecord());
    AddPerson("Paul", CDatum(14, 5, 1980));
    CSpezialDay s;
    s.Init();
    s.SetName("Anna");
    s.Datum.Set(14, 5, 2000);
    ASSERT_TRUE(s.AddRecord());
  }
};

TEST_F(CliTest, AgendaPrintsEveryEntryOfTheDateInOrder) {
  FillDay();
  Result r = Run({"agenda", "14.05.2026"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "1\t\t\tChristi Himmelfahrt\t0xA0D2D2\t0x80FF20\t-1\n"
            "0\t09:00\t10:00\tZahnarzt\t0xC0C0FF\t0x8080FF\t0\n"
            "0\t\t\tAusflug mit Tab\t0xFFFFFF\t0x80FF20\t1\n"
            "1\t\t\t46. Geburtstag Paul\t0x92EFF1\t0x80FF20\t-1\n"
            "2\t\t\t26. Geburtstag Anna\t0x92EFF1\t0x80FF20\t0\n");
  EXPECT_EQ(Run({"agenda", "15.05.2026"}).out, "");
}

// One flipped bit in the first byte of a slot: the entry shows on the first
// run and the file holds 1 there afterwards.
TEST_F(CliTest, AgendaShowsEntriesWithADamagedFirstByteAtOnce) {
  FillDay();
  for (const char* name : {"termin.dat", "days.dat"}) {
    std::vector<unsigned char> bytes = ReadBytes(name);
    bytes.at(0) = 3;
    WriteBytes(name, bytes);
  }
  Result r = Run({"agenda", "14.05.2026"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "1\t\t\tChristi Himmelfahrt\t0xA0D2D2\t0x80FF20\t-1\n"
            "0\t09:00\t10:00\tZahnarzt\t0xC0C0FF\t0x8080FF\t0\n"
            "0\t\t\tAusflug mit Tab\t0xFFFFFF\t0x80FF20\t1\n"
            "1\t\t\t46. Geburtstag Paul\t0x92EFF1\t0x80FF20\t-1\n"
            "2\t\t\t26. Geburtstag Anna\t0x92EFF1\t0x80FF20\t0\n");
  EXPECT_EQ(ReadBytes("termin.dat").at(0), 1);
  EXPECT_EQ(ReadBytes("days.dat").at(0), 1);
}

TEST_F(CliTest, MonthBusyAndBirthdays) {
  FillDay();
  Result month = Run({"month", "05.2026"});
  EXPECT_EQ(month.status, 0) << month.err;
  EXPECT_NE(month.out.find("14.05.2026\t14.05.2026\t0\t540\tZahnarzt\t0xC0C0FF\t0\t0\n"), std::string::npos)
      << month.out;
  EXPECT_NE(month.out.find("14.05.2026\t14.05.2026\t0\t\tAusflug mit Tab\t0xFFFFFF\t1\t1\n"), std::string::npos);
  EXPECT_EQ(month.out.rfind("14.05.2026\t14.05.2026\t2\t\t26. Geburtstag Anna\t0x92EFF1\t0\t0\n"),
            month.out.size() - std::string("14.05.2026\t14.05.2026\t2\t\t26. Geburtstag Anna\t0x92EFF1\t0\t0\n").size());

  Result busy = Run({"busy", "2026"});
  EXPECT_EQ(busy.out, "14.05.\t3\n");
  Result birthdays = Run({"birthdays"});
  EXPECT_EQ(birthdays.out, "0\tPaul\t14.05.1980\n");
}

TEST_F(CliTest, NextReminderByTheGivenTimeAndCleanup) {
  EXPECT_EQ(Run({"next-reminder"}).out, "none\n");
  SetAdressbuchFolderOverride(&adressbuch_);
  FillDay();
  EXPECT_EQ(Run({"--today", "14.05.2026", "--now", "07:59", "next-reminder"}).out,
            "14.05.2026\t08:00\t0\t0\tpending\n");
  EXPECT_EQ(Run({"--today", "14.05.2026", "--now", "08:00", "next-reminder"}).out, "14.05.2026\t08:00\t0\t0\tdue\n");

  EXPECT_EQ(Run({"--today", "14.05.2026", "cleanup", "1"}).out, "0\n");
  EXPECT_EQ(Run({"--today", "15.05.2026", "cleanup", "1"}).out, "1\n");
  EXPECT_EQ(Run({"--today", "15.05.2026", "agenda", "14.05.2026"}).out.find("Ausflug"), std::string::npos);
}

TEST_F(CliTest, WrongCallsGiveAGermanMessageAndStatusTwo) {
  const std::vector<std::vector<std::string>> calls = {
      {},
      {"frobnicate"},
      {"agenda"},
      {"agenda", "31.02.2026"},
      {"agenda", "1.1.26"},
      {"agenda", "1.1.2026", "extra"},
      {"month", "13.2026"},
      {"holidays", "20x6"},
      {"cleanup", "0"},
      {"cleanup", "-5"},
      {"--today", "morgen", "agenda", "1.1.2026"},
      {"--now", "24:00", "next-reminder"},
      {"--bogus", "1", "agenda", "1.1.2026"},
      {"--base"},
  };
  for (const auto& call : calls) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCli(call, out, err), 2) << ::testing::PrintToString(call);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("lumidar-cli: "), std::string::npos);
  }
  std::ostringstream out, err;
  RunCli({"cleanup", "0"}, out, err);
  EXPECT_EQ(err.str(), "lumidar-cli: Der Zeitraum muss mindestens 1 Tag betragen.\n");
}

TEST_F(CliTest, MissingDataFolderIsReportedAndNotCreated) {
  const std::string nowhere = base_ + "/nirgends";
  std::ostringstream out, err;
  EXPECT_EQ(RunCli({"--base", nowhere, "agenda", "1.1.2026"}, out, err), 1);
  EXPECT_NE(err.str().find("existiert nicht"), std::string::npos);
  EXPECT_FALSE(platform::DirectoryExists(nowhere));
}

TEST_F(CliTest, HelpExplainsTheCommandsInGerman) {
  std::ostringstream out, err;
  EXPECT_EQ(RunCli({"--help"}, out, err), 0);
  for (const char* word : {"agenda", "month", "holidays", "busy", "birthdays", "next-reminder", "cleanup", "--base",
                           "--today", "--now", "--adressbuch", "Rückgabewert"})
    EXPECT_NE(out.str().find(word), std::string::npos) << word;
}

}  // namespace
