#pragma once
// The entry dialogs as the pages open them: the appointment, task and
// special-day dialogs and the day list, modal over the page's window.
#include "views/common/entry_editors.h"

class CDialogEntryEditors : public IEntryEditors {
 public:
  bool EditTermin(CTermin& termin, bool isNew, HWND owner) override;
  bool EditAufgabe(CAufgabe& aufgabe, bool isNew, HWND owner) override;
  bool EditSpezialDay(CSpezialDay& day, bool isNew, HWND owner) override;
  bool EditVorkommen(CTermin& termin, HWND owner) override;
  bool AskSerienUmfang(SerienAktion aktion, SerienUmfang& umfang, HWND owner) override;
  // The day list edits through these same dialogs.
  bool ShowDayList(const CDatum& date, HWND owner) override;
};
