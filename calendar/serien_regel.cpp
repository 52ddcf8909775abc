#include "calendar/serien_regel.h"

#include <cstdint>
#include <cstring>

#include "calendar/termin.h"

// The occurrences are walked period by period (a day, a week from Monday, a
// month, a year, each INTERVAL apart): the period holding a date follows
// from the distance to the start, so a range far after the start costs the
// same as one beside it. Only a COUNT is found by counting, and where every
// period holds the same number of occurrences that is arithmetic as well.

namespace {

const CDatum kLetzterTag(31, 12, 2100);

long long FloorDiv(long long a, long long b) {
  long long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// The stored day lowered to the month's length, so that a stored 31
// February counts as the 28th or 29th everywhere below.
CDatum Normal(const CDatum& d) {
  CDatum r = d;
  r.SetDay(d.GetDay());
  return r;
}

CDatum Plus(const CDatum& d, long long days) {
  CDatum r = d;
  r.AddDays(static_cast<int>(days));
  return r;
}

long long MonatsIndex(const CDatum& d) { return d.GetYear() * 12LL + d.GetMonth() - 1; }

int BitZahl(uint8_t bits) {
  int n = 0;
  for (; bits; bits &= static_cast<uint8_t>(bits - 1)) ++n;
  return n;
}

// The day of month `nummer` (1..5 or -1 for the last) `wochentag` falls on
// in the month; 0 when the month has no such day.
int TagDerWoche(int nummer, int wochentag, int month, int year) {
  const int laenge = DaysInMonth(month, year);
  if (nummer < 0) {
    const int letzter = CDatum(laenge, month, year).GetWeekday();
    return laenge - (letzter - wochentag + 7) % 7;
  }
  const int erster = CDatum(1, month, year).GetWeekday();
  const int tag = 1 + (wochentag - erster + 7) % 7 + 7 * (nummer - 1);
  return tag <= laenge ? tag : 0;
}

// A rule with its defaults made explicit for one start.
struct Plan {
  SerienFrequenz freq = SerienFrequenz::kKeine;
  long long n = 1;
  CDatum start;
  CDatum anker;        // daily: the start; weekly: the Monday of its week
  uint8_t tage = 0;    // weekly
  int monatsTag = 0;   // monthly by day (1..31, -1); yearly the start's day
  int nummer = 0;      // monthly by weekday
  int wochentag = -1;
  CDatum ende;         // no occurrence after it: UNTIL, COUNT, 31.12.2100
};

bool Tageweise(const Plan& p) {
  return p.freq == SerienFrequenz::kTaeglich || p.freq == SerienFrequenz::kWoechentlich;
}

// Days from one daily or weekly period to the next.
long long Laenge(const Plan& p) { return p.freq == SerienFrequenz::kWoechentlich ? 7 * p.n : p.n; }

// Period k from the start; for daily and weekly rules with its first day,
// moved along day by day so a walk never counts from the start again.
struct Periode {
  long long k = 0;
  CDatum anfang;
};

Periode PeriodeNr(const Plan& p, long long k) {
  Periode q;
  q.k = k;
  if (Tageweise(p)) q.anfang = Plus(p.anker, k * Laenge(p));
  return q;
}

void Weiter(const Plan& p, Periode& q, int richtung) {
  q.k += richtung;
  if (Tageweise(p)) q.anfang.AddDays(static_cast<int>(richtung * Laenge(p)));
}

// The period holding `d`, or the last one before it (negative before the start).
long long PeriodeBei(const Plan& p, const CDatum& d) {
  switch (p.freq) {
    case SerienFrequenz::kTaeglich:
    case SerienFrequenz::kWoechentlich: return FloorDiv(d.DaysSince(p.anker), Laenge(p));
    case SerienFrequenz::kMonatlich: return FloorDiv(MonatsIndex(d) - MonatsIndex(p.start), p.n);
    default: return FloorDiv(d.GetYear() - p.start.GetYear(), p.n);
  }
}

// Whether the period begins after `d`.
bool Nach(const Plan& p, const Periode& q, const CDatum& d) {
  switch (p.freq) {
    case SerienFrequenz::kTaeglich:
    case SerienFrequenz::kWoechentlich: return q.anfang > d;
    case SerienFrequenz::kMonatlich: return MonatsIndex(p.start) + q.k * p.n > MonatsIndex(d);
    default: return p.start.GetYear() + q.k * p.n > d.GetYear();
  }
}

// The occurrences of a period (k >= 0, beginning in 2100 or before) in date
// order, those before the start left out; returns their number.
int InPeriode(const Plan& p, const Periode& q, CDatum out[7]) {
  switch (p.freq) {
    case SerienFrequenz::kTaeglich:
      out[0] = q.anfang;
      return 1;
    case SerienFrequenz::kWoechentlich: {
      // The weekday is GetWeekday's: in 2100 the calendar's 29 February
      // shares it with 1 March, and that one week holds it twice.
      CDatum d = q.anfang;
      int c = 0;
      for (int i = 0; i < 7; ++i, d.AddDays(1)) {
        if ((p.tage >> d.GetWeekday() & 1) && d >= p.start) out[c++] = d;
      }
      return c;
    }
    case SerienFrequenz::kMonatlich: {
      const long long index = MonatsIndex(p.start) + q.k * p.n;
      const int year = static_cast<int>(index / 12);
      const int month = static_cast<int>(index % 12) + 1;
      int tag = p.monatsTag;
      if (p.nummer != 0) {
        tag = TagDerWoche(p.nummer, p.wochentag, month, year);
      } else if (tag < 0) {
        tag = DaysInMonth(month, year);
      } else if (tag > DaysInMonth(month, year)) {
        tag = 0;
      }
      if (tag == 0) return 0;
      out[0] = CDatum(tag, month, year);
      return out[0] >= p.start ? 1 : 0;
    }
    default: {
      const int year = static_cast<int>(p.start.GetYear() + q.k * p.n);
      const int month = p.start.GetMonth();
      if (p.monatsTag > DaysInMonth(month, year)) return 0;
      out[0] = CDatum(p.monatsTag, month, year);
      return 1;
    }
  }
}

// The occurrences from lo to hi (lo not before the start, hi not after the
// plan's end); `f` returning false stops.
template <class F>
void Gehe(const Plan& p, const CDatum& lo, const CDatum& hi, F&& f) {
  if (lo > hi) return;
  long long k = PeriodeBei(p, lo);
  for (Periode q = PeriodeNr(p, k < 0 ? 0 : k); !Nach(p, q, hi); Weiter(p, q, 1)) {
    CDatum out[7];
    const int c = InPeriode(p, q, out);
    for (int i = 0; i < c; ++i) {
      if (out[i] < lo) continue;
      if (out[i] > hi || !f(out[i])) return;
    }
  }
}

// The last occurrence on or before hi (not after the plan's end); empty
// when there is none.
CDatum Letztes(const Plan& p, const CDatum& hi) {
  if (hi < p.start) return CDatum();
  for (Periode q = PeriodeNr(p, PeriodeBei(p, hi)); q.k >= 0; Weiter(p, q, -1)) {
    CDatum out[7];
    for (int i = InPeriode(p, q, out) - 1; i >= 0; --i) {
      if (out[i] <= hi) return out[i];
    }
  }
  return CDatum();
}

// Whether the periods from the second up to k each hold `je` occurrences.
bool Gleichmaessig(const Plan& p, long long k, int* je) {
  *je = 1;
  switch (p.freq) {
    case SerienFrequenz::kTaeglich:
      return true;
    case SerienFrequenz::kWoechentlich:
      *je = BitZahl(p.tage);
      // Only the week holding 29 February and 1 March 2100 differs.
      return Plus(p.anker, k * Laenge(p) + 6) < CDatum(1, 3, 2100);
    case SerienFrequenz::kMonatlich:
      return p.nummer != 0 ? p.nummer <= 4 : p.monatsTag <= 28;
    default:
      return !(p.start.GetMonth() == 2 && p.monatsTag == 29);
  }
}

// The anzahl-th occurrence (from 1) not after the plan's end; empty when
// there are fewer.
CDatum NtesVorkommen(const Plan& p, int anzahl) {
  CDatum out[7];
  Periode q = PeriodeNr(p, 0);
  const int erste = InPeriode(p, q, out);
  if (anzahl <= erste) return out[anzahl - 1] <= p.ende ? out[anzahl - 1] : CDatum();
  int je = 1;
  const int rest = anzahl - erste - 1;
  Gleichmaessig(p, 1, &je);
  const long long k = 1 + rest / je;
  if (Gleichmaessig(p, k, &je)) {
    q = PeriodeNr(p, k);
    if (Nach(p, q, p.ende)) return CDatum();
    const int c = InPeriode(p, q, out);
    const int i = rest % je;
    return i < c && out[i] <= p.ende ? out[i] : CDatum();
  }
  int gezaehlt = erste;
  for (Weiter(p, q, 1); !Nach(p, q, p.ende); Weiter(p, q, 1)) {
    const int c = InPeriode(p, q, out);
    if (gezaehlt + c >= anzahl) {
      const CDatum& d = out[anzahl - gezaehlt - 1];
      return d <= p.ende ? d : CDatum();
    }
    gezaehlt += c;
  }
  return CDatum();
}

bool Plane(const CSerienRegel& regel, const CDatum& start, Plan& p) {
  if (!regel.IsSet() || PruefeRegel(regel) != SerienFehler::kKeiner) return false;
  if (start.IsEmpty() || !start.IsStorable()) return false;
  p.freq = regel.Frequenz;
  p.n = regel.Intervall;
  p.start = Normal(start);
  p.anker = p.start;
  switch (regel.Frequenz) {
    case SerienFrequenz::kWoechentlich:
      p.tage = regel.Wochentage ? regel.Wochentage : static_cast<uint8_t>(1u << p.start.GetWeekday());
      p.anker = Plus(p.start, -p.start.GetWeekday());
      break;
    case SerienFrequenz::kMonatlich:
      p.nummer = regel.WochenNummer;
      p.wochentag = regel.Wochentag;
      p.monatsTag = regel.WochenNummer != 0 ? 0 : (regel.MonatsTag != 0 ? regel.MonatsTag : p.start.GetDay());
      break;
    case SerienFrequenz::kJaehrlich:
      p.monatsTag = p.start.GetDay();
      break;
    default:
      break;
  }
  p.ende = kLetzterTag;
  if (!regel.Bis.IsEmpty() && regel.Bis < p.ende) p.ende = Normal(regel.Bis);
  if (regel.Anzahl > 0 && p.ende >= p.start) {
    const CDatum letztes = NtesVorkommen(p, regel.Anzahl);
    if (!letztes.IsEmpty()) p.ende = letztes;
  }
  return true;
}

}  // namespace

bool CSerienRegel::operator==(const CSerienRegel& o) const {
  return Frequenz == o.Frequenz && Intervall == o.Intervall && Wochentage == o.Wochentage &&
         MonatsTag == o.MonatsTag && WochenNummer == o.WochenNummer && Wochentag == o.Wochentag && Bis == o.Bis &&
         Anzahl == o.Anzahl;
}

SerienFehler PruefeRegel(const CSerienRegel& regel) {
  if (!regel.IsSet()) return SerienFehler::kKeiner;
  const int freq = static_cast<int>(regel.Frequenz);
  if (freq < 1 || freq > 4) return SerienFehler::kFrequenzUnbekannt;
  if (regel.Intervall < 1 || regel.Intervall > 999) return SerienFehler::kWertFalsch;
  if (regel.Anzahl < 0 || regel.Anzahl > 9999) return SerienFehler::kWertFalsch;
  if (!regel.Bis.IsEmpty() && !regel.Bis.IsStorable()) return SerienFehler::kWertFalsch;
  if (!regel.Bis.IsEmpty() && regel.Anzahl > 0) return SerienFehler::kBisUndAnzahl;
  if (regel.Wochentage & 0x80) return SerienFehler::kWertFalsch;
  if (regel.MonatsTag < -1 || regel.MonatsTag > 31) return SerienFehler::kWertFalsch;
  if (regel.WochenNummer < -1 || regel.WochenNummer > 5) return SerienFehler::kWertFalsch;
  if (regel.WochenNummer != 0 ? regel.Wochentag < 0 || regel.Wochentag > 6 : regel.Wochentag != -1) {
    return SerienFehler::kWertFalsch;
  }
  if (regel.Wochentage != 0 && regel.Frequenz != SerienFrequenz::kWoechentlich) {
    return SerienFehler::kNichtUnterstuetzt;
  }
  if ((regel.MonatsTag != 0 || regel.WochenNummer != 0) && regel.Frequenz != SerienFrequenz::kMonatlich) {
    return SerienFehler::kNichtUnterstuetzt;
  }
  if (regel.MonatsTag != 0 && regel.WochenNummer != 0) return SerienFehler::kNichtUnterstuetzt;
  return SerienFehler::kKeiner;
}

void ForEachVorkommen(const CSerienRegel& regel, const CDatum& start, const CDatum& von, const CDatum& bis,
                      const std::function<bool(const CDatum&)>& f) {
  Plan p;
  if (!Plane(regel, start, p)) return;
  const CDatum lo = von.IsEmpty() || von < p.start ? p.start : Normal(von);
  const CDatum hi = bis.IsEmpty() || bis > p.ende ? p.ende : Normal(bis);
  Gehe(p, lo, hi, f);
}

CDatum NaechstesVorkommen(const CSerienRegel& regel, const CDatum& start, const CDatum& ab) {
  CDatum result;
  ForEachVorkommen(regel, start, ab, CDatum(), [&](const CDatum& d) {
    result = d;
    return false;
  });
  return result;
}

CDatum VorigesVorkommen(const CSerienRegel& regel, const CDatum& start, const CDatum& vor) {
  Plan p;
  if (!Plane(regel, start, p)) return CDatum();
  CDatum hi = p.ende;
  if (!vor.IsEmpty() && vor <= hi) hi = Plus(Normal(vor), -1);
  return Letztes(p, hi);
}

CDatum LetztesVorkommen(const CSerienRegel& regel, const CDatum& start) {
  Plan p;
  if (regel.Bis.IsEmpty() && regel.Anzahl == 0) return CDatum();
  if (!Plane(regel, start, p)) return CDatum();
  return Letztes(p, p.ende);
}

bool IstVorkommen(const CSerienRegel& regel, const CDatum& start, const CDatum& date) {
  if (date.IsEmpty()) return false;
  const CDatum next = NaechstesVorkommen(regel, start, date);
  return !next.IsEmpty() && next == date;
}

// ---------------------------------------------------------------- stored form

namespace {

constexpr int kRegelBytes = 28;

void PutU16(uint8_t* b, int v) {
  b[0] = static_cast<uint8_t>(v & 0xFF);
  b[1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

int GetU16(const uint8_t* b) { return b[0] | (b[1] << 8); }

int GetS16(const uint8_t* b) { return static_cast<int16_t>(static_cast<uint16_t>(GetU16(b))); }

// A date a record can hold: one after 2100 is kept as 31.12.2100, one
// before year 100 as the empty date.
void PutDatum(uint8_t* b, const CDatum& date) {
  uint32_t v = 0;
  if (!date.IsEmpty()) {
    if (date.GetYear() > 2100) {
      v = kLetzterTag.Pack();
    } else if (date.GetYear() >= 100) {
      v = Normal(date).Pack();
    }
  }
  for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
}

bool GetDatum(const uint8_t* b, CDatum& date) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(b[i]) << (8 * i);
  return date.Unpack(v);
}

}  // namespace

bool LeseSerie(const CTermin& termin, CSerienDaten& out) {
  const uint8_t* b = termin.Reserved + CSerienDaten::kRegelOffset;
  if (b[0] != CSerienDaten::kVersion) return false;
  CSerienDaten d;
  d.Regel.Frequenz = static_cast<SerienFrequenz>(b[1]);
  d.Regel.Intervall = GetU16(b + 2);
  d.Regel.Wochentage = b[4];
  d.Regel.MonatsTag = static_cast<int8_t>(b[5]);
  d.Regel.WochenNummer = static_cast<int8_t>(b[6]);
  d.Regel.Wochentag = d.Regel.WochenNummer != 0 ? b[7] : -1;
  if (d.Regel.WochenNummer == 0 && b[7] != 0) return false;
  d.Regel.Anzahl = GetU16(b + 12);
  if (!GetDatum(b + 8, d.Regel.Bis) || !GetDatum(b + kSerienEndeOffset, d.SerienEnde) ||
      !GetDatum(b + 18, d.ErledigtBis) || !GetDatum(b + 22, d.ErinnerungVorkommen)) {
    return false;
  }
  d.ErinnerungTage = GetS16(b + 26);
  if (!d.Regel.IsSet() || PruefeRegel(d.Regel) != SerienFehler::kKeiner) return false;
  out = d;
  return true;
}

bool IstSerie(const CTermin& termin) {
  CSerienDaten d;
  return LeseSerie(termin, d);
}

void SchreibeSerie(CTermin& termin, const CSerienDaten& daten) {
  uint8_t* b = termin.Reserved + CSerienDaten::kRegelOffset;
  std::memset(b, 0, kRegelBytes);
  const CSerienRegel& r = daten.Regel;
  if (!r.IsSet() || PruefeRegel(r) != SerienFehler::kKeiner) return;
  b[0] = CSerienDaten::kVersion;
  b[1] = static_cast<uint8_t>(r.Frequenz);
  PutU16(b + 2, r.Intervall);
  b[4] = r.Wochentage;
  b[5] = static_cast<uint8_t>(static_cast<int8_t>(r.MonatsTag));
  b[6] = static_cast<uint8_t>(static_cast<int8_t>(r.WochenNummer));
  b[7] = r.WochenNummer != 0 ? static_cast<uint8_t>(r.Wochentag) : 0;
  PutDatum(b + 8, r.Bis);
  PutU16(b + 12, r.Anzahl);
  PutDatum(b + kSerienEndeOffset, daten.SerienEnde);
  PutDatum(b + 18, daten.ErledigtBis);
  PutDatum(b + 22, daten.ErinnerungVorkommen);
  int tage = daten.ErinnerungTage;
  tage = tage < INT16_MIN ? INT16_MIN : (tage > INT16_MAX ? INT16_MAX : tage);
  PutU16(b + 26, tage);
}
