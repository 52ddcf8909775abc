#pragma once
// What a refreshed view keeps its selection by: the entry's kind and the
// record number its control reports, and its text. The text guards against
// record numbers that are slots: after a compaction another record may sit
// in the slot, and it must not inherit the selection. Entries without a
// record (holidays, address-book birthdays) are found by kind and text.
// Portable.
#include <string>

struct EntryKey {
  int kind = -1;  // -1: nothing was selected
  int record = -1;
  std::string text;

  bool IsSet() const { return kind >= 0; }
  // Whether an entry of the refilled control is the one the key names; an
  // empty (removed) entry never is.
  bool Names(int entryKind, int entryRecord, const std::string& entryText) const {
    return IsSet() && !entryText.empty() && entryKind == kind && entryRecord == record && entryText == text;
  }
};

// The key of any entry with the fields Art, Dnr and Text (CDayEntry).
template <class Entry>
EntryKey KeyOfEntry(const Entry& e) {
  return EntryKey{e.Art, e.Dnr, e.Text};
}

// The first of `count` entries that the key names, -1 for none.
template <class Entry>
int FindKeyedEntry(const Entry* entries, int count, const EntryKey& key) {
  for (int i = 0; i < count; ++i)
    if (key.Names(entries[i].Art, entries[i].Dnr, entries[i].Text)) return i;
  return -1;
}
