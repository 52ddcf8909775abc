/*
 * Gives each test its own folder tree on disk and points the storage layer at it while the test
 * runs. SetUp creates the folders before it registers the base path and the recorder. TearDown
 * takes both displays away before it deletes the tree. The byte helpers resolve their names
 * through DataFile, so reads and writes meet below the same "daten" folder.
 */
#include "tests/support/test_support.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/clock.h"
#include "storage/paths.h"

namespace fs = std::filesystem;

std::string MakeTempFolder() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  for (;;) {
    // The counter keeps names apart within the process even if the random value repeats. A name
    // that already exists makes create_directory return false, and the loop tries the next one.
    fs::path p = fs::temp_directory_path() /
                 ("lumidar-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    std::error_code ec;
    if (fs::create_directory(p, ec)) return p.u8string();
  }
}

void RemoveFolder(const std::string& path) {
  std::error_code ec;
  fs::remove_all(fs::u8path(path), ec);
}

void DataFolderTest::SetUp() {
  base_ = MakeTempFolder();
  fs::create_directory(fs::u8path(base_) / "daten");
  SetBaseFolder(base_);
  SetStorageUi(&ui_);
}

void DataFolderTest::TearDown() {
  SetStorageUi(nullptr);
  // SetUp registers no progress display, but a test may have done so.
  SetProgressDisplay(nullptr);
  RemoveFolder(base_);
}

std::string DataFile(const std::string& base, const std::string& name) {
  return (fs::u8path(base) / "daten" / fs::u8path(name)).u8string();
}

std::string DataFolderTest::DataFile(const std::string& name) const { return ::DataFile(base_, name); }

std::vector<unsigned char> DataFolderTest::ReadBytes(const std::string& name) const {
  std::ifstream in(fs::u8path(DataFile(name)), std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void DataFolderTest::WriteBytes(const std::string& name, const std::vector<unsigned char>& bytes) const {
  std::ofstream out(fs::u8path(DataFile(name)), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

platform::LocalTime LocalTimeAt(int day, int month, int year, int hour, int minute) {
  platform::LocalTime t;
  t.year = year;
  t.month = month;
  t.day = day;
  t.hour = hour;
  t.minute = minute;
  return t;
}
