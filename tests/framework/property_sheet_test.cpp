// Property sheet and pages: leaving a page with a failing field keeps the
// sheet open on that page; OK applies the opened pages only; Cancel applies
// nothing.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/ddx.h"
#include "framework/dialog_template.h"
#include "framework/property_page.h"
#include "framework/property_sheet.h"
#include "framework/tab_ctrl.h"
#include "framework/text.h"
#include "tests/support/gui/gui_support.h"

namespace guitest {
namespace {

// Runs a real modal sheet and steers it from within: DoModal does not return until the sheet
// closes, so a ModalDriver with the steps is set up before it. The steps type into the edit field
// of the current page, switch pages and press buttons. Each page counts its failed conversions and
// its OnOK calls, and the tests read these counts and the values after DoModal has returned. A tab
// control drawn by its own object shows that notifications sent to the sheet reach that object.
constexpr int kDays = 1053;

std::vector<BYTE> PageTemplate(const char* caption) {
  fw::CDialogTemplate t(WS_CHILD | WS_DISABLED | WS_CAPTION, 0, 0, 214, 120, caption);
  t.Add("Edit", "", kDays, 10, 10, 60, 14, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
  return t.Bytes();
}

class DaysPage : public fw::CPropertyPage {
 public:
  explicit DaysPage(const char* caption) : CPropertyPage(PageTemplate(caption)) {}
  int days = 90;
  int applied = 0;
  int reports = 0;

 protected:
  // The callback runs only when the field does not convert: "sieben" raises the count to 1, "7"
  // stores the number and leaves the count alone.
  void DoDataExchange(fw::CDataExchange& dx) override {
    fw::DDX_Int(dx, kDays, days, [this](int) { ++reports; });
  }
  void OnOK() override { ++applied; }
};

class DrawnTabs : public fw::CTabCtrl {
 public:
  std::vector<std::string> drawn;

 protected:
  void DrawItem(const DRAWITEMSTRUCT& dis) override {
    // For a tab control itemID is the index of the tab. Its text is noted instead of painted.
    drawn.push_back(GetItemText(static_cast<int>(dis.itemID)));
  }
};

// Takes over its tab control and draws the tabs itself.
class SheetWithTab : public fw::CPropertySheet {
 public:
  using CPropertySheet::CPropertySheet;
  bool sawTab = false;
  DrawnTabs tabs;

 protected:
  void OnInitSheet() override {
    sawTab = GetTabControl() != nullptr && FromHandle(Handle()) == this;
    // The style is set only after the object has taken over the window. From then on the control
    // asks its parent, the sheet, to draw each tab, and the request has to find its way back to
    // tabs.
    if (tabs.SubclassWindow(GetTabControl())) tabs.ModifyStyle(0, TCS_OWNERDRAWFIXED);
  }
};

class PropertySheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitControls();
  }
  // Members are initialised in the order of declaration, so the sheet has to stand before the
  // references to the pages it creates.
  SheetWithTab sheet_{"Programmeinstellungen"};
  DaysPage& first_ = sheet_.EmplacePage<DaysPage>("Aufräumen");
  DaysPage& second_ = sheet_.EmplacePage<DaysPage>("Optionen");
};

HWND FieldOfCurrentPage(HWND sheet) {
  // Both pages use the same control id, so the field must be looked up in the page that is current
  // at this moment.
  auto page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  return GetDlgItem(page, kDays);
}

TEST_F(PropertySheetTest, FailingFieldKeepsTheSheetOpenAndOkAppliesOpenedPagesOnly) {
  bool openAfterFailure = false;
  HWND focusAfterFailure = nullptr;
  HWND field = nullptr;
  std::string title;
  ModalDriver driver({
      [&](HWND dlg) {
        title = TextOf(dlg);
        field = FieldOfCurrentPage(dlg);
        SetWindowTextW(field, L"sieben");
        PressButton(dlg, IDOK);
        // Handles what the refused OK left in the queue, so that visibility and focus are read in
        // their final state.
        PumpMessages();
        openAfterFailure = IsWindow(dlg) && IsWindowVisible(dlg);
        focusAfterFailure = GetFocus();
      },
      [&](HWND dlg) {
        // The second step runs in the same sheet. It replaces the bad text, and the next OK goes
        // through without raising the count of reports.
        SetWindowTextW(FieldOfCurrentPage(dlg), L"7");
        PressButton(dlg, IDOK);
      },
  });
  EXPECT_EQ(sheet_.DoModal(), IDOK);
  EXPECT_FALSE(driver.GaveUp());
  EXPECT_TRUE(sheet_.sawTab);
  EXPECT_EQ(title, "Programmeinstellungen");
  EXPECT_TRUE(openAfterFailure);
  EXPECT_EQ(focusAfterFailure, field);
  EXPECT_EQ(first_.reports, 1);
  EXPECT_EQ(first_.days, 7);
  EXPECT_EQ(first_.applied, 1);
  // Never opened: loaded values stay, the page's OK does not run.
  EXPECT_EQ(second_.days, 90);
  EXPECT_EQ(second_.applied, 0);
}

TEST_F(PropertySheetTest, LeavingAPageSavesItAndCancelAppliesNothing) {
  ModalDriver driver({
      [&](HWND dlg) {
        SetWindowTextW(FieldOfCurrentPage(dlg), L"30");
        // The index counts from 0, so 1 is the second page. Leaving the first one stores 30 in
        // days; Cancel does not take that back, it only keeps OnOK from running.
        SendMessageW(dlg, PSM_SETCURSEL, 1, 0);
      },
      [&](HWND dlg) { PressButton(dlg, IDCANCEL); },
  });
  EXPECT_EQ(sheet_.DoModal(), IDCANCEL);
  EXPECT_FALSE(driver.GaveUp());
  EXPECT_EQ(first_.days, 30) << "leaving the page saved its fields";
  EXPECT_EQ(first_.applied, 0);
  EXPECT_EQ(second_.applied, 0);
}

TEST_F(PropertySheetTest, TabDrawingIsReflectedThroughTheSheetToTheTabObject) {
  ModalDriver driver({
      [&](HWND dlg) {
        // Drops what was noted while the sheet opened. UpdateWindow paints at once, so the new
        // names are complete before Cancel closes the sheet.
        sheet_.tabs.drawn.clear();
        InvalidateRect(sheet_.tabs.Handle(), nullptr, TRUE);
        UpdateWindow(sheet_.tabs.Handle());
        PressButton(dlg, IDCANCEL);
      },
  });
  EXPECT_EQ(sheet_.DoModal(), IDCANCEL);
  EXPECT_FALSE(driver.GaveUp());
  // The order of drawing and the number of repaints are left open. Sorting has to come first,
  // because unique removes only equal neighbours.
  std::sort(sheet_.tabs.drawn.begin(), sheet_.tabs.drawn.end());
  sheet_.tabs.drawn.erase(std::unique(sheet_.tabs.drawn.begin(), sheet_.tabs.drawn.end()), sheet_.tabs.drawn.end());
  EXPECT_EQ(sheet_.tabs.drawn, (std::vector<std::string>{"Aufräumen", "Optionen"}));
}

}  // namespace
}  // namespace guitest
