// The date picker: the day it opens on, a click on a day picks it at once,
// the month arrows do not, Enter and Escape.
#include "dialogs/datum_auswahl_dlg.h"

#include <gtest/gtest.h>
#include <windows.h>
// After windows.h.
#include <commctrl.h>

#include "platform/clock.h"
#include "res/resource.h"
#include "tests/support/gui/dialog_support.h"
#include "tests/support/gui/gui_support.h"
#include "tests/support/test_support.h"

namespace {

using guitest::ModalDriver;

// Drives the modal date picker with posted mouse and key messages and checks the date that
// PickDate leaves in its argument. Each test hands its steps to a ModalDriver first and then calls
// PickDate, which blocks while the steps act on the open dialog; the results are compared after it
// returns. Click positions are found through the calendar control's own hit test, so no layout is
// assumed. The fixture fixes the clock at 12.03.2004, the day an empty date opens on.
HWND Calendar(HWND d) { return GetDlgItem(d, IDC_DATUM_KALENDER); }

// Asks the control itself, so it shows the highlighted day even while the picker has not yet
// handed a date back. A failed query gives an empty date.
CDatum Selected(HWND d) {
  SYSTEMTIME st{};
  if (!SendMessageW(Calendar(d), MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&st))) return CDatum();
  return CDatum(st.wDay, st.wMonth, st.wYear);
}

// The first point of the calendar the hit test gives `what` for (and, for
// a day, that day).
bool FindPoint(HWND calendar, UINT what, int day, POINT& out) {
  RECT r{};
  GetClientRect(calendar, &r);
  for (int y = 0; y < r.bottom; y += 2) {
    for (int x = 0; x < r.right; x += 2) {
      MCHITTESTINFO hit{};
      // The V1 size covers the fields used here: pt, uHit and st.
      hit.cbSize = MCHITTESTINFO_V1_SIZE;
      hit.pt = POINT{x, y};
      SendMessageW(calendar, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
      if (hit.uHit != what) continue;
      // Days of the neighbouring months shown in the grid report other hit codes, so a day number
      // can only match within the month on display.
      if (what == MCHT_CALENDARDATE && hit.st.wDay != day) continue;
      out = hit.pt;
      return true;
    }
  }
  // The scan steps by 2 pixels in both directions, so a target narrower than that could be missed.
  return false;
}

// Posted, not sent: the step returns before the click is handled, and the queue keeps down before
// up.
void ClickAt(HWND window, POINT pt) {
  const LPARAM at = MAKELPARAM(pt.x, pt.y);
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(window, WM_LBUTTONUP, 0, at);
}

// Posted so that the key passes through the dialog's message loop, which a sent message would
// bypass.
void Key(HWND window, UINT vk) {
  PostMessageW(window, WM_KEYDOWN, vk, 0);
  PostMessageW(window, WM_KEYUP, vk, 0xC0000001);
}

class DatumAuswahlTest : public ::testing::Test {
 protected:
  void SetUp() override { guitest::InitControls(); }
  platform::ScopedClock clock_{LocalTimeAt(12, 3, 2004)};
};

TEST_F(DatumAuswahlTest, OpensOnTheDateOrTodayNotBefore1990) {
  struct Case {
    CDatum datum;
    // An empty date opens on the clock's day. For 31.12.1985 the day and month stay and the year
    // becomes 1990.
    std::string shown;
  } cases[] = {{CDatum(), "12.03.2004"}, {CDatum(31, 12, 1985), "31.12.1990"}, {CDatum(24, 12, 2010), "24.12.2010"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    CDatum datum = c.datum;
    std::string shown, caption;
    ModalDriver driver({[&](HWND d) {
      shown = Selected(d).Format();
      caption = guitest::TextOf(d);
      dlgtest::Shot(d, "datum_auswahl.bmp");
      Key(Calendar(d), VK_ESCAPE);
    }});
    EXPECT_FALSE(PickDate(datum, nullptr));
    EXPECT_FALSE(driver.GaveUp());
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(caption, "Datum wählen");
    EXPECT_EQ(datum, c.datum);  // Escape leaves it alone
  }
}

TEST_F(DatumAuswahlTest, ClickOnADayPicksItAtOnceButTheMonthArrowDoesNot) {
  CDatum datum(10, 3, 2004);
  // Starts false, so a second step that never runs fails the test too.
  bool openAfterArrow = false;
  std::string monthAfterArrow;
  ModalDriver driver({
      [&](HWND d) {
        POINT next{};
        ASSERT_TRUE(FindPoint(Calendar(d), MCHT_TITLEBTNNEXT, 0, next));
        ClickAt(Calendar(d), next);
      },
      [&](HWND d) {
        openAfterArrow = IsWindowVisible(d) != FALSE;
        POINT day{};
        // The 17th of the month now shown (April).
        ASSERT_TRUE(FindPoint(Calendar(d), MCHT_CALENDARDATE, 17, day));
        ClickAt(Calendar(d), day);
      },
  });
  EXPECT_TRUE(PickDate(datum, nullptr));
  EXPECT_FALSE(driver.GaveUp());
  EXPECT_TRUE(openAfterArrow);
  // From 10.03.2004 the arrow leads to April and the click takes the 17th there.
  EXPECT_EQ(datum.Format(), "17.04.2004");
}

TEST_F(DatumAuswahlTest, EnterKeepsTheDateUnlessTheKeysMovedTheSelection) {
  // The calendar shows 12.03.2004 for an empty date, yet Enter on the untouched selection must
  // return true and leave the date empty.
  CDatum leer;
  ModalDriver plain({[](HWND d) { Key(Calendar(d), VK_RETURN); }});
  EXPECT_TRUE(PickDate(leer, nullptr));
  EXPECT_FALSE(plain.GaveUp());
  EXPECT_TRUE(leer.IsEmpty());

  // The platform's calendar moves its selection with the arrow keys without
  // telling MCN_SELECT (Wine's has no such keys; the move is made directly).
  CDatum datum(10, 3, 2004);
  ModalDriver moved({[](HWND d) {
                       SYSTEMTIME st{};
                       st.wYear = 2004;
                       st.wMonth = 3;
                       st.wDay = 11;
                       SendMessageW(Calendar(d), MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&st));
                     },
                     [](HWND d) { Key(Calendar(d), VK_RETURN); }});
  EXPECT_TRUE(PickDate(datum, nullptr));
  EXPECT_FALSE(moved.GaveUp());
  // No MCN_SELECT announced the 11th, so it can only come from the selection as it stands at
  // Enter.
  EXPECT_EQ(datum.Format(), "11.03.2004");
}

TEST_F(DatumAuswahlTest, CloseBoxCancels) {
  CDatum datum(10, 3, 2004);
  ModalDriver driver({[](HWND d) { PostMessageW(d, WM_SYSCOMMAND, SC_CLOSE, 0); }});
  EXPECT_FALSE(PickDate(datum, nullptr));
  EXPECT_EQ(datum.Format(), "10.03.2004");
}

}  // namespace
