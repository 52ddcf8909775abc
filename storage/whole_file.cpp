/*
 * Loads a file into a string with a single read and saves one through a flushed temporary copy
 * beside it, handing failures back as cause codes and showing nothing.
 */
#include "storage/whole_file.h"

#include <cstdint>
#include <new>

#include "platform/file.h"

int ReadWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  platform::File file;
  int cause = file.OpenReadOnly(path);
  if (cause != platform::kCauseNone) return cause;
  uint64_t size = 0;
  cause = file.GetSize(&size);
  if (cause != platform::kCauseNone) return cause;
  if (size > static_cast<uint64_t>(bytes.max_size())) return platform::kCauseGeneric;
  try {
    bytes.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    return platform::kCauseGeneric;
  }
  size_t got = 0;
  // Nothing is read for an empty file, so got stays 0.
  cause = bytes.empty() ? platform::kCauseNone : file.ReadAt(0, &bytes[0], bytes.size(), &got);
  if (cause != platform::kCauseNone) {
    bytes.clear();
    return cause;
  }
  // Shorter when another program cut it meanwhile.
  bytes.resize(got);
  return platform::kCauseNone;
}

int WriteWholeFile(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".neu";
  int cause = platform::kCauseNone;
  {
    // The block destroys the File object before temp is moved or deleted below.
    platform::File file;
    cause = file.Create(temp);
    if (cause != platform::kCauseNone) return cause;
    if (!bytes.empty()) cause = file.WriteAt(0, bytes.data(), bytes.size());
    if (cause == platform::kCauseNone) cause = file.Flush();
  }
  if (cause == platform::kCauseNone && platform::ReplaceFileWith(temp, path, &cause)) return platform::kCauseNone;
  platform::DeleteFileAt(temp);
  // A failed move that sets no cause still must not return 0, which callers read as success.
  return cause != platform::kCauseNone ? cause : platform::kCauseGeneric;
}
