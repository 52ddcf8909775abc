#pragma once
// Occurrence dates of an iCalendar RRULE beyond what a series record keeps
// (BYSETPOS, yearly weekdays, several month days, ...), so an import can
// store such a rule as its single occurrences.
#include <string>
#include <vector>

#include "calendar/datum.h"

// The occurrence dates of a series from `start` (the DTSTART date) that
// lie from `ab` to `bis` (both inclusive; COUNT counts from the start), at
// most `max` of them. The date-level parts of RFC 5545 are
// followed: FREQ DAILY to YEARLY, INTERVAL, COUNT, UNTIL, BYMONTH,
// BYMONTHDAY, BYDAY (with ordinals), BYYEARDAY, BYSETPOS and WKST; BYHOUR,
// BYMINUTE and BYSECOND only when they repeat the start's time (`stunde`,
// `minute`). False for anything else (FREQ=HOURLY, BYWEEKNO, a part not
// known).
bool IcsRegelDaten(const std::string& rrule, const CDatum& start, int stunde, int minute, const CDatum& ab,
                   const CDatum& bis, size_t max, std::vector<CDatum>& out);
