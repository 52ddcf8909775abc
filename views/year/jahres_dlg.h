#pragma once
// The year page (page 4).
#include "views/common/navigation_page.h"

class CJahresDlg : public CNavigationPage {
 public:
  CJahresDlg();
  static constexpr int kPageNumber = 4;
};
