/*
 * Turns the plain controls of a dialog template into toolkit controls by the text they carry. A
 * walk over the children first sets the panel placeholder aside, then filters by binding style,
 * matches the prefix and hands the rest of the text to a new control object attached to the same
 * window. Page dialogs have a separate pass that swaps placeholder buttons for caption boxes.
 */
#include "toolkit/bind_controls.h"

#include <cctype>
#include <vector>

#include "framework/text.h"
#include "framework/window.h"
#include "toolkit/theme.h"

#include "toolkit/caption_box.h"
#include "toolkit/field_ctrl.h"
#include "toolkit/html_ctrl.h"
#include "toolkit/new_button_ctrl.h"
#include "toolkit/new_check_box.h"
#include "toolkit/text_ctrl.h"

namespace {

struct PrefixEntry {
  const char* text;
  BindPrefix prefix;
};

// The order decides when one prefix could match where another does.
constexpr PrefixEntry kPrefixes[] = {
    {"<html>", BindPrefix::kHtml},   {"<text>", BindPrefix::kText},   {"<check>", BindPrefix::kCheck},
    {"<head>", BindPrefix::kHead},   {"<field>", BindPrefix::kField}, {"<button>", BindPrefix::kButton},
};

// Compares byte by byte and only matches ASCII: a text byte of 0x80 or more ends the match, as
// does a text shorter than the prefix. "<HTML>Hi" matches "<html>" after six bytes.
bool StartsWithIgnoringCase(const std::string& text, const char* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i) {
    if (i >= text.size()) return false;
    const auto a = static_cast<unsigned char>(text[i]);
    const auto b = static_cast<unsigned char>(prefix[i]);
    if (a >= 0x80 || std::tolower(a) != std::tolower(b)) return false;
  }
  return true;
}

bool ClassIs(HWND hwnd, const wchar_t* name) {
  // The buffer starts zeroed, so a failed call leaves an empty name that equals none of the class
  // names asked for.
  wchar_t cls[64] = {};
  GetClassNameW(hwnd, cls, 64);
  return lstrcmpiW(cls, name) == 0;
}

// The control object takes over the window and deletes itself with it; on
// failure the object is still ours.
template <class T>
T* BindNew(HWND child) {
  auto* control = new T();
  if (!control->BindToTemplateControl(child)) {
    delete control;
    return nullptr;
  }
  return control;
}

// Binds one child; false when its prefix names no control we can make.
bool BindChild(HWND child, BindPrefix prefix, const std::string& text, BindStyle style, COLORREF colour) {
  switch (prefix) {
    case BindPrefix::kHtml: {
      CHtmlCtrl* c = BindNew<CHtmlCtrl>(child);
      if (!c) return false;
      c->ModifyStyle(0, WS_VSCROLL);
      c->SetBackgroundColor(colour);
      c->SetText(text);
      return true;
    }
    case BindPrefix::kText:
    case BindPrefix::kHead: {
      CTextCtrl* c = BindNew<CTextCtrl>(child);
      if (!c) return false;
      // Headings and plain texts share one control class; a heading only swaps the theme colour
      // and black for its two fixed colours.
      const bool head = prefix == BindPrefix::kHead;
      c->SetBackgroundColor(head ? kHeadingBackground : colour);
      c->SetTextColor(head ? kHeadingText : RGB(0, 0, 0));
      c->SetText(text);
      return true;
    }
    case BindPrefix::kCheck: {
      CNewCheckBox* c = BindNew<CNewCheckBox>(child);
      if (!c) return false;
      c->SetText(text);
      return true;
    }
    case BindPrefix::kField: {
      CFieldCtrl* c = BindNew<CFieldCtrl>(child);
      if (!c) return false;
      c->SetBackgroundColor(colour);
      c->SetText(text);
      // Has to follow SetText, which supplies the text to parse.
      c->ParseText();
      return true;
    }
    case BindPrefix::kButton: {
      CNewButtonCtrl* c = BindNew<CNewButtonCtrl>(child);
      if (!c) return false;
      // Page buttons keep their own white look.
      const bool page = style == BindStyle::kPageDialog;
      c->SetBackgroundColor(page ? kPageButtonBackground : colour);
      c->SetTextColor(RGB(0, 0, 0));
      if (page) c->SetDisabledTextColor(kPageButtonDisabledText);
      c->SetText(text);
      return true;
    }
    case BindPrefix::kNone:
      break;
  }
  return false;
}

// The handles are collected before any child is touched, so binding or hiding a window cannot
// disturb the walk along the sibling chain.
std::vector<HWND> ChildrenInZOrder(HWND dialog) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

// One of the bits is enough, so the test is wider than BS_OWNERDRAW (0x0B) itself: a default push
// button (1) passes too, while a plain push button (0) and a radio button (4) do not.
bool IsOwnerDrawnTemplateButton(HWND child) {
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
  return ClassIs(child, L"Button") && (style & 0x0B) != 0;
}

}  // namespace

// The length lets the caller cut the prefix off: "<check>Sound" gives kCheck and 7, leaving
// "Sound".
BindPrefix MatchBindPrefix(const std::string& text, size_t* length) {
  for (const PrefixEntry& entry : kPrefixes) {
    if (StartsWithIgnoringCase(text, entry.text)) {
      if (length) *length = std::char_traits<char>::length(entry.text);
      return entry.prefix;
    }
  }
  if (length) *length = 0;
  return BindPrefix::kNone;
}

bool IsBindCandidate(HWND child, BindStyle style) {
  if (style == BindStyle::kPropertyPage) return true;
  return IsOwnerDrawnTemplateButton(child);
}

BindResult BindControls(HWND dialog, BindStyle style, COLORREF themeColour) {
  BindResult result;
  if (!dialog) return result;
  for (HWND child : ChildrenInZOrder(dialog)) {
    // Tested before the candidate check, because the panel may be a control of another class or
    // style; skipping the rest keeps it from being bound as well.
    if (GetDlgCtrlID(child) == kPanelControlId) {
      result.panel = true;
      if (style != BindStyle::kPageDialog) {
        RECT r{};
        GetClientRect(child, &r);
        // Maps the two corners as two points. A panel at (10, 20) with a 100 by 50 client area
        // turns from {0, 0, 100, 50} into {10, 20, 110, 70}.
        MapWindowPoints(child, dialog, reinterpret_cast<POINT*>(&r), 2);
        result.frame = r;
      }
      ShowWindow(child, SW_HIDE);
      continue;
    }
    if (!IsBindCandidate(child, style)) continue;
    const std::string text = fw::WindowText(child);
    size_t length = 0;
    const BindPrefix prefix = MatchBindPrefix(text, &length);
    if (prefix == BindPrefix::kNone) continue;
    // A control that could not be attached keeps its window and its prefixed text, and is not
    // counted.
    if (BindChild(child, prefix, text.substr(length), style, themeColour)) ++result.bound;
  }
  return result;
}

int BindCaptionPlaceholders(HWND dialog) {
  int replaced = 0;
  if (!dialog) return replaced;
  for (HWND child : ChildrenInZOrder(dialog)) {
    if (!IsOwnerDrawnTemplateButton(child)) continue;
    // The whole text must match, so neither "<text>" nor "text:" is taken for a placeholder.
    if (lstrcmpiW(fw::Widen(fw::WindowText(child)).c_str(), L"text") != 0) continue;
    CCaptionBox* c = BindNew<CCaptionBox>(child);
    if (!c) continue;
    // Removes the placeholder word, so a second pass would not find this box again.
    c->SetText(std::string());
    ++replaced;
  }
  return replaced;
}
