// The passes that select by date decode only the slots whose stored dates
// could match. Their results must be those of the passes that decode every
// record, on any file: edge dates, spans across month and year ends, stored
// two-digit years and days beyond the month, damaged dates, free slots and
// damaged used bytes. Damaged records they skip keep their bytes until the
// start-up pass repairs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "calendar/agenda.h"
#include "calendar/aufraeumen.h"
#include "calendar/data_files.h"
#include "calendar/erinnerungen.h"
#include "calendar/slot_filter.h"
#include "calendar/spezial_day.h"
#include "calendar/tages_belegung.h"
#include "calendar/termin.h"
#include "platform/file.h"
#include "storage/paths.h"
#include "storage/record_buffer.h"
#include "storage/record_file.h"
#include "tests/support/adressbuch_fixture.h"
#include "views/week/wochen_logic.h"
#include "views/year/jahres_logic.h"

namespace {

using Bytes = std::vector<unsigned char>;

// A date as it lies in a record, unchecked, so it can hold values that CDatum would not take.
struct RawDate {
  int day, month, year;
};

// Packs the day into the lowest byte, the month into the next and the year into the upper 16 bits,
// then stores the lowest byte first. 15.6.2024 becomes 0x07E8060F and is stored as 0F 06 E8 07.
// The year must fit 16 bits. An offset beyond the slot throws through at() instead of writing past
// it.
void PutRaw(Bytes& slot, int offset, const RawDate& d) {
  const uint32_t v = static_cast<uint32_t>(d.day) | static_cast<uint32_t>(d.month) << 8 |
                     static_cast<uint32_t>(d.year) << 16;
  for (int i = 0; i < 4; ++i) slot.at(static_cast<size_t>(offset + i)) = static_cast<unsigned char>(v >> (8 * i));
}

// The filters read the key straight from stored bytes, while the full passes unpack a CDatum
// first. Both ways must agree for every value, or a filter would drop records that the full pass
// finds. The loops cover about 180,000 combinations of valid, two-digit and impossible parts.
TEST(StoredDatumKey, IsTheKeyOfTheDecodedDateForEveryStoredValue) {
  std::vector<int> years;
  for (int y = 0; y <= 130; ++y) years.push_back(y);
  for (int y = 1890; y <= 2110; ++y) years.push_back(y);
  // The largest year that 16 bits can hold.
  years.push_back(0xFFFF);
  for (int year : years) {
    for (int month : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 255}) {
      for (int day = 0; day <= 33; ++day) {
        const uint32_t v = static_cast<uint32_t>(day) | static_cast<uint32_t>(month) << 8 |
                           static_cast<uint32_t>(year) << 16;
        // All zero is the empty date, which has a key of its own and is checked at the end.
        if (v == 0) continue;
        uint8_t bytes[4];
        for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(v >> (8 * i));
        CDatum d;
        const bool decodes = d.Unpack(v);
        // All values that do not unpack share this one key, so a filter can recognise them with a
        // single comparison.
        const uint32_t expected = decodes ? DatumKey(d) : kDatumKeyDefekt;
        ASSERT_EQ(StoredDatumKey(bytes), expected) << day << "." << month << "." << year;
      }
    }
  }
  // The two-at-once test agrees with the single one on every pair of
  // kinds: own key, day 29-31, two-digit year, damaged, empty.
  const uint32_t kinds[] = {0x07E8060Fu, 0x07E8061Du, 0x0834021Cu, 0x00640101u, 0x0063011Cu, 0x0835011Cu,
                            0x07E80D01u, 0x07E80001u, 0x07E80100u, 0x07E80C1Cu, 0xFFFFFFFFu, 0u};
  // All 144 ordered pairs of the twelve kinds, so each kind stands on both sides and a carry or
  // mix-up from one value into the other would show.
  for (uint32_t a : kinds)
    for (uint32_t b : kinds) EXPECT_EQ(AreOwnKeys(a, b), IsOwnKey(a) && IsOwnKey(b)) << std::hex << a << " " << b;
  // The empty date has key 0, which is different from the key for damaged bytes.
  const uint8_t empty[4] = {0, 0, 0, 0};
  EXPECT_EQ(StoredDatumKey(empty), 0u);
  // Day 1, month 1, year 0xFF00: the low byte of the year alone would look like year 0, so this
  // fails if the high byte is ignored.
  const uint8_t high[4] = {1, 1, 0, 0xFF};
  EXPECT_EQ(StoredDatumKey(high), kDatumKeyDefekt);
}

// Dates on both sides of month, year and century ends. They serve as record dates as well as query
// dates, so spans begin and end exactly on, just before and just after the days asked for.
// 29.2.2000 and 29.2.2024 are leap days; 29.2.2100 does not exist in the Gregorian calendar.
const CDatum kEdges[] = {
    CDatum(1, 1, 2000),   CDatum(2, 1, 2000),   CDatum(28, 2, 2000),  CDatum(29, 2, 2000),  CDatum(1, 3, 2000),
    CDatum(31, 12, 2000), CDatum(1, 1, 2001),   CDatum(28, 2, 2001),  CDatum(1, 3, 2001),   CDatum(29, 2, 2024),
    CDatum(15, 6, 2024),  CDatum(30, 6, 2024),  CDatum(1, 7, 2024),   CDatum(31, 12, 2024), CDatum(1, 1, 2025),
    CDatum(31, 1, 2025),  CDatum(28, 2, 2099),  CDatum(31, 12, 2098), CDatum(1, 1, 2099),   CDatum(31, 12, 2099),
    CDatum(1, 1, 2100),   CDatum(29, 2, 2100),  CDatum(31, 12, 2100), CDatum(31, 12, 1999), CDatum(1, 1, 1921),
};

// The filters compare keys where the full passes compare dates, so smaller and equal must mean the
// same for both, in either order of the pair.
TEST(DatumKey, OrdersLikeTheDates) {
  for (const CDatum& a : kEdges) {
    for (const CDatum& b : kEdges) {
      EXPECT_EQ(DatumKey(a) < DatumKey(b), a < b) << a.Format() << " " << b.Format();
      EXPECT_EQ(DatumKey(a) == DatumKey(b), a == b) << a.Format() << " " << b.Format();
    }
  }
}

// Gives the bytes a record stores, by running its own Exchange on a buffer in write mode. The
// record is not const because the same Exchange also serves for reading. Only the used length is
// returned, so a slot has the size the record really writes.
template <typename R>
Bytes Encode(R& r) {
  CRecordBuffer b;
  b.Allocate(R::kSize, CRecordBuffer::kWrite);
  r.Exchange(b);
  return Bytes(b.Data(), b.Data() + b.UsedLength());
}

// Ties the offset constants to the order in which Exchange writes the fields. Each date differs
// from the others in day, month and year, so an offset pointing at the wrong date field cannot
// pass by chance. A field inserted before a date without adjusting its offset fails here.
TEST(SlotFilter, DateOffsetsAreWhereTheRecordsStoreTheirDates) {
  CTermin t;
  t.Init();
  t.Beginn.Set(3, 4, 2024);
  t.Ende.Set(5, 6, 2025);
  t.Erinnerung.Set(7, 8, 2026);
  const Bytes tb = Encode(t);
  EXPECT_EQ(StoredDatumKey(&tb[CTermin::kBeginnOffset]), DatumKey(t.Beginn));
  EXPECT_EQ(StoredDatumKey(&tb[CTermin::kEndeOffset]), DatumKey(t.Ende));
  EXPECT_EQ(StoredDatumKey(&tb[CTermin::kErinnerungOffset]), DatumKey(t.Erinnerung));

  CSpezialDay s;
  s.Init();
  s.Datum.Set(9, 10, 1970);
  s.Erinnerung.Set(11, 12, 2027);
  const Bytes sb = Encode(s);
  EXPECT_EQ(StoredDatumKey(&sb[CSpezialDay::kDatumOffset]), DatumKey(s.Datum));
  EXPECT_EQ(StoredDatumKey(&sb[CSpezialDay::kErinnerungOffset]), DatumKey(s.Erinnerung));
}

// Stored dates no entry form writes: two-digit years, days beyond the
// month, and bytes that do not decode at all.
const RawDate kRaw[] = {
    {1, 1, 0},    {5, 6, 5},      {31, 12, 20},  {1, 1, 21},     {31, 12, 99},  {31, 2, 2024}, {30, 2, 2001},
    {31, 4, 2024}, {30, 2, 2100}, {31, 2, 24},   {0, 5, 2024},   {32, 1, 2024}, {1, 13, 2024}, {1, 0, 2024},
    {1, 1, 2101}, {255, 255, 65535}, {15, 6, 2024}, {1, 1, 2000},
};

// Conservative: a date field a filter reads that does not decode lets the
// slot through, so the record is decoded and repaired — for an appointment
// unless its other, usual date alone puts it outside the query (decoded, it
// then has no dates and matches nothing), so the queries here hold that date.
TEST(SlotFilter, DamagedDateBytesLetTheSlotThrough) {
  // Each entry breaks the range of at least one part: day 0 or 32, month 13 or 0, year 2101, and
  // finally all three.
  const RawDate damaged[] = {{0, 5, 2024}, {32, 1, 2024}, {1, 13, 2024}, {1, 0, 2024}, {1, 1, 2101}, {255, 255, 65535}};
  // Reminders earlier than each of these keys are still of interest to the filter: 0 is the key of
  // an empty date, the second lies at the low end, the third in the middle of the data. Damaged
  // bytes must pass whichever applies.
  const uint32_t earliestKeys[] = {0, DatumKey(CDatum(1, 1, 1921)), DatumKey(CDatum(15, 6, 2024))};
  for (const RawDate& raw : damaged) {
    SCOPED_TRACE(std::to_string(raw.day) + "." + std::to_string(raw.month) + "." + std::to_string(raw.year));
    Bytes termin(CTermin::kSize, 0);
    termin[0] = 1;
    // Both ends start on a day inside all four queries, then the loop damages one at a time. The
    // intact end thus never gives the filter a reason to reject the slot.
    PutRaw(termin, CTermin::kBeginnOffset, {15, 6, 2024});
    PutRaw(termin, CTermin::kEndeOffset, {15, 6, 2024});
    for (int field : {CTermin::kBeginnOffset, CTermin::kEndeOffset}) {
      Bytes slot = termin;
      PutRaw(slot, field, raw);
      EXPECT_TRUE(TerminSpanFilter::Days(CDatum(14, 6, 2024), CDatum(16, 6, 2024))(slot.data())) << field;
      EXPECT_TRUE(TerminSpanFilter::Days(CDatum(15, 6, 2024), CDatum(15, 6, 2024))(slot.data())) << field;
      EXPECT_TRUE(TerminSpanFilter::Month(6, 2024)(slot.data())) << field;
      EXPECT_TRUE(TerminSpanFilter::Year(2024)(slot.data())) << field;
    }
    Bytes day(CSpezialDay::kSize, 0);
    day[0] = 1;
    PutRaw(day, CSpezialDay::kDatumOffset, raw);
    // The damaged values carry the years 2024, 2101 or 65535 and none has month 3 or 4, so these
    // queries would reject them if their parts were taken at face value. They can only pass
    // because they do not decode.
    EXPECT_TRUE(SpezialDayFilter::Day(CDatum(1, 1, 1921))(day.data()));
    EXPECT_TRUE(SpezialDayFilter::Months(3, 4, DatumKey(CDatum(1, 1, 1921)))(day.data()));
    EXPECT_TRUE(SpezialDayFilter::UpToYear(1921)(day.data()));
    for (const uint32_t earliest : earliestKeys) {
      Bytes slot = termin;
      PutRaw(slot, CTermin::kErinnerungOffset, raw);
      // The filter holds a pointer to the earliest key and not a copy, so the variable must
      // outlive it. The extra parentheses keep the comma inside the braces from splitting the
      // macro's argument.
      EXPECT_TRUE((ErinnerungFilter{CTermin::kErinnerungOffset, &earliest}(slot.data()))) << earliest;
      PutRaw(day, CSpezialDay::kErinnerungOffset, raw);
      EXPECT_TRUE((ErinnerungFilter{CSpezialDay::kErinnerungOffset, &earliest}(day.data()))) << earliest;
    }
  }
}

// A used byte, free or damaged now and then, and now and then a damaged
// key field, so both the slots a pass decodes and those it skips include
// records to repair.
void Mark(Bytes& slot, int n) {
  // The first matching condition wins: slot 5 is free (0), slot 3 gets 0x80, slot 7 gets 2, slot 1
  // gets 0xFF, and slot 18 is free again since 18 % 13 = 5. The periods are primes larger than
  // those used by the slot builders, so the marks drift across the kinds of record instead of
  // always hitting the same one.
  slot[0] = n % 13 == 5 ? 0 : n % 17 == 3 ? 0x80 : n % 19 == 7 ? 2 : n % 29 == 1 ? 0xFF : 1;
  // The three bytes after the record number, lowest first, give 0x404040 = 4210752, beyond the
  // limit named. It applies to slots marked free as well.
  if (n % 23 == 11) slot[5] = slot[6] = slot[7] = 0x40;  // Extern beyond 999999
}

// Builds the appointment file as separate slots, so tests can join them in order or shuffle them.
// The running number n picks each slot's other properties by remainders, which makes the data the
// same in every run. The order of the add calls therefore matters: inserting one shifts the
// properties of all slots after it.
std::vector<Bytes> TerminSlots() {
  std::vector<Bytes> slots;
  int n = 0;
  // Takes the two dates, and for either end a flag that its stored bytes are replaced by the raw
  // date. With both flags false the raw date is ignored.
  auto add = [&](const CDatum& b, const CDatum& e, bool rawBeginn, const RawDate& raw, bool rawEnde) {
    CTermin t;
    t.Init();
    t.Beginn = b;
    t.Ende = e;
    t.Ganztags = n % 3 == 0;
    // Only appointments that do not last all day get times. n = 1 gives 9:30 to 10:00, so the end
    // stays after the start for each n.
    if (!t.Ganztags) {
      t.BeginnZeit.Set(8 + n % 10, n % 2 * 30);
      t.EndeZeit.Set(9 + n % 10, 0);
    }
    t.SetText("Termin " + std::to_string(n) + " äöü");
    t.Gruppe = n % 7;
    t.Erledigt = n % 4 == 0;
    t.Symbol = n % 5 == 0 ? 12 : -1;
    // 7 and the 25 edge dates have no common factor, so the index runs through all of them before
    // it repeats. Every fourth record has no reminder.
    if (n % 4 != 1) t.Erinnerung = kEdges[static_cast<size_t>(n * 7) % std::size(kEdges)];
    if (n % 3 == 1) t.ErinnerungZeit.Set(7 + n % 3, 0);
    Bytes slot = Encode(t);
    // Raw bytes go in after encoding, so they reach the file without passing through CDatum or
    // Exchange.
    if (rawBeginn) PutRaw(slot, CTermin::kBeginnOffset, raw);
    if (rawEnde) PutRaw(slot, CTermin::kEndeOffset, raw);
    if (n % 9 == 4) PutRaw(slot, CTermin::kErinnerungOffset, kRaw[static_cast<size_t>(n) % std::size(kRaw)]);
    Mark(slot, n);
    slots.push_back(slot);
    ++n;
  };
  const RawDate none{0, 0, 0};
  // Every span between two edge dates, a few running backwards.
  for (const CDatum& b : kEdges)
    for (const CDatum& e : kEdges)
      if (!(e < b) || (n % 11 == 0)) add(b, e, false, none, false);
  // One date empty.
  for (const CDatum& d : kEdges) {
    // Half-open records: first only a beginning, then only an end.
    add(d, CDatum(), false, none, false);
    add(CDatum(), d, false, none, false);
  }
  // Raw stored dates on either end, paired with every edge date.
  for (const RawDate& raw : kRaw) {
    // The intact end takes each edge date in turn, so every raw value meets queries that the other
    // end matches and queries that it misses.
    for (const CDatum& d : kEdges) {
      add(d, d, true, raw, false);
      add(d, d, false, raw, true);
    }
    add(CDatum(), CDatum(), true, raw, true);
  }
  return slots;
}

// The counterpart for special days, with a single date and a reminder. As with the appointments, n
// decides the remaining properties and must keep its order.
std::vector<Bytes> SpezialDaySlots() {
  std::vector<Bytes> slots;
  int n = 0;
  // A null raw leaves the encoded date as it is.
  auto add = [&](const CDatum& d, const RawDate* raw) {
    CSpezialDay s;
    s.Init();
    s.Datum = d;
    s.Typ = n % 3;
    s.SetName("Person " + std::to_string(n));
    if (n % 3 != 2) s.Erinnerung = kEdges[static_cast<size_t>(n * 5) % std::size(kEdges)];
    Bytes slot = Encode(s);
    if (raw) PutRaw(slot, CSpezialDay::kDatumOffset, *raw);
    if (n % 7 == 3) PutRaw(slot, CSpezialDay::kErinnerungOffset, kRaw[static_cast<size_t>(n) % std::size(kRaw)]);
    Mark(slot, n);
    slots.push_back(slot);
    ++n;
  };
  // One round adds 25 + 18 + 1 = 44 slots and n runs on, so the same date comes back with other
  // properties. The first edge date is at n = 0, 44 and 88 and so gets the types 0, 2 and 1.
  for (int copy = 0; copy < 3; ++copy) {
    for (const CDatum& d : kEdges) add(d, nullptr);
    for (const RawDate& raw : kRaw) add(CDatum(), &raw);
    add(CDatum(), nullptr);
  }
  return slots;
}

// Slots follow each other without header or gap, as the data files store them.
Bytes Join(const std::vector<Bytes>& slots) {
  Bytes all;
  for (const Bytes& s : slots) all.insert(all.end(), s.begin(), s.end());
  return all;
}

// Puts the fields of an entry into one string, so results compare as plain text and a failure
// prints what differs, colours and record number included.
std::string Describe(const CAgendaEintrag& e) {
  return std::to_string(e.Art) + "/" + std::to_string(e.Dnr) + " " + e.Text + " " + e.BeginnZeit.Format() + "-" +
         e.EndeZeit.Format() + " " + std::to_string(e.Symbol) + " " + std::to_string(e.BoxFarbe) + " " +
         std::to_string(e.BalkenFarbe) + " " + std::to_string(e.Erledigt);
}

using Query = std::function<std::vector<std::string>()>;

// One selecting pass, reduced to a list of strings. Running it must be repeatable, because each
// query is run once without and once with the filters.
struct NamedQuery {
  std::string name;
  Query run;
  bool findsSomething;  // the data hold entries for it
  bool changesFiles = false;  // it deletes or moves records
};

// Collects every pass under test with arguments that touch the edges of the data. The lambdas
// capture their arguments by value, since they run long after the loops that made them have ended.
std::vector<NamedQuery> Queries() {
  std::vector<NamedQuery> q;
  for (const CDatum& date : kEdges) {
    q.push_back({"Tag " + date.Format(),
                 [date] {
                   std::vector<CAgendaEintrag> entries;
                   GetTagesEintraege(date, entries);
                   std::vector<std::string> out;
                   for (const CAgendaEintrag& e : entries) out.push_back(Describe(e));
                   return out;
                 },
                 true});
    // Neighbouring edge dates can share a week, such as 1.1.2000 and 2.1.2000, a Saturday and a
    // Sunday; that week is simply checked twice.
    const CDatum monday = weekpage::MondayOf(date);
    q.push_back({"Woche " + monday.Format(),
                 [monday] {
                   std::vector<std::string> out;
                   for (const weekpage::WeekEntry& w : weekpage::WeekEntries(monday))
                     out.push_back(std::to_string(w.day) + " " + Describe(w.entry));
                   return out;
                 },
                 true});
  }
  struct MonthCase {
    int month, year;
    CDatum page;
  };
  // The page date is sometimes inside the month asked for, sometimes in a different year and once
  // empty, so the result is compared for each of these relations.
  const MonthCase months[] = {{1, 2000, CDatum(10, 5, 2026)}, {2, 2000, CDatum(29, 2, 2000)},
                              {12, 2000, CDatum(1, 1, 2000)}, {2, 2001, CDatum(10, 5, 2026)},
                              {6, 2024, CDatum(15, 6, 2024)}, {7, 2024, CDatum()},
                              {12, 2024, CDatum(31, 12, 2024)}, {1, 2025, CDatum(10, 5, 2026)},
                              {2, 2099, CDatum(28, 2, 2099)}, {12, 2099, CDatum(31, 12, 2099)},
                              {1, 2100, CDatum(1, 1, 2100)},  {12, 1999, CDatum(10, 5, 2026)},
                              {6, 2005, CDatum(10, 5, 2026)}, {1, 1921, CDatum(10, 5, 2026)}};
  for (const MonthCase& m : months) {
    q.push_back({"Monat " + std::to_string(m.month) + "." + std::to_string(m.year) + " zum " + m.page.Format(),
                 [m] {
                   std::vector<CMonatsEintrag> entries;
                   GetMonatsEintraege(m.month, m.year, entries, m.page);
                   std::vector<std::string> out;
                   for (const CMonatsEintrag& e : entries)
                     out.push_back(std::to_string(e.Art) + "/" + std::to_string(e.Dnr) + " " + e.Beginn.Format() +
                                   "-" + e.Ende.Format() + " " + std::to_string(e.BeginnMinuten) + " " + e.Text +
                                   " " + std::to_string(e.Farbe) + " " + std::to_string(e.Erledigt));
                   return out;
                 },
                 true});
  }
  // Besides years with data there are some that no stored date can have: -1, 2101, and 70000,
  // which does not even fit the 16 bits of a stored year. The filter must not mistake such a year
  // for another one by cutting it off.
  for (int year : {-1, 1921, 1999, 2000, 2001, 2005, 2024, 2025, 2099, 2100, 2101, 70000}) {
    q.push_back({"Belegung " + std::to_string(year),
                 [year] {
                   CTagesBelegung table;
                   table.Fill(year);
                   std::vector<std::string> out;
                   // Asks for 31 days in each month, including days the month lacks, so the list
                   // has 12 * 31 = 372 counts and a stored 31.2. that was counted somewhere would
                   // show.
                   for (int month = 1; month <= 12; ++month)
                     for (int day = 1; day <= 31; ++day) out.push_back(std::to_string(table.GetCount(day, month)));
                   return out;
                 },
                 false});
    q.push_back({"Jahr " + std::to_string(year),
                 [year] {
                   std::vector<std::string> out;
                   for (const yearpage::DayMark& m : yearpage::YearMarks(year))
                     out.push_back(std::to_string(m.month) + "." + std::to_string(m.day) + " " +
                                   std::to_string(m.colour));
                   return out;
                 },
                 false});
  }
  // The cleanup with its cut-off on edge dates (and a day either side):
  // what it deletes, and the file it leaves, compacted when more than 30
  // slots came free.
  CDatum today;
  // The cleanup takes a number of days back from today, so the number is worked out from the
  // current date to make the cut-off land on the edge whenever the test runs. For an edge 100 days
  // back the three runs use 99, 100 and 101.
  today.SetToday();
  for (const CDatum& edge : {CDatum(1, 1, 2000), CDatum(31, 12, 2000), CDatum(29, 2, 2024), CDatum(31, 12, 2024),
                             CDatum(1, 1, 2025)}) {
    for (int shift : {-1, 0, 1}) {
      const int days = today.DaysSince(edge) + shift;
      q.push_back({"Aufräumen " + std::to_string(days) + " Tage",
                   [days] {
                     // The initialiser list is evaluated from left to right, so the record count
                     // is taken after the cleanup has run.
                     return std::vector<std::string>{std::to_string(Aufraeumen(days)),
                                                     std::to_string(TerminFile().GetRecordCount())};
                   },
                   true, true});
    }
  }
  // Must stay the last entry: the shuffling test below fetches it with back().
  q.push_back({"Erinnerung",
               [] {
                 // Recomputed first because both files have just been rewritten; the result must
                 // come from them and not from an earlier query.
                 RecomputeReminder();
                 const CErinnerung& r = NextReminder(false);
                 return std::vector<std::string>{r.Datum.Format(), r.Zeit.Format(), std::to_string(r.Slot),
                                                 std::to_string(r.Art)};
               },
               true});
  return q;
}

// Runs each query twice on identical files, with the slot filters off and on, and compares both
// the answers and the bytes left on disk. The bytes matter because reading passes also write: they
// store the damaged records they repair.
class SelectingPasses : public AdressbuchFolderTest {
 protected:
  // The filter switch is static and shared by all tests in the process. It is set back here too,
  // in case a query left Run early by an exception.
  void TearDown() override {
    CRecordFile::SetSlotFiltersForTesting(true);
    AdressbuchFolderTest::TearDown();
  }

  // The answer of a query together with both data files as it left them.
  struct Outcome {
    std::vector<std::string> result;
    Bytes termine;
    Bytes days;
  };

  // Both files are written anew before each run, since the run before may have repaired, deleted
  // or moved records in them. The files stay on disk afterwards in the state the query left, which
  // the caller relies on.
  Outcome Run(const Query& query, bool filters) {
    WriteBytes("termin.dat", termine_);
    WriteBytes("days.dat", days_);
    CRecordFile::SetSlotFiltersForTesting(filters);
    Outcome o;
    o.result = query();
    CRecordFile::SetSlotFiltersForTesting(true);
    o.termine = ReadBytes("termin.dat");
    o.days = ReadBytes("days.dat");
    return o;
  }

  // A repaired record is numbered when it is written; which number it gets
  // depends on the order of the repairs, not on what was repaired. Those
  // numbers are left out of the comparisons.
  static Bytes WithoutNewNumbers(Bytes b, const Bytes& stored, int size) {
    // Looks at bytes 1 to 4 of each slot in the stored file and, where they hold no positive
    // number, zeroes the same bytes in b. A number that was already stored stays and is still
    // compared. The bound stops before a slot too short to hold its number, and before the end of
    // the shorter file.
    for (size_t at = 0; at + 5 <= std::min(b.size(), stored.size()); at += static_cast<size_t>(size)) {
      int32_t nummer = 0;
      // Copied bytewise because a slot can begin at an address unsuitable for a direct 32-bit
      // read.
      std::memcpy(&nummer, stored.data() + at + 1, sizeof nummer);
      if (nummer <= 0) std::fill(b.begin() + static_cast<std::ptrdiff_t>(at) + 1, b.begin() + static_cast<std::ptrdiff_t>(at) + 5, uint8_t(0));
    }
    return b;
  }

  // Every slot the selecting pass wrote, it wrote as the full pass did;
  // the rest keeps its stored bytes.
  static void ExpectOnlyRepairsOfTheFullPass(const Bytes& stored, const Bytes& selecting, const Bytes& full,
                                             int size, const std::string& what) {
    // The sizes must match before slots are cut out at the same positions. A failed ASSERT leaves
    // only this helper; the caller continues with its next check.
    ASSERT_EQ(selecting.size(), stored.size()) << what;
    ASSERT_EQ(full.size(), stored.size()) << what;
    // All three are masked by the numbers in the stored file, so the same slots are blanked in
    // each.
    const Bytes maskedStored = WithoutNewNumbers(stored, stored, size);
    const Bytes maskedSelecting = WithoutNewNumbers(selecting, stored, size);
    const Bytes maskedFull = WithoutNewNumbers(full, stored, size);
    for (size_t at = 0; at < stored.size(); at += static_cast<size_t>(size)) {
      const auto slot = [&](const Bytes& b) { return Bytes(b.begin() + at, b.begin() + at + size); };
      const Bytes s = slot(maskedSelecting);
      // A slot may be untouched or repaired exactly as in the full pass. Anything else, such as a
      // half-done repair or a change the full pass did not make, fails.
      EXPECT_TRUE(s == slot(maskedStored) || s == slot(maskedFull)) << what << ", slot " << at / size;
    }
  }

  // Compares the answer first, then the repairs of the selecting pass alone, then the files once
  // everything has been decoded. A query that deletes or moves records skips the middle step,
  // since its slots no longer line up with the stored ones.
  void ExpectSameAsFullPasses(const std::string& variant) {
    for (const NamedQuery& q : Queries()) {
      const std::string what = variant + ", " + q.name;
      // The order of the two runs matters: the selecting pass has to be last, so that its files
      // are the ones on disk when the start-up pass below goes over them.
      const Outcome full = Run(q.run, false);
      const Outcome selecting = Run(q.run, true);
      EXPECT_EQ(selecting.result, full.result) << what;
      if (q.findsSomething) {
        // Two empty answers would be equal as well, so queries known to have entries must find
        // some.
        EXPECT_FALSE(full.result.empty()) << what;
      }
      if (q.changesFiles) {
        // Deleted and moved as the full pass did; repairs are compared
        // after the decoding pass below.
        EXPECT_EQ(selecting.termine.size(), full.termine.size()) << what;
      } else {
        ExpectOnlyRepairsOfTheFullPass(termine_, selecting.termine, full.termine, CTermin::kSize, what);
        ExpectOnlyRepairsOfTheFullPass(days_, selecting.days, full.days, CSpezialDay::kSize, what);
      }

      // The start-up pass decodes everything: after it, every damaged
      // record is stored repaired, whatever the selecting pass skipped.
      NextReminder(true);
      // The full run's files were saved before any start-up pass, so equality also shows that the
      // full pass alone had already stored the same repairs.
      EXPECT_EQ(WithoutNewNumbers(ReadBytes("termin.dat"), termine_, CTermin::kSize),
                WithoutNewNumbers(full.termine, termine_, CTermin::kSize))
          << what;
      EXPECT_EQ(WithoutNewNumbers(ReadBytes("days.dat"), days_, CSpezialDay::kSize),
                WithoutNewNumbers(full.days, days_, CSpezialDay::kSize))
          << what;
    }
    // All these repairs must happen without a message to the user.
    EXPECT_TRUE(ui_.messages.empty()) << variant;
  }

  // The starting content of the two files. A test fills both before its first Run and they are not
  // changed by it.
  Bytes termine_;
  Bytes days_;
};

// Covers every query on the complete set of slots in the order they were built.
TEST_F(SelectingPasses, GiveTheResultsOfTheFullPassesAndRepairAsThey) {
  const std::vector<Bytes> termine = TerminSlots();
  const std::vector<Bytes> days = SpezialDaySlots();
  termine_ = Join(termine);
  days_ = Join(days);
  ExpectSameAsFullPasses("in order");
}

// The reminder's filter follows the earliest reminder found so far, so the
// order of the slots matters: shuffled samples of the same slots.
TEST_F(SelectingPasses, FindTheSameReminderWhateverTheOrderOfTheSlots) {
  std::vector<Bytes> termine = TerminSlots();
  std::vector<Bytes> days = SpezialDaySlots();
  // Takes just the reminder query, which stands at the end of the list.
  const Query reminder = Queries().back().run;
  // A fixed seed repeats the same rounds with the same standard library, so a failing round can be
  // run again.
  std::mt19937 random(20261215);
  for (int round = 0; round < 40; ++round) {
    std::shuffle(termine.begin(), termine.end(), random);
    std::shuffle(days.begin(), days.end(), random);
    // Between one slot and all of them. Short files matter because the earliest reminder may then
    // be the first slot, the last one or absent.
    const size_t t = 1 + random() % termine.size();
    // About one round in four has no special days, so the reminder has to come from the
    // appointments alone.
    const size_t d = random() % 4 == 0 ? 0 : 1 + random() % days.size();
    termine_ = Join(std::vector<Bytes>(termine.begin(), termine.begin() + static_cast<std::ptrdiff_t>(t)));
    days_ = Join(std::vector<Bytes>(days.begin(), days.begin() + static_cast<std::ptrdiff_t>(d)));
    const Outcome full = Run(reminder, false);
    const Outcome selecting = Run(reminder, true);
    EXPECT_EQ(selecting.result, full.result) << "round " << round;
    // Which slots the filter skips depends on their order, so the repairs may differ from round to
    // round, but each one made must equal that of the full pass.
    ExpectOnlyRepairsOfTheFullPass(termine_, selecting.termine, full.termine, CTermin::kSize, "reminder");
    ExpectOnlyRepairsOfTheFullPass(days_, selecting.days, full.days, CSpezialDay::kSize, "reminder");
  }
}

}  // namespace
