#pragma once
// A dialog from a resource template or a template in memory, modal or
// modeless. The object is bound when the dialog initialises and takes its
// messages through a subclass, so handlers and Default() work as for any
// window. OK runs the data exchange and closes only when it succeeds.
#include <windows.h>

#include <vector>

#include "framework/window.h"

namespace fw {

class CDataExchange;

// Puts a top-level window over its owner when the owner is on screen, else
// in the middle of the work area; never beyond the work area. Modal dialogs
// without a place of their own, the property sheets and the system dialogs
// the program opens (colours) all go through here.
void CenterOverOwner(HWND window);

class CDialog : public CWnd {
 public:
  explicit CDialog(UINT templateId, HWND parent = nullptr);
  explicit CDialog(std::vector<BYTE> memoryTemplate, HWND parent = nullptr);
  ~CDialog() override;

  // The EndDialog result; -1 when the dialog could not be created. Without
  // a parent the application's main window owns the dialog.
  INT_PTR DoModal();
  // Modeless; a parent given here replaces the constructor's.
  bool Create(HWND parent = nullptr);

  // Modal: closes with the result. Modeless: destroys the window.
  void EndDialog(INT_PTR result);
  // Runs DoDataExchange; on failure puts the focus into the failing field.
  bool UpdateData(bool save);
  // Moves the focus the dialog way (default button, edit text selected).
  void GotoDlgCtrl(HWND control);

  bool IsModal() const { return modal_; }
  UINT TemplateId() const { return templateId_; }
  HWND ParentWindow() const { return parent_; }

  bool PreTranslateMessage(MSG& msg) override;
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

 protected:
  // TRUE lets the system put the focus on the first control. The base
  // version loads the fields.
  virtual BOOL OnInitDialog();
  // The base version saves the fields and closes when that succeeds.
  virtual void OnOK();
  virtual void OnCancel();
  virtual void DoDataExchange(CDataExchange& dx);

  const std::vector<BYTE>& MemoryTemplate() const { return memory_; }
  // Binds the object to the dialog window and runs OnInitDialog.
  INT_PTR HandleInitDialog(HWND hwnd);

 private:
  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  void PlaceModal();

  UINT templateId_ = 0;
  std::vector<BYTE> memory_;
  HWND parent_ = nullptr;
  bool modal_ = false;
};

}  // namespace fw
