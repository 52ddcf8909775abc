#pragma once
// Shared fixtures: a private base folder with a "daten" folder, and a
// recorder for what the storage layer would show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "storage/storage_ui.h"

class RecordingUi : public IStorageUi {
 public:
  void ShowWarning(const std::string& text) override { messages.push_back(text); }
  std::vector<std::string> messages;
};

class RecordingProgress : public IProgressDisplay {
 public:
  bool IsBusy() const override { return busy; }
  void Start(int total) override {
    busy = true;
    starts.push_back(total);
  }
  void SetPosition(int position) override { positions.push_back(position); }
  void End() override {
    busy = false;
    ++ends;
  }
  bool busy = false;
  std::vector<int> starts;
  std::vector<int> positions;
  int ends = 0;
};

// A fresh base folder with "daten" below it for each test; the storage UI
// records instead of printing.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Path in the native form of the platform.
  std::string DataFile(const std::string& name) const;
  std::vector<unsigned char> ReadBytes(const std::string& name) const;
  void WriteBytes(const std::string& name, const std::vector<unsigned char>& bytes) const;

  std::string base_;
  RecordingUi ui_;
};

std::string MakeTempFolder();
void RemoveFolder(const std::string& path);

// A local time for the fixed test clocks.
platform::LocalTime LocalTimeAt(int day, int month, int year, int hour = 12, int minute = 0);
