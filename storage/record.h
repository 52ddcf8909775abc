#pragma once
// The record classes every stored kind derives from. A record is a short-
// lived value; its file is reached through GetFile.
#include <cstdint>

class CRecordBuffer;
class CRecordFile;

class CRecord {
 public:
  virtual ~CRecord() = default;

  virtual void Init();
  virtual void Exchange(CRecordBuffer& buffer);
  virtual bool IsValid() const;
  virtual bool Repair();
  virtual CRecordFile* GetFile() const { return nullptr; }

  // Forwarded to the file; without a file they fail.
  bool ReadAt(int slot);
  bool WriteRecord();
  bool AddRecord();
  bool NextRecord(bool includeFree = false);
  int GetRecordCount() const;
  bool Compact();

  int32_t Belegt = 0;
  int32_t Dnr = 0;  // slot number, memory only
  // Memory only: a checksum of the slot's bytes as ReadAt found them (0 =
  // not read). WriteRecord refuses when the slot holds something else by
  // then, so a record another process changed, deleted or moved in the
  // meantime is not overwritten with an old copy.
  uint64_t Stand = 0;
};

class CKeyedRecord : public CRecord {
 public:
  void Init() override;
  void Exchange(CRecordBuffer& buffer) override;
  bool IsValid() const override;
  bool Repair() override;

  int32_t Nummer = 0;
  int32_t Extern = 0;
};

class CNamedRecord : public CKeyedRecord {
 public:
  static constexpr int kNameSize = 40;
  static constexpr int kNameOffset = 9;  // in the stored slot

  void Init() override;
  void Exchange(CRecordBuffer& buffer) override;
  bool IsValid() const override;
  bool Repair() override;
  virtual int GetSymbol() const { return Symbol; }

  char Name[kNameSize] = {};
  int32_t Typ = 0;
  int32_t Symbol = -1;
};

// Copies ANSI bytes into a fixed text field,
// cut so that a NUL always fits, unused bytes zero.
void SetTextField(char* field, int size, const char* bytes, int count);
