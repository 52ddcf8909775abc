#include "dialogs/termin_edit_dlg.h"

// After windows.h.
#include <commctrl.h>

#include "calendar/gruppen_tabelle.h"
#include "calendar/termin.h"
#include "dialogs/dialog_fields.h"
#include "dialogs/label_fit.h"
#include "dialogs/serie_dlg.h"
#include "framework/ddx.h"
#include "framework/resources.h"
#include "markup/markup_literal.h"
#include "res/resource.h"
#include "toolkit/html_ctrl.h"
#include "toolkit/new_check_box.h"

namespace {

constexpr COLORREF kKopfFarbe = RGB(16, 64, 144);

UINT MessageFor(TerminFehler fehler) {
  switch (fehler) {
    case TerminFehler::kDatumFalsch: return IDS_DATUM_FALSCH;
    case TerminFehler::kVor2000: return IDS_DATUM_VOR_2000;
    case TerminFehler::kNach2100: return IDS_DATUM_NACH_2100;
    case TerminFehler::kUhrzeitFehlt: return IDS_UHRZEIT_FEHLT;
    case TerminFehler::kEndzeitVorStart: return IDS_ENDZEIT_VOR_START;
    case TerminFehler::kEndtagVorBeginn: return IDS_ENDTAG_VOR_BEGINN;
    case TerminFehler::kNotizFehlt: return IDS_NOTIZ_FEHLT;
    case TerminFehler::kSerieOhneTermin: return IDS_SERIE_KEIN_TERMIN;
    case TerminFehler::kKeiner: break;
  }
  return 0;
}

int EditFor(TerminFeld feld) {
  switch (feld) {
    case TerminFeld::kBeginn: return IDC_TERMIN_BEGINN;
    case TerminFeld::kEnde: return IDC_TERMIN_ENDE;
    case TerminFeld::kBeginnZeit: return IDC_TERMIN_BEGINN_ZEIT;
    case TerminFeld::kEndeZeit: return IDC_TERMIN_ENDE_ZEIT;
    case TerminFeld::kText: return IDC_TERMIN_TEXT;
    case TerminFeld::kRegel: return IDC_TERMIN_WIEDERHOLUNG;
    case TerminFeld::kKeins: break;
  }
  return 0;
}

// The edits whose value is shown in its normal form once the user leaves them.
constexpr int kNormalisierteFelder[] = {IDC_TERMIN_BEGINN, IDC_TERMIN_ERINNERN_DATUM, IDC_TERMIN_BEGINN_ZEIT,
                                        IDC_TERMIN_ENDE, IDC_TERMIN_ENDE_ZEIT, IDC_TERMIN_ERINNERN_ZEIT};

}  // namespace

CTerminEditDlg::CTerminEditDlg(HWND parent) : CEingabeDlg(IDD_TERMIN, parent), eingabe_(NeueTerminEingabe()) {
  MapCommand(IDC_TERMIN_DATUMWAHL_BEGINN, &CTerminEditDlg::OnBeginnWaehlen);
  MapCommand(IDC_TERMIN_DATUMWAHL_ENDE, &CTerminEditDlg::OnEndeWaehlen);
  MapCommand(IDC_TERMIN_DATUMWAHL_ERINNERN, &CTerminEditDlg::OnErinnerungWaehlen);
  MapCommand(IDC_TERMIN_WIEDERHOLUNG, &CTerminEditDlg::OnWiederholung);
  MapControl(IDC_TERMIN_ZEITRAUM, CBN_SELCHANGE, &CTerminEditDlg::OnArtGewechselt);
  MapCommand(IDC_TERMIN_ERINNERN, &CTerminEditDlg::OnErinnernGeklickt);
  for (int id : kNormalisierteFelder) MapControl(static_cast<UINT>(id), EN_KILLFOCUS, &CTerminEditDlg::OnFeldVerlassen);
  MapNotify(IDC_TERMIN_BEGINN_SPIN, UDN_DELTAPOS, &CTerminEditDlg::OnBeginnSpin);
  MapNotify(IDC_TERMIN_ENDE_SPIN, UDN_DELTAPOS, &CTerminEditDlg::OnEndeSpin);
  MapNotify(IDC_TERMIN_ERINNERN_SPIN, UDN_DELTAPOS, &CTerminEditDlg::OnErinnerungSpin);
}

void CTerminEditDlg::OnBeginnWaehlen() { OnDatumWaehlen(eingabe_.beginn); }

void CTerminEditDlg::OnEndeWaehlen() { OnDatumWaehlen(eingabe_.ende); }

void CTerminEditDlg::OnErinnerungWaehlen() { OnDatumWaehlen(eingabe_.erinnerungDatum); }

void CTerminEditDlg::OnBeginnSpin(NMHDR& header, LRESULT& result) { OnSpin(header, result, eingabe_.beginnZeit, true); }

void CTerminEditDlg::OnEndeSpin(NMHDR& header, LRESULT& result) { OnSpin(header, result, eingabe_.endeZeit, true); }

void CTerminEditDlg::OnErinnerungSpin(NMHDR& header, LRESULT& result) {
  OnSpin(header, result, eingabe_.erinnerungZeit, false);
}

void CTerminEditDlg::LoadFrom(const CTermin& termin) { eingabe_ = TerminEingabeAus(termin); }

void CTerminEditDlg::StoreTo(CTermin& termin) const { TerminEingabeSpeichern(eingabe_, termin); }

int CTerminEditDlg::Edit(CTermin& termin, HWND parent, bool regelAenderbar) {
  CTerminEditDlg dialog(parent);
  dialog.LoadFrom(termin);
  if (!regelAenderbar) dialog.LockRule();
  if (dialog.DoModal() != IDOK) return 0;
  dialog.StoreTo(termin);
  return 1;
}

BOOL CTerminEditDlg::OnInitDialog() {
  CEingabeDlg::OnInitDialog();
  ColourHeadings({IDC_TERMIN_KOPF_DATUM, IDC_TERMIN_KOPF_DATEN}, kKopfFarbe);
  BindDateButton(IDC_TERMIN_DATUMWAHL_BEGINN);
  BindDateButton(IDC_TERMIN_DATUMWAHL_ENDE);
  BindDateButton(IDC_TERMIN_DATUMWAHL_ERINNERN);
  for (int id : {IDC_TERMIN_BEGINN_SPIN, IDC_TERMIN_ENDE_SPIN, IDC_TERMIN_ERINNERN_SPIN}) PrepareStepSpin(GetItem(id));
  FitLabelsBeside(Handle(), {{IDC_TERMIN_L_ZEITRAUM, IDC_TERMIN_ZEITRAUM},
                             {IDC_TERMIN_L_BEGINN, IDC_TERMIN_BEGINN},
                             {IDC_TERMIN_L_ENDE, IDC_TERMIN_ENDE},
                             {IDC_TERMIN_L_UHRZEIT, IDC_TERMIN_BEGINN_ZEIT},
                             {IDC_TERMIN_L_ENDZEIT, IDC_TERMIN_ENDE_ZEIT},
                             {IDC_TERMIN_L_TEXT, IDC_TERMIN_TEXT},
                             {IDC_TERMIN_L_GRUPPE, IDC_TERMIN_GRUPPE},
                             {IDC_TERMIN_L_ERINNERN_UHRZEIT, IDC_TERMIN_ERINNERN_ZEIT}});
  if (gruppen_.SubclassDlgItem(IDC_TERMIN_GRUPPE, Handle())) {
    CGruppenTabelle gruppen;
    gruppen.Load();
    for (int i = 0; i < CGruppenTabelle::kCount; ++i) {
      gruppen_.InsertItem(i, gruppen.GetName(i), static_cast<COLORREF>(gruppen.GetFarbe(i)));
    }
    // About 15 of the 100 groups at a time, with a scroll bar.
    gruppen_.SetMinVisible(15);
  }
  WriteFields();
  ApplyVisibility();
  ShowRegel();
  if (HWND button = GetItem(IDC_TERMIN_WIEDERHOLUNG)) ::EnableWindow(button, eingabe_.regelGesperrt ? FALSE : TRUE);
  if (!eingabe_.beginn.IsEmpty()) {
    // The start time only where it is shown.
    const bool zeit = eingabe_.art == TerminArt::kTagestermin && eingabe_.beginnZeit.IsNone();
    GotoDlgCtrl(GetItem(zeit ? IDC_TERMIN_BEGINN_ZEIT : IDC_TERMIN_TEXT));
    return FALSE;
  }
  return TRUE;
}

void CTerminEditDlg::DoDataExchange(fw::CDataExchange& dx) {
  CEingabeDlg::DoDataExchange(dx);
  // Kind and reminder flag first: they decide which fields are read.
  int art = static_cast<int>(eingabe_.art);
  fw::DDX_ComboIndex(dx, IDC_TERMIN_ZEITRAUM, art);
  if (dx.Saving()) eingabe_.art = art >= 0 && art <= 2 ? static_cast<TerminArt>(art) : TerminArt::kTagestermin;
  int erinnern = eingabe_.erinnern ? 1 : 0;
  DDX_NewCheckBox(dx, IDC_TERMIN_ERINNERN, erinnern);
  eingabe_.erinnern = erinnern != 0;
  // A series shows no done tick: its occurrences are done one by one.
  int erledigt = eingabe_.erledigt && !RegelGilt(eingabe_) ? 1 : 0;
  DDX_NewCheckBox(dx, IDC_TERMIN_ERLEDIGT, erledigt);
  eingabe_.erledigt = erledigt != 0;
  int gruppe = eingabe_.gruppe;
  fw::DDX_ComboIndex(dx, IDC_TERMIN_GRUPPE, gruppe);
  if (dx.Saving()) eingabe_.gruppe = gruppe >= 0 ? gruppe : 0;

  DDX_Datum(dx, IDC_TERMIN_BEGINN, eingabe_.beginn, DateFieldReport());
  // Hidden times are not used: what they hold is kept if it is a time, and
  // stops nothing if it is not.
  const bool zeiten = eingabe_.art == TerminArt::kTagestermin;
  DDX_Zeit(dx, IDC_TERMIN_BEGINN_ZEIT, eingabe_.beginnZeit, zeiten ? TimeReport(IDS_FELD_UHRZEIT) : nullptr);
  // A hidden end date or a disabled reminder date is not used, so text left
  // in it cannot stop the dialog with a message about a field out of reach.
  if (!dx.Saving() || eingabe_.art == TerminArt::kMehrtaegig) {
    DDX_Datum(dx, IDC_TERMIN_ENDE, eingabe_.ende, DateFieldReport());
  }
  DDX_Zeit(dx, IDC_TERMIN_ENDE_ZEIT, eingabe_.endeZeit, zeiten ? TimeReport(IDS_FELD_ENDZEIT) : nullptr);
  fw::DDX_Text(dx, IDC_TERMIN_TEXT, eingabe_.text, kTerminTextMax);
  if (!dx.Saving() || eingabe_.erinnern) {
    DDX_Datum(dx, IDC_TERMIN_ERINNERN_DATUM, eingabe_.erinnerungDatum, DateFieldReport());
  }
  DDX_Zeit(dx, IDC_TERMIN_ERINNERN_ZEIT, eingabe_.erinnerungZeit,
           eingabe_.erinnern ? TimeReport(IDS_FELD_ERINNERUNG_ZEIT) : nullptr);
}

void CTerminEditDlg::ApplyVisibility() {
  const TerminSichtbarkeit s = SichtbarkeitFuer(eingabe_.art, eingabe_.erinnern, RegelGilt(eingabe_));
  for (int id : {IDC_TERMIN_BEGINN_ZEIT, IDC_TERMIN_ENDE_ZEIT, IDC_TERMIN_BEGINN_SPIN, IDC_TERMIN_ENDE_SPIN,
                 IDC_TERMIN_L_UHRZEIT, IDC_TERMIN_L_ENDZEIT}) {
    if (HWND item = GetItem(id)) ::ShowWindow(item, s.zeiten ? SW_SHOW : SW_HIDE);
  }
  for (int id : {IDC_TERMIN_ENDE, IDC_TERMIN_L_ENDE, IDC_TERMIN_DATUMWAHL_ENDE}) {
    if (HWND item = GetItem(id)) ::ShowWindow(item, s.endeDatum ? SW_SHOW : SW_HIDE);
  }
  SetLabelText(IDC_TERMIN_L_BEGINN, fw::LoadResString(s.beginnLabel ? IDS_BEGINN : IDS_DATUM));
  // The spin too: it would change a time the user cannot edit.
  for (int id : {IDC_TERMIN_ERINNERN_DATUM, IDC_TERMIN_ERINNERN_ZEIT, IDC_TERMIN_DATUMWAHL_ERINNERN,
                 IDC_TERMIN_ERINNERN_SPIN}) {
    if (HWND item = GetItem(id)) ::EnableWindow(item, s.erinnerung ? TRUE : FALSE);
  }
  if (HWND item = GetItem(IDC_TERMIN_ERLEDIGT)) ::ShowWindow(item, s.erledigt ? SW_SHOW : SW_HIDE);
}

void CTerminEditDlg::OnArtGewechselt() {
  ReadFields();
  ApplyVisibility();
}

void CTerminEditDlg::ShowRegel() {
  auto* text = dynamic_cast<CHtmlCtrl*>(fw::CWnd::FromHandle(GetItem(IDC_TERMIN_SERIE_TEXT)));
  if (!text) return;
  std::string markup;
  if (!eingabe_.regel.IsSet()) {
    markup = fw::LoadResString(IDS_KEINE_WIEDERHOLUNG);
  } else {
    // The weekday or day of a rule that follows the start is the start's.
    markup = markup::MarkupLiteral(RegelZusammenfassung(eingabe_.regel, eingabe_.beginn));
    if (eingabe_.regelGesperrt) markup = FillText(fw::LoadResString(IDS_SERIE_NUR_DIESER), {markup});
  }
  text->SetText(markup);
  text->Invalidate(false);
}

void CTerminEditDlg::OnWiederholung() {
  if (eingabe_.regelGesperrt || !ReadFields()) return;
  // The rule is set from the start: its weekday and day preset the choices.
  const TerminPruefung beginn = BeginnPruefen(eingabe_);
  if (!beginn.Ok()) {
    FailAt(EditFor(beginn.feld), MessageFor(beginn.fehler));
    return;
  }
  if (!CSerieDlg::Edit(eingabe_.regel, eingabe_.beginn, Handle())) return;
  // With a rule the done tick goes; without one it can be set again.
  WriteFields();
  ApplyVisibility();
  ShowRegel();
}

void CTerminEditDlg::OnErinnernGeklickt() {
  const bool read = ReadFields();
  ApplyVisibility();
  if (read && eingabe_.erinnern && ErinnerungVorbelegen(eingabe_)) WriteFields();
}

void CTerminEditDlg::OnFeldVerlassen() {
  if (Busy()) return;
  // The focus has already moved: it is the window the user went to.
  HWND next = ::GetFocus();
  // Leaving the dialog or going to "Abbrechen" reads nothing: Cancel must
  // work whatever a field holds.
  if (!next || !IsChild(Handle(), next) || GetDlgCtrlID(next) == IDCANCEL) return;
  if (!ReadFields()) return;
  WriteFields();
  // A rule that follows the start reads differently from another one.
  ShowRegel();
  if (IsWindow(next) && ::GetFocus() != next) ::SetFocus(next);
}

void CTerminEditDlg::OnDatumWaehlen(CDatum& date) { PickDateFor(date); }

void CTerminEditDlg::OnSpin(NMHDR& header, LRESULT& result, CZeit& zeit, bool aufHalbeStunde) {
  // The spin's own position plays no part.
  result = 1;
  const int delta = reinterpret_cast<const NMUPDOWN&>(header).iDelta;
  if (!ReadFields()) return;
  CZeit jetzt;
  jetzt.SetNow();
  if (ZeitSchritt(zeit, delta, aufHalbeStunde, jetzt)) WriteFields();
}

void CTerminEditDlg::OnOK() {
  if (!ReadFields()) return;
  const TerminPruefung pruefung = TerminPruefen(eingabe_);
  if (!pruefung.Ok()) {
    FailAt(EditFor(pruefung.feld), MessageFor(pruefung.fehler));
    return;
  }
  if (!CheckStorable(IDC_TERMIN_TEXT, eingabe_.text)) return;
  const CDatum erster = VerschobenerSerienBeginn(eingabe_);
  if (!erster.IsEmpty()) {
    // The series starts on its first date: say so before the record moves.
    const std::string wochentag = fw::LoadResString(IDS_WOCHENTAG + static_cast<UINT>(erster.GetWeekday()));
    ShowMessage(FillText(fw::LoadResString(IDS_SERIE_ERSTER_TERMIN), {wochentag, erster.Format()}), MB_OK);
  }
  EndDialog(IDOK);
}
