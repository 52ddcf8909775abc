/*
 * Converts an appointment record into the dialog's values and back, and checks and adjusts those
 * values without touching a window. TerminEingabeAus fills a TerminEingabe, the dialog edits it,
 * TerminPruefen vets it on OK, and TerminEingabeSpeichern then writes it to the record. The check
 * has to come first, because it also sets the end date of a whole-day appointment, which saving
 * copies as it stands. RegelGilt decides in saving, checking and the moved series start alike
 * whether a rule counts.
 */
#include "dialogs/termin_edit_logic.h"

#include "calendar/serie.h"
#include "calendar/termin.h"

namespace {

constexpr int kHalbeStunde = 30;
constexpr int kLetzterSchritt = 23 * 60 + 30;  // 23:30
constexpr int kErsterYear = 2000;
// Exclusive: 31.12.2099 passes, 01.01.2100 fails.
constexpr int kLetzterYear = 2100;

bool DatumGueltig(const CDatum& d) {
  return !d.IsEmpty() && d.GetMonth() >= 1 && d.GetMonth() <= 12 && d.GetDay() >= 1;
}

bool ZeitGueltig(const CZeit& z) {
  return !z.IsNone() && z.GetHour() >= 0 && z.GetHour() <= 23 && z.GetMinute() >= 0 && z.GetMinute() <= 59;
}

// The three date checks shared by the start and the end date.
TerminFehler DatumFehler(const CDatum& d) {
  if (!DatumGueltig(d)) return TerminFehler::kDatumFalsch;
  if (d.GetYear() < kErsterYear) return TerminFehler::kVor2000;
  if (d.GetYear() >= kLetzterYear) return TerminFehler::kNach2100;
  return TerminFehler::kKeiner;
}

}  // namespace

TerminEingabe NeueTerminEingabe() {
  TerminEingabe e;
  e.erinnerungDatum.SetToday();
  e.erinnerungZeit.SetNow();
  return e;
}

TerminEingabe TerminEingabeAus(const CTermin& termin) {
  TerminEingabe e = NeueTerminEingabe();
  e.beginn = termin.Beginn;
  e.ende = termin.Ende;
  if (termin.Ganztags) {
    e.beginnZeit.SetNone();
    e.endeZeit.SetNone();
  } else {
    e.beginnZeit = termin.BeginnZeit;
    e.endeZeit = termin.EndeZeit;
  }
  e.text = termin.GetText();
  e.erledigt = termin.Erledigt != 0;
  e.gruppe = termin.Gruppe >= 0 && termin.Gruppe <= 99 ? termin.Gruppe : 0;
  e.art = termin.Ganztags ? TerminArt::kGanztags : TerminArt::kTagestermin;
  // The later end date overrides the whole-day flag, since multi-day records are stored with that
  // flag too. A multi-day entry that starts and ends on one day comes back as whole-day.
  if (termin.Ende > termin.Beginn) e.art = TerminArt::kMehrtaegig;
  e.erinnern = DatumGueltig(termin.Erinnerung);
  // Replaces today's preset even when the record has no reminder; the empty date lets
  // ErinnerungVorbelegen fill it once the box is ticked.
  e.erinnerungDatum = termin.Erinnerung;
  e.erinnerungZeit = termin.ErinnerungZeit;
  CSerienDaten serie;
  if (LeseSerie(termin, serie)) e.regel = serie.Regel;
  return e;
}

bool RegelGilt(const TerminEingabe& e) { return e.regel.IsSet() && !e.regelGesperrt; }

bool TerminEingabeSpeichern(const TerminEingabe& e, CTermin& termin) {
  const bool tagestermin = e.art == TerminArt::kTagestermin;
  termin.Beginn = e.beginn;
  termin.Ende = tagestermin ? e.beginn : e.ende;
  if (tagestermin) {
    termin.BeginnZeit = e.beginnZeit;
    termin.EndeZeit = e.endeZeit;
  } else {
    termin.BeginnZeit.SetNone();
    termin.EndeZeit.SetNone();
  }
  termin.SetText(e.text);
  termin.Erledigt = e.erledigt && !RegelGilt(e) ? 1 : 0;
  termin.Gruppe = e.gruppe >= 0 && e.gruppe <= 99 ? e.gruppe : 0;
  termin.Ganztags = tagestermin ? 0 : 1;
  if (e.erinnern) {
    termin.Erinnerung = e.erinnerungDatum;
    termin.ErinnerungZeit = e.erinnerungZeit;
  } else {
    termin.Erinnerung.Clear();
    termin.ErinnerungZeit.SetNone();
  }
  const bool regel = RegelGilt(e);
  // A record that never had a rule keeps its reserved bytes as they are.
  if (!regel && !IstSerie(termin)) return true;
  CDatum heute;
  heute.SetToday();
  // Comes last because it works on the dates already written above. An unset rule removes the old
  // one; on false the other fields have already been changed.
  return SetzeSerie(termin, regel ? e.regel : CSerienRegel(), heute);
}

// With a rule for Mondays and a start on Wednesday 01.01.2025, this returns 06.01.2025.
CDatum VerschobenerSerienBeginn(const TerminEingabe& e) {
  if (!RegelGilt(e) || e.beginn.IsEmpty()) return CDatum();
  const CDatum erster = NaechstesVorkommen(e.regel, e.beginn);
  return erster != e.beginn ? erster : CDatum();
}

TerminSichtbarkeit SichtbarkeitFuer(TerminArt art, bool erinnern, bool serie) {
  TerminSichtbarkeit s;
  s.erledigt = !serie;
  s.zeiten = art == TerminArt::kTagestermin;
  s.endeDatum = art == TerminArt::kMehrtaegig;
  s.beginnLabel = art == TerminArt::kMehrtaegig;
  s.erinnerung = erinnern;
  return s;
}

bool ErinnerungVorbelegen(TerminEingabe& e) {
  if (!e.erinnerungDatum.IsEmpty() || e.beginn.IsEmpty()) return false;
  e.erinnerungDatum = e.beginn;
  if (!e.beginnZeit.IsNone()) {
    e.erinnerungZeit = e.beginnZeit;
    // 09:00 gives 08:30, while 00:30 or earlier is taken unchanged. Without a start time the
    // reminder keeps its own.
    if (e.beginnZeit.GetMinutes() > kHalbeStunde) e.erinnerungZeit.SubtractMinutes(kHalbeStunde);
  }
  return true;
}

// Only the sign of delta counts, so each call moves one step at most. Unset at 14:47 with
// rounding, the time becomes 14:30, then 15:00 for a positive delta or 14:00 for a negative one.
bool ZeitSchritt(CZeit& zeit, int delta, bool aufHalbeStunde, const CZeit& jetzt) {
  bool changed = false;
  if (zeit.IsNone()) {
    if (jetzt.IsNone()) return false;
    zeit = jetzt;
    if (aufHalbeStunde) zeit.Set(zeit.GetHour(), zeit.GetMinute() / kHalbeStunde * kHalbeStunde);
    changed = true;
  }
  const int minutes = zeit.GetMinutes();
  if (delta < 0 && minutes >= kHalbeStunde) {
    zeit.SubtractMinutes(kHalbeStunde);
    // Below 00:30 or from 23:30 on the time stays put, so a step never crosses midnight.
    changed = true;
  } else if (delta > 0 && minutes < kLetzterSchritt) {
    zeit.AddMinutes(kHalbeStunde);
    changed = true;
  }
  return changed;
}

// The first failure wins, so the message and the focus concern one field. Equal start and end
// dates or times pass.
TerminPruefung TerminPruefen(TerminEingabe& e) {
  if (e.art == TerminArt::kGanztags) e.ende = e.beginn;
  TerminPruefung p;
  const auto fail = [&p](TerminFehler fehler, TerminFeld feld) {
    p.fehler = fehler;
    p.feld = feld;
    return p;
  };
  if (TerminFehler f = DatumFehler(e.beginn); f != TerminFehler::kKeiner) return fail(f, TerminFeld::kBeginn);
  if (e.art == TerminArt::kMehrtaegig) {
    if (TerminFehler f = DatumFehler(e.ende); f != TerminFehler::kKeiner) return fail(f, TerminFeld::kEnde);
    if (e.beginn > e.ende) return fail(TerminFehler::kEndtagVorBeginn, TerminFeld::kEnde);
  }
  if (e.art == TerminArt::kTagestermin) {
    if (!ZeitGueltig(e.beginnZeit)) return fail(TerminFehler::kUhrzeitFehlt, TerminFeld::kBeginnZeit);
    if (!ZeitGueltig(e.endeZeit)) return fail(TerminFehler::kUhrzeitFehlt, TerminFeld::kEndeZeit);
    if (e.beginnZeit > e.endeZeit) return fail(TerminFehler::kEndzeitVorStart, TerminFeld::kEndeZeit);
  }
  if (e.text.empty()) return fail(TerminFehler::kNotizFehlt, TerminFeld::kText);
  if (RegelGilt(e)) {
    // The rule is tried on a scratch record: the start may have moved since
    // the rule was chosen, past its end date.
    CTermin probe;
    probe.Init();
    // Only the scratch record's start is moved; the entered one stays, so VerschobenerSerienBeginn
    // can still report the shift afterwards.
    if (!TerminEingabeSpeichern(e, probe)) return fail(TerminFehler::kSerieOhneTermin, TerminFeld::kRegel);
  }
  return p;
}

TerminPruefung BeginnPruefen(const TerminEingabe& e) {
  TerminPruefung p;
  p.fehler = DatumFehler(e.beginn);
  if (!p.Ok()) p.feld = TerminFeld::kBeginn;
  return p;
}
