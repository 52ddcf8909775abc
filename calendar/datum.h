#pragma once
// Calendar dates and times of day as the whole program sees them.
//
// The calendar's own leap rule is "every fourth year" (1900 and 2100 count
// as leap years); month lengths and all day arithmetic follow it. Only the
// weekday is computed in the true Gregorian calendar.

#include <cstdint>
#include <string>

bool IsLeapYear(int year);
// Length of a month under the calendar's leap rule; 30 for a month outside 1..12.
int DaysInMonth(int month, int year);
// German names in UTF-8; "" outside the range.
const char* MonthName(int month);      // 1..12
const char* WeekdayName(int weekday);  // 0 Monday .. 6 Sunday

// A date that may be empty (day 0 or less; the empty date is all zeros).
// The stored day may exceed the month length (a stored 31 February); the
// effective day, GetDay(), clamps it and is used by everything that reads
// the date.
class CDatum {
 public:
  CDatum();
  CDatum(int day, int month, int year);  // empty when Set fails

  void Clear();
  bool IsEmpty() const;

  void SetToday();
  // Lowers a day beyond the month length, requires day 1-31, month 1-12 and
  // year 0-2100, then maps years 0-20 to 2000-2020 and 21-99 to 1921-1999.
  // False leaves the date unchanged.
  bool Set(int day, int month, int year);

  // Day in bits 0-7, month 8-15, year 16-31; the empty date is 0.
  uint32_t Pack() const;
  // 0 gives the empty date. Otherwise the parts must be in Set's ranges; the
  // day is kept as stored. False leaves the date unchanged.
  bool Unpack(uint32_t packed);

  // On a non-empty date: clamps the day into 1..month length.
  void SetDay(int day);
  int GetDay() const;        // effective day
  int GetStoredDay() const;  // raw stored day
  int GetMonth() const;
  int GetYear() const;
  int DaysInMonth() const;   // 30 for the empty date
  int GetWeekday() const;    // 0 Monday .. 6 Sunday, -1 when empty

  // On (year, month, effective day). Less and greater are false when the
  // left-hand date is empty; <= and >= are their negations.
  bool operator==(const CDatum& other) const;
  bool operator!=(const CDatum& other) const;
  bool operator<(const CDatum& other) const;
  bool operator>(const CDatum& other) const;
  bool operator<=(const CDatum& other) const;  // !(a > b)
  bool operator>=(const CDatum& other) const;  // !(a < b)

  // Arithmetic leaves the empty date empty. A negative count runs the other
  // way. A result too far out to hold leaves the date unchanged.
  void AddDays(int n);
  void SubtractDays(int n);
  // Years and months first (the stored day is kept, so 31 January plus one
  // month stores 31 February), then days when days > 0.
  void AddPeriod(int days, int months, int years);
  void SubtractPeriod(int days, int months, int years);
  // Days from earlier to this date; negative when earlier is later, 0 when
  // either date is empty.
  int DaysSince(const CDatum& earlier) const;
  // Whether a record holds this date and gives the same date back: the
  // empty date, or a year of 100-2100 (below 100 the two-digit mapping would
  // change it, beyond 2100 it reads back empty). Arithmetic may leave that
  // range; what is stored from it must be checked here first.
  bool IsStorable() const;

  std::string Format() const;  // "dd.mm.yyyy", "" when empty
  // "d.m[.y]" with "." or "," from the first 10 characters; a missing year
  // is the current one. False leaves the date unchanged.
  bool Parse(const std::string& text);

  // For years 100-2100; the empty date otherwise.
  static CDatum EasterSunday(int year);

 private:
  // Moves by delta days from the effective day; false when the result does
  // not fit (the date is then unchanged).
  bool ShiftDays(long long delta);
  // Moves by whole months and years; false when the result does not fit.
  bool ShiftMonths(long long months, long long years);

  int day_ = 0;
  int month_ = 0;
  int year_ = 0;
};

// A time of day that may be unset (hour -1, minute 0).
class CZeit {
 public:
  CZeit();
  CZeit(int hour, int minute);  // none when Set fails

  void SetNone();
  bool IsNone() const;
  // (-1, 0) sets none; hour 0-23 with minute 0-59 sets the time; anything
  // else returns false and leaves the value.
  bool Set(int hour, int minute);
  void SetNow();

  int GetHour() const;
  int GetMinute() const;
  int GetMinutes() const;      // hour * 60 + minute, -1 for none
  bool SetMinutes(int m);      // 0..1439, otherwise unchanged and false
  void AddMinutes(int n);      // wraps within the day; none stays none
  void SubtractMinutes(int n);

  // Hour in the low byte (0xFF for none), minute in the high byte.
  uint16_t Pack() const;
  bool Unpack(uint16_t packed);

  // On (hour, minute); none compares as hour -1, before every set time.
  bool operator==(const CZeit& other) const;
  bool operator!=(const CZeit& other) const;
  bool operator<(const CZeit& other) const;
  bool operator<=(const CZeit& other) const;
  bool operator>(const CZeit& other) const;
  bool operator>=(const CZeit& other) const;
  int Compare(const CZeit& other) const;  // -1, 0, 1

  std::string Format() const;  // "hh:mm Uhr", "" for none
  // "" sets none; "h:m" with the colon neither first nor last; otherwise
  // the whole text is an hour 0-23. False leaves the value unchanged.
  bool Parse(const std::string& text);

 private:
  int hour_ = -1;
  int minute_ = 0;
};

// An inclusive range of dates.
class CDatumBereich {
 public:
  CDatumBereich();
  CDatumBereich(const CDatum& first, const CDatum& last);

  CDatum first;
  CDatum last;

  // False whenever one of the dates involved is empty.
  bool Contains(const CDatum& d) const;
  bool Overlaps(const CDatumBereich& other) const;
};

// Edit-field exchange. An empty date text gives the empty date; false means
// the text is not a date, or names a day its month does not have (31.02.):
// the dialog says so and stays open.
bool ParseDateField(const std::string& text, CDatum& out);
// An empty time text gives none. A time is "9", "14", "9:30", "9.30",
// "9,30", "930" or "1430", with or without " Uhr"; false (the value left
// as it was) for anything else and for an hour or minute out of range, so
// the dialog names the field instead of storing another time.
bool ParseTimeField(const std::string& text, CZeit& out);
// The leading decimal integer of the text, 0 when there is none.
int ParseNumberField(const std::string& text);
// "<value> <unit>".
std::string FormatNumberField(int value, const std::string& unit);
