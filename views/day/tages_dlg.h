#pragma once
// The day page (page 1), the start page.
#include "views/common/navigation_page.h"

class CTagesDlg : public CNavigationPage {
 public:
  CTagesDlg();
  static constexpr int kPageNumber = 1;

  // "Heute anzeigen" while this page is shown: the shared date becomes
  // today; false when it already was today.
  bool GoToToday();
};
