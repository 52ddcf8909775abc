#pragma once
// How a page opens the entry dialogs: the dialogs live above the views, so
// the shell hands every page that edits records an implementation of this.
// Each call shows the dialog modally over `owner` on the record, copies the
// fields back into it when the user confirms and returns true; false means
// cancelled and the record is unchanged. Nothing is written to a file here:
// the page stores the record.
#include <windows.h>

#include "views/common/serien_frage_logic.h"

class CAufgabe;
class CDatum;
class CSpezialDay;
class CTermin;

class IEntryEditors {
 public:
  virtual ~IEntryEditors() = default;
  virtual bool EditTermin(CTermin& termin, bool isNew, HWND owner) = 0;
  virtual bool EditAufgabe(CAufgabe& aufgabe, bool isNew, HWND owner) = 0;
  virtual bool EditSpezialDay(CSpezialDay& day, bool isNew, HWND owner) = 0;
  // One occurrence of a series changed alone: the appointment dialog with
  // the series' rule shown but locked; the record comes back as a single
  // appointment. Editors without it open the plain dialog.
  virtual bool EditVorkommen(CTermin& termin, HWND owner) { return EditTermin(termin, false, owner); }
  // Asks which occurrences of a series a change, delete or done reaches;
  // false when the user cancelled. Editors without the question cancel.
  virtual bool AskSerienUmfang(SerienAktion aktion, SerienUmfang& umfang, HWND owner) {
    (void)aktion;
    (void)umfang;
    (void)owner;
    return false;
  }
  // The day list of a date (today for an empty one), modal over `owner`; it
  // writes its changes itself. True when it added, changed or deleted a
  // record, so the page fills itself again. Editors without a day list open
  // nothing and report no change.
  virtual bool ShowDayList(const CDatum& date, HWND owner) {
    (void)date;
    (void)owner;
    return false;
  }
};
