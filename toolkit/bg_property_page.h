#pragma once
// A page of the settings sheet in the property page theme (no picture),
// with its panel and its prefixed controls bound when it opens.
#include <windows.h>

#include <string>
#include <vector>

#include "framework/property_page.h"
#include "toolkit/bg_picture.h"

class CBgPropertyPage : public fw::CPropertyPage {
 public:
  explicit CBgPropertyPage(UINT templateId, const std::string& caption = {});
  explicit CBgPropertyPage(std::vector<BYTE> memoryTemplate, const std::string& caption = {});

  const RECT& FrameRect() const { return frame_; }

 protected:
  // Fills the fixed drop-down items, binds, then loads the fields.
  BOOL OnInitDialog() override;
  bool OnEraseBkgnd(HDC dc) override;
  void OnDestroy() override;

 private:
  CBgPicture picture_;
  RECT frame_{};
};
