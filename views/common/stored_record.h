#pragma once
// A record the user picked on a page, read again from its file by slot.

// A record that is gone (free slot, unreadable) is neither opened, changed
// nor deleted.
template <class Record, class Slot>
bool ReadStored(Record& record, Slot slot) {
  return slot >= 0 && record.ReadAt(static_cast<int>(slot)) && record.Belegt;
}
