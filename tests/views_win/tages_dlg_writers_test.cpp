// The day page and other writers of its files: a compaction under the open
// page, an entry changed elsewhere, and a lock held elsewhere while the user
// saves. Every change is read back from the files.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/views_win/day_page_fixture.h"

namespace guitest {
namespace {

// The page shows today's 9:00 appointment from slot 35 (35 free slots in
// front of it, 40 appointments of another day behind it). Then the file is
// compacted under the open page: by this program's cleanup, or by another
// program with its own handle on the file. Its old slot now holds one of
// the 40. Delete, change and done, picked and confirmed as a user does,
// reach the 9:00 appointment and no other.
TEST_F(DayPageTest, CommandsReachThePickedEntryAfterTheFileWasCompactedUnderThePage) {
  const CDatum heute(17, 12, 2026), morgen(18, 12, 2026);
  const struct {
    const char* compactedBy;
    std::function<void()> compact;
  } compactions[] = {
      {"this program's cleanup", [] { Aufraeumen(1); }},
      {"another program",
       [] {
         CRecordFile other;
         CTermin proto;
         ASSERT_TRUE(other.Init(proto, CTermin::kPrototypeBytes, "termin.dat", CTermin::kSize));
         CTermin work;
         ASSERT_TRUE(other.Compact(work));
       }},
  };
  const struct {
    const char* command;
    std::function<void()> run;
    std::function<void(const CTermin&)> expectPicked;  // the 9:00 appointment afterwards
  } commands[] = {
      {"Termin löschen", [this] { CommandAnswered(ID_TERMIN_LOESCHEN, IDOK); },
       [](const CTermin& t) { EXPECT_EQ(t.Belegt, 0); }},
      {"Termin ändern",
       [this] {
         editors_.onTermin = [](CTermin& termin) {
           termin.SetText("9:00 Zahnarzt, verlegt");
           return true;
         };
         Command(ID_TERMIN_AENDERN);
       },
       [](const CTermin& t) { EXPECT_EQ(t.GetText(), "9:00 Zahnarzt, verlegt"); }},
      {"Erledigt", [this] { Command(ID_TERMIN_ERLEDIGT); },
       [](const CTermin& t) { EXPECT_EQ(t.Erledigt, 1); }},
  };
  for (const auto& compaction : compactions) {
    for (const auto& command : commands) {
      SCOPED_TRACE(std::string(command.command) + " after " + compaction.compactedBy);
      ASSERT_TRUE(TerminFile().SetRecordCount(0));
      std::vector<int> frei;
      for (int i = 0; i < 35; ++i) frei.push_back(AddTermin({morgen, morgen, "frei", CZeit(), CZeit(), 1}));
      const int neun = AddTermin({heute, heute, "9:00 Zahnarzt", CZeit(9, 0), CZeit(9, 30)});
      ASSERT_EQ(neun, 35);
      for (int i = 0; i < 40; ++i)
        AddTermin({morgen, morgen, ("später " + std::to_string(i)).c_str(), CZeit(10, 0), CZeit(11, 0), 0, 1});
      for (int slot : frei) {
        CTermin t = ReadTermin(slot);
        t.Belegt = 0;
        ASSERT_TRUE(t.WriteRecord());
      }
      const int32_t nummer = ReadTermin(neun).Nummer;

      TestPage& page = Open(heute);
      ShowRow(18);
      ASSERT_EQ(Texts(), std::vector<std::string>{"9:00 Zahnarzt"});
      compaction.compact();
      ASSERT_EQ(TerminFile().GetRecordCount(), 41);
      ClickEntry(0);
      command.run();

      // The 9:00 appointment now lies in slot 0; the 40 others are as they were.
      int later = 0;
      CRecordPass pass(TerminFile());
      CTermin t;
      while (pass.Next(t)) {
        if (t.Nummer == nummer) continue;
        ++later;
        EXPECT_EQ(t.GetText().rfind("später ", 0), 0u) << t.GetText();
        EXPECT_EQ(t.Erledigt, 1) << t.GetText();
        EXPECT_EQ(t.Beginn, morgen);
      }
      const int slot = TerminFile().FindNumber(nummer);
      CTermin picked;
      if (slot >= 0) {
        ASSERT_TRUE(picked.ReadAt(slot));
      }
      command.expectPicked(picked);
      EXPECT_EQ(later, 40);
      EXPECT_TRUE(std::none_of(page.messages.begin(), page.messages.end(), [](const std::pair<UINT, UINT>& m) {
        return m.first == static_cast<UINT>(IDS_EINTRAG_GEAENDERT) || m.first == static_cast<UINT>(IDS_NICHT_GESPEICHERT);
      }));
    }
  }
}

// Another program changed the picked appointment after the page showed it:
// nothing is written, the user is told, and the page shows the new state.
TEST_F(DayPageTest, AnEntryChangedElsewhereIsNotOverwrittenAndThePageRefreshes) {
  const CDatum heute(17, 12, 2026);
  const int slot = AddTermin({heute, heute, "Zahnarzt", CZeit(9, 0), CZeit(9, 30)});
  TestPage& page = Open(heute);
  ShowRow(18);
  CTermin elsewhere = ReadTermin(slot);
  elsewhere.SetText("Zahnarzt (vom Handy verlegt)");
  ASSERT_TRUE(elsewhere.WriteRecord());

  ClickEntry(0);
  editors_.onTermin = [](CTermin& t) {
    t.SetText("Zahnarzt mit Notiz");
    return true;
  };
  CommandAnswered(ID_TERMIN_AENDERN, IDOK);
  EXPECT_TRUE(editors_.termine.empty());  // no dialog over a stale copy
  ASSERT_FALSE(page.messages.empty());
  EXPECT_EQ(page.messages.back().first, static_cast<UINT>(IDS_EINTRAG_GEAENDERT));
  EXPECT_EQ(ReadTermin(slot).GetText(), "Zahnarzt (vom Handy verlegt)");
  EXPECT_EQ(Texts(), std::vector<std::string>{"Zahnarzt (vom Handy verlegt)"});
}

// Another program holds the file's lock past the timeout while the user
// saves: the page says the entry was not saved and offers to try again with
// the input kept; tried again, it is stored once.
TEST_F(DayPageTest, ASaveBlockedByALockElsewhereIsToldAndCanBeTriedAgain) {
  const CDatum heute(17, 12, 2026);
  const int slot = AddTermin({heute, heute, "Zahnarzt", CZeit(9, 0), CZeit(9, 30)});
  TestPage& page = Open(heute);
  ShowRow(18);
  TerminFile().SetLockTimeoutForTesting(0);
  platform::File other;
  ASSERT_EQ(other.OpenReadWrite(TerminFile().GetFilePath()), platform::kCauseNone);
  const auto retryAfterRelease = [&](uint64_t offset, uint64_t length) {
    return [&other, offset, length](HWND box) {
      other.Unlock(offset, length);
      SendMessageW(GetDlgItem(box, IDRETRY), BM_CLICK, 0, 0);
    };
  };

  // A new appointment: the append byte is held elsewhere.
  editors_.onTermin = [](CTermin& t) {
    t.SetText("Friseur");
    return true;
  };
  ASSERT_TRUE(other.TryLock(CRecordFile::kAppendLockOffset, 1));
  {
    ModalDriver driver({retryAfterRelease(CRecordFile::kAppendLockOffset, 1)});
    Command(ID_TERMIN_NEU);
    EXPECT_FALSE(driver.GaveUp());
  }
  ASSERT_EQ(editors_.termine.size(), 2u);
  EXPECT_EQ(editors_.termine[1].GetText(), "Friseur");  // the dialog again, with the input
  ASSERT_EQ(page.messages.size(), 1u);
  EXPECT_EQ(page.messages[0], std::make_pair(static_cast<UINT>(IDS_NICHT_GESPEICHERT),
                                             static_cast<UINT>(MB_RETRYCANCEL | MB_ICONWARNING)));
  EXPECT_EQ(TerminFile().GetRecordCount(), 2);
  EXPECT_EQ(ReadTermin(1).GetText(), "Friseur");

  // A change: the appointment's slot is taken elsewhere while the dialog
  // is open.
  page.messages.clear();
  const uint64_t at = static_cast<uint64_t>(slot) * CTermin::kSize;
  bool first = true;
  editors_.onTermin = [&](CTermin& t) {
    if (first) {
      EXPECT_TRUE(other.TryLock(at, CTermin::kSize));
    }
    first = false;
    t.SetText("Zahnarzt, verlegt");
    return true;
  };
  ClickEntry(IndexOf("Zahnarzt"));
  {
    ModalDriver driver({retryAfterRelease(at, CTermin::kSize)});
    Command(ID_TERMIN_AENDERN);
    EXPECT_FALSE(driver.GaveUp());
  }
  ASSERT_EQ(page.messages.size(), 1u);
  EXPECT_EQ(page.messages[0].first, static_cast<UINT>(IDS_NICHT_GESPEICHERT));
  EXPECT_EQ(editors_.termine.back().GetText(), "Zahnarzt, verlegt");
  EXPECT_EQ(ReadTermin(slot).GetText(), "Zahnarzt, verlegt");
  EXPECT_EQ(TerminFile().GetRecordCount(), 2);
  TerminFile().SetLockTimeoutForTesting(CRecordFile::kLockTimeoutMs);
}

}  // namespace
}  // namespace guitest
