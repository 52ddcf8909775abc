// The change journal takes back and makes again exactly what a step wrote,
// found by stable number, and refuses, writing nothing, when an entry is no
// longer as the step left it.
#include "calendar/rueckgaengig.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calendar/aufraeumen.h"
#include "calendar/aufgabe.h"
#include "calendar/data_files.h"
#include "calendar/eintrag.h"
#include "calendar/serie.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "platform/clock.h"
#include "storage/record_file.h"
#include "tests/support/child_process.h"
#include "tests/support/record_fixtures.h"
#include "tests/support/test_support.h"

namespace {

using Stand = StoredRecords;

Stand Snapshot(CRecordFile& file) { return StoredByNumber(file); }

// One file's kind: a fresh named record and how its name is set.
struct Kind {
  const char* name;
  const char* neu;  // the command's name for a new one
  CRecordFile& (*file)();
  std::function<std::unique_ptr<CKeyedRecord>(const std::string&)> make;
};

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"Termin", "Neuer Termin", &TerminFile,
       [](const std::string& text) {
         auto t = std::make_unique<CTermin>();
         t->Init();
         t->Beginn = t->Ende = CDatum(3, 5, 2027);
         t->Ganztags = 1;
         t->SetText(text);
         return std::unique_ptr<CKeyedRecord>(std::move(t));
       }},
      {"Aufgabe", "Neue Aufgabe", &AufgabenFile,
       [](const std::string& text) {
         auto a = std::make_unique<CAufgabe>();
         a->Init();
         a->SetName(text);
         return std::unique_ptr<CKeyedRecord>(std::move(a));
       }},
      {"Sondertag", "Neuer Tag", &DaysFile,
       [](const std::string& text) {
         auto d = std::make_unique<CSpezialDay>();
         d->Init();
         d->Datum = CDatum(9, 9, 1990);
         d->SetName(text);
         return std::unique_ptr<CKeyedRecord>(std::move(d));
       }},
  };
  return kinds;
}

class RueckgaengigTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    BeobachteDatenDateien();
  }
  void TearDown() override {
    TrenneDatenDateien();
    DataFolderTest::TearDown();
  }

  // Adds outside any step (as if it had been there at start); its number.
  static int32_t Stored(const Kind& kind, const std::string& text) {
    auto r = kind.make(text);
    EXPECT_TRUE(r->AddRecord());
    return r->Nummer;
  }
  static CEintragRef RefOfNumber(CRecordFile& file, int32_t nummer, CKeyedRecord& work) {
    const int slot = file.FindNumber(nummer);
    EXPECT_GE(slot, 0) << nummer;
    EXPECT_TRUE(file.ReadAt(slot, work));
    return RefOf(work);
  }
  // A change through the one way pages change entries.
  static EintragStatus Change(const Kind& kind, int32_t nummer, const std::function<bool(CRecord&)>& change) {
    auto r = kind.make("");
    const CEintragRef ref = RefOfNumber(kind.file(), nummer, *r);
    return AendereEintrag(kind.file(), ref, *r, change);
  }
  // The series record as the dialog shows one occurrence of it.
  static CTermin AmVorkommen(int32_t serie, const CDatum& vorkommen) {
    const CTermin stored = ReadTermin(TerminFile().FindNumber(serie));
    CSerienDaten daten;
    EXPECT_TRUE(LeseSerie(stored, daten));
    return TerminAmVorkommen(stored, daten, vorkommen, nullptr);
  }
  static bool Delete(CRecord& r) {
    r.Belegt = 0;
    return true;
  }
  static bool Mark(CRecord& r) {
    static_cast<CKeyedRecord&>(r).Extern = 4711;
    return true;
  }
};

// Add, change and delete of each kind: undo gives back the file as it was
// before (by number and byte), redo the file as the step left it.
TEST_F(RueckgaengigTest, UndoAndRedoOfAddChangeDeleteForEveryKind) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    const int32_t keep = Stored(kind, "Bleibt");
    const int32_t target = Stored(kind, "Zahnarzt");
    struct Op {
      const char* command;
      std::function<void()> run;
    };
    const std::vector<Op> ops = {
        {kind.neu, [&] { ASSERT_TRUE(kind.make("Zahnarzt neu")->AddRecord()); }},
        {"Ändern", [&] { ASSERT_EQ(Change(kind, target, &Mark), EintragStatus::kOk); }},
        {"Löschen", [&] { ASSERT_EQ(Change(kind, target, &Delete), EintragStatus::kOk); }},
    };
    for (const Op& op : ops) {
      SCOPED_TRACE(op.command);
      const Stand before = Snapshot(kind.file());
      {
        CSchritt schritt(op.command);
        op.run();
      }
      const Stand after = Snapshot(kind.file());
      ASSERT_NE(before, after);
      ASSERT_TRUE(Journal().KannRueckgaengig());
      EXPECT_NE(Journal().RueckgaengigName().find(std::string(op.command) + " „Zahnarzt"), std::string::npos)
          << Journal().RueckgaengigName();
      EXPECT_EQ(Journal().Rueckgaengig(), JournalErgebnis::kOk);
      EXPECT_EQ(Snapshot(kind.file()), before);
      ASSERT_TRUE(Journal().KannWiederholen());
      EXPECT_EQ(Journal().Wiederholen(), JournalErgebnis::kOk);
      EXPECT_EQ(Snapshot(kind.file()), after);
      EXPECT_EQ(Journal().Rueckgaengig(), JournalErgebnis::kOk);
      EXPECT_EQ(Snapshot(kind.file()), before);
    }
    EXPECT_EQ(Snapshot(kind.file()).count(keep), 1u);
    Journal().Leeren();
  }
}

// Each change of one occurrence of a series writes the series record and an
// exception (and for a change a replacement appointment): one step, taken
// back and made again across both files.
TEST_F(RueckgaengigTest, AStepOverASeriesOccurrenceCoversBothFiles) {
  const CDatum start(4, 1, 2027);
  const CDatum vorkommen(18, 1, 2027);
  const int slot = AddTermin({start, start, "Chor", CZeit(19, 0), CZeit(21, 0)});
  CTermin serie = ReadTermin(slot);
  CSerienRegel regel;
  ASSERT_EQ(RegelAusRRule("FREQ=WEEKLY", serie.Beginn, regel), SerienFehler::kKeiner);
  ASSERT_TRUE(SetzeSerie(serie, regel, start));
  ASSERT_TRUE(serie.WriteRecord());
  struct Case {
    const char* command;
    std::function<EintragStatus(const CEintragRef&)> run;
  };
  const std::vector<Case> cases = {
      {"Termin löschen", [&](const CEintragRef& ref) { return LoescheVorkommen(ref, vorkommen, SerienUmfang::kNurDieser); }},
      {"Serie löschen", [&](const CEintragRef& ref) { return LoescheVorkommen(ref, vorkommen, SerienUmfang::kAlle); }},
      {"Termin erledigt", [&](const CEintragRef& ref) { return ErledigeVorkommen(ref, vorkommen, SerienUmfang::kNurDieser); }},
      {"Serie erledigt", [&](const CEintragRef& ref) { return ErledigeVorkommen(ref, vorkommen, SerienUmfang::kAlle); }},
      {"Termin ändern",
       [&](const CEintragRef& ref) {
         CTermin neu = AmVorkommen(ref.Nummer, vorkommen);
         neu.SetText("Chor verlegt");
         CTermin out;
         return AendereVorkommen(ref, vorkommen, SerienUmfang::kNurDieser, neu, out);
       }},
      {"Folgende ändern",
       [&](const CEintragRef& ref) {
         CTermin neu = AmVorkommen(ref.Nummer, vorkommen);
         neu.BeginnZeit = CZeit(14, 0);
         neu.EndeZeit = CZeit(15, 0);
         CTermin out;
         return AendereVorkommen(ref, vorkommen, SerienUmfang::kDieserUndFolgende, neu, out);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const Stand termineVorher = Snapshot(TerminFile());
    const Stand ausnahmenVorher = Snapshot(AusnahmenFile());
    CTermin work;
    const CEintragRef ref = RefOfNumber(TerminFile(), serie.Nummer, work);
    {
      CSchritt schritt(c.command);
      ASSERT_EQ(c.run(ref), EintragStatus::kOk);
    }
    const Stand termineNachher = Snapshot(TerminFile());
    const Stand ausnahmenNachher = Snapshot(AusnahmenFile());
    ASSERT_TRUE(termineNachher != termineVorher || ausnahmenNachher != ausnahmenVorher);
    EXPECT_EQ(Journal().AnzahlRueckgaengig(), 1u);
    // Named after the first entry written: the series, or the appointment
    // that replaces an occurrence.
    EXPECT_EQ(Journal().RueckgaengigName().rfind(std::string(c.command) + " „Chor", 0), 0u)
        << Journal().RueckgaengigName();
    ASSERT_EQ(Journal().Rueckgaengig(), JournalErgebnis::kOk);
    EXPECT_EQ(Snapshot(TerminFile()), termineVorher);
    EXPECT_EQ(Snapshot(AusnahmenFile()), ausnahmenVorher);
    ASSERT_EQ(Journal().Wiederholen(), JournalErgebnis::kOk);
    EXPECT_EQ(Snapshot(TerminFile()), termineNachher);
    EXPECT_EQ(Snapshot(AusnahmenFile()), ausnahmenNachher);
    ASSERT_EQ(Journal().Rueckgaengig(), JournalErgebnis::kOk);
    Journal().Leeren();
  }
}

// Another writer (a second handle on the same file, as another program has
// one) changed or deleted the entry since the step: undo and redo refuse,
// write nothing, and drop the step that can never apply again.
TEST_F(RueckgaengigTest, AnEntryChangedElsewhereIsNeverTakenBack) {
  const Kind& kind = Kinds()[0];
  CTermin prototype;
  CRecordFile other;
  ASSERT_TRUE(other.Init(prototype, CTermin::kPrototypeBytes, "termin.dat", CTermin::kSize));
  other.EnableNumbers("termin.nummer");
  const std::vector<std::pair<const char*, std::function<bool(CRecord&)>>> elsewhere = {
      {"geändert",
       [](CRecord& r) {
         static_cast<CTermin&>(r).SetText("Anderswo");
         return true;
       }},
      {"gelöscht", &Delete},
  };
  for (bool redo : {false, true}) {
    for (const auto& [what, change] : elsewhere) {
      SCOPED_TRACE(std::string(what) + (redo ? " vor Wiederholen" : " vor Rückgängig"));
      const int32_t other1 = Stored(kind, "Nachbar");
      const int32_t nummer = Stored(kind, "Zahnarzt");
      {
        // Two entries in one step, only one of them changed elsewhere.
        CSchritt schritt("Ändern");
        ASSERT_EQ(Change(kind, nummer, &Mark), EintragStatus::kOk);
        ASSERT_EQ(Change(kind, other1, &Mark), EintragStatus::kOk);
      }
      if (redo) {
        ASSERT_EQ(Journal().Rueckgaengig(), JournalErgebnis::kOk);
      }
      CTermin work;
      ASSERT_EQ(other.UpdateNumber(nummer, -1, work, change), CRecordFile::Update::kWritten);
      const Stand now = Snapshot(TerminFile());
      EXPECT_EQ(redo ? Journal().Wiederholen() : Journal().Rueckgaengig(), JournalErgebnis::kGeaendert);
      EXPECT_EQ(Snapshot(TerminFile()), now);
      EXPECT_FALSE(Journal().KannRueckgaengig());
      EXPECT_FALSE(Journal().KannWiederholen());
    }
  }
  EXPECT_NE(JournalMeldung(JournalErgebnis::kGeaendert, true, "Termin ändern").find("nichts geändert"),
            std::string::npos);
}

#ifndef _WIN32
// The companion, a process of its own, marks the entry done after the
// program changed it: the program's undo is refused.
TEST_F(RueckgaengigTest, AnEntryTheCompanionChangedIsNeverTakenBack) {
  const std::string self = SelfExecutablePath();
  const std::string cli = self.substr(0, self.find_last_of('/') + 1) + "lumidar-cli";
  if (!platform::FileExists(cli)) GTEST_SKIP() << "kein " << cli;
  const int32_t nummer = Stored(Kinds()[0], "Zahnarzt");
  {
    CSchritt schritt("Termin ändern");
    ASSERT_EQ(Change(Kinds()[0], nummer, &Mark), EintragStatus::kOk);
  }
  ChildProcess companion;
  ASSERT_TRUE(companion.StartProgram({cli, "--base", base_, "done", std::to_string(nummer)}));
  ASSERT_EQ(companion.Wait(), 0);
  const Stand now = Snapshot(TerminFile());
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(Journal().Rueckgaengig(), JournalErgebnis::kGeaendert);
  EXPECT_EQ(Snapshot(TerminFile()), now);
}
#endif

// A compaction moves records to other slots without changing them: the
// undo finds its entry by number and restores that one; a deleted entry
// whose free slot the compaction dropped comes back with its number, and
// the counter stays above it.
TEST_F(RueckgaengigTest, UndoAfterACompactionRestoresTheRightEntry) {
  const Kind& kind = Kinds()[0];
  std::vector<int32_t> vorne;
  for (int i = 0; i < 20; ++i) vorne.push_back(Stored(kind, "vorne " + std::to_string(i)));
  const int32_t zahnarzt = Stored(kind, "Zahnarzt");
  const int32_t friseur = Stored(kind, "Friseur");
  Stand expected = Snapshot(TerminFile());
  for (int32_t n : vorne) expected.erase(n);
  {
    CSchritt schritt("Termin ändern");
    ASSERT_EQ(Change(kind, zahnarzt, &Mark), EintragStatus::kOk);
  }
  {
    CSchritt schritt("Termin löschen");
    ASSERT_EQ(Change(kind, friseur, &Delete), EintragStatus::kOk);
  }
  // Outside any step, as the cleanup deletes.
  for (int32_t n : vorne) ASSERT_EQ(Change(kind, n, &Delete), EintragStatus::kOk);
  CTermin work;
  ASSERT_TRUE(work.Compact());
  ASSERT_EQ(TerminFile().FindNumber(zahnarzt), 0);
  ASSERT_EQ(TerminFile().GetRecordCount(), 1);

  ASSERT_EQ(Journal().Rueckgaengig(), JournalErgebnis::kOk);
  EXPECT_EQ(TerminFile().FindNumber(friseur), 1);
  EXPECT_EQ(Snapshot(TerminFile())[friseur], expected[friseur]);
  ASSERT_EQ(Journal().Rueckgaengig(), JournalErgebnis::kOk);
  EXPECT_EQ(Snapshot(TerminFile()), expected);
  // A new entry gets a number never given before.
  EXPECT_GT(Stored(kind, "Neu"), friseur);
}

// A step that wrote nothing is not kept and leaves redo as it was; a new
// change ends redo; writes outside a step (the cleanup) are no step.
TEST_F(RueckgaengigTest, OnlyStepsThatChangedSomethingAreKept) {
  const Kind& kind = Kinds()[1];
  const int32_t a = Stored(kind, "Einkaufen");
  EXPECT_FALSE(Journal().KannRueckgaengig());
  {
    CSchritt schritt("Aufgabe erledigt");
    ASSERT_EQ(Change(kind, a, &Mark), EintragStatus::kOk);
  }
  ASSERT_EQ(Journal().Rueckgaengig(), JournalErgebnis::kOk);
  { CSchritt schritt("Abgebrochen"); }
  {
    // Written and taken back within the step, as a failed second write is.
    CSchritt schritt("Zurückgenommen");
    ASSERT_EQ(Change(kind, a, &Mark), EintragStatus::kOk);
    ASSERT_EQ(Change(kind, a, [](CRecord& r) {
                static_cast<CKeyedRecord&>(r).Extern = 0;
                return true;
              }),
              EintragStatus::kOk);
  }
  EXPECT_FALSE(Journal().KannRueckgaengig());
  ASSERT_TRUE(Journal().KannWiederholen());
  EXPECT_EQ(Journal().WiederholenName(), "Aufgabe erledigt „Einkaufen“");
  {
    CSchritt schritt("Alle erledigten löschen", false);
    ASSERT_EQ(Change(kind, a, &Delete), EintragStatus::kOk);
  }
  EXPECT_FALSE(Journal().KannWiederholen());
  EXPECT_EQ(Journal().RueckgaengigName(), "Alle erledigten löschen");

  // The cleanup deletes an old appointment outside any step.
  const int32_t alt = Stored(Kinds()[0], "Alt");
  CTermin t = ReadTermin(TerminFile().FindNumber(alt));
  t.Beginn = t.Ende = CDatum(1, 1, 2001);
  t.Erledigt = 1;
  ASSERT_TRUE(t.WriteRecord());
  ASSERT_GE(Aufraeumen(30), 1);
  EXPECT_EQ(Journal().AnzahlRueckgaengig(), 1u);
}

// The session keeps at least fifty steps (a hundred), undone newest first.
TEST_F(RueckgaengigTest, ManyStepsAreKeptAndUndoneInOrder) {
  const Kind& kind = Kinds()[2];
  const size_t steps = CAenderungsJournal::kMaxSchritte + 5;
  for (size_t i = 0; i < steps; ++i) {
    CSchritt schritt("Neuer Tag");
    ASSERT_TRUE(kind.make("Tag " + std::to_string(i))->AddRecord());
  }
  EXPECT_EQ(Journal().AnzahlRueckgaengig(), CAenderungsJournal::kMaxSchritte);
  for (size_t i = steps; i-- > steps - 60;) {
    EXPECT_EQ(Journal().RueckgaengigName(), "Neuer Tag „Tag " + std::to_string(i) + "“");
    ASSERT_EQ(Journal().Rueckgaengig(), JournalErgebnis::kOk);
  }
  EXPECT_EQ(Snapshot(DaysFile()).size(), steps - 60);
  EXPECT_EQ(Journal().AnzahlWiederholen(), 60u);
}

// Names are cut so the menu stays readable.
TEST_F(RueckgaengigTest, LongNamesAreCut) {
  {
    CSchritt schritt("Neue Aufgabe");
    ASSERT_TRUE(Kinds()[1].make("Steuererklärung für das Jahr 2026 fertig machen")->AddRecord());
  }
  EXPECT_EQ(Journal().RueckgaengigName(), "Neue Aufgabe „Steuererklärung für das Jahr 202…“");
}

}  // namespace
