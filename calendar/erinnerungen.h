#pragma once
// The pending reminder of the run: the earliest reminder of "termin.dat" and
// "days.dat", when it is due, when it must be found again, and what the
// reminder dialog's answers write into the source record.
//
// Everything here runs on the user-interface thread. A recompute walks both
// files with NextRecord, so it must not be started while a pass over either
// file is open.
#include <functional>

#include "calendar/datum.h"
#include "calendar/erinnerung.h"
#include "storage/ini_profile.h"

class CKeyedRecord;
class CTermin;
class CSpezialDay;

// The wave file played with a reminder ("Sound"); empty means no sound.
inline constexpr char kSoundKey[] = "Sound";
inline constexpr char kSoundDefaultName[] = "Media\\notify.wav";
// The stored file, by default the system's notify sound in the Windows folder.
std::string ReminderSoundFile(const CIniProfile& ini);

// With rescan set, finds the pending reminder anew first, decoding every
// record of both files (the start-up's pass: damaged records are repaired
// there). The reference stays valid for the run; its contents change with
// every recompute.
const CErinnerung& NextReminder(bool rescan);
// Finds it anew decoding only the records whose stored reminder date could
// go before the earliest one found so far; the same result.
void RecomputeReminder();

// Whether candidate (date c, time t) goes before the pending (date p, time
// s): on one date a reminder without time first, then times in order; the
// first of equal candidates stays.
bool IsReminderCandidate(const CDatum& c, const CZeit& t, const CDatum& p, const CZeit& s);

// Due when dated before today, or today with no time or a time not after now.
bool IsReminderDue(const CErinnerung& reminder, const CDatum& today, const CZeit& now);
// The same against the local clock.
bool IsReminderDue(const CErinnerung& reminder);

// Called after an appointment or special day was written (added or
// changed; the record carries its slot in Dnr), and after a record was
// deleted. They recompute only when the pending reminder may have changed.
void AfterTerminChanged(const CTermin& termin);
void AfterSpezialDayChanged(const CSpezialDay& day);
// art: CErinnerung::kTermin or kSpezialDay; the record as it was deleted.
void AfterRecordDeleted(const CKeyedRecord& record, int art);

// The reminder dialog's answers. Each reads the source record by its slot
// and writes it back; false (and nothing written) when the slot holds no
// record any more or the write failed.
//
// Appointment: the done flag becomes `erledigt`; "again tomorrow" moves the
// reminder date to tomorrow and keeps the time, otherwise the reminder is
// cleared.
bool AnswerTerminReminder(int slot, bool erledigt, bool morgenWieder);
// Special day: "again tomorrow" moves the reminder to tomorrow, otherwise to
// 14 days before the occasion in the year after today's (a year later still
// when that day is not after today); an occasion without date ends it.
bool AnswerSpezialDayReminder(int slot, bool morgenWieder);
// The record a reminder comes from, found by its number wherever it lies
// now; false when it is gone.
bool ReadReminderSource(const CErinnerung& reminder, CTermin& termin);
bool ReadReminderSource(const CErinnerung& reminder, CSpezialDay& day);
// Dispatches on the reminder's kind; `erledigt` is ignored for special days.
// A reminder with a date is answered only while its slot still carries that
// reminder (another process may have moved a different record there).
bool AnswerReminder(const CErinnerung& reminder, bool erledigt, bool morgenWieder);

// Keeps a second reminder loop from starting while one is showing its
// dialog (timer messages keep arriving during a modal dialog).
class CErinnerungsSperre {
 public:
  // False when already set.
  bool TrySet() {
    if (set_) return false;
    set_ = true;
    return true;
  }
  void Clear() { set_ = false; }
  bool IsSet() const { return set_; }

 private:
  bool set_ = false;
};

// Shows the pending reminder while it is due, one after the other, and
// finds the next one after each answer. showDialog shows one reminder and
// returns whether it ended with OK; anything else ends the loop. The loop
// also ends when an answer left the same reminder pending (its record could
// not be written), so a failing disk cannot trap the user in the dialog.
// Returns false without showing anything when a loop is already running.
bool RunReminderLoop(CErinnerungsSperre& sperre, const std::function<bool(const CErinnerung&)>& showDialog);
