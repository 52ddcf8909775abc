// The change, delete and done commands on one occurrence of a series: the
// question comes first, each answer reaches what it names (read back from
// the files as the pages see them), the dialog opens on the right record
// with the rule locked or not, and the usual messages follow a series that
// changed elsewhere or a save that failed.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "calendar/data_files.h"
#include "calendar/erinnerungen.h"
#include "calendar/serie.h"
#include "calendar/serien_regel.h"
#include "calendar/termin.h"
#include "platform/file.h"
#include "storage/record_file.h"
#include "res/resource.h"
#include "tests/support/record_fixtures.h"
#include "tests/support/test_support.h"
#include "views/common/entry_commands.h"

namespace {

// What the pages show from 11.01. to 08.02.2027: "dd.mm. text", with "✓"
// for done.
std::vector<std::string> Shown() {
  std::vector<std::string> out;
  ForEachTerminVorkommen(CDatum(11, 1, 2027), CDatum(8, 2, 2027), [&](const CTermin& t, const CVorkommen&, uint64_t) {
    std::string line = t.Beginn.Format().substr(0, 6) + " " + t.GetText();
    if (t.Erledigt) line += " ✓";
    out.push_back(line);
  });
  return out;
}

// Every Monday from 11.01.2027, 9:00-10:30; the pages show its occurrence
// of 25.01.
class SerienBefehleTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    Reset();
  }
  // The files and the recorders as at the start.
  void Reset() {
    NextReminder(true);
    ASSERT_TRUE(TerminFile().SetRecordCount(0));
    ASSERT_TRUE(AusnahmenFile().SetRecordCount(0));
    CSerienRegel regel;
    regel.Frequenz = SerienFrequenz::kWoechentlich;
    slot_ = AddSerie({CDatum(11, 1, 2027), CDatum(11, 1, 2027), "Teamrunde", CZeit(9, 0), CZeit(10, 30)}, regel);
    ref_ = RefOf(ReadTermin(slot_));
    ref_.Vorkommen = CDatum(25, 1, 2027);
    asked.clear();
    opened.clear();
    messages.clear();
  }
  void TearDown() override {
    NextReminder(true);
    DataFolderTest::TearDown();
  }

  // Answers the series question with `antwort` (none: cancelled), opens
  // `edit` in place of the appointment dialog, and answers messages with
  // `onAsk` or `reply`.
  CEntryCommands Commands() {
    CEntryCommands::Editors editors;
    editors.termin = [this](CTermin& t) {
      opened.emplace_back("Termin", t);
      return edit && edit(t);
    };
    editors.vorkommen = [this](CTermin& t) {
      opened.emplace_back("Vorkommen", t);
      return edit && edit(t);
    };
    editors.serie = [this](SerienAktion aktion, SerienUmfang& umfang) {
      asked.push_back(aktion);
      if (!antwort.first) return false;
      umfang = antwort.second;
      return true;
    };
    return CEntryCommands(
        [this](UINT id, UINT) {
          messages.push_back(id);
          return onAsk ? onAsk(id) : reply;
        },
        editors);
  }

  int slot_ = -1;
  CEintragRef ref_;
  std::pair<bool, SerienUmfang> antwort{true, SerienUmfang::kNurDieser};
  std::function<bool(CTermin&)> edit;
  int reply = IDCANCEL;
  std::function<int(UINT)> onAsk;  // answers messages in place of `reply`
  std::vector<SerienAktion> asked;
  std::vector<std::pair<std::string, CTermin>> opened;
  std::vector<UINT> messages;
};

const std::vector<std::string> kUnveraendert = {"11.01. Teamrunde", "18.01. Teamrunde", "25.01. Teamrunde",
                                                "01.02. Teamrunde", "08.02. Teamrunde"};

TEST_F(SerienBefehleTest, EachAnswerToAChangeOpensItsDialogAndWritesWhatItNames) {
  struct Case {
    const char* what;
    SerienUmfang umfang;
    const char* dialog;
    std::string opensOn;
    bool regel;
    std::vector<std::string> shown;
  } cases[] = {
      {"Nur diesen Termin", SerienUmfang::kNurDieser, "Vorkommen", "25.01.2027", true,
       {"11.01. Teamrunde", "18.01. Teamrunde", "01.02. Teamrunde", "08.02. Teamrunde", "26.01. Teamrunde?"}},
      {"Alle Termine der Serie", SerienUmfang::kAlle, "Termin", "11.01.2027", true,
       {"11.01. Teamrunde?", "18.01. Teamrunde?", "25.01. Teamrunde?", "01.02. Teamrunde?", "08.02. Teamrunde?"}},
      {"Diesen und alle folgenden", SerienUmfang::kDieserUndFolgende, "Termin", "25.01.2027", true,
       {"11.01. Teamrunde", "18.01. Teamrunde", "25.01. Teamrunde?", "01.02. Teamrunde?", "08.02. Teamrunde?"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    antwort = {true, c.umfang};
    // "Nur diesen" moves its day too: a Tuesday, which no rule would allow.
    const bool einzeln = c.umfang == SerienUmfang::kNurDieser;
    edit = [einzeln](CTermin& t) {
      t.SetText(t.GetText() + "?");
      if (einzeln) {
        t.Beginn = CDatum(26, 1, 2027);
        t.Ende = t.Beginn;
      }
      return true;
    };
    CTermin before, out;
    EXPECT_EQ(Commands().ChangeTermin(ref_, before, out), EntryResult::kRefresh);
    EXPECT_EQ(asked, std::vector<SerienAktion>{SerienAktion::kAendern});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, c.dialog);
    EXPECT_EQ(opened[0].second.Beginn.Format(), c.opensOn);
    EXPECT_EQ(IstSerie(opened[0].second), c.regel);
    // What the page showed.
    EXPECT_EQ(before.Beginn.Format(), "25.01.2027");
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_TRUE(messages.empty());
  }
}

TEST_F(SerienBefehleTest, DeleteAndDoneReachWhatTheAnswerNames) {
  using U = SerienUmfang;
  struct Case {
    const char* what;
    bool loeschen;
    U umfang;
    std::vector<std::string> shown;
  } cases[] = {
      {"delete this one", true, U::kNurDieser,
       {"11.01. Teamrunde", "18.01. Teamrunde", "01.02. Teamrunde", "08.02. Teamrunde"}},
      {"delete the series", true, U::kAlle, {}},
      {"delete this and the following", true, U::kDieserUndFolgende, {"11.01. Teamrunde", "18.01. Teamrunde"}},
      {"this one done", false, U::kNurDieser,
       {"11.01. Teamrunde", "18.01. Teamrunde", "25.01. Teamrunde ✓", "01.02. Teamrunde", "08.02. Teamrunde"}},
      {"the series done", false, U::kAlle,
       {"11.01. Teamrunde ✓", "18.01. Teamrunde ✓", "25.01. Teamrunde ✓", "01.02. Teamrunde ✓",
        "08.02. Teamrunde ✓"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    antwort = {true, c.umfang};
    CTermin record;
    const EntryResult result = c.loeschen ? Commands().DeleteTermin(ref_, IDS_TERMIN_LOESCHEN, MB_OKCANCEL, record)
                                          : Commands().TerminDone(ref_, record);
    EXPECT_EQ(result, EntryResult::kRefresh);
    EXPECT_EQ(asked, std::vector<SerienAktion>{c.loeschen ? SerienAktion::kLoeschen : SerienAktion::kErledigen});
    // The series question is the confirmation: no second one.
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(Shown(), c.shown);
  }
}

TEST_F(SerienBefehleTest, CancellingTheQuestionOrTheDialogWritesNothing) {
  const struct {
    const char* what;
    bool answer;
    int command;  // 0 change, 1 delete, 2 done
    size_t dialogs;
  } cases[] = {
      {"change, question cancelled", false, 0, 0},
      {"change, dialog cancelled", true, 0, 1},
      {"delete, question cancelled", false, 1, 0},
      {"done, question cancelled", false, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    antwort = {c.answer, SerienUmfang::kAlle};
    edit = nullptr;
    CTermin before, out;
    EntryResult result = EntryResult::kDone;
    if (c.command == 0) result = Commands().ChangeTermin(ref_, before, out);
    if (c.command == 1) result = Commands().DeleteTermin(ref_, IDS_TERMIN_LOESCHEN, MB_OKCANCEL, out);
    if (c.command == 2) result = Commands().TerminDone(ref_, out);
    EXPECT_EQ(result, EntryResult::kCancelled);
    EXPECT_EQ(opened.size(), c.dialogs);
    EXPECT_EQ(Shown(), kUnveraendert);
    EXPECT_TRUE(messages.empty());
  }
}

TEST_F(SerienBefehleTest, ASeriesChangedElsewhereIsToldAndThePageFillsAgain) {
  // Another program renames the series after the page showed it.
  CTermin other = ReadTermin(slot_);
  other.SetText("Teamrunde (verschoben)");
  ASSERT_TRUE(other.WriteRecord());
  antwort = {true, SerienUmfang::kAlle};
  edit = [](CTermin&) { return true; };
  CTermin before, out;
  EXPECT_EQ(Commands().ChangeTermin(ref_, before, out), EntryResult::kRefresh);
  EXPECT_EQ(Commands().DeleteTermin(ref_, IDS_TERMIN_LOESCHEN, MB_OKCANCEL, out), EntryResult::kRefresh);
  EXPECT_EQ(Commands().TerminDone(ref_, out), EntryResult::kRefresh);
  EXPECT_EQ(messages, (std::vector<UINT>{IDS_EINTRAG_GEAENDERT, IDS_EINTRAG_GEAENDERT, IDS_EINTRAG_GEAENDERT}));
  // The change found it changed before asking or opening anything.
  EXPECT_EQ(asked, (std::vector<SerienAktion>{SerienAktion::kLoeschen, SerienAktion::kErledigen}));
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(Shown().front(), "11.01. Teamrunde (verschoben)");
  EXPECT_EQ(Shown().size(), 5u);
}

// Another program holds the series' slot while the user saves: the retry
// question comes, and tried again once the lock is gone the change is made
// (the dialog opening again with what was typed).
TEST_F(SerienBefehleTest, ASaveBlockedByALockElsewhereCanBeTriedAgain) {
  TerminFile().SetLockTimeoutForTesting(0);
  platform::File other;
  ASSERT_EQ(other.OpenReadWrite(TerminFile().GetFilePath()), platform::kCauseNone);
  const uint64_t at = static_cast<uint64_t>(slot_) * CTermin::kSize;
  struct Case {
    const char* what;
    bool loeschen;
    std::vector<std::string> shown;
    size_t dialogs;
  } cases[] = {
      {"change the series", false,
       {"11.01. Teamrunde neu", "18.01. Teamrunde neu", "25.01. Teamrunde neu", "01.02. Teamrunde neu",
        "08.02. Teamrunde neu"},
       2},
      {"delete the series", true, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    antwort = {true, SerienUmfang::kAlle};
    // The slot is taken while the dialog is open (for a delete, before).
    bool first = true;
    edit = [&](CTermin& t) {
      if (first) EXPECT_TRUE(other.TryLock(at, CTermin::kSize));
      first = false;
      if (t.GetText() == "Teamrunde") t.SetText("Teamrunde neu");
      return true;
    };
    if (c.loeschen) ASSERT_TRUE(other.TryLock(at, CTermin::kSize));
    onAsk = [&](UINT) {
      other.Unlock(at, CTermin::kSize);
      return IDRETRY;
    };
    CTermin before, out;
    const EntryResult result = c.loeschen ? Commands().DeleteTermin(ref_, IDS_TERMIN_LOESCHEN, MB_OKCANCEL, out)
                                          : Commands().ChangeTermin(ref_, before, out);
    EXPECT_EQ(result, EntryResult::kRefresh);
    EXPECT_EQ(messages, std::vector<UINT>{IDS_NICHT_GESPEICHERT});
    ASSERT_EQ(opened.size(), c.dialogs);
    if (c.dialogs > 1) EXPECT_EQ(opened[1].second.GetText(), "Teamrunde neu");
    EXPECT_EQ(Shown(), c.shown);
    onAsk = nullptr;
  }
  TerminFile().SetLockTimeoutForTesting(CRecordFile::kLockTimeoutMs);
}

TEST_F(SerienBefehleTest, APlainAppointmentIsNeverAskedAboutASeries) {
  const int slot = AddTermin({CDatum(27, 1, 2027), CDatum(27, 1, 2027), "Zahnarzt", CZeit(8, 0), CZeit(9, 0)});
  const CEintragRef ref = RefOf(ReadTermin(slot));
  edit = [](CTermin& t) {
    t.SetText("Zahnarzt Dr. Röhl");
    return true;
  };
  CTermin before, out;
  EXPECT_EQ(Commands().ChangeTermin(ref, before, out), EntryResult::kDone);
  EXPECT_EQ(Commands().TerminDone(RefOf(out), out), EntryResult::kDone);
  EXPECT_TRUE(asked.empty());
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].first, "Termin");
  EXPECT_EQ(ReadTermin(slot).GetText(), "Zahnarzt Dr. Röhl");
  EXPECT_EQ(ReadTermin(slot).Erledigt, 1);
}

}  // namespace
