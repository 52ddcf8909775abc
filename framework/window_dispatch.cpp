// The table that unpacks each standard message into its virtual handler.
#include <unordered_map>

#include "framework/window.h"

namespace fw {
namespace {

// The casts to short keep the sign: a low word of 0xFFF6 becomes -10, not 65526. Negative
// coordinates occur while the mouse is captured outside the client area and on monitors left of or
// above the primary one.
POINT PointOf(LPARAM lp) { return POINT{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))}; }

}  // namespace

// Returns the unpacking function for a message, or nullptr when the table has no entry for it. The
// table is built once, on the first call, and only read afterwards. The lambdas capture nothing,
// so they convert to plain Cracker pointers, and the object arrives as an argument; standing
// inside a member of CWnd, they may call its protected handlers.
CWnd::Cracker CWnd::FindCracker(UINT msg) {
  static const std::unordered_map<UINT, Cracker> table = [] {
    std::unordered_map<UINT, Cracker> t;
    t[WM_CREATE] = [](CWnd& w, WPARAM, LPARAM lp) -> LRESULT {
      // The handler's value goes back to Windows unchanged: -1 makes the window creation fail, 0
      // lets it continue.
      return w.OnCreate(*reinterpret_cast<CREATESTRUCTW*>(lp));
    };
    t[WM_DESTROY] = [](CWnd& w, WPARAM, LPARAM) -> LRESULT {
      w.OnDestroy();
      return 0;
    };
    t[WM_CLOSE] = [](CWnd& w, WPARAM, LPARAM) -> LRESULT {
      w.OnClose();
      return 0;
    };
    t[WM_SIZE] = [](CWnd& w, WPARAM wp, LPARAM lp) -> LRESULT {
      w.OnSize(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp));
      return 0;
    };
    t[WM_PAINT] = [](CWnd& w, WPARAM, LPARAM) -> LRESULT {
      w.OnPaint();
      return 0;
    };
    t[WM_ERASEBKGND] = [](CWnd& w, WPARAM wp, LPARAM) -> LRESULT {
      // A nonzero result tells Windows that the background is erased; with 0 it stays marked for
      // erasing at the next BeginPaint.
      return w.OnEraseBkgnd(reinterpret_cast<HDC>(wp)) ? 1 : 0;
    };
    t[WM_TIMER] = [](CWnd& w, WPARAM wp, LPARAM) -> LRESULT {
      w.OnTimer(wp);
      return 0;
    };
    t[WM_SETFOCUS] = [](CWnd& w, WPARAM wp, LPARAM) -> LRESULT {
      w.OnSetFocus(reinterpret_cast<HWND>(wp));
      return 0;
    };
    t[WM_KILLFOCUS] = [](CWnd& w, WPARAM wp, LPARAM) -> LRESULT {
      w.OnKillFocus(reinterpret_cast<HWND>(wp));
      return 0;
    };
    t[WM_LBUTTONDOWN] = [](CWnd& w, WPARAM wp, LPARAM lp) -> LRESULT {
      w.OnLButtonDown(static_cast<UINT>(wp), PointOf(lp));
      return 0;
    };
    t[WM_LBUTTONUP] = [](CWnd& w, WPARAM wp, LPARAM lp) -> LRESULT {
      w.OnLButtonUp(static_cast<UINT>(wp), PointOf(lp));
      return 0;
    };
    t[WM_LBUTTONDBLCLK] = [](CWnd& w, WPARAM wp, LPARAM lp) -> LRESULT {
      w.OnLButtonDblClk(static_cast<UINT>(wp), PointOf(lp));
      return 0;
    };
    t[WM_RBUTTONDOWN] = [](CWnd& w, WPARAM wp, LPARAM lp) -> LRESULT {
      w.OnRButtonDown(static_cast<UINT>(wp), PointOf(lp));
      return 0;
    };
    t[WM_RBUTTONUP] = [](CWnd& w, WPARAM wp, LPARAM lp) -> LRESULT {
      w.OnRButtonUp(static_cast<UINT>(wp), PointOf(lp));
      return 0;
    };
    t[WM_MOUSEMOVE] = [](CWnd& w, WPARAM wp, LPARAM lp) -> LRESULT {
      w.OnMouseMove(static_cast<UINT>(wp), PointOf(lp));
      return 0;
    };
    t[WM_MOUSEWHEEL] = [](CWnd& w, WPARAM wp, LPARAM lp) -> LRESULT {
      // The high word is signed as well: 0xFF88 is -120, one notch towards the user. Unlike the
      // button messages, the point is in screen coordinates.
      return w.OnMouseWheel(LOWORD(wp), static_cast<short>(HIWORD(wp)), PointOf(lp)) ? 1 : 0;
    };
    t[WM_CAPTURECHANGED] = [](CWnd& w, WPARAM, LPARAM lp) -> LRESULT {
      w.OnCaptureChanged(reinterpret_cast<HWND>(lp));
      return 0;
    };
    t[WM_SETCURSOR] = [](CWnd& w, WPARAM wp, LPARAM lp) -> LRESULT {
      // TRUE ends the cursor processing here, so a handler that set its own cursor must return
      // true or the default may replace it.
      return w.OnSetCursor(reinterpret_cast<HWND>(wp), LOWORD(lp), HIWORD(lp)) ? TRUE : FALSE;
    };
    t[WM_KEYDOWN] = [](CWnd& w, WPARAM wp, LPARAM lp) -> LRESULT {
      // The flags are the upper half of lParam, so its bits move down by 16: the previous key
      // state, bit 30, is tested as 0x4000.
      w.OnKeyDown(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp));
      return 0;
    };
    t[WM_CHAR] = [](CWnd& w, WPARAM wp, LPARAM lp) -> LRESULT {
      w.OnChar(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp));
      return 0;
    };
    t[WM_GETDLGCODE] = [](CWnd& w, WPARAM, LPARAM) -> LRESULT { return w.OnGetDlgCode(); };
    t[WM_VSCROLL] = [](CWnd& w, WPARAM wp, LPARAM lp) -> LRESULT {
      // The position holds 16 bits and means something only for the thumb codes. The window handle
      // is null when the window's own scroll bar sent the message.
      w.OnVScroll(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp));
      return 0;
    };
    t[WM_HSCROLL] = [](CWnd& w, WPARAM wp, LPARAM lp) -> LRESULT {
      w.OnHScroll(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp));
      return 0;
    };
    t[WM_CONTEXTMENU] = [](CWnd& w, WPARAM wp, LPARAM lp) -> LRESULT {
      // From the keyboard lParam is -1, which arrives as the point (-1, -1); a handler has to pick
      // a position itself then.
      w.OnContextMenu(reinterpret_cast<HWND>(wp), PointOf(lp));
      return 0;
    };
    t[WM_SYSCOMMAND] = [](CWnd& w, WPARAM wp, LPARAM lp) -> LRESULT {
      // The id is passed unmasked. Windows uses its low four bits internally, so a handler
      // compares id & 0xFFF0 with the SC_ values.
      w.OnSysCommand(static_cast<UINT>(wp), lp);
      return 0;
    };
    t[WM_INITMENUPOPUP] = [](CWnd& w, WPARAM wp, LPARAM lp) -> LRESULT {
      w.OnInitMenuPopup(reinterpret_cast<HMENU>(wp), LOWORD(lp), HIWORD(lp) != 0);
      return 0;
    };
    t[WM_MENUSELECT] = [](CWnd& w, WPARAM wp, LPARAM lp) -> LRESULT {
      w.OnMenuSelect(LOWORD(wp), HIWORD(wp), reinterpret_cast<HMENU>(lp));
      return 0;
    };
    t[WM_SHOWWINDOW] = [](CWnd& w, WPARAM wp, LPARAM lp) -> LRESULT {
      w.OnShowWindow(wp != 0, static_cast<UINT>(lp));
      return 0;
    };
    t[WM_COMMAND] = [](CWnd& w, WPARAM wp, LPARAM lp) -> LRESULT { return w.OnCommand(wp, lp) ? 0 : w.Default(); };
    t[WM_NOTIFY] = [](CWnd& w, WPARAM wp, LPARAM lp) -> LRESULT {
      LRESULT result = 0;
      // The result counts only when the handler reports the notification as taken; otherwise the
      // value of the default processing is returned.
      if (w.OnNotify(wp, lp, &result)) return result;
      return w.Default();
    };
    t[WM_DRAWITEM] = [](CWnd& w, WPARAM wp, LPARAM lp) -> LRESULT {
      auto& dis = *reinterpret_cast<DRAWITEMSTRUCT*>(lp);
      // For a menu hwndItem holds a menu handle, not a window, so it must not be used to look up a
      // child.
      if (dis.CtlType != ODT_MENU) {
        if (CWnd* child = w.ReflectTarget(dis.hwndItem)) {
          LRESULT result = 0;
          // A child that takes the message also decides the result; otherwise this window's own
          // OnDrawItem gets its turn.
          if (child->OnChildNotify(WM_DRAWITEM, wp, lp, &result)) return result;
        }
      }
      w.OnDrawItem(static_cast<int>(wp), dis);
      return TRUE;
    };
    t[WM_MEASUREITEM] = [](CWnd& w, WPARAM wp, LPARAM lp) -> LRESULT {
      auto& mis = *reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      if (mis.CtlType != ODT_MENU) {
        // This structure carries no window handle, so the control is found by its id among the
        // children.
        if (CWnd* child = w.ReflectTarget(GetDlgItem(w.hwnd_, static_cast<int>(mis.CtlID)))) {
          LRESULT result = 0;
          if (child->OnChildNotify(WM_MEASUREITEM, wp, lp, &result)) return result;
        }
      }
      w.OnMeasureItem(static_cast<int>(wp), mis);
      return TRUE;
    };
    const Cracker ctlColor = [](CWnd& w, WPARAM wp, LPARAM lp) -> LRESULT {
      const HWND control = reinterpret_cast<HWND>(lp);
      // A cracker is not told its message, and this one serves several, so the number comes from
      // current_. That must already describe the message being handled when the cracker runs.
      const UINT msg = w.current_.msg;
      if (CWnd* child = w.ReflectTarget(control)) {
        LRESULT result = 0;
        if (child->OnChildNotify(msg, wp, lp, &result)) return result;
      }
      // The brush handle itself is the message result; Windows paints the control's background
      // with it.
      return reinterpret_cast<LRESULT>(w.OnCtlColor(reinterpret_cast<HDC>(wp), control, msg));
    };
    // The colour messages are consecutive, 0x0132 to 0x0138, so the loop gives all seven the same
    // cracker.
    for (UINT m = WM_CTLCOLORMSGBOX; m <= WM_CTLCOLORSTATIC; ++m) t[m] = ctlColor;
    return t;
  }();
  auto it = table.find(msg);
  return it == table.end() ? nullptr : it->second;
}

}  // namespace fw
