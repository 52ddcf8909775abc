// morvadel.dll driven as a user drives it: its dialog lists the printers,
// takes a font size and the fit flag, and hands back a printer device
// context; cancelling hands back nothing. Also the print job's choice
// between the library and the platform's print dialog.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "framework/dialog.h"
#include "framework/dialog_template.h"
#include "framework/text.h"
#include "morvadel/morvadel.h"
#include "morvadel/morvadel_ids.h"
#include "printing/print_device.h"
#include "printing/print_job.h"
#include "tests/support/gui/gui_support.h"
#include "views/common/sort_list_ctrl.h"

namespace guitest {
namespace {

// Shown when a test is skipped because it needs a real printer context and the machine has no
// default printer.
constexpr const char* kNoQueue =
    "Kein Drucker eingerichtet; scripts/print-queue.sh richtet die PDF-Warteschlange ein.";

// Gives an empty string when nothing is selected, and otherwise the entry as narrow text, so it
// can be compared with a narrowed printer name.
std::string ComboSelection(HWND dialog) {
  HWND combo = GetDlgItem(dialog, IDC_MV_PRINTER);
  const LRESULT sel = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (sel == CB_ERR) return {};
  wchar_t text[256] = {};
  SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text));
  return fw::Narrow(text);
}

// Picks the printer the way the drop-down list does it.
void ChoosePrinter(HWND dialog, const std::wstring& name) {
  HWND combo = GetDlgItem(dialog, IDC_MV_PRINTER);
  // A start index of -1 searches the list from its top, and the whole entry has to match, so a
  // printer whose name merely begins the same is not picked.
  const LRESULT index = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(name.c_str()));
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // CB_SETCURSEL sends no notification, so CBN_SELCHANGE is sent by hand; without it the dialog
  // would not be told that the choice changed.
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_MV_PRINTER, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// BM_CLICK acts like a mouse click, so the parent gets its BN_CLICKED. The message is sent, not
// posted: the call returns after the handler has run, which rules it out for a button whose
// handler opens another modal window.
void Click(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// Loads the library anew for each test and looks its entry point up by name, as a program without
// an import library would. dialog_ is valid only until TearDown frees the library.
class MorvadelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitControls();
    library_ = LoadLibraryW(L"morvadel.dll");
    ASSERT_NE(library_, nullptr) << "morvadel.dll must lie beside the test program";
    // The step through void* avoids compiler warnings about casting between unrelated function
    // types.
    dialog_ = reinterpret_cast<MorvadelPrintDialogFn>(reinterpret_cast<void*>(GetProcAddress(library_, "PrintDialog")));
    ASSERT_NE(dialog_, nullptr);
  }
  void TearDown() override {
    if (library_) FreeLibrary(library_);
  }
  bool HasPrinter() const { return !printing::DefaultPrinterName().empty(); }

  HMODULE library_ = nullptr;
  MorvadelPrintDialogFn dialog_ = nullptr;
};

TEST_F(MorvadelTest, ConfirmHandsBackTheChoicesAndAPrinterContext) {
  if (!HasPrinter()) GTEST_SKIP() << kNoQueue;
  const std::wstring printer = printing::DefaultPrinterName();
  // The block goes in asking for landscape, list mode, 10 points and fitting switched on, with no
  // context yet. The dialog writes its answers back into the same block.
  MorvadelPrintBlock block{1, 1, 10, 1, 0, 0};
  std::string caption, chosen, fitText;
  bool landscapeShown = false;
  // dialog_ blocks until the dialog closes, so the steps have to be handed over beforehand and run
  // inside its message loop. They store what they see in locals, which are checked once the call
  // has returned.
  ModalDriver driver({[&](HWND d) {
    SaveShot(d, "morvadel.bmp");
    caption = TextOf(d);
    chosen = ComboSelection(d);
    landscapeShown = IsDlgButtonChecked(d, IDC_MV_LANDSCAPE) == BST_CHECKED;
    fitText = TextOf(GetDlgItem(d, IDC_MV_FIT));
    ChoosePrinter(d, printer);
    SetDlgItemTextW(d, IDC_MV_FONT_SIZE, L"12");
    // The box starts checked because the block came in with 1, so a single click clears it and
    // fitToWidth must come back as 0.
    Click(d, IDC_MV_FIT);
    Click(d, IDOK);
  }});
  const int result = dialog_(&block);
  EXPECT_FALSE(driver.GaveUp());
  EXPECT_EQ(caption, "Drucken");
  EXPECT_EQ(chosen, fw::Narrow(printer));
  EXPECT_TRUE(landscapeShown);
  EXPECT_EQ(fitText, "&An Seitenbreite anpassen");
  ASSERT_NE(result, 0);
  EXPECT_EQ(block.fontSize, 12);
  EXPECT_EQ(block.fitToWidth, 0);
  ASSERT_NE(block.dc, 0);
  // The context now belongs to the caller, who has to delete it; the checks in between need it
  // alive.
  HDC dc = SlotToDc(block.dc);
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
  EXPECT_GT(GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)) << "landscape";
  EXPECT_TRUE(DeleteDC(dc));
}

TEST_F(MorvadelTest, PortraitOutsideListModeKeepsTheSize) {
  if (!HasPrinter()) GTEST_SKIP() << kNoQueue;
  MorvadelPrintBlock block{0, 0, 10, 1, 0, 0};
  // Both flags start as the opposite of what is expected, so a step that did not run fails the
  // test.
  bool sizeEnabled = true, portraitShown = false;
  ModalDriver driver({[&](HWND d) {
    sizeEnabled = IsWindowEnabled(GetDlgItem(d, IDC_MV_FONT_SIZE)) != FALSE;
    portraitShown = IsDlgButtonChecked(d, IDC_MV_PORTRAIT) == BST_CHECKED;
    Click(d, IDOK);
  }});
  ASSERT_NE(dialog_(&block), 0);
  EXPECT_FALSE(sizeEnabled);
  EXPECT_TRUE(portraitShown);
  // The size field was disabled and the fit box untouched, so both values come back as they went
  // in.
  EXPECT_EQ(block.fontSize, 10);
  EXPECT_EQ(block.fitToWidth, 1);
  HDC dc = SlotToDc(block.dc);
  EXPECT_LT(GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)) << "portrait";
  DeleteDC(dc);
}

TEST_F(MorvadelTest, CancelHandsBackNothing) {
  // The context slot starts with a non-zero number to show that cancelling clears it instead of
  // leaving it alone. No printer is opened on this path, so the test does not skip without one.
  MorvadelPrintBlock block{0, 1, 10, 1, 12345, 0};
  ModalDriver driver({[](HWND d) { PressButton(d, IDCANCEL); }});
  EXPECT_EQ(dialog_(&block), 0);
  EXPECT_FALSE(driver.GaveUp());
  EXPECT_EQ(block.dc, 0);
  EXPECT_EQ(block.fontSize, 10);
  EXPECT_EQ(block.fitToWidth, 1);
}

TEST_F(MorvadelTest, FontSizeOutsideItsRangeIsRefusedWithAGermanMessage) {
  if (!HasPrinter()) GTEST_SKIP() << kNoQueue;
  MorvadelPrintBlock block{0, 1, 10, 1, 0, 0};
  HWND printDialog = nullptr;
  std::string message;
  bool stillOpen = false;
  // The three steps follow the windows in the order they appear: the print dialog, the message box
  // above it, then the print dialog again.
  ModalDriver driver({
      [&](HWND d) {
        printDialog = d;
        SetDlgItemTextW(d, IDC_MV_FONT_SIZE, L"40");
        // Posted, because the OK handler opens a message box and does not return until that is
        // closed. A sent message would hold this step inside the handler, and the next step could
        // not dismiss the box.
        PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d, IDOK)));
      },
      [&](HWND box) {
        // 0xFFFF is the control id of the text in a standard message box.
        message = TextOf(GetDlgItem(box, 0xFFFF));
        PressButton(box, IDOK);
      },
      [&](HWND d) {
        // The same window handle as in the first step means that the refused size left the dialog
        // open and did not start a new one.
        stillOpen = d == printDialog;
        PressButton(d, IDCANCEL);
      },
  });
  EXPECT_EQ(dialog_(&block), 0);
  EXPECT_FALSE(driver.GaveUp());
  EXPECT_EQ(message, "Bitte geben Sie eine Schriftgröße von 6 bis 24 Punkt ein.");
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(block.dc, 0);
}

// On 32-bit Windows a cdecl function is decorated with a leading underscore by default. Callers
// look up the plain name, so that one must be exported and the decorated one must not.
TEST(MorvadelExport, UndecoratedNameWithCdecl) {
  HMODULE library = LoadLibraryW(L"morvadel.dll");
  ASSERT_NE(library, nullptr);
  EXPECT_NE(GetProcAddress(library, "PrintDialog"), nullptr);
  EXPECT_EQ(GetProcAddress(library, "_PrintDialog"), nullptr);
  FreeLibrary(library);
}

// In a 64-bit process 0x80001234 has to become 0xFFFFFFFF80001234; filling the upper half with
// zeros would give a different handle. A memory context serves as the real handle, so no printer
// is needed.
TEST(MorvadelSlot, HandleRoundTripsThroughTheThirtyTwoBitSlot) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(SlotToDc(DcToSlot(dc)), dc);
  // A handle whose low half has the top bit set comes back sign-extended.
  EXPECT_EQ(reinterpret_cast<std::intptr_t>(SlotToDc(static_cast<std::int32_t>(0x80001234u))),
            static_cast<std::intptr_t>(static_cast<std::int32_t>(0x80001234u)));
  DeleteDC(dc);
}

// A list shown in a page, printed the way the task page prints it.
class JobDialogTest : public ::testing::Test {
 protected:
  static constexpr int kList = 1041;
  static std::vector<BYTE> HostTemplate() {
    fw::CDialogTemplate t(WS_POPUP, 0, 0, 200, 100);
    t.Add("SysListView32", "", kList, 5, 5, 190, 90, LVS_REPORT);
    return t.Bytes();
  }
  void SetUp() override {
    // The list view class has to be registered before the host is created, or the template's
    // SysListView32 control could not be made.
    InitControls();
    ASSERT_TRUE(host_.Create());
    ASSERT_TRUE(list_.SubclassList(kList, host_.Handle()));
    list_.SetColumnCount(1);
    list_.SetColumn(0, "Aufgabe", LVCFMT_LEFT, 0);
    // At least one row is needed, since an empty list ends Print before a device is asked for and
    // no dialog would appear.
    list_.InsertRow("Steuererklärung");
  }
  // The library name is static and outlives the test, so it is put back for the tests that follow
  // one that changed it.
  void TearDown() override { printing::CPrintJob::SetDialogLibraryName(MORVADEL_LIBRARY_NAME); }
  // Declared before the list, so that the list object is destroyed first and the window hosting
  // its control afterwards.
  TemplateHost host_{HostTemplate()};
  CSortListCtrl list_;
};

TEST_F(JobDialogTest, CancelledLibraryDialogEndsQuietly) {
  bool ours = false;
  ModalDriver driver({[&](HWND d) {
    // The printer box with this id tells the library's dialog from the platform's, which has no
    // such control.
    ours = GetDlgItem(d, IDC_MV_PRINTER) != nullptr;
    PressButton(d, IDCANCEL);
  }});
  EXPECT_FALSE(list_.Print("Aufgabenliste", printing::kPortrait, 10));
  EXPECT_FALSE(driver.GaveUp());
  EXPECT_TRUE(ours);
  EXPECT_EQ(driver.StepsRun(), 1u) << "no second dialog, no message";
}

// The end of the inner job must not unload the library while the outer one still exists. The
// module lookup after the last job shows that the library has really left the process, not just
// that the job class forgot its handle.
TEST_F(JobDialogTest, LibraryStaysLoadedWhileAnyJobExists) {
  {
    printing::CPrintJob first;
    EXPECT_TRUE(printing::CPrintJob::HasDialogLibrary());
    {
      printing::CPrintJob second;
      EXPECT_TRUE(printing::CPrintJob::HasDialogLibrary());
    }
    EXPECT_TRUE(printing::CPrintJob::HasDialogLibrary());
  }
  EXPECT_FALSE(printing::CPrintJob::HasDialogLibrary());
  EXPECT_EQ(GetModuleHandleW(L"morvadel.dll"), nullptr);
}

TEST_F(JobDialogTest, WithoutTheLibraryThePlatformDialogAsks) {
  // No library of this name can be loaded, which sends the job to the platform's dialog.
  printing::CPrintJob::SetDialogLibraryName("fehlt.dll");
  bool standard = false;
  ModalDriver driver({[&](HWND d) {
    standard = GetDlgItem(d, IDC_MV_PRINTER) == nullptr;
    PressButton(d, IDCANCEL);
  }});
  EXPECT_FALSE(list_.Print("Aufgabenliste", printing::kPortrait, 10));
  EXPECT_FALSE(printing::CPrintJob::HasDialogLibrary());
  EXPECT_FALSE(driver.GaveUp());
  EXPECT_TRUE(standard);
}

}  // namespace
}  // namespace guitest
