/*
 * Ties Win32 windows to CWnd objects and carries messages from the window procedures to the
 * handlers. Windows of the program's own classes come in through RouteToObject, subclassed ones
 * through SubclassProc; both find the object by its handle and call Dispatch. Dispatch records the
 * current message, which Default later passes on, and stops exceptions. Enter and Leave bracket
 * work on an object, so that a self-deleting one goes only when the outermost call ends. During
 * creation a per-thread pending pointer links the new window's first message to its object.
 */
#include "framework/window.h"

#include <commctrl.h>

#include <cwchar>

#include <exception>
#include <mutex>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/handle_map.h"
#include "framework/ids.h"
#include "framework/running_handlers.h"
#include "framework/text.h"

// Supplied by the linker at the start of the module image. Its address serves as the instance
// handle of the module that contains this code, be it a program or a DLL.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace fw {
namespace {

HandlerExceptionHook g_exceptionHook = nullptr;

// The object that the window now being created on this thread takes.
thread_local CWnd* t_pending = nullptr;

// Handlers on this thread's stack (see running_handlers.h).
thread_local int t_runningHandlers = 0;

// Ties the count to a scope, so it also falls when an exception leaves that scope. Not copyable,
// because a copy would count down without having counted up.
class CRunningHandler {
 public:
  CRunningHandler() { ++t_runningHandlers; }
  ~CRunningHandler() { --t_runningHandlers; }
  CRunningHandler(const CRunningHandler&) = delete;
  CRunningHandler& operator=(const CRunningHandler&) = delete;
};

// The procedures our subclassing replaced, by window. Kept apart from the
// objects so that a window whose object let go while another procedure sat
// on top of ours still reaches its own. Subclassing through the window
// procedure slot rather than SetWindowSubclass: the latter looks up a window
// property on every message, which under Wine is a round trip to the server.
struct OriginalProcs {
  // Windows of several threads share the table. The lock is held for the lookup or change alone,
  // not while a window procedure runs, since that could come back here.
  std::mutex lock;
  std::unordered_map<HWND, WNDPROC> procs;
};

OriginalProcs& Originals() {
  // Built on first use, so the table exists whenever the first window is subclassed.
  static OriginalProcs table;
  return table;
}

WNDPROC OriginalProcOf(HWND hwnd) {
  OriginalProcs& t = Originals();
  std::lock_guard<std::mutex> guard(t.lock);
  auto it = t.procs.find(hwnd);
  // Null means that no procedure is on record for the window; SubclassWindow then installs ours.
  return it == t.procs.end() ? nullptr : it->second;
}

void RememberOriginalProc(HWND hwnd, WNDPROC proc) {
  OriginalProcs& t = Originals();
  std::lock_guard<std::mutex> guard(t.lock);
  t.procs[hwnd] = proc;
}

void ForgetOriginalProc(HWND hwnd) {
  OriginalProcs& t = Originals();
  std::lock_guard<std::mutex> guard(t.lock);
  t.procs.erase(hwnd);
}

void ReportException(const char* what) {
  // A hook replaces the debug output rather than adding to it.
  if (g_exceptionHook) {
    g_exceptionHook(what);
    return;
  }
  OutputDebugStringA("window handler exception: ");
  OutputDebugStringA(what);
  OutputDebugStringA("\n");
}

}  // namespace

void SetHandlerExceptionHook(HandlerExceptionHook hook) { g_exceptionHook = hook; }

// Nested handlers count separately: one that sends a message handled by another object on the same
// thread makes this 2 for the inner one.
int RunningHandlers() { return t_runningHandlers; }

// ---- creation scope ----

CWnd::CreationScope::CreationScope(CWnd* wnd) : previous_(t_pending), wnd_(wnd) { t_pending = wnd; }

// Restoring the earlier value lets creations nest, as when a handler creates a further window.
CWnd::CreationScope::~CreationScope() { t_pending = previous_; }

// RouteToObject clears the pointer when a window takes the object. If it still holds the object
// after creation, no procedure of ours saw the window.
bool CWnd::CreationScope::Unclaimed() const { return t_pending == wnd_; }

// ---- lifetime ----

CWnd::CWnd() = default;

CWnd::~CWnd() {
  if (!hwnd_) return;
  // Copied, because Unbind clears the handle.
  const HWND hwnd = hwnd_;
  // Only a window that this object created goes with it; one that was merely subclassed or
  // attached lives on.
  const bool destroy = created_ && !attachedOnly_;
  const WndKind kind = kind_;
  // Unbind first: whatever the destruction sends must not reach a
  // half-destroyed object.
  Unbind();
  if (destroy && IsWindow(hwnd)) {
    // An MDI child is destroyed through its client window, which keeps track of the active child
    // and the window list.
    if (kind == WndKind::MdiChild) {
      SendMessageW(GetParent(hwnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(hwnd), 0);
    } else {
      ::DestroyWindow(hwnd);
    }
  }
}

CWnd* CWnd::FromHandle(HWND hwnd) { return CHandleMap::Find(hwnd); }

// An object holds one window at a time. It keeps the handle only once the map has accepted the
// entry, so a failure leaves the object unbound.
bool CWnd::Bind(HWND hwnd) {
  if (hwnd_ || !hwnd) return false;
  if (!CHandleMap::Add(hwnd, this)) return false;
  hwnd_ = hwnd;
  attachedOnly_ = false;
  return true;
}

void CWnd::Unbind() {
  if (!hwnd_) return;
  // Attach makes no map entry and does not subclass, so there is nothing more to undo.
  if (attachedOnly_) {
    attachedOnly_ = false;
    hwnd_ = nullptr;
    return;
  }
  if (subclassed_) {
    // Only while ours is the procedure in the slot; otherwise the one on top
    // still calls ours, which forwards to the original from the table.
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd_, GWLP_WNDPROC)) == &CWnd::SubclassProc) {
      SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(originalProc_));
      ForgetOriginalProc(hwnd_);
    }
    subclassed_ = false;
    originalProc_ = nullptr;
  }
  CHandleMap::Remove(hwnd_, this);
  hwnd_ = nullptr;
}

void CWnd::Leave() {
  // The release waits for the outermost call. If DestroyWindow enters at depth 1, the WM_NCDESTROY
  // sent within it runs at depth 2; its Leave goes back to 1, and the object lives until
  // DestroyWindow itself leaves.
  if (--depth_ == 0 && releasePending_) {
    // Cleared beforehand, because no member may be written after PostNcDestroy.
    releasePending_ = false;
    PostNcDestroy();  // may delete this
  }
}

void CWnd::PostNcDestroy() {
  // An auto-delete object must come from new, and nothing may touch it after this call.
  if (autoDelete_) delete this;
}

bool CWnd::CreateEx(DWORD exStyle, const std::wstring& className, const std::string& text, DWORD style,
                    const RECT& rect, HWND parent, UINT_PTR idOrMenu) {
  return CreateEx(exStyle, className, text, style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent, idOrMenu);
}

bool CWnd::CreateEx(DWORD exStyle, const std::wstring& className, const std::string& text, DWORD style, int x,
                    int y, int cx, int cy, HWND parent, UINT_PTR idOrMenu) {
  if (hwnd_) return false;
  const std::wstring cls = className.empty() ? DefaultWindowClass() : className;
  const std::wstring title = Widen(text);
  // Keeps the object alive through creation. When WM_CREATE fails, WM_NCDESTROY arrives inside
  // CreateWindowExW, and without this an auto-delete object would be gone before the lines below
  // read it.
  Enter();
  created_ = true;
  HWND hwnd = nullptr;
  {
    CreationScope scope(this);
    hwnd = CreateWindowExW(exStyle, cls.c_str(), title.c_str(), style, x, y, cx, cy, parent,
                           reinterpret_cast<HMENU>(idOrMenu), ModuleInstance(), this);
    // Not one of our classes: take its messages by subclassing.
    if (hwnd && scope.Unclaimed()) {
      if (!SubclassWindow(hwnd)) {
        ::DestroyWindow(hwnd);
        hwnd = nullptr;
      }
    }
  }
  // A handle alone is not enough: the object must also be bound to that very window.
  const bool ok = hwnd != nullptr && hwnd_ == hwnd;
  if (!ok) created_ = false;
  Leave();  // an auto-delete object whose creation failed is gone now
  return ok;
}

// The object joins once the control exists, so WM_CREATE and the other messages of creation go to
// the control's own procedure and not to this object's handlers.
bool CWnd::CreateControl(const wchar_t* className, const std::string& text, DWORD style, const RECT& rect,
                         HWND parent, UINT id, DWORD exStyle) {
  if (hwnd_) return false;
  const std::wstring title = Widen(text);
  HWND hwnd = CreateWindowExW(exStyle, className, title.c_str(), style, rect.left, rect.top,
                              rect.right - rect.left, rect.bottom - rect.top, parent,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), ModuleInstance(), nullptr);
  if (!hwnd) return false;
  if (!SubclassWindow(hwnd)) {
    ::DestroyWindow(hwnd);
    return false;
  }
  // From here on the destructor destroys the control. On the failure paths above it is destroyed
  // at once or was never made.
  created_ = true;
  return true;
}

bool CWnd::SubclassWindow(HWND hwnd) {
  if (!IsWindow(hwnd) || !Bind(hwnd)) return false;
  // An entry means that our procedure is still in the window's chain. Installing it again above
  // the procedure that covers it would make the two call each other without end.
  WNDPROC original = OriginalProcOf(hwnd);
  if (!original) {
    SetLastError(0);
    original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::SubclassProc)));
    // A window has a procedure, so null means the exchange failed, as it does for a window of
    // another process. The binding is undone so that the object can take another window.
    if (!original) {
      CHandleMap::Remove(hwnd, this);
      hwnd_ = nullptr;
      return false;
    }
    RememberOriginalProc(hwnd, original);
  }
  // else: an earlier object left our procedure in the chain; it serves this one.
  originalProc_ = original;
  subclassed_ = true;
  return true;
}

// A missing control gives a null handle, which SubclassWindow refuses.
bool CWnd::SubclassDlgItem(int id, HWND parent) { return SubclassWindow(GetDlgItem(parent, id)); }

// Hands the living window back to the caller. Clearing created_ ends this object's duty to destroy
// it. Null if the object was not subclassing.
HWND CWnd::UnsubclassWindow() {
  if (!subclassed_) return nullptr;
  const HWND hwnd = hwnd_;
  Unbind();
  created_ = false;
  return hwnd;
}

// The qualified call reaches this class's version even where a derived class has its own.
bool CWnd::BindSubclassed(HWND hwnd) { return CWnd::SubclassWindow(hwnd); }

// For using the helper methods on a window without taking its messages: the object is not entered
// in the handle map, so FromHandle does not lead to it. Ignored when the object already has a
// window.
void CWnd::Attach(HWND hwnd) {
  if (hwnd_) return;
  hwnd_ = hwnd;
  attachedOnly_ = hwnd != nullptr;
}

// Lets go only of an attached window; a bound one stays bound and the result is null.
HWND CWnd::Detach() {
  if (!attachedOnly_) return nullptr;
  const HWND hwnd = hwnd_;
  hwnd_ = nullptr;
  attachedOnly_ = false;
  return hwnd;
}

bool CWnd::DestroyWindow() {
  if (!hwnd_) return false;
  const HWND hwnd = hwnd_;
  if (attachedOnly_) {
    // An attached object gets no WM_NCDESTROY that would clear its handle, so it drops the handle
    // itself.
    Detach();
    return ::DestroyWindow(hwnd) != FALSE;
  }
  Enter();
  bool ok;
  if (kind_ == WndKind::MdiChild) {
    SendMessageW(GetParent(hwnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(hwnd), 0);
    // The reply to WM_MDIDESTROY does not tell success, so the window's existence is checked.
    ok = !IsWindow(hwnd);
  } else {
    ok = ::DestroyWindow(hwnd) != FALSE;
  }
  Leave();  // may delete this
  return ok;
}

// ---- window procedures ----

LRESULT CWnd::FailureResult(UINT msg) {
  // With -1 from WM_CREATE the system destroys the window and CreateWindowExW returns null, so an
  // exception in OnCreate makes CreateEx fail. For WM_NCCREATE the 0 below refuses the window as
  // well.
  if (msg == WM_CREATE) return -1;
  return 0;
}

LRESULT CWnd::FallbackProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, WndKind kind) {
  switch (kind) {
    case WndKind::MdiFrame:
      // The client window is looked up for each message among the direct children. Until it
      // exists, a null handle is passed.
      return DefFrameProcW(hwnd, FindWindowExW(hwnd, nullptr, L"MDICLIENT", nullptr), msg, wp, lp);
    case WndKind::MdiChild:
      return DefMDIChildProcW(hwnd, msg, wp, lp);
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

LRESULT CWnd::RouteToObject(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, WndKind kind) {
  CWnd* wnd = CHandleMap::Find(hwnd);
  // The first message of a window being created finds no entry in the map and claims the pending
  // object. Messages that come before WM_CREATE thus already reach the object.
  if (!wnd && t_pending) {
    CWnd* pending = t_pending;
    if (pending->Bind(hwnd)) {
      // Cleared at once, so that a child created from one of this window's handlers does not claim
      // the object too. It also tells CreateEx that no subclassing is needed.
      t_pending = nullptr;
      pending->kind_ = kind;
      wnd = pending;
    }
  }
  // A subclassed object takes the messages in front of the class procedure.
  if (!wnd || wnd->subclassed_) return FallbackProc(hwnd, msg, wp, lp, kind);
  return wnd->Dispatch(msg, wp, lp);
}

// Each kind has its own entry point, because the kind must be known from a window's first message
// on: it selects the default procedure.
LRESULT CALLBACK CWnd::PlainWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return RouteToObject(hwnd, msg, wp, lp, WndKind::Plain);
}

LRESULT CALLBACK CWnd::MdiFrameWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return RouteToObject(hwnd, msg, wp, lp, WndKind::MdiFrame);
}

LRESULT CALLBACK CWnd::MdiChildWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return RouteToObject(hwnd, msg, wp, lp, WndKind::MdiChild);
}

LRESULT CALLBACK CWnd::SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  CWnd* wnd = CHandleMap::Find(hwnd);
  if (wnd && wnd->subclassed_ && wnd->hwnd_ == hwnd) return wnd->Dispatch(msg, wp, lp);
  // Reached when our procedure is still in the chain but no object is subclassed to the window;
  // messages then pass straight through.
  const WNDPROC original = OriginalProcOf(hwnd);
  // The procedure was read before the entry goes, because the original must still receive
  // WM_NCDESTROY, the window's last message.
  if (msg == WM_NCDESTROY) ForgetOriginalProc(hwnd);
  return original ? CallWindowProcW(original, hwnd, msg, wp, lp) : DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT CWnd::CallOriginal(UINT msg, WPARAM wp, LPARAM lp) const {
  // CallWindowProcW is needed because the stored value may be a special handle for ANSI/Unicode
  // conversion instead of a plain function address. Valid only while subclassed_ is set; otherwise
  // originalProc_ is null.
  return CallWindowProcW(originalProc_, hwnd_, msg, wp, lp);
}

LRESULT CWnd::Dispatch(UINT msg, WPARAM wp, LPARAM lp) {
  const CRunningHandler running;
  Enter();
  // A handler may cause further messages to this same object. Each nested call puts the outer
  // message back, so a later Default in the outer handler passes on the right one.
  const CurrentMessage saved = current_;
  current_ = CurrentMessage{msg, wp, lp, true};
  LRESULT result = 0;
  // This message bypasses WindowProc, so a handler mapped for it is not called.
  if (msg == WM_NCDESTROY) {
    try {
      // Must come before Unbind, since Default needs the handle and the original procedure.
      result = Default();
    } catch (...) {
    }
    const HWND going = hwnd_;
    Unbind();
    // Handles are reused; nothing of this window may stay in the table.
    ForgetOriginalProc(going);
    // The application must not reach the object once it may be gone.
    if (AppMainWindow() == this) SetAppMainWindow(nullptr);
    // Only a mark; Leave acts on it when the last call on the object ends.
    releasePending_ = true;
  } else {
    // An exception must not travel through the system's code that called the window procedure, so
    // it is reported here and turned into a result.
    try {
      result = WindowProc(msg, wp, lp);
    } catch (const std::exception& e) {
      ReportException(e.what());
      result = FailureResult(msg);
    } catch (...) {
      ReportException("unknown exception");
      result = FailureResult(msg);
    }
  }
  // Must come before Leave, after which the object may no longer exist.
  current_ = saved;
  Leave();  // may delete this
  return result;
}

// Gives code that does not start from a message to this window the same protection as Dispatch:
// the handler count, the hold on the object and the exception barrier.
LRESULT CWnd::RunGuarded(UINT msg, const std::function<LRESULT()>& body, LRESULT failResult) {
  const CRunningHandler running;
  Enter();
  const CurrentMessage saved = current_;
  // Marked inactive, so a call to Default from the body returns 0 instead of passing on a message
  // that was never received.
  current_ = CurrentMessage{msg, 0, 0, false};
  // Stands when the body throws.
  LRESULT result = failResult;
  try {
    result = body();
  } catch (const std::exception& e) {
    ReportException(e.what());
  } catch (...) {
    ReportException("unknown exception");
  }
  current_ = saved;
  Leave();
  return result;
}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  // A mapped handler comes before the cracker for the same message, and the default procedure gets
  // what neither takes.
  if (const MapHandler handler = FindHandler(MapKind::Message, msg)) {
    MapCall call;
    call.wp = wp;
    call.lp = lp;
    return handler(*this, call);
  }
  if (Cracker cracker = FindCracker(msg)) return cracker(*this, wp, lp);
  return Default();
}

LRESULT CWnd::Default() {
  // Returns 0 outside a message and once the window is gone.
  if (!current_.active || !hwnd_) return 0;
  // The message goes on with the parameters it arrived with; changes a handler made to its own
  // arguments do not count.
  if (subclassed_) return CallOriginal(current_.msg, current_.wp, current_.lp);
  return DefWindowProcImpl(current_.msg, current_.wp, current_.lp);
}

LRESULT CWnd::DefWindowProcImpl(UINT msg, WPARAM wp, LPARAM lp) { return FallbackProc(hwnd_, msg, wp, lp, kind_); }

bool CWnd::PreTranslateMessage(MSG&) { return false; }

// ---- registration without member functions ----

void CWnd::MapMessage(UINT msg, std::function<LRESULT(WPARAM, LPARAM)> fn) {
  MapHandler::Own own;
  // An empty function stays an empty handler. Wrapped in a lambda it would look like a real one
  // and throw when called.
  if (fn) own = [fn = std::move(fn)](const MapCall& call) { return fn(call.wp, call.lp); };
  RegisterOwn({MapKind::Message, msg, msg, 0}, std::move(own));
}

void CWnd::MapControl(UINT controlId, UINT code, std::function<void()> fn) {
  MapHandler::Own own;
  if (fn) own = [fn = std::move(fn)](const MapCall&) -> LRESULT {
    fn();
    return 0;
  };
  RegisterOwn({MapKind::Control, controlId, controlId, code}, std::move(own));
}

void CWnd::MapNotify(UINT controlId, UINT code, std::function<void(NMHDR&, LRESULT&)> fn) {
  MapHandler::Own own;
  if (fn) own = [fn = std::move(fn)](const MapCall& call) -> LRESULT {
    // OnNotify and OnChildNotify fill in both pointers before they call a notification handler.
    fn(*call.nm, *call.result);
    return 0;
  };
  RegisterOwn({MapKind::Notify, controlId, controlId, code}, std::move(own));
}

// ---- commands, notifications, reflection ----

CWnd* CWnd::ReflectTarget(HWND child) const {
  if (!child || child == hwnd_) return nullptr;
  CWnd* wnd = FromHandle(child);
  // A window can report to one that is not its parent, as a toolbar does after SetOwner. Only a
  // direct child gets its messages reflected.
  if (!wnd || GetParent(child) != hwnd_) return nullptr;
  return wnd;
}

bool CWnd::OnCommand(WPARAM wp, LPARAM lp) {
  // Example: an accelerator for command 100 arrives as 0x00010064 without a control, so the id is
  // 100 and the code 1.
  const UINT id = LOWORD(wp);
  const UINT code = HIWORD(wp);
  const HWND control = reinterpret_cast<HWND>(lp);
  if (control) {
    if (CWnd* child = ReflectTarget(control)) {
      LRESULT ignored = 0;
      // The control's own object is asked first, then this window's map, and only then does a
      // click travel the command route. The first that handles it ends the search.
      if (child->OnChildNotify(WM_COMMAND, wp, lp, &ignored)) return true;
    }
    if (const MapHandler handler = FindHandler(MapKind::Control, id, code)) {
      MapCall call;
      call.id = id;
      handler(*this, call);
      return true;
    }
    // A button click (and a toolbar button) is a command like a menu item.
    if (code != BN_CLICKED) return false;
  } else if (code > 1) {
    return false;  // neither menu (0) nor accelerator (1)
  }
  if (id >= ids::kFirstSystemCommand) return false;
  return RouteCommand(id, CmdMode::Execute, nullptr);
}

bool CWnd::OnNotify(WPARAM, LPARAM lp, LRESULT* result) {
  NMHDR& nm = *reinterpret_cast<NMHDR*>(lp);
  if (CWnd* child = ReflectTarget(nm.hwndFrom)) {
    if (child->OnChildNotify(WM_NOTIFY, nm.idFrom, lp, result)) return true;
  }
  const UINT id = static_cast<UINT>(nm.idFrom);
  // The result is preset to 0, so a handler writes to it only when the control should get another
  // answer.
  if (const MapHandler handler = FindHandler(MapKind::Notify, id, nm.code)) {
    *result = 0;
    MapCall call;
    call.id = id;
    call.nm = &nm;
    call.result = result;
    handler(*this, call);
    return true;
  }
  return false;
}

// Runs on the child's object, called by the parent. True ends the matter; false lets the parent
// try its own handler.
bool CWnd::OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
  switch (msg) {
    case WM_COMMAND:
      if (const MapHandler handler = FindHandler(MapKind::ReflectedControl, HIWORD(wp))) {
        MapCall call;
        call.id = LOWORD(wp);
        return handler(*this, call) != 0;
      }
      return false;
    case WM_NOTIFY: {
      NMHDR& nm = *reinterpret_cast<NMHDR*>(lp);
      if (const MapHandler handler = FindHandler(MapKind::ReflectedNotify, nm.code)) {
        MapCall call;
        call.id = static_cast<UINT>(nm.idFrom);
        call.nm = &nm;
        call.result = result;
        return handler(*this, call) != 0;
      }
      return false;
    }
    case WM_DRAWITEM:
      if (!ReflectDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp))) return false;
      *result = TRUE;
      return true;
    case WM_MEASUREITEM:
      if (!ReflectMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lp))) return false;
      *result = TRUE;
      return true;
    default:
      // The WM_CTLCOLOR messages are numbered in a row, 0x0132 to 0x0138, so one range check
      // covers them.
      if (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) {
        HBRUSH brush = ReflectCtlColor(reinterpret_cast<HDC>(wp), msg);
        // No brush means the child leaves its colours to the parent.
        if (!brush) return false;
        *result = reinterpret_cast<LRESULT>(brush);
        return true;
      }
      return false;
  }
}

// The defaults for the three reflected drawing messages decline, so the parent handles them unless
// a derived class overrides.
bool CWnd::ReflectDrawItem(const DRAWITEMSTRUCT&) { return false; }
bool CWnd::ReflectMeasureItem(MEASUREITEMSTRUCT&) { return false; }
HBRUSH CWnd::ReflectCtlColor(HDC, UINT) { return nullptr; }

// ---- default handlers ----

int CWnd::OnCreate(CREATESTRUCTW&) { return static_cast<int>(Default()); }
// These defaults pass the current message on, so an override keeps the standard behaviour by
// calling the base version.
void CWnd::OnDestroy() { Default(); }
// The standard reaction to WM_CLOSE destroys the window; an override keeps it open by not calling
// this.
void CWnd::OnClose() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
// An override that does not call this must use BeginPaint and EndPaint, or the area stays invalid
// and WM_PAINT keeps coming.
void CWnd::OnPaint() { Default(); }
bool CWnd::OnEraseBkgnd(HDC) { return Default() != 0; }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnSetFocus(HWND) { Default(); }
void CWnd::OnKillFocus(HWND) { Default(); }
void CWnd::OnLButtonDown(UINT, POINT) { Default(); }
void CWnd::OnLButtonUp(UINT, POINT) { Default(); }
void CWnd::OnLButtonDblClk(UINT, POINT) { Default(); }
void CWnd::OnRButtonDown(UINT, POINT) { Default(); }
void CWnd::OnRButtonUp(UINT, POINT) { Default(); }
void CWnd::OnMouseMove(UINT, POINT) { Default(); }
bool CWnd::OnMouseWheel(UINT, short, POINT) { return Default() != 0; }
void CWnd::OnCaptureChanged(HWND) { Default(); }
bool CWnd::OnSetCursor(HWND, UINT, UINT) { return Default() != 0; }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnVScroll(UINT, UINT, HWND) { Default(); }
void CWnd::OnHScroll(UINT, UINT, HWND) { Default(); }
void CWnd::OnContextMenu(HWND, POINT) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnInitMenuPopup(HMENU, UINT, bool) { Default(); }
void CWnd::OnMenuSelect(UINT, UINT, HMENU) { Default(); }
void CWnd::OnShowWindow(bool, UINT) { Default(); }
void CWnd::OnDrawItem(int, DRAWITEMSTRUCT&) { Default(); }
void CWnd::OnMeasureItem(int, MEASUREITEMSTRUCT&) { Default(); }
HBRUSH CWnd::OnCtlColor(HDC, HWND, UINT) { return reinterpret_cast<HBRUSH>(Default()); }

// ---- helpers ----

LRESULT CWnd::Send(UINT msg, WPARAM wp, LPARAM lp) const { return SendMessageW(hwnd_, msg, wp, lp); }

bool CWnd::Post(UINT msg, WPARAM wp, LPARAM lp) const { return PostMessageW(hwnd_, msg, wp, lp) != FALSE; }

std::string WindowText(HWND hwnd) {
  if (!hwnd) return {};
  const int length = GetWindowTextLengthW(hwnd);
  if (length <= 0) return {};
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
  // The length reported above may exceed the real one, so the number of characters copied decides.
  // The extra element holds the terminator.
  const int got = GetWindowTextW(hwnd, buffer.data(), length + 1);
  return Narrow(std::wstring_view(buffer.data(), static_cast<size_t>(got > 0 ? got : 0)));
}

void SetScrollBar(HWND hwnd, int bar, int min, int max, UINT page, int pos) {
  if (!hwnd) return;
  SCROLLINFO now{};
  now.cbSize = sizeof(now);
  now.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  // Unchanged values end here, which saves a redraw of the bar.
  if (GetScrollInfo(hwnd, bar, &now) && now.nMin == min && now.nMax == max && now.nPage == page && now.nPos == pos)
    return;
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = min;
  si.nMax = max;
  si.nPage = page;
  si.nPos = pos;
  // The system limits the position to max - page + 1: with a range of 0 to 99 and a page of 10,
  // the last position is 90.
  SetScrollInfo(hwnd, bar, &si, TRUE);
}

std::string CWnd::GetText() const { return WindowText(hwnd_); }

void CWnd::SetText(const std::string& text) { SetWindowTextW(hwnd_, Widen(text).c_str()); }

int CWnd::GetId() const { return GetDlgCtrlID(hwnd_); }

HWND CWnd::GetItem(int id) const { return GetDlgItem(hwnd_, id); }

std::string CWnd::GetItemText(int id) const { return WindowText(GetItem(id)); }

void CWnd::SetItemText(int id, const std::string& text) { SetDlgItemTextW(hwnd_, id, Widen(text).c_str()); }

HWND CWnd::GetParentHwnd() const { return GetParent(hwnd_); }

RECT CWnd::ClientRect() const {
  RECT rc{};
  GetClientRect(hwnd_, &rc);
  return rc;
}

RECT CWnd::RectInParent() const {
  RECT rc{};
  GetWindowRect(hwnd_, &rc);
  // Two points are taken as one rectangle, so left and right stay in order in a mirrored parent.
  // Without a parent the result stays in screen coordinates.
  MapWindowPoints(HWND_DESKTOP, GetParent(hwnd_), reinterpret_cast<POINT*>(&rc), 2);
  return rc;
}

void CWnd::MoveWindow(const RECT& rect, bool repaint) {
  ::MoveWindow(hwnd_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint ? TRUE : FALSE);
}

void CWnd::ShowWindow(int cmd) { ::ShowWindow(hwnd_, cmd); }

// Looks at this window's own style bit, so a window inside a hidden parent can still count as
// visible.
bool CWnd::IsVisible() const { return (Style() & WS_VISIBLE) != 0; }

void CWnd::EnableWindow(bool on) { ::EnableWindow(hwnd_, on ? TRUE : FALSE); }

bool CWnd::IsEnabled() const { return IsWindowEnabled(hwnd_) != FALSE; }

void CWnd::Invalidate(bool erase) { InvalidateRect(hwnd_, nullptr, erase ? TRUE : FALSE); }

void CWnd::UpdateWindow() { ::UpdateWindow(hwnd_); }

DWORD CWnd::Style() const { return static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)); }

DWORD CWnd::ExStyle() const { return static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE)); }

void CWnd::ModifyStyle(DWORD remove, DWORD add) {
  // Removal comes first, so a bit named in both ends up set: 0x5 with 0x4 removed and 0x6 added
  // gives 0x7. Changes to the frame show only after SetWindowPos with SWP_FRAMECHANGED.
  SetWindowLongPtrW(hwnd_, GWL_STYLE, static_cast<LONG_PTR>((Style() & ~remove) | add));
}

void CWnd::ModifyStyleEx(DWORD remove, DWORD add) {
  SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, static_cast<LONG_PTR>((ExStyle() & ~remove) | add));
}

HFONT CWnd::GetFont() const { return reinterpret_cast<HFONT>(Send(WM_GETFONT)); }

void CWnd::SetFont(HFONT font, bool redraw) { Send(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw ? TRUE : FALSE); }


namespace {
// Used on the user-interface thread only.
CWnd* g_mainWindow = nullptr;
}  // namespace

// Null until a main window is set, and again after its WM_NCDESTROY, when Dispatch clears it.
CWnd* AppMainWindow() { return g_mainWindow; }

void SetAppMainWindow(CWnd* wnd) { g_mainWindow = wnd; }

HINSTANCE ModuleInstance() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

std::wstring RegisterWindowClass(UINT style, HCURSOR cursor, HBRUSH background, HICON icon, WndKind kind) {
  static std::mutex lock;
  static std::set<std::wstring> registered;
  wchar_t name[96];
  // The name carries every property of the class, so equal requests share one class and different
  // ones cannot collide.
  std::swprintf(name, sizeof(name) / sizeof(name[0]), L"Lumidar:%x:%p:%p:%p:%d", style,
                static_cast<void*>(cursor), static_cast<void*>(background), static_cast<void*>(icon),
                static_cast<int>(kind));
  // Held from the lookup to the insertion, so two threads cannot both register the same class.
  std::lock_guard<std::mutex> guard(lock);
  if (registered.count(name)) return name;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = style;
  switch (kind) {
    case WndKind::MdiFrame: wc.lpfnWndProc = &CWnd::MdiFrameWndProc; break;
    case WndKind::MdiChild: wc.lpfnWndProc = &CWnd::MdiChildWndProc; break;
    default: wc.lpfnWndProc = &CWnd::PlainWndProc; break;
  }
  wc.hInstance = ModuleInstance();
  wc.hCursor = cursor;
  wc.hbrBackground = background;
  wc.hIcon = icon;
  wc.lpszClassName = name;
  // A class that already exists under this name has the same properties and will do. Other
  // failures give an empty name.
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return {};
  registered.insert(name);
  return name;
}

std::wstring DefaultWindowClass() {
  // Without CS_DBLCLKS the window would get no double-click messages. System colours are passed as
  // a brush by index plus one, so that index 0 differs from no brush.
  return RegisterWindowClass(CS_DBLCLKS, LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)),
                             reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)), nullptr);
}

}  // namespace fw
