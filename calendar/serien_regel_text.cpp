// The rule as text: its RRULE form, its German summary and its error
// messages (calendar/serien_regel.h).
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "calendar/serien_regel.h"

namespace {

// The position is the weekday number CDatum::GetWeekday gives, and also the bit number in
// Wochentage. Reading and writing both go through this table, so its order must stay Monday first.
const char* const kTagKuerzel[7] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};

bool IstZiffer(char c) { return c >= '0' && c <= '9'; }

// Tested by ASCII range, so the result does not depend on the locale and the bytes of UTF-8
// umlauts never pass.
bool IstNamenszeichen(char c) {
  return IstZiffer(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-';
}

// Changes ASCII letters only; any other byte, such as part of a UTF-8 character, stays as it is.
std::string Gross(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

// Trims both ends only. A blank inside the text stays and fails later: in "FREQ=DAILY; COUNT=3"
// the second name starts with a space, which Lies reports as a syntax error.
std::string Ohne(const std::string& s) {
  size_t a = 0;
  size_t b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r' || s[a] == '\n')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r' || s[b - 1] == '\n')) --b;
  return s.substr(a, b - a);
}

// Empty pieces are kept, so "MO,,WE" gives three pieces and the reader of the middle one refuses
// it. Even an empty string gives one piece; the result is never empty, and Lies relies on that
// when it reads tage[0].
std::vector<std::string> Teile(const std::string& s, char trenner) {
  std::vector<std::string> out;
  size_t a = 0;
  for (;;) {
    const size_t b = s.find(trenner, a);
    out.push_back(s.substr(a, b == std::string::npos ? std::string::npos : b - a));
    if (b == std::string::npos) return out;
    a = b + 1;
  }
}

// Digits only, at most `max`; false otherwise.
bool Zahl(const std::string& s, int max, int* v) {
  // Nine digits at most keep n below 1,000,000,000, so the sum below cannot overflow an int. There
  // is no lower bound: 0 passes, and callers for which it is wrong test it themselves.
  if (s.empty() || s.size() > 9) return false;
  int n = 0;
  for (char c : s) {
    if (!IstZiffer(c)) return false;
    n = n * 10 + (c - '0');
  }
  if (n > max) return false;
  *v = n;
  return true;
}

// An optionally signed number as in BYDAY's ordinal and BYMONTHDAY.
bool VorzeichenZahl(const std::string& s, int max, int* v) {
  if (s.empty()) return false;
  const bool minus = s[0] == '-';
  const bool zeichen = minus || s[0] == '+';
  // A lone sign leaves an empty string and a second sign is no digit, so Zahl refuses both.
  if (!Zahl(s.substr(zeichen ? 1 : 0), max, v)) return false;
  if (minus) *v = -*v;
  return true;
}

int Kuerzel(const std::string& s) {
  for (int i = 0; i < 7; ++i) {
    if (s == kTagKuerzel[i]) return i;
  }
  return -1;
}

// YYYYMMDD, optionally followed by THHMMSS and Z. A date after 2100 gives
// the empty date: no occurrence lies after 2100 anyway.
bool Bis(const std::string& s, CDatum* out) {
  // The three lengths are the date alone, with THHMMSS, and with a Z after it. Checking them first
  // keeps each substr and index below inside the string.
  if (s.size() != 8 && s.size() != 15 && s.size() != 16) return false;
  int year = 0, month = 0, day = 0;
  if (!Zahl(s.substr(0, 4), 9999, &year) || !Zahl(s.substr(4, 2), 12, &month) || !Zahl(s.substr(6, 2), 31, &day)) {
    return false;
  }
  if (s.size() > 8) {
    int h = 0, m = 0, sec = 0;
    // The time is checked for form and then dropped. Second 60 is let through because iCalendar
    // allows a leap second.
    if (s[8] != 'T' || !Zahl(s.substr(9, 2), 23, &h) || !Zahl(s.substr(11, 2), 59, &m) ||
        !Zahl(s.substr(13, 2), 60, &sec) || (s.size() == 16 && s[15] != 'Z')) {
      return false;
    }
  }
  // Zahl has already capped the month at 12, and month < 1 is tested first, so DaysInMonth is only
  // asked about a real month.
  if (month < 1 || day < 1 || day > DaysInMonth(month, year) || year < 100) return false;
  *out = year > 2100 ? CDatum() : CDatum(day, month, year);
  return true;
}

// One BYDAY entry: an optional ordinal (1..53, signed) and a weekday.
bool TagEintrag(const std::string& s, int* nummer, int* tag) {
  // The weekday is the last two characters and whatever stands before it is the ordinal: "-1FR"
  // gives nummer -1 and tag 4, plain "FR" gives nummer 0. A written 0 as in "0MO" is refused,
  // since 0 means that no ordinal was given.
  if (s.size() < 2) return false;
  *tag = Kuerzel(s.substr(s.size() - 2));
  *nummer = 0;
  if (*tag < 0) return false;
  const std::string zahl = s.substr(0, s.size() - 2);
  return zahl.empty() || (VorzeichenZahl(zahl, 53, nummer) && *nummer != 0);
}

// Whether a week start other than Monday moves a weekly rule's dates: the
// week of the start then groups the rule's days differently.
bool WochenbeginnZaehlt(const CSerienRegel& r, const CDatum& start, int wkst) {
  // With an interval of 1 no week is skipped, so it does not matter where weeks begin.
  if (r.Frequenz != SerienFrequenz::kWoechentlich || r.Intervall == 1 || wkst == 0) return false;
  // Without a start only a rule without BYDAY can be judged: it falls on the start's own weekday,
  // which stays in the start's week whatever day that week begins on.
  if (start.IsEmpty()) return r.Wochentage != 0;
  const int s = start.GetWeekday();
  const uint8_t tage = r.Wochentage ? r.Wochentage : static_cast<uint8_t>(1u << s);
  for (int d = 0; d < 7; ++d) {
    if (!(tage >> d & 1)) continue;
    // Both values are the distance from the start to weekday d within the start's week, once for
    // weeks from Monday and once from wkst. With a start on Wednesday (2) and wkst Sunday (6),
    // Monday gives -2 both ways, but Sunday gives 4 against 1 - 4 = -3, so every second week would
    // be a different one.
    const int abMontag = d - s;
    const int abWkst = (d - wkst + 7) % 7 - (s - wkst + 7) % 7;
    if (abMontag != abWkst) return true;
  }
  return false;
}

// An error together with the part to name in its message; teil stays empty when no single part is
// to blame.
struct Gelesen {
  SerienFehler fehler = SerienFehler::kKeiner;
  std::string teil;
};

Gelesen Fehler(SerienFehler f, const std::string& teil = std::string()) { return Gelesen{f, teil}; }

// Works in three steps: split the text into known parts, read each value on its own, then check
// what the frequency allows. The first failure returns, so the order of the checks decides which
// error the user sees. The result grows in the local r and reaches `regel` only at the very end,
// which is how a failed read leaves it unchanged.
Gelesen Lies(const std::string& text, const CDatum& start, CSerienRegel& regel) {
  std::string t = Ohne(text);
  if (Gross(t.substr(0, 6)) == "RRULE:") t = t.substr(6);
  // One trailing semicolon is forgiven. A second one leaves an empty part, which has no '=' and
  // ends as a syntax error.
  if (!t.empty() && t.back() == ';') t.pop_back();
  if (t.empty()) return Fehler(SerienFehler::kSyntax);

  // The position here is the index into werte and da used throughout the function (0 FREQ, 1
  // INTERVAL, up to 7 WKST). A new name belongs at the end, with both arrays and the loop bound
  // raised.
  static const char* const kBekannt[] = {"FREQ", "INTERVAL", "COUNT", "UNTIL", "BYDAY", "BYMONTHDAY", "BYMONTH",
                                         "WKST"};
  std::string werte[8];
  bool da[8] = {};
  std::string unbekannt;
  for (const std::string& teil : Teile(t, ';')) {
    const size_t gleich = teil.find('=');
    // An empty value as in "COUNT=" passes here; the reader of that value refuses it later.
    if (gleich == std::string::npos || gleich == 0) return Fehler(SerienFehler::kSyntax);
    const std::string name = Gross(teil.substr(0, gleich));
    for (char c : name) {
      if (!IstNamenszeichen(c)) return Fehler(SerienFehler::kSyntax);
    }
    int i = 0;
    while (i < 8 && name != kBekannt[i]) ++i;
    if (i == 8) {
      // Only remembered, so that a syntax error in a later part is reported first. The first
      // unknown name is the one shown.
      if (unbekannt.empty()) unbekannt = name;
      continue;
    }
    // The one syntax error that carries a name; SerienFehlerText takes a name there to mean a
    // repeated part.
    if (da[i]) return Fehler(SerienFehler::kSyntax, name);
    da[i] = true;
    werte[i] = Gross(teil.substr(gleich + 1));
  }
  if (!unbekannt.empty()) return Fehler(SerienFehler::kTeilUnbekannt, unbekannt);
  if (!da[0]) return Fehler(SerienFehler::kFrequenzFehlt);

  CSerienRegel r;
  static const char* const kFrequenzen[] = {"DAILY", "WEEKLY", "MONTHLY", "YEARLY"};
  // The table follows the enum, shifted by one because 0 is kKeine: DAILY at 0 becomes kTaeglich =
  // 1.
  for (int f = 0; f < 4; ++f) {
    if (werte[0] == kFrequenzen[f]) r.Frequenz = static_cast<SerienFrequenz>(f + 1);
  }
  if (!r.IsSet()) return Fehler(SerienFehler::kFrequenzUnbekannt, werte[0]);

  // The values, each on its own.
  if (da[1] && !(Zahl(werte[1], 999, &r.Intervall) && r.Intervall >= 1)) {
    return Fehler(SerienFehler::kWertFalsch, "INTERVAL");
  }
  // COUNT=0 has to fail here: Anzahl 0 means no count, so it would otherwise read as a series
  // without an end.
  if (da[2] && !(Zahl(werte[2], 9999, &r.Anzahl) && r.Anzahl >= 1)) return Fehler(SerienFehler::kWertFalsch, "COUNT");
  if (da[3] && !Bis(werte[3], &r.Bis)) return Fehler(SerienFehler::kWertFalsch, "UNTIL");
  std::vector<std::pair<int, int>> tage;  // ordinal, weekday
  if (da[4]) {
    for (const std::string& e : Teile(werte[4], ',')) {
      int nummer = 0, tag = 0;
      if (!TagEintrag(e, &nummer, &tag)) return Fehler(SerienFehler::kWertFalsch, "BYDAY");
      tage.emplace_back(nummer, tag);
    }
  }
  std::vector<int> monatsTage;
  if (da[5]) {
    for (const std::string& e : Teile(werte[5], ',')) {
      int v = 0;
      // 0 is refused because MonatsTag 0 stands for the start's day.
      if (!VorzeichenZahl(e, 31, &v) || v == 0) return Fehler(SerienFehler::kWertFalsch, "BYMONTHDAY");
      monatsTage.push_back(v);
    }
  }
  std::vector<int> monate;
  if (da[6]) {
    for (const std::string& e : Teile(werte[6], ',')) {
      int v = 0;
      if (!Zahl(e, 12, &v) || v == 0) return Fehler(SerienFehler::kWertFalsch, "BYMONTH");
      monate.push_back(v);
    }
  }
  // A missing WKST counts as Monday, the default of RFC 5545 and the week start the occurrence
  // walk uses.
  const int wkst = da[7] ? Kuerzel(werte[7]) : 0;
  if (wkst < 0) return Fehler(SerienFehler::kWertFalsch, "WKST");
  // Asks whether the parts were present, not what they hold: UNTIL=21050101 leaves Bis empty, so
  // PruefeRegel would not notice the conflict with COUNT.
  if (da[2] && da[3]) return Fehler(SerienFehler::kBisUndAnzahl);

  // What each frequency keeps.
  const CDatum anfang = start.IsEmpty() ? start : CDatum(start.GetDay(), start.GetMonth(), start.GetYear());
  switch (r.Frequenz) {
    case SerienFrequenz::kTaeglich:
      if (da[4]) return Fehler(SerienFehler::kNichtUnterstuetzt, "BYDAY");
      break;
    case SerienFrequenz::kWoechentlich:
      for (const auto& e : tage) {
        if (e.first != 0) return Fehler(SerienFehler::kWertFalsch, "BYDAY");
        // The shift binds before the or: MO,WE sets bits 0 and 2, giving 5. A day named twice sets
        // the same bit again.
        r.Wochentage = static_cast<uint8_t>(r.Wochentage | 1u << e.second);
      }
      break;
    case SerienFrequenz::kMonatlich:
      // In RFC 5545 the two together mean days that meet both, such as a Friday the 13th; the rule
      // can hold only one of them.
      if (da[4] && da[5]) return Fehler(SerienFehler::kNichtUnterstuetzt, "BYDAY");
      if (da[4]) {
        const int n = tage[0].first;
        // A plain "FR" (n 0) means every Friday of the month, which a single WochenNummer cannot
        // express. TagEintrag lets ordinals up to 53 through, so "10MO" is reported here as
        // unsupported and not as an invalid value.
        if (tage.size() != 1 || n == 0 || n < -1 || n > 5) return Fehler(SerienFehler::kNichtUnterstuetzt, "BYDAY");
        r.WochenNummer = n;
        r.Wochentag = tage[0].second;
      }
      if (da[5]) {
        if (monatsTage.size() != 1 || monatsTage[0] < -1) return Fehler(SerienFehler::kNichtUnterstuetzt, "BYMONTHDAY");
        r.MonatsTag = monatsTage[0];
      }
      break;
    case SerienFrequenz::kJaehrlich:
      // Only what restates the start: its month, and its day with the month.
      if (da[4]) return Fehler(SerienFehler::kNichtUnterstuetzt, "BYDAY");
      // A yearly rule stores neither month nor day and repeats the start's, so a part is accepted
      // only when dropping it loses nothing.
      for (int m : monate) {
        if (anfang.IsEmpty() || m != anfang.GetMonth()) return Fehler(SerienFehler::kNichtUnterstuetzt, "BYMONTH");
      }
      // For a start on 17 December, BYMONTH=12;BYMONTHDAY=17 passes. BYMONTHDAY=17 alone is
      // refused, because without a month it means the 17th of every month.
      for (int d : monatsTage) {
        if (anfang.IsEmpty() || d != anfang.GetDay() || !da[6]) {
          return Fehler(SerienFehler::kNichtUnterstuetzt, "BYMONTHDAY");
        }
      }
      break;
    default:
      break;
  }
  if (r.Frequenz != SerienFrequenz::kJaehrlich) {
    if (da[6]) return Fehler(SerienFehler::kNichtUnterstuetzt, "BYMONTH");
    if (da[5] && r.Frequenz != SerienFrequenz::kMonatlich) return Fehler(SerienFehler::kNichtUnterstuetzt, "BYMONTHDAY");
  }
  // Has to come after the switch, which fills the Wochentage this check reads.
  if (WochenbeginnZaehlt(r, anfang, wkst)) return Fehler(SerienFehler::kNichtUnterstuetzt, "WKST");
  const SerienFehler pruefung = PruefeRegel(r);
  if (pruefung != SerienFehler::kKeiner) return Fehler(pruefung);
  // Catches rules that are valid in themselves but end too early, such as UNTIL=20261201 for a
  // start on 17.12.2026.
  if (!anfang.IsEmpty() && NaechstesVorkommen(r, anfang).IsEmpty()) return Fehler(SerienFehler::kKeinVorkommen);
  regel = r;
  return Gelesen();
}

// A part's name fit to be shown: letters, digits and '-', not too long.
bool Zeigbar(const std::string& teil) {
  // Needed above all for an unknown FREQ, whose value is passed on as typed apart from upper case.
  // Part names had their characters checked in Lies, but not their length.
  if (teil.empty() || teil.size() > 30) return false;
  for (char c : teil) {
    if (!IstNamenszeichen(c)) return false;
  }
  return true;
}

// Three names give "Montag, Mittwoch und Freitag", two give "Montag und Mittwoch", one stands
// alone.
std::string Aufzaehlung(const std::vector<std::string>& namen) {
  std::string out;
  for (size_t i = 0; i < namen.size(); ++i) {
    if (i > 0) out += i + 1 == namen.size() ? " und " : ", ";
    out += namen[i];
  }
  return out;
}

std::string AlleN(int n, const char* einheit) { return "Alle " + std::to_string(n) + " " + einheit; }

}  // namespace

// ---------------------------------------------------------------- RRULE

std::string RegelAlsRRule(const CSerienRegel& r) {
  if (!r.IsSet()) return std::string();
  // The empty first entry lets the enum value serve directly as the index.
  static const char* const kFrequenzen[] = {"", "DAILY", "WEEKLY", "MONTHLY", "YEARLY"};
  const int f = static_cast<int>(r.Frequenz);
  std::string out = "FREQ=";
  out += f >= 1 && f <= 4 ? kFrequenzen[f] : "";
  if (r.Intervall != 1) out += ";INTERVAL=" + std::to_string(r.Intervall);
  // 0 is left out rather than replaced by the start's weekday, so that reading the text back gives
  // 0 again.
  if (r.Wochentage != 0) {
    std::vector<std::string> tage;
    for (int d = 0; d < 7; ++d) {
      if (r.Wochentage >> d & 1) tage.emplace_back(kTagKuerzel[d]);
    }
    out += ";BYDAY=";
    for (size_t i = 0; i < tage.size(); ++i) out += (i ? "," : "") + tage[i];
  }
  // In a rule that passes PruefeRegel, Wochentage and WochenNummer are never both set, so BYDAY is
  // written at most once. The last Friday comes out as "-1FR".
  if (r.WochenNummer != 0 && r.Wochentag >= 0 && r.Wochentag <= 6) {
    out += ";BYDAY=" + std::to_string(r.WochenNummer) + kTagKuerzel[r.Wochentag];
  }
  if (r.MonatsTag != 0) out += ";BYMONTHDAY=" + std::to_string(r.MonatsTag);
  if (!r.Bis.IsEmpty()) {
    char buf[16];
    // The zero padding matters: Bis reads the fields by position and accepts a plain date only
    // with exactly eight digits.
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", r.Bis.GetYear(), r.Bis.GetMonth(), r.Bis.GetDay());
    out += ";UNTIL=";
    out += buf;
  }
  if (r.Anzahl != 0) out += ";COUNT=" + std::to_string(r.Anzahl);
  return out;
}

SerienFehler RegelAusRRule(const std::string& text, const CDatum& start, CSerienRegel& regel, std::string& teil) {
  const Gelesen g = Lies(text, start, regel);
  teil = g.teil;
  return g.fehler;
}

SerienFehler RegelAusRRule(const std::string& text, const CDatum& start, CSerienRegel& regel) {
  return Lies(text, start, regel).fehler;
}

// ---------------------------------------------------------------- messages

std::string SerienFehlerText(SerienFehler fehler, const std::string& teil) {
  // A name that cannot be shown falls back to the general message of the same error.
  const bool mitTeil = Zeigbar(teil);
  const std::string genannt = mitTeil ? "„" + teil + "“" : std::string();
  switch (fehler) {
    case SerienFehler::kKeiner:
      return std::string();
    case SerienFehler::kSyntax:
      if (mitTeil) return "Die Wiederholungsregel ist nicht lesbar: Der Teil " + genannt + " steht mehrmals darin.";
      return "Die Wiederholungsregel ist nicht lesbar: Sie besteht aus Teilen der Form „NAME=WERT“, "
             "getrennt durch „;“.";
    case SerienFehler::kFrequenzFehlt:
      return "Die Wiederholungsregel nennt keine Frequenz (FREQ=DAILY, WEEKLY, MONTHLY oder YEARLY).";
    case SerienFehler::kFrequenzUnbekannt:
      return (mitTeil ? "Die Wiederholungsregel hat die Frequenz " + genannt + ", die Lumidar nicht unterstützt."
                      : std::string("Die Wiederholungsregel hat eine Frequenz, die Lumidar nicht unterstützt.")) +
             " Möglich sind DAILY, WEEKLY, MONTHLY und YEARLY.";
    case SerienFehler::kTeilUnbekannt:
      if (mitTeil) return "Die Wiederholungsregel enthält den Teil " + genannt + ", den Lumidar nicht unterstützt.";
      return "Die Wiederholungsregel enthält einen Teil, den Lumidar nicht unterstützt.";
    case SerienFehler::kWertFalsch: {
      if (!mitTeil) return "Die Wiederholungsregel enthält einen ungültigen Wert.";
      std::string hinweis;
      // Only these parts have a simple range or form to quote; for others, such as BYDAY, the
      // message names just the part.
      if (teil == "INTERVAL") hinweis = " (erlaubt: 1 bis 999)";
      if (teil == "COUNT") hinweis = " (erlaubt: 1 bis 9999)";
      if (teil == "UNTIL") hinweis = " (erwartet: ein Datum wie 20270630)";
      return "Die Wiederholungsregel enthält im Teil " + genannt + " einen ungültigen Wert" + hinweis + ".";
    }
    case SerienFehler::kBisUndAnzahl:
      return "Die Wiederholungsregel enthält ein Enddatum (UNTIL) und eine Anzahl (COUNT); erlaubt ist nur "
             "eines von beiden.";
    case SerienFehler::kNichtUnterstuetzt:
      if (mitTeil) {
        return "Die Wiederholungsregel verwendet den Teil " + genannt +
               " in einer Form, die Lumidar nicht unterstützt.";
      }
      return "Die Wiederholungsregel enthält eine Kombination, die Lumidar nicht unterstützt.";
    case SerienFehler::kKeinVorkommen:
      return "Die Wiederholungsregel ergibt keinen Termin am Beginn oder danach.";
  }
  return std::string();
}

std::string SerienFehlerText(SerienFehler fehler) { return SerienFehlerText(fehler, std::string()); }

// ---------------------------------------------------------------- summary

std::string RegelZusammenfassung(const CSerienRegel& r, const CDatum& start) {
  if (!r.IsSet()) return std::string();
  const int n = r.Intervall;
  std::string out;
  switch (r.Frequenz) {
    case SerienFrequenz::kTaeglich:
      out = n == 1 ? "Täglich" : AlleN(n, "Tage");
      break;
    case SerienFrequenz::kWoechentlich: {
      out = n == 1 ? "Wöchentlich" : AlleN(n, "Wochen");
      // Shows the default the occurrence walk uses: without weekdays in the rule, a start on
      // Wednesday gives 1 << 2 and so "am Mittwoch". Without a start the days are left out.
      const int tage = r.Wochentage ? r.Wochentage : (start.IsEmpty() ? 0 : 1 << start.GetWeekday());
      std::vector<std::string> namen;
      for (int d = 0; d < 7; ++d) {
        if (tage >> d & 1) namen.emplace_back(WeekdayName(d));
      }
      if (!namen.empty()) out += " am " + Aufzaehlung(namen);
      break;
    }
    case SerienFrequenz::kMonatlich:
      if (r.WochenNummer != 0) {
        const std::string tag = WeekdayName(r.Wochentag);
        const std::string welcher = r.WochenNummer < 0 ? "letzten " + tag : std::to_string(r.WochenNummer) + ". " + tag;
        out = n == 1 ? "Jeden " + welcher + " im Monat" : AlleN(n, "Monate") + " am " + welcher;
        if (r.WochenNummer == 5) out += " (Monate ohne 5. " + tag + " entfallen)";
      } else {
        // Three cases come out of this: -1 for the last day, 1 to 31 for a fixed day, and 0 when
        // neither rule nor start gives one, which adds nothing to the text.
        const int tag = r.MonatsTag != 0 ? r.MonatsTag : (start.IsEmpty() ? 0 : start.GetDay());
        out = n == 1 ? "Monatlich" : AlleN(n, "Monate");
        if (tag < 0) out += " am letzten Tag";
        if (tag > 0) out += " am " + std::to_string(tag) + ".";
        // From 29 on some months lack the day, and InPeriode gives no occurrence for them instead
        // of moving it to the month's end. The note tells the user about these gaps.
        if (tag > 28) out += " (Monate ohne " + std::to_string(tag) + ". entfallen)";
      }
      break;
    case SerienFrequenz::kJaehrlich:
      out = n == 1 ? "Jährlich" : AlleN(n, "Jahre");
      if (!start.IsEmpty()) {
        out += " am " + std::to_string(start.GetDay()) + ". " + MonthName(start.GetMonth());
        // InPeriode skips years in which February has no 29th.
        if (start.GetMonth() == 2 && start.GetDay() == 29) out += " (nur in Schaltjahren)";
      }
      break;
    default:
      return std::string();
  }
  // A valid rule has at most one of the two, so only one ending is added.
  if (!r.Bis.IsEmpty()) out += ", bis " + r.Bis.Format();
  if (r.Anzahl > 0) out += ", " + std::to_string(r.Anzahl) + " Mal";
  return out;
}
