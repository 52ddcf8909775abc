/*
 * Turns the calendar's iCalendar export into one item per UID and builds the item texts meant for
 * the server. LeseLokaleObjekte parses the export, groups its components by UID and fingerprints
 * each group; ObjektText wraps one group as a VCALENDAR again. MischeObjekt takes such a text and
 * lays it over the server's last one, component by component through Mische, while KonfliktObjekt
 * rewrites it under a new UID. The functions share no state beyond the constant name tables, so
 * the results depend on the arguments and on the data files that LeseLokaleObjekte reads.
 */
#include "calendar/caldav_objekte.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

#include "calendar/ical_text.h"
#include "calendar/ics_austausch.h"
#include "calendar/ics_intern.h"
#include "calendar/ics_uids.h"

namespace {

// What the calendar keeps of an event or a task: on a change these are
// taken from our side, everything else from the server's last text.
const std::set<std::string> kTerminFelder = {"UID", "DTSTAMP", "DTSTART", "DTEND", "DURATION", "SUMMARY",
                                             "CATEGORIES", kIcsErledigt, "RRULE", "RDATE", "EXDATE",
                                             "RECURRENCE-ID"};
// DESCRIPTION, PRIORITY and COMPLETED are listed here, yet Mische decides on them one by one and
// may still keep the server's value.
const std::set<std::string> kAufgabeFelder = {"UID", "DTSTAMP", "SUMMARY", "DESCRIPTION", "DTSTART",
                                              "DUE", "DURATION", "PRIORITY", "STATUS", "COMPLETED"};

// Recursive over the children. `ohneStempel` reaches the outer component alone: children are
// written in full.
void Schreibe(const CIcalKomponente& k, bool ohneStempel, CIcalSchreiber& w) {
  w.Beginn(k.Name.c_str());
  for (const CIcalEigenschaft& e : k.Eigenschaften) {
    if (ohneStempel && e.Name == "DTSTAMP") continue;
    std::string name = e.Name;
    for (const CIcalParameter& p : e.Parameter) name += ";" + p.Name + "=" + CIcalSchreiber::ParamWert(p.Wert);
    w.Zeile(name, e.Wert);
  }
  for (const CIcalKomponente& kind : k.Kinder) Schreibe(kind, false, w);
  w.Ende(k.Name.c_str());
}

// The value comes separately so that Mische can shorten a text and still write the property's own
// parameters.
void SchreibeEigenschaft(const CIcalEigenschaft& e, CIcalSchreiber& w, const std::string& wert) {
  std::string name = e.Name;
  for (const CIcalParameter& p : e.Parameter) name += ";" + p.Name + "=" + CIcalSchreiber::ParamWert(p.Wert);
  w.Zeile(name, wert);
}

// An occurrence's key within one UID: its RECURRENCE-ID's date.
std::string Vorkommen(const CIcalKomponente& k) {
  // The first 8 characters are the date, so "20240315T090000" and "20240315" give the same key.
  // The series itself has no RECURRENCE-ID and gets the empty key.
  const CIcalEigenschaft* r = k.Finde("RECURRENCE-ID");
  return r ? r->Wert.substr(0, 8) : std::string();
}

bool IstObjekt(const CIcalKomponente& k) { return k.Name == "VEVENT" || k.Name == "VTODO"; }

std::string TzidVon(const CIcalKomponente& zone) {
  const CIcalEigenschaft* t = zone.Finde("TZID");
  return t ? t->Wert : std::string();
}

// The size test must come first: with a longer ending the subtraction would wrap around.
bool EndetMit(const std::string& s, const std::string& ende) {
  return s.size() >= ende.size() && s.compare(s.size() - ende.size(), ende.size(), ende) == 0;
}

// Writes the server's kept properties, then ours, then the children. Expects two components of the
// same kind and occurrence, which MischeObjekt has matched beforehand.
void Mische(const CIcalKomponente& server, const CIcalKomponente& lokal, CIcalSchreiber& w) {
  const bool aufgabe = lokal.Name == "VTODO";
  std::set<std::string> ersetzt = aufgabe ? kAufgabeFelder : kTerminFelder;
  // Whatever our export writes replaces the server's property of that name, even when the table
  // lacks it; otherwise it would stand there twice. CREATED is exempt: the server's stays, and
  // ours is written only when the server has none.
  for (const CIcalEigenschaft& e : lokal.Eigenschaften)
    if (e.Name != "CREATED") ersetzt.insert(e.Name);
  const CIcalEigenschaft* status = lokal.Finde("STATUS");
  const bool erledigt = status && status->Wert == "COMPLETED";
  const CIcalEigenschaft* unsereNotiz = lokal.Finde("DESCRIPTION");
  bool notizVomServer = false;
  w.Beginn(server.Name.c_str());
  for (const CIcalEigenschaft& e : server.Eigenschaften) {
    bool behalten = !ersetzt.count(e.Name);
    if (aufgabe && e.Name == "DESCRIPTION" && unsereNotiz) {
      // Our note field holds the start of a longer one: the whole stays.
      const std::string unsere = IcalTextWert(unsereNotiz->Wert);
      // Compared unescaped, so a different way of escaping does not matter. With "Milch, Brot"
      // here and "Milch, Brot, Eier" there, the first 11 characters agree and the server's note
      // stays; our shorter one is then skipped below. An empty note of ours would match any text
      // and is therefore excluded.
      notizVomServer = !unsere.empty() && IcalTextWert(e.Wert).compare(0, unsere.size(), unsere) == 0;
      behalten = notizVomServer;
    }
    // Without a PRIORITY of ours the task is not important here. A server value of 7 says the same
    // and stays; a 2 would contradict us and is dropped. An unreadable value counts as 0 and
    // stays.
    if (aufgabe && e.Name == "PRIORITY" && !lokal.Finde("PRIORITY")) {
      const int prio = std::atoi(e.Wert.c_str());
      behalten = prio < 1 || prio > 4;  // not "important" on either side
    }
    // The server's completion time stays while our side says done too; a task reopened here must
    // not keep it.
    if (aufgabe && e.Name == "COMPLETED") behalten = erledigt;
    if (behalten) SchreibeEigenschaft(e, w, e.Wert);
  }
  const CIcalEigenschaft* ort = server.Finde("LOCATION");
  for (const CIcalEigenschaft& e : lokal.Eigenschaften) {
    if (e.Name == "DESCRIPTION" && aufgabe && notizVomServer) continue;
    if (e.Name == "CREATED" && server.Finde("CREATED")) continue;
    std::string wert = e.Wert;
    // The import appends the location to the text; it goes back where it came from.
    if (e.Name == "SUMMARY" && ort) {
      // With the LOCATION "Praxis", our "Zahnarzt (Praxis)" goes out as "Zahnarzt". Left in, the
      // place would stand in the title as well as in LOCATION. Both values are still in their
      // escaped form here, so they compare directly.
      const std::string anhang = " (" + ort->Wert + ")";
      if (EndetMit(wert, anhang)) wert.erase(wert.size() - anhang.size());
      else if (wert == ort->Wert && !server.Finde("SUMMARY")) continue;
    }
    SchreibeEigenschaft(e, w, wert);
  }
  // Reminders are ours: the server's VALARMs are dropped and the local children written instead.
  // Other children of the server's component survive.
  for (const CIcalKomponente& kind : server.Kinder)
    if (kind.Name != "VALARM") Schreibe(kind, false, w);
  for (const CIcalKomponente& kind : lokal.Kinder) Schreibe(kind, false, w);
  w.Ende(server.Name.c_str());
}

}  // namespace

std::string Fingerabdruck(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  // The unsigned char keeps bytes above 127 from being sign-extended, so the result is the same
  // whatever the signedness of char. The product wraps at 64 bits by design.
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  char hex[20];
  // Padded with zeros to 16 digits, so the length is constant; the buffer has room for them and
  // the terminator.
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

std::string KomponentenText(const CIcalKomponente& k, bool ohneStempel) {
  CIcalSchreiber w;
  Schreibe(k, ohneStempel, w);
  return w.Text();
}

// Every failure returns before the first entry is filled in, so false leaves `objekte` empty and
// never half read.
bool LeseLokaleObjekte(CLokaleObjekte& objekte) {
  objekte = CLokaleObjekte();
  std::string text;
  if (!ExportiereIcs(CIcsExportAuswahl(), text)) return false;
  CIcalDatei datei;
  if (!LeseIcal(text, datei)) return false;
  CIcsUids uids;
  if (!uids.Load()) return false;
  const std::string ordner = IcsOrdnerKennung(uids, false);
  std::map<std::string, std::string> ohneStempel;
  for (const CIcalKomponente& kal : datei.Kalender) {
    for (const CIcalKomponente& k : kal.Kinder) {
      if (k.Name == "VTIMEZONE") {
        // The zones are gathered in one string for all entries; ObjektText adds them as a block.
        objekte.Zonen += KomponentenText(k);
        continue;
      }
      if (!IstObjekt(k)) continue;
      const CIcalEigenschaft* u = k.Finde("UID");
      if (!u) continue;
      const std::string uid = IcalTextWert(u->Wert);
      const size_t raute = uid.rfind('#');
      // For "abc#20240315" the size is 12 and the '#' stands at 3: 12 - 3 = 9, the '#' and 8
      // digits, so it is skipped. "abc#2024" gives 5 and is an ordinary UID.
      if (raute != std::string::npos && uid.size() - raute == 9 &&
          uid.find_first_not_of("0123456789", raute + 1) == std::string::npos)
        continue;
      // Creates the entry at the first component of a UID; later ones (changed occurrences) are
      // appended to it. Empty Komponenten mark that first time, so kind, number and report text
      // come from the component the export wrote first.
      CLokalesObjekt& o = objekte.NachUid[uid];
      if (o.Komponenten.empty()) {
        int art = -1;
        int32_t nummer = 0;
        // A UID the calendar formed itself carries kind and number; any other is looked up in the
        // stored table. When both fail, Art stays -1.
        if (LeseEigeneUid(uid, ordner, art, nummer) || uids.Find(IcsUidSchluessel(uid), art, nummer)) {
          o.Art = art;
          o.Nummer = nummer;
        }
        const CIcalEigenschaft* s = k.Finde("SUMMARY");
        o.Text = s ? IcalTextWert(s->Wert) : std::string();
      }
      o.Komponenten += KomponentenText(k);
      // The same text without DTSTAMP is gathered alongside: a new stamp alone must not look like
      // a change.
      ohneStempel[uid] += KomponentenText(k, true);
    }
  }
  // Only now are all components of a UID together, so the fingerprint covers the whole series.
  for (auto& o : objekte.NachUid) o.second.Fingerabdruck = Fingerabdruck(ohneStempel[o.first]);
  return true;
}

std::string ObjektText(const CLokaleObjekte& objekte, const CLokalesObjekt& objekt) {
  CIcalSchreiber w;
  w.Beginn("VCALENDAR");
  w.Zeile("VERSION", "2.0");
  w.Zeile("PRODID", kIcsProdId);
  w.Zeile("CALSCALE", "GREGORIAN");
  // Taken while the VCALENDAR is still open, so that the zones and the finished components can be
  // put in; the END line therefore follows by hand.
  std::string text = w.Text();
  // The zone only where a time names it.
  if (objekt.Komponenten.find(";TZID=") != std::string::npos) text += objekte.Zonen;
  text += objekt.Komponenten;
  text += "END:VCALENDAR\r\n";
  return text;
}

// Runs over the local components: a component of the server's without a counterpart here is left
// out, and one that exists only here is written whole.
std::string MischeObjekt(const std::string& server, const std::string& lokal) {
  CIcalDatei s, l;
  if (!LeseIcal(server, s) || s.Kalender.empty() || !LeseIcal(lokal, l) || l.Kalender.empty()) return lokal;
  const CIcalKomponente& sk = s.Kalender[0];
  const CIcalKomponente& lk = l.Kalender[0];
  // A component that was not read cleanly could lose content in the merge, so the local text goes
  // out unmerged.
  for (const CIcalKomponente& k : sk.Kinder)
    if (!k.Fehler.empty()) return lokal;
  CIcalSchreiber w;
  w.Beginn("VCALENDAR");
  for (const CIcalEigenschaft& e : sk.Eigenschaften) SchreibeEigenschaft(e, w, e.Wert);
  // The server's zones go first and win; a local zone is added only under a TZID the server's text
  // does not define, as a TZID may be defined once.
  std::set<std::string> zonen;
  for (const CIcalKomponente& k : sk.Kinder) {
    if (k.Name == "VTIMEZONE") zonen.insert(TzidVon(k));
    if (!IstObjekt(k)) Schreibe(k, false, w);
  }
  for (const CIcalKomponente& k : lk.Kinder)
    if (k.Name == "VTIMEZONE" && !zonen.count(TzidVon(k))) Schreibe(k, false, w);
  for (const CIcalKomponente& k : lk.Kinder) {
    if (!IstObjekt(k)) continue;
    const CIcalKomponente* passend = nullptr;
    for (const CIcalKomponente& sk2 : sk.Kinder)
      if (sk2.Name == k.Name && Vorkommen(sk2) == Vorkommen(k)) passend = &sk2;
    if (passend) Mische(*passend, k, w);
    else Schreibe(k, false, w);
  }
  w.Ende("VCALENDAR");
  return w.Text();
}

// Returns an empty text when the entry cannot be read back. The components share the new UID, so a
// series remains one item.
std::string KonfliktObjekt(const CLokaleObjekte& objekte, const CLokalesObjekt& objekt, const std::string& neueUid) {
  CIcalDatei d;
  if (!LeseIcal(ObjektText(objekte, objekt), d) || d.Kalender.empty()) return std::string();
  CIcalSchreiber w;
  w.Beginn("VCALENDAR");
  for (const CIcalEigenschaft& e : d.Kalender[0].Eigenschaften) SchreibeEigenschaft(e, w, e.Wert);
  // Copied by value, because the properties are changed before writing.
  for (CIcalKomponente k : d.Kalender[0].Kinder) {
    if (IstObjekt(k)) {
      for (CIcalEigenschaft& e : k.Eigenschaften) {
        if (e.Name == "UID") e.Wert = IcalTextEscape(neueUid);
        // The value is already escaped and the prefix contains nothing that needs escaping, so the
        // two can simply be joined.
        if (e.Name == "SUMMARY") e.Wert = "Konflikt: " + e.Wert;
      }
    }
    Schreibe(k, false, w);
  }
  w.Ende("VCALENDAR");
  return w.Text();
}
