/*
 * Remembers which calendar entry belongs to which UID, in a record file and in two maps that look
 * it up from either side. Load has to come first: it fills the maps, and Set decides by them
 * whether to add a record or change one, so without it a stored key would be added again. The same
 * file also holds the folder's random mark, from which the export's own UIDs are built and by
 * which they are recognised.
 */
#include "calendar/ics_uids.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <random>

#include "calendar/ics_intern.h"
#include "storage/record_buffer.h"
#include "storage/record_file.h"

void CIcsUid::Init() {
  CKeyedRecord::Init();
  Art = kTermin;
  Eintrag = 0;
  std::memset(Uid, 0, sizeof Uid);
  std::memset(Reserved, 0, sizeof Reserved);
}

void CIcsUid::Exchange(CRecordBuffer& buffer) {
  CKeyedRecord::Exchange(buffer);
  buffer.Int8(Art);
  buffer.Int32(Eintrag);
  buffer.Text(Uid, sizeof Uid);
  buffer.Bytes(Reserved, sizeof Reserved);
}

CRecordFile& IcsUidFile() {
  static CRecordFile file;
  static bool ready = false;
  if (!ready) {
    ready = true;
    CIcsUid prototype;
    file.Init(prototype, CIcsUid::kPrototypeBytes, "icsuid.dat", CIcsUid::kSize);
    file.EnableNumbers("icsuid.nummer");
  }
  return file;
}

CRecordFile* CIcsUid::GetFile() const { return &IcsUidFile(); }

// Keys for Find and Set have to be made here, or long ones will not match what Load reads back. Up
// to 239 bytes stay as they are; a key of 300 bytes becomes its first 222 plus "~" and 16 hex
// digits, again 239. The checksum constants are part of the stored data: changing them would
// orphan shortened keys.
std::string IcsUidSchluessel(const std::string& uid, const std::string& zusatz) {
  std::string key = zusatz.empty() ? uid : uid + "#" + zusatz;
  // NUL ends the stored text; a UID never holds one that matters.
  for (char& c : key)
    if (c == '\0') c = ' ';
  if (key.size() < static_cast<size_t>(CIcsUid::kUidSize)) return key;
  uint64_t h = 1469598103934665603ull;  // FNV-1a over the whole key
  for (unsigned char c : key) h = (h ^ c) * 1099511628211ull;
  char hex[24];
  std::snprintf(hex, sizeof hex, "~%016llx", static_cast<unsigned long long>(h));
  return key.substr(0, CIcsUid::kUidSize - 1 - 17) + hex;
}

bool CIcsUids::Load() {
  byUid_.clear();
  byEintrag_.clear();
  CRecordPass pass(IcsUidFile());
  CIcsUid r;
  while (pass.Next(r)) {
    const std::string key(r.Uid, strnlen(r.Uid, sizeof r.Uid));
    // Two processes adding the same UID at once leave two records; the
    // first counts.
    if (byUid_.count(key)) continue;
    byUid_[key] = Wert{r.Art, r.Eintrag, r.Nummer, r.Dnr};
    // When several keys point to one entry, the last one read is what UidOf returns.
    byEintrag_[{r.Art, r.Eintrag}] = key;
  }
  return !pass.Failed();
}

bool CIcsUids::Find(const std::string& schluessel, int& art, int32_t& eintrag) const {
  const auto it = byUid_.find(schluessel);
  if (it == byUid_.end()) return false;
  art = it->second.art;
  eintrag = it->second.eintrag;
  return true;
}

const std::string* CIcsUids::UidOf(int art, int32_t eintrag) const {
  const auto it = byEintrag_.find({art, eintrag});
  return it == byEintrag_.end() ? nullptr : &it->second;
}

// Writes nothing when the key already points at this entry. Otherwise the file comes first and the
// maps change only after it succeeded, so a false return leaves them as they were.
bool CIcsUids::Set(const std::string& schluessel, int art, int32_t eintrag) {
  const auto it = byUid_.find(schluessel);
  CIcsUid r;
  if (it != byUid_.end()) {
    if (it->second.art == art && it->second.eintrag == eintrag) return true;
    const int32_t nummer = it->second.nummer;
    const CRecordFile::Update u = IcsUidFile().UpdateNumber(nummer, it->second.slot, r, [&](CRecord& rec) {
      auto& x = static_cast<CIcsUid&>(rec);
      x.Art = art;
      x.Eintrag = eintrag;
      return true;
    });
    if (u != CRecordFile::Update::kWritten) return false;
    byEintrag_.erase({it->second.art, it->second.eintrag});
    it->second.art = art;
    it->second.eintrag = eintrag;
    it->second.slot = r.Dnr;
    byEintrag_[{art, eintrag}] = schluessel;
    return true;
  }
  r.Init();
  r.Art = art;
  r.Eintrag = eintrag;
  SetTextField(r.Uid, sizeof r.Uid, schluessel.data(), static_cast<int>(schluessel.size()));
  if (!IcsUidFile().AddRecord(r)) return false;
  byUid_[schluessel] = Wert{art, eintrag, r.Nummer, r.Dnr};
  byEintrag_[{art, eintrag}] = schluessel;
  return true;
}

// The folder mark lives in the UID file under a key no UID reaches (a
// NUL is never part of a stored key).
namespace {
// Outside the values of CIcsUid::Art, so the mark is not found as the UID of a real entry.
constexpr int kOrdnerArt = 9;
const char kOrdnerSchluessel[] = " lumidar-ordner";
}  // namespace

std::string IcsOrdnerKennung(CIcsUids& uids, bool anlegen) {
  int art = 0;
  int32_t wert = 0;
  if (!uids.Find(kOrdnerSchluessel, art, wert)) {
    if (!anlegen) return std::string();
    std::random_device rd;
    wert = static_cast<int32_t>(rd() & 0x7FFFFFFF);
    if (wert == 0) wert = 1;
    // A mark that could not be stored is not handed out, since a later run would not know the UIDs
    // made with it.
    if (!uids.Set(kOrdnerSchluessel, kOrdnerArt, wert)) return std::string();
  }
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08x", static_cast<unsigned>(wert));
  return buf;
}

std::string IcsEigeneUid(int art, int32_t nummer, const std::string& ordner) {
  return "lumidar-" + std::to_string(art) + "-" + std::to_string(nummer) + "-" + ordner + "@lumidar";
}

bool LeseEigeneUid(const std::string& uid, const std::string& ordner, int& art, int32_t& nummer) {
  if (ordner.empty()) return false;
  int a = 0;
  long n = 0;
  char rest[64] = {};
  if (std::sscanf(uid.c_str(), "lumidar-%d-%ld-%63s", &a, &n, rest) != 3) return false;
  if (std::string(rest) != ordner + "@lumidar" || a < 0 || a > 2 || n <= 0 || n > INT32_MAX) return false;
  // sscanf is lenient, so the UID is rebuilt and compared: "lumidar-01-42-..." also reads as 1 and
  // 42 but is not what IcsEigeneUid writes. art and nummer are set only after this last test.
  if (uid != IcsEigeneUid(a, static_cast<int32_t>(n), ordner)) return false;
  art = a;
  nummer = static_cast<int32_t>(n);
  return true;
}
