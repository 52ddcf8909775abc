#pragma once
// The reminder dialog: tells the user that a reminder is due, plays the
// reminder sound and writes the answer into the appointment or special day
// when its window goes, so the record is stored before the next reminder is
// looked for.
#include <windows.h>

#include <string>

#include "calendar/erinnerung.h"
#include "calendar/erinnerungen.h"
#include "dialogs/erinnern_logic.h"
#include "toolkit/bg_dlg.h"

class CTermin;
class CSpezialDay;

// The markup of the reminder text. User texts are made literal.
std::string ErinnerungsTextTermin(const CTermin& termin);
std::string ErinnerungsTextSpezialDay(const CSpezialDay& day, int year);

class CErinnernDlg : public CBgDlg {
 public:
  // Without a pending reminder the dialog ends at once with IDCANCEL.
  explicit CErinnernDlg(const CErinnerung* reminder, HWND parent = nullptr);

  bool MorgenWieder() const { return morgenWieder_ != 0; }
  bool Erledigt() const { return erledigt_ != 0; }
  // The markup given to the text control at opening ("" when the record
  // could not be read).
  const std::string& Text() const { return text_; }
  // Whether the answer reached the record.
  bool AnswerWritten() const { return written_; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  // Escape and the close box answer like "Nicht mehr erinnern".
  void OnCancel() override;
  void DoDataExchange(fw::CDataExchange& dx) override;
  void OnDestroy() override;

  // Plays the file, or the system's default sound, without waiting; tests
  // replace it.
  virtual void PlayReminderSound(ErinnerungsKlang klang, const std::string& fileName);
  // Markup text, MB_* flags; the pressed button. Tests replace it.
  virtual int ShowMessage(const std::string& markup, UINT flags);

 private:
  void OnMorgen();

  CErinnerung reminder_;
  bool hasReminder_ = false;
  bool answered_ = false;
  bool written_ = false;
  int morgenWieder_ = 0;
  int erledigt_ = 0;
  std::string text_;
};

// The main frame's handler of its reminder message: shows every due
// reminder in turn, each in a modal CErinnernDlg owned by `owner`. False when
// a loop was already running.
bool ShowDueReminders(CErinnerungsSperre& sperre, HWND owner);
