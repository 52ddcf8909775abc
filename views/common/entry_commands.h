#pragma once
// The change, delete and done commands of every page that shows stored
// entries, written once: the entry is found again by its stable number,
// checked to be still the one the page showed, and written under the lock
// that checked it. When it no longer is, nothing is written, the user is
// told and the page fills itself again; a save that failed (a lock held
// elsewhere) is told too, and a change can be tried again with the input
// kept.
//
// An entry that is one occurrence of a series (its reference names the
// occurrence's date) first asks which occurrences the command reaches.
#include <windows.h>

#include <functional>

#include "calendar/agenda.h"
#include "calendar/eintrag.h"
#include "views/common/serien_frage_logic.h"

class CAufgabe;
class CRecord;
class CSpezialDay;
class CTermin;
class IEntryEditors;

enum class EntryResult {
  kDone,       // written; the record as it is now is in `out`
  kCancelled,  // the user cancelled, or a failed save was not tried again
  kRefresh,    // the page does not show the files any more: the entry changed
               // elsewhere, or a command reached a series; fill it again
};

class CEntryCommands {
 public:
  // ask shows a string-table message with message-box flags and returns the
  // button; pages pass their own (tests answer through it).
  using Ask = std::function<int(UINT stringId, UINT flags)>;
  // How the page opens its entry dialogs on an existing record; true when
  // the user confirmed.
  struct Editors {
    std::function<bool(CTermin&)> termin;
    std::function<bool(CSpezialDay&)> day;
    std::function<bool(CAufgabe&)> aufgabe;
    // One occurrence of a series changed alone (its rule locked).
    std::function<bool(CTermin&)> vorkommen;
    // Which occurrences of a series the command reaches; false: cancelled.
    // Without it a command on an occurrence does nothing.
    std::function<bool(SerienAktion, SerienUmfang&)> serie;
  };
  CEntryCommands(Ask ask, Editors editors);
  // The dialogs of `editors` over `owner`.
  CEntryCommands(IEntryEditors* editors, HWND owner, Ask ask);

  // A new record: the dialog (edit) and then the append. An append that
  // fails says so; "Wiederholen" opens the dialog again with the input.
  EntryResult SaveNew(CRecord& record, const std::function<bool()>& edit);

  // An occurrence of a series: the question, then the dialog on what the
  // answer reaches; written, it gives kRefresh (`before` is the occurrence
  // as shown, `out` the appointment written last).
  EntryResult ChangeTermin(const CEintragRef& ref, CTermin& before, CTermin& out);
  // The question is asked first (its answer must be OK). An occurrence of a
  // series asks which occurrences instead and gives kRefresh once deleted
  // (`deleted` is then untouched).
  EntryResult DeleteTermin(const CEintragRef& ref, UINT questionId, UINT questionFlags, CTermin& deleted);
  // An occurrence of a series asks first and gives kRefresh once written
  // (`out` is then untouched).
  EntryResult TerminDone(const CEintragRef& ref, CTermin& out);

  EntryResult ChangeSpezialDay(const CEintragRef& ref, CSpezialDay& before, CSpezialDay& out);
  EntryResult DeleteSpezialDay(const CEintragRef& ref, UINT questionId, UINT questionFlags, CSpezialDay& deleted);

  EntryResult ChangeAufgabe(const CEintragRef& ref, CAufgabe& out);
  EntryResult DeleteAufgabe(const CEintragRef& ref, UINT questionId, UINT questionFlags, CAufgabe& deleted);
  // Leaves a done task as it is (kCancelled).
  EntryResult AufgabeDone(const CEintragRef& ref, CAufgabe& out);

 private:
  template <class R>
  EntryResult Edit(const CEintragRef& ref, R& before, R& out, const std::function<bool(R&)>& edit);
  template <class R>
  EntryResult Write(const CEintragRef& ref, R& out, const std::function<bool(R&)>& change);
  EntryResult Said(EintragStatus status);
  bool AskUmfang(SerienAktion aktion, SerienUmfang& umfang);
  EntryResult ChangeVorkommen(const CEintragRef& ref, CTermin& before, CTermin& out);
  // Runs a delete or done on the series until it is written or given up.
  EntryResult WriteSerie(const std::function<EintragStatus()>& write);

  Ask ask_;
  Editors editors_;
};

// The reference of an entry a page got from the agenda.
CEintragRef RefOfEntry(const CAgendaEintrag& e);
CEintragRef RefOfEntry(const CMonatsEintrag& e);
