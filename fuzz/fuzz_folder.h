#pragma once
// A private base folder with "daten" below it for targets that read files,
// made once per run and removed at its end.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_check.h"

namespace fuzz {

class TempFolder {
 public:
  TempFolder() {
    // In memory where the system has it: the settings writer syncs every
    // write, which on a disk makes a run a thousand times slower.
    // A run that finds a fault ends without cleaning up: scripts/fuzz.sh
    // names a folder of its own (LUMIDAR_FUZZ_TMP) and removes it afterwards.
    std::error_code ec;
    const char* own = std::getenv("LUMIDAR_FUZZ_TMP");
    const std::filesystem::path shm("/dev/shm");
    const std::filesystem::path base =
        own && *own ? std::filesystem::path(own)
        : std::filesystem::is_directory(shm, ec) && access("/dev/shm", W_OK) == 0 ? shm
                                                                                  : std::filesystem::temp_directory_path();
    std::string pattern = (base / "lumidar-fuzz-XXXXXX").string();
    FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
    path_ = pattern;
    std::filesystem::create_directories(std::filesystem::path(path_) / "daten");
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }
  std::string Data(const std::string& name) const { return path_ + "/daten/" + name; }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(Data(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    FUZZ_CHECK(out.good());
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(Data(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Empties "daten" again.
  void Reset() const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path_) / "daten", ec))
      std::filesystem::remove_all(entry.path(), ec);
  }

 private:
  std::string path_;
};

// Lives until the process ends (static destructors run at libFuzzer's exit).
inline TempFolder& Folder() {
  static TempFolder folder;
  return folder;
}

}  // namespace fuzz
