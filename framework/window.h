#pragma once
// A window object bound to its HWND for the window's whole life: created
// by us (the object is handed to the window procedure before the first
// message) or subclassed afterwards. Messages reach virtual On* handlers,
// or handlers registered by message, control id, notification code and
// command id. WM_COMMAND and WM_NOTIFY from a child, WM_DRAWITEM,
// WM_MEASUREITEM and WM_CTLCOLOR* are first offered to the child's object.
//
// Lifetime: the binding is cleared at WM_NCDESTROY. PostNcDestroy runs once
// the last message of the object has left the stack; an auto-delete object
// deletes itself there. Deleting an object whose window still exists unbinds
// it first, so no handler runs on a half-destroyed object, and destroys the
// window when the object created it.
#include <windows.h>

#include <functional>
#include <string>

#include "framework/cmd_target.h"

namespace fw {

class CFrameWnd;

// Which default window procedure a window of our classes uses.
enum class WndKind { Plain, MdiFrame, MdiChild };

// An exception that a handler lets escape is caught by the dispatcher; the
// hook hears about it (default: the debugger output).
using HandlerExceptionHook = void (*)(const char* what);
void SetHandlerExceptionHook(HandlerExceptionHook hook);

// The text of any window, UTF-8; empty for none.
std::string WindowText(HWND hwnd);

// Sets a scroll bar's range, page and position only when one differs from
// what it holds: setting it redraws the bar, and from inside a paint a bar
// that appears or goes makes the whole paint come again.
void SetScrollBar(HWND hwnd, int bar, int min, int max, UINT page, int pos);

class CWnd : public CCmdTarget {
 public:
  CWnd();
  ~CWnd() override;

  HWND Handle() const { return hwnd_; }
  operator HWND() const { return hwnd_; }
  // The object bound to the handle, or nullptr.
  static CWnd* FromHandle(HWND hwnd);

  // A window of one of our classes (see RegisterWindowClass); an empty class
  // name takes the default class.
  bool CreateEx(DWORD exStyle, const std::wstring& className, const std::string& text, DWORD style,
                const RECT& rect, HWND parent, UINT_PTR idOrMenu);
  // Position and size may be CW_USEDEFAULT.
  bool CreateEx(DWORD exStyle, const std::wstring& className, const std::string& text, DWORD style, int x,
                int y, int cx, int cy, HWND parent, UINT_PTR idOrMenu);
  // A control of any class, subclassed right after creation.
  bool CreateControl(const wchar_t* className, const std::string& text, DWORD style, const RECT& rect,
                     HWND parent, UINT id, DWORD exStyle = 0);

  // Binds an existing window (a template control). False when the window
  // already has an object or this object already has a window.
  virtual bool SubclassWindow(HWND hwnd);
  bool SubclassDlgItem(int id, HWND parent);
  HWND UnsubclassWindow();

  // Wraps a handle for calls only; its messages do not come here.
  void Attach(HWND hwnd);
  HWND Detach();

  // An auto-delete object may be gone when this returns.
  bool DestroyWindow();

  void SetAutoDelete(bool on) { autoDelete_ = on; }
  bool AutoDelete() const { return autoDelete_; }

  LRESULT Send(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const;
  bool Post(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const;
  std::string GetText() const;
  void SetText(const std::string& text);
  int GetId() const;
  HWND GetItem(int id) const;
  std::string GetItemText(int id) const;
  void SetItemText(int id, const std::string& text);
  HWND GetParentHwnd() const;
  RECT ClientRect() const;
  // The window rectangle in the client coordinates of its parent.
  RECT RectInParent() const;
  void MoveWindow(const RECT& rect, bool repaint = true);
  void ShowWindow(int cmd);
  // The window's own WS_VISIBLE flag, whatever its parents show.
  bool IsVisible() const;
  void EnableWindow(bool on);
  bool IsEnabled() const;
  void Invalidate(bool erase = true);
  void UpdateWindow();
  DWORD Style() const;
  DWORD ExStyle() const;
  void ModifyStyle(DWORD remove, DWORD add);
  void ModifyStyleEx(DWORD remove, DWORD add);
  HFONT GetFont() const;
  void SetFont(HFONT font, bool redraw = true);
  // The nearest frame window above this one that has an object.
  CFrameWnd* GetParentFrame() const;

  // Message loop hook (accelerators, dialog keys): true when translated.
  virtual bool PreTranslateMessage(MSG& msg);
  // The application's main window, when the queue has run empty: brings
  // what shows command states up to date (a frame's bars).
  virtual void OnIdleUpdate() {}

  // Every message of the object arrives here.
  virtual LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp);
  // The default processing of the message now being handled.
  LRESULT Default();

  // Window procedures of our window classes.
  static LRESULT CALLBACK PlainWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK MdiFrameWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK MdiChildWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

 protected:
  // Handlers; each base version does the default processing.
  virtual int OnCreate(CREATESTRUCTW& cs);
  virtual void OnDestroy();
  virtual void OnClose();
  virtual void OnSize(UINT type, int cx, int cy);
  virtual void OnPaint();
  virtual bool OnEraseBkgnd(HDC dc);
  virtual void OnTimer(UINT_PTR id);
  virtual void OnSetFocus(HWND previous);
  virtual void OnKillFocus(HWND next);
  virtual void OnLButtonDown(UINT flags, POINT pt);
  virtual void OnLButtonUp(UINT flags, POINT pt);
  virtual void OnLButtonDblClk(UINT flags, POINT pt);
  virtual void OnRButtonDown(UINT flags, POINT pt);
  virtual void OnRButtonUp(UINT flags, POINT pt);
  virtual void OnMouseMove(UINT flags, POINT pt);
  virtual bool OnMouseWheel(UINT flags, short delta, POINT screenPt);
  virtual void OnCaptureChanged(HWND newCapture);
  virtual bool OnSetCursor(HWND hwnd, UINT hitTest, UINT mouseMsg);
  virtual void OnKeyDown(UINT vk, UINT repeat, UINT flags);
  virtual void OnChar(UINT ch, UINT repeat, UINT flags);
  virtual UINT OnGetDlgCode();
  virtual void OnVScroll(UINT code, UINT pos, HWND scrollBar);
  virtual void OnHScroll(UINT code, UINT pos, HWND scrollBar);
  virtual void OnContextMenu(HWND hwnd, POINT screenPt);
  virtual void OnSysCommand(UINT id, LPARAM lp);
  virtual void OnInitMenuPopup(HMENU menu, UINT index, bool systemMenu);
  virtual void OnMenuSelect(UINT item, UINT flags, HMENU menu);
  virtual void OnShowWindow(bool show, UINT status);

  // WM_COMMAND: control notifications go to the child's object, then to
  // the handlers by control id and code; menu, accelerator and button-click
  // commands then take the command route. True when handled.
  virtual bool OnCommand(WPARAM wp, LPARAM lp);
  // WM_NOTIFY: the child's object first, then the handlers by id and code.
  virtual bool OnNotify(WPARAM wp, LPARAM lp, LRESULT* result);
  // Owner-drawn items whose control has no object that drew them (menus).
  virtual void OnDrawItem(int id, DRAWITEMSTRUCT& dis);
  virtual void OnMeasureItem(int id, MEASUREITEMSTRUCT& mis);
  virtual HBRUSH OnCtlColor(HDC dc, HWND control, UINT ctlColorMsg);

  // A message the parent reflects to this child. True when taken here.
  virtual bool OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
  virtual bool ReflectDrawItem(const DRAWITEMSTRUCT& dis);
  virtual bool ReflectMeasureItem(MEASUREITEMSTRUCT& mis);
  // nullptr: not taken.
  virtual HBRUSH ReflectCtlColor(HDC dc, UINT ctlColorMsg);

  // The window is gone and no message of this object is on the stack.
  virtual void PostNcDestroy();

  // Default procedure for a window of our classes (not subclassed).
  virtual LRESULT DefWindowProcImpl(UINT msg, WPARAM wp, LPARAM lp);

  template <class T>
  void MapMessage(UINT msg, LRESULT (T::*fn)(WPARAM, LPARAM)) {
    RegisterMember({MapKind::Message, msg, msg, 0}, mapdetail::Member<T>(fn));
  }
  template <class T>
  void MapControl(UINT controlId, UINT code, void (T::*fn)()) {
    RegisterMember({MapKind::Control, controlId, controlId, code}, mapdetail::Member<T>(fn));
  }
  // The handler gets the control id.
  template <class T>
  void MapControlRange(UINT firstId, UINT lastId, UINT code, void (T::*fn)(UINT)) {
    RegisterMember({MapKind::Control, firstId, lastId, code}, mapdetail::Member<T>(fn));
  }
  template <class T>
  void MapNotify(UINT controlId, UINT code, void (T::*fn)(NMHDR&, LRESULT&)) {
    RegisterMember({MapKind::Notify, controlId, controlId, code}, mapdetail::Member<T>(fn));
  }
  // Handled by the control itself; returning false lets the parent see it too.
  template <class T>
  void MapReflectedControl(UINT code, bool (T::*fn)()) {
    RegisterMember({MapKind::ReflectedControl, code, code, 0}, mapdetail::Member<T>(fn));
  }
  template <class T>
  void MapReflectedNotify(UINT code, bool (T::*fn)(NMHDR&, LRESULT&)) {
    RegisterMember({MapKind::ReflectedNotify, code, code, 0}, mapdetail::Member<T>(fn));
  }
  // Entries of this object alone (see cmd_target.h).
  void MapMessage(UINT msg, std::function<LRESULT(WPARAM, LPARAM)> fn);
  void MapControl(UINT controlId, UINT code, std::function<void()> fn);
  void MapNotify(UINT controlId, UINT code, std::function<void(NMHDR&, LRESULT&)> fn);

  // While alive, the next window of our classes created on this thread is
  // bound to the object.
  class CreationScope {
   public:
    explicit CreationScope(CWnd* wnd);
    ~CreationScope();
    CreationScope(const CreationScope&) = delete;
    CreationScope& operator=(const CreationScope&) = delete;
    // The object was not taken by any window (not one of our classes).
    bool Unclaimed() const;

   private:
    CWnd* previous_;
    CWnd* wnd_;
  };

  // Binds and subclasses a window whose procedure is not ours (dialogs).
  bool BindSubclassed(HWND hwnd);
  // Runs a call into the object as one of its messages: counted on the
  // stack, exceptions caught (failure gives failResult).
  LRESULT RunGuarded(UINT msg, const std::function<LRESULT()>& body, LRESULT failResult);

  // The object created the window: it destroys it when deleted first.
  void SetCreatedHere(bool on) { created_ = on; }

 private:
  struct CurrentMessage {
    UINT msg = 0;
    WPARAM wp = 0;
    LPARAM lp = 0;
    bool active = false;
  };
  using Cracker = LRESULT (*)(CWnd&, WPARAM, LPARAM);

  bool Bind(HWND hwnd);
  void Unbind();
  LRESULT Dispatch(UINT msg, WPARAM wp, LPARAM lp);
  void Enter() { ++depth_; }
  // False when the object is gone.
  void Leave();
  static Cracker FindCracker(UINT msg);
  static LRESULT RouteToObject(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, WndKind kind);
  static LRESULT FallbackProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, WndKind kind);
  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT CallOriginal(UINT msg, WPARAM wp, LPARAM lp) const;
  static LRESULT FailureResult(UINT msg);
  CWnd* ReflectTarget(HWND child) const;

  HWND hwnd_ = nullptr;
  // The control's own procedure while subclassed.
  WNDPROC originalProc_ = nullptr;
  bool subclassed_ = false;
  bool created_ = false;
  bool autoDelete_ = false;
  bool attachedOnly_ = false;
  bool releasePending_ = false;
  int depth_ = 0;
  WndKind kind_ = WndKind::Plain;
  CurrentMessage current_;
};

// The application's main window, or null. The window forgets itself here at
// its end, so the application never reaches the object after it.
CWnd* AppMainWindow();
void SetAppMainWindow(CWnd* wnd);

// The module this code is linked into (the program or a DLL of ours).
HINSTANCE ModuleInstance();

// Registers, on first use, a class with these properties whose window
// procedure hands messages to the bound object; returns its name.
std::wstring RegisterWindowClass(UINT style, HCURSOR cursor, HBRUSH background, HICON icon,
                                 WndKind kind = WndKind::Plain);

// Double clicks, arrow cursor, window background.
std::wstring DefaultWindowClass();

}  // namespace fw
