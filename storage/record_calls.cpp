// A record's calls into the file it belongs to. They live beside the file's
// side, so the record's own code does not depend on the engine that uses it.
#include "storage/record.h"
#include "storage/record_file.h"

bool CRecord::ReadAt(int slot) {
  CRecordFile* file = GetFile();
  return file && file->ReadAt(slot, *this);
}

bool CRecord::WriteRecord() {
  CRecordFile* file = GetFile();
  return file && file->WriteRecord(*this);
}

bool CRecord::AddRecord() {
  CRecordFile* file = GetFile();
  return file && file->AddRecord(*this);
}

bool CRecord::NextRecord(bool includeFree) {
  CRecordFile* file = GetFile();
  return file && file->NextRecord(*this, includeFree);
}

int CRecord::GetRecordCount() const {
  CRecordFile* file = GetFile();
  return file ? file->GetRecordCount() : 0;
}

bool CRecord::Compact() {
  CRecordFile* file = GetFile();
  return file && file->Compact(*this);
}
