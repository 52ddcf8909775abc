/*
 * Builds, lays out and draws a modal message box whose text is markup. The window size depends on
 * the text, the buttons and the screen, so OnInitDialog creates the buttons, measures the text and
 * then places everything. The icon position and text rectangle it stores are what OnEraseBkgnd
 * draws with. The box ends through EndDialog with a button id, called from OnOK, OnCancel or the
 * commands mapped in the constructor.
 */
#include "plexoro/html_box_dlg.h"

#include <algorithm>
#include <utility>

#include "framework/dialog_template.h"
#include "framework/memory_bitmap.h"
#include "framework/text.h"
#include "markup/markup_layout.h"
#include "markup/markup_plain_text.h"
#include "toolkit/draw_html.h"
#include "toolkit/gdi_measurer.h"
#include "toolkit/html_message_box.h"

namespace {

constexpr int kPointSize = 8;
// Text block width limits in pixels, before the screen is taken into account.
constexpr int kMinTextWidth = 180;
constexpr int kMaxTextWidth = 420;
// Wide enough that only explicit breaks end a line when measuring.
constexpr int kMeasureWidth = 4000;

// The 200 by 80 size is provisional, since OnInitDialog sets the final one; the buttons come from
// CreateButtons, not from the template.
std::vector<BYTE> BoxTemplate(HWND owner) {
  fw::CDialogTemplate t(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 200, 80, MessageBoxCaption(owner));
  return t.Bytes();
}

// The width the text needs with breaks only where the markup asks for them.
int NaturalTextWidth(HDC dc, const std::string& markup) {
  CGdiMarkupMeasurer measurer(dc);
  markup::LayoutOptions options;
  options.noBackground = true;
  options.pointSize = kPointSize;
  const markup::MarkupLayout layout =
      markup::LayoutMarkup(markup, geo::Rect{0, 0, kMeasureWidth, 100000}, measurer, options);
  int right = 0;
  for (const markup::DisplayItem& item : layout.items) {
    // Right-aligned items are skipped because they sit against the far edge of the 4000 pixel
    // measuring width and would push the box to its maximum width.
    if (item.kind == markup::ItemKind::kText && !item.alignRight) right = std::max(right, item.x + item.width);
  }
  return right + 3;  // the layout's right margin
}

RECT WorkAreaNear(HWND owner) {
  HMONITOR monitor = owner ? MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST)
                           : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (monitor && GetMonitorInfoW(monitor, &info)) return info.rcWork;
  RECT r{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return r;
}

}  // namespace

CHtmlBoxDlg::CHtmlBoxDlg(const std::string& markup, UINT flags, COLORREF colour, std::string picturePath, HWND owner)
    : fw::CDialog(BoxTemplate(owner), owner),
      markup_(markup::LineEndsToBreaks(markup)),
      flags_(flags),
      colour_(colour),
      picturePath_(std::move(picturePath)),
      spec_(ButtonsForFlags(flags)) {
  for (const BoxButton& button : spec_.buttons) {
    // IDOK and IDCANCEL are left to OnOK and OnCancel; each other id gets a command that ends the
    // dialog with that id as the result.
    if (button.id == IDOK || button.id == IDCANCEL) continue;
    const int id = button.id;
    MapCommand(static_cast<UINT>(id), [this, id] { EndDialog(id); });
  }
}

bool CHtmlBoxDlg::HasButton(int id) const {
  return std::any_of(spec_.buttons.begin(), spec_.buttons.end(), [id](const BoxButton& b) { return b.id == id; });
}

// Creates the buttons in a row from the client origin and reports the row's size, so that
// OnInitDialog can centre it later. Sizes start as dialog units and follow the dialog font: three
// buttons take 3 * 50 + 2 * 4 = 158 units.
void CHtmlBoxDlg::CreateButtons(int& rowWidth, int& buttonHeight) {
  RECT unit{0, 0, 50, 14};
  MapDialogRect(Handle(), &unit);
  RECT gapUnit{0, 0, 4, 0};
  MapDialogRect(Handle(), &gapUnit);
  const int width = unit.right;
  const int gap = gapUnit.right;
  buttonHeight = unit.bottom;
  const auto count = static_cast<int>(spec_.buttons.size());
  rowWidth = count * width + (count - 1) * gap;
  HFONT font = GetFont();
  for (int i = 0; i < count; ++i) {
    const BoxButton& b = spec_.buttons[static_cast<size_t>(i)];
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0);
    style |= i == spec_.defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    HWND button = CreateWindowExW(0, L"Button", fw::Widen(b.label).c_str(), style, i * (width + gap), 0, width,
                                  buttonHeight, Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(b.id)),
                                  nullptr, nullptr);
    if (button && font) SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
}

BOOL CHtmlBoxDlg::OnInitDialog() {
  fw::CDialog::OnInitDialog();
  RECT marginUnit{0, 0, 7, 7};
  MapDialogRect(Handle(), &marginUnit);
  const int margin = marginUnit.right;

  int rowWidth = 0;
  int buttonHeight = 0;
  CreateButtons(rowWidth, buttonHeight);

  int iconWidth = 0;
  int iconHeight = 0;
  if (spec_.icon) {
    icon_ = LoadIconW(nullptr, spec_.icon);
    iconWidth = GetSystemMetrics(SM_CXICON);
    iconHeight = GetSystemMetrics(SM_CYICON);
  }

  const RECT work = WorkAreaNear(ParentWindow());
  // Three fifths of a 1920 pixel work area is 1152, cut to 420; for 600 pixels it is 360. The
  // outer max keeps the limit at or above kMinTextWidth, as std::clamp below requires.
  const int maxText = std::max(kMinTextWidth, std::min(kMaxTextWidth, static_cast<int>(work.right - work.left) * 3 / 5));
  int textWidth = kMinTextWidth;
  int textHeight = 0;
  if (HDC dc = GetDC(Handle())) {
    textWidth = std::clamp(NaturalTextWidth(dc, markup_), kMinTextWidth, maxText);
    CGdiMarkupMeasurer measurer(dc);
    markup::LayoutOptions options;
    options.noBackground = true;
    options.pointSize = kPointSize;
    // The height needs a second layout, because lines wrap anew at the clamped width.
    textHeight = markup::LayoutMarkup(markup_, geo::Rect{0, 0, textWidth, 100000}, measurer, options).bottom;
    ReleaseDC(Handle(), dc);
  }
  const int maxHeight = static_cast<int>(work.bottom - work.top) * 4 / 5;
  // A short text still gets the height of the icon beside it; the cap leaves a fifth of the work
  // area for margins, buttons and frame.
  textHeight = std::min(std::max(textHeight, iconHeight), maxHeight);

  const int textLeft = margin + (icon_ ? iconWidth + margin : 0);
  const int clientWidth = std::max(textLeft + textWidth + margin, rowWidth + 2 * margin);
  const int buttonTop = margin + textHeight + margin;
  const int clientHeight = buttonTop + buttonHeight + margin;
  iconPos_ = POINT{margin, margin};
  textRect_ = RECT{textLeft, margin, textLeft + textWidth, margin + textHeight};

  const int rowLeft = (clientWidth - rowWidth) / 2;
  // The buttons were laid out from x = 0, so adding rowLeft centres the row. SWP_NOZORDER keeps
  // the sibling order, which this loop walks and the Tab key follows.
  for (HWND child = GetWindow(Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&r), 2);
    SetWindowPos(child, nullptr, rowLeft + r.left, buttonTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  RECT frame{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&frame, Style(), FALSE, ExStyle());
  const int w = frame.right - frame.left;
  const int h = frame.bottom - frame.top;
  RECT around = work;
  HWND owner = ParentWindow();
  // A hidden or minimised owner gives no useful place to centre on, so the work area is used
  // instead.
  if (owner && IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &around);
  int x = around.left + ((around.right - around.left) - w) / 2;
  int y = around.top + ((around.bottom - around.top) - h) / 2;
  // The left and top limits are applied last, so a box larger than the work area keeps its caption
  // and left edge on screen.
  x = std::max(static_cast<int>(work.left), std::min(x, static_cast<int>(work.right - w)));
  y = std::max(static_cast<int>(work.top), std::min(y, static_cast<int>(work.bottom - h)));
  const bool topmost = (flags_ & (MB_TOPMOST | MB_SYSTEMMODAL)) != 0;
  SetWindowPos(Handle(), topmost ? HWND_TOPMOST : nullptr, x, y, w, h,
               SWP_NOACTIVATE | (topmost ? 0 : SWP_NOZORDER));

  // Without a way to refuse, the close box would only look like one.
  if (spec_.escapeResult == 0) {
    EnableMenuItem(GetSystemMenu(Handle(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  }
  if (flags_ & MB_SETFOREGROUND) SetForegroundWindow(Handle());
  if (spec_.sound) MessageBeep(spec_.sound);

  const BoxButton& def = spec_.buttons[static_cast<size_t>(spec_.defaultIndex)];
  Send(DM_SETDEFID, static_cast<WPARAM>(def.id));
  GotoDlgCtrl(GetItem(def.id));
  // FALSE tells the dialog manager that the focus is already set; with TRUE it would choose the
  // control itself.
  return FALSE;
}

// Composes the whole picture in a memory bitmap and copies it in one go, which avoids flicker.
// Returning true says that the background is done.
bool CHtmlBoxDlg::OnEraseBkgnd(HDC dc) {
  if (!picturePath_.empty() && !picture_.IsLoaded()) picture_.Load(picturePath_);
  const RECT client = ClientRect();
  fw::CMemoryBitmap memory;
  if (!memory.Create(client.right, client.bottom, dc)) return true;
  HDC m = memory.Dc();
  ComposeBackground(m, client, colour_, colour_, &picture_, nullptr, colour_);
  if (icon_) DrawIconEx(m, iconPos_.x, iconPos_.y, icon_, 0, 0, 0, nullptr, DI_NORMAL);
  SetTextColor(m, RGB(0, 0, 0));
  HtmlView view;
  view.background = colour_;
  // Markup, width and point size match the measuring in OnInitDialog, so lines break where they
  // were counted.
  DrawHtml(m, textRect_, markup_, true, kPointSize, view);
  memory.CopyTo(dc, 0, 0);
  return true;
}

void CHtmlBoxDlg::OnDestroy() {
  picture_.Free();
  fw::CDialog::OnDestroy();
}

// With MB_YESNO and MB_DEFBUTTON2 there is no OK button, so the result is IDNO.
void CHtmlBoxDlg::OnOK() {
  // Enter reaches here when no button has the focus; it means the default.
  const int id = HasButton(IDOK) ? IDOK : spec_.buttons[static_cast<size_t>(spec_.defaultIndex)].id;
  EndDialog(id);
}

// Serves the Cancel button as well as Escape and the close box. Button sets with a Cancel button
// have escapeResult IDCANCEL, so one value fits both; with 0 the box stays open.
void CHtmlBoxDlg::OnCancel() {
  if (spec_.escapeResult != 0) EndDialog(spec_.escapeResult);
}
