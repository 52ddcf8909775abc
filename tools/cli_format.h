#pragma once
// Fields of the companion's output lines, the same for every command.
#include <cstdint>
#include <cstdio>
#include <string>

#include "calendar/datum.h"

// A colour as "0xBBGGRR".
inline std::string CliHex(uint32_t colour) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%06X", static_cast<unsigned>(colour));
  return buf;
}

// "HH:MM", empty for no time.
inline std::string CliHhMm(const CZeit& t) {
  if (t.IsNone()) return std::string();
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d:%02d", t.GetHour(), t.GetMinute());
  return buf;
}

// A text field never breaks the line format.
inline std::string CliFeld(std::string text) {
  for (char& c : text)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return text;
}
