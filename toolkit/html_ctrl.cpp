/*
 * Shows markup in an owner-drawn button by laying it out into a page bitmap and copying the
 * visible part from it. DrawItem compares the window text with the cached one and calls Layout
 * when they differ or layoutValid_ is false; a new size or background only clears that flag.
 * Layout also sets the hot areas and the scroll range, which HitTest and OnVScroll use afterwards.
 * Clicks go through HitTest to a web link, a mail link or the button's own handling.
 */
#include "toolkit/html_ctrl.h"

#include <algorithm>

#include "framework/resources.h"
#include "framework/win_app.h"
#include "toolkit/gdi_measurer.h"
#include "toolkit/web_link.h"

namespace {

constexpr int kPointSize = 8;
UINT g_handCursorId = 0;

}  // namespace

CHtmlCtrl::CHtmlCtrl() = default;

CHtmlCtrl::~CHtmlCtrl() = default;

void CHtmlCtrl::SetHandCursorId(UINT id) { g_handCursorId = id; }

bool CHtmlCtrl::BindToTemplateControl(HWND control) {
  if (!SubclassWindow(control)) return false;
  SetAutoDelete(true);
  return true;
}

void CHtmlCtrl::SetText(const std::string& utf8) { CWnd::SetText(utf8); }

void CHtmlCtrl::SetBackgroundColor(COLORREF colour) {
  background_ = colour;
  layoutValid_ = false;
}

int CHtmlCtrl::HitTest(POINT client) const {
  if (!layoutValid_) return -1;
  // Hot areas are in page coordinates: a click at y = 30 with the page scrolled by 120 is looked
  // up at 150.
  const POINT pt{client.x, client.y + scrollPos_};
  for (int slot = 0; slot < markup::kLinkSlots; ++slot) {
    const markup::HotArea& area = hotAreas_.slots[slot];
    // The used slots come first, so the first empty one ends the search.
    if (area.kind == markup::kHotNone) break;
    if (area.rect.Contains(pt.x, pt.y)) return slot;
  }
  return -1;
}

void CHtmlCtrl::ShowHandCursor() const {
  HCURSOR hand = g_handCursorId != 0 ? LoadCursorW(fw::ResourceInstance(), MAKEINTRESOURCEW(g_handCursorId)) : nullptr;
  if (!hand) hand = LoadCursorW(nullptr, IDC_HAND);
  SetCursor(hand);
}

void CHtmlCtrl::Layout(HDC reference, int width, int height) {
  scrollPos_ = 0;
  layoutValid_ = false;
  if (width > 0 && height > 0) {
    HtmlView view;
    view.background = background_;
    view.imageList = images_.Handle();
    view.imageWidth = imageWidth_;
    view.headerBitmap = headerBitmap_;
    // Measuring pass: how tall the page must be for this width.
    int pageHeight = height;
    if (HDC measureDc = CreateCompatibleDC(reference)) {
      {
        // The inner block destroys the measurer before DeleteDC, as the device context has to
        // outlive it.
        CGdiMarkupMeasurer measurer(measureDc);
        markup::LayoutOptions options;
        options.noBackground = true;
        options.pointSize = kPointSize;
        options.imageWidth = imageWidth_;
        const markup::MarkupLayout measured =
            markup::LayoutMarkup(cachedText_, geo::Rect{0, 0, width, height}, measurer, options);
        // At least the client height, so the background fills the view below a short text.
        pageHeight = std::max(measured.bottom, height);
      }
      DeleteDC(measureDc);
    }
    if (page_.Create(width, pageHeight, reference)) {
      DrawHtml(page_.Dc(), RECT{0, 0, width, pageHeight}, cachedText_, false, kPointSize, view, &hotAreas_);
      content_ = RECT{0, 0, width, pageHeight};
      layoutValid_ = true;
    }
  }
  if (!layoutValid_) {
    page_.Destroy();
    content_ = RECT{};
    hotAreas_ = HtmlHotAreas();
  }
  // A page of 500 in a client of 200 gives 300, a page that just fills the client 0. A failed
  // layout has height 0 and also ends at 0.
  scrollMax_ = std::max(0, ContentHeight() - height);
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = scrollMax_;
  // With a page of 1 the thumb can reach nMax itself, and Windows hides the bar when nMax is 0.
  info.nPage = 1;
  info.nPos = std::min(scrollPos_, scrollMax_);
  SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CHtmlCtrl::DrawItem(const DRAWITEMSTRUCT& dis) {
  std::string text = GetText();
  // cachedText_ holds the text after this step, so it must come before the comparison.
  std::replace(text.begin(), text.end(), '\n', ' ');
  if (text != cachedText_ || !layoutValid_) {
    cachedText_ = text;
    // Showing or hiding the scroll bar changes the client width, which
    // invalidates the layout once more.
    for (int pass = 0; pass < 2; ++pass) {
      // Two passes at most: if a bar 17 pixels wide appears, a width of 200 becomes 183 and the
      // second pass lays out for that.
      const RECT before = ClientRect();
      Layout(dis.hDC, before.right - before.left, before.bottom - before.top);
      const RECT after = ClientRect();
      if (after.right == before.right && after.bottom == before.bottom) break;
    }
  }
  if (!layoutValid_) return;
  const RECT client = ClientRect();
  BitBlt(dis.hDC, 0, 0, client.right - client.left, client.bottom - client.top, page_.Dc(), 0, scrollPos_, SRCCOPY);
}

void CHtmlCtrl::OnSize(UINT, int, int) {
  layoutValid_ = false;
  Default();
}

void CHtmlCtrl::OnVScroll(UINT code, UINT pos, HWND) {
  int next = scrollPos_;
  bool handled = true;
  switch (code) {
    case SB_LINEUP:
      if (next > 0) --next;
      break;
    case SB_LINEDOWN:
      if (next < scrollMax_) ++next;
      break;
    case SB_PAGEUP:
      if (next > 0) next = std::max(0, next - PageStep());
      break;
    case SB_PAGEDOWN:
      if (next < scrollMax_) next = std::min(scrollMax_, next + PageStep());
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      next = static_cast<int>(pos);
      // The message carries only 16 bits of the position.
      if (scrollMax_ > 0xFFFF) {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_TRACKPOS;
        if (GetScrollInfo(Handle(), SB_VERT, &info)) next = info.nTrackPos;
      }
      next = std::clamp(next, 0, scrollMax_);
      break;
    }
    default:
      handled = false;
      break;
  }
  if (handled) {
    scrollPos_ = next;
    SetScrollPos(Handle(), SB_VERT, scrollPos_, TRUE);
    Invalidate(false);
    // Paints at once, so the text follows while the thumb is dragged.
    UpdateWindow();
  }
  Default();
}

void CHtmlCtrl::OnMouseMove(UINT, POINT pt) {
  if (HitTest(pt) >= 0) ShowHandCursor();
}

bool CHtmlCtrl::OnSetCursor(HWND hwnd, UINT hitTest, UINT mouseMsg) {
  if (hitTest == HTCLIENT) {
    POINT pt{};
    GetCursorPos(&pt);
    ScreenToClient(Handle(), &pt);
    if (HitTest(pt) >= 0) {
      ShowHandCursor();
      // True ends the handling here; the default handling could put another cursor back.
      return true;
    }
  }
  return fw::COwnerDrawButton::OnSetCursor(hwnd, hitTest, mouseMsg);
}

void CHtmlCtrl::OnLButtonDown(UINT, POINT pt) {
  clickedButton_ = -1;
  const int slot = HitTest(pt);
  if (slot < 0) {
    Default();
    return;
  }
  ShowHandCursor();
  const markup::HotArea& area = hotAreas_.slots[slot];
  switch (area.kind) {
    case markup::kHotWebLink:
      // Links return without Default, so the button's own handling does not see the click.
      OnWebLink(area.text);
      return;
    case markup::kHotMailLink:
      OnMailLink(area.text);
      return;
    default:
      // A markup button: the button's own handling tells the parent.
      clickedButton_ = slot;
      // Runs after clickedButton_ is set, so the parent can ask for the slot when it is told.
      Default();
      return;
  }
}

void CHtmlCtrl::OnDestroy() {
  images_.Destroy();
  page_.Destroy();
  layoutValid_ = false;
  Default();
}

void CHtmlCtrl::OnWebLink(const std::string& link) { OpenWebLink(GetAncestor(Handle(), GA_ROOT), link); }

void CHtmlCtrl::OnMailLink(const std::string& addresses) {
  HWND parent = nullptr;
  if (fw::CWinApp* app = fw::CWinApp::Current()) {
    if (fw::CWnd* main = app->MainWindow()) parent = main->Handle();
  }
  // The application's main window is preferred as parent; without one it is the root window of
  // this control.
  SendMailTo(parent ? parent : GetAncestor(Handle(), GA_ROOT), addresses);
}
