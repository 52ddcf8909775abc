/*
 * Edits one special day on a copy of its values, eingabe_, which Edit fills before the dialog
 * opens and stores back only after OK. DoDataExchange carries the values between eingabe_ and the
 * controls in both directions. The occasion changes the date's label at once, and the reminder
 * tick enables the reminder date and may fill it in. OnOK insists on a date and settles a ticked
 * reminder that has none before the dialog may close.
 */
#include "dialogs/spezial_day_edit_dlg.h"

#include <string>

#include "calendar/spezial_day.h"
#include "dialogs/dialog_fields.h"
#include "dialogs/label_fit.h"
#include "framework/ddx.h"
#include "framework/resources.h"
#include "res/resource.h"
#include "toolkit/new_check_box.h"

namespace {

constexpr COLORREF kKopfFarbe = RGB(16, 64, 144);

CDatum Heute() {
  CDatum heute;
  heute.SetToday();
  return heute;
}

}  // namespace

CSpezialDayEditDlg::CSpezialDayEditDlg(HWND parent) : CEingabeDlg(IDD_BESONDERER_TAG, parent) {
  MapCommand(IDC_SPEZIAL_DATUMWAHL, &CSpezialDayEditDlg::OnDatumWaehlen);
  MapCommand(IDC_SPEZIAL_DATUMWAHL_ERINNERN, &CSpezialDayEditDlg::OnErinnerungWaehlen);
  MapCommand(IDC_SPEZIAL_ERINNERN, &CSpezialDayEditDlg::OnErinnernGeklickt);
  MapControl(IDC_SPEZIAL_ANLASS, CBN_SELCHANGE, &CSpezialDayEditDlg::OnAnlassGewechselt);
}

void CSpezialDayEditDlg::OnDatumWaehlen() { PickDateFor(eingabe_.datum); }

void CSpezialDayEditDlg::OnErinnerungWaehlen() { PickDateFor(eingabe_.erinnerung); }

void CSpezialDayEditDlg::LoadFrom(const CSpezialDay& day) { eingabe_ = SpezialDayEingabeAus(day); }

void CSpezialDayEditDlg::StoreTo(CSpezialDay& day) const { SpezialDayEingabeSpeichern(eingabe_, day); }

// `day` is touched only after IDOK, so Cancel needs no undoing.
int CSpezialDayEditDlg::Edit(CSpezialDay& day, HWND parent) {
  CSpezialDayEditDlg dialog(parent);
  dialog.LoadFrom(day);
  if (dialog.DoModal() != IDOK) return 0;
  dialog.StoreTo(day);
  return 1;
}

BOOL CSpezialDayEditDlg::OnInitDialog() {
  const BOOL result = CEingabeDlg::OnInitDialog();
  ColourHeadings({IDC_SPEZIAL_KOPF_DATUM, IDC_SPEZIAL_KOPF_ERINNERN}, kKopfFarbe);
  BindDateButton(IDC_SPEZIAL_DATUMWAHL);
  BindDateButton(IDC_SPEZIAL_DATUMWAHL_ERINNERN);
  FitLabelsBeside(Handle(), {{IDC_SPEZIAL_L_ANLASS, IDC_SPEZIAL_ANLASS},
                             {IDC_SPEZIAL_L_DATUM, IDC_SPEZIAL_DATUM},
                             {IDC_SPEZIAL_L_NAME, IDC_SPEZIAL_NAME},
                             {IDC_SPEZIAL_L_ERINNERUNG, IDC_SPEZIAL_ERINNERUNG}});
  // Can run before WriteFields because it looks at eingabe_, which LoadFrom has filled, and not at
  // the check box.
  ApplyEnabling();
  WriteFields();
  // Needed here because a combo box sends no CBN_SELCHANGE when its selection is set by the
  // program.
  ApplyDatumLabel(eingabe_.anlass);
  return result;
}

void CSpezialDayEditDlg::DoDataExchange(fw::CDataExchange& dx) {
  CEingabeDlg::DoDataExchange(dx);
  int anlass = eingabe_.anlass;
  fw::DDX_ComboIndex(dx, IDC_SPEZIAL_ANLASS, anlass);
  // The index passes through a local, so a combo box without a selection (-1) ends as 0 and does
  // not reach eingabe_.
  if (dx.Saving()) eingabe_.anlass = anlass >= 0 && anlass <= 2 ? anlass : 0;
  // The tick is exchanged ahead of the reminder date, because whether that date is read depends on
  // it.
  int erinnern = eingabe_.erinnern ? 1 : 0;
  DDX_NewCheckBox(dx, IDC_SPEZIAL_ERINNERN, erinnern);
  eingabe_.erinnern = erinnern != 0;
  DDX_Datum(dx, IDC_SPEZIAL_DATUM, eingabe_.datum, DateFieldReport());
  fw::DDX_Text(dx, IDC_SPEZIAL_NAME, eingabe_.name, kSpezialDayNameMax);
  // A disabled reminder date is not stored, so its text is not read.
  if (!dx.Saving() || eingabe_.erinnern) {
    DDX_Datum(dx, IDC_SPEZIAL_ERINNERUNG, eingabe_.erinnerung, DateFieldReport());
  }
}

// Follows the tick in eingabe_, so a click must be read into it first.
void CSpezialDayEditDlg::ApplyEnabling() {
  for (int id : {IDC_SPEZIAL_ERINNERUNG, IDC_SPEZIAL_DATUMWAHL_ERINNERN}) {
    if (HWND item = GetItem(id)) ::EnableWindow(item, eingabe_.erinnern ? TRUE : FALSE);
  }
}

void CSpezialDayEditDlg::ApplyDatumLabel(int anlass) {
  UINT text = IDS_DATUM;
  switch (DatumLabelFuer(anlass)) {
    case SpezialDayDatumLabel::kGeburtsdatum: text = IDS_GEBURTSDATUM; break;
    case SpezialDayDatumLabel::kHochzeitsdatum: text = IDS_HOCHZEITSDATUM; break;
    case SpezialDayDatumLabel::kDatum: break;
  }
  SetLabelText(IDC_SPEZIAL_L_DATUM, fw::LoadResString(text));
  // The label texts differ in length, so the fit made in OnInitDialog no longer holds after a
  // change.
  FitLabelsBeside(Handle(), {{IDC_SPEZIAL_L_DATUM, IDC_SPEZIAL_DATUM}});
}

void CSpezialDayEditDlg::OnAnlassGewechselt() {
  // Only the label follows at once; the fields are read on OK.
  ApplyDatumLabel(static_cast<int>(SendDlgItemMessageW(Handle(), IDC_SPEZIAL_ANLASS, CB_GETCURSEL, 0, 0)));
}

void CSpezialDayEditDlg::OnErinnernGeklickt() {
  // The tick comes before the dates in DoDataExchange, so the enabling can follow it even when a
  // date cannot be read. Writing back happens only after a complete read, as it would replace text
  // that did not get into eingabe_.
  const bool read = ReadFields();
  ApplyEnabling();
  if (read && ErinnerungVorschlagen(eingabe_, Heute())) WriteFields();
}

void CSpezialDayEditDlg::OnOK() {
  if (!ReadFields()) return;
  if (SpezialDayDatumFehlt(eingabe_)) {
    FailAt(IDC_SPEZIAL_DATUM, IDS_DATUM_FALSCH);
    return;
  }
  if (eingabe_.erinnern && eingabe_.erinnerung.IsEmpty()) {
    // The tick is never dropped unseen: the next anniversary is offered.
    const CDatum vorschlag = NaechsterJahrestag(eingabe_.datum, Heute());
    // With no anniversary to offer, the user has to enter a date or take the tick away.
    if (vorschlag.IsEmpty()) {
      FailAt(IDC_SPEZIAL_ERINNERUNG, IDS_DATUM_FALSCH);
      return;
    }
    std::string frage = fw::LoadResString(IDS_ERINNERUNG_VORSCHLAG);
    const size_t at = frage.find("%s");
    // Only the first placeholder is replaced; a text without one is shown as it stands.
    if (at != std::string::npos) frage.replace(at, 2, vorschlag.Format());
    // Any answer but Yes leaves the dialog open with the tick still set and the focus on the empty
    // date.
    if (ShowMessage(frage, MB_YESNO | MB_ICONQUESTION) != IDYES) {
      GotoDlgCtrl(GetItem(IDC_SPEZIAL_ERINNERUNG));
      return;
    }
    eingabe_.erinnerung = vorschlag;
    // Shows the accepted date in its field, since the name check below can still keep the dialog
    // open.
    WriteFields();
  }
  if (!CheckStorable(IDC_SPEZIAL_NAME, eingabe_.name)) return;
  EndDialog(IDOK);
}
