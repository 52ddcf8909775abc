/*
 * Keeps the appointment groups, each an ANSI name and a 32-bit colour, and stores them as one
 * binary file. Load sets the defaults, reads the whole file and hands its bytes to Deserialize,
 * which pulls each name and colour through Reader. Save goes the other way: Serialize builds all
 * bytes in memory, a temporary file takes them, and only then is the real file replaced. GetName
 * and SetName deal in UTF-8 and convert at that border.
 */
#include "calendar/gruppen_tabelle.h"

#include <cstdio>

#include "platform/codepage.h"
#include "platform/file.h"
#include "storage/disk_error.h"
#include "storage/paths.h"

namespace {

const char* const kFileName = "gruppen.dat";

int Clamp(int index) { return index >= 0 && index < CGruppenTabelle::kCount ? index : 0; }

// Writes a string length in the shortest of three forms: one byte below 255, 0xFF plus 16 bits, or
// 0xFF 0xFFFF plus 32 bits. A length of 300 becomes FF 2C 01. The middle form stops before 0xFFFE
// because Reader takes that word as the mark of a wide string.
void PutCount(std::string& out, uint32_t n) {
  auto put16 = [&out](uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
  };
  if (n < 0xFF) {
    out += static_cast<char>(n);
  } else if (n < 0xFFFE) {
    out += '\xFF';
    put16(n);
  } else {
    out += '\xFF';
    put16(0xFFFF);
    put16(n & 0xFFFF);
    put16(n >> 16);
  }
}

// A read past the end returns false and may leave the position inside a value, so the caller must
// stop at the first failure. It refers to the bytes without copying them; they must outlive it.
class Reader {
 public:
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}
  bool Byte(uint32_t* v) {
    if (pos_ + 1 > bytes_.size()) return false;
    *v = static_cast<unsigned char>(bytes_[pos_++]);
    return true;
  }
  bool Word(uint32_t* v) {
    uint32_t lo, hi;
    if (!Byte(&lo) || !Byte(&hi)) return false;
    *v = lo | (hi << 8);
    return true;
  }
  bool Dword(uint32_t* v) {
    uint32_t lo, hi;
    if (!Word(&lo) || !Word(&hi)) return false;
    *v = lo | (hi << 16);
    return true;
  }
  // The length that follows the 0xFF byte or stands alone.
  bool Count(uint32_t first, uint32_t* n) {
    if (first < 0xFF) {
      *n = first;
      return true;
    }
    uint32_t w;
    if (!Word(&w)) return false;
    if (w < 0xFFFE) {
      *n = w;
      return true;
    }
    if (w == 0xFFFF) return Dword(n);
    return false;
  }
  // An archived string, narrow or wide (0xFF 0xFFFE marker), as ANSI bytes.
  bool String(std::string* out) {
    uint32_t first, n;
    if (!Byte(&first)) return false;
    bool wide = false;
    if (first == 0xFF) {
      // Looks ahead: the word is either the wide mark or already part of the length. In the second
      // case the position goes back so that Count reads it again.
      size_t mark = pos_;
      uint32_t w;
      if (!Word(&w)) return false;
      if (w == 0xFFFE) {
        wide = true;
        uint32_t b;
        if (!Byte(&b) || !Count(b, &n)) return false;
      } else {
        pos_ = mark;
        if (!Count(first, &n)) return false;
      }
    } else {
      n = first;
    }
    // Counted in 64 bits, since a damaged length of 0x80000000 doubled would wrap to 0 in 32 bits
    // and pass the check below.
    const uint64_t bytes = wide ? uint64_t(n) * 2 : n;
    if (bytes > bytes_.size() - pos_) return false;  // longer than the file: damaged
    out->clear();
    if (!wide) {
      out->assign(bytes_, pos_, n);
    } else {
      out->reserve(n);
      for (uint32_t i = 0; i < n; ++i) {
        unsigned unit = static_cast<unsigned char>(bytes_[pos_ + 2 * i]) |
                        (static_cast<unsigned>(static_cast<unsigned char>(bytes_[pos_ + 2 * i + 1])) << 8);
        *out += platform::WideToAnsiChar(unit);
      }
    }
    pos_ += static_cast<size_t>(bytes);
    return true;
  }

 private:
  const std::string& bytes_;
  size_t pos_ = 0;
};

}  // namespace

void CGruppenTabelle::SetDefaults() {
  static const char* const kNames[5] = {"Normal", "Wichtig", "Privat", "Geschäftlich", "Geburtstage"};
  static const uint32_t kColours[5] = {0xFFFFFF, 0xC0C0FF, 0xCCFFC0, 0xFFCCC0, 0x92EFF1};
  for (int i = 0; i < kCount; ++i) {
    if (i < 5) {
      names_[i] = platform::Utf8ToAnsi(kNames[i]);
      colours_[i] = kColours[i];
    } else {
      char buf[32];
      std::snprintf(buf, sizeof buf, "Termingruppe %d", i + 1);
      names_[i] = buf;
      colours_[i] = 0xFFFFFF;
    }
  }
}

std::string CGruppenTabelle::GetName(int index) const { return platform::AnsiToUtf8(names_[Clamp(index)]); }
const std::string& CGruppenTabelle::GetAnsiName(int index) const { return names_[Clamp(index)]; }
// The stored 32 bits are kept as read (and saved again so); readers get the
// colour without a high byte, which the drawing calls would take as a
// palette index.
uint32_t CGruppenTabelle::GetFarbe(int index) const { return colours_[Clamp(index)] & 0x00FFFFFFu; }

void CGruppenTabelle::SetName(int index, const std::string& utf8) {
  if (index >= 0 && index < kCount) names_[index] = platform::Utf8ToAnsi(utf8);
}

void CGruppenTabelle::SetFarbe(int index, uint32_t colour) {
  if (index >= 0 && index < kCount) colours_[index] = colour;
}

std::string CGruppenTabelle::Serialize() const {
  std::string out;
  for (int i = 0; i < kCount; ++i) {
    PutCount(out, static_cast<uint32_t>(names_[i].size()));
    out += names_[i];
    // Lowest byte first, the order Dword reads. By default group 0 takes 11 bytes: the length 06,
    // the six letters of "Normal" and FF FF FF 00.
    for (int k = 0; k < 4; ++k) out += static_cast<char>((colours_[i] >> (8 * k)) & 0xFF);
  }
  return out;
}

bool CGruppenTabelle::Deserialize(const std::string& bytes) {
  Reader in(bytes);
  for (int i = 0; i < kCount; ++i) {
    // Read into locals first, so a file that breaks off inside a group leaves that group with its
    // earlier name and colour.
    std::string name;
    uint32_t colour;
    if (!in.String(&name) || !in.Dword(&colour)) return false;
    names_[i] = name;
    colours_[i] = colour;
  }
  return true;
}

bool CGruppenTabelle::Load() {
  SetDefaults();
  const std::string path = GetDataPath(kFileName);
  if (!platform::FileExists(path)) return true;
  platform::File file;
  if (file.OpenReadOnly(path) != platform::kCauseNone) return false;
  uint64_t size = 0;
  if (file.GetSize(&size) != platform::kCauseNone || size > (64u << 20)) return false;
  std::string bytes(static_cast<size_t>(size), '\0');
  size_t got = 0;
  if (file.ReadAt(0, &bytes[0], bytes.size(), &got) != platform::kCauseNone) return false;
  // After a short read the rest of the buffer is still zeros, which must not be parsed as groups.
  bytes.resize(got);
  return Deserialize(bytes);
}

bool CGruppenTabelle::Save() const {
  const std::string path = GetDataPath(kFileName);
  const std::string temp = path + ".neu";
  const std::string bytes = Serialize();
  // The user's names and colours must not vanish unnoticed: every file error
  // shows the disk-error box; the old file stays as it was.
  int cause = platform::kCauseNone;
  {
    // The file object lives only in this block, so it is destroyed before the temporary file is
    // moved.
    platform::File file;
    cause = file.Create(temp);
    if (cause != platform::kCauseNone) {
      ReportDiskError(temp, cause);
      return false;
    }
    cause = file.WriteAt(0, bytes.data(), bytes.size());
    // On the disk before the move, so a crash cannot leave an empty table.
    if (cause == platform::kCauseNone) cause = file.Flush();
    if (cause != platform::kCauseNone) {
      file.Close();
      platform::DeleteFileAt(temp);
      ReportDiskError(temp, cause);
      return false;
    }
  }
  if (!platform::ReplaceFileWith(temp, path, &cause)) {
    platform::DeleteFileAt(temp);
    ReportDiskError(path, cause);
    return false;
  }
  return true;
}
