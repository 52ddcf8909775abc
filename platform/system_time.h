#pragma once
// The system's local time; each platform has its own source.
#include "platform/clock.h"

namespace platform {

LocalTime SystemLocalTime();

}  // namespace platform
