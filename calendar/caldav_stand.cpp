/*
 * Keeps the state of the last synchronisation in one text file and provides the lock for a run.
 * SchreibeSyncStand writes a head line, address and token, then per item a line of tab-separated
 * fields followed by the item's raw text, and a closing "ende". LeseSyncStand reads the same
 * layout back and accepts it completely or not at all. LadeSyncStand and SpeichereSyncStand add
 * the file access, and CSyncSperre locks a separate file until it is destroyed.
 */
#include "calendar/caldav_stand.h"

#include <cstdlib>

#include "platform/clock.h"
#include "storage/paths.h"
#include "storage/whole_file.h"

namespace {

// Part of the format: a file with any other first line is reported as damaged.
constexpr const char* kKopf = "LUMIDAR-CALDAV 1\n";

// Tabs, line breaks and backslashes of a one-line field.
std::string Feld(const std::string& s) {
  std::string out;
  for (char c : s) {
    // The backslash must be escaped too, or a backslash followed by a "t" in the data would come
    // back as a tab.
    if (c == '\\') out += "\\\\";
    else if (c == '\t') out += "\\t";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

// The reverse of Feld. An unknown escape gives the character itself, which also covers the doubled
// backslash; a single one at the end stays.
std::string Feld_(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    const char c = s[++i];
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return out;
}

// Splits first and unescapes afterwards, so a tab inside a field does not separate. Even an empty
// line gives one field, which is why LeseSyncStand may read f[0] unchecked.
std::vector<std::string> Felder(const std::string& zeile) {
  std::vector<std::string> out;
  size_t s = 0;
  for (;;) {
    const size_t t = zeile.find('\t', s);
    out.push_back(Feld_(zeile.substr(s, t == std::string::npos ? std::string::npos : t - s)));
    if (t == std::string::npos) break;
    s = t + 1;
  }
  return out;
}

}  // namespace

std::string SchreibeSyncStand(const CSyncStand& stand) {
  std::string out = kKopf;
  out += "url\t" + Feld(stand.Url) + "\n";
  out += "token\t" + Feld(stand.Token) + "\n";
  for (const CSyncObjekt& o : stand.Objekte) {
    // The item's text has line breaks of its own and is written unescaped; its length in bytes,
    // the last field, tells the reader where it ends.
    out += "objekt\t" + Feld(o.Href) + "\t" + Feld(o.Etag) + "\t" + Feld(o.Uid) + "\t" + std::to_string(o.Art) + "\t" +
           std::to_string(o.Nummer) + "\t" + Feld(o.Fingerabdruck) + "\t" + std::to_string(o.Text.size()) + "\n";
    out += o.Text;
    out += "\n";
  }
  out += "ende\n";
  return out;
}

bool LeseSyncStand(const std::string& text, CSyncStand& stand, std::string& fehler) {
  stand = CSyncStand();
  const std::string kaputt = "Die Datei des Abgleichs (" + std::string(kSyncStandDatei) + ") ist beschädigt.";
  if (text.compare(0, std::string(kKopf).size(), kKopf) != 0) {
    fehler = kaputt;
    return false;
  }
  size_t p = std::string(kKopf).size();
  bool ende = false;
  while (p < text.size() && !ende) {
    const size_t nl = text.find('\n', p);
    if (nl == std::string::npos) break;
    const std::vector<std::string> f = Felder(text.substr(p, nl - p));
    p = nl + 1;
    if (f[0] == "url" && f.size() == 2) {
      stand.Url = f[1];
    } else if (f[0] == "token" && f.size() == 2) {
      stand.Token = f[1];
    } else if (f[0] == "objekt" && f.size() == 8) {
      CSyncObjekt o;
      o.Href = f[1];
      o.Etag = f[2];
      o.Uid = f[3];
      o.Art = std::atoi(f[4].c_str());
      o.Nummer = std::atoi(f[5].c_str());
      o.Fingerabdruck = f[6];
      const size_t laenge = static_cast<size_t>(std::strtoull(f[7].c_str(), nullptr, 10));
      // The order keeps the subtractions from wrapping. With 100 bytes, p at 80 and a length of
      // 19, one byte is left and must be the line break; a length of 20 leaves none and counts as
      // damaged.
      if (laenge > text.size() - p || text.size() - p - laenge < 1 || text[p + laenge] != '\n') break;
      o.Text = text.substr(p, laenge);
      p += laenge + 1;
      stand.Objekte.push_back(std::move(o));
    } else if (f[0] == "ende" && f.size() == 1) {
      ende = true;
    } else {
      break;
    }
  }
  // A file cut off anywhere lacks its "ende". The items read so far are discarded, so no caller
  // works with half a state.
  if (!ende) {
    stand = CSyncStand();
    fehler = kaputt;
    return false;
  }
  return true;
}

bool LadeSyncStand(CSyncStand& stand, std::string& fehler) {
  stand = CSyncStand();
  const std::string pfad = GetDataPath(kSyncStandDatei);
  // No file yet is not an error: the state is empty, as before a first synchronisation.
  if (!platform::FileExists(pfad)) return true;
  std::string text;
  if (ReadWholeFile(pfad, text) != platform::kCauseNone) {
    fehler = "Die Datei des Abgleichs (" + std::string(kSyncStandDatei) + ") kann nicht gelesen werden.";
    return false;
  }
  return LeseSyncStand(text, stand, fehler);
}

bool SpeichereSyncStand(const CSyncStand& stand, std::string& fehler) {
  if (WriteWholeFile(GetDataPath(kSyncStandDatei), SchreibeSyncStand(stand)) == platform::kCauseNone) return true;
  fehler = "Die Datei des Abgleichs (" + std::string(kSyncStandDatei) + ") kann nicht geschrieben werden.";
  return false;
}

bool CSyncSperre::Nimm(int sekunden) {
  if (datei_.OpenReadWrite(GetDataPath("caldav.sperre")) != platform::kCauseNone) return false;
  // Tries every 100 ms: 2 seconds make 21 attempts, 0 makes one. False can mean a lock held
  // elsewhere as well as a file that could not be opened.
  for (int i = 0; i <= sekunden * 10; ++i) {
    if (datei_.TryLock(0, 1)) {
      gesperrt_ = true;
      return true;
    }
    platform::SleepMs(100);
  }
  return false;
}

CSyncSperre::~CSyncSperre() {
  // Only a lock that Nimm obtained is released.
  if (gesperrt_) datei_.Unlock(0, 1);
}
