// Date, time and number fields as the dialogs and the companion read them
// from typed text.
#include <string>

#include "calendar/datum.h"
#include "dialogs/datum_auswahl_logic.h"
#include "fuzz/fuzz_check.h"

namespace {

void CheckDate(const CDatum& d) {
  if (d.IsEmpty()) return;
  FUZZ_CHECK(d.GetMonth() >= 1 && d.GetMonth() <= 12);
  FUZZ_CHECK(d.GetYear() >= 0 && d.GetYear() <= 2100);
  FUZZ_CHECK(d.GetDay() >= 1 && d.GetDay() <= DaysInMonth(d.GetMonth(), d.GetYear()));
  FUZZ_CHECK(d.GetWeekday() >= 0 && d.GetWeekday() <= 6);
  // What a field shows for the date reads back as the same date.
  CDatum back;
  FUZZ_CHECK(back.Parse(d.Format()));
  FUZZ_CHECK(back == d);
}

void CheckTime(const CZeit& t) {
  if (t.IsNone()) {
    FUZZ_CHECK(t.Format().empty());
    return;
  }
  FUZZ_CHECK(t.GetHour() >= 0 && t.GetHour() <= 23);
  FUZZ_CHECK(t.GetMinute() >= 0 && t.GetMinute() <= 59);
  CZeit back;
  // The field shows "hh:mm Uhr"; the unit is not part of what is parsed.
  FUZZ_CHECK(back.Parse(t.Format().substr(0, 5)));
  FUZZ_CHECK(back == t);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  CDatum d(14, 5, 2026);
  const CDatum before = d;
  if (d.Parse(text)) {
    FUZZ_CHECK(!d.IsEmpty());
    CheckDate(d);
  } else {
    FUZZ_CHECK(d == before && d.GetStoredDay() == before.GetStoredDay());
  }

  CDatum field;
  if (ParseDateField(text, field)) {
    CheckDate(field);
    // The date picker opens on a date it can show.
    const CDatum start = DatumAuswahlStart(field, CDatum(10, 5, 2026));
    FUZZ_CHECK(!start.IsEmpty() && start.GetYear() >= 1990);
    CheckDate(start);
  }

  CZeit t(9, 30);
  if (t.Parse(text)) CheckTime(t);
  else FUZZ_CHECK(t == CZeit(9, 30));
  CZeit timeField(9, 30);
  if (ParseTimeField(text, timeField)) {
    CheckTime(timeField);
    // What the field shows reads back as the same time.
    CZeit back;
    FUZZ_CHECK(ParseTimeField(timeField.Format(), back) && back == timeField);
  } else {
    FUZZ_CHECK(timeField == CZeit(9, 30));
  }

  const int n = ParseNumberField(text);
  FUZZ_CHECK(ParseNumberField(FormatNumberField(n, "Tage")) == n);
  return 0;
}
