/*
 * Carries short commands between running instances over a Windows mailslot. A sender builds a
 * fixed-size message and writes it to the slot; the listener's worker thread owns the slot, polls
 * it, drops messages from other computers and posts a copy of the rest to the target window, whose
 * handler must free it. The slot also serves as the single-instance mark, because its name can be
 * created only once per computer. The open flag and the target window are atomic because both the
 * worker and the callers use them.
 */
#include "shell/mailslot.h"

#include <chrono>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Between two looks into the slot; a stop request ends the wait.
constexpr std::chrono::milliseconds kPassWait{200};

// Per process, starting at 1.
std::atomic<uint32_t> g_sequence{0};

bool WriteMailslot(const std::string& path, const MailslotBytes& bytes) {
  // A mailslot is opened like an existing file; for the local path this fails when nobody has
  // created the slot.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  return ok && written == bytes.size();
}

}  // namespace

std::string MailslotLocalPath(const std::string& slot) {
  return "\\\\.\\mailslot\\" + slot;
}

std::string MailslotWritePath(const std::string& target, const std::string& slot) {
  // Target "PC1" with slot "x" gives \\PC1\mailslot\x; an empty target becomes "*", which
  // addresses the whole domain.
  return "\\\\" + (target.empty() ? std::string("*") : target) + "\\mailslot\\" + slot;
}

std::string OwnComputerName() {
  char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD size = sizeof name;
  if (GetComputerNameA(name, &size)) return std::string(name, size);
  // Only a name longer than the message can carry gets here.
  if (GetLastError() != ERROR_BUFFER_OVERFLOW || size == 0) return std::string();
  // After an overflow, size holds the length the buffer needs.
  std::vector<char> longer(size + 1);
  DWORD longerSize = static_cast<DWORD>(longer.size());
  if (!GetComputerNameA(longer.data(), &longerSize)) return std::string();
  // Sender and listener both get their name here, so a long name is cut the same way on both sides
  // and still compares equal.
  return std::string(longer.data(), longerSize).substr(0, kMailslotComputerMax);
}

bool IsSameComputerName(const std::string& a, const std::string& b) {
  // "PC1" equals "pc1"; names of different length are rejected before the comparison, and two
  // empty names count as equal.
  if (a.size() != b.size()) return false;
  if (a.empty()) return true;
  return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()),
                        b.data(), static_cast<int>(b.size())) == CSTR_EQUAL;
}

bool SendMailslotMessage(const std::string& target, uint32_t command, uint32_t param1,
                         uint32_t param2, uint32_t param3, const std::string& text,
                         const std::string& slot) {
  CMailslotMessage message;
  message.Computer = OwnComputerName();
  // Incremented before use, so the first message carries 1; the atomic keeps numbers distinct
  // between threads.
  message.Sequence = ++g_sequence;
  message.Command = command;
  message.Param1 = param1;
  message.Param2 = param2;
  message.Param3 = param3;
  message.Text = text;
  const MailslotBytes bytes = BuildMailslotMessage(message);

  const std::string to = target.empty() ? std::string("*") : target;
  if (WriteMailslot(MailslotWritePath(to, slot), bytes)) return true;
  // Wine does not resolve "\\NAME\mailslot\x" even for its own name, nor
  // "*"; this computer's listener is still reachable by the local path.
  if (to == "*" || IsSameComputerName(to, message.Computer))
    return WriteMailslot(MailslotLocalPath(slot), bytes);
  return false;
}

CMailslotListener::CMailslotListener(std::string slot) : slot_(std::move(slot)) {}

// The worker uses this object's members, so it has to be finished before they go.
CMailslotListener::~CMailslotListener() { StopListener(); }

bool CMailslotListener::StartListener(HWND target) {
  if (worker_.IsRunning()) return false;
  // Stored before the worker starts, so even the first message finds its window.
  target_.store(target);
  // Shared with the worker's body, so the promise stays valid there however long this method
  // lives.
  auto created = std::make_shared<std::promise<bool>>();
  std::future<bool> slotMade = created->get_future();
  const std::string ownName = OwnComputerName();
  if (!worker_.Start([this, ownName, created](const fw::CWorkerThread& self) { Run(self, ownName, *created); }))
    return false;
  // The presence message must find the slot already there.
  bool made = false;
  try {
    made = slotMade.get();
  } catch (const std::future_error&) {
    // The body ended before it could tell.
  }
  if (!made) {
    // Run returns right after reporting that the slot could not be made, so this wait is short.
    worker_.Join();
    return false;
  }
  // Param1 is 1 on arrival and 0 on leaving. This computer's own listener receives the message too
  // and passes it to the window.
  SendMailslotMessage("*", kMailslotPresence, 1, 0, 0, std::string(), slot_);
  return true;
}

void CMailslotListener::StopListener() {
  // Sent only while the slot is open, so stopping twice or without a start sends no farewell. It
  // goes out before the stop request, which ends delivery.
  if (open_.load()) SendMailslotMessage("*", kMailslotPresence, 0, 0, 0, std::string(), slot_);
  worker_.RequestStop();
  worker_.Join();
}

void CMailslotListener::Run(const fw::CWorkerThread& self, const std::string& ownName,
                            std::promise<bool>& created) {
  // The zeros mean no limit on message size and no waiting on reads, so ReadFile never holds up a
  // stop request.
  HANDLE slot = CreateMailslotA(MailslotLocalPath(slot_).c_str(), 0, 0, nullptr);
  if (slot == INVALID_HANDLE_VALUE) {
    created.set_value(false);
    return;
  }
  // Closes the slot however Run ends; until then other starts see this instance as running.
  struct OpenSlot {
    HANDLE slot;
    std::atomic<bool>& open;
    ~OpenSlot() {
      CloseHandle(slot);
      open.store(false);
    }
  } openSlot{slot, open_};
  // Set before the promise, so once StartListener has returned true StopListener knows there is a
  // slot to say goodbye to.
  open_.store(true);
  created.set_value(true);
  while (!self.WaitForStop(kPassWait)) ReadWaitingMessages(self, slot, ownName);
}

void CMailslotListener::ReadWaitingMessages(const fw::CWorkerThread& self, HANDLE slot,
                                            const std::string& ownName) {
  DWORD next = 0;
  DWORD count = 0;
  if (!GetMailslotInfo(slot, nullptr, &next, &count, nullptr)) return;
  // Wine counts an empty message as none while its size 0 stands first in
  // line; reading it is the only way past it.
  if (count == 0 && next != MAILSLOT_NO_MESSAGE) count = 1;
  for (DWORD i = 0; i < count && next != MAILSLOT_NO_MESSAGE; ++i) {
    // An empty message still needs a buffer of one byte to be read and so removed.
    std::vector<uint8_t> block(next > 0 ? next : 1, 0);
    DWORD got = 0;
    if (ReadFile(slot, block.data(), static_cast<DWORD>(block.size()), &got, nullptr)) {
      // After the stop request nothing is delivered; the rest goes with the slot.
      if (self.StopRequested()) return;
      Deliver(block.data(), got < block.size() ? got : block.size(), ownName);
    }
    // Each message can have its own size, so it is asked again before the next read. The count is
    // not renewed; messages arriving meanwhile wait for the next pass.
    if (i + 1 < count && !GetMailslotInfo(slot, nullptr, &next, nullptr, nullptr)) break;
  }
}

void CMailslotListener::Deliver(const uint8_t* bytes, size_t count, const std::string& ownName) {
  CMailslotMessage message;
  if (!ParseMailslotMessage(bytes, count, &message)) return;
  // Anyone can write our name; a forged message can only show the window.
  if (!IsSameComputerName(message.Computer, ownName)) return;
  const HWND target = target_.load();
  if (target == nullptr) return;
  // The block passes to the window with the post, and the receiver must free it through
  // TakeMailslotMessage. Until the post succeeds, each failure path frees it here.
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, kMailslotMessageSize);
  if (copy == nullptr) return;
  void* data = GlobalLock(copy);
  if (data == nullptr) {
    GlobalFree(copy);
    return;
  }
  // Copies the full message size, so it relies on ParseMailslotMessage refusing shorter blocks.
  std::memcpy(data, bytes, kMailslotMessageSize);
  GlobalUnlock(copy);
  // A window that is gone takes no ownership.
  if (!PostMessageW(target, kMailslotWindowMessage, message.Command, reinterpret_cast<LPARAM>(copy)))
    GlobalFree(copy);
}

// Frees the block whether or not its content is accepted, so it may be called only once per posted
// message. The content must parse and its command must match wParam; message is filled only then
// and may be null.
bool TakeMailslotMessage(WPARAM wParam, LPARAM lParam, CMailslotMessage* message) {
  HGLOBAL block = reinterpret_cast<HGLOBAL>(lParam);
  if (block == nullptr) return false;
  bool ok = false;
  const SIZE_T size = GlobalSize(block);
  if (const void* data = GlobalLock(block)) {
    CMailslotMessage taken;
    ok = ParseMailslotMessage(static_cast<const uint8_t*>(data), size, &taken) &&
         taken.Command == wParam;
    GlobalUnlock(block);
    if (ok && message != nullptr) *message = taken;
  }
  GlobalFree(block);
  return ok;
}

uint32_t OnMailslotWindowMessage(HWND frame, WPARAM wParam, LPARAM lParam) {
  const uint32_t command = static_cast<uint32_t>(wParam);
  // Called to free the block, which is needed for commands not handled here as well; the command
  // is returned for the caller to act on.
  TakeMailslotMessage(wParam, lParam, nullptr);
  if (command == kMailslotShow && frame != nullptr) {
    // Shows a window hidden in the tray before maximising it and bringing it to the front.
    ShowWindow(frame, SW_SHOW);
    UpdateWindow(frame);
    ShowWindow(frame, SW_SHOWMAXIMIZED);
    SetForegroundWindow(frame);
    BringWindowToTop(frame);
  }
  return command;
}

bool IsAnotherInstanceRunning(const std::string& slot) {
  // Creation fails while the name is taken. A process that already listens on the slot would find
  // itself, so the check belongs before its own start.
  HANDLE handle = CreateMailslotA(MailslotLocalPath(slot).c_str(), 0, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return true;
  // Closed at once, so the test does not keep the slot.
  CloseHandle(handle);
  return false;
}

bool EndRunningInstance(const std::string& slot, DWORD timeoutMs) {
  if (!IsAnotherInstanceRunning(slot)) return true;
  SendMailslotMessage(OwnComputerName(), kMailslotEnd, 0, 0, 0, std::string(), slot);
  // The request is sent once; after that the slot is probed every 100 ms until it disappears or
  // the time is up.
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  while (IsAnotherInstanceRunning(slot)) {
    if (GetTickCount64() > end) return false;
    Sleep(100);
  }
  return true;
}

bool SignalRunningInstance(const std::string& slot) {
  // Windows lets only the foreground process hand the foreground on; a
  // freshly started program usually is it.
  AllowSetForegroundWindow(ASFW_ANY);
  // Sent after the permission above, since the receiver may try to come to the front at once.
  return SendMailslotMessage(OwnComputerName(), kMailslotShow, 0, 0, 0, std::string(), slot);
}
