// Writing appointments, tasks and special days as iCalendar text.
#include <map>
#include <utility>
#include <vector>

#include "calendar/aufgabe.h"
#include "calendar/data_files.h"
#include "calendar/gruppen_tabelle.h"
#include "calendar/ical_text.h"
#include "calendar/ical_zeit.h"
#include "calendar/ics_austausch.h"
#include "calendar/ics_intern.h"
#include "calendar/ics_uids.h"
#include "calendar/serie.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "platform/clock.h"
#include "storage/record_file.h"

namespace {

// Minutes in a day, to turn the lead of a special day's reminder from days into the minutes that
// Alarm takes.
constexpr int kTag = 1440;

// What one export run shares between the helpers below. ExportiereIcs fills it before the first
// entry is written, because Kopf reads the stamp and the zone, Uid the folder mark and Zeit the
// zone parameter. The helpers append to `w`, so the order of their calls is the order of the
// lines.
struct Export {
  CIcsUids uids;
  std::string ordner;
  CAusnahmen ausnahmen;
  CGruppenTabelle gruppen;
  CZone zone;
  std::string tzid;  // "DTSTART;TZID=..." part
  std::string stempel;
  CIcalSchreiber w;
};

// A UID on record for the entry comes before one built from its kind, number and folder mark. The
// import looks an entry up in both ways, so either kind finds it again.
std::string Uid(Export& ex, int art, int32_t nummer) {
  if (const std::string* uid = ex.uids.UidOf(art, nummer)) return *uid;
  return IcsEigeneUid(art, nummer, ex.ordner);
}

// DTEND of a whole day is exclusive: an entry for 5 March alone ends on 6 March.
CDatum TagDanach(CDatum d) {
  d.AddDays(1);
  return d;
}

// A null `z` means a whole day, written as a plain DATE without a zone. Otherwise the time stays
// the user's wall clock time and the TZID parameter says which zone it belongs to.
void Zeit(Export& ex, const char* name, const CDatum& d, const CZeit* z) {
  if (!z) {
    ex.w.Zeile(std::string(name) + ";VALUE=DATE", IcalDatumText(MinutenAus(d, CZeit())));
    return;
  }
  ex.w.Zeile(name + ex.tzid, IcalDatumZeitText(MinutenAus(d, *z), false));
}

// `vorlauf` counts minutes from the start and is negative before it. A DISPLAY alarm must have a
// DESCRIPTION, so an entry without text gets a general word.
void Alarm(Export& ex, int64_t vorlauf, const std::string& text) {
  ex.w.Beginn("VALARM");
  ex.w.Zeile("ACTION", "DISPLAY");
  ex.w.Zeile("DESCRIPTION", IcalTextEscape(text.empty() ? "Erinnerung" : text));
  ex.w.Zeile("TRIGGER", DauerText(vorlauf));
  ex.w.Ende("VALARM");
}

// The parts of an appointment that an occurrence replacing one of a series
// shares with an ordinary one.
void TerminTeile(Export& ex, const CTermin& t) {
  const bool ganztags = t.Ganztags != 0;
  // A timed entry without a start time begins at midnight; one without an end time ends when it
  // starts.
  const CZeit beginn = t.BeginnZeit.IsNone() ? CZeit(0, 0) : t.BeginnZeit;
  const CZeit ende = t.EndeZeit.IsNone() ? beginn : t.EndeZeit;
  if (ganztags) {
    Zeit(ex, "DTSTART", t.Beginn, nullptr);
    // An Ende that is not after Beginn counts as a single day. 3 to 5 March goes out with DTEND 6
    // March.
    Zeit(ex, "DTEND", TagDanach(t.Ende > t.Beginn ? t.Ende : t.Beginn), nullptr);
  } else {
    Zeit(ex, "DTSTART", t.Beginn, &beginn);
    // A timed appointment ends on the day it starts, and DTEND must not lie before DTSTART: 14:00
    // to 13:00 is written as 14:00 to 14:00.
    Zeit(ex, "DTEND", t.Beginn, ende < beginn ? &beginn : &ende);
  }
  const std::string text = t.GetText();
  ex.w.Zeile("SUMMARY", IcalTextEscape(text));
  if (t.Gruppe > 0 && t.Gruppe < CGruppenTabelle::kCount)
    ex.w.Zeile("CATEGORIES", IcalTextEscape(ex.gruppen.GetName(t.Gruppe)));
  // iCalendar has no completed status for a VEVENT, so the mark travels in a property of the
  // program's own, which Erledigt in the import reads.
  if (t.Erledigt) ex.w.Zeile(kIcsErledigt, "1");
  if (!t.Erinnerung.IsEmpty()) {
    // A whole day is measured from its date without a time. For an appointment on 10 March at
    // 09:00 with a reminder on 9 March at 18:00 the difference is -900 minutes.
    const IcalMinuten start = MinutenAus(t.Beginn, ganztags ? CZeit() : beginn);
    Alarm(ex, MinutenAus(t.Erinnerung, t.ErinnerungZeit) - start, text);
  }
}

void Kopf(Export& ex, const std::string& uid, const CDatum& erstellt) {
  ex.w.Zeile("UID", IcalTextEscape(uid));
  ex.w.Zeile("DTSTAMP", ex.stempel);
  if (!erstellt.IsEmpty()) ex.w.Zeile("CREATED", IcalDatumZeitText(ex.zone.ZuUtc(MinutenAus(erstellt, CZeit())), true));
}

// EXDATE and RECURRENCE-ID must have the value type and start time of the series' DTSTART, or a
// reader finds no occurrence to match. The time therefore comes from the series and not from the
// replacement.
void Wiederholung(Export& ex, const char* name, const CTermin& serie, const CDatum& datum) {
  const CZeit beginn = serie.BeginnZeit.IsNone() ? CZeit(0, 0) : serie.BeginnZeit;
  Zeit(ex, name, datum, serie.Ganztags ? nullptr : &beginn);
}

// RFC 5545 wants UNTIL as a UTC time when the start has a time: the last
// occurrence's start.
std::string Regel(Export& ex, const CTermin& serie, const CSerienRegel& regel) {
  std::string text = RegelAlsRRule(regel);
  if (serie.Ganztags || regel.Bis.IsEmpty()) return text;
  const size_t p = text.find("UNTIL=");
  if (p == std::string::npos) return text;
  const CZeit beginn = serie.BeginnZeit.IsNone() ? CZeit(0, 0) : serie.BeginnZeit;
  // The eight characters of the date after UNTIL= give way to a UTC time. With a 09:00 start in a
  // zone two hours ahead, UNTIL=20250630 becomes UNTIL=20250630T070000Z.
  text.replace(p + 6, 8, IcalDatumZeitText(ex.zone.ZuUtc(MinutenAus(regel.Bis, beginn)), true));
  return text;
}

// Tests for overlap, both bounds included: 28 February to 2 March touches a range that starts on 1
// March. An empty bound leaves that side open.
bool Beruehrt(const CIcsExportAuswahl& a, const CDatum& von, const CDatum& bis) {
  if (!a.Von.IsEmpty() && bis < a.Von) return false;
  if (!a.Bis.IsEmpty() && von > a.Bis) return false;
  return true;
}

bool Termine(Export& ex, const CIcsExportAuswahl& auswahl, int& erledigt, int gesamt, const IcsFortschritt& f) {
  // The appointments that replace an occurrence go with their series.
  std::map<int32_t, std::vector<std::pair<CDatum, int32_t>>> ersatz;  // series -> (date, replacement)
  std::map<int32_t, CTermin> ersetzend;
  {
    // This pass must come before the appointments are read, or a replacement would be written as
    // an entry of its own before it is known to belong to a series.
    CRecordPass pass(AusnahmenFile());
    CSerienAusnahme a;
    while (pass.Next(a))
      if (a.Ersatz > 0 && !a.Geloescht) ersetzend[a.Ersatz] = CTermin();
    if (pass.Failed()) return false;
  }
  std::vector<CTermin> serien;
  CRecordPass pass(TerminFile());
  CTermin t;
  while (pass.Next(t)) {
    if (f && ++erledigt % 1024 == 0) f(erledigt, gesamt);
    const auto it = ersetzend.find(t.Nummer);
    if (it != ersetzend.end()) {
      it->second = t;
      continue;
    }
    CSerienDaten daten;
    if (LeseSerie(t, daten)) {
      // Series wait until the pass is over, because a replacement may stand further on in the file
      // than its series.
      if (Beruehrt(auswahl, t.Beginn, daten.SerienEnde)) serien.push_back(t);
      continue;
    }
    if (!Beruehrt(auswahl, t.Beginn, t.Ende > t.Beginn ? t.Ende : t.Beginn)) continue;
    ex.w.Beginn("VEVENT");
    Kopf(ex, Uid(ex, CIcsUid::kTermin, t.Nummer), t.Erstellt);
    TerminTeile(ex, t);
    ex.w.Ende("VEVENT");
  }
  if (pass.Failed()) return false;
  for (const CTermin& s : serien) {
    CSerienDaten daten;
    LeseSerie(s, daten);
    const std::string uid = Uid(ex, CIcsUid::kTermin, s.Nummer);
    ex.w.Beginn("VEVENT");
    Kopf(ex, uid, s.Erstellt);
    TerminTeile(ex, SerieZumBearbeiten(s));
    ex.w.Zeile("RRULE", Regel(ex, s, daten.Regel));
    // EXDATE lines belong inside the series' VEVENT, while each changed occurrence needs a VEVENT
    // after it, so those are collected first. The pointers stay valid because nothing is added to
    // `ersetzend` any more.
    std::vector<std::pair<CDatum, const CTermin*>> geaendert;
    ex.ausnahmen.ForEachOf(s.Nummer, [&](const CSerienAusnahme& a) {
      if (a.Geloescht) {
        Wiederholung(ex, "EXDATE", s, a.Datum);
      } else if (a.Ersatz > 0) {
        const auto it = ersetzend.find(a.Ersatz);
        // The map holds a blank appointment until the pass meets the real record; comparing the
        // number lets through only those that were read.
        if (it != ersetzend.end() && it->second.Nummer == a.Ersatz) geaendert.push_back({a.Datum, &it->second});
      }
    });
    ex.w.Ende("VEVENT");
    for (const auto& g : geaendert) {
      ex.w.Beginn("VEVENT");
      Kopf(ex, uid, g.second->Erstellt);
      // The date the rule gave, not the new one. An occurrence moved from the 4th to the 6th has
      // RECURRENCE-ID on the 4th and DTSTART on the 6th.
      Wiederholung(ex, "RECURRENCE-ID", s, g.first);
      TerminTeile(ex, *g.second);
      ex.w.Ende("VEVENT");
    }
  }
  return true;
}

bool Aufgaben(Export& ex, int& erledigt, int gesamt, const IcsFortschritt& f) {
  CRecordPass pass(AufgabenFile());
  CAufgabe a;
  while (pass.Next(a)) {
    if (f && ++erledigt % 1024 == 0) f(erledigt, gesamt);
    ex.w.Beginn("VTODO");
    Kopf(ex, Uid(ex, CIcsUid::kAufgabe, a.Nummer), CDatum());
    ex.w.Zeile("SUMMARY", IcalTextEscape(a.GetName()));
    const std::string notiz = a.GetNotiz();
    if (!notiz.empty()) ex.w.Zeile("DESCRIPTION", IcalTextEscape(notiz));
    if (!a.AnzeigenAb.IsEmpty()) Zeit(ex, "DTSTART", a.AnzeigenAb, nullptr);
    if (!a.ErledigenBis.IsEmpty()) Zeit(ex, "DUE", a.ErledigenBis, nullptr);
    // The import takes priorities 1 to 4 as important, so the mark survives the way out and back.
    if (a.Wichtig) ex.w.Zeile("PRIORITY", "1");
    ex.w.Zeile("STATUS", a.Erledigt ? "COMPLETED" : "NEEDS-ACTION");
    ex.w.Ende("VTODO");
  }
  return !pass.Failed();
}

bool BesondereTage(Export& ex, int& erledigt, int gesamt, const IcsFortschritt& f) {
  CRecordPass pass(DaysFile());
  CSpezialDay s;
  while (pass.Next(s)) {
    if (f && ++erledigt % 1024 == 0) f(erledigt, gesamt);
    if (s.Datum.IsEmpty()) continue;
    ex.w.Beginn("VEVENT");
    Kopf(ex, Uid(ex, CIcsUid::kSpezialDay, s.Nummer), CDatum());
    Zeit(ex, "DTSTART", s.Datum, nullptr);
    Zeit(ex, "DTEND", TagDanach(s.Datum), nullptr);
    // The yearly whole day together with the category below is what SpeichereSpezialDay
    // recognises; without either the day would come back as an ordinary appointment series.
    ex.w.Zeile("RRULE", "FREQ=YEARLY");
    ex.w.Zeile("SUMMARY", IcalTextEscape(s.GetName()));
    const char* art = SpezialDayArtName(s.Typ);
    if (*art) ex.w.Zeile("CATEGORIES", IcalTextEscape(art));
    ex.w.Zeile("TRANSP", "TRANSPARENT");
    if (!s.Erinnerung.IsEmpty()) {
      // Days from the reminder to the occasion it comes before.
      CDatum anlass(s.Datum.GetDay(), s.Datum.GetMonth(), s.Erinnerung.GetYear());
      // The occasion is first placed in the reminder's year. For 2 January with a reminder on 30
      // December 2024 that lies before the reminder, so it moves to 2 January 2025: three days, a
      // trigger of -4320 minutes.
      if (anlass < s.Erinnerung) anlass.AddPeriod(0, 0, 1);
      Alarm(ex, -static_cast<int64_t>(anlass.DaysSince(s.Erinnerung)) * kTag, s.GetName());
    }
    ex.w.Ende("VEVENT");
  }
  return !pass.Failed();
}

}  // namespace

bool ExportiereIcs(const CIcsExportAuswahl& auswahl, std::string& text, const IcsFortschritt& fortschritt) {
  text.clear();
  Export ex;
  if (!ex.uids.Load() || !ex.ausnahmen.Load()) return false;
  ex.ordner = IcsOrdnerKennung(ex.uids, true);
  if (ex.ordner.empty()) ex.ordner = "0";
  ex.gruppen.Load();
  ex.zone = BenutzerZone();
  ex.tzid = ";TZID=" + CIcalSchreiber::ParamWert(ex.zone.Name);
  const platform::LocalTime now = platform::Now();
  ex.stempel = IcalDatumZeitText(ex.zone.ZuUtc(MinutenAus(now.year, now.month, now.day, now.hour, now.minute)), true);
  ex.w.Text().reserve(1 << 20);
  ex.w.Beginn("VCALENDAR");
  ex.w.Zeile("VERSION", "2.0");
  ex.w.Zeile("PRODID", kIcsProdId);
  ex.w.Zeile("CALSCALE", "GREGORIAN");
  // Writes the same zone whose name went into `tzid`, so that the TZID on each time refers to a
  // definition in the file.
  SchreibeZone(ex.zone, ex.w);
  int gesamt = 0;
  if (auswahl.Termine) gesamt += TerminFile().GetRecordCount();
  if (auswahl.Aufgaben) gesamt += AufgabenFile().GetRecordCount();
  if (auswahl.BesondereTage) gesamt += DaysFile().GetRecordCount();
  int erledigt = 0;
  if (auswahl.Termine && !Termine(ex, auswahl, erledigt, gesamt, fortschritt)) return false;
  if (auswahl.Aufgaben && !Aufgaben(ex, erledigt, gesamt, fortschritt)) return false;
  if (auswahl.BesondereTage && !BesondereTage(ex, erledigt, gesamt, fortschritt)) return false;
  ex.w.Ende("VCALENDAR");
  // The passes report only at every 1024th record, so the end has to be reported here.
  if (fortschritt) fortschritt(gesamt, gesamt);
  // Only a complete export reaches the caller: until here the text is built in `ex.w`, and a
  // return before this leaves `text` empty.
  text.swap(ex.w.Text());
  return true;
}
