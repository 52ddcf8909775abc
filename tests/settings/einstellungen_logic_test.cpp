// The settings sheet's rules: the arrows and the OK of the working hours,
// the cleanup days, and loading and storing everything the sheet shows.
#include "calendar/erinnerungen.h"
#include "settings/einstellungen_logic.h"

#include <gtest/gtest.h>

#include <string>

#include "storage/ini_profile.h"
#include "tests/support/test_support.h"

namespace {

using namespace settings;

// "hh:mm" or "-" for the unset time.
CZeit Zeit(const char* text) {
  CZeit t;
  // For "-" nothing is parsed, so the default-constructed time goes back as the unset one, the
  // same value Text writes as "-".
  if (std::string(text) != "-") t.Parse(text);
  return t;
}

// Cutting to five characters keeps hh:mm and drops whatever Format puts behind it, so the tables
// below can hold bare times.
std::string Text(const CZeit& t) { return t.IsNone() ? "-" : t.Format().substr(0, 5); }

// A step is 30 minutes, and the limit is tested on the time before the step, not on the result. A
// start of 11:45 is still before 12:00 and so moves to 12:15, while 12:00 itself stays; an end of
// 12:45 likewise goes down to 12:15. A start beyond its limit can still move back, 13:00 to 12:30,
// but not further out. An unset time is first taken as 08:00 or 20:00 and then stepped, so even a
// delta of 0 counts as a change.
TEST(EinstellungenLogicTest, ArrowsMoveTheWorkingHoursWithinTheirLimits) {
  struct Case {
    bool beginn;  // false: the end time
    const char* before;
    int delta;
    const char* after;
    bool changed;
  } cases[] = {
      {true, "08:00", -1, "07:30", true},   {true, "08:00", +1, "08:30", true},
      {true, "12:00", +1, "12:00", false},  {true, "11:45", +1, "12:15", true},
      {true, "00:30", -1, "00:00", true},   {true, "00:00", -1, "00:00", false},
      {true, "00:29", -1, "00:29", false},  {true, "-", +1, "08:30", true},
      {true, "-", -1, "07:30", true},       {true, "-", 0, "08:00", true},
      {true, "13:00", -1, "12:30", true},   {true, "13:00", +1, "13:00", false},
      {false, "20:00", +1, "20:30", true},  {false, "12:30", -1, "12:30", false},
      {false, "12:45", -1, "12:15", true},  {false, "23:30", +1, "23:30", false},
      {false, "23:15", +1, "23:45", true},  {false, "23:45", -1, "23:15", true},
      {false, "-", -1, "19:30", true},      {false, "10:00", -1, "10:00", false},
      {false, "10:00", +1, "10:30", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.beginn ? "Beginn " : "Ende ") + c.before + " " + std::to_string(c.delta));
    CZeit t = Zeit(c.before);
    // The step functions change t in place and return whether they did, so the flag and the
    // resulting time are checked separately.
    EXPECT_EQ(c.beginn ? StepBeginn(t, c.delta) : StepEnde(t, c.delta), c.changed);
    EXPECT_EQ(Text(t), c.after);
  }
}

// Confirming is stricter than the arrows: the start may be 12:00 at the latest and the end 12:30
// at the earliest, so the two cannot cross. Unset times become 08:00 and 20:00 without being
// reported as moved, since nobody typed them. In the last row the filled-in start is therefore
// silent, while the typed 04:00 is reported.
TEST(EinstellungenLogicTest, ConfirmingClampsTheWorkingDay) {
  struct Case {
    const char* beginn;
    const char* ende;
    const char* beginnAfter;
    const char* endeAfter;
    bool beginnMoved, endeMoved;  // a typed time taken into its limit
  } cases[] = {
      {"13:00", "20:00", "12:00", "20:00", true, false}, {"08:00", "10:00", "08:00", "12:30", false, true},
      {"-", "-", "08:00", "20:00", false, false},        {"12:00", "12:30", "12:00", "12:30", false, false},
      {"23:59", "00:00", "12:00", "12:30", true, true},  {"07:15", "23:45", "07:15", "23:45", false, false},
      {"-", "04:00", "08:00", "12:30", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.beginn) + " - " + c.ende);
    CZeit beginn = Zeit(c.beginn), ende = Zeit(c.ende);
    // Both times are corrected in place; the returned flags are what lets a caller say which typed
    // time was changed.
    const ZeitKorrektur k = ConfirmZeiten(beginn, ende);
    EXPECT_EQ(Text(beginn), c.beginnAfter);
    EXPECT_EQ(Text(ende), c.endeAfter);
    EXPECT_EQ(k.beginn, c.beginnMoved);
    EXPECT_EQ(k.ende, c.endeMoved);
    EXPECT_EQ(k.Any(), c.beginnMoved || c.endeMoved);
  }
}

TEST(EinstellungenLogicTest, DaysArrowsFieldTextAndRegion) {
  EXPECT_EQ(StepTage(90, -1), 89);
  EXPECT_EQ(StepTage(1, -1), 0);
  EXPECT_EQ(StepTage(0, -1), 0);
  // A value already below zero is left as it is by the lower arrow, not raised to 0.
  EXPECT_EQ(StepTage(-3, -1), -3);
  EXPECT_EQ(StepTage(90, +1), 91);
  // The largest int has to stay put, as adding one would overflow.
  EXPECT_EQ(StepTage(2147483647, +1), 2147483647);

  // The number is read from the front after blanks and an optional sign, and the text behind it is
  // ignored; without a number the result is 0. The two long rows mark where reading ends: after 98
  // blanks the 5 is the 99th character and counts, after 99 blanks it is the 100th and does not.
  struct Case {
    std::string text;
    int tage;
  } cases[] = {{"7", 7},          {"90 Tag(e)", 90}, {"  12abc", 12}, {"-4 Tag(e)", -4},
               {"+5", 5},         {"Tage", 0},       {"", 0},         {std::string(99, ' ') + "5", 0},
               {std::string(98, ' ') + "5", 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseTage(c.text), c.tage);
  }
  EXPECT_EQ(FormatTage(7, "Tag(e)"), "7 Tag(e)");

  // Regions run from 0 to 17; a number outside that range falls back to 0.
  EXPECT_EQ(RegionOrDefault(17), 17);
  EXPECT_EQ(RegionOrDefault(18), 0);
  EXPECT_EQ(RegionOrDefault(-1), 0);
}

TEST(EinstellungenLogicTest, BackupCountArrowsAndFolderNeedingItsDrive) {
  EXPECT_EQ(StepBehalten(10, +1), 11);
  EXPECT_EQ(StepBehalten(1, -1), 1);
  EXPECT_EQ(StepBehalten(999, +1), 999);
  // From -5 the upper arrow lands on 1 and not on -4, so a bad count gets back into 1 to 999 with
  // one click.
  EXPECT_EQ(StepBehalten(-5, +1), 1);
  // A complete folder has a drive letter, colon and slash, or names both server and share.
  // "D:Sicherung" fails because Windows resolves it against the current directory of drive D, and
  // "/Sicherung" because it depends on the current drive. "\\\\nas\\" has no share name, and three
  // leading backslashes leave the server name empty.
  struct Case {
    const char* ordner;
    bool vollstaendig;
  } cases[] = {{"D:\\Sicherung", true},  {"d:/sicherung", true},      {"C:\\", true},
               {"\\\\nas\\kalender", true}, {"//nas/kalender/alt", true}, {"D:Sicherung", false},
               {"Sicherung", false},       {"..\\Sicherung", false},   {"\\\\nas", false},
               {"\\\\nas\\", false},       {"\\\\\\nas\\x", false},    {"", false},
               {"1:\\x", false},         {"/Sicherung", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ordner);
    EXPECT_EQ(IstVollstaendigerOrdner(c.ordner), c.vollstaendig);
  }
}

class EinstellungenStoreTest : public DataFolderTest {};

TEST_F(EinstellungenStoreTest, AFreshFolderLoadsTheDefaults) {
  CEinstellungen e;
  e.Load();
  EXPECT_EQ(Text(e.beginn), "08:00");
  EXPECT_EQ(Text(e.ende), "20:00");
  EXPECT_EQ(e.adressGeburtstag, 1);
  EXPECT_EQ(e.sound, ReminderSoundFile(CIniProfile()));
  EXPECT_EQ(e.region, 0);
  int defaults[CFeiertage::kCount];
  CFeiertage::DefaultFlags(defaults);
  for (int i = 0; i < CFeiertage::kCount; ++i) EXPECT_EQ(e.feiertage[i], defaults[i]) << i;
  EXPECT_EQ(e.aufraeumenTage, 90);
  EXPECT_EQ(e.aufraeumenAuto, 1);
  // A group file that does not exist yet counts as read; compare the damaged file in the last
  // test, where the flag is false.
  EXPECT_TRUE(e.gruppenGelesen);
}

TEST_F(EinstellungenStoreTest, SaveWritesEverySettingAndTheGroups) {
  CEinstellungen e;
  e.Load();
  e.beginn = Zeit("07:30");
  e.ende = Zeit("-");
  e.adressGeburtstag = 0;
  e.sound = "C:\\Klänge\\gong.wav";
  e.gruppen.SetName(7, "Verein");
  e.gruppen.SetFarbe(7, 0x00102030);
  e.region = 16;
  CFeiertage::DefaultFlags(e.feiertage);
  e.feiertage[17] = 1;
  e.aufraeumenTage = 0;
  e.aufraeumenAuto = 0;
  e.sicherung.An = false;
  e.sicherung.Ordner = "E:\\Kalender-Sicherung";
  e.sicherung.Behalten = 30;
  ASSERT_TRUE(e.Save());

  const CIniProfile ini;
  // Times are stored as minutes since midnight, 7 * 60 + 30 = 450, and the unset time as -1.
  EXPECT_EQ(ini.GetString("TerminBegin", "?"), "450");
  EXPECT_EQ(ini.GetString("TerminEnde", "?"), "-1");
  EXPECT_EQ(ini.GetString("AdressGeburtstag", "?"), "0");
  EXPECT_EQ(ini.GetString("Sound", "?"), "C:\\Klänge\\gong.wav");
  // The 0 days set above are raised to 1 on saving.
  EXPECT_EQ(ini.GetString("AufraeumenTage", "?"), "1");
  EXPECT_EQ(ini.GetString("AufraeumenAuto", "?"), "0");
  EXPECT_EQ(ini.GetString("Bundesland", "?"), "16");
  // One number per holiday, in index order; the 1 at index 17 is the flag set above on top of the
  // defaults.
  EXPECT_EQ(ini.GetString("Feiertage", "?"), "1,1,1,1,1,1,0,0,1,0,1,1,1,1,1,1,1,1,0,0");
  CGruppenTabelle gruppen;
  ASSERT_TRUE(gruppen.Load());
  EXPECT_EQ(gruppen.GetName(7), "Verein");
  EXPECT_EQ(gruppen.GetFarbe(7), 0x00102030u);

  // A second object has nothing but the stored files to go by, so this half checks the reading as
  // well as the writing.
  CEinstellungen again;
  again.Load();
  EXPECT_EQ(Text(again.beginn), "07:30");
  EXPECT_TRUE(again.ende.IsNone());
  EXPECT_EQ(again.sound, "C:\\Klänge\\gong.wav");
  EXPECT_EQ(again.region, 16);
  EXPECT_EQ(again.feiertage[17], 1);
  EXPECT_EQ(again.aufraeumenTage, 1);
  EXPECT_FALSE(again.sicherung.An);
  EXPECT_EQ(again.sicherung.Ordner, "E:\\Kalender-Sicherung");
  EXPECT_EQ(again.sicherung.Behalten, 30);
}

TEST_F(EinstellungenStoreTest, StoredValuesOutOfRangeLoadRepaired) {
  CIniProfile ini;
  // The last valid minute of a day is 23 * 60 + 59 = 1439, so 1440 is out of range and loads as
  // the unset time.
  ini.SetString("TerminBegin", "1440");
  ini.SetString("TerminEnde", "abc");
  ini.SetString("Bundesland", "42");
  ini.SetString("Feiertage", "0,,1");
  CEinstellungen e;
  e.Load();
  EXPECT_TRUE(e.beginn.IsNone());
  EXPECT_EQ(Text(e.ende), "00:00") << "a non-number reads as 0 minutes";
  EXPECT_EQ(e.region, 0);
  // The doubled comma does not hold a place: "0,,1" reads as the numbers 0 and 1, so the 1 lands
  // at index 1. Index 2 has no number left and becomes 0.
  EXPECT_EQ(e.feiertage[0], 0);
  EXPECT_EQ(e.feiertage[1], 1);
  EXPECT_EQ(e.feiertage[2], 0);
}

// Saving after a failed read must not replace the user's file with a default table. Two flags
// decide this: gruppenGelesen says the file could be read, gruppenGeaendert that the user edited a
// group.
TEST_F(EinstellungenStoreTest, AnUnreadableGroupFileIsKeptUnlessAGroupChanged) {
  const std::vector<unsigned char> damaged = {0x01, 0x02, 0x03};
  WriteBytes("gruppen.dat", damaged);
  CEinstellungen e;
  e.Load();
  ASSERT_FALSE(e.gruppenGelesen);
  e.Save();
  EXPECT_EQ(ReadBytes("gruppen.dat"), damaged);
  e.gruppen.SetName(0, "Neu");
  // Whoever edits the table sets this flag; it is what allows the damaged file to be overwritten.
  // The earlier save test gets by without it because its table had been read.
  e.gruppenGeaendert = true;
  EXPECT_TRUE(e.Save());
  CGruppenTabelle gruppen;
  EXPECT_TRUE(gruppen.Load());
  EXPECT_EQ(gruppen.GetName(0), "Neu");
}

}  // namespace
