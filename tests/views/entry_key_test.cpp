// The key a refreshed view finds its selected entry by again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/common/day_entry.h"
#include "views/common/entry_key.h"

namespace {

// Sets just the three fields a key is compared on, kind, record and text. The rest keeps the
// defaults of CDayEntry, since Names takes no times.
CDayEntry Entry(int kind, int record, const std::string& text) {
  CDayEntry e;
  e.Art = kind;
  e.Dnr = record;
  e.Text = text;
  return e;
}

TEST(EntryKeyTest, NamesOnlyTheEntryOfTheSameKindRecordAndText) {
  const EntryKey appointment{0, 7, "Zahnarzt"};
  // Holidays carry record -1, so kind and record are the same for Pfingstmontag and Ostermontag
  // and only the text tells them apart.
  const EntryKey holiday{1, -1, "Pfingstmontag"};
  struct Case {
    const char* what;
    EntryKey key;
    CDayEntry entry;
    bool named;
  };
  const Case cases[] = {
      {"the same appointment", appointment, Entry(0, 7, "Zahnarzt"), true},
      {"another record", appointment, Entry(0, 8, "Zahnarzt"), false},
      {"a special day with the number", appointment, Entry(2, 7, "Zahnarzt"), false},
      // A slot number that now holds another record after a compaction.
      {"another record in the slot", appointment, Entry(0, 7, "Steuer"), false},
      {"a removed entry", appointment, Entry(0, 7, ""), false},
      {"the same holiday", holiday, Entry(1, -1, "Pfingstmontag"), true},
      {"another holiday", holiday, Entry(1, -1, "Ostermontag"), false},
      {"an appointment of that text", holiday, Entry(0, 3, "Pfingstmontag"), false},
      {"nothing selected", EntryKey{}, Entry(0, -1, ""), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The default key must not match even an entry with record -1 and empty text, or a view with
    // nothing selected would pick up such an entry.
    EXPECT_EQ(c.key.Names(c.entry.Art, c.entry.Dnr, c.entry.Text), c.named);
  }
}

TEST(EntryKeyTest, FindsTheEntryWhereverTheRefillPutIt) {
  const std::vector<CDayEntry> before = {Entry(1, -1, "Neujahr"), Entry(0, 4, "Frühstück"), Entry(0, 9, "Kino")};
  const std::vector<CDayEntry> after = {Entry(0, 2, "Neu"), Entry(0, 9, "Kino"), Entry(1, -1, "Neujahr")};
  // Index in `before` -> index in `after`, -1: gone.
  const int moves[][2] = {{0, 2}, {1, -1}, {2, 1}};
  // Neujahr moves from 0 to 2 and Kino from 2 to 1, while Frühstück with record 4 has no
  // counterpart after the refill and gives -1.
  for (const auto& move : moves) {
    const CDayEntry& selected = before[static_cast<size_t>(move[0])];
    SCOPED_TRACE(selected.Text);
    EXPECT_EQ(FindKeyedEntry(after.data(), static_cast<int>(after.size()), KeyOfEntry(selected)), move[1]);
  }
  EXPECT_EQ(FindKeyedEntry(after.data(), static_cast<int>(after.size()), EntryKey{}), -1);
}

}  // namespace
