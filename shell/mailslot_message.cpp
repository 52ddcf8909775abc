#include "shell/mailslot_message.h"

#include <cstring>

namespace {

// Field offsets of the message.
constexpr size_t kComputerAt = 0;
constexpr size_t kComputerField = 16;
constexpr size_t kReservedAt = 16;  // 24 bytes, zero
constexpr size_t kWertAt = 40;
constexpr size_t kSequenceAt = 42;
constexpr size_t kCommandAt = 46;
constexpr size_t kParam1At = 50;
constexpr size_t kParam2At = 54;
constexpr size_t kParam3At = 58;
constexpr size_t kTextAt = 62;
constexpr size_t kTextField = 100;
static_assert(kTextAt + kTextField == kMailslotMessageSize, "message layout");
static_assert(kReservedAt + 24 == kWertAt, "message layout");

void Put16(MailslotBytes& bytes, size_t at, uint16_t value) {
  bytes[at] = static_cast<uint8_t>(value);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

void Put32(MailslotBytes& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

void PutText(MailslotBytes& bytes, size_t at, size_t field, const std::string& text) {
  const size_t n = text.size() < field - 1 ? text.size() : field - 1;
  std::memcpy(bytes.data() + at, text.data(), n);
  // The rest of the field, NUL included, is already zero.
}

uint16_t Get16(const uint8_t* bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

uint32_t Get32(const uint8_t* bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[at + i];
  return value;
}

std::string GetText(const uint8_t* bytes, size_t at, size_t field) {
  const char* begin = reinterpret_cast<const char*>(bytes + at);
  const void* nul = std::memchr(begin, 0, field);
  const size_t n = nul ? static_cast<size_t>(static_cast<const char*>(nul) - begin) : field;
  return std::string(begin, n);
}

}  // namespace

MailslotBytes BuildMailslotMessage(const CMailslotMessage& message) {
  MailslotBytes bytes{};
  PutText(bytes, kComputerAt, kComputerField, message.Computer);
  Put16(bytes, kWertAt, message.Wert);
  Put32(bytes, kSequenceAt, message.Sequence);
  Put32(bytes, kCommandAt, message.Command);
  Put32(bytes, kParam1At, message.Param1);
  Put32(bytes, kParam2At, message.Param2);
  Put32(bytes, kParam3At, message.Param3);
  PutText(bytes, kTextAt, kTextField, message.Text);
  return bytes;
}

bool IsKnownMailslotCommand(uint32_t command) {
  return command == kMailslotPresence || command == kMailslotShow || command == kMailslotEnd;
}

bool ParseMailslotMessage(const uint8_t* bytes, size_t count, CMailslotMessage* message) {
  if (bytes == nullptr || count < kMailslotMessageSize) return false;
  const uint32_t command = Get32(bytes, kCommandAt);
  if (!IsKnownMailslotCommand(command)) return false;
  if (message != nullptr) {
    message->Computer = GetText(bytes, kComputerAt, kComputerField);
    message->Wert = Get16(bytes, kWertAt);
    message->Sequence = Get32(bytes, kSequenceAt);
    message->Command = command;
    message->Param1 = Get32(bytes, kParam1At);
    message->Param2 = Get32(bytes, kParam2At);
    message->Param3 = Get32(bytes, kParam3At);
    message->Text = GetText(bytes, kTextAt, kTextField);
  }
  return true;
}
