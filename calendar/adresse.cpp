/*
 * Converts address-book people between memory and their stored slots, and locates the file holding
 * them. One Exchange sequence serves reading and writing; both dates pass through ExchangeCarried,
 * which remembers their raw bytes on reading so that a later write can return them. The file
 * engine asks for its path through GetAdressbuchFolder and AdressbuchFilePath, so an override or
 * registry change needs no new engine. The override and the engine are function-local statics
 * shared by all callers.
 */
#include "calendar/adresse.h"

#include <cstring>
#include <optional>

#include "calendar/record_fields.h"
#include "platform/registry.h"
#include "storage/record_buffer.h"

namespace {

// The optional keeps "no override" apart from an override with empty text: the latter still wins
// over the registry and yields an empty path.
std::optional<std::string>& FolderOverride() {
  static std::optional<std::string> folder;
  return folder;
}

class CAdressenFile : public CRecordFile {
 public:
  std::string GetFilePath() const override { return AdressbuchFilePath(GetAdressbuchFolder()); }
};

}  // namespace

// Address-book folder.

std::string GetAdressbuchFolder() {
  if (FolderOverride()) return *FolderOverride();
  return platform::ReadRegistryString(platform::RegistryRoot::CurrentUser, "Velmoran\\Quintabor\\Quintabor", "Path",
                                      "");
}

void SetAdressbuchFolderOverride(const std::string* folder) {
  if (folder)
    FolderOverride() = *folder;
  else
    FolderOverride().reset();
}

std::string AdressbuchFilePath(const std::string& folder) {
  if (folder.empty()) return std::string();
  std::string path = folder;
  if (path.back() != '\\' && path.back() != '/') path += '\\';
  return path + "daten/adressen.dat";
}

CRecordFile& AdressenFile() {
  static CAdressenFile file;
  static bool ready = false;
  if (!ready) {
    ready = true;
    CAdresse prototype;
    file.Init(prototype, CAdresse::kPrototypeBytes, "adressen.dat", CAdresse::kSize);
  }
  return file;
}

// Records.

void CAdresse::Init() {
  CNamedRecord::Init();
  Angelegt.SetToday();
  Kennzahl = 0;
  Geburtstag.Clear();
  std::memset(Block1, 0, sizeof Block1);
  std::memset(Text1, 0, sizeof Text1);
  std::memset(Text2, 0, sizeof Text2);
  std::memset(Text3, 0, sizeof Text3);
  std::memset(Text4, 0, sizeof Text4);
  std::memset(Text5, 0, sizeof Text5);
  std::memset(Text6, 0, sizeof Text6);
  std::memset(Text7, 0, sizeof Text7);
  std::memset(Text8, 0, sizeof Text8);
  std::memset(Text9, 0, sizeof Text9);
  std::memset(Merkmale, 0, sizeof Merkmale);
  std::memset(Block2, 0, sizeof Block2);
  // A reused object must forget the previous record's bytes; otherwise a new date that packs to
  // the same value would be written with them.
  angelegtStored_ = StoredDatum();
  geburtstagStored_ = StoredDatum();
}

void CAdresse::ExchangeCarried(CRecordBuffer& buffer, CDatum& date, StoredDatum& stored) {
  if (buffer.IsWriting()) {
    // Compares values, not edits: a date changed and then set back to its value as read still gets
    // its original bytes.
    if (stored.known && date.Pack() == stored.asRead)
      buffer.Put(stored.bytes, sizeof stored.bytes);
    else
      ExchangeDatum(buffer, date);
    return;
  }
  const size_t position = buffer.Position();
  ExchangeDatum(buffer, date);
  // The bytes count as known only if the read advanced by exactly four; otherwise nothing is
  // copied and a later write encodes the date itself.
  stored.known = buffer.Position() == position + sizeof stored.bytes;
  if (stored.known) {
    const CRecordBuffer& in = buffer;
    std::memcpy(stored.bytes, in.Data() + position, sizeof stored.bytes);
    stored.asRead = date.Pack();
  }
}

void CAdresse::Exchange(CRecordBuffer& buffer) {
  // The order of these calls is the slot layout. The base takes 53 bytes and the fields below 447,
  // together kSize, so moving or resizing one shifts everything after it.
  CNamedRecord::Exchange(buffer);
  ExchangeCarried(buffer, Angelegt, angelegtStored_);
  buffer.Int8(Kennzahl);
  ExchangeCarried(buffer, Geburtstag, geburtstagStored_);
  buffer.Bytes(Block1, sizeof Block1);
  buffer.Text(Text1, sizeof Text1);
  buffer.Text(Text2, sizeof Text2);
  buffer.Text(Text3, sizeof Text3);
  buffer.Text(Text4, sizeof Text4);
  buffer.Text(Text5, sizeof Text5);
  buffer.Text(Text6, sizeof Text6);
  buffer.Text(Text7, sizeof Text7);
  buffer.Text(Text8, sizeof Text8);
  buffer.Text(Text9, sizeof Text9);
  buffer.Bytes(Merkmale, sizeof Merkmale);
  buffer.Bytes(Block2, sizeof Block2);
}

CRecordFile* CAdresse::GetFile() const { return &AdressenFile(); }

std::string CAdresse::GetName() const { return FieldToUtf8(Name, kNameSize); }
void CAdresse::SetName(const std::string& utf8) { Utf8ToField(utf8, Name, kNameSize, kNameSize - 1); }

bool CAdresse::GetMerkmal(int index) const {
  if (index < 0 || index >= kMerkmalCount) return false;
  // Flag 10 is bit 2 of byte 1; the last flag, 99, is bit 3 of byte 12.
  return (Merkmale[index / 8] >> (index % 8)) & 1u;
}

void CAdresse::SetMerkmal(int index, bool on) {
  if (index < 0 || index >= kMerkmalCount) return;
  const uint8_t bit = static_cast<uint8_t>(1u << (index % 8));
  if (on)
    Merkmale[index / 8] |= bit;
  else
    Merkmale[index / 8] &= static_cast<uint8_t>(~bit);
}
