#pragma once
// The recurring appointments of the benchmark files: every twentieth
// appointment (5 % of the file) gets a rule, in four kinds.
#include "calendar/termin.h"

// `i` is the appointment's index in its file; heute the day the rule's
// reminder counts from.
void MakeSeries(CTermin& t, int i, const CDatum& heute);
