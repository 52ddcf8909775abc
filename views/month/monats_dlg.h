#pragma once
// The month page (page 3).
#include "views/common/navigation_page.h"

class CMonatsDlg : public CNavigationPage {
 public:
  CMonatsDlg();
  static constexpr int kPageNumber = 3;
};
