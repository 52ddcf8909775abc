// A slot whose first byte is damaged (any value but 0 and 1) still holds a
// record: every view must show it and the pass must store it as used again.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "calendar/agenda.h"
#include "calendar/aufgabe.h"
#include "calendar/aufraeumen.h"
#include "calendar/erinnerungen.h"
#include "calendar/feiertage.h"
#include "calendar/spezial_day.h"
#include "calendar/tages_belegung.h"
#include "calendar/termin.h"
#include "storage/ini_profile.h"
#include "tests/support/adressbuch_fixture.h"

namespace {

// A view writes the repaired first byte back to the file while it reads, so one damaged copy
// serves a single view. The tests therefore go in rounds: Damage puts the bad byte back, a view is
// asked, and ExpectRepaired reads the file again.
class DamagedBelegt : public AdressbuchFolderTest, public ::testing::WithParamInterface<uint8_t> {
 protected:
  void SetUp() override {
    AdressbuchFolderTest::SetUp();
    int flags[CFeiertage::kCount] = {};
    CIniProfile ini;
    // A fatal failure in SetUp makes gtest skip the test body, so no view is tested with flags
    // that could not be written.
    ASSERT_TRUE(CFeiertage::WriteFlags(ini, flags));
  }

  // Zero is the one value that means free; 2, 0x80 and 0xFF count as used just as 1 does.
  bool Used() const { return GetParam() != 0; }

  // Puts the record's file back into its stored form with slot 0's first
  // byte set to the value under test.
  void Damage(const std::string& file, const std::vector<unsigned char>& stored) {
    // Works on a copy so that the caller can start the next round from the intact bytes. at()
    // throws on an empty vector, which fails the test instead of writing out of bounds.
    std::vector<unsigned char> bytes = stored;
    bytes.at(0) = GetParam();
    WriteBytes(file, bytes);
  }

  // Free stays free; everything else is stored as used again.
  void ExpectRepaired(const std::string& file, const char* view) {
    const std::vector<unsigned char> bytes = ReadBytes(file);
    // The assertion leaves only this helper, not the test, but it keeps bytes[0] from being read
    // when the file is empty.
    ASSERT_FALSE(bytes.empty()) << view;
    // A stored 0x80 must have become 1, and a stored 0 must still be 0. The cast to int makes the
    // message show a number and not a character.
    EXPECT_EQ(bytes[0], Used() ? 1 : 0) << view << ", stored " << int(GetParam());
  }

  // Matches on kind, text and record number 0, so other entries of that day do not disturb the
  // count, while the same record listed twice gives 2 and fails.
  static int CountDay(const CDatum& date, int art, const std::string& text) {
    std::vector<CAgendaEintrag> entries;
    GetTagesEintraege(date, entries);
    int n = 0;
    for (const CAgendaEintrag& e : entries)
      if (e.Art == art && e.Text == text && e.Dnr == 0) ++n;
    return n;
  }

  static int CountMonth(int month, int year, int art, const std::string& text) {
    std::vector<CMonatsEintrag> entries;
    GetMonatsEintraege(month, year, entries, CDatum(10, 5, 2026));
    int n = 0;
    for (const CMonatsEintrag& e : entries)
      if (e.Art == art && e.Text == text && e.Dnr == 0) ++n;
    return n;
  }

  static int Busy(const CDatum& date) {
    // A new table is filled on each call, so the count cannot be left over from an earlier round.
    CTagesBelegung table;
    table.Fill(date.GetYear());
    return table.GetCount(date.GetDay(), date.GetMonth());
  }

  void ExpectReminder(int art) {
    const CErinnerung& r = NextReminder(true);
    EXPECT_EQ(r.IsPending(), Used()) << "reminder, stored " << int(GetParam());
    // With a stored 0 nothing is pending, so the fields are compared only for a used slot. The
    // date is the one both callers set as reminder, the day before the entry itself.
    if (Used()) {
      EXPECT_EQ(r.Art, art);
      EXPECT_EQ(r.Slot, 0);
      EXPECT_EQ(r.Datum, CDatum(19, 5, 2026));
    }
  }
};

TEST_P(DamagedBelegt, AppointmentShowsInEveryViewAndIsStoredAsUsed) {
  const CDatum day(20, 5, 2026);
  CTermin t;
  t.Init();
  t.Beginn = day;
  t.Ende = day;
  t.BeginnZeit.Set(10, 0);
  t.EndeZeit.Set(11, 0);
  t.SetText("Zahnarzt");
  t.Erinnerung.Set(19, 5, 2026);
  t.ErinnerungZeit.Set(9, 0);
  ASSERT_TRUE(t.AddRecord());
  const std::vector<unsigned char> stored = ReadBytes("termin.dat");
  const int expected = Used() ? 1 : 0;

  Damage("termin.dat", stored);
  EXPECT_EQ(CountDay(day, agenda::kTermin, "Zahnarzt"), expected) << "agenda, stored " << int(GetParam());
  ExpectRepaired("termin.dat", "agenda");

  Damage("termin.dat", stored);
  EXPECT_EQ(CountMonth(5, 2026, agenda::kTermin, "Zahnarzt"), expected) << "month, stored " << int(GetParam());
  ExpectRepaired("termin.dat", "month");

  Damage("termin.dat", stored);
  EXPECT_EQ(Busy(day), expected) << "busy, stored " << int(GetParam());
  ExpectRepaired("termin.dat", "busy");

  Damage("termin.dat", stored);
  ExpectReminder(CErinnerung::kTermin);
  ExpectRepaired("termin.dat", "reminder");

  // The start-up cleanup keeps an open appointment; the reminder pass it
  // ends with decodes every slot and stores it repaired.
  Damage("termin.dat", stored);
  // Zero is expected for the free slot as well as for the damaged ones, so a repair does not show
  // in the return value.
  EXPECT_EQ(AufraeumenBeimStart(), 0);
  ExpectRepaired("termin.dat", "cleanup");
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_P(DamagedBelegt, TaskIsDeliveredByThePassAndStoredAsUsed) {
  CAufgabe a;
  a.Init();
  a.SetName("Steuer");
  ASSERT_TRUE(a.AddRecord());
  const std::vector<unsigned char> stored = ReadBytes("aufgaben.dat");

  Damage("aufgaben.dat", stored);
  std::vector<std::string> names;
  CAufgabe r;
  // NextRecord hands out the repaired form: Belegt is already 1 when the file held 0xFF. With
  // parameter 0 the slot is passed over and names stays empty.
  while (r.NextRecord()) {
    EXPECT_EQ(r.Belegt, 1);
    names.push_back(r.GetName());
  }
  EXPECT_EQ(names, Used() ? std::vector<std::string>{"Steuer"} : std::vector<std::string>{})
      << "stored " << int(GetParam());
  ExpectRepaired("aufgaben.dat", "task list");
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_P(DamagedBelegt, SpecialDayShowsInEveryViewAndIsStoredAsUsed) {
  const CDatum day(20, 5, 2026);
  CSpezialDay s;
  s.Init();
  s.SetName("Anna");
  s.Datum.Set(20, 5, 2000);
  s.Erinnerung.Set(19, 5, 2026);
  ASSERT_TRUE(s.AddRecord());
  const std::vector<unsigned char> stored = ReadBytes("days.dat");
  const int expected = Used() ? 1 : 0;
  // The number is the year shown minus the year of birth: 2026 - 2000 = 26.
  const std::string text = "26. Geburtstag Anna";

  Damage("days.dat", stored);
  EXPECT_EQ(CountDay(day, agenda::kSpezialDay, text), expected) << "agenda, stored " << int(GetParam());
  ExpectRepaired("days.dat", "agenda");

  Damage("days.dat", stored);
  EXPECT_EQ(CountMonth(5, 2026, agenda::kSpezialDay, text), expected) << "month, stored " << int(GetParam());
  ExpectRepaired("days.dat", "month");

  Damage("days.dat", stored);
  EXPECT_EQ(Busy(day), expected) << "busy, stored " << int(GetParam());
  ExpectRepaired("days.dat", "busy");

  Damage("days.dat", stored);
  ExpectReminder(CErinnerung::kSpezialDay);
  ExpectRepaired("days.dat", "reminder");
  EXPECT_TRUE(ui_.messages.empty());
}

// Covers free (0), normal (1) and damaged values, among them 0x7F and 0x80 on both sides of the
// sign bit. The generator names the cases by decimal value, so 0x80 runs as 128.
INSTANTIATE_TEST_SUITE_P(FirstByte, DamagedBelegt, ::testing::Values(0, 1, 2, 3, 0x7F, 0x80, 0xFF),
                         [](const ::testing::TestParamInfo<uint8_t>& info) { return std::to_string(info.param); });

}  // namespace
