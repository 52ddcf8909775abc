#pragma once
// The binding step of the toolkit's dialog bases: template buttons whose
// text starts with a prefix ("<html>", "<text>", "<check>", "<head>",
// "<field>", "<button>") become the toolkit control the prefix names, with
// the prefix taken off their text; the placeholder 7900 marks the panel.
#include <windows.h>

#include <string>

// Which base binds; they differ in what they look at and in the buttons'
// colours.
enum class BindStyle {
  kDialog,        // CBgDlg: owner-drawn buttons only; panel becomes the frame rectangle
  kPageDialog,    // CBgPageDlg: owner-drawn buttons only; panel only hidden; white buttons
  kPropertyPage,  // CBgPropertyPage: every child; panel becomes the frame rectangle
};

enum class BindPrefix { kNone, kHtml, kText, kCheck, kHead, kField, kButton };

constexpr int kPanelControlId = 7900;

// The first prefix in the binding's order that the text begins with, case
// ignored; its length goes to `length` (0 for kNone).
BindPrefix MatchBindPrefix(const std::string& text, size_t* length = nullptr);

// Whether the style's binding looks at the child at all: a "Button" (case
// ignored) with any of the style bits 0x0B, or any child for property pages.
bool IsBindCandidate(HWND child, BindStyle style);

struct BindResult {
  int bound = 0;        // controls now driven by a toolkit object
  bool panel = false;   // control 7900 was found (and hidden)
  RECT frame{};         // its client rectangle in dialog coordinates (not for pages)
};

// Walks the children from the top of the Z order down and binds them; the
// colour is the theme colour of the binding dialog's group. The objects
// delete themselves with their windows.
BindResult BindControls(HWND dialog, BindStyle style, COLORREF themeColour);

// Replaces owner-drawn buttons whose text is exactly "text" (case ignored) by
// empty caption boxes; the page dialogs do this before binding. Returns how
// many.
int BindCaptionPlaceholders(HWND dialog);
