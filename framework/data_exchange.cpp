/*
 * Finds a dialog's controls by id and holds the first failure of a pass, stored before the report
 * callback runs so that a nested Fail returns at once.
 */
#include "framework/data_exchange.h"

#include "framework/window.h"

namespace fw {

CDataExchange::CDataExchange(CWnd& dialog, bool saving) : dialog_(dialog), saving_(saving) {}

HWND CDataExchange::Control(int id) const { return GetDlgItem(dialog_.Handle(), id); }

HWND CDataExchange::FailedControl() const { return failedId_ ? Control(failedId_) : nullptr; }

void CDataExchange::Fail(int controlId, const FieldErrorReport& report) {
  if (Failed()) return;
  // An id of 0 would read as "no failure".
  failedId_ = controlId ? controlId : -1;
  if (report) report(controlId);
}

}  // namespace fw
