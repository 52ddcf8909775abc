/*
 * Forwards requests for editing, series questions and the day list to the matching dialogs. An
 * edit counts as accepted only when its dialog returns 1, and the records are passed on by
 * reference.
 */
#include "shell/dialog_entry_editors.h"

#include "dialogs/aufgabe_edit_dlg.h"
#include "dialogs/serie_frage_dlg.h"
#include "dialogs/spezial_day_edit_dlg.h"
#include "dialogs/termin_edit_dlg.h"
#include "dialogs/termin_list_dlg.h"

// A new record and a changed one open the same dialog; the page decides
// whether to append or write back.
bool CDialogEntryEditors::EditTermin(CTermin& termin, bool, HWND owner) {
  return CTerminEditDlg::Edit(termin, owner) == 1;
}

bool CDialogEntryEditors::EditAufgabe(CAufgabe& aufgabe, bool, HWND owner) {
  return CAufgabeEditDlg::Edit(aufgabe, owner) == 1;
}

bool CDialogEntryEditors::EditSpezialDay(CSpezialDay& day, bool, HWND owner) {
  return CSpezialDayEditDlg::Edit(day, owner) == 1;
}

bool CDialogEntryEditors::EditVorkommen(CTermin& termin, HWND owner) {
  // The false as third argument is the only difference from EditTermin.
  return CTerminEditDlg::Edit(termin, owner, false) == 1;
}

bool CDialogEntryEditors::AskSerienUmfang(SerienAktion aktion, SerienUmfang& umfang, HWND owner) {
  return CSerieFrageDlg::Ask(aktion, umfang, owner);
}

bool CDialogEntryEditors::ShowDayList(const CDatum& date, HWND owner) {
  // The list receives this object too, so it must outlive the call.
  return CTerminListDlg::Show(date, this, owner);
}
