#pragma once
// The system's local time; each platform has its own source.
#include "platform/local_time.h"

namespace platform {

LocalTime SystemLocalTime();

}  // namespace platform
