/*
 * Copies the files of the data folder into a new subfolder named after the current minute, lists
 * and thins out such copies, and writes one back over the live data. A backup copies each record
 * file under a lock on the whole file, and writes the info file last, because listing and
 * restoring accept a folder only if that file is complete. Old copies are rotated out only after a
 * new one has succeeded. A restore first takes a backup of the present state, then rewrites the
 * record files one by one, undoing the earlier ones if a later one fails, and finally replaces the
 * settings file. The folder, the switch and the number to keep are read from the ini profile on
 * each use, so no state is held in memory between calls.
 */
#include "calendar/sicherung.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

#include "calendar/aufgabe.h"
#include "calendar/data_folder.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "storage/disk_error.h"
#include "storage/record_file.h"

namespace {

constexpr char kSicherungUnterordner[] = "sicherung";
constexpr char kRecordEndung[] = ".dat";
constexpr char kZaehlerEndung[] = ".nummer";
// Every slot, and the append and compaction bytes behind them: while this
// is held no other program writes, appends, numbers or compacts.
constexpr uint64_t kGanzeDateiLaenge = CRecordFile::kCompactLockOffset + 1;
// An upper bound on waiting for one file, not for a whole backup: each record file gets its own
// wait.
constexpr unsigned kSperreWartenMs = 10000;
constexpr size_t kKopierBlock = 1 << 20;

bool EndsWith(const std::string& text, const std::string& tail) {
  // The size test must come first, since the subtraction would wrap around for a text shorter than
  // the tail.
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string Join(const std::string& folder, const std::string& name) {
  if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) return folder + name;
  return folder + "\\" + name;
}

// These words are stored in the info file and read back by AnlassAus. Changing one makes existing
// copies read as made by hand, which also moves them into the other rotation group.
const char* AnlassSchluessel(SicherungsAnlass anlass) {
  switch (anlass) {
    case SicherungsAnlass::kTaeglich: return "taeglich";
    case SicherungsAnlass::kVorAufraeumen: return "aufraeumen";
    case SicherungsAnlass::kVorWiederherstellen: return "wiederherstellen";
    case SicherungsAnlass::kVonHand: break;
  }
  return "hand";
}

SicherungsAnlass AnlassAus(const std::string& key) {
  if (key == "taeglich") return SicherungsAnlass::kTaeglich;
  if (key == "aufraeumen") return SicherungsAnlass::kVorAufraeumen;
  if (key == "wiederherstellen") return SicherungsAnlass::kVorWiederherstellen;
  // An unknown or missing key counts as made by hand, so a copy with an unfamiliar reason is still
  // listed and can be restored.
  return SicherungsAnlass::kVonHand;
}

// Daily and hand-made copies are rotated together, the copies taken before
// a change apart from them.
bool VorAenderung(SicherungsAnlass anlass) {
  return anlass == SicherungsAnlass::kVorAufraeumen || anlass == SicherungsAnlass::kVorWiederherstellen;
}

// "JJJJ-MM-TT_HHMM", optionally followed by "_N".
bool IstSicherungsName(const std::string& name) {
  // In this pattern 'd' stands for any digit and other characters must match exactly. Only the
  // shape is checked, not the calendar: a month of 13 would pass.
  static const char kMuster[] = "dddd-dd-dd_dddd";
  const size_t n = sizeof(kMuster) - 1;
  if (name.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    const char c = name[i];
    if (kMuster[i] == 'd' ? (c < '0' || c > '9') : c != kMuster[i]) return false;
  }
  if (name.size() == n) return true;
  // With n = 15, a suffix needs "_" and one to three digits, so valid lengths are 17 to 19. This
  // matches SichereDaten, which numbers up to 999; raising that limit without this one would make
  // the new copies invisible to the list and to rotation.
  if (name[n] != '_' || name.size() == n + 1 || name.size() > n + 4) return false;
  return std::all_of(name.begin() + static_cast<long>(n) + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Returns 0 for a file whose slot size is not known here. CopyOpen then counts nothing and
// CheckCopy skips the length test, while the file itself is still copied. A new record type needs
// an entry here to get either.
int RecordSizeOf(const std::string& fileName) {
  if (fileName == "termin.dat") return CTermin::kSize;
  if (fileName == "aufgaben.dat") return CAufgabe::kSize;
  if (fileName == "days.dat") return CSpezialDay::kSize;
  return 0;
}

std::string Fehlertext(const std::string& path, int cause) {
  return "„" + path + "“: " + DiskErrorCauseText(cause);
}

// An exclusive hold on a whole record file, taken like a writer takes its
// slot: retried until the others let go.
class CGanzeDateiSperre {
 public:
  // The constructor may return without the lock, so callers must ask Held() before touching the
  // file.
  explicit CGanzeDateiSperre(platform::File& file) : file_(file) {
    const unsigned long long start = platform::MonotonicMs();
    for (;;) {
      if (file_.TryLock(0, kGanzeDateiLaenge)) {
        held_ = true;
        return;
      }
      // The deadline is tested after a failed attempt, so at least one attempt is made. With a 20
      // ms pause between attempts, it gives up about ten seconds after the start.
      if (platform::MonotonicMs() - start >= kSperreWartenMs) return;
      platform::SleepMs(20);
    }
  }
  ~CGanzeDateiSperre() {
    // Unlocks only what was really locked, and with the same range as in TryLock.
    if (held_) file_.Unlock(0, kGanzeDateiLaenge);
  }
  bool Held() const { return held_; }

 private:
  // Only a reference is kept, so the file must outlive the lock. Declaring the lock after the file
  // in the same scope ensures this, because locals are destroyed in reverse order: the range is
  // unlocked before the file goes away.
  platform::File& file_;
  bool held_ = false;
};

// Copies the open source's bytes into a new file at `target`; counts the
// used slots of `recordSize` on the way (0: no counting).
bool CopyOpen(platform::File& source, const std::string& sourcePath, const std::string& target, int recordSize,
              int* used, std::string* fehler) {
  // The length is taken once at the start and bounds the whole copy.
  uint64_t size = 0;
  int cause = source.GetSize(&size);
  if (cause != platform::kCauseNone) {
    *fehler = Fehlertext(sourcePath, cause);
    return false;
  }
  platform::File out;
  cause = out.Create(target);
  if (cause != platform::kCauseNone) {
    *fehler = Fehlertext(target, cause);
    return false;
  }
  std::vector<unsigned char> buffer;
  if (recordSize > 0) {
    // Whole slots per block, so a slot's first byte is found at its place.
    const size_t perBlock = std::max<size_t>(1, kKopierBlock / static_cast<size_t>(recordSize));
    // For a slot size of 300, for example, 1048576 / 300 gives 3495 slots and a buffer of 1048500
    // bytes. Each block then starts on a slot boundary, which the counting loop below relies on.
    buffer.resize(perBlock * static_cast<size_t>(recordSize));
  } else {
    buffer.resize(kKopierBlock);
  }
  int count = 0;
  for (uint64_t at = 0; at < size;) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(buffer.size(), size - at));
    size_t got = 0;
    cause = source.ReadAt(at, buffer.data(), want, &got);
    // A short read without an error means the file ended before the length measured above. It is
    // treated as a failure, so a truncated copy is not taken for a good one.
    if (cause == platform::kCauseNone && got != want) cause = platform::kCauseEndOfFile;
    if (cause != platform::kCauseNone) {
      *fehler = Fehlertext(sourcePath, cause);
      return false;
    }
    cause = out.WriteAt(at, buffer.data(), got);
    if (cause != platform::kCauseNone) {
      *fehler = Fehlertext(target, cause);
      return false;
    }
    if (recordSize > 0) {
      // A slot counts as used when its first byte is not zero. The loop condition leaves out an
      // incomplete slot at the end of the file, though its bytes are copied.
      for (size_t slot = 0; slot + static_cast<size_t>(recordSize) <= got; slot += static_cast<size_t>(recordSize))
        if (buffer[slot] != 0) ++count;
    }
    at += got;
  }
  // Flushed before success is reported, so that a write error surfacing only now still makes the
  // copy fail.
  cause = out.Flush();
  if (cause != platform::kCauseNone) {
    *fehler = Fehlertext(target, cause);
    return false;
  }
  if (used) *used = count;
  return true;
}

bool CopyPlain(const std::string& source, const std::string& target, std::string* fehler) {
  platform::File in;
  const int cause = in.OpenReadOnly(source);
  if (cause != platform::kCauseNone) {
    *fehler = Fehlertext(source, cause);
    return false;
  }
  return CopyOpen(in, source, target, 0, nullptr, fehler);
}

// A record file and its number counter, copied while every writer waits.
bool CopyRecordFile(const std::string& folder, const std::string& name, const std::string& targetFolder,
                    const std::vector<std::string>& files, int* used, std::string* fehler) {
  const std::string source = Join(folder, name);
  platform::File in;
  int cause = in.OpenReadOnly(source);
  if (cause != platform::kCauseNone) {
    *fehler = Fehlertext(source, cause);
    return false;
  }
  // Held until the function returns, so it covers the counter copy below as well. Releasing it
  // earlier would let a writer add a record and advance the number between the two copies, and
  // they would no longer belong together.
  CGanzeDateiSperre sperre(in);
  if (!sperre.Held()) {
    *fehler = "„" + source + "“ wird von einem anderen Programm gerade geändert; bitte versuchen Sie es gleich noch einmal.";
    return false;
  }
  // Reads through the file object that holds the lock; opening the source a second time could run
  // into that very lock.
  if (!CopyOpen(in, source, Join(targetFolder, name), RecordSizeOf(name), used, fehler)) return false;
  const std::string counter = name.substr(0, name.size() - std::strlen(kRecordEndung)) + kZaehlerEndung;
  // A missing counter is not an error: the record file is then copied alone.
  if (std::find(files.begin(), files.end(), counter) != files.end())
    return CopyPlain(Join(folder, counter), Join(targetFolder, counter), fehler);
  return true;
}

// Empties the folder before removing it. It handles only files directly inside, which is all that
// a backup creates, and results are ignored because this is cleaning up. What remains of a copy
// may therefore stay on disk.
void RemoveCopy(const std::string& path) {
  std::vector<std::string> files;
  if (platform::ListFolder(path, &files, nullptr))
    for (const std::string& f : files) platform::DeleteFileAt(Join(path, f));
  platform::RemoveFolder(path);
}

// Zero-padded fields from year down to minute make text order equal time order. IstSicherungsName,
// SicherungsZeit and the daily check all depend on these exact positions.
std::string NameFuer(const platform::LocalTime& t) {
  char b[32];
  std::snprintf(b, sizeof(b), "%04d-%02d-%02d_%02d%02d", t.year, t.month, t.day, t.hour, t.minute);
  return b;
}

// Returns false for a folder without a readable, finished info file, and leaves *s unchanged in
// that case.
bool ReadInfo(const std::string& folder, CSicherung* s) {
  platform::File in;
  if (in.OpenReadOnly(Join(folder, kSicherungInfoDatei)) != platform::kCauseNone) return false;
  // At most 1023 bytes are read. The text WriteInfo produces is far shorter, but longer contents
  // would have to stay within this or the closing line would be missed.
  char buffer[1024];
  size_t got = 0;
  if (in.ReadAt(0, buffer, sizeof(buffer) - 1, &got) != platform::kCauseNone) return false;
  std::map<std::string, std::string> values;
  std::string text(buffer, got);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t eq = line.find('=');
    // Lines without "=", such as the section heading, are skipped. If a key occurs twice, the
    // later value wins.
    if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
    start = end + 1;
  }
  // The last line is written last: without it the copy is not complete.
  if (values["Vollstaendig"] != "1") return false;
  s->Anlass = AnlassAus(values["Anlass"]);
  s->Termine = CIniProfile::ParseInt(values["Termine"]);
  s->Aufgaben = CIniProfile::ParseInt(values["Aufgaben"]);
  s->BesondereTage = CIniProfile::ParseInt(values["BesondereTage"]);
  return true;
}

// Must be called after all data files are copied, because its final line is what declares the copy
// complete. ReadInfo looks for these exact key names, so both have to change together.
bool WriteInfo(const std::string& folder, const CSicherung& s, std::string* fehler) {
  const std::string text = std::string("[SICHERUNG]\r\nAnlass=") + AnlassSchluessel(s.Anlass) +
                           "\r\nTermine=" + std::to_string(s.Termine) + "\r\nAufgaben=" + std::to_string(s.Aufgaben) +
                           "\r\nBesondereTage=" + std::to_string(s.BesondereTage) + "\r\nVollstaendig=1\r\n";
  const std::string path = Join(folder, kSicherungInfoDatei);
  platform::File out;
  int cause = out.Create(path);
  if (cause == platform::kCauseNone) cause = out.WriteAt(0, text.data(), text.size());
  if (cause == platform::kCauseNone) cause = out.Flush();
  if (cause != platform::kCauseNone) {
    *fehler = Fehlertext(path, cause);
    return false;
  }
  return true;
}

// Works upwards by recursion until it meets a folder that exists, then creates the missing ones on
// the way back down.
bool CreateFolders(const std::string& path) {
  if (platform::DirectoryExists(path)) return true;
  const size_t cut = path.find_last_of("\\/");
  if (cut != std::string::npos && cut > 0 && !CreateFolders(path.substr(0, cut))) return false;
  // The second test accepts a folder that another program created in the meantime.
  return platform::CreateFolder(path) || platform::DirectoryExists(path);
}

// Deletes the oldest copies of the group that `anlass` belongs to and leaves the other group
// alone. Otherwise a few clean-ups in a row could push out the daily copies. It relies on
// ListeSicherungen returning the newest first; incomplete folders are not in that list and so are
// neither counted nor deleted.
void Rotate(const std::string& ordner, SicherungsAnlass anlass, int behalten) {
  const bool group = VorAenderung(anlass);
  const int keep = group ? kSicherungVorAenderungBehalten : std::max(1, behalten);
  int seen = 0;
  for (const CSicherung& s : ListeSicherungen(ordner)) {
    if (VorAenderung(s.Anlass) != group) continue;
    // With keep = 3 and five copies in the group, `seen` reaches 4 and 5 for the two oldest, and
    // those are removed.
    if (++seen > keep) RemoveCopy(s.Pfad);
  }
}

}  // namespace

// Without entries in the ini, backups are on and the folder is empty, which SicherungsOrdner turns
// into the default. The number to keep is clamped on reading as well as on writing, so a value
// edited by hand cannot drop below 1.
CSicherungsEinstellung ReadSicherungsEinstellung(const CIniProfile& ini) {
  CSicherungsEinstellung e;
  e.An = ini.GetInt(kSicherungAnKey, 1) != 0;
  e.Ordner = ini.GetString(kSicherungOrdnerKey, "");
  e.Behalten = std::clamp(ini.GetInt(kSicherungBehaltenKey, kSicherungBehaltenDefault), 1, kSicherungBehaltenMaximum);
  return e;
}

void WriteSicherungsEinstellung(CIniProfile& ini, const CSicherungsEinstellung& e) {
  ini.SetInt(kSicherungAnKey, e.An ? 1 : 0);
  ini.SetString(kSicherungOrdnerKey, e.Ordner);
  ini.SetInt(kSicherungBehaltenKey, std::clamp(e.Behalten, 1, kSicherungBehaltenMaximum));
}

std::string SicherungsOrdner(const CSicherungsEinstellung& e) {
  // An empty setting means a subfolder of the data folder. It is resolved on each call, so the
  // default follows the data folder if that moves.
  std::string folder = e.Ordner.empty() ? Join(DataFolder(), kSicherungUnterordner) : e.Ordner;
  while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

// Turns "JJJJ-MM-TT_HHMM" into "TT.MM.JJJJ HH:MM" by fixed positions: day at 8, month at 5, hour
// at 11, minute at 13. A suffix "_N" is dropped, so two copies from the same minute show the same
// time. A name of another shape is returned as it is, which also keeps substr within range.
std::string SicherungsZeit(const CSicherung& s) {
  if (!IstSicherungsName(s.Name)) return s.Name;
  const std::string& n = s.Name;
  return n.substr(8, 2) + "." + n.substr(5, 2) + "." + n.substr(0, 4) + " " + n.substr(11, 2) + ":" + n.substr(13, 2);
}

std::string SicherungsAnlassText(SicherungsAnlass anlass) {
  switch (anlass) {
    case SicherungsAnlass::kTaeglich: return "täglich";
    case SicherungsAnlass::kVorAufraeumen: return "vor dem Aufräumen";
    case SicherungsAnlass::kVorWiederherstellen: return "vor dem Wiederherstellen";
    case SicherungsAnlass::kVonHand: break;
  }
  return "von Hand";
}

// Makes one backup regardless of whether backups are switched on. `sicherung` and `fehler` may be
// null, and `sicherung` is filled only on success.
bool SichereDaten(const std::string& ordner, SicherungsAnlass anlass, int behalten, CSicherung* sicherung,
                  std::string* fehler) {
  std::string dummy;
  if (!fehler) fehler = &dummy;
  const std::string daten = DataFolder();
  std::vector<std::string> files;
  // Only files are asked for, not subfolders. This keeps the default backup folder, which lies
  // inside the data folder, from being copied into itself.
  if (!platform::ListFolder(daten, &files, nullptr)) {
    *fehler = "Der Datenordner „" + daten + "“ kann nicht gelesen werden.";
    return false;
  }
  if (!CreateFolders(ordner)) {
    *fehler = "Der Ordner für die Sicherungen „" + ordner + "“ kann nicht angelegt werden.";
    return false;
  }
  CSicherung s;
  s.Anlass = anlass;
  const std::string base = NameFuer(platform::Now());
  s.Name = base;
  // If the plain name and "_2" are taken, the loop tries both and settles on "_3". Plain files
  // block a name too, since no folder could be created there. One minute therefore has room for
  // 999 names: the plain one and "_2" to "_999".
  for (int n = 2; platform::DirectoryExists(Join(ordner, s.Name)) || platform::FileExists(Join(ordner, s.Name)); ++n) {
    if (n > 999) {
      *fehler = "In „" + ordner + "“ ist kein Name für eine weitere Sicherung frei.";
      return false;
    }
    s.Name = base + "_" + std::to_string(n);
  }
  s.Pfad = Join(ordner, s.Name);
  if (!platform::CreateFolder(s.Pfad)) {
    *fehler = "Der Ordner „" + s.Pfad + "“ kann nicht angelegt werden.";
    return false;
  }
  std::sort(files.begin(), files.end());
  bool ok = true;
  for (const std::string& name : files) {
    if (EndsWith(name, kZaehlerEndung)) continue;  // copied with its data file
    if (EndsWith(name, kRecordEndung)) {
      int used = 0;
      ok = CopyRecordFile(daten, name, s.Pfad, files, &used, fehler);
      // The counts go into the info file, so a list of copies can show them without opening the
      // data.
      if (name == "termin.dat") s.Termine = used;
      if (name == "aufgaben.dat") s.Aufgaben = used;
      if (name == "days.dat") s.BesondereTage = used;
    } else {
      ok = CopyPlain(Join(daten, name), Join(s.Pfad, name), fehler);
    }
    if (!ok) break;
  }
  // A counter whose data file is gone is still part of the state.
  for (const std::string& name : files) {
    // Also skips the rest once something has failed, so the first error message is not
    // overwritten.
    if (!ok || !EndsWith(name, kZaehlerEndung)) continue;
    const std::string data = name.substr(0, name.size() - std::strlen(kZaehlerEndung)) + kRecordEndung;
    if (std::find(files.begin(), files.end(), data) == files.end())
      ok = CopyPlain(Join(daten, name), Join(s.Pfad, name), fehler);
  }
  if (ok) ok = WriteInfo(s.Pfad, s, fehler);
  if (!ok) {
    // A half-made folder is removed at once: rotation would never pick it up, because it has no
    // finished info file.
    RemoveCopy(s.Pfad);
    *fehler = "Die Sicherung konnte nicht angelegt werden: " + *fehler;
    return false;
  }
  // Reached only after success, so a failed backup never costs an older one. The new copy is
  // already in the list and counts towards the number kept.
  Rotate(ordner, anlass, behalten);
  if (sicherung) *sicherung = s;
  return true;
}

// Uses the stored settings. With backups switched off it reports success without copying anything,
// so true does not prove that a copy exists.
bool SichereDaten(SicherungsAnlass anlass, std::string* fehler) {
  CIniProfile ini;
  const CSicherungsEinstellung e = ReadSicherungsEinstellung(ini);
  if (!e.An) return true;
  return SichereDaten(SicherungsOrdner(e), anlass, e.Behalten, nullptr, fehler);
}

std::vector<CSicherung> ListeSicherungen(const std::string& ordner) {
  std::vector<std::string> folders;
  std::vector<CSicherung> result;
  // A folder that cannot be read, for instance because no backup was ever made, gives an empty
  // list rather than an error.
  if (!platform::ListFolder(ordner, nullptr, &folders)) return result;
  for (const std::string& name : folders) {
    if (!IstSicherungsName(name)) continue;
    CSicherung s;
    s.Name = name;
    s.Pfad = Join(ordner, name);
    if (ReadInfo(s.Pfad, &s)) result.push_back(s);
  }
  // Names sort by time; "_N" after the plain name of the same minute.
  std::sort(result.begin(), result.end(), [](const CSicherung& a, const CSicherung& b) {
    // The first 15 characters are the minute. Within one minute the longer name is the later one,
    // so the order is "_10", "_2", plain name; a pure text comparison would put "_2" ahead of
    // "_10".
    if (a.Name.size() != b.Name.size() && a.Name.compare(0, 15, b.Name, 0, 15) == 0)
      return a.Name.size() > b.Name.size() || (a.Name.size() == b.Name.size() && a.Name > b.Name);
    return a.Name > b.Name;
  });
  return result;
}

// Only a complete daily copy from today counts. One made by hand or before a change does not stop
// the daily one, and an interrupted attempt leaves it due.
bool TaeglicheSicherungFaellig() {
  CIniProfile ini;
  const CSicherungsEinstellung e = ReadSicherungsEinstellung(ini);
  if (!e.An) return false;
  const platform::LocalTime now = platform::Now();
  const std::string today = NameFuer(now).substr(0, 10);
  for (const CSicherung& s : ListeSicherungen(SicherungsOrdner(e)))
    if (s.Anlass == SicherungsAnlass::kTaeglich && s.Name.compare(0, 10, today) == 0) return false;
  return true;
}

bool TaeglicheSicherung(std::string* fehler) {
  // Nothing being due counts as success, and `fehler` is then left untouched.
  return !TaeglicheSicherungFaellig() || SichereDaten(SicherungsAnlass::kTaeglich, fehler);
}

namespace {

bool ReadWhole(platform::File& file, const std::string& path, std::vector<unsigned char>* bytes, std::string* fehler) {
  uint64_t size = 0;
  int cause = file.GetSize(&size);
  if (cause == platform::kCauseNone) {
    bytes->resize(static_cast<size_t>(size));
    size_t got = 0;
    // An empty file skips the read, as there is nothing to fetch and no buffer to read into.
    cause = bytes->empty() ? platform::kCauseNone : file.ReadAt(0, bytes->data(), bytes->size(), &got);
    if (cause == platform::kCauseNone && got != bytes->size()) cause = platform::kCauseEndOfFile;
  }
  if (cause != platform::kCauseNone) {
    *fehler = Fehlertext(path, cause);
    return false;
  }
  return true;
}

// Overwrites from the start, then sets the length, then flushes, each step only if the one before
// worked. If 600 bytes replace 900, the write covers the first 600 and SetLength cuts off the old
// remainder. Empty `bytes` leave an empty file.
int WriteWhole(platform::File& file, const std::vector<unsigned char>& bytes) {
  int cause = bytes.empty() ? platform::kCauseNone : file.WriteAt(0, bytes.data(), bytes.size());
  if (cause == platform::kCauseNone) cause = file.SetLength(bytes.size());
  if (cause == platform::kCauseNone) cause = file.Flush();
  return cause;
}

// Rewrites one live record file with `bytes` while every writer waits;
// `before` receives what it held. A failed write puts the old bytes back.
bool RewriteRecordFile(const std::string& live, const std::vector<unsigned char>& bytes,
                       std::vector<unsigned char>* before, std::string* fehler) {
  platform::File out;
  int cause = out.OpenReadWrite(live);
  if (cause != platform::kCauseNone) {
    *fehler = Fehlertext(live, cause);
    return false;
  }
  CGanzeDateiSperre sperre(out);
  if (!sperre.Held()) {
    *fehler = "„" + live + "“ wird von einem anderen Programm gerade geändert; bitte versuchen Sie es gleich noch einmal.";
    return false;
  }
  // Read under the lock and before the first write, so these are exactly the bytes to put back,
  // including anything other programs saved until then.
  std::vector<unsigned char> old;
  if (!ReadWhole(out, live, &old, fehler)) return false;
  cause = WriteWhole(out, bytes);
  if (cause != platform::kCauseNone) {
    *fehler = Fehlertext(live, cause);
    // The result is ignored on purpose of the message: `fehler` keeps the cause of the first
    // failure.
    WriteWhole(out, old);
    return false;
  }
  // Handed over only on success. After a failure this function has already tried to put the file
  // back itself, so the caller has nothing to undo for it.
  if (before) *before = std::move(old);
  return true;
}

bool ReadCopy(const std::string& copy, std::vector<unsigned char>* bytes, std::string* fehler) {
  bytes->clear();
  if (!platform::FileExists(copy)) return true;  // the file held nothing then
  platform::File in;
  const int cause = in.OpenReadOnly(copy);
  if (cause != platform::kCauseNone) {
    *fehler = Fehlertext(copy, cause);
    return false;
  }
  return ReadWhole(in, copy, bytes, fehler);
}

// The slot sizes a copy must have; a copy of a damaged file is refused
// before anything is replaced.
bool CheckCopy(const std::string& folder, const std::vector<std::string>& files, std::string* fehler) {
  for (const std::string& name : files) {
    const int size = RecordSizeOf(name);
    uint64_t length = 0;
    // With a slot size of 300, a length of 900 passes and 950 is refused; an empty file passes. A
    // length that cannot be read also counts as damage.
    if (size > 0 && (!platform::GetFileSize(Join(folder, name), &length) || length % static_cast<uint64_t>(size) != 0)) {
      *fehler = "Die Sicherung ist beschädigt: „" + name + "“ hat nicht die Länge ganzer Einträge.";
      return false;
    }
  }
  return true;
}

}  // namespace

// `sicherung` may be a full path or just a name from the list; a name that is no existing folder
// by itself is looked up in the configured backup folder.
bool StelleWiederHer(const std::string& sicherung, std::string* fehler) {
  std::string dummy;
  if (!fehler) fehler = &dummy;
  CIniProfile ini;
  const CSicherungsEinstellung einstellung = ReadSicherungsEinstellung(ini);
  std::string folder = sicherung;
  if (!platform::DirectoryExists(folder)) folder = Join(SicherungsOrdner(einstellung), sicherung);
  CSicherung info;
  if (!platform::DirectoryExists(folder) || !ReadInfo(folder, &info)) {
    *fehler = "„" + sicherung + "“ ist keine vollständige Sicherung.";
    return false;
  }
  std::vector<std::string> copyFiles;
  if (!platform::ListFolder(folder, &copyFiles, nullptr) || !CheckCopy(folder, copyFiles, fehler)) {
    if (fehler->empty()) *fehler = "Die Sicherung „" + folder + "“ kann nicht gelesen werden.";
    return false;
  }
  // What is replaced is kept first; without that copy nothing is replaced.
  std::string why;
  // Calls the longer form directly because the short one does nothing when backups are switched
  // off, and the restore would then go ahead without a copy of the present state.
  if (!SichereDaten(SicherungsOrdner(einstellung), SicherungsAnlass::kVorWiederherstellen, einstellung.Behalten,
                    nullptr, &why)) {
    *fehler = "Es wurde nichts wiederhergestellt. " + why;
    return false;
  }
  const std::string daten = DataFolder();
  std::vector<std::string> liveFiles;
  platform::ListFolder(daten, &liveFiles, nullptr);
  std::vector<std::string> dataFiles;
  for (const std::string& n : copyFiles)
    if (EndsWith(n, kRecordEndung)) dataFiles.push_back(n);
  // A data file the copy does not have held nothing then.
  for (const std::string& n : liveFiles)
    if (EndsWith(n, kRecordEndung) && std::find(dataFiles.begin(), dataFiles.end(), n) == dataFiles.end())
      dataFiles.push_back(n);
  // All or nothing: a file that cannot be written puts back the ones
  // already rewritten.
  std::vector<std::pair<std::string, std::vector<unsigned char>>> done;
  for (const std::string& name : dataFiles) {
    std::vector<unsigned char> bytes, before;
    const std::string live = Join(daten, name);
    if (!ReadCopy(Join(folder, name), &bytes, fehler) || !RewriteRecordFile(live, bytes, &before, fehler)) {
      std::string ignored;
      // `done` holds the previous contents of each file rewritten so far. The failing file is not
      // in it, since RewriteRecordFile deals with that one itself.
      for (auto it = done.rbegin(); it != done.rend(); ++it) RewriteRecordFile(it->first, it->second, nullptr, &ignored);
      *fehler = "Es wurde nichts wiederhergestellt. " + *fehler;
      return false;
    }
    done.emplace_back(live, std::move(before));
  }
  // The settings come back too, but not where the copies go.
  const std::string iniName = CIniProfile::kFileName;
  if (std::find(copyFiles.begin(), copyFiles.end(), iniName) != copyFiles.end()) {
    // The settings are copied beside the live file and then swapped in, so a copy that fails
    // halfway does not touch the settings in use.
    const std::string temp = Join(daten, iniName + ".neu");
    // Stays 0 if the copying itself fails, so that the message from CopyPlain is kept. Only a
    // failed replacement puts its own cause there.
    int cause = 0;
    if (!CopyPlain(Join(folder, iniName), temp, fehler) ||
        !platform::ReplaceFileWith(temp, Join(daten, iniName), &cause)) {
      platform::DeleteFileAt(temp);
      if (cause != 0) *fehler = Fehlertext(Join(daten, iniName), cause);
      *fehler = "Die Termine sind wiederhergestellt, die Einstellungen nicht: " + *fehler;
      // The record files are not rolled back at this point: false here means that the data was
      // restored but the settings were not, as the message says.
      return false;
    }
    CIniProfile after;
    // Writes back the values read at the start, before the file was replaced. The switch and the
    // number to keep therefore stay as they are now, along with the folder.
    WriteSicherungsEinstellung(after, einstellung);
  }
  return true;
}
