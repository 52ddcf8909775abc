/*
 * Keeps the session's undo and redo stacks of steps, where a step is a list of record writes with
 * the bytes before and after. Write notifications arrive in RecordWritten and gather in the
 * innermost open step; closing that step drops writes without effect, fixes its name and puts it
 * on the undo stack. Undo and redo share Anwenden, which compares the files with the expected
 * bytes before it writes the other side, and a step that succeeded moves to the opposite stack.
 * Neither direction runs while a step is open, and both stacks go when the journal is detached.
 */
#include "calendar/rueckgaengig.h"

#include <algorithm>

#include "calendar/aufgabe.h"
#include "calendar/data_files.h"
#include "calendar/serie.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "storage/record_buffer.h"

namespace {

// A free slot's bytes stand for "no used record": a delete leaves them.
std::vector<uint8_t> Used(const std::vector<uint8_t>& bytes) {
  // A freed slot may still hold its old bytes, so it is reduced to the empty vector. That makes it
  // equal to a number that had no record, which the comparisons in Beende and Anwenden rely on.
  return !bytes.empty() && bytes[0] != 0 ? bytes : std::vector<uint8_t>();
}

// Names longer than this are cut, so a menu item stays readable.
constexpr size_t kNameChars = 32;

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so the cut falls on the first
// byte of the 33rd character and never inside one. A text of exactly 32 characters comes back
// whole.
std::string Cut(const std::string& utf8) {
  size_t chars = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
    if (++chars > kNameChars) return utf8.substr(0, i) + "…";
  }
  return utf8;
}

// Reads the bytes into a temporary record through its own Exchange, so the name comes from the
// state kept in the journal and not from what the file holds by now.
template <class R>
std::string TextOfBytes(const std::vector<uint8_t>& bytes, std::string (R::*text)() const) {
  R record;
  CRecordBuffer buffer;
  buffer.Attach(bytes.data(), bytes.size());
  record.Init();
  record.Exchange(buffer);
  return (record.*text)();
}

}  // namespace

// Detaches first, so that no file is left with a pointer to a destroyed observer.
CAenderungsJournal::~CAenderungsJournal() { Trenne(); }

void CAenderungsJournal::Beobachte(CRecordFile& file, TextOf textOf) {
  file.SetWriteObserver(this);
  for (Datei& d : dateien_) {
    if (d.file == &file) {
      // A file watched a second time keeps its one entry and gets the new name function.
      d.textOf = std::move(textOf);
      return;
    }
  }
  dateien_.push_back({&file, std::move(textOf)});
}

void CAenderungsJournal::Trenne() {
  for (Datei& d : dateien_) {
    // A file that has been given another observer since keeps that one.
    if (d.file->WriteObserver() == this) d.file->SetWriteObserver(nullptr);
  }
  dateien_.clear();
  Leeren();
}

void CAenderungsJournal::Leeren() {
  undo_.clear();
  redo_.clear();
}

void CAenderungsJournal::Beginne(const std::string& name, bool mitText) {
  Schritt schritt;
  schritt.name = name;
  schritt.mitText = mitText;
  offen_.push_back(std::move(schritt));
}

void CAenderungsJournal::Beende() {
  // An unmatched call is ignored.
  if (offen_.empty()) return;
  Schritt schritt = std::move(offen_.back());
  offen_.pop_back();
  // A write taken back within the step (a failed second write) is none.
  schritt.writes.erase(std::remove_if(schritt.writes.begin(), schritt.writes.end(),
                                      [](const Schreiben& w) { return w.vorher == w.nachher; }),
                       schritt.writes.end());
  // Leaving here also keeps the redo stack: a command without net effect does not cost the user
  // the steps taken back.
  if (schritt.writes.empty()) return;
  // Named now, while the entries it names are as it left them.
  schritt.name = NameOf(schritt);
  // The name now contains the entry's text; with the flag still set, NameOf would append it again
  // whenever the menu asks.
  schritt.mitText = false;
  undo_.push_back(std::move(schritt));
  if (undo_.size() > kMaxSchritte) undo_.erase(undo_.begin());
  // A new change makes the steps taken back meaningless to redo.
  redo_.clear();
}

void CAenderungsJournal::RecordWritten(CRecordFile& file, int32_t nummer, const std::vector<uint8_t>& before,
                                       const std::vector<uint8_t>& after) {
  // Undo and redo run with no step open, so writes reported while Anwenden works do not become
  // steps themselves. A record without a positive number could not be found again by number.
  if (offen_.empty() || nummer <= 0) return;
  std::vector<Schreiben>& writes = offen_.back().writes;
  // A record written twice in one step: its first state and its last.
  for (Schreiben& w : writes) {
    if (w.file == &file && w.nummer == nummer) {
      // `vorher` stays as first seen: a record going from A to B and then from B to C is kept as A
      // to C.
      w.nachher = Used(after);
      return;
    }
  }
  writes.push_back({&file, nummer, Used(before), Used(after)});
}

std::string CAenderungsJournal::NameOf(const Schritt& schritt) const {
  if (!schritt.mitText) return schritt.name;
  for (const Schreiben& w : schritt.writes) {
    for (const Datei& d : dateien_) {
      if (d.file != w.file || !d.textOf) continue;
      // A deleted record has no bytes afterwards, so it is named from those before. When a text is
      // empty the search goes on to the next write.
      const std::string text = d.textOf(w.nachher.empty() ? w.vorher : w.nachher);
      if (!text.empty()) return schritt.name + " „" + Cut(text) + "“";
    }
  }
  return schritt.name;
}

std::string CAenderungsJournal::RueckgaengigName() const { return undo_.empty() ? std::string() : NameOf(undo_.back()); }

std::string CAenderungsJournal::WiederholenName() const { return redo_.empty() ? std::string() : NameOf(redo_.back()); }

JournalErgebnis CAenderungsJournal::Anwenden(const Schritt& schritt, bool rueckwaerts) {
  struct Op {
    const Schreiben* w;
    const std::vector<uint8_t>* expected;
    const std::vector<uint8_t>* target;
  };
  std::vector<Op> ops;
  for (const Schreiben& w : schritt.writes) {
    // An undo expects `nachher` and restores `vorher`; a redo does the opposite.
    ops.push_back(rueckwaerts ? Op{&w, &w.nachher, &w.vorher} : Op{&w, &w.vorher, &w.nachher});
  }
  // An undo runs last write first, so it passes back through the order in which the step was made.
  if (rueckwaerts) std::reverse(ops.begin(), ops.end());
  // Everything is checked before anything is written ...
  std::vector<uint8_t> now;
  for (const Op& op : ops) {
    const int slot = op.w->file->ReadNumber(op.w->nummer, now);
    // A read failure says nothing about the entry, so the step is kept for another try.
    if (slot == -2) return JournalErgebnis::kFehler;
    if (now != *op.expected) return JournalErgebnis::kGeaendert;
  }
  // ... and each write checks again under its lock; one that fails puts
  // back those written before it.
  for (size_t i = 0; i < ops.size(); ++i) {
    const CRecordFile::Update result = ops[i].w->file->ReplaceNumber(ops[i].w->nummer, *ops[i].expected, *ops[i].target);
    if (result == CRecordFile::Update::kWritten) continue;
    // Runs from i - 1 down to 0 with expected and target swapped: when the write at index 2 fails,
    // 1 is put back and then 0.
    for (size_t j = i; j-- > 0;) ops[j].w->file->ReplaceNumber(ops[j].w->nummer, *ops[j].target, *ops[j].expected);
    return result == CRecordFile::Update::kDeclined ? JournalErgebnis::kGeaendert : JournalErgebnis::kFehler;
  }
  return JournalErgebnis::kOk;
}

JournalErgebnis CAenderungsJournal::Rueckgaengig() {
  if (!KannRueckgaengig()) return JournalErgebnis::kNichts;
  const JournalErgebnis result = Anwenden(undo_.back(), true);
  // The step is moved before pop_back removes its emptied shell. With kFehler neither happens and
  // it stays on top.
  if (result == JournalErgebnis::kOk) redo_.push_back(std::move(undo_.back()));
  // A step whose entries changed elsewhere can never be taken back.
  if (result != JournalErgebnis::kFehler) undo_.pop_back();
  return result;
}

JournalErgebnis CAenderungsJournal::Wiederholen() {
  if (!KannWiederholen()) return JournalErgebnis::kNichts;
  const JournalErgebnis result = Anwenden(redo_.back(), false);
  // Needs no check against kMaxSchritte: redo steps come from the undo stack and a new step clears
  // them, so both stacks together stay within the limit.
  if (result == JournalErgebnis::kOk) undo_.push_back(std::move(redo_.back()));
  if (result != JournalErgebnis::kFehler) redo_.pop_back();
  return result;
}

CAenderungsJournal& Journal() {
  // Never destroyed: the data files it watches are statics that may go
  // first at exit.
  static CAenderungsJournal* journal = new CAenderungsJournal;
  return *journal;
}

void BeobachteDatenDateien() {
  CAenderungsJournal& journal = Journal();
  journal.Beobachte(TerminFile(), [](const std::vector<uint8_t>& b) { return TextOfBytes<CTermin>(b, &CTermin::GetText); });
  journal.Beobachte(AufgabenFile(),
                    [](const std::vector<uint8_t>& b) { return TextOfBytes<CAufgabe>(b, &CAufgabe::GetName); });
  journal.Beobachte(DaysFile(),
                    [](const std::vector<uint8_t>& b) { return TextOfBytes<CSpezialDay>(b, &CSpezialDay::GetName); });
  // An exception is named by its series.
  journal.Beobachte(AusnahmenFile(), [](const std::vector<uint8_t>& b) {
    CSerienAusnahme ausnahme;
    CRecordBuffer buffer;
    buffer.Attach(b.data(), b.size());
    ausnahme.Init();
    ausnahme.Exchange(buffer);
    CTermin serie;
    // The series is looked up as the file holds it now. If it is gone the text is empty, and
    // NameOf tries the next write of the step.
    const int slot = TerminFile().FindNumber(ausnahme.Serie);
    return slot >= 0 && TerminFile().ReadAt(slot, serie) ? serie.GetText() : std::string();
  });
}

void TrenneDatenDateien() { Journal().Trenne(); }

std::string JournalMeldung(JournalErgebnis ergebnis, bool rueckgaengig, const std::string& name) {
  const std::string was = std::string(rueckgaengig ? "Rückgängig" : "Wiederholen") + ": " + name;
  switch (ergebnis) {
    case JournalErgebnis::kGeaendert:
      return "„" + was +
             "“ ist nicht möglich: Ein Eintrag wurde inzwischen anderweitig geändert oder "
             "gelöscht. Es wurde nichts geändert.";
    case JournalErgebnis::kFehler:
      return "„" + was +
             "“ ist nicht gelungen: Eine Datei ist gesperrt oder konnte nicht gelesen oder geschrieben "
             "werden. Es wurde nichts geändert; versuchen Sie es später noch einmal.";
    case JournalErgebnis::kOk:
    case JournalErgebnis::kNichts:
      break;
  }
  return {};
}
