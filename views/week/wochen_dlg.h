#pragma once
// The week page (page 5).
#include "views/common/navigation_page.h"

class CWochenDlg : public CNavigationPage {
 public:
  CWochenDlg();
  static constexpr int kPageNumber = 5;
};
