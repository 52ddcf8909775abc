/*
 * Moves single values between a dialog's controls and variables, in the direction the
 * CDataExchange pass gives. Each exchange returns early when the pass has failed or the control is
 * missing, which leaves the variable untouched. Only the whole number exchange can fail the pass
 * itself, and it too keeps the old value then.
 */
#include "framework/ddx.h"

#include <windows.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "framework/text.h"

namespace fw {
namespace {

std::wstring WideText(HWND control) {
  const int length = GetWindowTextLengthW(control);
  if (length <= 0) return {};
  std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
  const int got = GetWindowTextW(control, buffer.data(), length + 1);
  return std::wstring(buffer.data(), static_cast<size_t>(got > 0 ? got : 0));
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// Writes value only on success. " +12 " gives 12, while "-", "1 2" and "3.5" give false.
bool ParseInt(const std::string& text, int& value) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  if (begin == end) return false;
  size_t i = begin;
  if (text[i] == '+' || text[i] == '-') ++i;
  if (i == end) return false;
  for (size_t k = i; k < end; ++k) {
    if (text[k] < '0' || text[k] > '9') return false;
  }
  const std::string digits = text.substr(begin, end - begin);
  // strtoll reports overflow through errno but does not reset it on success, so an old ERANGE
  // would reject a good number. 2147483648 passes that check and fails against INT_MAX.
  errno = 0;
  const long long parsed = std::strtoll(digits.c_str(), nullptr, 10);
  if (errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX) return false;
  value = static_cast<int>(parsed);
  return true;
}

void DDX_Text(CDataExchange& dx, int id, std::string& value, int maxChars) {
  if (dx.Failed()) return;
  HWND control = dx.Control(id);
  if (!control) return;
  if (dx.Saving()) {
    std::wstring text = WideText(control);
    if (maxChars > 0 && text.size() > static_cast<size_t>(maxChars)) text.resize(static_cast<size_t>(maxChars));
    value = Narrow(text);
  } else {
    // EM_LIMITTEXT restricts typing but not SetWindowTextW, so a longer value can still stand in
    // the field; the cut when saving covers that case.
    if (maxChars > 0) SendMessageW(control, EM_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
    SetWindowTextW(control, Widen(value).c_str());
  }
}

void DDX_Int(CDataExchange& dx, int id, int& value, const FieldErrorReport& report) {
  if (dx.Failed()) return;
  HWND control = dx.Control(id);
  if (!control) return;
  if (dx.Saving()) {
    int parsed = 0;
    if (!ParseInt(Narrow(WideText(control)), parsed)) {
      dx.Fail(id, report);
      return;
    }
    value = parsed;
  } else {
    SetWindowTextW(control, std::to_wstring(value).c_str());
  }
}

void DDX_Check(CDataExchange& dx, int id, int& value) {
  if (dx.Failed()) return;
  HWND control = dx.Control(id);
  if (!control) return;
  if (dx.Saving()) {
    const LRESULT state = SendMessageW(control, BM_GETCHECK, 0, 0);
    value = state == BST_CHECKED ? 1 : state == BST_INDETERMINATE ? 2 : 0;
  } else {
    // Values other than 1 and 2 uncheck the box.
    const WPARAM state = value == 1 ? BST_CHECKED : value == 2 ? BST_INDETERMINATE : BST_UNCHECKED;
    SendMessageW(control, BM_SETCHECK, state, 0);
  }
}

void DDX_ComboIndex(CDataExchange& dx, int id, int& index) {
  if (dx.Failed()) return;
  HWND control = dx.Control(id);
  if (!control) return;
  if (dx.Saving()) {
    const LRESULT selected = SendMessageW(control, CB_GETCURSEL, 0, 0);
    index = selected == CB_ERR ? -1 : static_cast<int>(selected);
  } else {
    // An index of -1 or past the last row leaves nothing selected.
    SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

}  // namespace fw
