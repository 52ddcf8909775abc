#pragma once
// The task page (page 2).
#include "views/common/navigation_page.h"

class CAufgabenDlg : public CNavigationPage {
 public:
  CAufgabenDlg();
  static constexpr int kPageNumber = 2;
};
