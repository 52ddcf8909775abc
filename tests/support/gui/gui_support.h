#pragma once
// Helpers for the window-layer tests: common controls, message pumping,
// in-memory templates and a driver for modal dialogs.
#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/dialog.h"
#include "framework/frame_wnd.h"
#include "geometry/rect.h"

namespace fw {
class CMemoryBitmap;
}

namespace guitest {

// A main window for the controls and pages under test; commands sent to it
// (a context menu's target) reach its view.
class HostFrame : public fw::CFrameWnd {};

// A dialog made from an in-memory template that holds the controls under
// test; Enter and Escape never close it.
class TemplateHost : public fw::CDialog {
 public:
  explicit TemplateHost(std::vector<BYTE> memoryTemplate) : CDialog(std::move(memoryTemplate)) {}
  void OnOK() override {}
  void OnCancel() override {}
};

// Registers the common control classes once per process.
void InitControls();

// Dispatches everything waiting in this thread's queue.
void PumpMessages();
// Pumps until neither the window nor any window below it waits for paint;
// false when that does not happen within the time.
bool PumpUntilPainted(HWND window, DWORD timeoutMs = 5000);

// A left click at a point of a control's client area, as the mouse gives it.
void ClickAt(HWND control, POINT pt);
// A double click there: a click, then the double click and its release.
void DoubleClickAt(HWND control, POINT pt);

// Paints a control once into a memory bitmap; a control lays itself out as
// it paints.
void PaintOnce(HWND control);

// Right-clicks a control at a point and reads the command ids of the
// context menu that opens, then closes it; empty when none opened.
std::vector<UINT> ContextMenuAt(HWND control, POINT pt);
// The same with each item's state (separators left out); `whileOpen` runs
// while the menu shows, with the menu's handle.
struct MenuItemState {
  UINT id;
  bool enabled;
};
std::vector<MenuItemState> ContextMenuStatesAt(HWND control, POINT pt,
                                               std::function<void(HMENU)> whileOpen = {});
// The command ids of the first pop-up of a menu resource.
std::vector<UINT> PopupMenuItems(UINT menuId);

// Text of a window as UTF-8.
std::string TextOf(HWND hwnd);

// Presses a dialog button the way a click does (BN_CLICKED from the button).
void PressButton(HWND dialog, int id);
// The Enter key as typed into a dialog: posted to its focused control, so
// the dialog's loop treats it as the keyboard's (the default button acts).
void PressEnter(HWND dialog);

// With LUMIDAR_SHOT_DIR set, saves the window with its frame as it is on the
// screen as <dir>\<name> (a .bmp), for looking at by eye.
void SaveShot(HWND window, const char* name);

// The smallest box holding every pixel of the region (or of the whole
// bitmap) that is not `ground`; empty when there is none.
geo::Rect InkBox(const fw::CMemoryBitmap& bitmap, geo::Rect region, COLORREF ground);
geo::Rect InkBox(const fw::CMemoryBitmap& bitmap, COLORREF ground);
// Whether any pixel of the box has exactly this colour.
bool HasColour(const fw::CMemoryBitmap& bitmap, const geo::Rect& box, COLORREF colour);

// The whole content of a file (UTF-8 path); empty when it cannot be read.
std::string ReadAll(const std::string& path);

// Writes a 24-bit .bmp of one colour into the temporary folder; returns
// its path.
std::string WriteSolidBmp(const std::string& name, int width, int height, COLORREF colour);

// Runs steps against the modal dialog that the code under test shows: a
// thread timer finds this thread's enabled dialog window and runs the next
// step on each tick. Steps after the last keep waiting for the dialog to
// close; if it stays open for many more ticks the driver closes it and
// reports GaveUp(), so a failing test cannot hang.
class ModalDriver {
 public:
  using Step = std::function<void(HWND dialog)>;
  explicit ModalDriver(std::vector<Step> steps);
  ~ModalDriver();
  ModalDriver(const ModalDriver&) = delete;
  ModalDriver& operator=(const ModalDriver&) = delete;

  size_t StepsRun() const { return next_; }
  bool GaveUp() const { return gaveUp_; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
  void OnTick();

  std::vector<Step> steps_;
  size_t next_ = 0;
  int idleTicks_ = 0;
  bool gaveUp_ = false;
  bool busy_ = false;
  UINT_PTR timer_ = 0;
};

}  // namespace guitest
