// Reading iCalendar text into appointments, tasks and special days.
#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "calendar/aufgabe.h"
#include "calendar/data_files.h"
#include "calendar/eintrag.h"
#include "calendar/erinnerungen.h"
#include "calendar/gruppen_tabelle.h"
#include "calendar/ical_text.h"
#include "calendar/ical_zeit.h"
#include "calendar/ics_austausch.h"
#include "calendar/ics_intern.h"
#include "calendar/ics_regel.h"
#include "calendar/ics_uids.h"
#include "calendar/serie.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "platform/codepage.h"
#include "storage/record_buffer.h"
#include "storage/record_file.h"

namespace {

// Minutes in a day; IcalMinuten values are counted in minutes, so adding it moves a time by one
// day.
constexpr int kTag = 1440;
// The most dates taken from one rule that is stored as single appointments. RDATE entries are
// added on top of it.
constexpr size_t kMaxEinzeltermine = 1000;

// What one import run shares. `bericht` is the caller's own report, written to as the run goes on.
// `schreibFehler` is kept apart from the report's Fehler: a broken component sets only the latter,
// while a failed write sets both and makes ImportiereIcs return false. `gemeldet` holds the zones
// and categories already reported, and `heute` is set once so that the whole run works with the
// same day.
struct Import {
  explicit Import(CIcsImportBericht& b) : bericht(b) {}
  CIcsImportBericht& bericht;
  bool schreibFehler = false;
  CZone benutzer = BenutzerZone();
  std::map<std::string, CZone> zonen;
  std::set<std::string> gemeldet;
  CGruppenTabelle gruppen;
  CIcsUids uids;
  CAusnahmen ausnahmen;
  std::string ordner;
  CDatum heute;
};

std::string Z(int zeile) { return "Zeile " + std::to_string(zeile) + ": "; }
void Hinweis(Import& im, int zeile, const std::string& text) { im.bericht.Hinweise.push_back(Z(zeile) + text); }

// Changes ASCII letters only. The bytes of an umlaut in UTF-8 stay as they are, so names that
// differ in the case of an umlaut do not match.
std::string Klein(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Zones the file itself defines come before the built-in table, and a zone found in the table is
// kept for the next call. Null means unknown: the caller then leaves the time as written. The
// pointer leads into the map, where later insertions do not move it.
const CZone* ZoneVon(Import& im, std::string name, int zeile) {
  while (!name.empty() && name[0] == '/') name.erase(0, 1);
  const auto it = im.zonen.find(name);
  if (it != im.zonen.end()) return &it->second;
  CZone z;
  if (ZoneAusTabelle(name, z)) return &(im.zonen[name] = z);
  // The insertion succeeds only the first time, so a zone used by hundreds of appointments gives
  // one line in the report.
  if (im.gemeldet.insert("zone:" + name).second)
    Hinweis(im, zeile, "Die Zeitzone „" + name + "“ ist nicht bekannt; ihre Zeiten gelten als Ortszeit.");
  return nullptr;
}

// A DATE or DATE-TIME property in the user's local time.
bool Lokal(Import& im, const CIcalEigenschaft& e, CIcalZeitwert& w) {
  if (!LeseIcalZeit(e.Wert, w)) return false;
  const std::string* value = e.Param("VALUE");
  // A value declared as a DATE must not have a time.
  if (value && Klein(*value) == "date" && !w.NurDatum) return false;
  if (w.NurDatum) return true;  // a whole day; a TZID on it means nothing
  if (w.Utc) {
    // A time marked as UTC takes this branch even with a TZID, which is then not looked at.
    w.Wert = im.benutzer.AusUtc(w.Wert);
  } else if (const std::string* tzid = e.Param("TZID")) {
    // Goes through UTC from one zone to the other: 09:00 in London becomes 10:00 for a user in
    // Berlin. A time without a zone, or with an unknown one, stays as it is.
    if (const CZone* z = ZoneVon(im, *tzid, e.Zeile)) w.Wert = im.benutzer.AusUtc(z->ZuUtc(w.Wert));
  }
  return true;
}

// The rule with a UTC UNTIL moved to local time: its date is what counts.
std::string LokaleRegel(Import& im, const std::string& regel) {
  // The upper-case copy serves only to find and read the value. It has the length of the original,
  // so its positions hold for `out` too.
  std::string upper = regel;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  const size_t p = upper.find("UNTIL=");
  if (p == std::string::npos) return regel;
  const size_t start = p + 6;
  const size_t end = std::min(upper.find(';', start), upper.size());
  CIcalZeitwert w;
  // A date or a local time is left alone; only a UTC value can fall on another day.
  if (!LeseIcalZeit(upper.substr(start, end - start), w) || !w.Utc) return regel;
  std::string out = regel;
  // In a zone two hours ahead UNTIL=20250630T220000Z becomes 20250701T000000, so the last day is 1
  // July and not 30 June.
  out.replace(start, end - start, IcalDatumZeitText(im.benutzer.AusUtc(w.Wert), false));
  return out;
}

// A date list property (EXDATE, RDATE) as local dates.
void Daten(Import& im, const CIcalEigenschaft& e, std::vector<IcalMinuten>& out) {
  // Cuts the list at its commas: for "20250301,20250308" `s` goes from 0 to 9 to 18, which is past
  // the length of 17 and ends the loop. Pieces that cannot be read are left out. The limit counts
  // what `out` already holds from earlier properties.
  size_t s = 0;
  while (s <= e.Wert.size() && out.size() < 10000) {
    size_t end = e.Wert.find(',', s);
    if (end == std::string::npos) end = e.Wert.size();
    // The copy keeps the parameters, so VALUE and TZID of the property apply to each of its dates.
    CIcalEigenschaft einzeln = e;
    einzeln.Wert = e.Wert.substr(s, end - s);
    CIcalZeitwert w;
    if (Lokal(im, einzeln, w)) out.push_back(w.Wert);
    s = end + 1;
  }
}

// A missing property and an empty one look the same to the caller.
std::string Text(const CIcalKomponente& k, const char* name) {
  const CIcalEigenschaft* e = k.Finde(name);
  return e ? IcalTextWert(e->Wert) : std::string();
}

std::string EineZeile(std::string s) {
  for (char& c : s)
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  return s;
}

// Reports what a text field cannot hold.
void PruefeText(Import& im, int zeile, const std::string& utf8, size_t max) {
  // Only reports; storing the text is left to the caller. The length is taken after the
  // conversion, because an umlaut has two bytes in UTF-8 and `max` counts stored characters.
  bool exakt = true;
  const std::string ansi = platform::Utf8ToAnsi(utf8, &exakt);
  if (!exakt) {
    std::string zeichen;
    for (const std::string& c : platform::CharsOutsideAnsi(utf8)) zeichen += (zeichen.empty() ? "" : " ") + c;
    Hinweis(im, zeile, "Im Text „" + utf8 + "“ stehen Zeichen, die der Kalender nicht speichern kann (" + zeichen +
                           "); sie wurden durch „?“ ersetzt.");
  }
  if (ansi.size() > max)
    Hinweis(im, zeile, "Der Text „" + utf8 + "“ ist zu lang; gespeichert sind die ersten " + std::to_string(max) +
                           " Zeichen.");
}

// Used for tasks and appointments alike. Any one of three signs is enough: the status, a COMPLETED
// property, or the property the export writes for appointments.
bool Erledigt(const CIcalKomponente& k) {
  const CIcalEigenschaft* status = k.Finde("STATUS");
  if (status && Klein(status->Wert) == "completed") return true;
  if (k.Finde("COMPLETED")) return true;
  const CIcalEigenschaft* x = k.Finde(kIcsErledigt);
  return x && (x->Wert == "1" || Klein(x->Wert) == "true");
}

// Gathers the names of all CATEGORIES lines in the order of the file. That order matters, since
// Gruppe and SpezialArt both stop at the first name that fits.
std::vector<std::string> Kategorien(const CIcalKomponente& k) {
  std::vector<std::string> out;
  for (const CIcalEigenschaft& e : k.Eigenschaften)
    if (e.Name == "CATEGORIES")
      for (const std::string& c : IcalTextListe(e.Wert))
        if (!c.empty()) out.push_back(c);
  return out;
}

// Returns the kind's number, or -1 when no category is the name of a kind.
int SpezialArt(const std::vector<std::string>& kategorien) {
  for (const std::string& c : kategorien)
    for (int art = 0; art <= CSpezialDay::kAndererAnlass; ++art)
      if (Klein(c) == Klein(SpezialDayArtName(art))) return art;
  return -1;
}

// The reminder's offset from the start in minutes (a trigger related to
// the end already moved); false without a reminder.
bool Alarm(Import& im, const CIcalKomponente& k, IcalMinuten beginn, IcalMinuten ende, IcalMinuten& wann) {
  // The first alarm with a readable trigger wins and the others are not stored. `wann` becomes a
  // point in local time, not a distance: a start at 09:00 with -PT15M gives 08:45.
  for (const CIcalKomponente& a : k.Kinder) {
    if (a.Name != "VALARM") continue;
    const CIcalEigenschaft* trigger = a.Finde("TRIGGER");
    if (!trigger) continue;
    const std::string* value = trigger->Param("VALUE");
    if (value && Klein(*value) == "date-time") {
      CIcalZeitwert w;
      // A trigger that cannot be read does not end the search; the next alarm may still do.
      if (!Lokal(im, *trigger, w)) continue;
      wann = w.Wert;
      return true;
    }
    int64_t dauer = 0;
    if (!LeseDauer(trigger->Wert, dauer)) continue;
    const std::string* related = trigger->Param("RELATED");
    wann = (related && Klein(*related) == "end" ? ende : beginn) + dauer;
    return true;
  }
  return false;
}

// A VEVENT as read, before it is stored.
struct Ereignis {
  // Points into the parsed file, as `rrule` does, so the CIcalDatei must outlive the events.
  // Moving an Ereignis leaves both pointers valid.
  const CIcalKomponente* k = nullptr;
  std::string uid;
  CTermin t;  // every field an import sets (see Abbilden)
  bool hatErstellt = false;
  IcalMinuten beginn = 0;  // local
  const CIcalEigenschaft* rrule = nullptr;
  std::vector<IcalMinuten> exdates, rdates;
  CDatum rid;  // RECURRENCE-ID; empty for the series itself
  bool abgesagt = false;
  std::vector<std::string> kategorien;
  bool hatAlarm = false;
  // A local time, to be used only while `hatAlarm` is set.
  IcalMinuten alarm = 0;
};

bool Datum(IcalMinuten t, CDatum& d) {
  CZeit z;
  return MinutenZuDatum(t, d, z);
}

// Reads a VEVENT; false with the reason when it cannot be stored.
bool LeseEreignis(Import& im, const CIcalKomponente& k, Ereignis& e, std::string& grund) {
  e.k = &k;
  e.uid = Text(k, "UID");
  const CIcalEigenschaft* start = k.Finde("DTSTART");
  CIcalZeitwert b;
  if (!start || !Lokal(im, *start, b)) {
    grund = start ? "DTSTART ist kein gültiges Datum." : "DTSTART fehlt.";
    return false;
  }
  // The end when neither DTEND nor DURATION is given: a whole day lasts one day, a timed start has
  // no length.
  IcalMinuten ende = b.Wert + (b.NurDatum ? kTag : 0);
  if (const CIcalEigenschaft* dtend = k.Finde("DTEND")) {
    CIcalZeitwert w;
    if (!Lokal(im, *dtend, w)) {
      grund = "DTEND ist kein gültiges Datum.";
      return false;
    }
    ende = w.Wert;
  } else if (const CIcalEigenschaft* dauer = k.Finde("DURATION")) {
    int64_t minuten = 0;
    if (!LeseDauer(dauer->Wert, minuten)) {
      grund = "DURATION ist keine gültige Dauer.";
      return false;
    }
    ende = b.Wert + minuten;
  }
  // An end before the start is raised to the start, so the lengths below are never negative.
  if (ende < b.Wert) ende = b.Wert;
  e.beginn = b.Wert;
  CTermin& t = e.t;
  t.Init();
  CZeit bz, ez;
  CDatum bd, ed;
  if (!MinutenZuDatum(b.Wert, bd, bz) || !MinutenZuDatum(ende, ed, ez)) {
    grund = "Das Datum liegt außerhalb dessen, was der Kalender speichert (Jahre 100 bis 2100).";
    return false;
  }
  // Whole days also as Outlook writes them: midnight to midnight with its mark.
  const CIcalEigenschaft* cdo = k.Finde("X-MICROSOFT-CDO-ALLDAYEVENT");
  const bool ganztags = b.NurDatum || (cdo && Klein(cdo->Wert) == "true" && bz.GetMinutes() == 0 && ez.GetMinutes() == 0);
  t.Beginn = bd;
  if (ganztags) {
    t.Ganztags = 1;
    // The end is exclusive, the stored Ende is not: 3 March to 6 March is stored as 3 to 5 March.
    // An event shorter than a day stays on its start day.
    if (ende - b.Wert >= kTag) ed.AddDays(-1);
    t.Ende = ed > bd ? ed : bd;
  } else if (ed == bd || (ende - b.Wert < kTag && ez.GetMinutes() == 0)) {
    t.Ende = bd;
    t.BeginnZeit = bz;
    // An appointment ending at the midnight after its start day is kept on that day with its
    // times: 20:00 to 00:00 is stored as 20:00 to 23:59.
    t.EndeZeit = ed == bd ? ez : CZeit(23, 59);
  } else {
    // Longer appointments lose their times: 5 March 18:00 to 7 March 12:00 becomes whole days from
    // 5 to 7 March. If it ended on 7 March at 00:00, that day would not count and Ende would be 6
    // March.
    t.Ganztags = 1;
    if (ez.GetMinutes() == 0) ed.AddDays(-1);
    t.Ende = ed > bd ? ed : bd;
    Hinweis(im, k.Zeile, "Der Termin läuft über mehrere Tage; er ist als mehrtägiger Termin ohne Uhrzeiten gespeichert.");
  }
  std::string text = EineZeile(Text(k, "SUMMARY"));
  const std::string ort = EineZeile(Text(k, "LOCATION"));
  const size_t max = CTermin::kTextSize - 1;
  if (!ort.empty()) {
    const std::string mitOrt = text.empty() ? ort : text + " (" + ort + ")";
    // The place goes in only as a whole, as in "Probe (Saal 2)". It is measured in the stored
    // encoding, so a place that fits never causes the shortening reported below.
    if (platform::Utf8ToAnsi(mitOrt).size() <= max) text = mitOrt;
    else Hinweis(im, k.Zeile, "Der Ort „" + ort + "“ passt nicht mehr in den Text und wurde weggelassen.");
  }
  PruefeText(im, k.Zeile, text, max);
  t.SetText(text);
  t.Erledigt = Erledigt(k) ? 1 : 0;
  e.kategorien = Kategorien(k);
  if (const CIcalEigenschaft* created = k.Finde("CREATED")) {
    CIcalZeitwert w;
    CDatum d;
    if (Lokal(im, *created, w) && Datum(w.Wert, d)) {
      t.Erstellt = d;
      // Without a usable CREATED the flag stays false, and Abbilden then keeps the creation date
      // the stored record has.
      e.hatErstellt = true;
    }
  }
  // Takes `ende` as the file gives it, before the whole-day correction, because a trigger related
  // to the end counts from the exclusive end.
  e.hatAlarm = Alarm(im, k, b.Wert, ende, e.alarm);
  if (e.hatAlarm) {
    CZeit z;
    if (MinutenZuDatum(e.alarm, t.Erinnerung, z)) {
      // Midnight is the start of the day, which a reminder without time means.
      if (z.GetMinutes() != 0) t.ErinnerungZeit = z;
    } else {
      // A reminder outside the dates the calendar can hold is dropped; the appointment itself is
      // still stored.
      e.hatAlarm = false;
    }
  }
  e.rrule = k.Finde("RRULE");
  for (const CIcalEigenschaft& p : k.Eigenschaften) {
    if (p.Name == "EXDATE") Daten(im, p, e.exdates);
    if (p.Name == "RDATE") Daten(im, p, e.rdates);
  }
  if (const CIcalEigenschaft* rid = k.Finde("RECURRENCE-ID")) {
    CIcalZeitwert w;
    if (!Lokal(im, *rid, w) || !Datum(w.Wert, e.rid)) {
      grund = "RECURRENCE-ID ist kein gültiges Datum.";
      return false;
    }
  }
  const CIcalEigenschaft* status = k.Finde("STATUS");
  // Only noted here. What follows depends on the event: a cancelled occurrence becomes a deletion
  // in its series, a cancelled appointment or series is skipped.
  e.abgesagt = status && Klein(status->Wert) == "cancelled";
  return true;
}

// The first category that is also a group's name decides, with ASCII case ignored. If none fits,
// the group stays as Init set it. Must run before the event is stored, since the group is part of
// `e.t`.
void Gruppe(Import& im, Ereignis& e) {
  for (const std::string& c : e.kategorien) {
    for (int i = 0; i < CGruppenTabelle::kCount; ++i) {
      if (Klein(im.gruppen.GetName(i)) == Klein(c)) {
        e.t.Gruppe = i;
        return;
      }
    }
  }
  for (const std::string& c : e.kategorien) {
    if (SpezialArt({c}) >= 0) continue;  // the kind of a special day
    // Each unknown category is reported once per import, at the first appointment that has it.
    if (im.gemeldet.insert("kategorie:" + c).second)
      Hinweis(im, e.k->Zeile, "Zur Kategorie „" + c + "“ gibt es keine Gruppe dieses Namens; der Termin steht in der Gruppe „" +
                                  im.gruppen.GetName(0) + "“.");
  }
}

// The record in the form Exchange writes it. Comparing two of these shows whether a write would
// change anything, without a comparison for each field.
std::string Bytes(CRecord& r) {
  CRecordBuffer b;
  b.Allocate(512, CRecordBuffer::kWrite);
  r.Exchange(b);
  return std::string(reinterpret_cast<const char*>(b.Data()), b.UsedLength());
}

// Copies what an import sets from `neu` onto a stored record.
void Abbilden(const CTermin& neu, bool mitErstellt, CTermin& t) {
  // Whatever is not assigned here, such as the record's number, stays as stored. Speichere uses
  // the same function for its comparison and for the write, so a field added here counts in both.
  if (mitErstellt) t.Erstellt = neu.Erstellt;
  t.Beginn = neu.Beginn;
  t.BeginnZeit = neu.BeginnZeit;
  t.Ende = neu.Ende;
  t.EndeZeit = neu.EndeZeit;
  std::memcpy(t.Text, neu.Text, sizeof t.Text);
  t.Gruppe = neu.Gruppe;
  t.Erledigt = neu.Erledigt;
  t.Ganztags = neu.Ganztags;
  t.Erinnerung = neu.Erinnerung;
  t.ErinnerungZeit = neu.ErinnerungZeit;
  std::memcpy(t.Reserved, neu.Reserved, sizeof t.Reserved);
}
// The unnamed flag is there only so that Speichere can call each overload in the same way; this
// one sets no creation date.
void Abbilden(const CAufgabe& neu, bool, CAufgabe& a) {
  std::memcpy(a.Name, neu.Name, sizeof a.Name);
  std::memcpy(a.Notiz, neu.Notiz, sizeof a.Notiz);
  a.AnzeigenAb = neu.AnzeigenAb;
  a.ErledigenBis = neu.ErledigenBis;
  a.Wichtig = neu.Wichtig;
  a.Erledigt = neu.Erledigt;
}
void Abbilden(const CSpezialDay& neu, bool, CSpezialDay& s) {
  std::memcpy(s.Name, neu.Name, sizeof s.Name);
  s.Typ = neu.Typ;
  s.Datum = neu.Datum;
  s.Erinnerung = neu.Erinnerung;
}

// One overload per record type, so that the template Speichere can call the follow-up work after a
// write. Tasks have none.
void Nachher(const CTermin& t) { AfterTerminChanged(t); }
void Nachher(const CAufgabe&) {}
void Nachher(const CSpezialDay& s) { AfterSpezialDayChanged(s); }

enum class Ergebnis { kNeu, kGeaendert, kGleich, kFehler };

// Stores one entry under its key: the entry the key had is changed (found
// again by its stable number and checked under the lock that writes it),
// else a new one is added.
template <class R>
Ergebnis Speichere(Import& im, int art, const std::string& schluessel, const std::string& uid, const R& neu,
                   bool mitErstellt, int32_t& nummer) {
  CRecordFile& file = *neu.GetFile();
  int a = -1;
  int32_t nr = 0;
  // The key must also lead to the same kind of entry: a task and an appointment with one UID do
  // not overwrite each other.
  bool bekannt = im.uids.Find(schluessel, a, nr) && a == art;
  // Second way to a known entry: a UID this program made for this folder contains kind and number,
  // so its own export is recognised even if the key was never recorded.
  if (!bekannt) bekannt = LeseEigeneUid(uid, im.ordner, a, nr) && a == art;
  if (bekannt) {
    R alt;
    const int slot = file.FindNumber(nr);
    // -2 is a failure and must not be taken for a missing entry, which would be added a second
    // time. Other negative results mean that the number is gone.
    if (slot == -2) return Ergebnis::kFehler;
    if (slot >= 0 && file.ReadAt(slot, alt)) {
      // The comparison works on a copy, so `alt` stays as it was read and can still serve as the
      // reference for the write.
      R geaendert = alt;
      Abbilden(neu, mitErstellt, geaendert);
      nummer = nr;
      // Recorded even if nothing else changes, so that an entry recognised by its own UID is found
      // by its key from now on.
      if (!im.uids.Set(schluessel, art, nr)) return Ergebnis::kFehler;
      // An equal entry is neither written nor followed up, so importing the same file again leaves
      // the data file as it is.
      if (Bytes(alt) == Bytes(geaendert)) return Ergebnis::kGleich;
      R out;
      const EintragStatus st = AendereEintrag(file, RefOf(alt), out, [&](CRecord& r) {
        // Maps the new fields onto the record handed in here and not onto the earlier copy, so
        // fields an import does not set keep their current values.
        Abbilden(neu, mitErstellt, static_cast<R&>(r));
        return true;
      });
      if (st == EintragStatus::kOk) {
        Nachher(out);
        return Ergebnis::kGeaendert;
      }
      if (st != EintragStatus::kGeaendert) return Ergebnis::kFehler;
    }
    // Deleted here since: it comes back.
  }
  R r = neu;
  // The number comes from AddRecord and is read back after it; the caller needs it to attach
  // exceptions to a series.
  r.Nummer = 0;
  r.Belegt = 1;
  if (!r.AddRecord()) return Ergebnis::kFehler;
  nummer = r.Nummer;
  Nachher(r);
  if (!im.uids.Set(schluessel, art, r.Nummer)) return Ergebnis::kFehler;
  return Ergebnis::kNeu;
}

// A failed entry does not stop the run: it is reported and the next one is tried, while
// `schreibFehler` makes the whole import return false in the end.
void Zaehle(Import& im, Ergebnis e, int zeile) {
  switch (e) {
    case Ergebnis::kNeu: ++im.bericht.Neu; break;
    case Ergebnis::kGeaendert: ++im.bericht.Geaendert; break;
    case Ergebnis::kGleich: ++im.bericht.Unveraendert; break;
    case Ergebnis::kFehler:
      im.bericht.Fehler = true;
      im.schreibFehler = true;
      Hinweis(im, zeile, "Der Eintrag konnte nicht gespeichert werden.");
      break;
  }
}

// `zusatz` keeps entries apart that share a UID. Callers pass the date of an occurrence, and leave
// it empty for a series or a single appointment.
std::string Key(const std::string& uid, const CIcalKomponente& k, const std::string& zusatz = std::string()) {
  if (!uid.empty()) return IcsUidSchluessel(uid, zusatz);
  // Without a UID the start and summary tell it apart from the others.
  const CIcalEigenschaft* s = k.Finde("DTSTART");
  // The same file gives the same key again, so a second import finds the entry. With another start
  // or summary it counts as a new one.
  return IcsUidSchluessel("ohne-uid:" + (s ? s->Wert : std::string()) + ":" + Text(k, "SUMMARY"), zusatz);
}


CDatum DatumVon(IcalMinuten t) {
  CDatum d;
  Datum(t, d);
  return d;
}

// One exception of a series to be: deleted, or replaced by `ersatz`.
struct Ausnahme {
  CDatum datum;
  // Null stands for a deleted occurrence. Otherwise it points into the list of events read, which
  // must not grow while this is in use.
  const CTermin* ersatz = nullptr;
};

bool AusnahmenGleich(Import& im, int32_t nummer, const std::vector<Ausnahme>& soll) {
  size_t vorhanden = 0;
  im.ausnahmen.ForEachOf(nummer, [&](const CSerienAusnahme& a) {
    if (a.Verbirgt()) ++vorhanden;
  });
  // Catches stored exceptions that the file no longer has; the loop below goes only through the
  // wanted ones and would not notice them.
  if (vorhanden != soll.size()) return false;
  for (const Ausnahme& s : soll) {
    const CSerienAusnahme* a = im.ausnahmen.Find(nummer, s.datum);
    if (!a) return false;
    if (!s.ersatz) {
      if (!a->Geloescht) return false;
      continue;
    }
    CTermin alt;
    const int slot = a->Ersatz > 0 ? TerminFile().FindNumber(a->Ersatz) : -1;
    if (a->Geloescht || slot < 0 || !TerminFile().ReadAt(slot, alt)) return false;
    // Same test as in Speichere: put the wanted fields on a copy and compare the bytes, so that
    // fields an import does not set make no difference.
    CTermin neu = alt;
    Abbilden(*s.ersatz, true, neu);
    if (Bytes(alt) != Bytes(neu)) return false;
  }
  return true;
}

// Changes or deletes one occurrence at a time, leaving the rest of the series alone. It stops at
// the first failure, and what was written before that stays.
bool SchreibeAusnahmen(int32_t nummer, const std::vector<Ausnahme>& soll) {
  CEintragRef ref;
  ref.Nummer = nummer;
  for (const Ausnahme& s : soll) {
    CTermin out;
    const EintragStatus st = s.ersatz ? AendereVorkommen(ref, s.datum, SerienUmfang::kNurDieser, *s.ersatz, out)
                                      : LoescheVorkommen(ref, s.datum, SerienUmfang::kNurDieser);
    if (st != EintragStatus::kOk) return false;
  }
  return true;
}

// A rule the series record cannot keep: its occurrences of the next two
// years, each an appointment of its own.
void SpeichereEinzeln(Import& im, Ereignis& e, const std::vector<Ereignis*>& geaendert) {
  const CTermin& t = e.t;
  // The window runs from today to the same day two years on. Dates from the rule or from RDATE
  // that lie outside it are not stored.
  CDatum bis = im.heute;
  bis.AddPeriod(0, 0, 2);
  std::vector<CDatum> daten;
  const int stunde = t.BeginnZeit.IsNone() ? 0 : t.BeginnZeit.GetHour();
  const int minute = t.BeginnZeit.IsNone() ? 0 : t.BeginnZeit.GetMinute();
  const std::string regel = e.rrule ? LokaleRegel(im, e.rrule->Wert) : std::string();
  bool gelesen = true;
  if (e.rrule) {
    gelesen = IcsRegelDaten(regel, t.Beginn, stunde, minute, im.heute, bis, kMaxEinzeltermine, daten);
  } else if (t.Beginn >= im.heute && t.Beginn <= bis) {
    // Without a rule, when only RDATE lists further dates, the start is itself an occurrence.
    daten.push_back(t.Beginn);
  }
  if (!gelesen) {
    // Replaces whatever was collected by the start alone, which is kept even if it lies outside
    // the window.
    daten.assign(1, t.Beginn);
    Hinweis(im, e.k->Zeile, "Die Wiederholungsregel „" + regel + "“ kann der Kalender nicht lesen; übernommen ist nur der erste Termin.");
  }
  for (IcalMinuten r : e.rdates) {
    const CDatum d = DatumVon(r);
    if (!d.IsEmpty() && d >= im.heute && d <= bis) daten.push_back(d);
  }
  std::sort(daten.begin(), daten.end(), [](const CDatum& a, const CDatum& b) { return a < b; });
  // An RDATE may repeat a date of the rule. Duplicates are adjacent only after the sort, and each
  // date may be stored only once because it is part of the key.
  daten.erase(std::unique(daten.begin(), daten.end()), daten.end());
  int gespeichert = 0;
  for (const CDatum& d : daten) {
    bool weg = false;
    // Compared by day, so an EXDATE removes the occurrence whatever time it has.
    for (IcalMinuten x : e.exdates) weg = weg || DatumVon(x) == d;
    const CTermin* ersatz = nullptr;
    for (const Ereignis* o : geaendert) {
      // A changed occurrence is matched by the date the rule gave it, even if it has been moved to
      // another day.
      if (o->rid != d) continue;
      weg = weg || o->abgesagt;
      ersatz = &o->t;
    }
    if (weg) continue;
    CTermin o = ersatz ? *ersatz : t;
    if (!ersatz) {
      // Moves all dates by the same number of days, which keeps length and reminder lead. For a
      // first occurrence from 3 to 5 March and `d` = 10 March that is 7 days: 10 to 12 March. A
      // replacement already has its own dates and is not moved.
      const int tage = d.DaysSince(t.Beginn);
      o.Beginn.AddDays(tage);
      o.Ende.AddDays(tage);
      if (!o.Erinnerung.IsEmpty()) o.Erinnerung.AddDays(tage);
    }
    int32_t nummer = 0;
    // The date in the key lets the next import find each of these appointments again, although
    // they share one UID.
    Zaehle(im, Speichere(im, CIcsUid::kTermin, Key(e.uid, *e.k, IcalDatumText(MinutenAus(d, CZeit()))), e.uid, o,
                         e.hatErstellt, nummer),
           e.k->Zeile);
    ++gespeichert;
  }
  if (gelesen && e.rrule)
    Hinweis(im, e.k->Zeile, "Die Wiederholungsregel „" + regel + "“ kann der Kalender nicht als Serie speichern; übernommen sind " +
                                std::to_string(gespeichert) + " einzelne Termine vom " + im.heute.Format() + " bis " +
                                bis.Format() + ".");
}

// A yearly whole day marked as birthday, wedding day or other occasion.
bool SpeichereSpezialDay(Import& im, Ereignis& e) {
  const int art = SpezialArt(e.kategorien);
  // False means that this is no special day and the caller stores it as a series; nothing has been
  // written up to the checks below. The caller makes sure that there is a rule.
  if (art < 0 || !e.t.Ganztags || e.t.Ende != e.t.Beginn) return false;
  CSerienRegel regel;
  // A special day holds no rule, so only the plain form fits: yearly, each year, without an end or
  // a count. Anything else stays a series.
  if (RegelAusRRule(LokaleRegel(im, e.rrule->Wert), e.t.Beginn, regel) != SerienFehler::kKeiner ||
      regel.Frequenz != SerienFrequenz::kJaehrlich || regel.Intervall != 1 || !regel.Bis.IsEmpty() || regel.Anzahl)
    return false;
  CSpezialDay s;
  s.Init();
  const std::string name = EineZeile(Text(*e.k, "SUMMARY"));
  PruefeText(im, e.k->Zeile, name, CNamedRecord::kNameSize - 1);
  s.SetName(name);
  s.Typ = art;
  s.Datum = e.t.Beginn;
  // The lead is rounded up to whole days, as the reminder is stored without a time. An alarm at
  // 18:00 on the day before lies 360 minutes ahead: (360 + 1439) / 1440 = 1 day. One at 09:00 on
  // the day itself gives 0.
  if (e.hatAlarm) {
    // Days before the next occasion from today on.
    const int vorlauf = static_cast<int>((e.beginn - e.alarm + kTag - 1) / kTag);
    // The occasion in this year, or in the next if it is already past; one that falls today still
    // counts.
    CDatum naechster(s.Datum.GetDay(), s.Datum.GetMonth(), im.heute.GetYear());
    if (naechster < im.heute) naechster.AddPeriod(0, 0, 1);
    naechster.SubtractDays(vorlauf > 0 ? vorlauf : 0);
    s.Erinnerung = naechster;
  }
  int32_t nummer = 0;
  Zaehle(im, Speichere(im, CIcsUid::kSpezialDay, Key(e.uid, *e.k), e.uid, s, false, nummer), e.k->Zeile);
  return true;
}

void SpeichereSerie(Import& im, Ereignis& e, const std::vector<Ereignis*>& geaendert) {
  CSerienRegel regel;
  // SetzeSerie works on this copy, so `e.t` is unchanged if the event has to go to
  // SpeichereEinzeln after all.
  CTermin t = e.t;
  // Extra dates from RDATE have no place in the rule, so an event with any of them is stored as
  // single appointments.
  bool serie = e.rrule && e.rdates.empty() &&
               RegelAusRRule(LokaleRegel(im, e.rrule->Wert), t.Beginn, regel) == SerienFehler::kKeiner;
  if (serie && !SetzeSerie(t, regel, im.heute)) serie = false;
  if (!serie) {
    SpeichereEinzeln(im, e, geaendert);
    return;
  }
  std::vector<Ausnahme> soll;
  for (IcalMinuten x : e.exdates) {
    const CDatum d = DatumVon(x);
    // An EXDATE on a day that is no occurrence has nothing to delete and is left out without a
    // report.
    if (!d.IsEmpty() && IstVorkommen(regel, t.Beginn, d)) soll.push_back({d, nullptr});
  }
  for (Ereignis* o : geaendert) {
    if (!IstVorkommen(regel, t.Beginn, o->rid)) {
      Hinweis(im, o->k->Zeile, "Die geänderte Wiederholung vom " + o->rid.Format() + " gehört zu keinem Termin der Serie; sie wurde nicht übernommen.");
      ++im.bericht.Uebersprungen;
      continue;
    }
    bool doppelt = false;
    for (const Ausnahme& a : soll) doppelt = doppelt || a.datum == o->rid;
    // The deletions from EXDATE are already in the list, so on the same date a deletion wins over
    // a change, and of two changes the first one stays.
    if (doppelt) continue;
    soll.push_back({o->rid, o->abgesagt ? nullptr : &o->t});
  }
  int32_t nummer = 0;
  // The series has to be stored first, because its exceptions are attached to the number this call
  // returns.
  Ergebnis r = Speichere(im, CIcsUid::kTermin, Key(e.uid, *e.k), e.uid, t, e.hatErstellt, nummer);
  if (r != Ergebnis::kFehler && !AusnahmenGleich(im, nummer, soll)) {
    // Old exceptions go before the wanted ones are written; otherwise an occurrence the file has
    // restored would stay hidden. A new series has none to remove.
    if (r != Ergebnis::kNeu && !LoescheAusnahmen(nummer, CDatum(), true)) r = Ergebnis::kFehler;
    if (r != Ergebnis::kFehler && !SchreibeAusnahmen(nummer, soll)) r = Ergebnis::kFehler;
    // The series record may be equal while its exceptions are not; the report then counts the
    // series as changed.
    if (r == Ergebnis::kGleich) r = Ergebnis::kGeaendert;
  }
  Zaehle(im, r, e.k->Zeile);
}

void SpeichereEreignisse(Import& im, std::vector<Ereignis>& alle) {
  // A series and its changed occurrences share the UID.
  std::map<std::string, std::vector<Ereignis*>> geaendert;
  std::set<std::string> serien;
  // Goes through all events before any is stored, since a changed occurrence may stand before its
  // series in the file. The pointers collected here lead into `alle`, which must not change its
  // size until the end.
  for (Ereignis& e : alle) {
    Gruppe(im, e);
    if (e.rid.IsEmpty()) serien.insert(e.uid);
    else if (!e.uid.empty()) geaendert[e.uid].push_back(&e);
  }
  for (Ereignis& e : alle) {
    const bool einzeln = !e.rid.IsEmpty();
    // Without its series in this calendar a changed occurrence goes on and is stored as an
    // appointment of its own.
    if (einzeln && !e.uid.empty() && serien.count(e.uid)) continue;  // stored with its series
    if (e.abgesagt) {
      ++im.bericht.Uebersprungen;
      Hinweis(im, e.k->Zeile, "Der Termin ist abgesagt (STATUS:CANCELLED) und wurde nicht übernommen.");
      continue;
    }
    if (einzeln || (!e.rrule && e.rdates.empty())) {
      int32_t nummer = 0;
      // The original date tells apart several occurrences that came without their series but share
      // its UID.
      const std::string zusatz = einzeln ? IcalDatumText(MinutenAus(e.rid, CZeit())) : std::string();
      Zaehle(im, Speichere(im, CIcsUid::kTermin, Key(e.uid, *e.k, zusatz), e.uid, e.t, e.hatErstellt, nummer),
             e.k->Zeile);
      continue;
    }
    // Has to be tried before the series, which would accept a plain yearly rule as well.
    if (e.rrule && e.rdates.empty() && SpeichereSpezialDay(im, e)) continue;
    SpeichereSerie(im, e, geaendert[e.uid]);
  }
}

void LeseAufgabe(Import& im, const CIcalKomponente& k) {
  CAufgabe a;
  a.Init();
  // A task without DTSTART must not keep a date that Init may have set.
  a.AnzeigenAb.Clear();
  const std::string name = EineZeile(Text(k, "SUMMARY"));
  PruefeText(im, k.Zeile, name, CAufgabe::kMaxNameChars);
  a.SetName(name);
  const std::string notiz = Text(k, "DESCRIPTION");
  if (!notiz.empty()) {
    a.SetNotiz(notiz);
    CAufgabe probe;
    // One character more shows whether the stored note is already full. If the longer text comes
    // out longer, everything fitted, and the large limit keeps PruefeText from reporting a
    // shortening. Otherwise the real limit applies.
    probe.SetNotiz(notiz + "x");
    PruefeText(im, k.Zeile, notiz, std::strlen(probe.Notiz) > std::strlen(a.Notiz) ? 100000 : CAufgabe::kMaxNotizChars);
  }
  CIcalZeitwert w;
  if (const CIcalEigenschaft* s = k.Finde("DTSTART"); s && Lokal(im, *s, w)) Datum(w.Wert, a.AnzeigenAb);
  // For a due time of 6 March 00:00 one minute is taken off, which gives 5 March 23:59 and so the
  // 5th. A DUE that is only a date stays on its day.
  if (const CIcalEigenschaft* d = k.Finde("DUE"); d && Lokal(im, *d, w)) {
    // A due time at midnight belongs to the day before.
    Datum(w.Wert - (!w.NurDatum && w.Wert % kTag == 0 ? 1 : 0), a.ErledigenBis);
  }
  if (const CIcalEigenschaft* p = k.Finde("PRIORITY")) {
    const int prio = std::atoi(p->Wert.c_str());
    // 1 to 4 are the high priorities in iCalendar. 0 means undefined and is also what text without
    // a number gives, so neither marks the task as important.
    a.Wichtig = prio >= 1 && prio <= 4 ? 1 : 0;
  }
  a.Erledigt = Erledigt(k) ? 1 : 0;
  int32_t nummer = 0;
  const std::string uid = Text(k, "UID");
  Zaehle(im, Speichere(im, CIcsUid::kAufgabe, Key(uid, k), uid, a, false, nummer), k.Zeile);
}

}  // namespace

bool ImportiereIcs(const std::string& text, CIcsImportBericht& bericht, const IcsFortschritt& fortschritt) {
  bericht = CIcsImportBericht();
  CIcalDatei datei;
  if (!LeseIcal(text, datei)) {
    bericht.Hinweise.push_back(datei.Fehler);
    bericht.Fehler = true;
    return false;
  }
  Import im(bericht);
  im.heute.SetToday();
  im.gruppen.Load();
  // Stops before anything is stored: without the recorded UIDs, entries imported earlier would be
  // added again, and without the exceptions a series could not be compared.
  if (!im.uids.Load() || !im.ausnahmen.Load()) {
    bericht.Hinweise.push_back("Die Daten des Kalenders konnten nicht vollständig gelesen werden.");
    bericht.Fehler = true;
    return false;
  }
  im.ordner = IcsOrdnerKennung(im.uids, false);
  int gesamt = 0, erledigt = 0;
  for (const CIcalKomponente& kal : datei.Kalender) gesamt += static_cast<int>(kal.Kinder.size());
  for (const CIcalKomponente& kal : datei.Kalender) {
    for (const CIcalKomponente& k : kal.Kinder) {
      // Zones are read before the other components, because a VTIMEZONE may stand after the events
      // that use it. A broken one is passed over here and reported by the loop below.
      if (k.Name == "VTIMEZONE" && k.Fehler.empty()) {
        CZone z;
        if (ZoneAusKomponente(k, z)) im.zonen[z.Name] = z;
      }
    }
    // Events are collected for one calendar at a time, so a series and its changed occurrences are
    // brought together only within the same VCALENDAR.
    std::vector<Ereignis> ereignisse;
    for (const CIcalKomponente& k : kal.Kinder) {
      if (fortschritt && ++erledigt % 256 == 0) fortschritt(erledigt, gesamt);
      if (!k.Fehler.empty()) {
        ++bericht.Uebersprungen;
        bericht.Fehler = true;
        // A component named X-ZEILE has a message that stands by itself; for the others the name
        // and line of the component are added.
        bericht.Hinweise.push_back(k.Name == "X-ZEILE" ? k.Fehler
                                                       : k.Fehler + " Die Komponente " + k.Name + " aus Zeile " +
                                                             std::to_string(k.Zeile) + " wurde nicht übernommen.");
        continue;
      }
      if (k.Name == "VTODO") {
        // Tasks are stored at once, as they do not depend on other components; appointments wait
        // until the whole calendar is read. Components of other kinds are passed over without a
        // count.
        LeseAufgabe(im, k);
      } else if (k.Name == "VEVENT") {
        Ereignis e;
        std::string grund;
        if (!LeseEreignis(im, k, e, grund)) {
          ++bericht.Uebersprungen;
          bericht.Fehler = true;
          Hinweis(im, k.Zeile, grund + " Der Termin wurde nicht übernommen.");
          continue;
        }
        ereignisse.push_back(std::move(e));
      }
    }
    SpeichereEreignisse(im, ereignisse);
  }
  if (fortschritt) fortschritt(gesamt, gesamt);
  // Broken components set Fehler in the report but still give true here; only a failed write gives
  // false.
  return !im.schreibFehler;
}

// The counts come on the first line, then the notes in the order they arose, each ending with a
// line break.
std::string IcsBerichtText(const CIcsImportBericht& bericht) {
  std::string text = "Neu: " + std::to_string(bericht.Neu) + ", geändert: " + std::to_string(bericht.Geaendert) +
                     ", unverändert: " + std::to_string(bericht.Unveraendert) +
                     ", übersprungen: " + std::to_string(bericht.Uebersprungen) + "\n";
  for (const std::string& h : bericht.Hinweise) text += h + "\n";
  return text;
}
