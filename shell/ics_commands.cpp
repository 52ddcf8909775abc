/*
 * Runs the import and export of calendar files from start to finish on the calling thread. Each
 * command asks for its choices first, then works inside a block that holds the hourglass, where a
 * progress object routes the exchange's counts to the status bar. Messages and the report are
 * shown after that block, when cursor and progress display are back as they were. Disk failures
 * travel as a cause number, 0 meaning success, apart from the exchange's own ok flag.
 */
#include "shell/ics_commands.h"

#include "dialogs/dialog_fields.h"
#include "dialogs/ics_bericht_dlg.h"
#include "dialogs/ics_export_dlg.h"
#include "framework/file_dialog.h"
#include "framework/resources.h"
#include "markup/markup_literal.h"
#include "res/resource.h"
#include "storage/disk_error.h"
#include "storage/whole_file.h"
#include "toolkit/html_message_box.h"

namespace {

constexpr size_t kNotesInMessage = 10;

fw::FileDialogOptions IcsFileOptions(UINT titleId, const std::string& fileName) {
  fw::FileDialogOptions options;
  options.title = fw::LoadResString(titleId);
  options.filter = fw::LoadResString(IDS_ICS_FILTER);
  options.defaultExtension = "ics";
  options.fileName = fileName;
  return options;
}

// The hourglass while the files are read or written on this thread.
class WaitCursor {
 public:
  // SetCursor returns the cursor it replaces, which the destructor puts back.
  WaitCursor() : previous_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
  ~WaitCursor() { SetCursor(previous_); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR previous_;
};

// Takes markup, so callers pass paths, causes and notes through MarkupLiteral first.
void Warn(const std::string& markup) { HtmlMessageBox(markup, MB_OK | MB_ICONWARNING); }

}  // namespace

CIcsProgress::CIcsProgress(CMainStatusBar* bar) : bar_(bar), previous_(GetProgressDisplay()) {
  SetProgressDisplay(this);
}

CIcsProgress::~CIcsProgress() {
  // Ends the bar only if this object began it; a bar begun by someone else stays.
  if (shown_ && bar_) bar_->EndProgress();
  // If another display was installed in the meantime, it is left in place.
  if (GetProgressDisplay() == this) SetProgressDisplay(previous_);
}

// The callback holds a plain pointer to this object and must not be called after it is gone.
IcsFortschritt CIcsProgress::Callback() {
  return [this](int done, int total) { Report(done, total); };
}

void CIcsProgress::Report(int done, int total) {
  // With a total of 199 nothing is shown; with 200 the bar appears.
  if (!bar_ || total < kIcsProgressFrom) return;
  if (!shown_) {
    // A record pass of the page may still hold the bar; it is not ours.
    if (bar_->ProgressBar()) return;
    bar_->BeginProgress(total, true);
    // BeginProgress may leave no bar; shown_ then stays false and the next report tries again.
    shown_ = bar_->ProgressBar() != nullptr;
    if (!shown_) return;
  }
  bar_->StepProgress(done);
}

std::string IcsUnreadableMessage(const std::string& path, int cause) {
  return FillText(fw::LoadResString(IDS_ICS_NICHT_LESBAR),
                  {markup::MarkupLiteral(path), markup::MarkupLiteral(DiskErrorCauseText(cause))});
}

std::string IcsNothingImportedMessage(const std::string& path, const CIcsImportBericht& bericht) {
  std::string text = FillText(fw::LoadResString(IDS_ICS_NICHTS_IMPORTIERT), {markup::MarkupLiteral(path)});
  // The first notes say why; the box is no place for a long list.
  for (size_t i = 0; i < bericht.Hinweise.size() && i < kNotesInMessage; ++i) {
    text += "<br>" + markup::MarkupLiteral(bericht.Hinweise[i]);
  }
  // With 13 notes, ten are listed and the closing line counts the other 3.
  if (bericht.Hinweise.size() > kNotesInMessage) {
    text += "<br>" + markup::MarkupLiteral(FillText(fw::LoadResString(IDS_ICS_WEITERE_HINWEISE),
                                                    {std::to_string(bericht.Hinweise.size() - kNotesInMessage)}));
  }
  return text;
}

std::string IcsUnwritableMessage(const std::string& path, int cause) {
  return FillText(fw::LoadResString(IDS_ICS_NICHT_GESCHRIEBEN),
                  {markup::MarkupLiteral(path), markup::MarkupLiteral(DiskErrorCauseText(cause))});
}

bool RunIcsImport(HWND owner, CMainStatusBar* bar, const std::function<void()>& changed) {
  std::string path;
  if (!fw::ChooseFileToOpen(owner, IcsFileOptions(IDS_ICS_IMPORT_TITEL, ""), path)) return false;
  CIcsImportBericht bericht;
  bool ok = false;
  int cause = 0;
  {
    WaitCursor wait;
    std::string text;
    cause = ReadWholeFile(path, text);
    if (cause == 0) {
      CIcsProgress progress(bar);
      ok = ImportiereIcs(text, bericht, progress.Callback());
    }
  }
  if (cause != 0) {
    Warn(IcsUnreadableMessage(path, cause));
    return false;
  }
  // Judged by the counts and not by ok, so entries stored in a run that failed still refresh the
  // pages and make the result true.
  const bool stored = bericht.Neu > 0 || bericht.Geaendert > 0;
  if (stored && changed) changed();
  if (!ok) {
    Warn(IcsNothingImportedMessage(path, bericht));
  } else {
    CIcsBerichtDlg::Show(bericht, path, owner);
  }
  return stored;
}

bool RunIcsExport(HWND owner, CMainStatusBar* bar, IcsExportEingabe& choice, std::string& path) {
  IcsExportEingabe input = choice;
  if (!CIcsExportDlg::Ask(input, owner)) return false;
  // Kept as soon as the export dialog is confirmed, even if the save dialog is then cancelled.
  choice = input;
  std::string chosen;
  const std::string proposal = path.empty() ? fw::LoadResString(IDS_ICS_DATEINAME) : path;
  if (!fw::ChooseFileToSave(owner, IcsFileOptions(IDS_ICS_EXPORT_TITEL, proposal), chosen)) return false;
  bool ok = false;
  int cause = 0;
  {
    WaitCursor wait;
    std::string text;
    {
      CIcsProgress progress(bar);
      ok = ExportiereIcs(IcsExportAuswahlAus(choice), text, progress.Callback());
    }
    // An incomplete export never reaches the disk, so a file already at the chosen path is not
    // touched.
    if (ok) cause = WriteWholeFile(chosen, text);
  }
  if (!ok) {
    Warn(fw::LoadResString(IDS_ICS_EXPORT_UNVOLLSTAENDIG));
    return false;
  }
  if (cause != 0) {
    Warn(IcsUnwritableMessage(chosen, cause));
    return false;
  }
  // Set only after a successful write, so a failed export does not change the next proposal.
  path = chosen;
  return true;
}
