/*
 * Converts between a series rule and the dialog's plain values, and checks those values.
 * SerienEingabeAus presets from the start and then lays the rule over it; RegelAus goes the other
 * way and writes 0 for a weekday set or day of the month that is the start's own, which
 * SerienEingabeAus reads back as the start's. SerienPruefen checks the single fields first and
 * then tries the finished rule, and SerienVorschau describes only values that pass. The functions
 * keep no state between calls.
 */
#include "dialogs/serie_logic.h"

namespace {

constexpr int kIntervallMax = 999;
constexpr int kAnzahlMax = 9999;
constexpr int kLetzte = -1;
// From this day on a monthly date is missing in some months.
constexpr int kErsterUnsichererTag = 29;

// Monday (0) gives 0x01, Thursday (3) gives 0x08; `weekday` must be 0 to 6.
uint8_t TagBit(int weekday) { return static_cast<uint8_t>(1u << weekday); }

// A rule without a frequency falls to weekly, the same preset a fresh SerienEingabe has.
SerienTakt TaktAus(SerienFrequenz f) {
  switch (f) {
    case SerienFrequenz::kTaeglich: return SerienTakt::kTaeglich;
    case SerienFrequenz::kMonatlich: return SerienTakt::kMonatlich;
    case SerienFrequenz::kJaehrlich: return SerienTakt::kJaehrlich;
    case SerienFrequenz::kWoechentlich:
    case SerienFrequenz::kKeine: break;
  }
  return SerienTakt::kWoechentlich;
}

SerienFrequenz FrequenzAus(SerienTakt t) {
  switch (t) {
    case SerienTakt::kTaeglich: return SerienFrequenz::kTaeglich;
    case SerienTakt::kWoechentlich: return SerienFrequenz::kWoechentlich;
    case SerienTakt::kMonatlich: return SerienFrequenz::kMonatlich;
    case SerienTakt::kJaehrlich: return SerienFrequenz::kJaehrlich;
  }
  return SerienFrequenz::kKeine;
}

// The week of the month a date lies in; the 29th and later count as the
// last, since few months have a fifth such weekday.
int WocheImMonat(const CDatum& d) {
  // Days 1 to 7 give 1 and 8 to 14 give 2; the 28th gives 27 / 7 + 1 = 4, the 29th gives 5 and so
  // becomes -1.
  const int n = (d.GetDay() - 1) / 7 + 1;
  return n >= 5 ? kLetzte : n;
}

}  // namespace

// Items 0 to 4 give 1 to 5 and item 5 gives -1. An index out of range, such as the -1 of a list
// without a selection, gives 1.
int WochenNummerAusIndex(int index) {
  if (index < 0 || index >= kWochenNummern) return 1;
  return index == kWochenNummern - 1 ? kLetzte : index + 1;
}

// A number the list does not have, 0 included, selects the first item.
int IndexAusWochenNummer(int nummer) {
  if (nummer == kLetzte) return kWochenNummern - 1;
  return nummer >= 1 && nummer < kWochenNummern ? nummer - 1 : 0;
}

SerienEingabe SerienEingabeAus(const CSerienRegel& regel, const CDatum& start) {
  SerienEingabe e;
  if (!start.IsEmpty()) {
    e.wochentag = start.GetWeekday();
    e.wochentage = TagBit(e.wochentag);
    e.monatsTag = start.GetDay();
    e.wochenNummer = WocheImMonat(start);
  }
  // An unset rule keeps the presets: weekly on the start's weekday, interval 1, no end.
  if (!regel.IsSet()) return e;
  e.takt = TaktAus(regel.Frequenz);
  e.intervall = regel.Intervall;
  // An empty weekday set means the start's weekday, which is already preset.
  if (regel.Frequenz == SerienFrequenz::kWoechentlich && regel.Wochentage != 0) e.wochentage = regel.Wochentage;
  if (regel.Frequenz == SerienFrequenz::kMonatlich) {
    // A week number takes precedence over a day of the month. When both are 0, the preset day of
    // the start remains.
    if (regel.WochenNummer != 0) {
      e.monatsArt = MonatsArt::kWochentag;
      e.wochenNummer = regel.WochenNummer;
      if (regel.Wochentag >= 0 && regel.Wochentag <= 6) e.wochentag = regel.Wochentag;
    } else if (regel.MonatsTag == kLetzte) {
      e.monatsArt = MonatsArt::kLetzterTag;
    } else if (regel.MonatsTag > 0) {
      e.monatsTag = regel.MonatsTag;
    }
  }
  // An end date takes precedence over a count, since the dialog can show only one end.
  if (!regel.Bis.IsEmpty()) {
    e.ende = SerienEnde::kBis;
    e.bis = regel.Bis;
  } else if (regel.Anzahl > 0) {
    e.ende = SerienEnde::kAnzahl;
    e.anzahl = regel.Anzahl;
  }
  return e;
}

// Only the fields that the chosen frequency and end use are written; the others keep the defaults
// of a new CSerienRegel, so leftovers from other options do not get into the rule.
CSerienRegel RegelAus(const SerienEingabe& e, const CDatum& start) {
  CSerienRegel r;
  r.Frequenz = FrequenzAus(e.takt);
  r.Intervall = e.intervall;
  const bool vomStart = !start.IsEmpty();
  if (e.takt == SerienTakt::kWoechentlich) {
    // For a start on a Wednesday the set 0x04 becomes 0, while Monday and Wednesday (0x05) is
    // stored as it is.
    r.Wochentage = vomStart && e.wochentage == TagBit(start.GetWeekday()) ? 0 : e.wochentage;
  } else if (e.takt == SerienTakt::kMonatlich) {
    switch (e.monatsArt) {
      case MonatsArt::kTag: r.MonatsTag = vomStart && e.monatsTag == start.GetDay() ? 0 : e.monatsTag; break;
      case MonatsArt::kLetzterTag: r.MonatsTag = kLetzte; break;
      case MonatsArt::kWochentag:
        // Number and weekday are written out even where they match the start.
        r.WochenNummer = e.wochenNummer;
        r.Wochentag = e.wochentag;
        break;
    }
  }
  if (e.ende == SerienEnde::kBis) r.Bis = e.bis;
  if (e.ende == SerienEnde::kAnzahl) r.Anzahl = e.anzahl;
  return r;
}

SerienSichtbarkeit SerienSichtbarkeitFuer(const SerienEingabe& e) {
  SerienSichtbarkeit s;
  s.wochentage = e.takt == SerienTakt::kWoechentlich;
  s.monat = e.takt == SerienTakt::kMonatlich;
  s.monatsTag = s.monat && e.monatsArt == MonatsArt::kTag;
  s.wochentag = s.monat && e.monatsArt == MonatsArt::kWochentag;
  s.hinweis = s.monatsTag && e.monatsTag >= kErsterUnsichererTag;
  s.bis = e.ende == SerienEnde::kBis;
  s.anzahl = e.ende == SerienEnde::kAnzahl;
  return s;
}

// Stops at the first failure, so one message and one field result. Later checks may rely on the
// earlier ones having passed.
SerienPruefung SerienPruefen(const SerienEingabe& e, const CDatum& start) {
  SerienPruefung p;
  const auto fail = [&p](SerienEingabeFehler fehler, SerienFeld feld) {
    p.fehler = fehler;
    p.feld = feld;
    return p;
  };
  if (e.intervall < 1 || e.intervall > kIntervallMax) return fail(SerienEingabeFehler::kIntervall, SerienFeld::kIntervall);
  // Only the seven weekday bits count; a set bit 7 alone is still no weekday.
  if (e.takt == SerienTakt::kWoechentlich && (e.wochentage & 0x7F) == 0) {
    return fail(SerienEingabeFehler::kKeinWochentag, SerienFeld::kMontag);
  }
  if (e.takt == SerienTakt::kMonatlich && e.monatsArt == MonatsArt::kTag && (e.monatsTag < 1 || e.monatsTag > 31)) {
    return fail(SerienEingabeFehler::kMonatsTag, SerienFeld::kMonatsTag);
  }
  if (e.ende == SerienEnde::kBis) {
    if (e.bis.IsEmpty()) return fail(SerienEingabeFehler::kBisFehlt, SerienFeld::kBis);
    // An end date on the start's own day is accepted.
    if (e.bis < start) return fail(SerienEingabeFehler::kBisVorBeginn, SerienFeld::kBis);
  }
  if (e.ende == SerienEnde::kAnzahl && (e.anzahl < 1 || e.anzahl > kAnzahlMax)) {
    return fail(SerienEingabeFehler::kAnzahl, SerienFeld::kAnzahl);
  }
  // The trial of the whole rule needs a start to search from; without one only the field checks
  // above apply.
  if (!start.IsEmpty()) {
    const CSerienRegel regel = RegelAus(e, start);
    // An end date before the first fitting date leaves nothing to show.
    if (PruefeRegel(regel) != SerienFehler::kKeiner || NaechstesVorkommen(regel, start).IsEmpty()) {
      // An end date, when there is one, gets the focus; otherwise the frequency does.
      return fail(SerienEingabeFehler::kKeinTermin, e.ende == SerienEnde::kBis ? SerienFeld::kBis : SerienFeld::kTakt);
    }
  }
  return p;
}

std::string SerienVorschau(const SerienEingabe& e, const CDatum& start) {
  if (!SerienPruefen(e, start).Ok()) return std::string();
  return RegelZusammenfassung(RegelAus(e, start), start);
}
