#pragma once
// An appointment, task or special day as a page showed it, and the one way
// to change it: found again by its stable number, checked to be still what
// the page showed, and written under the same lock.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "calendar/datum.h"

class CRecord;
class CRecordFile;
class CRecordPass;
class CKeyedRecord;

struct CEintragRef {
  int32_t Nummer = 0;  // the stable number; 0: the record had none
  int Slot = -1;       // where it lay when shown; only a hint
  uint64_t Stand = 0;  // checksum of its bytes when shown; 0: not checked
  // An occurrence of a series: its original date (the record is the
  // series); empty for everything else.
  CDatum Vorkommen;
};

// The reference of a record just read: by ReadAt, a write, or a pass (give
// the pass, whose cache still holds the record's bytes).
CEintragRef RefOf(const CKeyedRecord& record, const CRecordPass* pass = nullptr);

enum class EintragStatus {
  kOk,          // read, or written
  kAbgelehnt,   // the change left the record as it was
  kGeaendert,   // changed, deleted or replaced by another program since it was shown
  kFehler,      // not read or not written: a lock held elsewhere, a disk error
};

// Reads the entry as it is now into `record`; kOk only when it is still the
// one shown (same number, same bytes).
EintragStatus LeseEintrag(CRecordFile& file, const CEintragRef& ref, CRecord& record);

// Lets `change` alter the entry under the lock that writes it, but only
// while it is still the one shown. `record` receives the entry as written.
EintragStatus AendereEintrag(CRecordFile& file, const CEintragRef& ref, CRecord& record,
                             const std::function<bool(CRecord&)>& change);

// The references of what a page shows, by kind and number, so the page's
// controls only need to carry a number: the stable number, or for an
// occurrence of a series (which shares the series' number) a handle the
// page gets from Set.
class CEintragRefs {
 public:
  // Handles of occurrences start here; stable numbers count up from 1 and
  // a number that ever met one would only find a reference whose check
  // fails, never another entry.
  static constexpr int32_t kHandleBase = 0x60000000;

  void Clear() {
    refs_.clear();
    handles_.clear();
  }
  // Returns what the page's control carries for the entry.
  int32_t Set(int art, const CEintragRef& ref);
  // By what a control carries. An unknown one gives a reference that
  // matches nothing.
  CEintragRef Get(int art, int32_t nummerOrHandle) const;
  // An occurrence by its series' number and original date.
  CEintragRef Get(int art, int32_t nummer, const CDatum& vorkommen) const;

 private:
  struct Key {
    int art;
    int32_t nummer;
    uint32_t vorkommen;
    bool operator<(const Key& o) const {
      return art != o.art ? art < o.art : nummer != o.nummer ? nummer < o.nummer : vorkommen < o.vorkommen;
    }
  };
  std::map<Key, CEintragRef> refs_;
  std::vector<Key> handles_;
};
