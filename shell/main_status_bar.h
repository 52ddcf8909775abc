#pragma once
// The main window's status bar: message pane, progress pane, key
// indicators. The progress pane holds an owner-drawn child without content
// of its own that a progress bar is put into while record storage reports
// a long pass.
#include <windows.h>

#include <functional>
#include <memory>

#include "framework/owner_draw_button.h"
#include "framework/progress_ctrl.h"
#include "framework/status_bar.h"
#include "res/resource.h"
#include "storage/storage_ui.h"

constexpr UINT kIndicatorProgress = ID_INDICATOR_PROGRESS;
constexpr UINT kProgressPaneChildId = 1002;
constexpr int kProgressPaneWidth = 100;
// A record pass shows its bar only once it has run this long: the quick
// passes of a page step would spend more on the bar than on the data.
constexpr ULONGLONG kProgressDelayMs = 250;

// The window over the progress pane. It shows what the status bar paints
// beneath it, so the pane is plain again once the bar inside it is gone.
class CProgressPaneChild : public fw::COwnerDrawButton {
 protected:
  void DrawItem(const DRAWITEMSTRUCT& dis) override;
};

class CMainStatusBar : public fw::CStatusBar, public IProgressDisplay {
 public:
  CMainStatusBar();
  ~CMainStatusBar() override;

  // The five indicators; false when the bar refuses them.
  bool SetMainIndicators();
  // Creates the pane's child over the progress pane.
  bool InstallProgressPane();

  // smooth: drawn as a continuous bar.
  void BeginProgress(int total, bool smooth);
  void StepProgress(int done);
  void EndProgress();

  // IProgressDisplay, for record storage (not smooth). The bar appears at
  // the first report after kProgressDelayMs, already at that position.
  bool IsBusy() const override { return bar_ != nullptr || pending_; }
  void Start(int total) override;
  void SetPosition(int position) override;
  void End() override;

  // Milliseconds of a steady clock; GetTickCount64 unless a test sets one.
  using Clock = std::function<ULONGLONG()>;
  void SetClock(Clock clock) { clock_ = std::move(clock); }

  HWND PaneChild() const { return paneChild_.Handle(); }
  fw::CProgressCtrl* ProgressBar() const { return bar_.get(); }

 protected:
  void OnSize(UINT type, int cx, int cy) override;

 private:
  void PlacePaneChild();
  // Passes run on this thread without the message loop: the pane is
  // repainted at once, or it would show nothing until the pass is over.
  void ShowBarNow();
  bool CreateBar(bool smooth, int position);

  CProgressPaneChild paneChild_;
  std::unique_ptr<fw::CProgressCtrl> bar_;
  int total_ = 0;
  int position_ = 0;
  // A record pass that started and has no bar yet.
  bool pending_ = false;
  ULONGLONG pendingSince_ = 0;
  Clock clock_;
};
