#pragma once
// One instance per computer: the running instance owns the mailslot
// "zerbatin" and reads it in a worker thread; a second start finds the slot
// taken, sends the running one "show" and ends.
//
// The slot name is a parameter only so that tests can use a private slot;
// the program always uses the default.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <future>
#include <string>

#include "framework/worker_thread.h"
#include "shell/mailslot_message.h"

constexpr const char* kMailslotName = "zerbatin";

// Posted by the listener to its window: wParam = command, lParam = an
// HGLOBAL of 162 bytes holding the message. The receiver frees the block
// (TakeMailslotMessage does).
constexpr UINT kMailslotWindowMessage = 0x402;

// "\\.\mailslot\<slot>": where the listener creates and reads its slot.
std::string MailslotLocalPath(const std::string& slot = kMailslotName);
// "\\<target>\mailslot\<slot>"; an empty target is "*", every computer of
// the primary domain.
std::string MailslotWritePath(const std::string& target, const std::string& slot = kMailslotName);

// This computer's name as the system gives it, at most 15 characters.
std::string OwnComputerName();
bool IsSameComputerName(const std::string& a, const std::string& b);

// Builds the message (own computer name, next sequence number of this
// process) and writes it as one mailslot write. False when the slot cannot
// be opened or the write fails, which callers may ignore.
//
// Wine resolves no computer name in a mailslot path, not even its own. When
// the target is this computer or "*" and that write fails, the message goes
// to the local path as well, so the instance here still hears it.
bool SendMailslotMessage(const std::string& target, uint32_t command, uint32_t param1 = 0,
                         uint32_t param2 = 0, uint32_t param3 = 0, const std::string& text = {},
                         const std::string& slot = kMailslotName);

// The listener thread and its state; the main frame owns one.
class CMailslotListener {
 public:
  explicit CMailslotListener(std::string slot = kMailslotName);
  // Stops and waits for the thread.
  ~CMailslotListener();
  CMailslotListener(const CMailslotListener&) = delete;
  CMailslotListener& operator=(const CMailslotListener&) = delete;

  // Starts the thread, waits until it has created its slot, then announces
  // presence (1000, 1) to "*". False when the thread did not start, the slot
  // could not be created (the program runs on without messages) or a
  // listener of this object still runs. Messages go to `target`; without a
  // window they are read and dropped.
  bool StartListener(HWND target);
  // Announces the stop (1000, 0), asks the thread to end and waits for it:
  // when this returns the slot is closed.
  void StopListener();
  // True while the thread is in its loop.
  bool IsRunning() const { return open_.load(); }

 private:
  // The worker's body; `created` tells whether the slot could be made.
  void Run(const fw::CWorkerThread& self, const std::string& ownName, std::promise<bool>& created);
  void ReadWaitingMessages(const fw::CWorkerThread& self, HANDLE slot, const std::string& ownName);
  void Deliver(const uint8_t* bytes, size_t count, const std::string& ownName);

  std::string slot_;
  std::atomic<HWND> target_{nullptr};
  // The slot is open and read.
  std::atomic<bool> open_{false};
  // Last: its thread uses the members above.
  fw::CWorkerThread worker_;
};

// For the receiver of kMailslotWindowMessage: copies the message out of the
// block and frees the block, always. False (message untouched) when the
// block is missing or holds no message we know.
bool TakeMailslotMessage(WPARAM wParam, LPARAM lParam, CMailslotMessage* message);

// The main frame's handling of kMailslotWindowMessage: frees the block and,
// for "show", shows the frame, paints it, maximises, activates and raises
// it. Presence changes nothing; "end" is the frame's to carry out. Returns
// the command.
uint32_t OnMailslotWindowMessage(HWND frame, WPARAM wParam, LPARAM lParam);

// Start-up gate. Any failure to create the slot means another instance
// owns it; when the slot could be created it is closed again at once (the
// listener creates it for good later).
bool IsAnotherInstanceRunning(const std::string& slot = kMailslotName);
// The second start's message: "show" to this computer's running instance.
// Also lets that instance take the foreground from us.
bool SignalRunningInstance(const std::string& slot = kMailslotName);
// "/beenden": asks this computer's running instance to end as its exit
// command does and waits up to timeoutMs until its slot is gone. True when
// no instance runs any more.
bool EndRunningInstance(const std::string& slot = kMailslotName, DWORD timeoutMs = 20000);
