#pragma once
// The day the date picker opens on.
#include "calendar/datum.h"

// The date itself when it is valid, else today; a year before 1990 becomes
// 1990 with the day lowered to that month's length.
CDatum DatumAuswahlStart(const CDatum& datum, const CDatum& heute);
