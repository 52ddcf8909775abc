/*
 * Runs the page commands on stored entries as retry loops around the file functions. Each command
 * opens a CSchritt and then works on one record through Edit or Write; an appointment whose
 * reference carries an occurrence date goes through a question on the scope and WriteSerie
 * instead. The status of each attempt steers the loop: kOk ends it, kGeaendert ends it with a
 * message and kRefresh, and a save that failed offers another try. For appointments and special
 * days the reminder is brought up to date only after a successful write.
 */
#include "views/common/entry_commands.h"

#include "calendar/aufgabe.h"
#include "calendar/erinnerung.h"
#include "calendar/erinnerungen.h"
#include "calendar/rueckgaengig.h"
#include "calendar/serie.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "res/resource.h"
#include "views/common/entry_editors.h"

// An empty Vorkommen marks a plain record; a set one sends the appointment commands down the
// series path.
CEintragRef RefOfEntry(const CAgendaEintrag& e) { return CEintragRef{e.Nummer, e.Dnr, e.Stand, e.Vorkommen}; }
CEintragRef RefOfEntry(const CMonatsEintrag& e) { return CEintragRef{e.Nummer, e.Dnr, e.Stand, e.Vorkommen}; }

CEntryCommands::CEntryCommands(Ask ask, Editors editors) : ask_(std::move(ask)), editors_(std::move(editors)) {}

// The lambdas keep the raw `editors` pointer and the window handle, so both must stay valid as
// long as commands run. With a null `editors` each lambda returns false, which the commands treat
// like a cancelled dialog. The `false` handed to the dialogs is isNew: the records edited here
// exist already.
CEntryCommands::CEntryCommands(IEntryEditors* editors, HWND owner, Ask ask) : ask_(std::move(ask)) {
  editors_.termin = [editors, owner](CTermin& t) { return editors && editors->EditTermin(t, false, owner); };
  editors_.day = [editors, owner](CSpezialDay& d) { return editors && editors->EditSpezialDay(d, false, owner); };
  editors_.aufgabe = [editors, owner](CAufgabe& a) { return editors && editors->EditAufgabe(a, false, owner); };
  editors_.vorkommen = [editors, owner](CTermin& t) { return editors && editors->EditVorkommen(t, owner); };
  editors_.serie = [editors, owner](SerienAktion aktion, SerienUmfang& umfang) {
    return editors && editors->AskSerienUmfang(aktion, umfang, owner);
  };
}

// Gives the end result for a status that allows no retry. The callers here pass kGeaendert; any
// other status would become kCancelled without a message.
EntryResult CEntryCommands::Said(EintragStatus status) {
  if (status == EintragStatus::kGeaendert) {
    ask_(IDS_EINTRAG_GEAENDERT, MB_OK | MB_ICONWARNING);
    return EntryResult::kRefresh;
  }
  return EntryResult::kCancelled;
}

// Applies `change` to the stored record without a dialog, and tries again as long as the user
// chooses to. A `change` that returns false ends as kAbgelehnt, so the command is cancelled
// without a message.
template <class R>
EntryResult CEntryCommands::Write(const CEintragRef& ref, R& out, const std::function<bool(R&)>& change) {
  for (;;) {
    // The temporary R() serves only to reach the file of its type. The downcast holds because that
    // file's records are of type R, so the template argument must match the entry the reference
    // names.
    const EintragStatus status =
        AendereEintrag(*R().GetFile(), ref, out, [&](CRecord& r) { return change(static_cast<R&>(r)); });
    if (status == EintragStatus::kOk) return EntryResult::kDone;
    if (status == EintragStatus::kAbgelehnt) return EntryResult::kCancelled;
    if (status == EintragStatus::kGeaendert) return Said(status);
    if (ask_(IDS_NICHT_GESPEICHERT, MB_RETRYCANCEL | MB_ICONWARNING) != IDRETRY) return EntryResult::kCancelled;
  }
}

// Reads the record in one loop, then opens the dialog and saves in a second. The save checks the
// same `ref` again, so an entry changed elsewhere while the dialog was open comes back as
// kGeaendert instead of being overwritten.
template <class R>
EntryResult CEntryCommands::Edit(const CEintragRef& ref, R& before, R& out, const std::function<bool(R&)>& edit) {
  for (;;) {
    const EintragStatus status = LeseEintrag(*R().GetFile(), ref, before);
    if (status == EintragStatus::kOk) break;
    if (status == EintragStatus::kGeaendert) return Said(status);
    if (ask_(IDS_NICHT_GESPEICHERT, MB_RETRYCANCEL | MB_ICONWARNING) != IDRETRY) return EntryResult::kCancelled;
  }
  // Lives outside the loop so that the input survives a retry, while `before` stays as it was read
  // for the caller.
  R edited = before;
  for (;;) {
    // After a failed save the dialog opens again with what the user typed.
    if (!edit(edited)) return EntryResult::kCancelled;
    const EintragStatus status = AendereEintrag(*R().GetFile(), ref, out, [&](CRecord& r) {
      // Where it lies now: a compaction may have moved it.
      const int slot = r.Dnr;
      // This replaces the whole record, slot number included, so the slot saved above has to be
      // put back afterwards.
      static_cast<R&>(r) = edited;
      r.Dnr = slot;
      // Keeps the entry in use whatever the dialog's copy holds; 0 is what the delete commands
      // write.
      r.Belegt = 1;
      return true;
    });
    if (status == EintragStatus::kOk) return EntryResult::kDone;
    if (status == EintragStatus::kGeaendert) return Said(status);
    if (ask_(IDS_NICHT_GESPEICHERT, MB_RETRYCANCEL | MB_ICONWARNING) != IDRETRY) return EntryResult::kCancelled;
  }
}

// `edit` takes no argument, so it must fill the same `record` that is appended here. A record that
// is neither an appointment nor a task is named as a day.
EntryResult CEntryCommands::SaveNew(CRecord& record, const std::function<bool()>& edit) {
  CSchritt schritt(dynamic_cast<CTermin*>(&record)   ? "Neuer Termin"
                   : dynamic_cast<CAufgabe*>(&record) ? "Neue Aufgabe"
                                                      : "Neuer Tag");
  for (;;) {
    if (!edit()) return EntryResult::kCancelled;
    if (record.AddRecord()) return EntryResult::kDone;
    if (ask_(IDS_NICHT_GESPEICHERT, MB_RETRYCANCEL | MB_ICONWARNING) != IDRETRY) return EntryResult::kCancelled;
  }
}

// A std::function without a target throws when called, so a missing callback is tested first and
// counts as cancelled.
bool CEntryCommands::AskUmfang(SerienAktion aktion, SerienUmfang& umfang) {
  return editors_.serie && editors_.serie(aktion, umfang);
}

// A retry runs the whole of `write` again, including a dialog it opens. The question on the scope
// is asked before this call and is therefore not repeated.
EntryResult CEntryCommands::WriteSerie(const std::function<EintragStatus()>& write) {
  for (;;) {
    const EintragStatus status = write();
    if (status == EintragStatus::kOk) {
      // A series spans many days, and the pending reminder may be any of
      // its occurrences or of the appointments it was split into.
      RecomputeReminder();
      return EntryResult::kRefresh;
    }
    if (status == EintragStatus::kAbgelehnt) return EntryResult::kCancelled;
    if (status == EintragStatus::kGeaendert) return Said(status);
    if (ask_(IDS_NICHT_GESPEICHERT, MB_RETRYCANCEL | MB_ICONWARNING) != IDRETRY) return EntryResult::kCancelled;
  }
}

// Works in a fixed order: read the series record, build the occurrence from it, ask for the scope,
// then edit and write. `before` is filled ahead of the question, so it is set even when the user
// cancels there.
EntryResult CEntryCommands::ChangeVorkommen(const CEintragRef& ref, CTermin& before, CTermin& out) {
  CTermin serie;
  for (;;) {
    const EintragStatus status = LeseEintrag(*serie.GetFile(), ref, serie);
    if (status == EintragStatus::kOk) break;
    if (status == EintragStatus::kGeaendert) return Said(status);
    if (ask_(IDS_NICHT_GESPEICHERT, MB_RETRYCANCEL | MB_ICONWARNING) != IDRETRY) return EntryResult::kCancelled;
  }
  CSerienDaten daten;
  // Still the record the page showed, but no series: it cannot show an
  // occurrence of it.
  if (!LeseSerie(serie, daten)) return Said(EintragStatus::kGeaendert);
  // An exception that cannot be read only leaves the occurrence's done
  // flag as the series has it; the write checks everything again.
  CAusnahmen ausnahmen;
  ausnahmen.Load();
  // The pointer comes from `ausnahmen`, which therefore has to live until the last use below.
  const CSerienAusnahme* ausnahme = ausnahmen.Find(serie.Nummer, ref.Vorkommen);
  before = TerminAmVorkommen(serie, daten, ref.Vorkommen, ausnahme);
  SerienUmfang umfang = SerienUmfang::kNurDieser;
  if (!AskUmfang(SerienAktion::kAendern, umfang)) return EntryResult::kCancelled;
  const SerienBearbeitung bearbeitung = SerienBearbeitungFuer(umfang, serie, daten, ref.Vorkommen, ausnahme);
  // The scope decides whether the rule may be edited: if so the full appointment dialog opens,
  // otherwise the one for a single occurrence.
  const std::function<bool(CTermin&)>& edit = bearbeitung.regelAenderbar ? editors_.termin : editors_.vorkommen;
  CTermin edited = bearbeitung.termin;
  // After a failed save the dialog opens again with what the user typed.
  return WriteSerie([&] {
    // A missing dialog and a cancelled one both become kAbgelehnt, which WriteSerie turns into
    // kCancelled.
    if (!edit || !edit(edited)) return EintragStatus::kAbgelehnt;
    return AendereVorkommen(ref, ref.Vorkommen, umfang, edited, out);
  });
}

EntryResult CEntryCommands::ChangeTermin(const CEintragRef& ref, CTermin& before, CTermin& out) {
  CSchritt schritt("Termin ändern");
  // The series path returns here because WriteSerie recomputes the reminder itself.
  if (!ref.Vorkommen.IsEmpty()) return ChangeVorkommen(ref, before, out);
  const EntryResult result = Edit<CTermin>(ref, before, out, [this](CTermin& t) {
    return editors_.termin && editors_.termin(t);
  });
  // Only kDone guarantees that `out` holds the written record.
  if (result == EntryResult::kDone) AfterTerminChanged(out);
  return result;
}

EntryResult CEntryCommands::DeleteTermin(const CEintragRef& ref, UINT questionId, UINT questionFlags,
                                         CTermin& deleted) {
  CSchritt schritt("Termin löschen");
  if (!ref.Vorkommen.IsEmpty()) {
    // The question on the series asks for the confirmation too.
    SerienUmfang umfang = SerienUmfang::kNurDieser;
    if (!AskUmfang(SerienAktion::kLoeschen, umfang)) return EntryResult::kCancelled;
    return WriteSerie([&] { return LoescheVorkommen(ref, ref.Vorkommen, umfang); });
  }
  // Only IDOK goes on, so `questionFlags` must offer an OK button; with MB_YESNO the answer IDYES
  // would count as cancelled.
  if (ask_(questionId, questionFlags) != IDOK) return EntryResult::kCancelled;
  const EntryResult result = Write<CTermin>(ref, deleted, [](CTermin& t) {
    // Deleting clears the in-use mark and leaves the other fields alone.
    t.Belegt = 0;
    return true;
  });
  if (result == EntryResult::kDone) AfterRecordDeleted(deleted, CErinnerung::kTermin);
  return result;
}

EntryResult CEntryCommands::TerminDone(const CEintragRef& ref, CTermin& out) {
  CSchritt schritt("Termin erledigt");
  if (!ref.Vorkommen.IsEmpty()) {
    SerienUmfang umfang = SerienUmfang::kNurDieser;
    if (!AskUmfang(SerienAktion::kErledigen, umfang)) return EntryResult::kCancelled;
    return WriteSerie([&] { return ErledigeVorkommen(ref, ref.Vorkommen, umfang); });
  }
  const EntryResult result = Write<CTermin>(ref, out, [](CTermin& t) {
    // Set without a look at the old value, so repeating the command writes again and gives kDone,
    // unlike AufgabeDone.
    t.Erledigt = 1;
    return true;
  });
  if (result == EntryResult::kDone) AfterTerminChanged(out);
  return result;
}

// Days have no series path: Vorkommen is not looked at here or in DeleteSpezialDay.
EntryResult CEntryCommands::ChangeSpezialDay(const CEintragRef& ref, CSpezialDay& before, CSpezialDay& out) {
  CSchritt schritt("Tag ändern");
  const EntryResult result = Edit<CSpezialDay>(ref, before, out, [this](CSpezialDay& d) {
    return editors_.day && editors_.day(d);
  });
  if (result == EntryResult::kDone) AfterSpezialDayChanged(out);
  return result;
}

EntryResult CEntryCommands::DeleteSpezialDay(const CEintragRef& ref, UINT questionId, UINT questionFlags,
                                             CSpezialDay& deleted) {
  CSchritt schritt("Tag löschen");
  if (ask_(questionId, questionFlags) != IDOK) return EntryResult::kCancelled;
  const EntryResult result = Write<CSpezialDay>(ref, deleted, [](CSpezialDay& d) {
    d.Belegt = 0;
    return true;
  });
  // The kind must match the record type, as DeleteTermin passes kTermin for an appointment.
  if (result == EntryResult::kDone) AfterRecordDeleted(deleted, CErinnerung::kSpezialDay);
  return result;
}

EntryResult CEntryCommands::ChangeAufgabe(const CEintragRef& ref, CAufgabe& out) {
  CSchritt schritt("Aufgabe ändern");
  // Edit needs a place for the record as read; this command does not hand it to the caller.
  CAufgabe before;
  return Edit<CAufgabe>(ref, before, out, [this](CAufgabe& a) {
    return editors_.aufgabe && editors_.aufgabe(a);
  });
}

EntryResult CEntryCommands::DeleteAufgabe(const CEintragRef& ref, UINT questionId, UINT questionFlags,
                                          CAufgabe& deleted) {
  CSchritt schritt("Aufgabe löschen");
  if (ask_(questionId, questionFlags) != IDOK) return EntryResult::kCancelled;
  return Write<CAufgabe>(ref, deleted, [](CAufgabe& a) {
    a.Belegt = 0;
    return true;
  });
}

EntryResult CEntryCommands::AufgabeDone(const CEintragRef& ref, CAufgabe& out) {
  CSchritt schritt("Aufgabe erledigt");
  return Write<CAufgabe>(ref, out, [](CAufgabe& a) {
    // An open task goes from 0 to 1 and gives kDone; for one already done, false stops the write.
    if (a.Erledigt) return false;
    a.Erledigt = 1;
    return true;
  });
}
