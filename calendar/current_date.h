#pragma once
// The shared current date of all pages. Asking with a non-empty date sets
// it; asking with an empty one returns it, set to today first if empty.
#include "calendar/datum.h"

CDatum CurrentDate(const CDatum& set = CDatum());
// Forgets the shared date; the next ask starts at today again.
void ClearCurrentDate();
