/*
 * Checks the address book and the birthday list built from it against real files in a folder the
 * fixture supplies. Tests put people or hand-built slots into the address file, run a rebuild or a
 * record's read and write-back, and then compare the in-memory list, the file's exact bytes or the
 * messages caught in ui_. The folder override decides which file is used, so a test that changes
 * it does so before the rebuild it checks. PatternSlot fills a slot with varied bytes, so an
 * unintended change shows in a byte comparison.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "calendar/adressbuch.h"
#include "calendar/adresse.h"
#include "storage/ini_profile.h"
#include "tests/support/adressbuch_fixture.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

using Bytes = std::vector<unsigned char>;

// "name|birth date|slot" for every birthday in the list, in list order.
std::vector<std::string> ListedBirthdays() {
  std::vector<std::string> out;
  const CMemRecordFile& list = AdressGeburtstage();
  CAdressGeburtstag g;
  for (int slot = 0; slot < list.GetRecordCount(); ++slot) {
    EXPECT_TRUE(list.ReadAt(slot, g));
    // Nummer of a list entry holds the person's slot in the address file, so it counts free and
    // skipped slots too.
    if (g.Belegt == 1) out.push_back(g.GetName() + "|" + g.Datum.Format() + "|" + std::to_string(g.Nummer));
  }
  return out;
}

// A file that cannot be opened reads as an empty vector, so it shows up as a failed comparison.
Bytes ReadFile(const std::string& path) {
  std::ifstream in(fs::u8path(path), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(fs::u8path(path), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Low byte first: 5000 (0x1388) is stored as 88 13, and -1 as FF FF.
void Put16(Bytes& b, size_t at, int value) {
  b[at] = static_cast<unsigned char>(value);
  b[at + 1] = static_cast<unsigned char>(value >> 8);
}

// 500 bytes of a pattern with a keyed and named header; the date fields
// keep the pattern unless given.
Bytes PatternSlot(int symbol, const std::array<int, 4>* angelegt, const std::array<int, 4>* geburtstag) {
  Bytes s(CAdresse::kSize);
  // The step 151 is odd, so 256 bytes in a row take 256 different values (7, 158, 53, ...) and a
  // shifted or overwritten field cannot pass for its neighbour.
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<unsigned char>(i * 151 + 7);
  s[0] = 1;
  const int32_t nummer = 7, ext = 3;
  std::memcpy(&s[1], &nummer, 4);
  std::memcpy(&s[5], &ext, 4);
  s[9 + 20] = 0;  // the name ends inside its field; the bytes after the NUL stay
  Put16(s, 49, 2);
  Put16(s, 51, symbol);
  // A date is day, month, then the year low byte first: {12, 3, 0xBC, 0x07} is 12.03.1980, as
  // 0x07BC is 1980. Byte 57 lies between the two dates and keeps the pattern.
  for (int i = 0; i < 4; ++i) {
    if (angelegt) s[53 + i] = static_cast<unsigned char>((*angelegt)[i]);
    if (geburtstag) s[58 + i] = static_cast<unsigned char>((*geburtstag)[i]);
  }
  return s;
}

class AdressbuchTest : public AdressbuchFolderTest {};

TEST_F(AdressbuchTest, FilePathFollowsTheFolderAtEveryCall) {
  struct Case {
    const char* folder;
    const char* path;
  };
  const Case cases[] = {
      {"C:\\Programme\\Quintabor", "C:\\Programme\\Quintabor\\daten/adressen.dat"},
      {"C:\\Programme\\Quintabor\\", "C:\\Programme\\Quintabor\\daten/adressen.dat"},
      {"/opt/quintabor/", "/opt/quintabor/daten/adressen.dat"},
      {"", ""},  // a missing value never leads to the root of a drive
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const std::string folder = c.folder;
    // The folder changes in each round, so a path remembered from the round before would fail the
    // comparison.
    SetAdressbuchFolderOverride(&folder);
    EXPECT_EQ(GetAdressbuchFolder(), c.folder);
    EXPECT_EQ(AdressenFile().GetFilePath(), c.path);
  }
  SetAdressbuchFolderOverride(nullptr);
  // Natively there is no registry; the key is missing under a fresh Wine
  // prefix as well.
  EXPECT_EQ(GetAdressbuchFolder(), "");
}

TEST_F(AdressbuchTest, RecordLayoutAndDefaults) {
  EXPECT_EQ(AdressenFile().GetRecordSize(), CAdresse::kSize);
  CAdresse person;
  person.Init();
  EXPECT_EQ(person.Angelegt, CDatum(10, 5, 2026));
  EXPECT_TRUE(person.Geburtstag.IsEmpty());
  EXPECT_EQ(person.Symbol, -1);
  person.SetMerkmal(99, true);
  // Flag 99 is bit 3 of byte 12, since 99 = 12 * 8 + 3, which gives the mask 0x08.
  EXPECT_EQ(person.Merkmale[12], 0x08);
  EXPECT_TRUE(person.GetMerkmal(99));
  EXPECT_FALSE(person.GetMerkmal(98));
}

TEST_F(AdressbuchTest, RebuildCopiesPeopleWithBirthDatesInFileOrder) {
  AddPerson("Anna Weiß", CDatum(12, 3, 1980));
  AddPerson("Bernd ohne Datum", CDatum());
  const int deleted = AddPerson("Dora gelöscht", CDatum(1, 1, 1970));
  AddPerson("Carla", CDatum(12, 3, 1975));
  CAdresse person;
  ASSERT_TRUE(person.ReadAt(deleted));
  // Clearing Belegt frees slot 2 but leaves it in the file, so Carla stays in slot 3.
  person.Belegt = 0;
  ASSERT_TRUE(person.WriteRecord());

  EXPECT_TRUE(RebuildAdressGeburtstage());
  // Bernd has no birth date and Dora's slot is free, so only slots 0 and 3 are listed.
  EXPECT_THAT(ListedBirthdays(), ElementsAre("Anna Weiß|12.03.1980|0", "Carla|12.03.1975|3"));
  EXPECT_THAT(ui_.messages, ElementsAre());

  // A rebuild starts from an empty list.
  EXPECT_TRUE(RebuildAdressGeburtstage());
  EXPECT_THAT(ListedBirthdays(), ElementsAre("Anna Weiß|12.03.1980|0", "Carla|12.03.1975|3"));
}

TEST_F(AdressbuchTest, RebuildRepairsAnOverlongNameAndKeepsIt39Characters) {
  Bytes slot = PatternSlot(-1, nullptr, nullptr);
  const std::array<int, 4> birth = {12, 3, 0xBC, 0x07};
  for (int i = 0; i < 4; ++i) slot[58 + i] = static_cast<unsigned char>(birth[i]);
  // Forty characters fill the name field, bytes 9 to 48, and leave no room for the closing NUL.
  std::memset(&slot[9], 'X', 40);
  WriteFile(AdressenPath(), slot);

  EXPECT_TRUE(RebuildAdressGeburtstage());
  EXPECT_THAT(ListedBirthdays(), ElementsAre(std::string(39, 'X') + "|12.03.1980|0"));
  Bytes repaired = slot;
  // The repair cuts the name at the field's last byte, and the rebuild's pass also writes it to
  // the file; the other bytes must stay as they were.
  repaired[48] = 0;
  EXPECT_EQ(ReadFile(AdressenPath()), repaired);
}

TEST_F(AdressbuchTest, RebuildLeavesTheListEmpty) {
  AddPerson("Anna", CDatum(12, 3, 1980));
  enum Folder { kBook, kEmpty, kRegistry };
  struct Case {
    const char* what;
    const char* setting;  // "" = not set
    Folder folder;
  };
  const Case cases[] = {
      {"setting 0", "0", kBook},
      {"empty folder", "", kEmpty},
      {"no registry value", "", kRegistry},
      {"setting 0 and no folder", "0", kEmpty},
  };
  const std::string empty;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Filled first, so the case has to empty it.
    SetAdressbuchFolderOverride(&adressbuch_);
    CIniProfile ini;
    ini.SetString(kAdressGeburtstagKey, "1");
    ASSERT_TRUE(RebuildAdressGeburtstage());
    ASSERT_THAT(ListedBirthdays(), ElementsAre("Anna|12.03.1980|0"));

    ini.SetString(kAdressGeburtstagKey, c.setting);
    // kEmpty sets an override without text, while kRegistry drops the override so that the
    // registry is asked.
    SetAdressbuchFolderOverride(c.folder == kBook ? &adressbuch_ : c.folder == kEmpty ? &empty : nullptr);
    // Having no address book to read counts as success, unlike the folder that is named but
    // missing in the next test.
    EXPECT_TRUE(RebuildAdressGeburtstage());
    EXPECT_THAT(ListedBirthdays(), ElementsAre());
  }
  EXPECT_THAT(ui_.messages, ElementsAre());
}

TEST_F(AdressbuchTest, MissingFileIsCreatedEmptyAndMissingFolderIsReported) {
  EXPECT_TRUE(RebuildAdressGeburtstage());
  EXPECT_TRUE(fs::exists(fs::u8path(AdressenPath())));
  EXPECT_THAT(ListedBirthdays(), ElementsAre());
  EXPECT_THAT(ui_.messages, ElementsAre());

  const std::string nowhere = (fs::u8path(base_) / "fehlt").u8string();
  SetAdressbuchFolderOverride(&nowhere);
  EXPECT_FALSE(RebuildAdressGeburtstage());
  EXPECT_THAT(ListedBirthdays(), ElementsAre());
  EXPECT_THAT(ui_.messages, ElementsAre(HasSubstr(AdressbuchFilePath(nowhere))));
  // Only the data file may be created on demand; a folder that does not exist must not appear as a
  // side effect.
  EXPECT_FALSE(fs::exists(fs::u8path(nowhere)));
}

// Every byte the calendar does not interpret survives a read and write-back,
// including dates it would read differently and the spare bits of the flag
// array; a repair changes only the repaired field.
TEST_F(AdressbuchTest, CarriedBytesSurviveReadAndWriteBack) {
  using Datum = std::array<int, 4>;
  struct Case {
    const char* what;
    bool pattern;  // the date fields keep the pattern bytes
    Datum angelegt, geburtstag;
  };
  const Case cases[] = {
      {"pattern bytes", true, {}, {}},
      {"valid dates", false, {1, 2, 0xE8, 0x07}, {12, 3, 0xBC, 0x07}},
      {"two-digit years", false, {5, 3, 10, 0}, {29, 2, 0, 0}},
      {"out of range", false, {32, 1, 0xE8, 0x07}, {1, 13, 0xE8, 0x07}},
      {"empty birth date", false, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes valid = PatternSlot(5, c.pattern ? nullptr : &c.angelegt, c.pattern ? nullptr : &c.geburtstag);
    // 5000 is a symbol the read repairs, so the second slot shows that the repair leaves the bytes
    // around it alone.
    const Bytes damaged = PatternSlot(5000, c.pattern ? nullptr : &c.angelegt, c.pattern ? nullptr : &c.geburtstag);
    Bytes file = valid;
    file.insert(file.end(), damaged.begin(), damaged.end());
    WriteFile(AdressenPath(), file);

    Bytes expected = file;
    // Only bytes 51 and 52 of the second slot may differ from what was written.
    Put16(expected, CAdresse::kSize + 51, -1);  // the repaired symbol

    CAdresse person;
    while (person.NextRecord()) EXPECT_TRUE(person.WriteRecord());
    EXPECT_EQ(ReadFile(AdressenPath()), expected);

    // The loop above read through a pass; this takes the direct read by slot, which must carry the
    // bytes just as well.
    ASSERT_TRUE(person.ReadAt(0));
    EXPECT_TRUE(person.WriteRecord());
    EXPECT_EQ(ReadFile(AdressenPath()), expected);
  }
  EXPECT_THAT(ui_.messages, ElementsAre());
}

TEST_F(AdressbuchTest, ChangedDatesAreWrittenInTheirEncoding) {
  const std::array<int, 4> birth = {12, 3, 0xBC, 0x07};
  const Bytes slot = PatternSlot(5, nullptr, &birth);
  WriteFile(AdressenPath(), slot);

  CAdresse person;
  ASSERT_TRUE(person.ReadAt(0));
  EXPECT_EQ(person.Geburtstag, CDatum(12, 3, 1980));
  person.Geburtstag = CDatum(1, 1, 1990);
  person.Angelegt.Clear();
  ASSERT_TRUE(person.WriteRecord());

  Bytes expected = slot;
  // The cleared date becomes four zero bytes, byte 57 is carried over unchanged, and 01.01.1990
  // ends in C6 07, as 0x07C6 is 1990.
  const unsigned char newDates[] = {0, 0, 0, 0, expected[57], 1, 1, 0xC6, 0x07};
  std::memcpy(&expected[53], newDates, sizeof newDates);
  EXPECT_EQ(ReadFile(AdressenPath()), expected);
}

}  // namespace
