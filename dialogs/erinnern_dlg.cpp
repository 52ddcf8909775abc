#include "dialogs/erinnern_dlg.h"

#include <mmsystem.h>

#include <cstdio>
#include <vector>

#include "calendar/erinnerungen.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "dialogs/dialog_fields.h"
#include "dialogs/erinnern_logic.h"
#include "framework/ddx.h"
#include "framework/resources.h"
#include "framework/text.h"
#include "markup/markup_literal.h"
#include "platform/clock.h"
#include "res/resource.h"
#include "storage/ini_profile.h"
#include "toolkit/html_ctrl.h"
#include "toolkit/html_message_box.h"
#include "toolkit/new_check_box.h"

namespace {

std::string TwoDigits(int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof(buffer), "%02d", value);
  return buffer;
}

}  // namespace

std::string ErinnerungsTextTermin(const CTermin& termin) {
  // A whole day has no time: no "Uhrzeit:" line without one.
  if (termin.Ganztags) {
    return FillText(fw::LoadResString(IDS_ERINNERUNG_GANZTAG),
                    {termin.Beginn.Format(), markup::MarkupLiteral(termin.GetText())});
  }
  return FillText(fw::LoadResString(IDS_ERINNERUNG_TERMIN),
                  {termin.Beginn.Format(), termin.BeginnZeit.Format(), markup::MarkupLiteral(termin.GetText())});
}

std::string ErinnerungsTextSpezialDay(const CSpezialDay& day, int year) {
  // A stored kind out of range names no occasion rather than another string.
  const bool known = day.Typ >= CSpezialDay::kGeburtstag && day.Typ <= CSpezialDay::kAndererAnlass;
  const std::string anlass = known ? fw::LoadResString(IDS_ANLASS + static_cast<UINT>(day.Typ)) : std::string();
  return FillText(fw::LoadResString(IDS_ERINNERUNG_TAG),
              {anlass, markup::MarkupLiteral(day.GetDisplayText(year)), TwoDigits(day.Datum.GetDay()),
               TwoDigits(day.Datum.GetMonth())});
}

CErinnernDlg::CErinnernDlg(const CErinnerung* reminder, HWND parent) : CBgDlg(IDD_ERINNERUNG, parent) {
  reminder_.Init();
  if (reminder && reminder->IsPending()) {
    reminder_ = *reminder;
    hasReminder_ = true;
  }
  MapCommand(IDC_ERINNERUNG_MORGEN, &CErinnernDlg::OnMorgen);
}

BOOL CErinnernDlg::OnInitDialog() {
  const BOOL result = CBgDlg::OnInitDialog();
  if (!hasReminder_) {
    EndDialog(IDCANCEL);
    return result;
  }
  bool special = reminder_.Art == CErinnerung::kSpezialDay;
  if (special) {
    CSpezialDay day;
    if (ReadReminderSource(reminder_, day)) text_ = ErinnerungsTextSpezialDay(day, platform::Now().year);
  } else {
    CTermin termin;
    if (ReadReminderSource(reminder_, termin)) {
      text_ = ErinnerungsTextTermin(termin);
      // The box starts as stored, so an answer without a tick keeps a done
      // appointment done (and the cleanup can remove it).
      erledigt_ = termin.Erledigt ? 1 : 0;
      UpdateData(false);
    }
  }
  if (HWND item = GetItem(IDC_ERINNERUNG_TEXT)) {
    if (auto* html = dynamic_cast<CHtmlCtrl*>(fw::CWnd::FromHandle(item))) {
      html->SetText(text_);
      html->Invalidate();
    } else {
      SetWindowTextW(item, fw::Widen(text_).c_str());
    }
  }
  if (special) {
    if (HWND box = GetItem(IDC_ERINNERUNG_ERLEDIGT)) ::ShowWindow(box, SW_HIDE);
  }

  const std::string sound = ReminderSoundFile(CIniProfile());
  const ErinnerungsKlang klang = KlangFuer(sound);
  if (klang != ErinnerungsKlang::kKeiner) PlayReminderSound(klang, sound);
  return result;
}

void CErinnernDlg::PlayReminderSound(ErinnerungsKlang klang, const std::string& fileName) {
  // The dialog never waits for the sound and reports no failure of it.
  if (klang == ErinnerungsKlang::kDatei &&
      PlaySoundW(fw::Widen(fileName).c_str(), nullptr, SND_ASYNC | SND_FILENAME | SND_NODEFAULT)) {
    return;
  }
  // A missing or unplayable file: the system's default sound, not silence.
  if (!PlaySoundW(reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(SND_ALIAS_SYSTEMDEFAULT)), nullptr, SND_ASYNC | SND_ALIAS_ID)) {
    MessageBeep(MB_OK);
  }
}

int CErinnernDlg::ShowMessage(const std::string& markup, UINT flags) { return HtmlMessageBox(markup, flags); }

void CErinnernDlg::DoDataExchange(fw::CDataExchange& dx) {
  CBgDlg::DoDataExchange(dx);
  if (GetItem(IDC_ERINNERUNG_ERLEDIGT)) DDX_NewCheckBox(dx, IDC_ERINNERUNG_ERLEDIGT, erledigt_);
}

void CErinnernDlg::OnOK() {
  if (!UpdateData(true)) return;
  answered_ = true;
  EndDialog(IDOK);
}

void CErinnernDlg::OnCancel() {
  if (!hasReminder_) {
    EndDialog(IDCANCEL);
    return;
  }
  morgenWieder_ = 0;
  OnOK();
}

void CErinnernDlg::OnMorgen() {
  CDatum heute;
  heute.SetToday();
  if (MorgenWiederDatum(heute).IsEmpty()) {
    // No record holds a date after 2100: the dialog stays for another answer.
    ShowMessage(fw::LoadResString(IDS_MORGEN_NACH_2100), MB_OK);
    return;
  }
  morgenWieder_ = 1;
  OnOK();
}

void CErinnernDlg::OnDestroy() {
  if (hasReminder_ && answered_ && !written_) {
    // The core reads the record again and writes nothing when it is gone.
    written_ = AnswerReminder(reminder_, erledigt_ != 0, morgenWieder_ != 0);
  }
  CBgDlg::OnDestroy();
}

bool ShowDueReminders(CErinnerungsSperre& sperre, HWND owner) {
  return RunReminderLoop(sperre, [owner](const CErinnerung& reminder) {
    CErinnernDlg dialog(&reminder, owner);
    return dialog.DoModal() == IDOK;
  });
}
