#pragma once
// Base of the entry dialogs (appointment, task, special day): headings in
// the dialog's colour, the calendar buttons beside the date fields, the
// markup message box for input errors, and reading the fields so that a
// focus change caused by a message does not read them a second time.
#include <windows.h>

#include <array>
#include <string>

#include "calendar/datum.h"
#include "dialogs/datum_button.h"
#include "framework/data_exchange.h"
#include "toolkit/bg_dlg.h"

class CEingabeDlg : public CBgDlg {
 public:
  explicit CEingabeDlg(UINT templateId, HWND parent = nullptr);

 protected:
  // Shows a markup text with the platform's message-box flags; returns the
  // pressed button (HtmlMessageBox). Every message of the entry dialogs goes
  // through here.
  virtual int ShowMessage(const std::string& markup, UINT flags);
  int ShowMessageId(UINT stringId, UINT flags);
  // The report of a date field that cannot be read.
  fw::FieldErrorReport DateFieldReport();
  // The report of a time field that holds no time; names the field.
  fw::FieldErrorReport TimeReport(UINT fieldNameId);

  // Labels bound from "<text>" made headings: white text on the colour.
  void ColourHeadings(std::initializer_list<int> ids, COLORREF background);
  // Makes the template button a calendar button (at most three per dialog).
  void BindDateButton(int id);
  // Sets the text of a bound label (or of a plain control).
  void SetLabelText(int id, const std::string& text);

  // Fields to members; false when a field could not be read (its message
  // was shown and the focus is in it). Nested calls and focus changes while
  // a message shows read nothing and return false.
  bool ReadFields();
  void WriteFields();
  // A check failed: the message (OK only), then the focus into the edit.
  void FailAt(int editId, UINT stringId);
  void FailAt(int editId, const std::string& markup);
  // False, after the message naming them and with the focus in the edit,
  // when the text holds characters the data files cannot store.
  bool CheckStorable(int editId, const std::string& text);
  // Read the fields, let the user pick `date`, write the fields on OK.
  void PickDateFor(CDatum& date);
  bool Busy() const { return busy_ > 0; }

  // Counts while fields are read or a message shows.
  class BusyScope {
   public:
    explicit BusyScope(CEingabeDlg& dialog) : dialog_(dialog) { ++dialog_.busy_; }
    ~BusyScope() { --dialog_.busy_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

   private:
    CEingabeDlg& dialog_;
  };

 private:
  int busy_ = 0;
  std::array<CDatumButton, 3> dateButtons_;
  size_t dateButtonCount_ = 0;
};
