/*
 * Moves dates, times and numbers between edit fields and values, and builds the messages for input
 * that cannot be accepted. Each exchange first checks that the pass has not failed and that the
 * control exists, then reads or writes depending on the direction. Text typed by the user goes
 * through MarkupLiteral before it enters a message, because the messages are shown as markup.
 */
#include "dialogs/dialog_fields.h"

#include <windows.h>
// After windows.h.
#include <commctrl.h>

#include <vector>

#include "framework/resources.h"
#include "framework/text.h"
#include "framework/window.h"
#include "markup/markup_literal.h"
#include "platform/codepage.h"
#include "res/resource.h"
#include "toolkit/html_message_box.h"

namespace {

std::string FieldText(const fw::CDataExchange& dx, int id) { return fw::WindowText(dx.Control(id)); }

void SetFieldText(const fw::CDataExchange& dx, int id, const std::string& text) {
  SetWindowTextW(dx.Control(id), fw::Widen(text).c_str());
}

}  // namespace

void ShowInvalidDateMessage(int) { HtmlMessageBoxId(IDS_DATUM_FALSCH, MB_OK); }

void DDX_Datum(fw::CDataExchange& dx, int id, CDatum& value, const fw::FieldErrorReport& report) {
  if (dx.Failed() || !dx.Control(id)) return;
  if (dx.Saving()) {
    if (!ParseDateField(FieldText(dx, id), value)) dx.Fail(id, report);
  } else {
    SetFieldText(dx, id, value.Format());
  }
}

void DDX_Zeit(fw::CDataExchange& dx, int id, CZeit& value, const fw::FieldErrorReport& report) {
  if (dx.Failed() || !dx.Control(id)) return;
  if (dx.Saving()) {
    // Parsing comes first in the condition, so a readable time is stored even when there is no
    // report. The report decides only whether unreadable text fails the pass.
    if (!ParseTimeField(FieldText(dx, id), value) && report) dx.Fail(id, report);
  } else {
    SetFieldText(dx, id, value.Format());
  }
}

std::string InvalidTimeMessage(UINT fieldNameId, const std::string& typed) {
  std::string message = fw::LoadResString(IDS_UHRZEIT_UNGUELTIG);
  // The order matters: the first "%s" takes the field's name, the next one the typed text. The
  // typed text goes in last, so a "%s" inside it is not filled.
  for (const std::string& part : {fw::LoadResString(fieldNameId), markup::MarkupLiteral(typed)}) {
    const size_t at = message.find("%s");
    if (at == std::string::npos) break;
    message.replace(at, 2, part);
  }
  return message;
}

fw::FieldErrorReport TimeFieldReport(HWND dialog, UINT fieldNameId,
                                     std::function<int(const std::string&, UINT)> show) {
  // The captures are copies because the report outlives this call. The field's text is read when
  // the report runs, so the message quotes what the field holds then.
  return [dialog, fieldNameId, show](int id) {
    show(InvalidTimeMessage(fieldNameId, fw::WindowText(GetDlgItem(dialog, id))), MB_OK);
  };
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

std::string UnstorableTextMessage(const std::string& text) {
  const std::vector<std::string> chars = platform::CharsOutsideAnsi(text);
  if (chars.empty()) return std::string();
  std::string list;
  for (const std::string& c : chars) {
    // Two characters x and y become „x“, „y“, with the comma placed before each one but the first.
    if (!list.empty()) list += ", ";
    list += "„" + markup::MarkupLiteral(c) + "“";
  }
  std::string message = fw::LoadResString(IDS_ZEICHEN_NICHT_SPEICHERBAR);
  const size_t at = message.find("%s");
  if (at != std::string::npos) message.replace(at, 2, list);
  return message;
}

// Builds the result in one pass over the format. Inserted texts are not scanned again, so a '%'
// inside an argument stays as it is.
std::string FillText(const std::string& format, const std::vector<std::string>& args) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    // A '%' at the very end has nothing after it and is copied like an ordinary character.
    if (format[i] != '%' || i + 1 >= format.size()) {
      out += format[i];
      continue;
    }
    size_t j = i + 1;
    if (format[j] == '%') {
      out += '%';
      i = j;
      continue;
    }
    while (j < format.size() && (format[j] == '0' || (format[j] >= '1' && format[j] <= '9'))) ++j;
    if (j < format.size() && (format[j] == 's' || format[j] == 'd')) {
      // Width digits are skipped, not applied: for "%02d" the argument must already be "05". A
      // place without an argument is dropped.
      if (next < args.size()) out += args[next++];
      i = j;
      continue;
    }
    // Not a known place: the '%' is kept and the loop goes on with the next character, so "%x"
    // comes out unchanged.
    out += format[i];
  }
  return out;
}
