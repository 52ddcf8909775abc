/*
 * Drives the command-line tool in-process through RunCli and checks exit status, output, error
 * text and, for commands that change data, the records or bytes left in the file. The fixture's
 * Run adds the folder options, while tests about the base folder or the global options call RunCli
 * directly. Status 2 stands for a call that is wrong in itself or names something that is not
 * there, status 1 for data or folders that cannot be used. Several tests build on state left by
 * their earlier calls, such as the numbers handed out by add, so the order of calls within a test
 * matters. Later tests cover series and calendar import and export on the same fixture.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "calendar/data_files.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "platform/file.h"
#include "tests/support/adressbuch_fixture.h"
#include "tests/support/record_fixtures.h"
#include "tools/cli_commands.h"

namespace {

struct Result {
  int status;
  std::string out;
  std::string err;
};

class CliTest : public AdressbuchFolderTest {
 protected:
  // Arguments are taken by value because the folder options are inserted in front of them. They
  // must precede the command, where a test's own --today and --now then follow them.
  Result Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--base", base_, "--adressbuch", adressbuch_});
    std::ostringstream out, err;
    int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
  }

  // 14.05.2026 is Christi Himmelfahrt; an appointment with a time, a done
  // whole-day one, a birthday from the address book and a special day. The
  // appointments get the stable numbers 1 and 2, the special day 1.
  void FillDay() {
    const CDatum day(14, 5, 2026);
    // The last two values set a reminder for the same day at 08:00, an hour before the start. It
    // is the only reminder in this data, which the reminder tests rely on.
    AddTermin({day, day, "Zahnarzt", CZeit(9, 0), CZeit(10, 0), 0, 0, 1, -1, day, CZeit(8, 0)});
    // The tab in the text would split the tab-separated output into an extra column; the agenda is
    // expected to print a space in its place.
    AddTermin({day, day, "Ausflug\tmit Tab", CZeit(), CZeit(), 1, 1});
    AddPerson("Paul", CDatum(14, 5, 1980));
    AddSpezialDay({"Anna", CDatum(14, 5, 2000)});
  }
};

TEST_F(CliTest, AgendaPrintsEveryEntryOfTheDateInOrder) {
  FillDay();
  Result r = Run({"agenda", "14.05.2026"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The comparison of the whole text fixes the order as well: holiday, timed appointment,
  // whole-day appointment, address book birthday, special day. The ages follow from the years,
  // 2026 - 1980 = 46 and 2026 - 2000 = 26. The last column is the number usable with done and
  // delete, and -1 marks entries that have none.
  EXPECT_EQ(r.out,
            "1\t\t\tChristi Himmelfahrt\t0xA0D2D2\t0x80FF20\t-1\n"
            "0\t09:00\t10:00\tZahnarzt\t0xC0C0FF\t0x8080FF\t1\n"
            "0\t\t\tAusflug mit Tab\t0xFFFFFF\t0x80FF20\t2\n"
            "1\t\t\t46. Geburtstag Paul\t0x92EFF1\t0x80FF20\t-1\n"
            "2\t\t\t26. Geburtstag Anna\t0x92EFF1\t0x80FF20\t1\n");
  EXPECT_EQ(Run({"agenda", "15.05.2026"}).out, "");
}

// One flipped bit in the first byte of a slot: the entry shows on the first
// run and the file holds 1 there afterwards.
TEST_F(CliTest, AgendaShowsEntriesWithADamagedFirstByteAtOnce) {
  FillDay();
  for (const char* name : {"termin.dat", "days.dat"}) {
    std::vector<unsigned char> bytes = ReadBytes(name);
    // An occupied slot starts with 1; flipping its second bit gives 3. Only slot 0 of each file is
    // damaged, which holds "Zahnarzt" in one and "Anna" in the other.
    bytes.at(0) = 3;
    WriteBytes(name, bytes);
  }
  Result r = Run({"agenda", "14.05.2026"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "1\t\t\tChristi Himmelfahrt\t0xA0D2D2\t0x80FF20\t-1\n"
            "0\t09:00\t10:00\tZahnarzt\t0xC0C0FF\t0x8080FF\t1\n"
            "0\t\t\tAusflug mit Tab\t0xFFFFFF\t0x80FF20\t2\n"
            "1\t\t\t46. Geburtstag Paul\t0x92EFF1\t0x80FF20\t-1\n"
            "2\t\t\t26. Geburtstag Anna\t0x92EFF1\t0x80FF20\t1\n");
  // Reading alone has to repair the file: no writing command ran between the damage and this
  // check.
  EXPECT_EQ(ReadBytes("termin.dat").at(0), 1);
  EXPECT_EQ(ReadBytes("days.dat").at(0), 1);
}

TEST_F(CliTest, MonthBusyAndBirthdays) {
  FillDay();
  Result month = Run({"month", "05.2026"});
  EXPECT_EQ(month.status, 0) << month.err;
  // The start time is printed in minutes since midnight, 9 * 60 = 540, and the column stays empty
  // for a whole-day entry. The two last columns are the done flag and the number.
  EXPECT_NE(month.out.find("14.05.2026\t14.05.2026\t0\t540\tZahnarzt\t0xC0C0FF\t0\t1\n"), std::string::npos)
      << month.out;
  EXPECT_NE(month.out.find("14.05.2026\t14.05.2026\t0\t\tAusflug mit Tab\t0xFFFFFF\t1\t2\n"), std::string::npos);
  // The last occurrence must begin exactly one line length before the end of the output, which
  // proves that the special day is the final line.
  EXPECT_EQ(month.out.rfind("14.05.2026\t14.05.2026\t2\t\t26. Geburtstag Anna\t0x92EFF1\t0\t1\n"),
            month.out.size() - std::string("14.05.2026\t14.05.2026\t2\t\t26. Geburtstag Anna\t0x92EFF1\t0\t1\n").size());

  Result busy = Run({"busy", "2026"});
  // The busy count is 3 although the agenda lists five entries for the same day, so the two
  // outputs must not be expected to agree.
  EXPECT_EQ(busy.out, "14.05.\t3\n");
  Result birthdays = Run({"birthdays"});
  EXPECT_EQ(birthdays.out, "0\tPaul\t14.05.1980\n");
}

TEST_F(CliTest, NextReminderByTheGivenTimeAndCleanup) {
  // Asked before FillDay, while there is no appointment that could have a reminder.
  EXPECT_EQ(Run({"next-reminder"}).out, "none\n");
  SetAdressbuchFolderOverride(&adressbuch_);
  FillDay();
  // One minute decides between the two states: at 07:59 the 08:00 reminder is pending, and at
  // exactly 08:00 it is already due.
  EXPECT_EQ(Run({"--today", "14.05.2026", "--now", "07:59", "next-reminder"}).out,
            "14.05.2026\t08:00\t0\t1\tpending\n");
  EXPECT_EQ(Run({"--today", "14.05.2026", "--now", "08:00", "next-reminder"}).out, "14.05.2026\t08:00\t0\t1\tdue\n");

  // A period of 1 day spares what ended today and takes it one day later. Both appointments end on
  // 14.05.2026, yet only one is removed, the done "Ausflug"; the open one stays.
  EXPECT_EQ(Run({"--today", "14.05.2026", "cleanup", "1"}).out, "0\n");
  EXPECT_EQ(Run({"--today", "15.05.2026", "cleanup", "1"}).out, "1\n");
  EXPECT_EQ(Run({"--today", "15.05.2026", "agenda", "14.05.2026"}).out.find("Ausflug"), std::string::npos);
}

TEST_F(CliTest, WrongCallsGiveAGermanMessageAndStatusTwo) {
  // Faults in the global options, the command name, the number of arguments and their values all
  // lead to the same status. "1.1.26" fails for its two-digit year, while "1.1.2026" is a valid
  // date and is refused only for the extra argument after it.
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
  // Passed without the fixture's folders, so the empty call and the lone "--base" reach RunCli
  // exactly as written. The wrong call has to be recognised before any data is needed.
  for (const auto& call : calls) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCli(call, out, err), 2) << ::testing::PrintToString(call);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("lumidar-cli: "), std::string::npos);
  }
  std::ostringstream out, err;
  // Run once more because the loop checks only the prefix, while this message is compared in full.
  RunCli({"cleanup", "0"}, out, err);
  EXPECT_EQ(err.str(), "lumidar-cli: Der Zeitraum muss mindestens 1 Tag betragen.\n");
}

TEST_F(CliTest, MissingDataFolderIsReportedAndNotCreated) {
  const std::string nowhere = base_ + "/nirgends";
  std::ostringstream out, err;
  EXPECT_EQ(RunCli({"--base", nowhere, "agenda", "1.1.2026"}, out, err), 1);
  EXPECT_NE(err.str().find("existiert nicht"), std::string::npos);
  // A mistyped base folder must not come into being through a mere query.
  EXPECT_FALSE(platform::DirectoryExists(nowhere));
}

TEST_F(CliTest, HelpExplainsTheCommandsInGerman) {
  std::ostringstream out, err;
  EXPECT_EQ(RunCli({"--help"}, out, err), 0);
  for (const char* word : {"agenda", "month", "holidays", "busy", "birthdays", "next-reminder", "cleanup", "--base",
                           "--today", "--now", "--adressbuch", "Rückgabewert", "add", "--von", "--bis", "--ganztags",
                           "--bis-datum", "--gruppe", "done", "--offen", "delete", "suche", "--art"})
    EXPECT_NE(out.str().find(word), std::string::npos) << word;
}

// ---- add, done, delete ----------------------------------------------------------

// The printed number is the new slot; the record holds what the appointment
// dialog stores for the same values, with the record's defaults elsewhere.
TEST_F(CliTest, AddStoresTheAppointmentAsTheDialogDoes) {
  struct Case {
    std::vector<std::string> args;
    CDatum ende;
    CZeit von, bis;
    int ganztags, gruppe;
    std::string text;
  };
  // The cases cover the rules that fill in values: an end day without times makes the entry
  // whole-day, equal start and end times are accepted, "9:05" needs no leading zero, and "--" lets
  // a text begin with dashes. Options may stand before or after the date. The text of 79
  // characters is the longest one allowed.
  const Case cases[] = {
      {{"add", "24.12.2026", "--von", "18:00", "--bis", "20:30", "--gruppe", "3", "Bescherung"},
       CDatum(24, 12, 2026), CZeit(18, 0), CZeit(20, 30), 0, 3, "Bescherung"},
      {{"add", "--ganztags", "24.12.2026", "Heiligabend bei Müllers"},
       CDatum(24, 12, 2026), CZeit(), CZeit(), 1, 0, "Heiligabend bei Müllers"},
      {{"add", "24.12.2026", "--bis-datum", "02.01.2027", "--gruppe", "99", "Urlaub – Ostsee €"},
       CDatum(2, 1, 2027), CZeit(), CZeit(), 1, 99, "Urlaub – Ostsee €"},
      {{"add", "24.12.2026", "--von", "9:05", "--bis", "9:05", "--", "--kein Schalter"},
       CDatum(24, 12, 2026), CZeit(9, 5), CZeit(9, 5), 0, 0, "--kein Schalter"},
      {{"add", "24.12.2026", "--ganztags", std::string(79, 'x')},
       CDatum(24, 12, 2026), CZeit(), CZeit(), 1, 0, std::string(79, 'x')},
  };
  // Appended one after the other, numbered from 1.
  int expectedSlot = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Result r = Run(c.args);
    ASSERT_EQ(r.status, 0) << r.err;
    // Slots count from 0 and the printed numbers from 1, so the first add writes slot 0 and prints
    // 1.
    EXPECT_EQ(r.out, std::to_string(expectedSlot + 1) + "\n");
    // The increment happens after the slot is read, so from here on expectedSlot equals the number
    // of the record just read. In the first round slot 0 is read and Nummer is compared with 1.
    const CTermin t = ReadTermin(expectedSlot++);
    EXPECT_EQ(t.Nummer, expectedSlot);
    EXPECT_EQ(t.Belegt, 1);
    EXPECT_EQ(t.Beginn, CDatum(24, 12, 2026));
    EXPECT_EQ(t.Ende, c.ende);
    EXPECT_EQ(t.BeginnZeit, c.von);
    EXPECT_EQ(t.EndeZeit, c.bis);
    EXPECT_EQ(t.Ganztags, c.ganztags);
    EXPECT_EQ(t.Gruppe, c.gruppe);
    EXPECT_EQ(t.GetText(), c.text);
    EXPECT_EQ(t.Erledigt, 0);
    EXPECT_EQ(t.Symbol, -1);
    // None of the calls passes --today, so this date depends on a current day set outside this
    // test.
    EXPECT_EQ(t.Erstellt, CDatum(10, 5, 2026));
    EXPECT_TRUE(t.Erinnerung.IsEmpty());
  }
  // What a script sees next.
  EXPECT_EQ(Run({"agenda", "24.12.2026"}).out,
            "0\t18:00\t20:30\tBescherung\t0xFFCCC0\t0x8080FF\t1\n"
            "0\t\t\tHeiligabend bei Müllers\t0xFFFFFF\t0x8080FF\t2\n"
            "0\t\t\tUrlaub – Ostsee €\t0xFFFFFF\t0x8080FF\t3\n"
            "0\t09:05\t09:05\t--kein Schalter\t0xFFFFFF\t0x8080FF\t4\n"
            "0\t\t\t" + std::string(79, 'x') + "\t0xFFFFFF\t0x8080FF\t5\n");
}

// A wrong call stores nothing: the file is not even created.
TEST_F(CliTest, AddRejectsWhatTheDialogRejects) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Most cases sit right at a limit: the days just before 2000 and just after 2099, minute 60,
  // group 100 against the allowed 99, and 80 characters against 79. "9:59" must be compared with
  // "10:00" as a time, since as plain text it would sort after it. The "-1" after --gruppe is read
  // as its value and not as another option.
  const Case cases[] = {
      {{"add"}, "erwartet ein Datum und einen Text"},
      {{"add", "24.12.2026", "--ganztags"}, "kurze Notiz"},
      {{"add", "24.12.2026", "--ganztags", ""}, "kurze Notiz"},
      {{"add", "30.02.2026", "--ganztags", "x"}, "gibt es nicht"},
      {{"add", "31.12.1999", "--ganztags", "x"}, "vor dem Jahr 2000"},
      {{"add", "01.01.2100", "--ganztags", "x"}, "nach dem Jahr 2099"},
      {{"add", "24.12.2026", "x"}, "Uhrzeit des Termins"},
      {{"add", "24.12.2026", "--von", "10:00", "x"}, "Beginn und Ende"},
      {{"add", "24.12.2026", "--von", "10:00", "--bis", "9:59", "x"}, "Endzeit 9:59 liegt vor der Startzeit"},
      {{"add", "24.12.2026", "--von", "10:60", "--bis", "11:00", "x"}, "Ungültige Uhrzeit \"10:60\""},
      {{"add", "24.12.2026", "--von", "10:00", "--bis", "11:00", "--ganztags", "x"}, "keine Uhrzeiten"},
      {{"add", "24.12.2026", "--bis-datum", "23.12.2026", "x"}, "Endtag 23.12.2026 liegt vor dem Beginn"},
      {{"add", "24.12.2026", "--bis-datum", "01.01.2100", "x"}, "nach dem Jahr 2099"},
      {{"add", "24.12.2026", "--ganztags", "--gruppe", "100", "x"}, "Unbekannte Gruppe \"100\""},
      {{"add", "24.12.2026", "--ganztags", "--gruppe", "-1", "x"}, "Unbekannte Gruppe \"-1\""},
      {{"add", "24.12.2026", "--ganztags", "--gruppe"}, "fehlt der Wert"},
      {{"add", "24.12.2026", "--ganztags", "--farbe", "3", "x"}, "Unbekannte Option \"--farbe\""},
      {{"add", "24.12.2026", "--ganztags", "x", "y"}, "Anführungszeichen"},
      {{"add", "24.12.2026", "--ganztags", std::string(80, 'x')}, "80 Zeichen lang; erlaubt sind höchstens 79"},
      // 79 characters, 80 bytes in UTF-8 but 79 in the file: allowed, see above;
      // 80 characters with an umlaut are not.
      {{"add", "24.12.2026", "--ganztags", "ä" + std::string(79, 'x')}, "80 Zeichen lang"},
      {{"add", "24.12.2026", "--ganztags", "Schneemann ☃"}, "Windows-1252"},
      // An overlong NUL would have cut the stored text after "vor".
      {{"add", "24.12.2026", "--ganztags", "vor\xC0\x80nach"}, "Windows-1252"},
      {{"add", "24.12.2026", "--ganztags", "zwei\nZeilen"}, "Zeilenumbrüche"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    Result r = Run(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("lumidar-cli: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  // This check holds only because FillDay is not called here; its appointments would have created
  // the file.
  EXPECT_FALSE(platform::FileExists(TerminFile().GetFilePath()));
}

TEST_F(CliTest, DoneAndDeleteChangeOnlyTheNamedAppointment) {
  SetAdressbuchFolderOverride(&adressbuch_);
  FillDay();  // number 1 "Zahnarzt" with a reminder at 08:00, number 2 done
  ASSERT_EQ(Run({"add", "15.05.2026", "--ganztags", "Dritter"}).out, "3\n");
  // Taken after the add, so the comparison below covers all three records.
  const std::vector<unsigned char> before = ReadBytes("termin.dat");

  Result done = Run({"done", "1", "14.05.2026"});
  EXPECT_EQ(done.status, 0) << done.err;
  EXPECT_EQ(done.out, "");
  CTermin zahnarzt = ReadTermin(0);
  EXPECT_EQ(zahnarzt.Erledigt, 1);
  // As in the dialog: the done flag leaves the reminder alone.
  EXPECT_EQ(zahnarzt.Erinnerung, CDatum(14, 5, 2026));
  // The date is optional for an appointment that does not repeat; when given, as in the call
  // above, it serves as a check that the number still means the same entry.
  EXPECT_EQ(Run({"done", "1", "--offen"}).status, 0);
  EXPECT_EQ(ReadTermin(0).Erledigt, 0);
  // Back where it started: no other byte of the file changed.
  EXPECT_EQ(ReadBytes("termin.dat"), before);

  // Confirms that the reminder is still active before the delete. Without this step, "none"
  // afterwards would not show that the delete was what removed it.
  EXPECT_EQ(Run({"--today", "14.05.2026", "--now", "07:00", "next-reminder"}).out, "14.05.2026\t08:00\t0\t1\tpending\n");
  Result deleted = Run({"delete", "1", "14.05.2026"});
  EXPECT_EQ(deleted.status, 0) << deleted.err;
  // Deleting clears the occupied mark and leaves the other records in their slots, so slots 1 and
  // 2 can be read as before.
  EXPECT_EQ(ReadTermin(0).Belegt, 0);
  EXPECT_EQ(ReadTermin(1).Belegt, 1);
  EXPECT_EQ(ReadTermin(2).Belegt, 1);
  EXPECT_EQ(Run({"--today", "14.05.2026", "--now", "07:00", "next-reminder"}).out, "none\n");
  EXPECT_EQ(Run({"agenda", "14.05.2026"}).out.find("Zahnarzt"), std::string::npos);
}

// The number a script holds may be stale or wrong: nothing is written then.
TEST_F(CliTest, DoneAndDeleteRefuseANumberThatIsNotTheAppointmentMeant) {
  FillDay();  // appointments 1 and 2 on 14.05.2026, special day 1 "Anna"
  // Makes number 2 a stale one that was valid a moment ago, in contrast to 3, which was never
  // given out.
  ASSERT_EQ(Run({"delete", "2"}).status, 0);
  const std::vector<unsigned char> before = ReadBytes("termin.dat");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Number 1 is both the appointment "Zahnarzt" and the special day "Anna", so the date 14.05.2000
  // plays the case of a number taken from the wrong kind of entry. -1 gets a message of its own
  // because the agenda prints it for holidays and birthdays. A real number with a wrong date is
  // answered with the text and date of the entry found, so the user can see the mix-up.
  const Case cases[] = {
      {{"done", "2"}, "keinen Termin mit der Nummer 2 (gelöscht?)"},
      {{"delete", "2", "14.05.2026"}, "keinen Termin mit der Nummer 2"},
      {{"done", "3"}, "keinen Termin mit der Nummer 3"},
      {{"delete", "123456789"}, "keinen Termin mit der Nummer 123456789"},
      {{"done", "1", "15.05.2026"}, "Der Termin 1 liegt nicht am 15.05.2026 (\"Zahnarzt\", 14.05.2026)"},
      {{"delete", "1", "14.05.2000"}, "liegt nicht am 14.05.2000"},
      {{"done", "0"}, "Ungültige Nummer \"0\""},
      {{"done", "-1"}, "Feiertage und Geburtstage"},
      {{"done", "x"}, "Ungültige Nummer \"x\""},
      {{"done"}, "erwartet die Nummer eines Termins"},
      {{"delete", "1", "14.05.2026", "extra"}, "erwartet die Nummer eines Termins"},
      {{"delete", "1", "--offen"}, "Unbekannte Option \"--offen\" für delete"},
      {{"done", "1", "31.02.2026"}, "gibt es nicht"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    Result r = Run(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  // One comparison after the loop is enough, since a write by any of the refused calls would still
  // show in the bytes.
  EXPECT_EQ(ReadBytes("termin.dat"), before);
}

// A number names one appointment for good: a compaction that moves it, or
// one that deletes the appointments before it, changes nothing about that,
// and a deleted appointment's number is never given again.
TEST_F(CliTest, NumbersFollowTheAppointmentThroughACompaction) {
  for (const char* text : {"Erster", "Zweiter", "Dritter"})
    ASSERT_EQ(Run({"add", "15.05.2026", "--ganztags", text}).status, 0);
  ASSERT_EQ(Run({"delete", "1"}).status, 0);
  ASSERT_EQ(Run({"delete", "2"}).status, 0);
  CTermin work;
  // Compaction drops the two deleted records and moves the third from slot 2 to slot 0, so that
  // number and position no longer agree.
  ASSERT_TRUE(TerminFile().Compact(work));
  ASSERT_EQ(TerminFile().GetRecordCount(), 1);  // "Dritter" now in slot 0

  Result done = Run({"done", "3", "15.05.2026"});
  EXPECT_EQ(done.status, 0) << done.err;
  EXPECT_EQ(ReadTermin(0).GetText(), "Dritter");
  EXPECT_EQ(ReadTermin(0).Erledigt, 1);
  EXPECT_EQ(Run({"agenda", "15.05.2026"}).out, "0\t\t\tDritter\t0xFFFFFF\t0x80FF20\t3\n");
  // Slot 0 is occupied again, by number 3. A lookup by position would find "Dritter" here and
  // succeed instead of refusing.
  EXPECT_EQ(Run({"done", "1"}).status, 2);
  // One record is left, so counting records would give 2 and reuse a number; the next number has
  // to follow the highest one ever given out.
  EXPECT_EQ(Run({"add", "16.05.2026", "--ganztags", "Vierter"}).out, "4\n");
}

// A block another program keeps locked past the timeout: what was read is
// only part of the file, and the companion says so with status 1 instead of
// printing a part as if it were all.
TEST_F(CliTest, ACommandThatCannotReadABlockExitsWithOne) {
  FillDay();
  platform::File other;
  ASSERT_EQ(other.OpenReadWrite(TerminFile().GetFilePath()), platform::kCauseNone);
  // Locking a single byte at the start of the file through a second handle is enough to make the
  // block unreadable for the commands.
  ASSERT_TRUE(other.TryLock(0, 1));
  // The commands would otherwise wait out the normal timeout, once or more per call. The changed
  // value sits in the shared file object, so it is set back after the loop.
  TerminFile().SetLockTimeoutForTesting(0);
  // Only the first list names its type: the loop deduces the element type from it, and the bare
  // lists after it are converted. The cleanup is among the calls because deleting on the basis of
  // a partial read must be refused too.
  for (const std::vector<std::string>& call :
       {std::vector<std::string>{"agenda", "14.05.2026"}, {"month", "05.2026"}, {"busy", "2026"}, {"next-reminder"},
        {"cleanup", "1"}}) {
    Result r = Run(call);
    EXPECT_EQ(r.status, 1) << call[0];
    EXPECT_NE(r.err.find("nicht vollständig gelesen"), std::string::npos) << call[0] << ": " << r.err;
  }
  TerminFile().SetLockTimeoutForTesting(CRecordFile::kLockTimeoutMs);
  other.Unlock(0, 1);
  // The same command succeeds once the lock is gone, so the failures came from the lock and not
  // from the data.
  EXPECT_EQ(Run({"agenda", "14.05.2026"}).status, 0);
}

TEST_F(CliTest, ChangesNeedTheDataFolder) {
  const std::string nowhere = base_ + "/nirgends";
  for (const std::vector<std::string>& call :
       {std::vector<std::string>{"add", "1.1.2026", "--ganztags", "x"}, {"done", "1"}, {"delete", "1"}}) {
    // Built by hand because Run would add the fixture's existing folder as the base.
    std::vector<std::string> args = {"--base", nowhere};
    args.insert(args.end(), call.begin(), call.end());
    std::ostringstream out, err;
    EXPECT_EQ(RunCli(args, out, err), 1) << call[0];
    EXPECT_NE(err.str().find("existiert nicht"), std::string::npos);
  }
  EXPECT_FALSE(platform::DirectoryExists(nowhere));
}

// A base folder without "daten" (the folder the build ships): the commands
// that write start the data folder there, the ones that read say it is
// missing and leave the base folder as it was. A base folder that does not
// exist is never created.
// A copy by hand, listed with what it holds, and restored after a change;
// the cleanup takes its own copy before it deletes.
TEST_F(CliTest, BackupsAreMadeListedAndRestored) {
  FillDay();
  // The name of the copy is made from the given day and time, so 14.05.2026 at 09:30 becomes
  // 2026-05-14_0930. Fixed values for both keep the names below predictable.
  const Result made = Run({"--today", "14.05.2026", "--now", "09:30", "backup"});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_NE(made.out.find("2026-05-14_0930\n"), std::string::npos) << made.out;
  EXPECT_EQ(Run({"backups"}).out, "2026-05-14_0930\t14.05.2026 09:30\tvon Hand\t2\t0\t1\n");

  ASSERT_EQ(Run({"delete", "1"}).status, 0);
  EXPECT_EQ(Run({"agenda", "14.05.2026"}).out.find("Zahnarzt"), std::string::npos);
  // Restoring first saves the current state under its own time, 10:00, so a mistaken restore can
  // itself be undone.
  const Result restored = Run({"--today", "14.05.2026", "--now", "10:00", "restore", "2026-05-14_0930"});
  ASSERT_EQ(restored.status, 0) << restored.err;
  EXPECT_NE(Run({"agenda", "14.05.2026"}).out.find("Zahnarzt"), std::string::npos);

  EXPECT_EQ(Run({"--today", "15.05.2026", "--now", "07:00", "cleanup", "1"}).out, "1\n");
  // The newest copy comes first. The first count is that of the appointments: 2 by hand, 1 before
  // the restore because "Zahnarzt" was deleted then, and 2 again before the cleanup, which proves
  // that the copy was made before anything was removed.
  EXPECT_EQ(Run({"backups"}).out,
            "2026-05-15_0700\t15.05.2026 07:00\tvor dem Aufräumen\t2\t0\t1\n"
            "2026-05-14_1000\t14.05.2026 10:00\tvor dem Wiederherstellen\t1\t0\t1\n"
            "2026-05-14_0930\t14.05.2026 09:30\tvon Hand\t2\t0\t1\n");

  // A wrong number of arguments is a wrong call with status 2, while a well-formed name without a
  // complete copy behind it gives status 1.
  struct Case {
    std::vector<std::string> call;
    int status;
    const char* message;
  } wrong[] = {
      {{"backup", "a", "b"}, 2, "lumidar-cli: "},
      {{"restore"}, 2, "lumidar-cli: "},
      {{"restore", "2020-01-01_0000"}, 1, "keine vollständige Sicherung"},
  };
  for (const Case& c : wrong) {
    SCOPED_TRACE(c.call[0]);
    const Result r = Run(c.call);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST_F(CliTest, WritingCommandsStartTheDataFolderAndReadingOnesReportItMissing) {
  struct Case {
    std::vector<std::string> call;
    int status;
    const char* out;      // expected output, nullptr: any
    const char* message;  // part of the error text, nullptr: no data folder message
    bool created;
  };
  // The add case must stay first, because its folder is read again after the loop. The holidays
  // need no data folder and succeed without one. A restore starts the data folder even though it
  // then fails for want of a copy.
  const Case cases[] = {
      {{"add", "1.1.2026", "--ganztags", "Neujahrsbesuch"}, 0, nullptr, nullptr, true},
      {{"cleanup", "30"}, 0, "0\n", nullptr, true},
      // Nothing to change in an empty file: a wrong number, not a missing folder.
      {{"done", "1"}, 2, "", nullptr, true},
      {{"delete", "1", "1.1.2026"}, 2, "", nullptr, true},
      {{"agenda", "1.1.2026"}, 1, "", "existiert nicht", false},
      {{"month", "01.2026"}, 1, "", "existiert nicht", false},
      {{"busy", "2026"}, 1, "", "existiert nicht", false},
      {{"next-reminder"}, 1, "", "existiert nicht", false},
      {{"birthdays"}, 1, "", "existiert nicht", false},
      {{"holidays", "2026"}, 0, nullptr, nullptr, false},
      {{"backup"}, 1, "", "existiert nicht", false},
      {{"backups"}, 1, "", "existiert nicht", false},
      {{"restore", "2026-01-01_0000"}, 1, "", "keine vollständige Sicherung", true},
  };
  int folder = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call[0]);
    // A new base folder for each case, since a data folder started by one command would change the
    // result of the next.
    const std::string fresh = base_ + "/ausgeliefert" + std::to_string(folder++);
    ASSERT_TRUE(platform::CreateFolder(fresh));
    std::vector<std::string> args = {"--base", fresh, "--adressbuch", adressbuch_};
    args.insert(args.end(), c.call.begin(), c.call.end());
    std::ostringstream out, err;
    EXPECT_EQ(RunCli(args, out, err), c.status) << err.str();
    if (c.out) {
      EXPECT_EQ(out.str(), c.out);
    }
    if (c.message) {
      EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
      // Searching backwards from position 0 can match only at the very start, so this tests that
      // the message begins with the program's name.
      EXPECT_EQ(err.str().rfind("lumidar-cli: ", 0), 0u) << err.str();
    } else {
      // Messages about the base or data folder contain "ordner", so its absence shows that the
      // command failed, if at all, for another reason.
      EXPECT_EQ(err.str().find("ordner"), std::string::npos) << err.str();
    }
    EXPECT_EQ(platform::DirectoryExists(fresh + "/daten"), c.created);
  }
  // What add stored in the new folder is there for the next reader.
  std::ostringstream out, err;
  // ausgeliefert0 is the folder of the first case, the add. The reading command succeeds here
  // because that add has started the data folder.
  EXPECT_EQ(RunCli({"--base", base_ + "/ausgeliefert0", "agenda", "1.1.2026"}, out, err), 0) << err.str();
  EXPECT_NE(out.str().find("Neujahrsbesuch"), std::string::npos) << out.str();

  // A base folder that does not exist is a mistyped one: nothing is created.
  const std::string nowhere = base_ + "/nirgends";
  std::ostringstream out2, err2;
  EXPECT_EQ(RunCli({"--base", nowhere, "cleanup", "30"}, out2, err2), 1);
  EXPECT_NE(err2.str().find("Der Basisordner"), std::string::npos) << err2.str();
  EXPECT_FALSE(platform::DirectoryExists(nowhere));
}

}  // namespace

// A series is added with its rule, listed by its occurrences (the series'
// number and the date each starts on), and changed one occurrence at a
// time or as a whole.
TEST_F(CliTest, SeriesAreAddedListedAndChangedByOccurrence) {
  // The lists for January are compared whole, so no holiday, such as New Year's Day, may add a
  // line of its own.
  ShowHolidays({});
  // UNTIL includes its day: Mondays and Wednesdays from 4 to 13 January 2027 give the 4th, 6th,
  // 11th and 13th, four occurrences under the single number 1.
  Result add = Run({"add", "04.01.2027", "--von", "19:00", "--bis", "21:00", "--regel",
                    "FREQ=WEEKLY;BYDAY=MO,WE;UNTIL=20270113", "Chor"});
  ASSERT_EQ(add.status, 0) << add.err;
  ASSERT_EQ(add.out, "1\n");
  EXPECT_EQ(Run({"agenda", "06.01.2027"}).out, "0\t19:00\t21:00\tChor\t0xFFFFFF\t0x8080FF\t1\t06.01.2027\n");
  Result month = Run({"month", "01.2027"});
  // The start is 19 * 60 = 1140 minutes. The extra last column holds the date of the occurrence,
  // which done and delete need beside the number.
  EXPECT_EQ(month.out,
            "04.01.2027\t04.01.2027\t0\t1140\tChor\t0xFFFFFF\t0\t1\t04.01.2027\n"
            "06.01.2027\t06.01.2027\t0\t1140\tChor\t0xFFFFFF\t0\t1\t06.01.2027\n"
            "11.01.2027\t11.01.2027\t0\t1140\tChor\t0xFFFFFF\t0\t1\t11.01.2027\n"
            "13.01.2027\t13.01.2027\t0\t1140\tChor\t0xFFFFFF\t0\t1\t13.01.2027\n");
  EXPECT_EQ(Run({"busy", "2027"}).out, "04.01.\t1\n06.01.\t1\n11.01.\t1\n13.01.\t1\n");

  // Both commands touch one occurrence only: the 6th disappears, the 11th changes to the second
  // colour of a done entry, and the 13th stays as it was.
  EXPECT_EQ(Run({"delete", "1", "06.01.2027"}).status, 0);
  EXPECT_EQ(Run({"done", "1", "11.01.2027"}).status, 0);
  EXPECT_EQ(Run({"agenda", "06.01.2027"}).out, "");
  EXPECT_EQ(Run({"agenda", "11.01.2027"}).out, "0\t19:00\t21:00\tChor\t0xFFFFFF\t0x80FF20\t1\t11.01.2027\n");
  EXPECT_EQ(Run({"agenda", "13.01.2027"}).out, "0\t19:00\t21:00\tChor\t0xFFFFFF\t0x8080FF\t1\t13.01.2027\n");

  const std::vector<unsigned char> before = ReadBytes("termin.dat");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // A bare delete is refused because it could mean one occurrence or the whole series. The 5th is
  // a Tuesday and was never part of the rule, whereas the 6th was and has been deleted above; both
  // get the same answer. COUNT and UNTIL exclude each other, and an UNTIL before the first day
  // leaves no occurrence at all.
  const Case refused[] = {
      {{"delete", "1"}, "wiederholt sich"},
      {{"done", "1", "05.01.2027"}, "hat am 05.01.2027 keinen Termin"},
      {{"delete", "1", "06.01.2027"}, "hat am 06.01.2027 keinen Termin"},
      {{"add", "04.01.2027", "--ganztags", "--regel", "FREQ=HOURLY", "X"}, "„HOURLY“"},
      {{"add", "04.01.2027", "--ganztags", "--regel", "FREQ=WEEKLY;BYHOUR=9", "X"}, "BYHOUR"},
      {{"add", "04.01.2027", "--ganztags", "--regel", "FREQ=DAILY;COUNT=2;UNTIL=20270201", "X"}, "COUNT"},
      {{"add", "04.01.2027", "--ganztags", "--regel", "FREQ=DAILY;UNTIL=20261231", "X"}, "Wiederholungsregel"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    Result r = Run(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  EXPECT_EQ(ReadBytes("termin.dat"), before);

  // With --serie the intent is clear, and the remaining occurrences vanish together with the one
  // marked done.
  EXPECT_EQ(Run({"delete", "1", "--serie"}).status, 0);
  EXPECT_EQ(Run({"month", "01.2027"}).out, "");
}

TEST_F(CliTest, ASeriesStartOutOfStepIsMovedAndSaid) {
  ShowHolidays({});
  // 06.01.2027 is a Wednesday.
  Result add = Run({"add", "06.01.2027", "--ganztags", "--regel", "FREQ=MONTHLY;BYDAY=-1FR", "Bericht"});
  // The shifted start is a notice and not a failure, so the status is 0 although the error stream
  // has text. -1FR means the last Friday: in January 2027 the Fridays are the 1st, 8th, 15th, 22nd
  // and 29th, so the series starts on the 29th instead of the 6th.
  ASSERT_EQ(add.status, 0) << add.err;
  EXPECT_NE(add.err.find("Der erste Termin der Serie ist am Freitag, 29.01.2027."), std::string::npos) << add.err;
  EXPECT_EQ(Run({"agenda", "26.02.2027"}).out, "0\t\t\tBericht\t0xFFFFFF\t0x8080FF\t1\t26.02.2027\n");
}

namespace {

// Adds a helper that writes calendar files into the fixture's base folder, and inherits Run from
// CliTest.
class CliIcsTest : public CliTest {
 protected:
  // Uses EXPECT because the ASSERT macros of GoogleTest work only in functions that return void.
  // The path comes back even after a failed write.
  std::string Datei(const std::string& name, const std::string& text) {
    const std::string path = base_ + "/" + name;
    platform::File f;
    EXPECT_EQ(f.Create(path), platform::kCauseNone);
    EXPECT_EQ(f.WriteAt(0, text.data(), text.size()), platform::kCauseNone);
    return path;
  }
};

TEST_F(CliIcsTest, ImportPrintsTheReportAndExportWritesTheEntries) {
  const std::string ics =
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:x1\r\nDTSTART;VALUE=DATE:20270105\r\n"
      "SUMMARY:Inventur\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
  const std::string path = Datei("a.ics", ics);
  Result r = Run({"import", path});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Neu: 1, geändert: 0, unverändert: 0, übersprungen: 0\n");
  // The second import of the same file must recognise the entry and count it as unchanged instead
  // of storing it twice.
  r = Run({"import", path});
  EXPECT_EQ(r.out, "Neu: 0, geändert: 0, unverändert: 1, übersprungen: 0\n");

  r = Run({"export", "--von", "01.01.2027", "--bis", "31.01.2027"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("UID:x1\r\n"), std::string::npos);
  EXPECT_NE(r.out.find("SUMMARY:Inventur\r\n"), std::string::npos);
  // With --von alone the range is open at its end. The entry of 5 January lies before 1 February
  // and is left out.
  EXPECT_EQ(Run({"export", "--von", "01.02.2027"}).out.find("Inventur"), std::string::npos);

  const std::string ziel = base_ + "/aus.ics";
  r = Run({"export", ziel});
  EXPECT_EQ(r.status, 0) << r.err;
  // With a file name the calendar goes to the file and nothing is printed; without one, as above,
  // it is the output itself.
  EXPECT_EQ(r.out, "");
  uint64_t size = 0;
  EXPECT_TRUE(platform::GetFileSize(ziel, &size));
  EXPECT_GT(size, 100u);
}

TEST_F(CliIcsTest, ExitCodes) {
  struct Fall {
    std::vector<std::string> args;
    int status;
  };
  const std::string kaputt = Datei("k.ics", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:nein\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
  const std::string leer = Datei("l.ics", "kein Kalender");
  // Wrong arguments give 2, also for a range whose end lies before its start whichever option
  // comes first. A missing file, one whose only entry has an unreadable date and one that is no
  // calendar give 1. The final export runs with no entries stored and still succeeds.
  const Fall faelle[] = {
      {{"import"}, 2},
      {{"import", "a", "b"}, 2},
      {{"export", "--von", "32.01.2027"}, 2},
      {{"export", "--bis", "01.01.2027", "--von", "02.01.2027"}, 2},
      {{"export", "--x"}, 2},
      {{"export", "a", "b"}, 2},
      {{"import", base_ + "/fehlt.ics"}, 1},
      {{"import", kaputt}, 1},
      {{"import", leer}, 1},
      {{"export"}, 0},
  };
  for (const Fall& f : faelle) {
    const Result r = Run(f.args);
    EXPECT_EQ(r.status, f.status) << f.args[0] << " " << (f.args.size() > 1 ? f.args[1] : "") << ": " << r.err;
  }
}

}  // namespace
