#pragma once
// The special-days page (page 6).
#include "views/common/navigation_page.h"

class CGeburtstageDlg : public CNavigationPage {
 public:
  CGeburtstageDlg();
  static constexpr int kPageNumber = 6;
};
