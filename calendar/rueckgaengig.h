#pragma once
// The session's change journal behind "Rückgängig" and "Wiederholen". The
// data files tell it every write of a numbered record (the slot's bytes
// before and after); a user command opens a step around its writes, so a
// series record and its exceptions, or every task "Alle erledigten löschen"
// removed, are taken back as one. Writes outside a step (the cleanup, the
// start-up numbering, another program) are not recorded: an undo checks
// under the lock that every entry of its step is still exactly as the step
// left it, and refuses, changing nothing, when one is not.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "storage/record_file.h"

enum class JournalErgebnis {
  kOk,        // taken back or made again
  kNichts,    // no step to take back or to make again
  kGeaendert, // an entry was changed elsewhere since: nothing written, the step is dropped
  kFehler,    // a lock held elsewhere or a disk error: nothing written, the step stays
};

class CAenderungsJournal : public IRecordWriteObserver {
 public:
  // Steps kept each way; older ones are forgotten.
  static constexpr size_t kMaxSchritte = 100;
  // How an entry's bytes read as a name ("Zahnarzt"); empty: none.
  using TextOf = std::function<std::string(const std::vector<uint8_t>& bytes)>;

  ~CAenderungsJournal() override;

  // Records the writes through `file` from now on; `textOf` names its
  // entries in a step's name.
  void Beobachte(CRecordFile& file, TextOf textOf = nullptr);
  // Records nothing more and forgets every step.
  void Trenne();
  // Forgets every step (a new session).
  void Leeren();

  // A step's writes between Beginne and Beende; the name is the command
  // ("Termin löschen"), and with `mitText` the name of the first entry it
  // wrote follows in quotes. A step opened inside another one is a step of
  // its own. A step that changed nothing is not kept. Use CSchritt.
  void Beginne(const std::string& name, bool mitText);
  void Beende();

  bool KannRueckgaengig() const { return !undo_.empty() && offen_.empty(); }
  bool KannWiederholen() const { return !redo_.empty() && offen_.empty(); }
  // The name of the step an undo or redo would reach; empty when none.
  std::string RueckgaengigName() const;
  std::string WiederholenName() const;
  size_t AnzahlRueckgaengig() const { return undo_.size(); }
  size_t AnzahlWiederholen() const { return redo_.size(); }

  JournalErgebnis Rueckgaengig();
  JournalErgebnis Wiederholen();

  void RecordWritten(CRecordFile& file, int32_t nummer, const std::vector<uint8_t>& before,
                     const std::vector<uint8_t>& after) override;

 private:
  struct Schreiben {
    CRecordFile* file;
    int32_t nummer;
    std::vector<uint8_t> vorher;  // empty: no used record had the number
    std::vector<uint8_t> nachher;
  };
  struct Schritt {
    std::string name;
    bool mitText = false;
    std::vector<Schreiben> writes;  // in the order first written
  };
  struct Datei {
    CRecordFile* file;
    TextOf textOf;
  };
  // Puts every write of the step from `nachher` to `vorher` (undo) or back.
  JournalErgebnis Anwenden(const Schritt& schritt, bool rueckwaerts);
  std::string NameOf(const Schritt& schritt) const;

  std::vector<Datei> dateien_;
  std::vector<Schritt> offen_;  // open steps, innermost last
  std::vector<Schritt> undo_;   // oldest first
  std::vector<Schritt> redo_;   // next to make again last
};

// The program's journal, for the session.
CAenderungsJournal& Journal();

// Lets the program's journal record the appointment, task, special day and
// exception files (with their entries' names), or stop doing so.
void BeobachteDatenDateien();
void TrenneDatenDateien();

// One step of the program's journal for the scope of a user command.
class CSchritt {
 public:
  explicit CSchritt(const std::string& name, bool mitText = true) { Journal().Beginne(name, mitText); }
  ~CSchritt() { Journal().Beende(); }
  CSchritt(const CSchritt&) = delete;
  CSchritt& operator=(const CSchritt&) = delete;
};

// The user's message on an undo or redo that could not run; empty for kOk
// and kNichts. `name` is the step's.
std::string JournalMeldung(JournalErgebnis ergebnis, bool rueckgaengig, const std::string& name);
