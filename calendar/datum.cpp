/*
 * Does the arithmetic, packing, formatting and parsing for dates, times of day and date ranges.
 * Typed and stored values are range-checked on entry, and a refused value leaves the object as it
 * was; date arithmetic may then move a date outside that range, which IsStorable tells. Date
 * arithmetic and distances share the every-fourth-year leap rule, while weekdays come from the
 * Gregorian calendar. After a shift by months the stored day may be longer than the month, so
 * reading goes through GetDay, which lowers it without losing the original.
 */
#include "calendar/datum.h"

#include <climits>
#include <cstdio>

#include "platform/clock.h"

namespace {

// Arithmetic may leave the 0-2100 range of entered dates, but never so far
// that the day counts below could overflow.
constexpr long long kYearLimit = 1000000000LL;

// Every run of 48 consecutive months holds exactly one leap February under
// the every-fourth-year rule, so four years always have this many days.
constexpr long long kDaysPer4Years = 4 * 365 + 1;

constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// For common years; CalendarDayNumber adds the leap day itself.
constexpr int kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

const char* const kMonthNames[12] = {"Januar", "Februar", "März",     "April",
                                     "Mai",    "Juni",    "Juli",     "August",
                                     "September", "Oktober", "November", "Dezember"};
const char* const kWeekdayNames[7] = {"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                                      "Freitag", "Samstag",  "Sonntag"};

// Rounds down instead of towards zero, as dates before the origin need: -1 / 12 is 0 in C++, but
// the remainder and the differing signs lower it to -1.
long long FloorDiv(long long a, long long b) {
  long long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// For a positive b the result lies in 0 to b - 1: FloorMod(-1, 12) = -1 + 12 = 11.
long long FloorMod(long long a, long long b) { return a - FloorDiv(a, b) * b; }

// Has no exception for centuries, so 1900 and 2100 are leap years here. The four-year blocks in
// ShiftDays and the count in CalendarDayNumber rely on exactly this rule.
bool IsLeap(long long year) { return year % 4 == 0; }

int MonthLength(int month, long long year) {
  // Month 0 belongs to the empty date; 30 keeps the array access below in bounds.
  if (month < 1 || month > 12) return 30;
  if (month == 2 && IsLeap(year)) return 29;
  return kMonthLengths[month - 1];
}

// 0 to 20 become 2000 to 2020, 21 to 99 become 1921 to 1999, and from 100 on the year stands as
// given.
int MapTwoDigitYear(int year) {
  if (year <= 20) return year + 2000;
  if (year < 100) return year + 1900;
  return year;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Reads an optionally signed decimal integer after leading blanks, stopping
// at the first non-digit; saturates instead of overflowing. False when no
// digit follows.
bool ReadLeadingInt(const std::string& text, size_t begin, size_t end, int* value) {
  size_t i = begin;
  while (i < end && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < end && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i >= end || text[i] < '0' || text[i] > '9') return false;
  long long v = 0;
  for (; i < end && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Once v has passed the int range, further digits are read but no longer added, so v stays far
    // inside long long. The + 1 lets 2147483648 through unchanged, which INT_MIN needs after the
    // sign.
    if (v <= static_cast<long long>(INT_MAX) + 1) v = v * 10 + (text[i] - '0');
  }
  if (negative) {
    v = -v;
    if (v < INT_MIN) v = INT_MIN;
  } else if (v > INT_MAX) {
    v = INT_MAX;
  }
  *value = static_cast<int>(v);
  return true;
}

// "12abc" gives 12 and "abc" gives 0, so callers cannot tell a typed 0 from text without a number.
int LeadingIntOrZero(const std::string& text, size_t begin, size_t end) {
  int v = 0;
  return ReadLeadingInt(text, begin, end, &v) ? v : 0;
}

// Days since a fixed origin under the calendar's own leap rule.
long long CalendarDayNumber(long long year, int month, int day) {
  // Year 4 gives 7 / 4 = 1 (year 0), year 5 gives 8 / 4 = 2 (years 0 and 4): a leap year counts
  // only once it is over.
  long long leapYearsBefore = FloorDiv(year + 3, 4);  // multiples of 4 in [0, year)
  long long n = year * 365 + leapYearsBefore + kDaysBeforeMonth[month - 1] + day;
  if (month > 2 && IsLeap(year)) ++n;
  return n;
}

// Days since 1 March of year 0 in the proleptic Gregorian calendar, counting
// from March so that the leap day ends the counting year.
long long GregorianDayNumber(long long year, int month, int day) {
  long long y = month <= 2 ? year - 1 : year;
  int m = (month + 9) % 12;  // March 0 .. February 11
  // (153 * m + 2) / 5 is the number of days before month m, counted from March: 31 for April (m =
  // 1), 61 for May (m = 2).
  return 365 * y + FloorDiv(y, 4) - FloorDiv(y, 100) + FloorDiv(y, 400) + (153 * m + 2) / 5 +
         day - 1;
}

}  // namespace

bool IsLeapYear(int year) { return IsLeap(year); }

int DaysInMonth(int month, int year) { return MonthLength(month, year); }

const char* MonthName(int month) {
  return month >= 1 && month <= 12 ? kMonthNames[month - 1] : "";
}

// Accepts the -1 that GetWeekday returns for an empty date and answers with an empty text.
const char* WeekdayName(int weekday) {
  return weekday >= 0 && weekday <= 6 ? kWeekdayNames[weekday] : "";
}

// ---------------------------------------------------------------- CDatum

CDatum::CDatum() = default;

CDatum::CDatum(int day, int month, int year) { Set(day, month, year); }

void CDatum::Clear() {
  day_ = 0;
  month_ = 0;
  year_ = 0;
}

// The day alone decides; Clear sets it to 0, and Set and Unpack accept no day below 1.
bool CDatum::IsEmpty() const { return day_ <= 0; }

void CDatum::SetToday() {
  platform::LocalTime now = platform::Now();
  Set(now.day, now.month, now.year);
}

bool CDatum::Set(int day, int month, int year) {
  // Lowers a day that is too long, so 31.2.2023 becomes the 28th. Using the year before its
  // two-digit mapping is fine: the mapping adds 1900 or 2000, both multiples of four, so the leap
  // rule gives the same answer.
  if (month >= 1 && month <= 12 && day > MonthLength(month, year)) day = MonthLength(month, year);
  if (day < 1 || day > 31 || month < 1 || month > 12 || year < 0 || year > 2100) return false;
  day_ = day;
  month_ = month;
  year_ = MapTwoDigitYear(year);
  return true;
}

// Day in the lowest byte, month in the next, year in the upper half: 24.12.2024 is 0x07E80C18. The
// stored day is packed, not the lowered one, so a 31 kept in a shorter month survives the round
// trip.
uint32_t CDatum::Pack() const {
  if (IsEmpty()) return 0;
  return (static_cast<uint32_t>(day_) & 0xFFu) | ((static_cast<uint32_t>(month_) & 0xFFu) << 8) |
         ((static_cast<uint32_t>(year_) & 0xFFFFu) << 16);
}

// Zero is the empty date. Unlike Set, this does not lower the day to the month's length; GetDay
// does that when the date is read. A refused value changes nothing.
bool CDatum::Unpack(uint32_t packed) {
  if (packed == 0) {
    Clear();
    return true;
  }
  int day = static_cast<int>(packed & 0xFFu);
  int month = static_cast<int>((packed >> 8) & 0xFFu);
  int year = static_cast<int>(packed >> 16);
  if (day < 1 || day > 31 || month < 1 || month > 12 || year > 2100) return false;
  day_ = day;
  month_ = month;
  year_ = MapTwoDigitYear(year);
  return true;
}

void CDatum::SetDay(int day) {
  if (IsEmpty()) return;
  int length = DaysInMonth();
  day_ = day < 1 ? 1 : (day > length ? length : day);
}

// After 31 January plus one month the stored day is still 31 and reads as 28 or 29; one more month
// gives 31 March again. No month is shorter than 28 days, so smaller days need no check.
int CDatum::GetDay() const {
  if (day_ >= 29) {
    int length = MonthLength(month_, year_);
    if (day_ > length) return length;
  }
  return day_;
}

int CDatum::GetStoredDay() const { return day_; }
int CDatum::GetMonth() const { return month_; }
int CDatum::GetYear() const { return year_; }

int CDatum::DaysInMonth() const { return IsEmpty() ? 30 : MonthLength(month_, year_); }

// Uses the Gregorian count rather than CalendarDayNumber, so that the weekday is the real one.
int CDatum::GetWeekday() const {
  if (IsEmpty()) return -1;
  // 1 March of year 0 was a Wednesday (2 counting from Monday).
  return static_cast<int>(FloorMod(GregorianDayNumber(year_, month_, GetDay()) + 2, 7));
}

// Compares the day as read, so a stored 31 in a 30-day month equals the 30th.
bool CDatum::operator==(const CDatum& other) const {
  return year_ == other.year_ && month_ == other.month_ && GetDay() == other.GetDay();
}

bool CDatum::operator!=(const CDatum& other) const { return !(*this == other); }

bool CDatum::operator<(const CDatum& other) const {
  // An empty date is neither before nor after another.
  if (IsEmpty()) return false;
  if (year_ != other.year_) return year_ < other.year_;
  if (month_ != other.month_) return month_ < other.month_;
  return GetDay() < other.GetDay();
}

bool CDatum::operator>(const CDatum& other) const {
  if (IsEmpty()) return false;
  if (year_ != other.year_) return year_ > other.year_;
  if (month_ != other.month_) return month_ > other.month_;
  return GetDay() > other.GetDay();
}

// Being plain negations, this and the next operator are both true when the left date is empty.
// Code that may meet empty dates has to test for them first, as CDatumBereich does.
bool CDatum::operator<=(const CDatum& other) const { return !(*this > other); }
bool CDatum::operator>=(const CDatum& other) const { return !(*this < other); }

// Adds to the day as read and then carries the excess into months and years. It works on local
// copies and stores them only after the year check, so a failed shift leaves the date untouched.
bool CDatum::ShiftDays(long long delta) {
  long long day = GetDay() + delta;
  long long year = year_;
  int month = month_;
  if (day > 0) {
    if (day > kDaysPer4Years) {
      // The - 1 keeps the day at 1 or more: day 1462 makes one block and leaves day 1, four years
      // later. The loop below then has at most 48 months to walk.
      long long blocks = (day - 1) / kDaysPer4Years;
      day -= blocks * kDaysPer4Years;
      year += 4 * blocks;
    }
    while (day > MonthLength(month, year)) {
      day -= MonthLength(month, year);
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  } else {
    if (day <= -kDaysPer4Years) {
      // Day -1461 makes one block and leaves day 0, four years earlier.
      long long blocks = -day / kDaysPer4Years;
      day += blocks * kDaysPer4Years;
      year -= 4 * blocks;
    }
    // Day 0 is the last day of the month before: 1 March minus one day gives 0, and adding
    // February's length gives the 28th or 29th.
    while (day <= 0) {
      if (--month < 1) {
        month = 12;
        --year;
      }
      day += MonthLength(month, year);
    }
  }
  if (year > kYearLimit || year < -kYearLimit) return false;
  day_ = static_cast<int>(day);
  month_ = month;
  year_ = static_cast<int>(year);
  return true;
}

bool CDatum::ShiftMonths(long long months, long long years) {
  // Months count from 0 here so that the division carries years: January minus one month is index
  // -1, which gives the year before and month 11 + 1 = 12. The day is deliberately left alone;
  // GetDay lowers it on reading.
  long long index = static_cast<long long>(month_) - 1 + months;
  long long year = year_ + years + FloorDiv(index, 12);
  if (year > kYearLimit || year < -kYearLimit) return false;
  month_ = static_cast<int>(FloorMod(index, 12)) + 1;
  year_ = static_cast<int>(year);
  return true;
}

void CDatum::AddDays(int n) {
  if (!IsEmpty()) ShiftDays(n);
}

void CDatum::SubtractDays(int n) {
  // Widened before the sign changes, because INT_MIN has no positive counterpart in int.
  if (!IsEmpty()) ShiftDays(-static_cast<long long>(n));
}

// Months and years come first, then days: 31.01.2023 plus one month and one day reads as 28
// February and ends on 1 March. Days of zero or less are ignored. If the day step fails, the month
// step is undone too.
void CDatum::AddPeriod(int days, int months, int years) {
  if (IsEmpty()) return;
  CDatum before = *this;
  if (!ShiftMonths(months, years)) return;
  if (days > 0 && !ShiftDays(days)) *this = before;
}

void CDatum::SubtractPeriod(int days, int months, int years) {
  if (IsEmpty()) return;
  CDatum before = *this;
  if (!ShiftMonths(-static_cast<long long>(months), -static_cast<long long>(years))) return;
  if (days > 0) {
    if (!ShiftDays(-static_cast<long long>(days))) {
      *this = before;
      return;
    }
    if (day_ > DaysInMonth()) day_ = DaysInMonth();
  }
}

// Counts with the same leap rule as ShiftDays, so the distance after adding n days is n again. An
// empty date on either side gives 0, and results beyond int are capped.
int CDatum::DaysSince(const CDatum& earlier) const {
  if (IsEmpty() || earlier.IsEmpty()) return 0;
  long long diff = CalendarDayNumber(year_, month_, GetDay()) -
                   CalendarDayNumber(earlier.year_, earlier.month_, earlier.GetDay());
  if (diff > INT_MAX) return INT_MAX;
  if (diff < INT_MIN) return INT_MIN;
  return static_cast<int>(diff);
}

// Unpack would read a year below 100 as a two-digit one and refuses years above 2100, so neither
// would come back from a file as it was.
bool CDatum::IsStorable() const { return IsEmpty() || (year_ >= 100 && year_ <= 2100); }

std::string CDatum::Format() const {
  if (IsEmpty()) return std::string();
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", GetDay(), month_, year_);
  return buf;
}

namespace {

// Day, month and year as typed ("d.m[.y]", "." or ","), before Set maps or
// lowers them; a missing year is the current one.
bool ReadDateParts(const std::string& input, int* day, int* month, int* year) {
  // Ten characters are exactly "24.12.2024"; what follows is ignored.
  const std::string text = input.substr(0, 10);
  const char* const kSeparators = ".,";
  size_t firstSep = text.find_first_of(kSeparators);
  if (firstSep == std::string::npos) return false;
  size_t secondSep = text.find_first_of(kSeparators, firstSep + 1);
  size_t monthEnd = secondSep == std::string::npos ? text.size() : secondSep;

  if (!ReadLeadingInt(text, 0, firstSep, day)) return false;
  if (!ReadLeadingInt(text, firstSep + 1, monthEnd, month)) return false;

  bool haveYear = false;
  if (secondSep != std::string::npos) {
    // A third separator ends the year, and the text after it is not looked at.
    size_t yearEnd = text.find_first_of(kSeparators, secondSep + 1);
    if (yearEnd == std::string::npos) yearEnd = text.size();
    size_t i = secondSep + 1;
    while (i < yearEnd && IsBlank(text[i])) ++i;
    if (i < yearEnd) {
      // Something other than blanks must be a year.
      if (!ReadLeadingInt(text, i, yearEnd, year)) return false;
      haveYear = true;
    }
  }
  // "24.12." and "24.12" both get here and take the year from the clock.
  if (!haveYear) *year = platform::Now().year;
  return true;
}

}  // namespace

// Passes the parts straight to Set, so 31.2. is lowered to the month's end; ParseDateField refuses
// it instead.
bool CDatum::Parse(const std::string& input) {
  int day = 0;
  int month = 0;
  int year = 0;
  return ReadDateParts(input, &day, &month, &year) && Set(day, month, year);
}

CDatum CDatum::EasterSunday(int year) {
  CDatum result;
  // Below 100 Set would map the year to another century, so such years give an empty date.
  if (year < 100 || year > 2100) return result;
  const int y = year;
  const int k = y / 100;
  const int q = (3 * k + 3) / 4;
  const int m = y % 19;
  const int d = (19 * m + q - (8 * k + 13) / 25 + 15) % 30;
  const int g = 21 + d - (d / 29 + (d / 28 - d / 29) * (m / 11));  // paschal limit, day of March
  // Easter is the Sunday after the limit g, and c is its distance from 1 March. For 2024: g = 25,
  // the bracket is (4 + 25 - 7) % 7 = 1, c = 31 - 1 = 30, hence 31 March.
  const int c = g + 6 - (((y / 4 + y - q + 2) % 7) + g - 7) % 7;
  result.Set(1, 3, y);
  result.AddDays(c);
  return result;
}

// ---------------------------------------------------------------- CZeit

CZeit::CZeit() = default;

CZeit::CZeit(int hour, int minute) { Set(hour, minute); }

void CZeit::SetNone() {
  hour_ = -1;
  minute_ = 0;
}

bool CZeit::IsNone() const { return hour_ == -1; }

// The pair -1 and 0 is the one form of "no time" and is accepted, so a time can be rebuilt from
// its own hour and minute.
bool CZeit::Set(int hour, int minute) {
  if (hour == -1 && minute == 0) {
    SetNone();
    return true;
  }
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return false;
  hour_ = hour;
  minute_ = minute;
  return true;
}

void CZeit::SetNow() {
  platform::LocalTime now = platform::Now();
  Set(now.hour, now.minute);
}

int CZeit::GetHour() const { return hour_; }
int CZeit::GetMinute() const { return minute_; }

int CZeit::GetMinutes() const { return IsNone() ? -1 : hour_ * 60 + minute_; }

// Refuses 1440 and also -1, so the value GetMinutes gives for "no time" cannot be passed back
// here.
bool CZeit::SetMinutes(int m) {
  if (m < 0 || m >= 24 * 60) return false;
  return Set(m / 60, m % 60);
}

// Wraps at midnight and carries no day: 23:50 plus 20 minutes is 1450 modulo 1440 = 10, or 00:10.
// A caller that keeps a date must move it itself.
void CZeit::AddMinutes(int n) {
  if (IsNone()) return;
  long long t = FloorMod(static_cast<long long>(hour_) * 60 + minute_ + n, 24 * 60);
  SetMinutes(static_cast<int>(t));
}

void CZeit::SubtractMinutes(int n) {
  if (IsNone()) return;
  long long t = FloorMod(static_cast<long long>(hour_) * 60 + minute_ - n, 24 * 60);
  SetMinutes(static_cast<int>(t));
}

// Hour in the low byte, minute in the high one: 09:30 is 0x1E09. "No time" is 0x00FF, because 0 is
// already midnight.
uint16_t CZeit::Pack() const {
  uint32_t hour = IsNone() ? 0xFFu : (static_cast<uint32_t>(hour_) & 0xFFu);
  uint32_t minute = static_cast<uint32_t>(minute_) & 0xFFu;
  return static_cast<uint16_t>(hour | (minute << 8));
}

bool CZeit::Unpack(uint16_t packed) {
  int hour = packed & 0xFF;
  int minute = packed >> 8;
  if (hour == 0xFF && minute == 0) {
    SetNone();
    return true;
  }
  if (hour > 23 || minute > 59) return false;
  hour_ = hour;
  minute_ = minute;
  return true;
}

// "No time" has hour -1 and therefore sorts before 00:00.
int CZeit::Compare(const CZeit& other) const {
  if (hour_ != other.hour_) return hour_ < other.hour_ ? -1 : 1;
  if (minute_ != other.minute_) return minute_ < other.minute_ ? -1 : 1;
  return 0;
}

bool CZeit::operator==(const CZeit& other) const { return Compare(other) == 0; }
bool CZeit::operator!=(const CZeit& other) const { return Compare(other) != 0; }
bool CZeit::operator<(const CZeit& other) const { return Compare(other) < 0; }
bool CZeit::operator<=(const CZeit& other) const { return Compare(other) <= 0; }
bool CZeit::operator>(const CZeit& other) const { return Compare(other) > 0; }
bool CZeit::operator>=(const CZeit& other) const { return Compare(other) >= 0; }

std::string CZeit::Format() const {
  if (IsNone()) return std::string();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d Uhr", hour_, minute_);
  return buf;
}

// More lenient than ParseTimeField: text without a leading number counts as 0, so "abc" is
// midnight here and refused there.
bool CZeit::Parse(const std::string& text) {
  if (text.empty()) {
    SetNone();
    return true;
  }
  size_t colon = text.find(':');
  if (colon != std::string::npos && colon > 0 && colon + 1 < text.size()) {
    return Set(LeadingIntOrZero(text, 0, colon), LeadingIntOrZero(text, colon + 1, text.size()));
  }
  int hour = LeadingIntOrZero(text, 0, text.size());
  // Needed before Set, which would take a typed -1 as "no time".
  if (hour < 0 || hour > 23) return false;
  return Set(hour, 0);
}

// ---------------------------------------------------------------- CDatumBereich

CDatumBereich::CDatumBereich() = default;

CDatumBereich::CDatumBereich(const CDatum& firstDay, const CDatum& lastDay)
    : first(firstDay), last(lastDay) {}

// Both ends belong to the range. If one of them is empty, the range contains nothing.
bool CDatumBereich::Contains(const CDatum& d) const {
  if (d.IsEmpty() || first.IsEmpty() || last.IsEmpty()) return false;
  return !(d < first) && !(d > last);
}

// Sharing a single day is enough: the 1st to 5th and the 5th to 8th overlap.
bool CDatumBereich::Overlaps(const CDatumBereich& other) const {
  if (first.IsEmpty() || last.IsEmpty() || other.first.IsEmpty() || other.last.IsEmpty())
    return false;
  bool whollyBefore = other.first < first && other.last < first;
  bool whollyAfter = other.first > last && other.last > last;
  return !whollyBefore && !whollyAfter;
}

// ---------------------------------------------------------------- dialog fields

namespace {
constexpr size_t kFieldTextLimit = 63;
}

bool ParseDateField(const std::string& text, CDatum& out) {
  std::string field = text.substr(0, kFieldTextLimit);
  if (field.empty()) {
    out.Clear();
    return true;
  }
  int day = 0;
  int month = 0;
  int year = 0;
  if (!ReadDateParts(field, &day, &month, &year)) return false;
  // A typed 31 February is a slip, not the 28th: Set would lower it unseen.
  if (month >= 1 && month <= 12 && day > DaysInMonth(month, year)) return false;
  return out.Set(day, month, year);
}

bool ParseTimeField(const std::string& text, CZeit& out) {
  std::string field = text.substr(0, kFieldTextLimit);
  size_t begin = 0;
  size_t end = field.size();
  while (begin < end && IsBlank(field[begin])) ++begin;
  while (end > begin && IsBlank(field[end - 1])) --end;
  // The field shows its normal form with the unit, "09:30 Uhr"; the unit
  // alone is no time.
  if (end - begin > 3) {
    const std::string unit = field.substr(end - 3, 3);
    if ((unit[0] == 'U' || unit[0] == 'u') && (unit[1] == 'h' || unit[1] == 'H') &&
        (unit[2] == 'r' || unit[2] == 'R')) {
      // Dropping the unit and the blanks before it leaves "09:30"; for " Uhr" nothing is left,
      // which counts as an empty field.
      end -= 3;
      while (end > begin && IsBlank(field[end - 1])) --end;
    }
  }
  if (begin == end) {
    out.SetNone();
    return true;
  }
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  // Callers pass at most two characters, already checked to be digits, so the sum cannot overflow.
  auto number = [&](size_t from, size_t to) {
    int v = 0;
    for (size_t i = from; i < to; ++i) v = v * 10 + (field[i] - '0');
    return v;
  };
  size_t digits = begin;
  while (digits < end && isDigit(field[digits])) ++digits;
  const size_t hourDigits = digits - begin;
  int hour = 0;
  int minute = 0;
  if (digits == end) {
    // "9" or "14" is a full hour; "930" or "1430" hour and minutes.
    if (hourDigits <= 2) {
      hour = number(begin, end);
    } else if (hourDigits <= 4) {
      // The last two digits are the minutes: "930" splits into 9 and 30.
      hour = number(begin, end - 2);
      minute = number(end - 2, end);
    } else {
      return false;
    }
  } else {
    // "9:30", "9.30" or "9,30".
    const char separator = field[digits];
    if (hourDigits < 1 || hourDigits > 2 || (separator != ':' && separator != '.' && separator != ',')) return false;
    const size_t minuteBegin = digits + 1;
    // One digit is taken as it stands, so "9:5" means 09:05.
    if (end - minuteBegin < 1 || end - minuteBegin > 2) return false;
    for (size_t i = minuteBegin; i < end; ++i)
      if (!isDigit(field[i])) return false;
    hour = number(begin, digits);
    minute = number(minuteBegin, end);
  }
  if (hour > 23 || minute > 59) return false;
  return out.Set(hour, minute);
}

// Reads back what FormatNumberField writes, since reading stops at the unit: "15 Minuten" gives
// 15. Text without a leading number gives 0.
int ParseNumberField(const std::string& text) { return LeadingIntOrZero(text, 0, text.size()); }

std::string FormatNumberField(int value, const std::string& unit) {
  return std::to_string(value) + " " + unit;
}
