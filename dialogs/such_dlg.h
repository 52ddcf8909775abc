#pragma once
// The search dialog "Suchen": a text, the kinds looked through, a date range
// and whether done entries count; the hits show as the user types, in a
// sortable list with the group colour. "Anzeigen" (Enter, double click)
// closes it with the chosen hit for the caller to show; "Bearbeiten..."
// opens the entry's own dialog and searches again; "Drucken" prints the
// list.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "calendar/suche.h"
#include "dialogs/eingabe_dlg.h"
#include "printing/print_device.h"
#include "views/common/entry_editors.h"
#include "views/common/sort_list_ctrl.h"

// The hits' list: the group column in the group's colour.
class CSuchListe : public CSortListCtrl {
 public:
  CSuchListe();
  // The colour of a row's group cell by its item data; none: the list's own.
  std::function<bool(LPARAM data, COLORREF& colour)> farbe;
  static constexpr int kGruppeSpalte = 3;

 private:
  bool OnCustomDraw(NMHDR& nm, LRESULT& result);
};

class CSuchDlg : public CEingabeDlg {
 public:
  enum Spalte { kDatum = 0, kUhrzeit = 1, kText = 2, kGruppe = 3, kArt = 4, kSpalten = 5 };

  // The entry dialogs open through `editors` (none: "Bearbeiten..." does
  // nothing).
  explicit CSuchDlg(IEntryEditors* editors, HWND parent = nullptr);

  // Prints on this device instead of asking for the printer (automation).
  void SetPrintDevice(printing::DeviceFactory device) { printDevice_ = std::move(device); }

  CSuchListe& List() { return list_; }
  const std::vector<CSuchTreffer>& Treffer() const { return treffer_; }
  // The hit chosen to be shown; valid after the dialog ended with IDOK.
  const CSuchTreffer& Gewaehlt() const { return gewaehlt_; }
  // An entry was changed through "Bearbeiten...".
  bool Changed() const { return changed_; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(fw::CDataExchange& dx) override;

 private:
  void OnEingabe();
  void OnArt(UINT id);
  void OnBearbeiten();
  void OnDrucken();
  void OnListDoubleClick(NMHDR& nm, LRESULT& result);
  void OnListChanged(NMHDR& nm, LRESULT& result);

  // The search again from what the fields hold now; a date that cannot be
  // read yet leaves the hits as they are. The selected hit stays selected.
  void Suchen();
  void Fuellen();
  // The hit of the selected row (the first row when none is), -1 for none.
  int GewaehlterTreffer() const;
  void ApplyButtons();
  bool Checked(int id) const;

  IEntryEditors* editors_;
  CSuchListe list_;
  CSuchAnfrage anfrage_;
  std::vector<CSuchTreffer> treffer_;
  CSuchTreffer gewaehlt_;
  bool changed_ = false;
  bool ready_ = false;
  printing::DeviceFactory printDevice_;
};
