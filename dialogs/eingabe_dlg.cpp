/*
 * Gives the entry dialogs a shared way to read fields and report errors. The counter busy_ ties it
 * together: reading, writing and messages each raise it through a BusyScope, and ReadFields
 * refuses to start while it is above zero. A message moves the focus, and without the counter a
 * focus change could start a second read inside the first.
 */
#include "dialogs/eingabe_dlg.h"

#include "dialogs/datum_auswahl_dlg.h"
#include "dialogs/dialog_fields.h"
#include "framework/dialog.h"
#include "framework/resources.h"
#include "framework/text.h"
#include "res/resource.h"
#include "toolkit/html_message_box.h"
#include "toolkit/text_ctrl.h"

CEingabeDlg::CEingabeDlg(UINT templateId, HWND parent) : CBgDlg(templateId, parent) {}

int CEingabeDlg::ShowMessage(const std::string& markup, UINT flags) {
  BusyScope busy(*this);
  return HtmlMessageBox(markup, flags);
}

int CEingabeDlg::ShowMessageId(UINT stringId, UINT flags) {
  return ShowMessage(fw::LoadResString(stringId), flags);
}

fw::FieldErrorReport CEingabeDlg::DateFieldReport() {
  // The report holds a pointer to this dialog, so it must not be used after the dialog is gone.
  return [this](int) { ShowMessageId(IDS_DATUM_FALSCH, MB_OK); };
}

fw::FieldErrorReport CEingabeDlg::TimeReport(UINT fieldNameId) {
  return TimeFieldReport(Handle(), fieldNameId,
                         [this](const std::string& markup, UINT flags) { return ShowMessage(markup, flags); });
}

void CEingabeDlg::ColourHeadings(std::initializer_list<int> ids, COLORREF background) {
  for (int id : ids) {
    // The cast gives null for a control that is not a CTextCtrl, and such a control is passed
    // over.
    if (auto* heading = dynamic_cast<CTextCtrl*>(fw::CWnd::FromHandle(GetItem(id)))) {
      heading->SetBackgroundColor(background);
      heading->SetTextColor(RGB(255, 255, 255));
      heading->Invalidate(false);
    }
  }
}

void CEingabeDlg::BindDateButton(int id) {
  // Once the array is full, further calls do nothing. A failed binding does not raise the count,
  // so its slot is used by the next call.
  if (dateButtonCount_ >= dateButtons_.size()) return;
  if (dateButtons_[dateButtonCount_].BindToTemplateControl(GetItem(id), IDB_DATUM, IDB_DATUM_GEDRUECKT)) {
    ++dateButtonCount_;
  }
}

void CEingabeDlg::SetLabelText(int id, const std::string& text) {
  HWND item = GetItem(id);
  if (!item) return;
  if (auto* label = dynamic_cast<CTextCtrl*>(fw::CWnd::FromHandle(item))) {
    label->SetText(text);
    label->Invalidate(false);
  } else {
    SetWindowTextW(item, fw::Widen(text).c_str());
  }
}

bool CEingabeDlg::ReadFields() {
  // Has to come before the scope below, which raises the count itself and would make this test
  // true each time.
  if (Busy()) return false;
  BusyScope busy(*this);
  return UpdateData(true);
}

void CEingabeDlg::WriteFields() {
  BusyScope busy(*this);
  UpdateData(false);
}

void CEingabeDlg::FailAt(int editId, UINT stringId) { FailAt(editId, fw::LoadResString(stringId)); }

void CEingabeDlg::FailAt(int editId, const std::string& markup) {
  // ShowMessage drops its own count when it returns. This outer scope keeps the dialog busy during
  // the focus change that follows.
  BusyScope busy(*this);
  ShowMessage(markup, MB_OK);
  if (HWND edit = GetItem(editId)) GotoDlgCtrl(edit);
}

bool CEingabeDlg::CheckStorable(int editId, const std::string& text) {
  const std::string message = UnstorableTextMessage(text);
  if (message.empty()) return true;
  FailAt(editId, message);
  return false;
}

void CEingabeDlg::PickDateFor(CDatum& date) {
  // Reading first brings the text typed in the other fields into the members; otherwise
  // WriteFields would put their old values back. If a field cannot be read, the picker does not
  // open.
  if (!ReadFields()) return;
  if (PickDate(date, Handle())) WriteFields();
}
