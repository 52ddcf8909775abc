#pragma once
// What the record engine shows: messages and the progress of a long pass.
// The shell puts the markup message box and the status bar behind these;
// tests put recorders behind them.
#include <string>

class IStorageUi {
 public:
  virtual ~IStorageUi() = default;
  // A message box with the warning icon and an OK button. UTF-8 text.
  virtual void ShowWarning(const std::string& text) = 0;
  // A pass over the file ended before its end (a lock held elsewhere past the
  // timeout, a read error): whoever filled a page or a list from it has only
  // part of the data. By default the warning of IncompleteReadMessage.
  virtual void ReportIncompleteRead(const std::string& fileName);
};

// "Die Datei … konnte nicht vollständig gelesen werden …"
std::string IncompleteReadMessage(const std::string& fileName);

class IProgressDisplay {
 public:
  virtual ~IProgressDisplay() = default;
  virtual bool IsBusy() const = 0;
  virtual void Start(int total) = 0;
  // 0-20, one step per 5 %.
  virtual void SetPosition(int position) = 0;
  virtual void End() = 0;
};

// nullptr restores the default, which writes the text to the error stream.
void SetStorageUi(IStorageUi* ui);
IStorageUi& GetStorageUi();

// nullptr: passes show no progress.
void SetProgressDisplay(IProgressDisplay* display);
IProgressDisplay* GetProgressDisplay();
