#pragma once
// Document names the calendar views give their print jobs (shown in the
// spooler).

// Week page, month grid and day list.
constexpr const char* kTermineDocument = "Termine";
