#pragma once
// A child frame inside the MDI frame. Its view fills its client area and
// takes the focus; commands go to the view, then to the child frame, then
// to the MDI frame and the application.
#include <string>

#include "framework/frame_wnd.h"

namespace fw {

class CMDIFrameWnd;

class CMDIChildWnd : public CFrameWnd {
 public:
  CMDIChildWnd();
  // Window class: double clicks, redraw on resize, button-face background.
  static std::wstring DefaultClass();
  bool Create(CMDIFrameWnd& frame, const std::string& title, DWORD style, const RECT& rect,
              const std::wstring& className = {});
  CMDIFrameWnd* GetMDIFrame() const;
  void MDIActivate();
  void MDIMaximize();
  bool RouteCommand(UINT id, CmdMode mode, CCmdUI* ui) override;
  void RecalcLayout() override;

 protected:
  void OnSize(UINT type, int cx, int cy) override;
  void OnClose() override;
};

}  // namespace fw
