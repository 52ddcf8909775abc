// The companion's command line: one argument per line of the input, run
// against a private, empty data folder. Commands that take a file or folder
// name (export, backup) write relative to the working folder, so the run
// works inside the private folder and names leading out of it are left out.
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_folder.h"
#include "tools/cli_commands.h"

namespace {

bool LeadsOutside(const std::string& arg) {
  return arg.find('/') != std::string::npos || arg.find('\\') != std::string::npos || arg.rfind("..", 0) == 0;
}

std::filesystem::path WorkFolder(const fuzz::TempFolder& folder) {
  static const std::filesystem::path work = [&] {
    std::filesystem::path p = std::filesystem::path(folder.Path()) / "arbeit";
    std::filesystem::create_directories(p);
    FUZZ_CHECK(chdir(p.c_str()) == 0);
    return p;
  }();
  return work;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::TempFolder& folder = fuzz::Folder();
  const std::filesystem::path work = WorkFolder(folder);
  std::vector<std::string> args = {"--base", folder.Path(), "--adressbuch", folder.Path()};
  std::string current;
  std::vector<std::string> given;
  for (size_t i = 0; i <= size; ++i) {
    if (i == size || data[i] == '\n') {
      given.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  // The folders stay ours: an argument naming another one is left out.
  for (size_t i = 0; i < given.size(); ++i) {
    if (given[i] == "--base" || given[i] == "--adressbuch") {
      ++i;
      continue;
    }
    if (LeadsOutside(given[i])) continue;
    args.push_back(given[i]);
  }
  std::ostringstream out, err;
  const int status = RunCli(args, out, err);
  FUZZ_CHECK(status == 0 || status == 1 || status == 2);
  if (status != 0) FUZZ_CHECK(!err.str().empty());
  if (status == 2) FUZZ_CHECK(out.str().empty());
  folder.Reset();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(work, ec)) std::filesystem::remove_all(entry.path(), ec);
  return 0;
}
