/*
 * Edits the repetition rule of a series that begins at start_. The constructor turns the rule into
 * eingabe_, the controls change that working state, and OnOK has it checked by SerienPruefen
 * before RegelAus builds the new rule. Changes on the way run through ShowVorschau, which reads
 * the controls silently, adjusts what is visible and renews the preview. The option buttons are
 * not read by the exchange: OnOption stores their choice and WriteOptions shows it.
 */
#include "dialogs/serie_dlg.h"

#include <iterator>
#include <string>

#include "dialogs/dialog_fields.h"
#include "dialogs/label_fit.h"
#include "framework/ddx.h"
#include "framework/resources.h"
#include "markup/markup_literal.h"
#include "res/resource.h"
#include "toolkit/html_ctrl.h"
#include "toolkit/new_check_box.h"

namespace {

constexpr COLORREF kKopfFarbe = RGB(16, 64, 144);
constexpr int kWochentage = 7;
// The option buttons in the order of MonatsArt and SerienEnde.
constexpr int kMonatsArten[] = {IDC_SERIE_MONAT_TAG, IDC_SERIE_MONAT_LETZTER, IDC_SERIE_MONAT_WOCHENTAG};
constexpr int kEnden[] = {IDC_SERIE_KEIN_ENDE, IDC_SERIE_ENDET_AM, IDC_SERIE_ENDET_NACH};
// ApplyVisibility shows or hides these as one group; the input fields among them are also enabled
// or disabled there.
constexpr int kMonatsFelder[] = {IDC_SERIE_MONAT_TAG,     IDC_SERIE_MONATSTAG,       IDC_SERIE_L_MONATSTAG,
                                 IDC_SERIE_MONAT_LETZTER, IDC_SERIE_MONAT_WOCHENTAG, IDC_SERIE_WOCHENNUMMER,
                                 IDC_SERIE_WOCHENTAG};

UINT MessageFor(SerienEingabeFehler fehler) {
  switch (fehler) {
    case SerienEingabeFehler::kIntervall: return IDS_SERIE_INTERVALL_FALSCH;
    case SerienEingabeFehler::kKeinWochentag: return IDS_SERIE_KEIN_WOCHENTAG;
    case SerienEingabeFehler::kMonatsTag: return IDS_SERIE_MONATSTAG_FALSCH;
    case SerienEingabeFehler::kBisFehlt: return IDS_SERIE_BIS_FEHLT;
    case SerienEingabeFehler::kBisVorBeginn: return IDS_SERIE_BIS_VOR_BEGINN;
    case SerienEingabeFehler::kAnzahl: return IDS_SERIE_ANZAHL_FALSCH;
    case SerienEingabeFehler::kKeinTermin: return IDS_SERIE_KEIN_TERMIN;
    case SerienEingabeFehler::kKeiner: break;
  }
  return 0;
}

int ControlFor(SerienFeld feld) {
  switch (feld) {
    case SerienFeld::kTakt: return IDC_SERIE_TAKT;
    case SerienFeld::kIntervall: return IDC_SERIE_INTERVALL;
    case SerienFeld::kMontag: return IDC_SERIE_TAG_ERSTER;
    case SerienFeld::kMonatsTag: return IDC_SERIE_MONATSTAG;
    case SerienFeld::kBis: return IDC_SERIE_BIS;
    case SerienFeld::kAnzahl: return IDC_SERIE_ANZAHL;
    case SerienFeld::kKeins: break;
  }
  return 0;
}

}  // namespace

// regel_ keeps the given rule until OnOK or OnKeineWiederholung replaces it.
CSerieDlg::CSerieDlg(const CSerienRegel& regel, const CDatum& start, HWND parent)
    : CEingabeDlg(IDD_SERIE, parent), start_(start), eingabe_(SerienEingabeAus(regel, start)), regel_(regel) {
  MapCommand(IDC_SERIE_KEINE, &CSerieDlg::OnKeineWiederholung);
  MapCommand(IDC_SERIE_DATUMWAHL_BIS, &CSerieDlg::OnBisWaehlen);
  MapControl(IDC_SERIE_TAKT, CBN_SELCHANGE, &CSerieDlg::OnTaktGewechselt);
  MapControl(IDC_SERIE_WOCHENNUMMER, CBN_SELCHANGE, &CSerieDlg::OnGeaendert);
  MapControl(IDC_SERIE_WOCHENTAG, CBN_SELCHANGE, &CSerieDlg::OnGeaendert);
  // EN_CHANGE also comes when the program sets a field's text, so OnGeaendert can run while the
  // dialog is being filled; the test at the top of ShowVorschau holds it off.
  for (int id : {IDC_SERIE_INTERVALL, IDC_SERIE_MONATSTAG, IDC_SERIE_BIS, IDC_SERIE_ANZAHL}) {
    MapControl(static_cast<UINT>(id), EN_CHANGE, &CSerieDlg::OnGeaendert);
  }
  MapCommandRange(IDC_SERIE_MONAT_TAG, IDC_SERIE_MONAT_WOCHENTAG, &CSerieDlg::OnOption);
  MapCommandRange(IDC_SERIE_KEIN_ENDE, IDC_SERIE_ENDET_NACH, &CSerieDlg::OnOption);
  // The weekday boxes tell their click as a plain command.
  MapCommandRange(IDC_SERIE_TAG_ERSTER, IDC_SERIE_TAG_ERSTER + kWochentage - 1, &CSerieDlg::OnOption);
}

bool CSerieDlg::Edit(CSerienRegel& regel, const CDatum& start, HWND parent) {
  CSerieDlg dialog(regel, start, parent);
  const INT_PTR result = dialog.DoModal();
  // Two results change the caller's rule: OK with the rule entered, and IDC_SERIE_KEINE with a
  // default one. After any other result it stays untouched.
  if (result != IDOK && result != IDC_SERIE_KEINE) return false;
  regel = dialog.Regel();
  return true;
}

BOOL CSerieDlg::OnInitDialog() {
  CEingabeDlg::OnInitDialog();
  ColourHeadings({IDC_SERIE_KOPF, IDC_SERIE_KOPF_ENDE}, kKopfFarbe);
  BindDateButton(IDC_SERIE_DATUMWAHL_BIS);
  for (size_t i = 0; i < monatsArten_.size(); ++i) monatsArten_[i].SubclassDlgItem(kMonatsArten[i], Handle());
  for (size_t i = 0; i < enden_.size(); ++i) enden_[i].SubclassDlgItem(kEnden[i], Handle());
  FitLabelsBeside(Handle(), {{IDC_SERIE_L_TAKT, IDC_SERIE_TAKT},
                             {IDC_SERIE_L_ALLE, IDC_SERIE_INTERVALL},
                             {IDC_SERIE_L_AM, IDC_SERIE_TAG_ERSTER}});
  WriteFields();
  // Set only after the fill: a preview started earlier would read half-written controls back into
  // eingabe_.
  geladen_ = true;
  ShowVorschau();
  GotoDlgCtrl(GetItem(IDC_SERIE_TAKT));
  return FALSE;
}

CRadioBox& CSerieDlg::Option(int id) {
  for (size_t i = 0; i < monatsArten_.size(); ++i) {
    if (kMonatsArten[i] == id) return monatsArten_[i];
  }
  for (size_t i = 0; i < enden_.size(); ++i) {
    if (kEnden[i] == id) return enden_[i];
  }
  // An id found in neither table yields the first end button, as a reference has to refer to
  // something.
  return enden_[0];
}

void CSerieDlg::WriteOptions() {
  for (size_t i = 0; i < monatsArten_.size(); ++i) {
    // The enum value is the button's index. Every button of the group is set, so the former choice
    // is cleared along with marking the new one.
    monatsArten_[i].SetChecked(static_cast<size_t>(eingabe_.monatsArt) == i);
  }
  for (size_t i = 0; i < enden_.size(); ++i) enden_[i].SetChecked(static_cast<size_t>(eingabe_.ende) == i);
}

void CSerieDlg::DoDataExchange(fw::CDataExchange& dx) {
  CEingabeDlg::DoDataExchange(dx);
  // Builds the error handler for a number field. With leise_ set it does nothing, so the preview
  // can read a half-typed number without a message box at each keystroke.
  const auto report = [this](UINT message) -> fw::FieldErrorReport {
    if (leise_) return [](int) {};
    return [this, message](int) { ShowMessageId(message, MB_OK); };
  };
  const bool saving = dx.Saving();
  // The frequency first: it decides which fields are read.
  int takt = static_cast<int>(eingabe_.takt);
  fw::DDX_ComboIndex(dx, IDC_SERIE_TAKT, takt);
  // An index outside 0 to 3, such as -1 for no selection, leaves the former frequency in place.
  if (saving && takt >= 0 && takt <= 3) eingabe_.takt = static_cast<SerienTakt>(takt);
  fw::DDX_Int(dx, IDC_SERIE_INTERVALL, eingabe_.intervall, report(IDS_SERIE_INTERVALL_FALSCH));
  for (int d = 0; d < kWochentage; ++d) {
    const auto bit = static_cast<uint8_t>(1u << d);
    int an = (eingabe_.wochentage & bit) != 0 ? 1 : 0;
    DDX_NewCheckBox(dx, IDC_SERIE_TAG_ERSTER + d, an);
    // Bit d belongs to weekday box d. With wochentage at 5 (boxes 0 and 2), clearing box 2 gives 5
    // & ~4 = 1.
    if (saving) eingabe_.wochentage = static_cast<uint8_t>(an ? eingabe_.wochentage | bit : eingabe_.wochentage & ~bit);
  }
  // A field of another frequency or an end not chosen is not read, so what
  // is left in it cannot stop the dialog.
  const bool monatlich = eingabe_.takt == SerienTakt::kMonatlich;
  if (!saving || (monatlich && eingabe_.monatsArt == MonatsArt::kTag)) {
    fw::DDX_Int(dx, IDC_SERIE_MONATSTAG, eingabe_.monatsTag, report(IDS_SERIE_MONATSTAG_FALSCH));
  }
  // The list works with positions, so the week number is translated in both directions; a negative
  // position keeps the old number.
  int nummer = IndexAusWochenNummer(eingabe_.wochenNummer);
  fw::DDX_ComboIndex(dx, IDC_SERIE_WOCHENNUMMER, nummer);
  if (saving && nummer >= 0) eingabe_.wochenNummer = WochenNummerAusIndex(nummer);
  int wochentag = eingabe_.wochentag;
  fw::DDX_ComboIndex(dx, IDC_SERIE_WOCHENTAG, wochentag);
  if (saving && wochentag >= 0 && wochentag < kWochentage) eingabe_.wochentag = wochentag;
  if (!saving || eingabe_.ende == SerienEnde::kBis) {
    DDX_Datum(dx, IDC_SERIE_BIS, eingabe_.bis, leise_ ? fw::FieldErrorReport([](int) {}) : DateFieldReport());
  }
  if (!saving || eingabe_.ende == SerienEnde::kAnzahl) {
    fw::DDX_Int(dx, IDC_SERIE_ANZAHL, eingabe_.anzahl, report(IDS_SERIE_ANZAHL_FALSCH));
  }
  if (!saving) WriteOptions();
}

void CSerieDlg::ApplyVisibility() {
  // The weekday and month groups are shown or hidden whole, while the end fields stay in view and
  // are only enabled or disabled.
  const SerienSichtbarkeit s = SerienSichtbarkeitFuer(eingabe_);
  const auto show = [this](int id, bool on) {
    if (HWND item = GetItem(id)) ::ShowWindow(item, on ? SW_SHOW : SW_HIDE);
  };
  const auto enable = [this](int id, bool on) {
    if (HWND item = GetItem(id)) ::EnableWindow(item, on ? TRUE : FALSE);
  };
  show(IDC_SERIE_L_AM, s.wochentage);
  for (int d = 0; d < kWochentage; ++d) show(IDC_SERIE_TAG_ERSTER + d, s.wochentage);
  for (int id : kMonatsFelder) show(id, s.monat);
  enable(IDC_SERIE_MONATSTAG, s.monatsTag);
  enable(IDC_SERIE_WOCHENNUMMER, s.wochentag);
  enable(IDC_SERIE_WOCHENTAG, s.wochentag);
  show(IDC_SERIE_HINWEIS, s.hinweis);
  enable(IDC_SERIE_BIS, s.bis);
  enable(IDC_SERIE_DATUMWAHL_BIS, s.bis);
  enable(IDC_SERIE_ANZAHL, s.anzahl);
  // The unit texts need consecutive string ids from IDS_SERIE_EINHEIT on, in the order that
  // EinheitIndex counts.
  SetLabelText(IDC_SERIE_EINHEIT,
               fw::LoadResString(IDS_SERIE_EINHEIT + static_cast<UINT>(EinheitIndex(eingabe_.takt))));
}

void CSerieDlg::ShowVorschau() {
  if (!geladen_ || Busy()) return;
  std::string text;
  {
    // The scope keeps a change message raised during the read from starting another preview inside
    // this one.
    BusyScope busy(*this);
    leise_ = true;
    fw::CDataExchange dx(*this, true);
    DoDataExchange(dx);
    leise_ = false;
    // A failed read leaves the text empty, which clears the old preview. Fields read before the
    // failure have already changed eingabe_.
    if (!dx.Failed()) text = SerienVorschau(eingabe_, start_);
  }
  ApplyVisibility();
  if (auto* vorschau = dynamic_cast<CHtmlCtrl*>(fw::CWnd::FromHandle(GetItem(IDC_SERIE_VORSCHAU)))) {
    vorschau->SetText(text.empty() ? std::string() : "<strong>" + markup::MarkupLiteral(text));
    vorschau->Invalidate(false);
  }
}

void CSerieDlg::OnTaktGewechselt() { ShowVorschau(); }

void CSerieDlg::OnGeaendert() { ShowVorschau(); }

void CSerieDlg::OnOption(UINT id) {
  if (Busy()) return;
  int feld = 0;
  // A weekday box matches neither table, so its click changes no option here and just renews the
  // preview, which reads the boxes.
  for (size_t i = 0; i < std::size(kMonatsArten); ++i) {
    if (kMonatsArten[i] == static_cast<int>(id)) {
      eingabe_.monatsArt = static_cast<MonatsArt>(i);
      if (eingabe_.monatsArt == MonatsArt::kTag) feld = IDC_SERIE_MONATSTAG;
    }
  }
  for (size_t i = 0; i < std::size(kEnden); ++i) {
    if (kEnden[i] == static_cast<int>(id)) {
      eingabe_.ende = static_cast<SerienEnde>(i);
      if (eingabe_.ende == SerienEnde::kBis) feld = IDC_SERIE_BIS;
      if (eingabe_.ende == SerienEnde::kAnzahl) feld = IDC_SERIE_ANZAHL;
    }
  }
  WriteOptions();
  // Runs after the choice is stored, because it decides which fields are read, and before the
  // focus moves, because it enables the chosen option's field.
  ShowVorschau();
  // The chosen way's own field takes the typing.
  if (feld != 0) GotoDlgCtrl(GetItem(feld));
}

void CSerieDlg::OnBisWaehlen() {
  PickDateFor(eingabe_.bis);
  // Renews the preview for the picked date.
  ShowVorschau();
}

void CSerieDlg::OnKeineWiederholung() {
  // The fields are neither read nor checked here, so a wrong entry cannot block this way out.
  regel_ = CSerienRegel();
  EndDialog(IDC_SERIE_KEINE);
}

void CSerieDlg::OnOK() {
  // Unlike the preview's read this one is not silent: a bad number gets its message and the dialog
  // stays open.
  if (!ReadFields()) return;
  const SerienPruefung pruefung = SerienPruefen(eingabe_, start_);
  if (!pruefung.Ok()) {
    FailAt(ControlFor(pruefung.feld), MessageFor(pruefung.fehler));
    return;
  }
  // The rule is replaced only after every check has passed.
  regel_ = RegelAus(eingabe_, start_);
  EndDialog(IDOK);
}
