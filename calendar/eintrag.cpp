#include "calendar/eintrag.h"

#include "storage/record.h"
#include "storage/record_file.h"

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
  return ref.Stand == 0 || record.Stand == ref.Stand;
}

}  // namespace

EintragStatus LeseEintrag(CRecordFile& file, const CEintragRef& ref, CRecord& record) {
  // Without a number only the very bytes at the very slot are the entry.
  if (ref.Nummer <= 0 && (ref.Slot < 0 || ref.Stand == 0)) return EintragStatus::kGeaendert;
  int slot = ref.Slot;
  if (ref.Nummer > 0) {
    slot = file.FindNumber(ref.Nummer, ref.Slot);
    if (slot == -2) return EintragStatus::kFehler;
    if (slot < 0) return EintragStatus::kGeaendert;
  }
  if (!file.ReadAt(slot, record)) {
    return slot >= file.GetRecordCount() ? EintragStatus::kGeaendert : EintragStatus::kFehler;
  }
  return Matches(ref, record) ? EintragStatus::kOk : EintragStatus::kGeaendert;
}

EintragStatus AendereEintrag(CRecordFile& file, const CEintragRef& ref, CRecord& record,
                             const std::function<bool(CRecord&)>& change) {
  if (ref.Nummer <= 0 && (ref.Slot < 0 || ref.Stand == 0)) return EintragStatus::kGeaendert;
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

CEintragRef CEintragRefs::Get(int art, int32_t nummer, const CDatum& vorkommen) const {
  const auto it = refs_.find(Key{art, nummer, vorkommen.Pack()});
  if (it != refs_.end()) return it->second;
  CEintragRef none;
  none.Nummer = -1;
  return none;
}
