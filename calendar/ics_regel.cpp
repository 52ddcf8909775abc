/*
 * Expands a recurrence rule into calendar dates. Lies turns the text into a Regel and refuses what
 * it cannot honour; IcsRegelDaten then steps through periods of the rule's frequency, beginning
 * with the one that holds the start. Within a period it tests day by day with Passt and PasstTag,
 * fills gaps in the rule from the start date, picks positions, and finally applies start, end and
 * COUNT. Days are running numbers, so stepping and comparing are plain integer work.
 */
#include "calendar/ics_regel.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "calendar/ical_zeit.h"

namespace {

constexpr int kTag = 1440;

// An empty list puts no limit on the days, anzahl 0 means no COUNT, and the huge default of bis
// lets the caller's end win in std::min.
struct Regel {
  int freq = 0;  // 1 daily, 2 weekly, 3 monthly, 4 yearly
  int intervall = 1;
  int anzahl = 0;
  int64_t bis = INT64_MAX;  // day number
  std::vector<int> monate, monatsTage, jahresTage, positionen;
  // Ordinal 0 stands for a weekday without a number: FR is stored as (0, 4), -1FR as (-1, 4).
  std::vector<std::pair<int, int>> tage;  // (ordinal, weekday 0 Monday)
  int wkst = 0;
};

int64_t Tag(int y, int m, int d) { return MinutenAus(y, m, d) / kTag; }
void Zerlege(int64_t tag, int& y, int& m, int& d) {
  int h, mi;
  MinutenZerlegen(tag * kTag, y, m, d, h, mi);
}
int Wochentag(int64_t tag) { return WochentagVon(tag * kTag); }
bool Schalt(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int Laenge(int m, int y) {
  static const int k[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && Schalt(y) ? 29 : k[m - 1];
}

// The loop runs up to and including v.size(), so an empty value or a trailing comma yields an
// empty item and fails. Zero is refused separately because ranges such as -31 to 31 contain it.
bool Zahlen(const std::string& v, std::vector<int>& out, int lo, int hi) {
  size_t s = 0;
  while (s <= v.size()) {
    size_t e = v.find(',', s);
    if (e == std::string::npos) e = v.size();
    const std::string item = v.substr(s, e - s);
    char* end = nullptr;
    const long n = std::strtol(item.c_str(), &end, 10);
    if (item.empty() || *end || n == 0 || n < lo || n > hi) return false;
    out.push_back(static_cast<int>(n));
    s = e + 1;
  }
  return true;
}

int WochentagAus(const std::string& s) {
  static const char* const k[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
  for (int i = 0; i < 7; ++i)
    if (s == k[i]) return i;
  return -1;
}

// Parts may come in any order. An unknown one fails the whole rule, since skipping it would give
// wrong dates. After false, r may be half filled and must not be used.
bool Lies(std::string text, int stunde, int minute, Regel& r) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  size_t s = 0;
  while (s < text.size()) {
    size_t e = text.find(';', s);
    if (e == std::string::npos) e = text.size();
    const std::string part = text.substr(s, e - s);
    s = e + 1;
    if (part.empty()) continue;
    const size_t eq = part.find('=');
    if (eq == std::string::npos) return false;
    const std::string n = part.substr(0, eq), v = part.substr(eq + 1);
    if (n == "FREQ") {
      r.freq = v == "DAILY" ? 1 : v == "WEEKLY" ? 2 : v == "MONTHLY" ? 3 : v == "YEARLY" ? 4 : -1;
    } else if (n == "INTERVAL") {
      r.intervall = std::atoi(v.c_str());
      if (r.intervall < 1 || r.intervall > 10000) return false;
    } else if (n == "COUNT") {
      r.anzahl = std::atoi(v.c_str());
      if (r.anzahl < 1) return false;
    } else if (n == "UNTIL") {
      CIcalZeitwert w;
      if (!LeseIcalZeit(v, w)) return false;
      r.bis = w.Wert / kTag;
    } else if (n == "BYMONTH") {
      if (!Zahlen(v, r.monate, 1, 12)) return false;
    } else if (n == "BYMONTHDAY") {
      if (!Zahlen(v, r.monatsTage, -31, 31)) return false;
    } else if (n == "BYYEARDAY") {
      if (!Zahlen(v, r.jahresTage, -366, 366)) return false;
    } else if (n == "BYSETPOS") {
      if (!Zahlen(v, r.positionen, -366, 366)) return false;
    } else if (n == "BYDAY") {
      size_t a = 0;
      while (a <= v.size()) {
        size_t b = v.find(',', a);
        if (b == std::string::npos) b = v.size();
        const std::string item = v.substr(a, b - a);
        a = b + 1;
        if (item.size() < 2) return false;
        const int wd = WochentagAus(item.substr(item.size() - 2));
        if (wd < 0) return false;
        int ord = 0;
        if (item.size() > 2) {
          char* end = nullptr;
          const std::string o = item.substr(0, item.size() - 2);
          ord = static_cast<int>(std::strtol(o.c_str(), &end, 10));
          if (*end || ord == 0 || ord < -53 || ord > 53) return false;
        }
        r.tage.push_back({ord, wd});
      }
    } else if (n == "WKST") {
      r.wkst = WochentagAus(v);
      if (r.wkst < 0) return false;
    } else if (n == "BYHOUR" || n == "BYMINUTE" || n == "BYSECOND") {
      // Several hours or minutes would mean several occurrences a day, which a list of dates
      // cannot tell apart, so a comma fails. Comparing as numbers lets 09 match 9.
      const int want = n == "BYHOUR" ? stunde : n == "BYMINUTE" ? minute : 0;
      if (std::atoi(v.c_str()) != want || v.find(',') != std::string::npos) return false;
    } else {
      return false;
    }
  }
  if (r.freq < 1) return false;
  // Ordinals belong to monthly and yearly rules only.
  for (const auto& t : r.tage)
    if (t.first != 0 && r.freq < 3) return false;
  return true;
}

// The lists are joined by AND, the values inside one list by OR. Negative values count from the
// end: in a month of 30 days, -1 becomes 30 + 1 - 1 = 30.
bool Passt(const Regel& r, int64_t tag, int y, int m, int d) {
  if (!r.monate.empty() && std::find(r.monate.begin(), r.monate.end(), m) == r.monate.end()) return false;
  if (!r.monatsTage.empty()) {
    const int len = Laenge(m, y);
    bool ok = false;
    for (int md : r.monatsTage) ok = ok || (md > 0 ? md == d : len + 1 + md == d);
    if (!ok) return false;
  }
  if (!r.jahresTage.empty()) {
    const int doy = static_cast<int>(tag - Tag(y, 1, 1)) + 1;
    const int len = Schalt(y) ? 366 : 365;
    bool ok = false;
    for (int yd : r.jahresTage) ok = ok || (yd > 0 ? yd == doy : len + 1 + yd == doy);
    if (!ok) return false;
  }
  return true;
}

// Whether the day fits BYDAY; ordinals count within [first, last].
bool PasstTag(const Regel& r, int64_t tag, int64_t first, int64_t last) {
  if (r.tage.empty()) return true;
  const int wd = Wochentag(tag);
  for (const auto& t : r.tage) {
    if (t.second != wd) continue;
    if (t.first == 0) return true;
    // From the front, the 9th of a month is 8 days in, so 8 / 7 + 1 = 2, the second such weekday.
    // From the end of a 31-day month, the 24th gives -(7 / 7 + 1) = -2.
    const int64_t n = t.first > 0 ? (tag - first) / 7 + 1 : -((last - tag) / 7 + 1);
    if (n == t.first) return true;
  }
  return false;
}

}  // namespace

// Dates are appended to out in ascending order; entries already there stay and count towards max.
// A refused rule returns before out is touched.
bool IcsRegelDaten(const std::string& rrule, const CDatum& start, int stunde, int minute, const CDatum& ab,
                   const CDatum& bis, size_t max, std::vector<CDatum>& out) {
  Regel r;
  if (start.IsEmpty() || !Lies(rrule, stunde, minute, r)) return false;
  const int64_t anfang = Tag(start.GetYear(), start.GetMonth(), start.GetDay());
  const int64_t ende = std::min(r.bis, bis.IsEmpty() ? Tag(2100, 12, 31) : Tag(bis.GetYear(), bis.GetMonth(), bis.GetDay()));
  const int sy = start.GetYear(), sm = start.GetMonth(), sd = start.GetDay();
  int gezaehlt = 0;
  std::vector<int64_t> kandidaten;
  for (int64_t p = 0; p < 200000; ++p) {
    kandidaten.clear();
    int64_t von = 0, bisTag = 0;  // the period
    if (r.freq == 1) {
      von = bisTag = anfang + p * r.intervall;
    } else if (r.freq == 2) {
      // Goes back to the first day of the week as WKST sets it: from a Wednesday (2) to Monday (0)
      // 2 days, to Sunday (6) (2 - 6 + 7) % 7 = 3. With INTERVAL above 1 this decides which days
      // share a week.
      const int64_t wochenBeginn = anfang - (Wochentag(anfang) - r.wkst + 7) % 7;
      von = wochenBeginn + p * 7 * r.intervall;
      bisTag = von + 6;
    } else if (r.freq == 3) {
      // Months form one running count, so the year carries by itself: November 2026 plus 3 is
      // 24322 + 3 = 24325, which splits into 2027 and remainder 1, February.
      const int64_t monat = (sy * 12 + sm - 1) + p * r.intervall;
      const int y = static_cast<int>(monat / 12), m = static_cast<int>(monat % 12) + 1;
      if (y > 2100) break;
      von = Tag(y, m, 1);
      bisTag = Tag(y, m, Laenge(m, y));
    } else {
      const int y = static_cast<int>(sy + p * r.intervall);
      if (y > 2100) break;
      von = Tag(y, 1, 1);
      bisTag = Tag(y, 12, 31);
    }
    if (von > ende) break;
    for (int64_t tag = von; tag <= bisTag; ++tag) {
      int y, m, d;
      Zerlege(tag, y, m, d);
      if (!Passt(r, tag, y, m, d)) continue;
      // Ordinals of a yearly rule with months count within the month.
      int64_t first = von, last = bisTag;
      if (r.freq == 4 && !r.monate.empty()) {
        first = Tag(y, m, 1);
        last = Tag(y, m, Laenge(m, y));
      }
      if (!PasstTag(r, tag, first, last)) continue;
      // What the rule leaves open comes from the start.
      const bool ohneTag = r.tage.empty() && r.monatsTage.empty() && r.jahresTage.empty();
      if (r.freq == 2 && r.tage.empty() && Wochentag(tag) != Wochentag(anfang)) continue;
      // A start on the 31st skips shorter months instead of moving to their last day; the yearly
      // test below treats 29 February the same way.
      if (r.freq == 3 && ohneTag && d != sd) continue;
      if (r.freq == 4 && ohneTag && (d != sd || (r.monate.empty() && m != sm))) continue;
      kandidaten.push_back(tag);
    }
    // Positions count over the whole period, before days ahead of the start are dropped. Of 20
    // candidates, 1 picks index 0 and -1 index 19. With a single candidate both pick the same day,
    // which without unique would use up COUNT twice.
    if (!r.positionen.empty()) {
      std::vector<int64_t> gewaehlt;
      const int n = static_cast<int>(kandidaten.size());
      for (int pos : r.positionen) {
        const int i = pos > 0 ? pos - 1 : n + pos;
        if (i >= 0 && i < n) gewaehlt.push_back(kandidaten[static_cast<size_t>(i)]);
      }
      std::sort(gewaehlt.begin(), gewaehlt.end());
      gewaehlt.erase(std::unique(gewaehlt.begin(), gewaehlt.end()), gewaehlt.end());
      kandidaten.swap(gewaehlt);
    }
    for (int64_t tag : kandidaten) {
      if (tag < anfang) continue;
      if (tag > ende) return true;
      if (r.anzahl && gezaehlt >= r.anzahl) return true;
      // Counted before the test against ab, so occurrences ahead of the wanted range use up COUNT:
      // five daily ones from the 1st with ab on the 4th give the 4th and 5th.
      ++gezaehlt;
      int y, m, d;
      Zerlege(tag, y, m, d);
      CDatum datum(d, m, y);
      if (!datum.IsEmpty() && (ab.IsEmpty() || datum >= ab)) out.push_back(datum);
      if (out.size() >= max) return true;
    }
    if (r.anzahl && gezaehlt >= r.anzahl) return true;
  }
  return true;
}
