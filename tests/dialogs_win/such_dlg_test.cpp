// The search dialog on real windows, on a private data folder: what the
// fields hold searches at once, the kinds, the range and done entries count
// as ticked, "Bearbeiten..." opens the entry's dialog and searches again,
// "Drucken" prints the list under its title, and the group cell shows the
// group's colour.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "calendar/aufgabe.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "dialogs/such_dlg.h"
#include "framework/memory_bitmap.h"
#include "framework/rect.h"
#include "framework/text.h"
#include "res/resource.h"
#include "tests/support/adressbuch_fixture.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/gui/page_support.h"
#include "tests/support/gui/print_recorder.h"
#include "tests/support/record_fixtures.h"
#include "toolkit/html_message_box.h"

namespace guitest {
namespace {

CDatum D(int day, int month, int year) { return CDatum(day, month, year); }

// `dialog_` is declared last and so is destroyed first: it was given a pointer to `editors_` and
// the handle of `frame_`, and both have to outlive it.
class SuchDlgTest : public AdressbuchFolderTest {
 protected:
  void SetUp() override {
    // The base class goes first here and last in TearDown, so that the window and the records
    // exist inside the surroundings it provides.
    AdressbuchFolderTest::SetUp();
    InitControls();
    // A fatal failure in SetUp skips the test body but not TearDown, which is why TearDown also
    // copes with a dialog that was never created.
    ASSERT_TRUE(LoadMessageBoxLibrary());
    SaveTestGroupColours();
    ASSERT_TRUE(frame_.Create("Lumidar", WS_OVERLAPPEDWINDOW, RECT{0, 0, 800, 600}));
    // The four records differ in what the searches turn on: the spelling (Müller or Mueller), the
    // kind, the date, and done or not. "Mueller anrufen" is the done one, and the dentist's group
    // 3 is the colour looked for later.
    AddTermin({D(12, 5, 2026), D(12, 5, 2026), "Zahnarzt Müller", CZeit(9, 0), CZeit(10, 0), 0, 0, 3});
    AddTermin({D(2, 3, 2026), D(2, 3, 2026), "Mueller anrufen", CZeit(14, 0), CZeit(14, 30), 0, 1, 7});
    AddAufgabe({"Brief an Frau Müller", D(1, 4, 2026), CDatum(), 0, 0, "Straße prüfen"});
    AddSpezialDay({"Oma Müller", D(14, 5, 1950)});
  }
  void TearDown() override {
    // The window goes before its C++ object, and the dialog before the frame that owns it. Pumping
    // afterwards delivers messages still queued before the base class clears up.
    if (dialog_ && dialog_->Handle()) dialog_->DestroyWindow();
    dialog_.reset();
    frame_.DestroyWindow();
    PumpMessages();
    AdressbuchFolderTest::TearDown();
  }

  // The dialog without its modal loop, hidden.
  CSuchDlg& Open() {
    // Create in place of DoModal returns at once, so a test can change a field and read the list
    // in plain sequence, without driver steps.
    dialog_ = std::make_unique<CSuchDlg>(&editors_, frame_.Handle());
    EXPECT_TRUE(dialog_->Create(frame_.Handle()));
    dialog_->ShowWindow(SW_HIDE);
    PumpMessages();
    return *dialog_;
  }
  void Type(int id, const std::string& text) {
    // Replaces the whole content. Setting the text makes the edit control report a change to its
    // parent, just as typing does, and that starts the search; pumping then handles whatever was
    // posted meanwhile.
    SetWindowTextW(dialog_->GetItem(id), fw::Widen(text).c_str());
    PumpMessages();
  }
  void Tick(int id) {
    // Sent, so the click is done when the call returns. It toggles: a second Tick on the same box
    // takes back the first.
    SendMessageW(dialog_->GetItem(id), BM_CLICK, 0, 0);
    PumpMessages();
  }
  std::vector<std::string> Column(int column) { return ColumnTexts(dialog_->List(), column); }

  HostFrame frame_;
  FakeEditors editors_;
  std::unique_ptr<CSuchDlg> dialog_;
};

TEST_F(SuchDlgTest, TheFieldsSearchAsTheyChange) {
  CSuchDlg& dialog = Open();
  // With nothing typed, no search runs over all entries: the list is empty and OK, which needs a
  // hit to end with, is disabled.
  EXPECT_EQ(dialog.List().GetItemCount(), 0);
  EXPECT_FALSE(IsWindowEnabled(dialog.GetItem(IDOK)));
  Type(IDC_SUCHE_TEXT, "muller");
  // "muller" finds both Müller and Mueller, so spelling variants of the umlaut are equal. The rows
  // come in order of date, from 1950 to May 2026, and a task shows its name and its note joined by
  // a dash.
  EXPECT_EQ(Column(CSuchDlg::kText), (std::vector<std::string>{"Oma Müller", "Mueller anrufen",
                                                               "Brief an Frau Müller – Straße prüfen", "Zahnarzt Müller"}));
  EXPECT_EQ(Column(CSuchDlg::kDatum), (std::vector<std::string>{"14.05.1950", "02.03.2026", "01.04.2026", "12.05.2026"}));
  // The special day and the task have no time of day, and their cells stay empty instead of
  // showing 00:00.
  EXPECT_EQ(Column(CSuchDlg::kUhrzeit), (std::vector<std::string>{"", "14:00", "", "09:00"}));
  EXPECT_EQ(Column(CSuchDlg::kArt), (std::vector<std::string>{"Besonderer Tag", "Termin", "Aufgabe", "Termin"}));
  EXPECT_TRUE(IsWindowEnabled(dialog.GetItem(IDOK)));

  // Each box and field narrows what the last one found.
  Tick(IDC_SUCHE_ERLEDIGTE);
  // The box starts ticked, so this click switches done entries off, and "Mueller anrufen" drops
  // out.
  EXPECT_EQ(Column(CSuchDlg::kText),
            (std::vector<std::string>{"Oma Müller", "Brief an Frau Müller – Straße prüfen", "Zahnarzt Müller"}));
  Tick(IDC_SUCHE_BESONDERE);
  Tick(IDC_SUCHE_AUFGABEN);
  EXPECT_EQ(Column(CSuchDlg::kText), std::vector<std::string>{"Zahnarzt Müller"});
  // Done entries are allowed again, so it is the start date alone that now keeps out "Mueller
  // anrufen" of 02.03.2026.
  Tick(IDC_SUCHE_ERLEDIGTE);
  Type(IDC_SUCHE_VON, "1.5.2026");
  EXPECT_EQ(Column(CSuchDlg::kText), std::vector<std::string>{"Zahnarzt Müller"});
  // A date half typed keeps the range as it was.
  Type(IDC_SUCHE_VON, "1.");
  // If the unreadable "1." were taken as no limit, the appointment of 2 March would be back in the
  // list.
  EXPECT_EQ(Column(CSuchDlg::kText), std::vector<std::string>{"Zahnarzt Müller"});
  // An empty field, unlike a half-typed one, does lift the limit. With the end at 31.03.2026 the
  // dentist on 12 May falls out and the call of 2 March comes in.
  Type(IDC_SUCHE_VON, "");
  Type(IDC_SUCHE_BIS, "31.03.2026");
  EXPECT_EQ(Column(CSuchDlg::kText), std::vector<std::string>{"Mueller anrufen"});
  // The one appointment inside the range contains "mueller" but not "zahnarzt", and is not found:
  // a hit needs both words.
  Type(IDC_SUCHE_TEXT, "mueller zahnarzt");
  EXPECT_EQ(dialog.List().GetItemCount(), 0);
  EXPECT_FALSE(IsWindowEnabled(dialog.GetItem(IDOK)));
  EXPECT_FALSE(IsWindowEnabled(dialog.GetItem(IDC_SUCHE_DRUCKEN)));
}

TEST_F(SuchDlgTest, ColumnsSortAndTheGroupCellHasTheGroupColour) {
  CSuchDlg& dialog = Open();
  Type(IDC_SUCHE_TEXT, "müller");
  // In order of date "Oma Müller" stood first, so "Brief" at the top can come from nothing but the
  // sorting by text.
  dialog.List().SortByColumn(CSuchDlg::kText);
  EXPECT_EQ(Column(CSuchDlg::kText).front(), "Brief an Frau Müller – Straße prüfen");
  // Sorted as the user sorted it, the list keeps its order when it fills again.
  Type(IDC_SUCHE_TEXT, "muller");
  EXPECT_EQ(Column(CSuchDlg::kText).front(), "Brief an Frau Müller – Straße prüfen");

  // The list has to be visible to be painted; it is shown without being activated, so the focus
  // stays where it was.
  dialog.ShowWindow(SW_SHOWNOACTIVATE);
  ASSERT_TRUE(PumpUntilPainted(dialog.Handle()));
  HWND list = dialog.List().Handle();
  RECT rc{};
  GetClientRect(list, &rc);
  fw::CMemoryBitmap bitmap;
  ASSERT_TRUE(bitmap.Create(rc.right, rc.bottom));
  // The list draws itself into the bitmap, so windows lying over it on the screen cannot change
  // the colours examined.
  SendMessageW(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(bitmap.Dc()), PRF_CLIENT | PRF_ERASEBKGND);
  // A row's item data is its index in Treffer(). The hits lie there by date, which puts the
  // dentist of 12.05.2026 last; the row itself has to be looked up, since the sorting has moved
  // it.
  const int zahnarzt = dialog.List().FindItemByData(static_cast<LPARAM>(dialog.Treffer().size() - 1));
  ASSERT_GE(zahnarzt, 0);
  RECT cell{};
  // LVM_GETSUBITEMRECT uses the rectangle both ways: on entry `top` holds the column and `left`
  // the part wanted, and on return all four sides are overwritten.
  cell.top = CSuchListe::kGruppeSpalte;
  cell.left = LVIR_BOUNDS;
  ASSERT_TRUE(SendMessageW(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(zahnarzt), reinterpret_cast<LPARAM>(&cell)));
  EXPECT_TRUE(HasColour(bitmap, fw::FromRect(cell), kGroup3));
  ShowWindow(dialog.Handle(), SW_HIDE);
}

TEST_F(SuchDlgTest, EditingSearchesAgainAndPrintingHasTheSearchInItsTitle) {
  CSuchDlg& dialog = Open();
  Type(IDC_SUCHE_TEXT, "zahnarzt");
  ASSERT_EQ(dialog.List().GetItemCount(), 1);
  // Plays the user who changes the text and confirms; returning true tells the dialog that the
  // entry was edited.
  editors_.onTermin = [](CTermin& t) {
    t.SetText("Zahnarzt Dr. Müller");
    return true;
  };
  SendMessageW(dialog.GetItem(IDC_SUCHE_BEARBEITEN), BM_CLICK, 0, 0);
  PumpMessages();
  ASSERT_EQ(editors_.termine.size(), 1u);
  // The fake editor keeps the appointment as it was handed over, so the old text here shows that
  // the right entry was opened.
  EXPECT_EQ(editors_.termine[0].GetText(), "Zahnarzt Müller");
  EXPECT_TRUE(dialog.Changed());
  // The search text is untouched, yet the new wording is listed: the dialog has read the entries
  // again and not just redrawn its old hits.
  EXPECT_EQ(Column(CSuchDlg::kText), std::vector<std::string>{"Zahnarzt Dr. Müller"});

  PrintLog log;
  // The dialog receives the device as a unique_ptr and may destroy it after printing. The results
  // are therefore written to `log`, which is declared out here and outlives the device.
  dialog.SetPrintDevice([&log](int orientation) -> std::unique_ptr<printing::IPrintDevice> {
    log.orientation = orientation;
    return std::make_unique<RecordingDevice>(log, 850, 1100);
  });
  SendMessageW(dialog.GetItem(IDC_SUCHE_DRUCKEN), BM_CLICK, 0, 0);
  PumpMessages();
  EXPECT_EQ(log.orientation, printing::kPortrait);
  EXPECT_EQ(log.docName, L"Suchergebnis: zahnarzt");
  // A single hit fits on one page, and the calls have to be properly nested: document, page, end
  // of page, end of document.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"StartDoc#1", "StartPage#1", "EndPage#1", "EndDoc#1"}));
}

TEST_F(SuchDlgTest, EnterEndsWithTheSelectedHit) {
  // Runs modally, unlike the other tests, because Enter is turned into OK by the dialog's message
  // handling.
  CSuchDlg dialog(&editors_, frame_.Handle());
  // Text and Enter are separate steps, so the search has run and a hit can be selected before the
  // key arrives. No row is chosen by hand.
  ModalDriver driver({[](HWND d) {
                        SetWindowTextW(GetDlgItem(d, IDC_SUCHE_TEXT), L"oma");
                        SetFocus(GetDlgItem(d, IDC_SUCHE_TEXT));
                      },
                      [](HWND d) { PressEnter(d); }});
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(driver.GaveUp());
  EXPECT_EQ(dialog.Gewaehlt().Art, CSuchTreffer::kSpezialDay);
  EXPECT_EQ(dialog.Gewaehlt().Datum, D(14, 5, 1950));
  // Choosing a hit is not an edit, so a caller that asks Changed() has no reason to refresh.
  EXPECT_FALSE(dialog.Changed());
}

}  // namespace
}  // namespace guitest
