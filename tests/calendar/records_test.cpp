/*
 * Checks how appointments, tasks, special days and groups are kept on disk and which texts are
 * derived from them. The record tests store an entry and compare the raw bytes, or write raw bytes
 * and read them as an entry, so a field that moves shows up at once. Texts are UTF-8 in the
 * program and one byte per character in the files. The group table is checked in the same way
 * through Serialize and Deserialize, including files that end too early.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "calendar/adress_geburtstag.h"
#include "calendar/aufgabe.h"
#include "calendar/data_files.h"
#include "calendar/current_date.h"
#include "calendar/gruppen_tabelle.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "platform/clock.h"
#include "storage/record_file.h"
#include "tests/support/test_support.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Writes consecutive bytes from the offset on. at() throws if a value would fall outside the
// buffer, so a wrong offset cannot spoil other memory.
void Put(Bytes& b, size_t offset, std::initializer_list<int> values) {
  for (int v : values) b.at(offset++) = static_cast<unsigned char>(v);
}

class CalendarRecords : public DataFolderTest {
 protected:
  // Init takes the creation date of an appointment and the first day of a task from today, so the
  // expected dates depend on this clock.
  platform::ScopedClock clock_{platform::LocalTime{2026, 12, 15, 11, 30, 0}};
};

TEST_F(CalendarRecords, EachKindMeasuresItsStoredSize) {
  CTermin t;
  CAufgabe a;
  CSpezialDay s;
  CAdressGeburtstag g;
  const std::pair<CRecord*, int> kinds[] = {{&t, 144}, {&a, 288}, {&s, 80}, {&g, 57}};
  for (const auto& k : kinds) {
    CRecordFile f;
    // Init is told the expected size, and GetRecordSize must agree with it. The empty message list
    // afterwards shows that no kind caused a complaint.
    EXPECT_TRUE(f.Init(*k.first, 1024, "x.dat", static_cast<uint32_t>(k.second)));
    EXPECT_EQ(f.GetRecordSize(), k.second);
  }
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_EQ(TerminFile().GetRecordSize(), 144);
  EXPECT_EQ(AufgabenFile().GetRecordSize(), 288);
  EXPECT_EQ(DaysFile().GetRecordSize(), 80);
}

TEST_F(CalendarRecords, AppointmentIsStoredInItsLayout) {
  CTermin t;
  t.Init();
  EXPECT_EQ(t.Erstellt, CDatum(15, 12, 2026));
  EXPECT_EQ(t.Symbol, -1);
  EXPECT_EQ(t.Gruppe, 0);
  t.Beginn.Set(31, 12, 2026);
  t.BeginnZeit.Set(9, 30);
  t.Ende.Set(31, 12, 2026);
  t.EndeZeit.Set(10, 0);
  t.SetText("Zahnarzt Müller");
  t.Gruppe = 3;
  t.Erledigt = 1;
  t.Erinnerung.Set(30, 12, 2026);
  ASSERT_TRUE(t.AddRecord());

  // A date takes four bytes: day, month and the year with its low byte first, so EA 07 is 0x07EA =
  // 2026. A time is one byte for the hour and one for the minute. Bytes not set here must be zero
  // in the file.
  Bytes expected(144, 0);
  Put(expected, 0, {1, 1, 0, 0, 0, 0, 0, 0, 0});  // the first stable number
  Put(expected, 9, {15, 12, 0xEA, 0x07});   // Erstellt
  Put(expected, 13, {31, 12, 0xEA, 0x07});  // Beginn
  Put(expected, 17, {9, 30});
  Put(expected, 19, {31, 12, 0xEA, 0x07});
  Put(expected, 23, {10, 0});
  const char text[] = "Zahnarzt M\xFCller";
  // The text is stored in the code page, with ü as the single byte FC. The terminator is not
  // copied, because the zeroed buffer already provides it.
  std::memcpy(&expected[25], text, sizeof text - 1);
  // These three bytes are the symbol, where -1 becomes FF, the group, and a byte of flags whose
  // lowest bit means done.
  Put(expected, 105, {0xFF, 3, 0x01});
  Put(expected, 108, {30, 12, 0xEA, 0x07});
  // An hour of FF marks a time that is not set, here the one of the reminder.
  Put(expected, 112, {0xFF, 0});
  EXPECT_EQ(ReadBytes("termin.dat"), expected);
}

TEST_F(CalendarRecords, ForeignImageReadsAndWritesBackUnchanged) {
  Bytes image(144, 0);
  Put(image, 0, {1, 7, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
  Put(image, 9, {1, 2, 0xD0, 0x07});
  Put(image, 13, {31, 2, 0xE8, 0x07});  // a stored 31.02.2024 stays so
  Put(image, 17, {0xFF, 0});
  Put(image, 19, {2, 3, 0xE8, 0x07});
  Put(image, 23, {0xFF, 0});
  // Ten bytes are copied: six letters, the terminator and three more behind it. GetText stops at
  // the terminator, but writing back must keep the rest.
  std::memcpy(&image[25], "Urlaub\0xyz", 10);  // bytes after the terminator
  Put(image, 105, {5, 99, 0x02});
  // Fills the tail of the record with bytes that differ from each other, so that a lost or shifted
  // one shows in the final comparison.
  for (int i = 114; i < 144; ++i) image[i] = static_cast<unsigned char>(i);
  WriteBytes("termin.dat", image);

  CTermin t;
  ASSERT_TRUE(t.ReadAt(0));
  EXPECT_EQ(t.Beginn.GetStoredDay(), 31);
  // The stored day stays 31, while the date shown is limited to the month's last day, the 29th in
  // the leap year 2024.
  EXPECT_EQ(t.Beginn.Format(), "29.02.2024");
  EXPECT_TRUE(t.Ganztags);
  EXPECT_TRUE(t.IsMehrtaegig());
  EXPECT_EQ(t.GetText(), "Urlaub");
  EXPECT_EQ(t.Extern, -1);
  ASSERT_TRUE(t.WriteRecord());
  EXPECT_EQ(ReadBytes("termin.dat"), image);
}

TEST_F(CalendarRecords, UndecodableDateKeepsTheDefaultNotTheLastRecordsValue) {
  Bytes first(144, 0), second(144, 0);
  Put(first, 0, {1});
  Put(first, 13, {5, 5, 0xEA, 0x07});
  Put(second, 0, {1});
  Put(second, 13, {5, 13, 0xEA, 0x07});  // month 13
  Bytes both(first.size() + second.size());
  std::copy(first.begin(), first.end(), both.begin());
  std::copy(second.begin(), second.end(), both.begin() + static_cast<std::ptrdiff_t>(first.size()));
  WriteBytes("termin.dat", both);
  // One object reads both records. Without a reset before the second is decoded, its invalid month
  // would leave 05.05.2026 in place, and the entry would show a date belonging to another.
  CTermin t;
  std::vector<std::string> begins;
  while (t.NextRecord()) begins.push_back(t.Beginn.Format());
  EXPECT_EQ(begins, (std::vector<std::string>{"05.05.2026", ""}));
}

TEST_F(CalendarRecords, WholeDayAppointmentHasNoTimesWhateverIsStored) {
  CTermin t;
  t.Init();
  t.BeginnZeit.Set(10, 0);
  t.EndeZeit.Set(11, 0);
  t.Ganztags = 1;
  EXPECT_TRUE(t.GetBeginnZeit().IsNone());
  EXPECT_TRUE(t.GetEndeZeit().IsNone());
  // The times were only hidden and not erased, so they return when the whole-day mark is taken
  // off.
  t.Ganztags = 0;
  EXPECT_EQ(t.GetBeginnZeit(), CZeit(10, 0));
}

TEST_F(CalendarRecords, TaskTextsFollowTheStorageRules) {
  CAufgabe a;
  a.Init();
  EXPECT_EQ(a.AnzeigenAb, CDatum(15, 12, 2026));
  EXPECT_TRUE(a.ErledigenBis.IsEmpty());
  // A line break shows as " – ": the lines do not run together.
  struct Case {
    const char* typed;
    const char* stored;
  } notes[] = {
      {"Zeile eins\r\nZeile zwei\nEnde", "Zeile eins – Zeile zwei – Ende"},
      {"Bäume\r\nSüßigkeiten", "Bäume – Süßigkeiten"},
      {"Bäume  \r\n\r\n  Süßigkeiten\r\n", "Bäume – Süßigkeiten"},
      {"\r\nvorne", "vorne"},
      {"ohne Umbruch", "ohne Umbruch"},
      {"\r\n\r\n", ""},
  };
  // Several breaks in a row, with the blanks around them, become one dash. Breaks at the start or
  // end leave nothing, so a note made only of breaks is empty.
  for (const Case& c : notes) {
    SCOPED_TRACE(c.typed);
    a.SetNotiz(c.typed);
    EXPECT_EQ(a.GetNotiz(), c.stored);
  }
  // Stored as the code page holds it: no line break, the dash one byte.
  a.SetNotiz("a\r\nb");
  EXPECT_EQ(std::string(a.Notiz, 5), std::string("a \x96 b", 5));
  // Longer texts are cut to leave room for the terminator: 199 characters for a note and 39 for a
  // name.
  a.SetNotiz(std::string(250, 'n'));
  EXPECT_EQ(a.GetNotiz().size(), 199u);
  a.SetName(std::string(45, 'a'));
  EXPECT_EQ(a.GetName().size(), 39u);
  a.SetName("Übung");
  EXPECT_EQ(a.GetName(), "Übung");
  EXPECT_EQ(static_cast<unsigned char>(a.Name[0]), 0xDC);
  ASSERT_TRUE(a.AddRecord());
  EXPECT_EQ(ReadBytes("aufgaben.dat").size(), 288u);
}

TEST(TaskSymbols, SymbolAndMarkupFollowDoneAndImportant) {
  // Done decides the symbol before important does, so a task that is both shows 125. In the markup
  // the two are independent: bold stands for not done, red for important.
  struct Case {
    int wichtig, erledigt, symbol;
    const char* markup;
  } cases[] = {{0, 0, -1, "<b>Post"}, {1, 0, 126, "<b><red>Post"}, {0, 1, 125, "Post"}, {1, 1, 125, "<red>Post"}};
  for (const Case& c : cases) {
    CAufgabe a;
    a.Init();
    a.SetName("Post");
    a.Wichtig = c.wichtig;
    a.Erledigt = c.erledigt;
    EXPECT_EQ(a.GetSymbol(), c.symbol);
    EXPECT_EQ(a.GetMarkupText(), c.markup);
  }
}

TEST(SpecialDayTexts, AgeFollowsTheShownYear) {
  // The number is the shown year minus the stored one, 2026 - 1980 = 46, and never falls below 0,
  // as the year 2030 shows. Type 2 has no count, and without a date only the name remains.
  struct Case {
    int typ;
    int year;
    int shownYear;
    const char* text;
  } cases[] = {
      {0, 1980, 2026, "46. Geburtstag Anna"}, {0, 2026, 2026, "0. Geburtstag Anna"},
      {0, 2030, 2026, "0. Geburtstag Anna"},  {1, 2001, 2026, "25. Hochzeitstag Anna"},
      {2, 2001, 2026, "Anna"},                {0, 0, 2026, "Anna"},  // no date
  };
  for (const Case& c : cases) {
    CSpezialDay s;
    s.Init();
    s.SetName("Anna");
    s.Typ = c.typ;
    if (c.year) s.Datum.Set(10, 5, c.year);
    EXPECT_EQ(s.GetDisplayText(c.shownYear), c.text);
  }
  CSpezialDay s;
  s.Init();
  EXPECT_EQ(s.GetSymbol(), -1);
  s.Erinnerung.Set(1, 1, 2027);
  EXPECT_EQ(s.GetSymbol(), 59);
}

TEST(AddressBirthdayTexts, AgeCountsFromTodayAndIsAtLeastOne) {
  platform::ScopedClock clock({2026, 3, 1, 8, 0, 0});
  // Only the years count: on 1 March 2026 the birthday in July is still ahead, yet the text
  // already says 46. Someone born this year gets 1, where CSpezialDay would show 0.
  CAdressGeburtstag g;
  g.Init();
  SetTextField(g.Name, 40, "Paul", 4);
  g.Datum.Set(20, 7, 1980);
  EXPECT_EQ(g.GetDisplayText(), "46. Geburtstag Paul");
  g.Datum.Set(20, 7, 2026);
  EXPECT_EQ(g.GetDisplayText(), "1. Geburtstag Paul");
}

// Groups.

TEST(GroupTable, DefaultsAndOutOfRangeIndex) {
  CGruppenTabelle g;
  EXPECT_EQ(g.GetName(0), "Normal");
  EXPECT_EQ(g.GetName(3), "Geschäftlich");
  EXPECT_EQ(g.GetFarbe(4), 0x92EFF1u);
  EXPECT_EQ(g.GetFarbe(1), 0xC0C0FFu);
  EXPECT_EQ(g.GetName(5), "Termingruppe 6");
  // The default name counts from 1, so index 99 is group 100. An index outside 0 to 99 gives the
  // name and colour of group 0.
  EXPECT_EQ(g.GetName(99), "Termingruppe 100");
  EXPECT_EQ(g.GetName(100), "Normal");
  EXPECT_EQ(g.GetFarbe(-1), 0xFFFFFFu);
}

TEST(GroupTable, ArchiveFormatUsesTheShortAndLongLengthForms) {
  CGruppenTabelle g;
  g.SetName(0, "Ä");
  g.SetFarbe(0, 0x00112233);
  g.SetName(1, std::string(300, 'x'));
  const std::string bytes = g.Serialize();
  // One byte of length, the letter Ä as C4, then the colour in four bytes with the lowest first.
  // Group 1 therefore starts at offset 6.
  EXPECT_EQ(bytes.substr(0, 6), std::string("\x01\xC4\x33\x22\x11\x00", 6));
  // A name too long for the one-byte length is marked by FF, followed by two bytes with the low
  // one first: 0x012C = 300.
  EXPECT_EQ(bytes.substr(6, 3), std::string("\xFF\x2C\x01", 3));
  CGruppenTabelle back;
  ASSERT_TRUE(back.Deserialize(bytes));
  EXPECT_EQ(back.GetName(0), "Ä");
  EXPECT_EQ(back.GetName(1), std::string(300, 'x'));
  EXPECT_EQ(back.GetFarbe(0), 0x00112233u);
}

TEST(GroupTable, ReadsWideStringsIntoTheAnsiCodePage) {
  std::string bytes;
  // "Bär" as a wide archived string: 0xFF, 0xFFFE, length 3, UTF-16LE.
  bytes += std::string("\xFF\xFE\xFF\x03" "B\0\xE4\0r\0", 10);
  bytes += std::string("\x01\x02\x03\x00", 4);
  CGruppenTabelle g;
  EXPECT_FALSE(g.Deserialize(bytes));  // only one group: short file
  // The first group is kept although Deserialize reported failure.
  EXPECT_EQ(g.GetName(0), "Bär");
  EXPECT_EQ(g.GetFarbe(0), 0x030201u);
}

// A damaged or foreign file may set the colour's high byte; the colour read
// has none, and the stored bytes are saved back as they were.
TEST(GroupTable, ColourWithAHighByteReadsAsItsColourAndSavesUnchanged) {
  std::string bytes;
  // The literal is split before the a, which would otherwise be taken as another digit of the hex
  // escape.
  for (int i = 0; i < CGruppenTabelle::kCount; ++i) bytes += std::string("\x01" "a" "\x33\x22\x11\xFF", 6);
  CGruppenTabelle g;
  ASSERT_TRUE(g.Deserialize(bytes));
  EXPECT_EQ(g.GetFarbe(0), 0x00112233u);
  EXPECT_EQ(g.GetFarbe(99), 0x00112233u);
  EXPECT_EQ(g.Serialize(), bytes);
}

class GroupFile : public DataFolderTest {};

TEST_F(GroupFile, SaveAndLoadRoundTripAndMissingFileGivesDefaults) {
  CGruppenTabelle g;
  // A missing file is no error: Load returns true and the table holds its defaults.
  ASSERT_TRUE(g.Load());
  EXPECT_EQ(g.GetName(2), "Privat");
  g.SetName(7, "Sport");
  g.SetFarbe(7, 0x00ABCDEF);
  ASSERT_TRUE(g.Save());
  CGruppenTabelle back;
  // Gives the group a name that Load has to overwrite, so the check cannot pass on a value already
  // there.
  back.SetName(7, "anders");
  ASSERT_TRUE(back.Load());
  EXPECT_EQ(back.GetName(7), "Sport");
  EXPECT_EQ(back.GetFarbe(7), 0x00ABCDEFu);
  EXPECT_EQ(back.GetName(8), "Termingruppe 9");
}

TEST_F(GroupFile, DamagedFileKeepsWhatWasReadAndDefaultsTheRest) {
  CGruppenTabelle g;
  for (int i = 0; i < 100; ++i) g.SetName(i, "G" + std::to_string(i));
  const std::string full = g.Serialize();
  size_t tenth = 0;
  // Adds up the stored size of the first ten groups: a length byte, the name and four bytes of
  // colour. "G0" to "G9" take 7 bytes each, so the cut falls at 70.
  for (int i = 0; i < 10; ++i) tenth += 1 + g.GetAnsiName(i).size() + 4;

  struct Case {
    const char* what;
    std::string bytes;
    int kept;
  } cases[] = {
      {"cut after 10 groups", full.substr(0, tenth), 10},
      {"cut inside group 11", full.substr(0, tenth + 3), 10},
      {"length beyond the end", full.substr(0, tenth) + std::string("\xFF\xF0\xFF", 3) + "abc", 10},
      {"empty", std::string(), 0},
  };
  // Load reports failure in each case but keeps the groups read completely before the damage. The
  // third case claims a name of 0xFFF0 = 65520 bytes with only three following, so the length must
  // be checked against what is left.
  for (const Case& c : cases) {
    WriteBytes("gruppen.dat", Bytes(c.bytes.begin(), c.bytes.end()));
    CGruppenTabelle t;
    EXPECT_FALSE(t.Load()) << c.what;
    for (int i = 0; i < 100; ++i) {
      CGruppenTabelle defaults;
      EXPECT_EQ(t.GetName(i), i < c.kept ? "G" + std::to_string(i) : defaults.GetName(i)) << c.what << " " << i;
    }
  }
}

TEST(CurrentDate, StartsAtTodayAndKeepsWhatWasSet) {
  platform::ScopedClock clock({2026, 12, 15, 8, 0, 0});
  // The chosen date is shared by the whole program, so it is cleared before and after the test to
  // keep other tests from seeing it.
  ClearCurrentDate();
  EXPECT_EQ(CurrentDate(), CDatum(15, 12, 2026));
  EXPECT_EQ(CurrentDate(CDatum(1, 2, 2027)), CDatum(1, 2, 2027));
  clock.Set({2026, 12, 16, 8, 0, 0});
  // Once a date has been set, the change of day on the clock no longer moves it.
  EXPECT_EQ(CurrentDate(), CDatum(1, 2, 2027));
  ClearCurrentDate();
}

}  // namespace
