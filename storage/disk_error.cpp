/*
 * Holds the process-wide receivers of storage messages and progress, and builds the German texts
 * sent to them. ReportDiskError goes from cause number to text to whichever IStorageUi is set.
 * Until a window registers itself, warnings go to the error stream and there is no progress
 * display.
 */
#include "storage/disk_error.h"

#include <cstdio>
#include <iostream>

#include "storage/storage_ui.h"

namespace {

class StreamUi : public IStorageUi {
 public:
  void ShowWarning(const std::string& text) override { std::cerr << text << std::endl; }
};

StreamUi g_streamUi;
IStorageUi* g_ui = &g_streamUi;
IProgressDisplay* g_progress = nullptr;

}  // namespace

// Null brings back the stream output, so GetStorageUi has an object to refer to at all times. The
// pointer is not owned: whoever sets it must replace it before the object dies.
void SetStorageUi(IStorageUi* ui) { g_ui = ui ? ui : &g_streamUi; }
IStorageUi& GetStorageUi() { return *g_ui; }
void SetProgressDisplay(IProgressDisplay* display) { g_progress = display; }
// May be null, unlike the storage UI, so callers have to check it.
IProgressDisplay* GetProgressDisplay() { return g_progress; }

std::string DiskErrorCauseText(int cause) {
  // The index is the cause number, so the order must not change. 13 gives "Festplatte voll" and 14
  // the last text; 15 or -1 falls through to the numbered text " Diskerror : 15 ".
  static const char* const kTexts[] = {
      "Keine Fehlerinformation",
      "Unbekannter Fehler",
      "Datei nicht gefunden",
      "Ungültiger Dateiname",
      "Maximale Anzahl an offenen Dateien überschritten",
      "Zugriff verweigert",
      "Ungültiges Filehandle",
      "Aktuelles Arbeitsverzeichnis kann nicht gelöscht werden",
      "Maximale Anzahl an Verzeichniseinträgen überschritten",
      "Positionszeiger konnte nicht gesetzt werden",
      "Hardwarefehler",
      "mehrere Zugriffe auf den gleichen Bereich",
      "Ein Bereich der bereits gesperrt ist, sollte noch einmal gesperrt werden",
      "Festplatte voll",
      "Zugriff hinter Dateiende",
  };
  if (cause >= 0 && cause < static_cast<int>(sizeof(kTexts) / sizeof(kTexts[0]))) return kTexts[cause];
  char buf[32];
  std::snprintf(buf, sizeof buf, " Diskerror : %d ", cause);
  return buf;
}

std::string DiskErrorMessage(const std::string& path, int cause) {
  return "Der folgende Fehler ist aufgetreten:\n" + DiskErrorCauseText(cause) + "\n" + path;
}

// The default tells each incomplete read at once; a UI that wants to collect them overrides this.
void IStorageUi::ReportIncompleteRead(const std::string& fileName) { ShowWarning(IncompleteReadMessage(fileName)); }

std::string IncompleteReadMessage(const std::string& fileName) {
  return "Die Datei \"" + fileName +
         "\" konnte nicht vollständig gelesen werden: Sie ist von einem anderen Programm gesperrt oder nicht lesbar. "
         "Es wird nur ein Teil der Einträge angezeigt.";
}

void ReportDiskError(const std::string& path, int cause) { GetStorageUi().ShowWarning(DiskErrorMessage(path, cause)); }

std::string ControlSizeMessage(unsigned long size, unsigned long controlSize, const std::string& fileName) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "Size=%lu ControlSize=%lu", size, controlSize);
  return std::string("WARNUNG!!\nControlSize stimmt nicht überein.\n") + buf +
         "\nDaten können beschädigt werden!!Datei " + fileName;
}
