/*
 * Keeps the installed zone source in one atomic pointer; while it is null, lookups go straight to
 * the system.
 */
#include "platform/local_zone.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<const IZoneSource*> g_source{nullptr};
}  // namespace

LocalZone CurrentZone() {
  const IZoneSource* source = g_source.load();
  return source ? source->Zone() : SystemZone();
}

const IZoneSource* SetZoneSource(const IZoneSource* source) { return g_source.exchange(source); }

}  // namespace platform
