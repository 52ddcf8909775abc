#pragma once
// One pass of moving values between a dialog's fields and its members.
// The first failing field ends the pass: later exchanges do nothing, the
// field reports its own message through the callback its caller gave, and
// the dialog stays open with the focus in that field.
#include <windows.h>

#include <functional>

namespace fw {

class CWnd;

// Shows the field's message; gets the field's control id.
using FieldErrorReport = std::function<void(int controlId)>;

class CDataExchange {
 public:
  CDataExchange(CWnd& dialog, bool saving);

  // True: fields to members; false: members to fields.
  bool Saving() const { return saving_; }
  CWnd& Dialog() const { return dialog_; }
  HWND Control(int id) const;

  bool Failed() const { return failedId_ != 0; }
  int FailedId() const { return failedId_; }
  HWND FailedControl() const;

  // Marks the field as failing and lets it report (once, first failure only).
  void Fail(int controlId, const FieldErrorReport& report = {});

 private:
  CWnd& dialog_;
  bool saving_;
  int failedId_ = 0;
};

}  // namespace fw
