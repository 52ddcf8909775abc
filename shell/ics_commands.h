#pragma once
// "Importieren..." and "Exportieren..." of the Programm menu: an iCalendar
// file chosen in the platform's file dialog is read into the data files and
// its report shown, or the entries chosen in the export dialog are written
// into one. The status bar shows the progress of a large file.
#include <windows.h>

#include <functional>
#include <string>

#include "calendar/ics_austausch.h"
#include "dialogs/ics_dialog_logic.h"
#include "shell/main_status_bar.h"
#include "storage/storage_ui.h"

// From this many components or entries on, the status bar shows a bar.
constexpr int kIcsProgressFrom = 200;

// While it lives, the exchange's progress drives the status bar's bar, and
// the record passes inside the exchange show none of their own (they would
// take the bar away half-way).
class CIcsProgress : public IProgressDisplay {
 public:
  explicit CIcsProgress(CMainStatusBar* bar);
  ~CIcsProgress() override;
  CIcsProgress(const CIcsProgress&) = delete;
  CIcsProgress& operator=(const CIcsProgress&) = delete;

  IcsFortschritt Callback();
  bool Shown() const { return shown_; }

  bool IsBusy() const override { return true; }
  void Start(int) override {}
  void SetPosition(int) override {}
  void End() override {}

 private:
  void Report(int done, int total);

  CMainStatusBar* bar_;
  IProgressDisplay* previous_;
  bool shown_ = false;
};

// The messages of the two commands (markup).
std::string IcsUnreadableMessage(const std::string& path, int cause);
std::string IcsNothingImportedMessage(const std::string& path, const CIcsImportBericht& bericht);
std::string IcsUnwritableMessage(const std::string& path, int cause);

// Import: file dialog, reading, storing, then `changed` (when anything was
// stored, before the report shows, so the pages behind it are up to date)
// and the report. True when anything was stored.
bool RunIcsImport(HWND owner, CMainStatusBar* bar, const std::function<void()>& changed);

// Export: the export dialog on `choice` (kept for the next export), the
// save dialog proposing `path` (the last file written, kept), then the
// file. True when a file was written.
bool RunIcsExport(HWND owner, CMainStatusBar* bar, IcsExportEingabe& choice, std::string& path);
