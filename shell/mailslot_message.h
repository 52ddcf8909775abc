#pragma once
// The message two instances exchange through the mailslot: 162 bytes,
// integers little-endian, names and text as NUL-terminated ANSI bytes.
// Portable on purpose: the layout is the part other programs depend on.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

constexpr size_t kMailslotMessageSize = 162;
constexpr size_t kMailslotComputerMax = 15;  // characters before the NUL

// Commands.
constexpr uint32_t kMailslotPresence = 1000;  // first parameter 1 = listener started, 0 = stopping
constexpr uint32_t kMailslotShow = 1002;      // bring the running instance to the front
constexpr uint32_t kMailslotEnd = 1010;       // end the running instance (an installer replaces it)

struct CMailslotMessage {
  std::string Computer;  // sender's computer name
  uint16_t Wert = 0;     // always 0 from us
  uint32_t Sequence = 0;
  uint32_t Command = 0;
  uint32_t Param1 = 0;
  uint32_t Param2 = 0;
  uint32_t Param3 = 0;
  std::string Text;
};

using MailslotBytes = std::array<uint8_t, kMailslotMessageSize>;

// A name longer than 15 or a text longer than 99 bytes is cut so that its
// NUL still fits; the reserved bytes are zero.
MailslotBytes BuildMailslotMessage(const CMailslotMessage& message);

bool IsKnownMailslotCommand(uint32_t command);

// Reads only bytes[0, count). False for fewer than 162 bytes and for a
// command we do not know; bytes after the first 162 are not looked at. A
// name or text without its NUL ends at its field's end (a name of 16
// characters then matches no computer).
bool ParseMailslotMessage(const uint8_t* bytes, size_t count, CMailslotMessage* message);
