#include "dialogs/dialog_fields.h"

#include <windows.h>
// After windows.h.
#include <commctrl.h>

#include "framework/text.h"
#include "framework/window.h"
#include "markup/markup_literal.h"
#include "markup/win/html_message_box.h"

namespace {

std::string FieldText(const fw::CDataExchange& dx, int id) { return fw::WindowText(dx.Control(id)); }

void SetFieldText(const fw::CDataExchange& dx, int id, const std::string& text) {
  SetWindowTextW(dx.Control(id), fw::Widen(text).c_str());
}

}  // namespace

void ShowInvalidDateMessage(int) { HtmlMessageBox(markup::MarkupLiteral(kInvalidDateMessage), MB_OK); }

void DDX_Datum(fw::CDataExchange& dx, int id, CDatum& value, const fw::FieldErrorReport& report) {
  if (dx.Failed() || !dx.Control(id)) return;
  if (dx.Saving()) {
    if (!ParseDateField(FieldText(dx, id), value)) dx.Fail(id, report);
  } else {
    SetFieldText(dx, id, value.Format());
  }
}

void DDX_Zeit(fw::CDataExchange& dx, int id, CZeit& value) {
  if (dx.Failed() || !dx.Control(id)) return;
  if (dx.Saving()) {
    ParseTimeField(FieldText(dx, id), value);
  } else {
    SetFieldText(dx, id, value.Format());
  }
}

void DDX_Zahl(fw::CDataExchange& dx, int id, int& value, const std::string& unit) {
  if (dx.Failed() || !dx.Control(id)) return;
  if (dx.Saving()) {
    value = ParseNumberField(FieldText(dx, id));
  } else {
    SetFieldText(dx, id, FormatNumberField(value, unit));
  }
}

void PrepareStepSpin(HWND spin) {
  if (!spin) return;
  SendMessageW(spin, UDM_SETRANGE32, static_cast<WPARAM>(-30000), 30000);
  SendMessageW(spin, UDM_SETPOS32, 0, 0);
}
