/*
 * Ties what a page showed to the record in the file. RefOf captures number, slot and checksum;
 * CEintragRefs keeps that reference under a key a control can carry; LeseEintrag and
 * AendereEintrag take it back to the file. Both pass the record through Matches, so one that no
 * longer fits the reference yields kGeaendert.
 */
#include "calendar/eintrag.h"

#include "storage/record.h"
#include "storage/record_file.h"

// Vorkommen stays empty here; for one occurrence of a series it must be filled in before
// CEintragRefs::Set, which otherwise keys the entry by number alone.
CEintragRef RefOf(const CKeyedRecord& record, const CRecordPass* pass) {
  CEintragRef ref;
  ref.Nummer = record.Nummer;
  ref.Slot = record.Dnr;
  ref.Stand = pass ? pass->StandOf(record) : record.Stand;
  return ref;
}

namespace {

bool Matches(const CEintragRef& ref, const CRecord& record) {
  const auto* keyed = dynamic_cast<const CKeyedRecord*>(&record);
  if (!keyed || record.Belegt == 0 || keyed->Nummer != ref.Nummer) return false;
  // With Stand 0 the number alone decides.
  return ref.Stand == 0 || record.Stand == ref.Stand;
}

}  // namespace

EintragStatus LeseEintrag(CRecordFile& file, const CEintragRef& ref, CRecord& record) {
  // Without a number only the very bytes at the very slot are the entry.
  if (ref.Nummer <= 0 && (ref.Slot < 0 || ref.Stand == 0)) return EintragStatus::kGeaendert;
  int slot = ref.Slot;
  if (ref.Nummer > 0) {
    slot = file.FindNumber(ref.Nummer, ref.Slot);
    // -2 is a failed search, any other negative slot a number not found.
    if (slot == -2) return EintragStatus::kFehler;
    if (slot < 0) return EintragStatus::kGeaendert;
  }
  if (!file.ReadAt(slot, record)) {
    // A slot at or past the record count is gone, not unreadable.
    return slot >= file.GetRecordCount() ? EintragStatus::kGeaendert : EintragStatus::kFehler;
  }
  return Matches(ref, record) ? EintragStatus::kOk : EintragStatus::kGeaendert;
}

EintragStatus AendereEintrag(CRecordFile& file, const CEintragRef& ref, CRecord& record,
                             const std::function<bool(CRecord&)>& change) {
  if (ref.Nummer <= 0 && (ref.Slot < 0 || ref.Stand == 0)) return EintragStatus::kGeaendert;
  // Tells the two reasons for kDeclined apart: still false means Matches refused, true means the
  // change did.
  bool asked = false;
  const auto checked = [&](CRecord& r) {
    if (!Matches(ref, r)) return false;
    asked = true;
    return change(r);
  };
  const CRecordFile::Update result =
      ref.Nummer > 0 ? file.UpdateNumber(ref.Nummer, ref.Slot, record, checked) : file.UpdateAt(ref.Slot, record, checked);
  switch (result) {
    case CRecordFile::Update::kWritten:
      return EintragStatus::kOk;
    case CRecordFile::Update::kDeclined:
      // Declined by the check (or a slot that is gone) rather than by the change.
      return asked ? EintragStatus::kAbgelehnt : EintragStatus::kGeaendert;
    case CRecordFile::Update::kMissing:
      return EintragStatus::kGeaendert;
    case CRecordFile::Update::kFailed:
      break;
  }
  return EintragStatus::kFehler;
}

int32_t CEintragRefs::Set(int art, const CEintragRef& ref) {
  const Key key{art, ref.Nummer, ref.Vorkommen.Pack()};
  const bool known = refs_.count(key) != 0;
  refs_[key] = ref;
  if (ref.Vorkommen.IsEmpty()) return ref.Nummer;
  // Setting a known occurrence again replaces its reference but returns the same handle. Handles
  // are positions in handles_, so the third occurrence gets 0x60000002, valid until Clear.
  if (known) {
    for (size_t i = 0; i < handles_.size(); ++i)
      if (!(handles_[i] < key) && !(key < handles_[i])) return kHandleBase + static_cast<int32_t>(i);
  }
  handles_.push_back(key);
  return kHandleBase + static_cast<int32_t>(handles_.size() - 1);
}

CEintragRef CEintragRefs::Get(int art, int32_t nummerOrHandle) const {
  const size_t i = static_cast<size_t>(nummerOrHandle - kHandleBase);
  // A handle asked for under another kind falls through to the plain number lookup.
  if (nummerOrHandle >= kHandleBase && i < handles_.size() && handles_[i].art == art) {
    const auto it = refs_.find(handles_[i]);
    if (it != refs_.end()) return it->second;
  }
  return Get(art, nummerOrHandle, CDatum());
}

CEintragRef CEintragRefs::Get(int art, int32_t nummer, const CDatum& vorkommen) const {
  const auto it = refs_.find(Key{art, nummer, vorkommen.Pack()});
  if (it != refs_.end()) return it->second;
  CEintragRef none;
  // Number -1 with slot -1 is refused by both functions before they touch the file.
  none.Nummer = -1;
  return none;
}
