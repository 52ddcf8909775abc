/*
 * Reduces calendar times to one count of minutes, so that comparing times and applying zone
 * offsets is plain integer arithmetic. A zone may come from a VTIMEZONE, the name table or the
 * system's rules, but it ends up as a list of CZonenPhase. OffsetBeiUtc asks LetzterBeginn for the
 * last onset of each phase and lets the latest one decide; ZuUtc runs that lookup in reverse by
 * trying candidate offsets. SchreibeZone turns the phases back into text. The readers of offsets,
 * times and durations set their output only when they return true.
 */
#include "calendar/ical_zeit.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "calendar/ical_text.h"
#include "platform/local_zone.h"

namespace {

constexpr int kTag = 1440;

int64_t TageAus(int64_t y, int m, int d) {
  // Days from 01.01.1970 in the Gregorian calendar.
  y -= m <= 2;
  // Years are counted from March here, so the leap day falls at the end of a year and shifts no
  // later month. An era is 400 such years, which hold 146097 days; the 399 makes the division
  // round down for negative years.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // With March as month 0, five months in a row hold 153 days, and the integer division spreads
  // the 30s and 31s correctly: 1 March gives 0, 1 April gives (153 + 2) / 5 = 31.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the day number of 01.01.1970 on the March-based scale: era 4 gives 584388 and day
  // 135080 within it makes up the rest, so that date becomes 0.
  return era * 146097 + doe - 719468;
}

// The inverse of TageAus, with the same March-based years and 400-year eras; the two must change
// together.
void TageZerlegen(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing by 365. The last term matters only on day 146096, the
  // leap day that closes an era: it stays in year 399 instead of spilling into year 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Rounds down where plain division rounds towards zero, so minute -1 belongs to day -1 and not to
// day 0. The divisor must be positive.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

bool Schaltjahr(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// The month must be 1 to 12, as it indexes the table unchecked.
int Monatslaenge(int m, int y) {
  static const int kTage[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && Schaltjahr(y) ? 29 : kTage[m - 1];
}

// The day of a phase's rule in a year; -1 when the month has none.
int RegelTag(const CZonenPhase& p, int y) {
  // The phase's month must already be known to lie in 1 to 12; the callers check it first.
  const int laenge = Monatslaenge(p.Monat, y);
  if (p.Wochentag < 0) {
    // Negative days count from the month's end: -1 in a month of 31 days gives 31.
    const int tag = p.MonatsTag < 0 ? laenge + 1 + p.MonatsTag : p.MonatsTag;
    return tag >= 1 && tag <= laenge ? tag : -1;
  }
  if (p.Woche > 0) {
    const int erster = WochentagVon(MinutenAus(y, p.Monat, 1));
    // Steps from the weekday of the 1st to the first wanted weekday, then on by whole weeks.
    // Second Sunday of March 2026: the 1st is a Sunday, so 1 + 0 + 7 = 8. A fifth weekday the
    // month doesn't have gives -1.
    const int tag = 1 + (p.Wochentag - erster + 7) % 7 + (p.Woche - 1) * 7;
    return tag <= laenge ? tag : -1;
  }
  const int letzter = WochentagVon(MinutenAus(y, p.Monat, laenge));
  // The same from the month's end. Last Sunday of March 2026: the 31st is a Tuesday (1), so 31 -
  // (1 - 6 + 7) % 7 = 29, and week -1 adds nothing.
  const int tag = laenge - (letzter - p.Wochentag + 7) % 7 + (p.Woche + 1) * 7;
  return tag >= 1 ? tag : -1;
}

// The latest onset (UTC) of the phase not after `utc`; false when none.
bool LetzterBeginn(const CZonenPhase& p, IcalMinuten utc, IcalMinuten& onset) {
  // Onsets are stored in the local time that holds before the change, so each candidate has to
  // lose Von before it can be compared with a UTC time. `onset` is set only when the result is
  // true.
  bool found = false;
  const auto take = [&](IcalMinuten lokal) {
    const IcalMinuten u = lokal - p.Von;
    if (u <= utc && (!found || u > onset)) {
      onset = u;
      found = true;
    }
  };
  take(p.Beginn);
  if (p.Monat >= 1 && p.Monat <= 12) {
    int y, m, d, h, mi;
    MinutenZerlegen(utc, y, m, d, h, mi);
    // Each yearly onset takes its time of day from DTSTART. Rounding down keeps this at 0 to 1439
    // for a start before 1970 too.
    const IcalMinuten tageszeit = p.Beginn - FloorDiv(p.Beginn, kTag) * kTag;
    // Last year's onset still counts while this year's is to come. Next year is needed because the
    // rule is in local time: an onset at 0:00 on 1 January with Von = 60 falls at 23:00 UTC on 31
    // December.
    for (int jahr = y - 1; jahr <= y + 1; ++jahr) {
      const int tag = RegelTag(p, jahr);
      if (tag < 0) continue;
      const IcalMinuten lokal = MinutenAus(jahr, p.Monat, tag) + tageszeit;
      // The rule yields nothing before DTSTART, which is local like `lokal`; UNTIL is kept in UTC,
      // so it is compared after the shift.
      if (lokal >= p.Beginn && lokal - p.Von <= p.Bis) take(lokal);
    }
  }
  for (IcalMinuten r : p.Daten) take(r);
  return found;
}

// Takes "+0100" or the long form with seconds, whose last two digits must be digits but are then
// dropped. "-0530" gives -(5 * 60 + 30) = -330.
bool LeseOffset(const std::string& s, int& minuten) {
  if (s.size() != 5 && s.size() != 7) return false;
  if (s[0] != '+' && s[0] != '-') return false;
  for (size_t i = 1; i < s.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  const int h = (s[1] - '0') * 10 + (s[2] - '0');
  const int m = (s[3] - '0') * 10 + (s[4] - '0');
  if (h > 23 || m > 59) return false;
  minuten = (s[0] == '-' ? -1 : 1) * (h * 60 + m);
  return true;
}

std::string OffsetText(int minuten) {
  char buf[8];
  const int a = std::abs(minuten);
  // The sign is written apart from the absolute value, so -330 becomes "-0530" and not a negative
  // hour with a negative minute. The hour is held to two digits so that the text fits the buffer.
  std::snprintf(buf, sizeof buf, "%c%02d%02d", minuten < 0 ? '-' : '+', a / 60 % 100, a % 60);
  return buf;
}

// The index is the weekday number of CZonenPhase, 0 for Monday; reading and writing BYDAY both
// depend on this order.
const char* const kTage[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};

// The yearly rule of a VTIMEZONE phase; parts it cannot follow leave it
// without a rule (its DTSTART and RDATEs still count).
void LeseZonenRegel(const std::string& text, CZonenPhase& p) {
  // Works on a copy that replaces `p` only at the very end, so a rule given up halfway leaves no
  // partial values behind. Von must be set before the call, because UNTIL is converted with it.
  CZonenPhase r = p;
  bool yearly = false;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    const std::string part = text.substr(start, end - start);
    start = end + 1;
    const size_t eq = part.find('=');
    if (eq == std::string::npos) continue;
    std::string name = part.substr(0, eq);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string value = part.substr(eq + 1);
    if (name == "FREQ") {
      yearly = value == "YEARLY";
    } else if (name == "BYMONTH") {
      // Text that is no number gives 0, which the range check at the end turns away.
      r.Monat = std::atoi(value.c_str());
    } else if (name == "BYMONTHDAY") {
      // "8,9,...,14" with a weekday: its first value tells the week.
      r.MonatsTag = std::atoi(value.c_str());
    } else if (name == "BYDAY") {
      // An optional sign and number come before the day: "-1SU" gives week -1 and weekday 6. A
      // bare "SU" leaves the week at 0, to be settled after the loop.
      size_t i = 0;
      int sign = 1, n = 0;
      if (i < value.size() && (value[i] == '+' || value[i] == '-')) sign = value[i++] == '-' ? -1 : 1;
      while (i < value.size() && std::isdigit(static_cast<unsigned char>(value[i]))) n = n * 10 + (value[i++] - '0');
      const std::string day = value.substr(i, 2);
      for (int d = 0; d < 7; ++d)
        if (day == kTage[d]) r.Wochentag = d;
      r.Woche = sign * n;
    } else if (name == "UNTIL") {
      CIcalZeitwert w;
      // Bis is kept in UTC. A value without Z is local time and is shifted by the offset before
      // the onset.
      if (LeseIcalZeit(value, w)) r.Bis = w.NurDatum || !w.Utc ? w.Wert - p.Von : w.Wert;
    }
  }
  // BYDAY=SU with BYMONTHDAY=8..14 is the second Sunday, written the old way.
  if (r.Wochentag >= 0 && r.Woche == 0) {
    if (r.MonatsTag <= 0) return;
    // Days 1-7 give week 1, 8-14 week 2 and so on: (8 + 6) / 7 = 2. The month day is then cleared,
    // since the weekday form alone now describes the rule.
    r.Woche = (r.MonatsTag + 6) / 7;
    r.MonatsTag = 0;
  }
  // A rule is accepted only when it is yearly, has a real month, names a day and keeps its week
  // within -5 to 5. RegelTag relies on the month being valid.
  if (!yearly || r.Monat < 1 || r.Monat > 12 || (r.Wochentag < 0 && r.MonatsTag == 0) || r.Woche > 5 || r.Woche < -5)
    return;
  p = r;
}

// Offsets are minutes east of UTC; the two changes are given in the local time that ends with
// them.
struct Eintrag {
  const char* namen;  // '|' between the names
  int standard;
  int sommer;
  CZonenWechsel sommerBeginn;
  CZonenWechsel standardBeginn;
};

// Month 0 marks a missing change, which makes ZoneAusRegel build a zone with one fixed offset.
constexpr CZonenWechsel kKein{};
// Last Sunday of March. The minute varies by zone because the change happens everywhere at 1:00
// UTC: that is minute 60 in London, 120 in Berlin and 180 in Helsinki.
constexpr CZonenWechsel kEuSommer(int minute) { return {3, 5, 0, minute}; }
constexpr CZonenWechsel kEuWinter(int minute) { return {10, 5, 0, minute}; }
constexpr CZonenWechsel kUsSommer{3, 2, 0, 120};
constexpr CZonenWechsel kUsWinter{11, 1, 0, 120};

// The first row that holds the name wins. Summer time may run across the turn of the year, as in
// the Sydney row, since the offset comes from the latest onset and not from the order of the
// months.
const Eintrag kTabelle[] = {
    {"UTC|Etc/UTC|Etc/GMT|GMT|Z|Zulu|Coordinated Universal Time|Greenwich Standard Time|Atlantic/Reykjavik", 0, 0,
     kKein, kKein},
    {"Europe/Berlin|Europe/Vienna|Europe/Zurich|Europe/Amsterdam|Europe/Luxembourg|Europe/Rome|Europe/Stockholm|"
     "Europe/Oslo|Europe/Copenhagen|Europe/Paris|Europe/Brussels|Europe/Madrid|Europe/Prague|Europe/Warsaw|"
     "Europe/Budapest|Europe/Belgrade|Europe/Bratislava|Europe/Ljubljana|Europe/Zagreb|Europe/Monaco|Europe/Malta|"
     "Europe/Andorra|Europe/Vaduz|Europe/San_Marino|Europe/Vatican|CET|MET|W. Europe Standard Time|"
     "Romance Standard Time|Central Europe Standard Time|Central European Standard Time",
     60, 120, kEuSommer(120), kEuWinter(180)},
    {"Europe/London|Europe/Dublin|Europe/Lisbon|Atlantic/Canary|WET|GMT Standard Time", 0, 60, kEuSommer(60),
     kEuWinter(120)},
    {"Europe/Helsinki|Europe/Athens|Europe/Kiev|Europe/Kyiv|Europe/Bucharest|Europe/Sofia|Europe/Riga|"
     "Europe/Tallinn|Europe/Vilnius|EET|FLE Standard Time|GTB Standard Time|E. Europe Standard Time",
     120, 180, kEuSommer(180), kEuWinter(240)},
    {"Europe/Moscow|Europe/Istanbul|Russian Standard Time|Turkey Standard Time", 180, 180, kKein, kKein},
    {"America/New_York|America/Detroit|America/Toronto|America/Montreal|US/Eastern|EST5EDT|Eastern Standard Time",
     -300, -240, kUsSommer, kUsWinter},
    {"America/Chicago|America/Winnipeg|US/Central|CST6CDT|Central Standard Time", -360, -300, kUsSommer, kUsWinter},
    {"America/Denver|America/Edmonton|US/Mountain|MST7MDT|Mountain Standard Time", -420, -360, kUsSommer, kUsWinter},
    {"America/Phoenix|US/Arizona|US Mountain Standard Time", -420, -420, kKein, kKein},
    {"America/Los_Angeles|America/Vancouver|US/Pacific|PST8PDT|Pacific Standard Time", -480, -420, kUsSommer,
     kUsWinter},
    {"America/Anchorage|US/Alaska|Alaskan Standard Time", -540, -480, kUsSommer, kUsWinter},
    {"Pacific/Honolulu|US/Hawaii|Hawaiian Standard Time", -600, -600, kKein, kKein},
    {"America/Sao_Paulo|E. South America Standard Time", -180, -180, kKein, kKein},
    {"Asia/Dubai|Arabian Standard Time", 240, 240, kKein, kKein},
    {"Asia/Kolkata|Asia/Calcutta|India Standard Time", 330, 330, kKein, kKein},
    {"Asia/Bangkok|Asia/Jakarta|Asia/Ho_Chi_Minh|SE Asia Standard Time", 420, 420, kKein, kKein},
    {"Asia/Shanghai|Asia/Hong_Kong|Asia/Taipei|PRC|China Standard Time|Taipei Standard Time", 480, 480, kKein, kKein},
    {"Asia/Singapore|Asia/Kuala_Lumpur|Singapore Standard Time", 480, 480, kKein, kKein},
    {"Asia/Tokyo|Japan|Tokyo Standard Time", 540, 540, kKein, kKein},
    {"Asia/Seoul|Korea Standard Time", 540, 540, kKein, kKein},
    {"Australia/Brisbane|E. Australia Standard Time", 600, 600, kKein, kKein},
    {"Australia/Sydney|Australia/Melbourne|Australia/Canberra|AUS Eastern Standard Time", 600, 660, {10, 1, 0, 120},
     {4, 1, 0, 180}},
};

// Compares whole names between the bars, ignoring ASCII case, so a name that is only part of an
// entry doesn't match.
bool NameIn(const char* namen, const std::string& name) {
  const char* p = namen;
  while (*p) {
    const char* end = p;
    while (*end && *end != '|') ++end;
    const size_t n = static_cast<size_t>(end - p);
    if (n == name.size()) {
      bool same = true;
      for (size_t i = 0; i < n && same; ++i)
        same = std::tolower(static_cast<unsigned char>(p[i])) == std::tolower(static_cast<unsigned char>(name[i]));
      if (same) return true;
    }
    p = *end ? end + 1 : end;
  }
  return false;
}

}  // namespace

// Nothing is checked here; hours and minutes are simply added, so 1:30 on 02.01.1970 gives 1440 +
// 90 = 1530.
IcalMinuten MinutenAus(int year, int month, int day, int hour, int minute) {
  return TageAus(year, month, day) * kTag + hour * 60 + minute;
}

void MinutenZerlegen(IcalMinuten t, int& year, int& month, int& day, int& hour, int& minute) {
  // Rounding down keeps the remainder at 0 to 1439 before 1970 as well: minute -1 is day -1 with
  // remainder 1439, which is 23:59 on 31.12.1969.
  const int64_t tage = FloorDiv(t, kTag);
  const int rest = static_cast<int>(t - tage * kTag);
  TageZerlegen(tage, year, month, day);
  hour = rest / 60;
  minute = rest % 60;
}

IcalMinuten MinutenAus(const CDatum& datum, const CZeit& zeit) {
  return MinutenAus(datum.GetYear(), datum.GetMonth(), datum.GetDay(), zeit.IsNone() ? 0 : zeit.GetHour(),
                    zeit.IsNone() ? 0 : zeit.GetMinute());
}

bool MinutenZuDatum(IcalMinuten t, CDatum& datum, CZeit& zeit) {
  int y, m, d, h, mi;
  MinutenZerlegen(t, y, m, d, h, mi);
  // Both outputs stay untouched until every check has passed.
  if (y < 100 || y > 2100) return false;
  CDatum neu(d, m, y);
  if (neu.IsEmpty() || !neu.IsStorable()) return false;
  datum = neu;
  zeit.Set(h, mi);
  return true;
}

int WochentagVon(IcalMinuten t) {
  const int64_t tage = FloorDiv(t, kTag);
  // 01.01.1970 was a Thursday, hence the 3. The second modulo lifts negative remainders: day -4
  // gives -1, then 6, a Sunday.
  return static_cast<int>(((tage + 3) % 7 + 7) % 7);
}

int CZone::OffsetBeiUtc(IcalMinuten utc) const {
  if (Phasen.empty()) return 0;
  bool found = false;
  IcalMinuten best = 0;
  int offset = 0;
  for (const CZonenPhase& p : Phasen) {
    IcalMinuten onset;
    // For Berlin in July, the summer phase began in March and the standard phase last October, so
    // the later one, March, sets the offset. If two onsets are equal, the phase listed first
    // stays.
    if (LetzterBeginn(p, utc, onset) && (!found || onset > best)) {
      best = onset;
      offset = p.Zu;
      found = true;
    }
  }
  if (found) return offset;
  // Before every onset: the offset the earliest one changes from.
  const CZonenPhase* first = &Phasen[0];
  for (const CZonenPhase& p : Phasen)
    if (p.Beginn - p.Von < first->Beginn - first->Von) first = &p;
  return first->Von;
}

IcalMinuten CZone::ZuUtc(IcalMinuten lokal) const {
  // The offsets a day before and after: a time they both fit is the earlier
  // one (RFC 5545 takes the first of a doubled hour); a time in the gap of a
  // change counts in the offset before it.
  const int vorher = OffsetBeiUtc(lokal - kTag);
  const int nachher = OffsetBeiUtc(lokal + kTag);
  const IcalMinuten a = lokal - vorher, b = lokal - nachher;
  // A candidate counts only if the zone really has the assumed offset at that UTC time. Berlin,
  // 25.10.2026 2:30: 0:30 UTC fits with 120 and 1:30 UTC fits with 60, so 0:30 is taken. On
  // 29.03.2026 2:30 neither fits, and the last line gives 1:30 UTC, shown as 3:30.
  const bool passtA = OffsetBeiUtc(a) == vorher, passtB = OffsetBeiUtc(b) == nachher;
  if (passtA && passtB) return std::min(a, b);
  if (passtB) return b;
  return a;
}

CZone ZoneAusRegel(const std::string& name, int standard, int sommer, const CZonenWechsel& sommerBeginn,
                   const CZonenWechsel& standardBeginn) {
  CZone zone;
  zone.Name = name;
  const auto phase = [](bool istSommer, int von, int zu, const CZonenWechsel& w) {
    CZonenPhase p;
    p.Sommer = istSommer;
    p.Von = von;
    p.Zu = zu;
    p.Monat = w.Monat;
    // Week 5 means the last one in the month, which is -1 in a phase; left at 5, it would find no
    // day in months with only four such weekdays.
    p.Woche = w.Woche >= 5 ? -1 : w.Woche;
    // Moves the week's start from Sunday to Monday: 0 becomes 6 and 1 becomes 0.
    p.Wochentag = (w.Wochentag + 6) % 7;
    // The first onset in 1970, so the VTIMEZONE written from it starts on one.
    const int tag = RegelTag(p, 1970);
    p.Beginn = MinutenAus(1970, w.Monat, tag < 0 ? 1 : tag) + w.Minute;
    return p;
  };
  // Without two valid months, or without any difference in offset, one phase is enough. Von equals
  // Zu in it, so times before its 1970 start get the same offset.
  if (sommerBeginn.Monat < 1 || sommerBeginn.Monat > 12 || standardBeginn.Monat < 1 || standardBeginn.Monat > 12 ||
      sommer == standard) {
    CZonenPhase p;
    p.Von = p.Zu = standard;
    p.Beginn = MinutenAus(1970, 1, 1);
    zone.Phasen.push_back(p);
    return zone;
  }
  zone.Phasen.push_back(phase(true, standard, sommer, sommerBeginn));
  zone.Phasen.push_back(phase(false, sommer, standard, standardBeginn));
  return zone;
}

bool ZoneAusTabelle(const std::string& name, CZone& zone) {
  for (const Eintrag& e : kTabelle) {
    if (!NameIn(e.namen, name)) continue;
    // The zone keeps the name as the caller spelled it, not as the table has it.
    zone = ZoneAusRegel(name, e.standard, e.sommer, e.sommerBeginn, e.standardBeginn);
    return true;
  }
  return false;
}

CZone BenutzerZone() {
  const platform::LocalZone lz = platform::CurrentZone();
  CZone zone;
  if (lz.hasRules) {
    const auto wechsel = [](const platform::ZoneChange& c) {
      return CZonenWechsel{c.month, c.week, c.weekday, c.hour * 60 + c.minute};
    };
    // The system's bias is what must be added to local time to get UTC, so the signs are turned: a
    // bias of -60 with a daylight bias of -60 gives 60 and 120.
    return ZoneAusRegel(lz.name.empty() ? "Lokale Zeit" : lz.name, -lz.bias, -(lz.bias + lz.daylightBias),
                        wechsel(lz.daylightStart), wechsel(lz.standardStart));
  }
  if (!lz.name.empty() && ZoneAusTabelle(lz.name, zone)) return zone;
  // The table holds "UTC", so this lookup succeeds and the zone has a phase.
  ZoneAusTabelle("UTC", zone);
  return zone;
}

bool ZoneAusKomponente(const CIcalKomponente& vtimezone, CZone& zone) {
  // Clears whatever the caller passed in; on false only the name may be set.
  zone = CZone();
  if (const CIcalEigenschaft* id = vtimezone.Finde("TZID")) zone.Name = id->Wert;
  for (const CIcalKomponente& k : vtimezone.Kinder) {
    if (k.Name != "STANDARD" && k.Name != "DAYLIGHT") continue;
    CZonenPhase p;
    p.Sommer = k.Name == "DAYLIGHT";
    const CIcalEigenschaft* start = k.Finde("DTSTART");
    const CIcalEigenschaft* von = k.Finde("TZOFFSETFROM");
    const CIcalEigenschaft* zu = k.Finde("TZOFFSETTO");
    CIcalZeitwert w;
    // A part without a readable DTSTART or TZOFFSETTO is skipped alone; the other parts still
    // count.
    if (!start || !zu || !LeseIcalZeit(start->Wert, w) || !LeseOffset(zu->Wert, p.Zu)) continue;
    // Von has to be settled before the properties are walked, because LeseZonenRegel uses it to
    // convert UNTIL. Without TZOFFSETFROM the new offset stands in.
    if (!von || !LeseOffset(von->Wert, p.Von)) p.Von = p.Zu;
    p.Beginn = w.Wert;
    for (const CIcalEigenschaft& e : k.Eigenschaften) {
      if (e.Name == "RRULE") LeseZonenRegel(e.Wert, p);
      if (e.Name != "RDATE") continue;
      size_t s = 0;
      // At most 1000 dates are kept per phase, which bounds both the memory and the work
      // LetzterBeginn does at each lookup. Unreadable items are passed over.
      while (s <= e.Wert.size() && p.Daten.size() < 1000) {
        size_t end = e.Wert.find(',', s);
        if (end == std::string::npos) end = e.Wert.size();
        CIcalZeitwert r;
        if (LeseIcalZeit(e.Wert.substr(s, end - s), r)) p.Daten.push_back(r.Wert);
        s = end + 1;
      }
    }
    zone.Phasen.push_back(std::move(p));
  }
  return !zone.Phasen.empty();
}

void SchreibeZone(const CZone& zone, CIcalSchreiber& out) {
  out.Beginn("VTIMEZONE");
  out.Zeile("TZID", zone.Name);
  // A VTIMEZONE needs at least one STANDARD or DAYLIGHT part, so a zone without phases is written
  // out as fixed UTC.
  if (zone.Phasen.empty()) {
    out.Beginn("STANDARD");
    out.Zeile("DTSTART", "19700101T000000");
    out.Zeile("TZOFFSETFROM", "+0000");
    out.Zeile("TZOFFSETTO", "+0000");
    out.Ende("STANDARD");
  }
  for (const CZonenPhase& p : zone.Phasen) {
    const char* art = p.Sommer ? "DAYLIGHT" : "STANDARD";
    out.Beginn(art);
    // Written without Z, because Beginn is local time.
    out.Zeile("DTSTART", IcalDatumZeitText(p.Beginn, false));
    out.Zeile("TZOFFSETFROM", OffsetText(p.Von));
    out.Zeile("TZOFFSETTO", OffsetText(p.Zu));
    if (p.Monat >= 1 && p.Monat <= 12) {
      std::string regel = "FREQ=YEARLY;BYMONTH=" + std::to_string(p.Monat);
      // The signed week goes straight before the day, as LeseZonenRegel reads it: week -1 and
      // weekday 6 give "BYDAY=-1SU".
      if (p.Wochentag >= 0) regel += ";BYDAY=" + std::to_string(p.Woche) + kTage[p.Wochentag];
      else regel += ";BYMONTHDAY=" + std::to_string(p.MonatsTag);
      out.Zeile("RRULE", regel);
    }
    out.Ende(art);
  }
  out.Ende("VTIMEZONE");
}

bool LeseIcalZeit(const std::string& text, CIcalZeitwert& out) {
  const auto digits = [&](size_t from, size_t n, int& v) {
    if (from + n > text.size()) return false;
    v = 0;
    for (size_t i = from; i < from + n; ++i) {
      if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
      v = v * 10 + (text[i] - '0');
    }
    return true;
  };
  int y, m, d, h = 0, mi = 0, s = 0;
  if (!digits(0, 4, y) || !digits(4, 2, m) || !digits(6, 2, d)) return false;
  // The month is tested before Monatslaenge uses it as an index. Impossible days such as 30
  // February are refused, not carried into the next month.
  if (m < 1 || m > 12 || d < 1 || d > Monatslaenge(m, y)) return false;
  CIcalZeitwert w;
  if (text.size() == 8) {
    w.NurDatum = true;
  } else {
    if (text.size() < 15 || (text[8] != 'T' && text[8] != 't') || !digits(9, 2, h) || !digits(11, 2, mi) ||
        !digits(13, 2, s))
      return false;
    // Second 60 is allowed for leap seconds; the seconds don't enter the result.
    if (h > 23 || mi > 59 || s > 60) return false;
    if (text.size() == 16 && (text[15] == 'Z' || text[15] == 'z')) w.Utc = true;
    else if (text.size() != 15) return false;
  }
  w.Wert = MinutenAus(y, m, d, h, mi);
  out = w;
  return true;
}

std::string IcalDatumText(IcalMinuten t) {
  int y, m, d, h, mi;
  MinutenZerlegen(t, y, m, d, h, mi);
  char buf[16];
  // The year is cut to four digits, which keeps the date at the eight characters LeseIcalZeit
  // expects.
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", y % 10000, m, d);
  return buf;
}

std::string IcalDatumZeitText(IcalMinuten t, bool utc) {
  int y, m, d, h, mi;
  MinutenZerlegen(t, y, m, d, h, mi);
  char buf[24];
  std::snprintf(buf, sizeof buf, "%04d%02d%02dT%02d%02d00%s", y % 10000, m, d, h, mi, utc ? "Z" : "");
  return buf;
}

bool LeseDauer(const std::string& text, int64_t& minuten) {
  size_t i = 0;
  int sign = 1;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) sign = text[i++] == '-' ? -1 : 1;
  if (i >= text.size() || (text[i] != 'P' && text[i] != 'p')) return false;
  ++i;
  bool zeit = false, any = false, zeitTeil = false;
  int64_t sekunden = 0;
  while (i < text.size()) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    // The T may come once; it switches the units from weeks and days to hours, minutes and
    // seconds.
    if (c == 'T') {
      if (zeit) return false;
      zeit = true;
      ++i;
      continue;
    }
    int64_t n = 0;
    const size_t start = i;
    // At most nine digits are read, so multiplying by the seconds of a week still fits 64 bits. A
    // tenth digit is then taken for the unit and refused.
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && i - start < 9)
      n = n * 10 + (text[i++] - '0');
    if (i == start || i >= text.size()) return false;
    const char unit = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i++])));
    // Units count only on their own side of the T, so "P1M", a month, is refused and never read as
    // a minute.
    if (!zeit && unit == 'W') sekunden += n * 7 * 86400;
    else if (!zeit && unit == 'D') sekunden += n * 86400;
    else if (zeit && unit == 'H') sekunden += n * 3600, zeitTeil = true;
    else if (zeit && unit == 'M') sekunden += n * 60, zeitTeil = true;
    else if (zeit && unit == 'S') sekunden += n, zeitTeil = true;
    else return false;
    any = true;
  }
  // Refuses a bare "P" and a T with nothing after it, as in "P1DT".
  if (!any || (zeit && !zeitTeil)) return false;
  // Seconds are summed first and cut afterwards, towards zero: "-P1DT2H" is 93600 seconds and
  // gives -1560, "-PT90S" gives -1.
  minuten = sign * (sekunden / 60);
  return true;
}

std::string DauerText(int64_t minuten) {
  std::string out = minuten < 0 ? "-P" : "P";
  int64_t a = minuten < 0 ? -minuten : minuten;
  if (a == 0) return "PT0S";
  // Whole days end here without a T: 2880 gives "P2D". What passes this line has a remainder, so
  // the T below is followed by hours or minutes: 1560 gives "P1DT2H", -90 gives "-PT1H30M".
  if (a % kTag == 0) return out + std::to_string(a / kTag) + "D";
  if (a >= kTag) out += std::to_string(a / kTag) + "D";
  a %= kTag;
  out += "T";
  if (a / 60) out += std::to_string(a / 60) + "H";
  if (a % 60) out += std::to_string(a % 60) + "M";
  return out;
}
