// Single-instance messaging: the 162-byte message, the sender, the listener
// thread posting to a window, and the start-up gate. Every listener test uses
// a slot private to this process and test, so parallel runs in one Wine
// prefix (and a running program) never meet.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "shell/mailslot.h"
#include "shell/mailslot_message.h"

namespace {

// ---------------------------------------------------------------------------
// The message layout

// The expected bytes, written from the layout table: name at 0 (16), 24
// reserved zeros, 16-bit value at 40, sequence 42, command 46, parameters 50,
// 54, 58, text at 62 (100).
struct ExpectedLayout {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(162, 0);
  // Writes the lowest size bytes of value, least significant first: Le(40, 0xBEEF, 2) puts EF at
  // 40 and BE at 41. There is no bounds check, so at + size must stay within the buffer.
  void Le(size_t at, uint64_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
  }
  // Copies the characters without a NUL; the terminator is whatever zero already stands behind
  // them. Callers cut the string to its field first.
  void Text(size_t at, const std::string& s) { std::memcpy(&bytes[at], s.data(), s.size()); }
};

struct LayoutCase {
  const char* what;
  CMailslotMessage message;
  std::string storedName;  // as it must stand in the bytes
  std::string storedText;
};

std::vector<LayoutCase> LayoutCases() {
  std::vector<LayoutCase> cases;
  {
    CMailslotMessage m;
    m.Computer = "VM";
    m.Sequence = 1;
    m.Command = 1002;
    cases.push_back({"show as the system sends it", m, "VM", ""});
  }
  {
    CMailslotMessage m;
    m.Computer = "ARBEITSPLATZ-15";  // 15 characters: the longest that fits
    m.Wert = 0xBEEF;
    m.Sequence = 0x01020304;
    m.Command = 1000;
    m.Param1 = 1;
    m.Param2 = 0x0A0B0C0D;
    m.Param3 = 0xFFFFFFFF;
    m.Text = "Gr\xFC\xDF" "e";  // Windows-1252 bytes pass unchanged
    cases.push_back({"every field set", m, "ARBEITSPLATZ-15", "Gr\xFC\xDF" "e"});
  }
  {
    CMailslotMessage m;
    m.Computer = "EINSEHRLANGERRECHNERNAME";
    m.Sequence = 0xFFFFFFFF;
    m.Command = 1002;
    m.Text = std::string(150, 'x');
    // The 24-character name keeps 15 characters and the 150-character text keeps 99, so the last
    // byte of the 16-byte and of the 100-byte field stays zero.
    cases.push_back({"too long: cut before the NUL", m, "EINSEHRLANGERRE", std::string(99, 'x')});
  }
  return cases;
}

TEST(MailslotMessage, LayoutIsByteExactAndReadsBack) {
  for (const LayoutCase& c : LayoutCases()) {
    SCOPED_TRACE(c.what);
    ExpectedLayout expected;
    expected.Text(0, c.storedName);
    expected.Le(40, c.message.Wert, 2);
    expected.Le(42, c.message.Sequence, 4);
    expected.Le(46, c.message.Command, 4);
    expected.Le(50, c.message.Param1, 4);
    expected.Le(54, c.message.Param2, 4);
    expected.Le(58, c.message.Param3, 4);
    expected.Text(62, c.storedText);

    const MailslotBytes built = BuildMailslotMessage(c.message);
    ASSERT_EQ(built.size(), 162u);
    // Comparing all 162 bytes also proves that the reserved gap from 16 to 39 and the unused rest
    // of both text fields are zero.
    EXPECT_EQ(std::vector<uint8_t>(built.begin(), built.end()), expected.bytes);

    CMailslotMessage back;
    ASSERT_TRUE(ParseMailslotMessage(built.data(), built.size(), &back));
    // Reading back gives the stored strings, not the ones passed in: what was cut while building
    // is gone.
    EXPECT_EQ(back.Computer, c.storedName);
    EXPECT_EQ(back.Wert, c.message.Wert);
    EXPECT_EQ(back.Sequence, c.message.Sequence);
    EXPECT_EQ(back.Command, c.message.Command);
    EXPECT_EQ(back.Param1, c.message.Param1);
    EXPECT_EQ(back.Param2, c.message.Param2);
    EXPECT_EQ(back.Param3, c.message.Param3);
    EXPECT_EQ(back.Text, c.storedText);
  }
}

// Builds a message by hand, without BuildMailslotMessage, so that malformed ones are possible. The
// name is cut to 16 bytes, not 15, so a long name fills its field and leaves no NUL. The final
// resize cuts or pads with zeros: 161 drops the last text byte, 300 adds 138 bytes behind a
// complete message.
std::vector<uint8_t> RawMessage(uint32_t command, const std::string& name, size_t size = 162) {
  ExpectedLayout m;
  m.Text(0, name.substr(0, 16));
  m.Le(46, command, 4);
  m.bytes.resize(size, 0);
  return m.bytes;
}

TEST(MailslotMessage, ShortMessagesAndUnknownCommandsAreIgnored) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"empty", {}, false},
      {"one byte short", RawMessage(1002, "VM", 161), false},
      {"only the name", RawMessage(1002, "VM", 16), false},
      {"presence", RawMessage(1000, "VM"), true},
      {"show", RawMessage(1002, "VM"), true},
      {"unknown 1001", RawMessage(1001, "VM"), false},
      {"unknown 1003", RawMessage(1003, "VM"), false},
      {"end", RawMessage(1010, "VM"), true},
      {"unknown 1011", RawMessage(1011, "VM"), false},
      {"unknown 0", RawMessage(0, "VM"), false},
      {"show with trailing bytes", RawMessage(1002, "VM", 300), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An exact-size heap copy: reading past it is a fault the sanitizers see.
    std::unique_ptr<uint8_t[]> exact(new uint8_t[c.bytes.size()]);
    // An empty vector may hand out a null pointer, which memcpy must not be given even for zero
    // bytes. The zero-length array itself still has a non-null address.
    if (!c.bytes.empty()) std::memcpy(exact.get(), c.bytes.data(), c.bytes.size());
    CMailslotMessage m;
    // A value no case uses, so that any write to the result by a rejected message shows.
    m.Command = 4711;
    EXPECT_EQ(ParseMailslotMessage(exact.get(), c.bytes.size(), &m), c.accepted);
    if (!c.accepted) {
      EXPECT_EQ(m.Command, 4711u) << "a rejected message leaves the result alone";
    }
  }
}

TEST(MailslotMessage, FieldsWithoutNulEndAtTheirField) {
  std::vector<uint8_t> bytes = RawMessage(1002, std::string(16, 'N'));
  // The text runs from 62 to 161, the very end of the message, so no zero follows it and the
  // parser has to stop by the field's length.
  std::memset(&bytes[62], 'T', 100);
  CMailslotMessage m;
  ASSERT_TRUE(ParseMailslotMessage(bytes.data(), bytes.size(), &m));
  EXPECT_EQ(m.Computer, std::string(16, 'N'));
  EXPECT_EQ(m.Text, std::string(100, 'T'));
  // The names differ only in the 16th character; a comparison that stopped after 15 would wrongly
  // call them equal.
  EXPECT_FALSE(IsSameComputerName(m.Computer, std::string(15, 'N')));
}

TEST(MailslotPaths, NamesOfTheSlot) {
  EXPECT_EQ(MailslotLocalPath(), "\\\\.\\mailslot\\zerbatin");
  EXPECT_EQ(MailslotWritePath("BUERO"), "\\\\BUERO\\mailslot\\zerbatin");
  // No computer name becomes the asterisk, the mailslot form for a broadcast to the domain. The
  // second argument, used below, replaces the default slot name.
  EXPECT_EQ(MailslotWritePath(""), "\\\\*\\mailslot\\zerbatin");
  EXPECT_EQ(MailslotWritePath("*", "x"), "\\\\*\\mailslot\\x");
}

TEST(MailslotPaths, OwnComputerNameFitsTheMessage) {
  const std::string name = OwnComputerName();
  EXPECT_FALSE(name.empty());
  EXPECT_LE(name.size(), 15u);
  // CharLowerA changes the temporary copy in place and returns its address; the copy lives until
  // the whole expression ends, so the pointer holds during the call. The comparison must ignore
  // case.
  EXPECT_TRUE(IsSameComputerName(name, CharLowerA(std::string(name).data())));
  EXPECT_FALSE(IsSameComputerName(name, name + "X"));
}

// ---------------------------------------------------------------------------
// Sender and listener

std::string PrivateSlot() {
  // The process id keeps parallel runs apart and the counter keeps tests within one process apart:
  // process 1234 gets lumidar_test_1234_1, then lumidar_test_1234_2.
  static int counter = 0;
  return "lumidar_test_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++counter);
}

// Raw bytes straight into the slot, as any program could write them.
bool WriteRaw(const std::string& slot, const std::vector<uint8_t>& bytes) {
  // OPEN_EXISTING succeeds only while someone holds the slot open as its reader, so false here can
  // also mean that nobody listens.
  HANDLE f = CreateFileA(MailslotLocalPath(slot).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  // One WriteFile is one mailslot message, so the bytes must go out in a single call. An empty
  // vector is a message of length zero.
  const BOOL ok = WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(f);
  return ok && written == bytes.size();
}

// One post as the window got it. The command comes from wParam even when unpacking fails; the
// message means something only if taken is true.
struct Received {
  WPARAM command = 0;
  bool taken = false;
  CMailslotMessage message;
};

// Gives each test a listener on its own slot and a window for its posts. The listener thread posts
// to the window, and the test fetches the posts from its own thread's queue with Next or NextPost.
class MailslotListenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A message-only window is never shown and gets no broadcasts, yet it can receive posts. It
    // belongs to the test's thread, so that thread has to fetch them.
    window_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
  }

  void TearDown() override {
    // The order matters: stop first, so that no new post follows the drain, and destroy the window
    // last, because the drain looks for posts by its handle.
    listener_.StopListener();
    DrainPosted();
    DestroyWindow(window_);
  }

  // Starts the listener and takes its own presence announcement.
  void Start() {
    ASSERT_TRUE(listener_.StartListener(window_));
    ASSERT_TRUE(listener_.IsRunning());
    Received r;
    ASSERT_TRUE(Next(&r)) << "no presence message after the start";
    EXPECT_EQ(r.command, kMailslotPresence);
    ASSERT_TRUE(r.taken);
    EXPECT_EQ(r.message.Param1, 1u);
    // The base for later checks: tests expect sequences relative to this one, since earlier tests
    // in the same process may have moved the counter on.
    presenceSequence_ = r.message.Sequence;
  }

  // Pumps until the listener's next post arrives. The bound only keeps a
  // broken listener from hanging the run.
  bool NextPost(MSG* msg) {
    const DWORD start = GetTickCount();
    for (;;) {
      // Looks before checking the time, so a post that is already waiting is returned even when
      // the bound has passed.
      if (PeekMessageW(msg, window_, kMailslotWindowMessage, kMailslotWindowMessage, PM_REMOVE))
        return true;
      // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000100
      // gives 512 ms.
      if (GetTickCount() - start > 20000) return false;
      // Wakes early for a new post. A post that an earlier queue check has already seen may not
      // wake it, so the 50 ms limit makes the loop look again.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_POSTMESSAGE);
    }
  }

  // True means that a post came, not that it could be unpacked; tests check taken for that.
  bool Next(Received* r) {
    MSG msg;
    if (!NextPost(&msg)) return false;
    r->command = msg.wParam;
    r->taken = TakeMailslotMessage(msg.wParam, msg.lParam, &r->message);
    return true;
  }

  void DrainPosted() {
    MSG msg;
    while (PeekMessageW(&msg, window_, kMailslotWindowMessage, kMailslotWindowMessage, PM_REMOVE))
      TakeMailslotMessage(msg.wParam, msg.lParam, nullptr);
  }

  // Must stay declared before listener_, which is built from it; members are initialised in the
  // order of their declaration.
  const std::string slot_ = PrivateSlot();
  CMailslotListener listener_{slot_};
  HWND window_ = nullptr;
  uint32_t presenceSequence_ = 0;
};

TEST_F(MailslotListenerTest, ShowToOwnComputerArrivesWithTheWholeMessage) {
  // An ASSERT inside Start only leaves Start itself, so the wrapper is needed to end the test as
  // well.
  ASSERT_NO_FATAL_FAILURE(Start());
  const std::string own = OwnComputerName();
  // Under Wine this only gets through by the local path.
  ASSERT_TRUE(SendMailslotMessage(own, kMailslotShow, 0, 0, 0, std::string(), slot_));
  ASSERT_TRUE(SendMailslotMessage(own, kMailslotShow, 7, 8, 9, "Hallo", slot_));

  Received first;
  ASSERT_TRUE(Next(&first));
  EXPECT_EQ(first.command, kMailslotShow);
  ASSERT_TRUE(first.taken);
  EXPECT_TRUE(IsSameComputerName(first.message.Computer, own));
  EXPECT_EQ(first.message.Wert, 0u);
  EXPECT_EQ(first.message.Param1, 0u);
  EXPECT_EQ(first.message.Text, "");
  EXPECT_EQ(first.message.Sequence, presenceSequence_ + 1) << "one counter for every message sent";

  Received second;
  ASSERT_TRUE(Next(&second));
  ASSERT_TRUE(second.taken);
  EXPECT_EQ(second.message.Sequence, first.message.Sequence + 1);
  EXPECT_EQ(second.message.Param1, 7u);
  EXPECT_EQ(second.message.Param2, 8u);
  EXPECT_EQ(second.message.Param3, 9u);
  EXPECT_EQ(second.message.Text, "Hallo");
}

TEST_F(MailslotListenerTest, BroadcastReachesThisComputer) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(SendMailslotMessage("", kMailslotPresence, 1, 0, 0, std::string(), slot_));
  Received r;
  ASSERT_TRUE(Next(&r));
  EXPECT_EQ(r.command, kMailslotPresence);
  EXPECT_EQ(r.message.Sequence, presenceSequence_ + 1);
}

TEST_F(MailslotListenerTest, DropsShortUnknownForeignAndEmptyMessages) {
  ASSERT_NO_FATAL_FAILURE(Start());
  const std::string own = OwnComputerName();
  // Picks another name should this computer happen to be called FREMDRECHNER, or the foreign
  // message would be accepted as its own.
  const std::string foreign = IsSameComputerName(own, "FREMDRECHNER") ? "FREMDRECHNER2" : "FREMDRECHNER";
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // None of these may produce a post. In the last case a computer named VM gives VM and 14
  // underscores, filling all 16 bytes; a comparison of only the leading characters would let it
  // in.
  const std::vector<Case> dropped = {
      {"empty message", {}},
      {"ten bytes", RawMessage(kMailslotShow, own, 10)},
      {"one byte short", RawMessage(kMailslotShow, own, 161)},
      {"unknown command", RawMessage(1001, own)},
      {"show from another computer", RawMessage(kMailslotShow, foreign)},
      {"own name without its NUL", RawMessage(kMailslotShow, own + std::string(16, '_'))},
  };
  for (const Case& c : dropped) ASSERT_TRUE(WriteRaw(slot_, c.bytes)) << c.what;
  // Sent to another computer: it must not come back here by the local path.
  SendMailslotMessage(foreign, kMailslotShow, 0, 0, 0, std::string(), slot_);

  // The marker comes last; the slot keeps order, so it must be the first post.
  std::vector<uint8_t> marker = RawMessage(kMailslotShow, CharLowerA(std::string(own).data()));
  // Offset 50 is the low byte of Param1, which is 0 in the dropped messages, so 77 identifies the
  // marker. Its lower-case name also shows that the listener ignores case.
  marker[50] = 77;
  ASSERT_TRUE(WriteRaw(slot_, marker));

  Received r;
  ASSERT_TRUE(Next(&r)) << "the listener stalled on a dropped message";
  ASSERT_TRUE(r.taken);
  EXPECT_EQ(r.message.Param1, 77u) << "something before the marker got through";
}

TEST_F(MailslotListenerTest, StopReturnsOnlyWhenTheSlotIsClosed) {
  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_TRUE(IsAnotherInstanceRunning(slot_));
  EXPECT_FALSE(listener_.StartListener(window_)) << "a second start of the same listener";

  listener_.StopListener();
  EXPECT_FALSE(listener_.IsRunning());
  // Windows allows one slot of a name at a time, so creating it succeeds only if the listener has
  // closed its own by now.
  HANDLE again = CreateMailslotA(MailslotLocalPath(slot_).c_str(), 0, 0, nullptr);
  EXPECT_NE(again, INVALID_HANDLE_VALUE) << "the thread still holds the slot";
  // Closed again at once, or the send below would find a reader and the restart would find the
  // name taken.
  if (again != INVALID_HANDLE_VALUE) CloseHandle(again);
  EXPECT_FALSE(SendMailslotMessage(OwnComputerName(), kMailslotShow, 0, 0, 0, std::string(), slot_))
      << "nobody listens any more";

  // The same object starts again after a stop.
  ASSERT_NO_FATAL_FAILURE(Start());
}

TEST_F(MailslotListenerTest, StopRightAfterStartEnds) {
  // Stops without waiting for the presence post, so the thread may have barely begun. Each further
  // round also needs the slot freed by the one before; posts left over are removed by TearDown.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(listener_.StartListener(window_));
    listener_.StopListener();
    EXPECT_FALSE(listener_.IsRunning());
    EXPECT_FALSE(IsAnotherInstanceRunning(slot_));
  }
}

TEST_F(MailslotListenerTest, NoListenerWhenTheSlotIsTaken) {
  HANDLE taken = CreateMailslotA(MailslotLocalPath(slot_).c_str(), 0, 0, nullptr);
  ASSERT_NE(taken, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(listener_.StartListener(window_));
  EXPECT_FALSE(listener_.IsRunning());
  CloseHandle(taken);
}

TEST_F(MailslotListenerTest, GateFindsTheRunningInstanceAndSignalsIt) {
  EXPECT_FALSE(IsAnotherInstanceRunning(slot_));
  // If the first call had left its own handle open, the second would find the slot taken and
  // report an instance.
  EXPECT_FALSE(IsAnotherInstanceRunning(slot_)) << "the gate must close its test handle";
  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_TRUE(IsAnotherInstanceRunning(slot_));
  ASSERT_TRUE(SignalRunningInstance(slot_));
  Received r;
  ASSERT_TRUE(Next(&r));
  EXPECT_EQ(r.command, kMailslotShow);
  ASSERT_TRUE(r.taken);
  EXPECT_EQ(r.message.Param1, 0u);
}

// ---------------------------------------------------------------------------
// The main frame's handling

class MailslotFrameTest : public MailslotListenerTest {
 protected:
  void SetUp() override {
    MailslotListenerTest::SetUp();
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"LumidarMailslotTestFrame";
    RegisterClassW(&wc);  // a second registration fails harmlessly
    // Created without WS_VISIBLE, so the frame starts hidden, which the test relies on.
    frame_ = CreateWindowExW(0, wc.lpszClassName, L"Rahmen", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200,
                             nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(frame_, nullptr);
  }
  void TearDown() override {
    DestroyWindow(frame_);
    MailslotListenerTest::TearDown();
  }
  HWND frame_ = nullptr;
};

TEST_F(MailslotFrameTest, ShowBringsTheHiddenFrameUpMaximisedPresenceDoesNothing) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_FALSE(IsWindowVisible(frame_));
  const std::string own = OwnComputerName();
  ASSERT_TRUE(SendMailslotMessage(own, kMailslotPresence, 0, 0, 0, std::string(), slot_));
  ASSERT_TRUE(SendMailslotMessage(own, kMailslotShow, 0, 0, 0, std::string(), slot_));

  MSG msg;
  // Uses NextPost rather than Next, because Next would unpack the message and
  // OnMailslotWindowMessage must get the post's parameters untouched. The slot keeps order, so
  // presence comes first and is judged before show is handled.
  ASSERT_TRUE(NextPost(&msg));
  EXPECT_EQ(OnMailslotWindowMessage(frame_, msg.wParam, msg.lParam), kMailslotPresence);
  EXPECT_FALSE(IsWindowVisible(frame_)) << "presence showed the frame";

  ASSERT_TRUE(NextPost(&msg));
  EXPECT_EQ(OnMailslotWindowMessage(frame_, msg.wParam, msg.lParam), kMailslotShow);
  EXPECT_TRUE(IsWindowVisible(frame_));
  EXPECT_TRUE(IsZoomed(frame_));
}

}  // namespace
