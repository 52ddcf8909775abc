#include <cstdlib>

#include "platform/local_zone.h"

namespace platform {

LocalZone SystemZone() {
  // Only the name: the calendar's table knows its offsets and rules.
  LocalZone zone;
  const char* tz = std::getenv("TZ");
  if (tz) {
    zone.name = tz;
    if (!zone.name.empty() && zone.name[0] == ':') zone.name.erase(0, 1);
  }
  return zone;
}

}  // namespace platform
