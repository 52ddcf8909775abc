#pragma once
// One printed document: asks for the printer (morvadel.dll's PrintDialog,
// or the platform's print dialog when the library is missing), starts the
// document and its pages, converts margins and prints page headers. Every
// failure ends the job quietly: the device is let go, nothing is shown,
// and what the spooler already has stays printed.
#include <windows.h>

#include <memory>
#include <string>

#include "printing/print_device.h"
#include "printing/print_logic.h"

namespace printing {

class CPrintJob {
 public:
  // The first job of the process loads the dialog library; it stays loaded
  // while any job exists.
  CPrintJob();
  ~CPrintJob();
  CPrintJob(const CPrintJob&) = delete;
  CPrintJob& operator=(const CPrintJob&) = delete;

  // What the dialog offers and hands back.
  void SetListMode(bool list) { listMode_ = list; }
  void SetFontSize(int points) { fontSize_ = points; }
  void SetFitToWidth(bool fit) { fitToWidth_ = fit; }
  int FontSize() const { return fontSize_; }
  bool FitToWidth() const { return fitToWidth_; }

  // Asks the user for the printer and starts the document; false when the
  // user cancels or the printer fails.
  bool Begin(const std::string& docName, int orientation);
  // Starts the document on a device chosen without asking (automation,
  // tests); false without a device or when the document does not start.
  bool Begin(const std::string& docName, std::unique_ptr<IPrintDevice> device);

  // Ends the page before (if any), starts the next and measures the
  // current font's text grid.
  bool NewPage();
  // The printable rectangle for margins in millimetres.
  geo::Rect Margins(int left, int top, int right, int bottom) const;
  geo::Rect Margins(const MarginsMm& mm) const { return Margins(mm.left, mm.top, mm.right, mm.bottom); }
  // Where a print draws: PrintArea of the device for the wanted margins.
  geo::Rect PrintArea(const MarginsMm& wanted = {}) const;
  // PrintHeader on this job's device; page from 1.
  void Header(const RECT& rect, int page, int pageCount, const std::string& title, int points) const;
  // Ends the page and the document; true when the spooler took it.
  bool End();

  bool Active() const { return device_ != nullptr; }
  HDC Dc() const { return device_ ? device_->Dc() : nullptr; }
  const std::string& DocName() const { return docName_; }
  // -1 before the first page, then the pages started.
  int PageCount() const { return pageCount_; }
  const geo::Rect& Page() const { return page_; }
  const TextGrid& Grid() const { return grid_; }

  // Whether PrintDialog of the library is in use.
  static bool HasDialogLibrary();
  // Another library file (tests: a missing one shows the standard dialog).
  // Takes effect when the next first job loads the library.
  static void SetDialogLibraryName(const std::string& fileName);

 private:
  HDC AskLibrary(int orientation);
  HDC AskStandardDialog(int orientation);
  bool Start(std::unique_ptr<IPrintDevice> device);
  bool Fail();

  std::string docName_;
  std::unique_ptr<IPrintDevice> device_;
  int pageCount_ = -1;
  geo::Rect page_;
  bool listMode_ = false;
  int fontSize_ = 10;
  bool fitToWidth_ = true;
  int reserved_ = 0;
  TextGrid grid_;
};

// The header line of a printed page: the title on the left and
// "Seite <page>/<pageCount>" on the right, bold Arial at `points`, black,
// vertically centred in the rectangle. Leaves the device context as it was.
void PrintHeader(HDC dc, const RECT& rect, int page, int pageCount, const std::string& title, int points);

}  // namespace printing
