/*
 * Searches while the user types and hands the chosen hit over in gewaehlt_ on OK. Changes of text,
 * dates and check boxes lead to Suchen, which collects the controls into anfrage_; Fuellen then
 * runs the search into treffer_ and rebuilds the list. Each row carries its index into treffer_ as
 * item data, so sorting may move rows freely, but hits and rows must be refilled together. Editing
 * a hit goes through CEntryCommands and searches again afterwards.
 */
#include "dialogs/such_dlg.h"

#include <commctrl.h>

#include <array>
#include <cstdio>
#include <iterator>

#include "calendar/aufgabe.h"
#include "calendar/gruppen_tabelle.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "dialogs/dialog_fields.h"
#include "dialogs/label_fit.h"
#include "framework/resources.h"
#include "printing/print_logic.h"
#include "res/resource.h"
#include "toolkit/new_check_box.h"
#include "views/common/entry_commands.h"
#include "views/common/list_logic.h"

namespace {

constexpr COLORREF kKopfFarbe = RGB(16, 64, 144);
// Printed: portrait, 10 points, as the other lists.
constexpr int kPrintFontSize = 10;

// Paired by index with kArtBits: a new kind needs an entry in both, at the same place.
constexpr int kArtIds[] = {IDC_SUCHE_TERMINE, IDC_SUCHE_AUFGABEN, IDC_SUCHE_BESONDERE, IDC_SUCHE_GEBURTSTAGE};
constexpr unsigned kArtBits[] = {kSucheTermine, kSucheAufgaben, kSucheBesondere, kSucheGeburtstage};

std::string Uhrzeit(const CZeit& t) {
  if (t.IsNone()) return std::string();
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d:%02d", t.GetHour(), t.GetMinute());
  return buf;
}

// The kind as the list names it: a series with its rule.
std::string ArtText(const CSuchTreffer& h) {
  // The strings from IDS_SUCHE_ART on must keep this order: single appointment, series, task,
  // special day, and last the remaining kind.
  switch (h.Art) {
    case CSuchTreffer::kTermin:
      return h.Regel.empty() ? fw::LoadResString(IDS_SUCHE_ART) : fw::LoadResString(IDS_SUCHE_ART + 1) + ": " + h.Regel;
    case CSuchTreffer::kAufgabe: return fw::LoadResString(IDS_SUCHE_ART + 2);
    case CSuchTreffer::kSpezialDay: return fw::LoadResString(IDS_SUCHE_ART + 3);
    default: return fw::LoadResString(IDS_SUCHE_ART + 4);
  }
}

// Kind and number identify an entry across searches; its index in treffer_ does not, as each
// search assigns it anew.
bool SameEntry(const CSuchTreffer& a, const CSuchTreffer& b) { return a.Art == b.Art && a.Nummer == b.Nummer; }

}  // namespace

// ---- The list -------------------------------------------------------------------

CSuchListe::CSuchListe() { MapReflectedNotify(NM_CUSTOMDRAW, &CSuchListe::OnCustomDraw); }

bool CSuchListe::OnCustomDraw(NMHDR& nm, LRESULT& result) {
  auto& cd = reinterpret_cast<NMLVCUSTOMDRAW&>(nm);
  // The list view asks stage by stage, and each reply requests the next finer one. Without the
  // first two replies the subitem stage, where a single cell gets its colour, would not arrive.
  switch (cd.nmcd.dwDrawStage) {
    case CDDS_PREPAINT: result = CDRF_NOTIFYITEMDRAW; return true;
    case CDDS_ITEMPREPAINT: result = CDRF_NOTIFYSUBITEMDRAW; return true;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      COLORREF colour = CLR_DEFAULT;
      const int row = static_cast<int>(cd.nmcd.dwItemSpec);
      // Only the group column is coloured, and only when the callback supplies a colour; the text
      // is then black whatever the system colours are.
      if (cd.iSubItem == kGruppeSpalte && farbe && farbe(GetItemData(row), colour)) {
        cd.clrTextBk = colour;
        cd.clrText = RGB(0, 0, 0);
      } else {
        // What one cell set stays for the next unless put back.
        cd.clrTextBk = CLR_DEFAULT;
        cd.clrText = CLR_DEFAULT;
      }
      result = CDRF_NEWFONT;
      return true;
    }
    default: result = CDRF_DODEFAULT; return true;
  }
}

// ---- The dialog -------------------------------------------------------------------

CSuchDlg::CSuchDlg(IEntryEditors* editors, HWND parent) : CEingabeDlg(IDD_SUCHE, parent), editors_(editors) {
  MapControl(IDC_SUCHE_TEXT, EN_CHANGE, &CSuchDlg::OnEingabe);
  MapControl(IDC_SUCHE_VON, EN_CHANGE, &CSuchDlg::OnEingabe);
  MapControl(IDC_SUCHE_BIS, EN_CHANGE, &CSuchDlg::OnEingabe);
  // The range takes in the kind boxes and the box for done entries, so their ids must lie between
  // these two.
  MapCommandRange(IDC_SUCHE_TERMINE, IDC_SUCHE_ERLEDIGTE, &CSuchDlg::OnArt);
  MapCommand(IDC_SUCHE_DATUMWAHL_VON, [this] {
    PickDateFor(anfrage_.Von);
    Suchen();
  });
  MapCommand(IDC_SUCHE_DATUMWAHL_BIS, [this] {
    PickDateFor(anfrage_.Bis);
    Suchen();
  });
  MapCommand(IDC_SUCHE_BEARBEITEN, &CSuchDlg::OnBearbeiten);
  MapCommand(IDC_SUCHE_DRUCKEN, &CSuchDlg::OnDrucken);
  MapNotify(IDC_SUCHE_LISTE, NM_DBLCLK, &CSuchDlg::OnListDoubleClick);
  MapNotify(IDC_SUCHE_LISTE, LVN_ITEMCHANGED, &CSuchDlg::OnListChanged);
}

BOOL CSuchDlg::OnInitDialog() {
  CEingabeDlg::OnInitDialog();
  ColourHeadings({IDC_SUCHE_KOPF, IDC_SUCHE_KOPF_TREFFER}, kKopfFarbe);
  BindDateButton(IDC_SUCHE_DATUMWAHL_VON);
  BindDateButton(IDC_SUCHE_DATUMWAHL_BIS);
  FitLabelsBeside(Handle(), {{IDC_SUCHE_L_VON, IDC_SUCHE_VON}, {IDC_SUCHE_L_BIS, IDC_SUCHE_BIS}});
  if (list_.SubclassList(IDC_SUCHE_LISTE, Handle())) {
    list_.SetColumnCount(kSpalten);
    list_.SetColumnHeaders(IDS_SUCHE_SPALTE);
    list_.SetSortType(kDatum, lists::kSortDate);
    list_.SetSortType(kUhrzeit, lists::kSortTime);
    // The text column takes what is left.
    list_.SetColumnWidthsFromSamples(kText, {"00.00.0000", "Uhrzeit", "Ein Text", "Termingruppe", "Besonderer Tag"});
    // The item data is an index into treffer_. An index beyond its end or a hit without a group
    // (negative) leaves the cell in its default colours.
    list_.farbe = [this](LPARAM data, COLORREF& colour) {
      const size_t i = static_cast<size_t>(data);
      if (i >= treffer_.size() || treffer_[i].Gruppe < 0) return false;
      colour = treffer_[i].Farbe;
      return true;
    };
  }
  WriteFields();
  // Set only after WriteFields, because filling an edit control also sends EN_CHANGE and would
  // start a search on half-loaded fields.
  ready_ = true;
  // Called directly, since opening the dialog runs no search that would set the buttons.
  ApplyButtons();
  GotoDlgCtrl(GetItem(IDC_SUCHE_TEXT));
  // FALSE keeps the focus on the search text, where GotoDlgCtrl has just put it.
  return FALSE;
}

// The search text is not exchanged here; Suchen reads it straight from its control.
void CSuchDlg::DoDataExchange(fw::CDataExchange& dx) {
  CEingabeDlg::DoDataExchange(dx);
  DDX_Datum(dx, IDC_SUCHE_VON, anfrage_.Von, DateFieldReport());
  DDX_Datum(dx, IDC_SUCHE_BIS, anfrage_.Bis, DateFieldReport());
  for (size_t i = 0; i < std::size(kArtIds); ++i) {
    int checked = (anfrage_.Arten & kArtBits[i]) ? 1 : 0;
    DDX_NewCheckBox(dx, kArtIds[i], checked);
    // Sets or clears just this kind's bit and leaves the others. When the fields are being loaded,
    // `checked` comes back unchanged and so does the mask.
    anfrage_.Arten = checked ? (anfrage_.Arten | kArtBits[i]) : (anfrage_.Arten & ~kArtBits[i]);
  }
  int erledigte = anfrage_.Erledigte ? 1 : 0;
  DDX_NewCheckBox(dx, IDC_SUCHE_ERLEDIGTE, erledigte);
  anfrage_.Erledigte = erledigte != 0;
}

// A control that is absent or not a CNewCheckBox counts as not ticked.
bool CSuchDlg::Checked(int id) const {
  const auto* box = dynamic_cast<const CNewCheckBox*>(fw::CWnd::FromHandle(GetItem(id)));
  return box && box->GetChecked() != 0;
}

void CSuchDlg::OnEingabe() {
  if (ready_ && !Busy()) Suchen();
}

void CSuchDlg::OnArt(UINT) {
  if (ready_ && !Busy()) Suchen();
}

void CSuchDlg::Suchen() {
  // Starts from the last request so that Von and Bis survive a text that does not parse; text,
  // kinds and the done flag are read anew. The controls are read directly and not through
  // DoDataExchange, whose date fields report through DateFieldReport, which would be out of place
  // on every keystroke.
  CSuchAnfrage a = anfrage_;
  a.Text = GetItemText(IDC_SUCHE_TEXT);
  // A date still being typed leaves the range as it was.
  CDatum date;
  if (ParseDateField(GetItemText(IDC_SUCHE_VON), date)) a.Von = date;
  if (ParseDateField(GetItemText(IDC_SUCHE_BIS), date)) a.Bis = date;
  a.Arten = 0;
  for (size_t i = 0; i < std::size(kArtIds); ++i)
    if (Checked(kArtIds[i])) a.Arten |= kArtBits[i];
  a.Erledigte = Checked(IDC_SUCHE_ERLEDIGTE);
  anfrage_ = a;
  Fuellen();
}

void CSuchDlg::Fuellen() {
  // The selected entry, kept by kind and number.
  const int vorher = GewaehlterTreffer();
  // GewaehlterTreffer falls back to the first row, so a real selection is tested separately.
  // Without this test an unselected first hit would be followed to its new place instead of the
  // new first row being selected.
  const bool hattAuswahl = list_.NextSelectedRow(-1) >= 0 && vorher >= 0;
  // A copy, because the search below refills treffer_.
  const CSuchTreffer alt = hattAuswahl ? treffer_[static_cast<size_t>(vorher)] : CSuchTreffer();
  const CSortListCtrl::ViewState state = list_.SaveViewState();

  Suche(anfrage_, treffer_);
  // Loaded on each fill, so the names are read again after an entry was edited.
  CGruppenTabelle gruppen;
  gruppen.Load();
  std::vector<CSortListCtrl::NewRow> rows;
  rows.reserve(treffer_.size());
  for (size_t i = 0; i < treffer_.size(); ++i) {
    const CSuchTreffer& h = treffer_[i];
    rows.push_back({h.Datum.Format(),
                    -1,
                    static_cast<LPARAM>(i),
                    {Uhrzeit(h.Zeit), h.Text, h.Gruppe >= 0 ? gruppen.GetName(h.Gruppe) : std::string(), ArtText(h)}});
  }
  list_.DeleteAllItems();
  list_.AppendRows(rows);
  // Sorting comes before the selection is looked up, because the loop below remembers a row
  // position that sorting would make wrong.
  if (state.sortColumn >= 0) list_.SortByColumn(state.sortColumn);
  // The first row is selected when nothing was selected before or the old entry is no longer among
  // the hits.
  int select = 0;
  if (hattAuswahl) {
    for (int row = 0; row < list_.GetItemCount(); ++row)
      if (SameEntry(treffer_[static_cast<size_t>(list_.GetItemData(row))], alt)) select = row;
  }
  if (list_.GetItemCount() > 0) list_.SelectRow(select);

  char heading[64];
  // The resource text is the format and takes the count as an int; snprintf cuts the result to the
  // 63 characters that fit.
  std::snprintf(heading, sizeof heading, fw::LoadResString(IDS_SUCHE_TREFFER).c_str(), static_cast<int>(treffer_.size()));
  SetLabelText(IDC_SUCHE_KOPF_TREFFER, heading);
  ApplyButtons();
}

// Gives an index into treffer_, not a row. With nothing selected the first row counts as chosen,
// so OK works right after typing; -1 means that there is no usable hit.
int CSuchDlg::GewaehlterTreffer() const {
  int row = list_.NextSelectedRow(-1);
  if (row < 0 && list_.GetItemCount() > 0) row = 0;
  if (row < 0) return -1;
  const size_t i = static_cast<size_t>(list_.GetItemData(row));
  return i < treffer_.size() ? static_cast<int>(i) : -1;
}

void CSuchDlg::ApplyButtons() {
  const int i = GewaehlterTreffer();
  // Birthday hits have no editor in OnBearbeiten, so they can be chosen with OK but not edited.
  // Editing also needs the editors given to the constructor.
  const bool editierbar = i >= 0 && treffer_[static_cast<size_t>(i)].Art != CSuchTreffer::kGeburtstag;
  if (HWND b = GetItem(IDC_SUCHE_BEARBEITEN)) ::EnableWindow(b, editierbar && editors_ ? TRUE : FALSE);
  if (HWND b = GetItem(IDOK)) ::EnableWindow(b, i >= 0 ? TRUE : FALSE);
  if (HWND b = GetItem(IDC_SUCHE_DRUCKEN)) ::EnableWindow(b, treffer_.empty() ? FALSE : TRUE);
}

void CSuchDlg::OnListChanged(NMHDR&, LRESULT&) { ApplyButtons(); }

void CSuchDlg::OnListDoubleClick(NMHDR&, LRESULT&) {
  // Requires a real selection: without this test a double click on the empty area could pass
  // through OnOK's fallback and choose the first row.
  if (list_.NextSelectedRow(-1) >= 0) OnOK();
}

void CSuchDlg::OnOK() {
  const int i = GewaehlterTreffer();
  if (i < 0) return;
  // Kept as a copy, so the choice does not depend on treffer_ afterwards.
  gewaehlt_ = treffer_[static_cast<size_t>(i)];
  EndDialog(IDOK);
}

void CSuchDlg::OnBearbeiten() {
  const int i = GewaehlterTreffer();
  if (i < 0 || !editors_) return;
  const CSuchTreffer h = treffer_[static_cast<size_t>(i)];
  CEntryCommands commands(editors_, Handle(), [this](UINT id, UINT flags) { return ShowMessageId(id, flags); });
  // A series is changed from its first occurrence, after the question
  // which occurrences the change reaches.
  const CEintragRef ref{h.Nummer, h.Dnr, h.Stand, h.Art == CSuchTreffer::kTermin && !h.Regel.empty() ? h.Datum : CDatum()};
  EntryResult result = EntryResult::kCancelled;
  switch (h.Art) {
    case CSuchTreffer::kTermin: {
      CTermin before, out;
      result = commands.ChangeTermin(ref, before, out);
      break;
    }
    case CSuchTreffer::kAufgabe: {
      CAufgabe out;
      result = commands.ChangeAufgabe(ref, out);
      break;
    }
    case CSuchTreffer::kSpezialDay: {
      CSpezialDay before, out;
      result = commands.ChangeSpezialDay(ref, before, out);
      break;
    }
    default: return;
  }
  // A cancelled edit leaves list and selection alone. Every other result searches again, even one
  // that does not count as a change below.
  if (result == EntryResult::kCancelled) return;
  // Stays true once set, so a later edit without effect does not hide an earlier change.
  changed_ = changed_ || result == EntryResult::kDone || result == EntryResult::kRefresh;
  Fuellen();
}

void CSuchDlg::OnDrucken() {
  if (treffer_.empty()) return;
  char title[160];
  // Uses the text of the last search, which is the one the listed hits belong to, and cuts the
  // title to the buffer.
  std::snprintf(title, sizeof title, fw::LoadResString(IDS_SUCHE_TITEL).c_str(), anfrage_.Text.c_str());
  list_.Print(title, printing::kPortrait, kPrintFontSize, printing::MarginsMm{}, printDevice_);
}
