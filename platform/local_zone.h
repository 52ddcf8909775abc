#pragma once
// The user's time zone, as the system describes it. Everything that turns
// stored local times into times of another zone asks here, so tests and the
// companion can stand in a zone of their own (as platform/clock.h does for
// the time).
#include <string>

namespace platform {

// A yearly change of the offset, in the form Windows gives it: month 1-12
// (0: none), the week-th (1-4, 5 the last) weekday (0 Sunday) of the month,
// at this local time before the change.
struct ZoneChange {
  int month = 0;
  int week = 0;
  int weekday = 0;
  int hour = 0;
  int minute = 0;
};

struct LocalZone {
  // IANA ("Europe/Berlin") or Windows ("W. Europe Standard Time") name;
  // empty when the system names none.
  std::string name;
  // With rules the offsets below hold; without, the name is all there is
  // (resolved from the calendar's table of zone names).
  bool hasRules = false;
  int bias = 0;           // minutes: UTC = local standard time + bias
  int daylightBias = 0;   // added to bias while daylight time runs
  ZoneChange daylightStart;
  ZoneChange standardStart;
};

class IZoneSource {
 public:
  virtual ~IZoneSource() = default;
  virtual LocalZone Zone() const = 0;
};

// The zone from the installed source (the system's unless a test or the
// companion installed another): on Windows the dynamic time zone with its
// bias and rules; natively the IANA name in the TZ environment variable.
LocalZone CurrentZone();

// Installs a source; nullptr restores the system's. The caller keeps it
// alive while installed. Returns the source installed before.
const IZoneSource* SetZoneSource(const IZoneSource* source);

// Installs a fixed zone for the lifetime of the object.
class ScopedZone : public IZoneSource {
 public:
  explicit ScopedZone(const LocalZone& zone) : zone_(zone) { previous_ = SetZoneSource(this); }
  ~ScopedZone() override { SetZoneSource(previous_); }
  ScopedZone(const ScopedZone&) = delete;
  ScopedZone& operator=(const ScopedZone&) = delete;
  LocalZone Zone() const override { return zone_; }

 private:
  LocalZone zone_;
  const IZoneSource* previous_ = nullptr;
};

// The system's zone, whatever source is installed.
LocalZone SystemZone();

}  // namespace platform
