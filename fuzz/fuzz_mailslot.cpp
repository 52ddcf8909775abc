// The message another instance (or anything on the network) sends through
// the mailslot.
#include <cstring>

#include "fuzz/fuzz_check.h"
#include "shell/mailslot_message.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CMailslotMessage message;
  if (!ParseMailslotMessage(data, size, &message)) {
    FUZZ_CHECK(size < kMailslotMessageSize || !IsKnownMailslotCommand(message.Command) ||
               message.Command == 0);
    return 0;
  }
  FUZZ_CHECK(size >= kMailslotMessageSize);
  FUZZ_CHECK(IsKnownMailslotCommand(message.Command));
  FUZZ_CHECK(message.Computer.size() <= kMailslotComputerMax + 1);
  FUZZ_CHECK(message.Computer.find('\0') == std::string::npos);
  FUZZ_CHECK(message.Text.find('\0') == std::string::npos);
  FUZZ_CHECK(message.Text.size() <= 100);
  // Sent again, the message reads back the same (a name or text that filled
  // its field is cut so its NUL fits).
  const MailslotBytes built = BuildMailslotMessage(message);
  CMailslotMessage back;
  FUZZ_CHECK(ParseMailslotMessage(built.data(), built.size(), &back));
  FUZZ_CHECK(back.Command == message.Command && back.Sequence == message.Sequence &&
             back.Param1 == message.Param1 && back.Param2 == message.Param2 &&
             back.Param3 == message.Param3 && back.Wert == message.Wert);
  FUZZ_CHECK(message.Computer.compare(0, back.Computer.size(), back.Computer) == 0);
  FUZZ_CHECK(message.Text.compare(0, back.Text.size(), back.Text) == 0);
  FUZZ_CHECK(back.Computer.size() <= kMailslotComputerMax && back.Text.size() <= 99);
  FUZZ_CHECK(BuildMailslotMessage(back) == built);
  return 0;
}
