/*
 * Carries changes both ways between one CalDAV calendar and the local entries, judged against the
 * state the last run stored. A run first fetches and imports what the server changed, applies its
 * deletions here and sets conflicts aside; only then do local changes and local deletions go up.
 * The helpers share one Lauf, whose list of known items is addressed by position, so rows are
 * removed only after the loops that hold positions. The server's new sync token enters the state
 * as the last step, so a run that stopped earlier asks for the same changes again.
 */
#include "calendar/caldav_sync.h"

#include <map>
#include <set>

#include "calendar/aufgabe.h"
#include "calendar/caldav_objekte.h"
#include "calendar/caldav_protokoll.h"
#include "calendar/caldav_stand.h"
#include "calendar/data_files.h"
#include "calendar/eintrag.h"
#include "calendar/erinnerung.h"
#include "calendar/erinnerungen.h"
#include "calendar/ical_text.h"
#include "calendar/ics_austausch.h"
#include "calendar/ics_uids.h"
#include "calendar/serie.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "storage/record_file.h"

namespace {

// The state is written now and then while items go up, so a run that stops
// repeats little.
constexpr int kSpeichernAlle = 200;
// Import notes kept in the report; the rest are counted.
constexpr size_t kMaxImportHinweise = 20;

const char kDatenFehler[] = "Die Daten des Kalenders konnten nicht vollständig gelesen oder geschrieben werden.";

// The working set of one run. The report belongs to the caller and is held by reference, so it
// must outlive this object.
struct Lauf {
  Lauf(ICaldavTransport& t, const std::string& k, CSyncBericht& b) : dav(t), kalender(k), bericht(b) {}
  CCaldav dav;
  std::string kalender;
  CSyncBericht& bericht;
  CSyncStand stand;

  // Resolves the href against the calendar before normalising it, so an absolute address and a
  // bare path to the same item give one key. Map lookups by href must go through this, not through
  // the raw text.
  std::string Schluessel(const std::string& href) const { return HrefSchluessel(UrlPfad(UrlAufloesen(kalender, href))); }
  std::string Url(const std::string& href) const { return UrlAufloesen(kalender, href); }
  // Returns false so that callers can record the reason and leave in one statement.
  bool Fehler(const std::string& text) {
    bericht.Fehler = text;
    return false;
  }
  // Touches the report only when writing fails; the message then replaces one already there.
  bool Speichere() {
    std::string f;
    return SpeichereSyncStand(stand, f) || Fehler(f);
  }
  // Survivors move up: with rows A, B, C and weg = {1}, C goes from position 2 to 1. Index maps
  // built before this call are invalid afterwards.
  void Entferne(const std::set<size_t>& weg) {
    std::vector<CSyncObjekt> rest;
    for (size_t i = 0; i < stand.Objekte.size(); ++i)
      if (!weg.count(i)) rest.push_back(std::move(stand.Objekte[i]));
    stand.Objekte.swap(rest);
  }
};

// Takes the first event or task that has a UID. Unreadable text and text without a UID both give
// an empty string.
std::string UidAus(const std::string& text) {
  CIcalDatei d;
  if (!LeseIcal(text, d)) return std::string();
  for (const CIcalKomponente& kal : d.Kalender)
    for (const CIcalKomponente& k : kal.Kinder)
      if ((k.Name == "VEVENT" || k.Name == "VTODO") && k.Finde("UID")) return IcalTextWert(k.Finde("UID")->Wert);
  return std::string();
}

// A name for a new item that every server keeps as it is.
std::string ObjektName(const std::string& uid) {
  std::string name;
  bool ersetzt = false;
  for (char c : uid) {
    const bool gut = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
    name += gut ? c : '_';
    ersetzt = ersetzt || !gut;
  }
  // Replacing characters can make two UIDs alike: "a/b" and "a:b" both become "a_b". The
  // fingerprint of the untouched UID keeps such names apart, and does the same for names cut at 80
  // characters.
  if (ersetzt || name.size() > 80 || name.empty()) name = name.substr(0, 80) + "-" + Fingerabdruck(uid);
  return name + ".ics";
}

// Clears Belegt in the record with this number. A record that is already gone counts as success,
// so a repeated run does not fail on it; other negative slots are errors. With art = -1 the
// follow-up in AfterRecordDeleted is skipped, as tasks need.
template <class R>
bool LoescheSatz(CRecordFile& file, int32_t nummer, int art) {
  R r;
  const int slot = file.FindNumber(nummer);
  if (slot == -1) return true;  // gone already
  if (slot < 0 || !file.ReadAt(slot, r)) return false;
  R out;
  const EintragStatus st = AendereEintrag(file, RefOf(r), out, [](CRecord& x) {
    static_cast<CKeyedRecord&>(x).Belegt = 0;
    return true;
  });
  if (st != EintragStatus::kOk) return false;
  if (art >= 0) AfterRecordDeleted(r, art);
  return true;
}

// A recurring appointment takes its own path, because the whole series has to go and not just the
// one record. An unknown kind is reported as a failure.
bool LoescheEintrag(int art, int32_t nummer) {
  if (art == CIcsUid::kAufgabe) return LoescheSatz<CAufgabe>(AufgabenFile(), nummer, -1);
  if (art == CIcsUid::kSpezialDay) return LoescheSatz<CSpezialDay>(DaysFile(), nummer, CErinnerung::kSpezialDay);
  if (art != CIcsUid::kTermin) return false;
  CTermin t;
  const int slot = TerminFile().FindNumber(nummer);
  if (slot == -1) return true;
  if (slot < 0 || !TerminFile().ReadAt(slot, t)) return false;
  CSerienDaten daten;
  if (LeseSerie(t, daten)) return LoescheVorkommen(RefOf(t), t.Beginn, SerienUmfang::kAlle) == EintragStatus::kOk;
  return LoescheSatz<CTermin>(TerminFile(), nummer, CErinnerung::kTermin);
}

// With 25 notes the report gets the first 20 and one line that counts the other 5.
void ImportHinweise(Lauf& l, const CIcsImportBericht& ib) {
  size_t n = 0;
  for (const std::string& h : ib.Hinweise)
    if (n++ < kMaxImportHinweise) l.bericht.Hinweise.push_back("Beim Übernehmen: " + h);
  if (n > kMaxImportHinweise)
    l.bericht.Hinweise.push_back("Beim Übernehmen: " + std::to_string(n - kMaxImportHinweise) + " weitere Hinweise.");
}

// The notes are copied before the result is looked at, so they reach the report even when the
// import fails.
bool Importiere(Lauf& l, const std::string& text) {
  if (text.empty()) return true;
  CIcsImportBericht ib;
  const bool ok = ImportiereIcs(text, ib);
  ImportHinweise(l, ib);
  return ok || l.Fehler(kDatenFehler);
}

// What the server changed since the last run: the items to fetch and those
// it deleted (indices into the state).
bool ServerAenderungen(Lauf& l, std::vector<std::string>& holen, std::set<size_t>& geloescht, std::string& token) {
  std::vector<CServerObjekt> liste;
  std::string f;
  // Without a token the server's answer covers the whole calendar, which decides below whether a
  // missing item may be taken as deleted.
  bool vollstaendig = l.stand.Token.empty();
  const CCaldav::Sync s = l.dav.Aenderungen(l.kalender, l.stand.Token, liste, token, f);
  if (s == CCaldav::Sync::kFehler) return l.Fehler(f);
  // Falls back to the plain list, which is complete as well. The emptied token is what gets stored
  // at the end, so the next run compares everything again.
  if (s == CCaldav::Sync::kTokenAbgelehnt) {
    if (!l.stand.Token.empty())
      l.bericht.Hinweise.push_back("Der Server kennt den Stand des letzten Abgleichs nicht mehr; der ganze Kalender wurde verglichen.");
    if (!l.dav.Liste(l.kalender, liste, f)) return l.Fehler(f);
    vollstaendig = true;
    token.clear();
  }
  std::map<std::string, size_t> nachHref;
  for (size_t i = 0; i < l.stand.Objekte.size(); ++i) nachHref[l.Schluessel(l.stand.Objekte[i].Href)] = i;
  std::set<std::string> gesehen;
  for (const CServerObjekt& o : liste) {
    const std::string k = l.Schluessel(o.Href);
    gesehen.insert(k);
    const auto it = nachHref.find(k);
    if (o.Geloescht) {
      if (it != nachHref.end()) geloescht.insert(it->second);
      continue;
    }
    // An equal ETag means the stored text is still current. This also drops our own uploads of the
    // last run: its token was issued before them, so the server may report them again. An empty
    // ETag proves nothing, and the item is fetched.
    if (it != nachHref.end() && !o.Etag.empty() && l.stand.Objekte[it->second].Etag == o.Etag) continue;
    holen.push_back(o.Href);
  }
  // Only a complete list allows this conclusion; in a list of changes, a missing item is simply
  // unchanged.
  if (vollstaendig)
    for (const auto& h : nachHref)
      if (!gesehen.count(h.first)) geloescht.insert(h.second);
  return true;
}

// Sends one entry; false when the run must stop.
bool SendeObjekt(Lauf& l, const CLokaleObjekte& lokal, const std::string& uid, const CLokalesObjekt& o, int idx,
                 std::vector<std::string>& gesendet) {
  // The fingerprint of the last sync still fits, so there is nothing to send.
  if (idx >= 0 && l.stand.Objekte[idx].Fingerabdruck == o.Fingerabdruck) return true;
  const std::string eigen = ObjektText(lokal, o);
  CSyncObjekt neu;
  // A new item is built in a local row and joins the state only after the server accepted it, so a
  // refused upload leaves no row behind.
  CSyncObjekt& so = idx >= 0 ? l.stand.Objekte[idx] : neu;
  if (idx < 0) {
    std::string pfad = UrlPfad(l.kalender);
    if (pfad.empty() || pfad.back() != '/') pfad += '/';
    so.Href = pfad + ObjektName(uid);
  }
  // A known item is merged with the server's last text instead of being sent as our own text
  // alone; a new one has no such base.
  std::string text = so.Text.empty() ? eigen : MischeObjekt(so.Text, eigen);
  std::string etag = so.Etag, neuesEtag, f;
  int status = l.dav.Sende(l.Url(so.Href), text, idx >= 0 ? etag : std::string(), neuesEtag, f);
  // 412 is HTTP's "precondition failed": the ETag sent no longer matches the item there.
  if (status == 412) {
    // Changed (or made) on the server meanwhile: read what is there and try once more.
    std::vector<CServerObjekt> da;
    if (!l.dav.Hole(l.kalender, {so.Href}, da, f)) return l.Fehler(f);
    if (!da.empty() && !da[0].Geloescht) {
      text = MischeObjekt(da[0].Text, eigen);
      etag = da[0].Etag;
    } else {
      text = eigen;
      etag.clear();
    }
    status = l.dav.Sende(l.Url(so.Href), text, etag, neuesEtag, f);
  }
  if (status == 0) return l.Fehler(f);
  // These answers would most likely meet the following entries too, so the run stops instead of
  // collecting one note per entry.
  if (status == 401 || status == 403 || status == 404 || status == 410 || status >= 500)
    return l.Fehler(CCaldav::StatusText(status));
  // A second 412 ends here as well. The row keeps its old fingerprint, so the entry still counts
  // as changed in the next run.
  if (status < 200 || status >= 300) {
    l.bericht.Hinweise.push_back("„" + o.Text + "“ konnte nicht hochgeladen werden (HTTP " + std::to_string(status) +
                                 "); der nächste Abgleich versucht es wieder.");
    return true;
  }
  so.Etag = neuesEtag;
  so.Uid = uid;
  so.Art = o.Art;
  so.Nummer = o.Nummer;
  so.Fingerabdruck = o.Fingerabdruck;
  so.Text = text;
  // Must come before the move below: for a new item, so refers to neu, whose Href is then gone.
  gesendet.push_back(so.Href);
  if (idx < 0) l.stand.Objekte.push_back(std::move(neu));
  ++l.bericht.Hochgeladen;
  return true;
}

}  // namespace

// Holds the lock from before the state is read until it returns, so no second run can work from
// the same state.
bool SynchronisiereKalender(ICaldavTransport& transport, const std::string& kalender, CSyncBericht& bericht) {
  bericht = CSyncBericht();
  Lauf l(transport, kalender, bericht);
  std::string f;
  if (!CaldavUrlErlaubt(kalender, f)) return l.Fehler(f);
  CSyncSperre sperre;
  if (!sperre.Nimm(2))
    return l.Fehler("Gerade gleicht ein anderes Programm diesen Kalender ab; versuchen Sie es gleich noch einmal.");
  if (!LadeSyncStand(l.stand, f)) return l.Fehler(f);
  // A state of another calendar says nothing about this one. Starting empty also means no token,
  // hence a full comparison, and no row from which a deletion could be concluded.
  if (l.stand.Url != kalender) {
    l.stand = CSyncStand();
    l.stand.Url = kalender;
  }

  // What the server changed, fetched.
  std::vector<std::string> holen;
  std::set<size_t> serverGeloescht;
  std::string token;
  if (!ServerAenderungen(l, holen, serverGeloescht, token)) return false;
  std::vector<CServerObjekt> geholt;
  if (!l.dav.Hole(kalender, holen, geholt, f)) return l.Fehler(f);
  std::map<std::string, size_t> nachHref;
  for (size_t i = 0; i < l.stand.Objekte.size(); ++i) nachHref[l.Schluessel(l.stand.Objekte[i].Href)] = i;
  std::string alles;
  for (const CServerObjekt& g : geholt) {
    const auto it = nachHref.find(l.Schluessel(g.Href));
    // An item can vanish between the listing and the fetch; it then joins the deletions.
    if (g.Geloescht) {
      if (it != nachHref.end()) serverGeloescht.insert(it->second);
      continue;
    }
    alles += g.Text;
    // Without a line end, the last line of one item would run into the first line of the next.
    if (!g.Text.empty() && g.Text.back() != '\n') alles += "\r\n";
  }

  // Taken over here; the local state before tells a local change.
  CLokaleObjekte vorher, nachher;
  // Has to be read before the import; afterwards, the server's changes could not be told from
  // changes made here.
  if (!LeseLokaleObjekte(vorher)) return l.Fehler(kDatenFehler);
  if (!Importiere(l, alles)) return false;
  for (size_t i : serverGeloescht) {
    const CSyncObjekt& o = l.stand.Objekte[i];
    const auto v = vorher.NachUid.find(o.Uid);
    // Nothing to delete: the entry is gone here too, or it was never taken over.
    if (v == vorher.NachUid.end() || o.Fingerabdruck.empty()) continue;
    // Unchanged here since the last sync, so the server's deletion wins. Otherwise the entry
    // stays; its row is removed further down, and the upload then treats it as a new item.
    if (v->second.Fingerabdruck == o.Fingerabdruck) {
      if (!LoescheEintrag(v->second.Art, v->second.Nummer)) return l.Fehler(kDatenFehler);
      ++bericht.Geloescht;
    } else {
      bericht.Hinweise.push_back("„" + v->second.Text +
                                 "“ wurde auf dem Server gelöscht, hier aber geändert; der Eintrag bleibt und wird neu hochgeladen.");
    }
  }
  if (!LeseLokaleObjekte(nachher)) return l.Fehler(kDatenFehler);

  // Changed on both sides: the server's version stays, ours beside it.
  std::string konflikte;
  for (const CServerObjekt& g : geholt) {
    if (g.Geloescht) continue;
    const std::string uid = UidAus(g.Text);
    const auto it = nachHref.find(l.Schluessel(g.Href));
    if (it == nachHref.end()) {
      // The size before the append is the position of the new row: with three rows it is 3.
      // Appending leaves the positions in serverGeloescht valid.
      nachHref[l.Schluessel(g.Href)] = l.stand.Objekte.size();
      l.stand.Objekte.push_back(CSyncObjekt());
    }
    // Taken after the append, which may move the rows in memory.
    CSyncObjekt& so = l.stand.Objekte[nachHref[l.Schluessel(g.Href)]];
    const auto v = vorher.NachUid.find(uid);
    const auto n = nachher.NachUid.find(uid);
    // Reads the row's old UID and fingerprint, so it must run before the row is overwritten below.
    // An entry the row did not track under this UID counts as changed here, since there is no
    // common base.
    const bool hierGeaendert = v != vorher.NachUid.end() && (so.Uid != uid || v->second.Fingerabdruck != so.Fingerabdruck);
    // It is a conflict only if the import really altered the entry; when both sides made the same
    // change, the fingerprints agree and no copy is needed.
    if (hierGeaendert && n != nachher.NachUid.end() && n->second.Fingerabdruck != v->second.Fingerabdruck) {
      // The copy is made from the entries read before the import, as the later set already holds
      // the server's version. Its UID depends only on the original UID and our fingerprint, so the
      // same conflict met again in a repeated run gets the same UID instead of another one.
      konflikte += KonfliktObjekt(vorher, v->second, "lumidar-konflikt-" + Fingerabdruck(uid + "\n" + v->second.Fingerabdruck) + "@lumidar");
      ++bericht.Konflikte;
      bericht.Hinweise.push_back("Konflikt: „" + v->second.Text +
                                 "“ wurde hier und auf dem Server geändert. Übernommen ist die Fassung des Servers; "
                                 "die eigene steht daneben als „Konflikt: " + v->second.Text + "“.");
    }
    so.Href = g.Href;
    so.Etag = g.Etag;
    so.Uid = uid;
    so.Text = g.Text;
    so.Art = n != nachher.NachUid.end() ? n->second.Art : -1;
    so.Nummer = n != nachher.NachUid.end() ? n->second.Nummer : 0;
    // An empty fingerprint marks an item that has no entry here. The deletion step below skips
    // such rows, so something the import could not take over is not deleted on the server.
    so.Fingerabdruck = n != nachher.NachUid.end() ? n->second.Fingerabdruck : std::string();
    ++bericht.Geladen;
  }
  l.Entferne(serverGeloescht);
  // The copies have no row yet, so after this second reading the upload sends them as new items.
  if (!konflikte.empty()) {
    if (!Importiere(l, konflikte)) return false;
    if (!LeseLokaleObjekte(nachher)) return l.Fehler(kDatenFehler);
  }
  // Saved with the old token: if the uploads stop, the next run asks from there again, and the
  // stored ETags spare it what was already fetched.
  if (!l.Speichere()) return false;

  // What changed here goes up.
  std::vector<std::string> gesendet;
  int seitSpeichern = 0;
  std::map<std::string, int> nachUid;
  // These positions hold during the uploads, because SendeObjekt only appends rows.
  for (size_t i = 0; i < l.stand.Objekte.size(); ++i)
    if (!l.stand.Objekte[i].Uid.empty()) nachUid[l.stand.Objekte[i].Uid] = static_cast<int>(i);
  for (const auto& o : nachher.NachUid) {
    const int vorher = bericht.Hochgeladen;
    const auto bekannt = nachUid.find(o.first);
    if (!SendeObjekt(l, nachher, o.first, o.second, bekannt == nachUid.end() ? -1 : bekannt->second, gesendet)) {
      l.Speichere();
      return false;
    }
    // Counts real uploads only; entries skipped as unchanged do not trigger a save.
    if (bericht.Hochgeladen != vorher && ++seitSpeichern >= kSpeichernAlle) {
      seitSpeichern = 0;
      if (!l.Speichere()) return false;
    }
  }
  // Deleted here: deleted there, unless the server changed it meanwhile.
  std::set<size_t> weg;
  std::string zurueck;
  for (size_t i = 0; i < l.stand.Objekte.size(); ++i) {
    CSyncObjekt& o = l.stand.Objekte[i];
    // Deleted here means the row once had an entry, and no local entry carries its UID now.
    if (o.Uid.empty() || o.Fingerabdruck.empty() || nachher.NachUid.count(o.Uid)) continue;
    const int status = l.dav.Loesche(l.Url(o.Href), o.Etag, f);
    if (status == 0) {
      l.Entferne(weg);
      l.Speichere();
      return l.Fehler(f);
    }
    // 404 and 410 mean the item is gone already, which is what was wanted.
    if ((status >= 200 && status < 300) || status == 404 || status == 410) {
      weg.insert(i);
      ++bericht.Geloescht;
    } else if (status == 412) {
      std::vector<CServerObjekt> da;
      if (!l.dav.Hole(kalender, {o.Href}, da, f)) return l.Fehler(f);
      if (da.empty() || da[0].Geloescht) {
        weg.insert(i);
        continue;
      }
      zurueck += da[0].Text;
      o.Etag = da[0].Etag;
      o.Text = da[0].Text;
      // The empty fingerprint marks the row to be filled in after the re-import below.
      o.Fingerabdruck.clear();
      bericht.Hinweise.push_back("Ein hier gelöschter Eintrag wurde auf dem Server geändert; er ist wieder da.");
    } else {
      if (status == 401 || status == 403 || status >= 500) {
        l.Entferne(weg);
        l.Speichere();
        return l.Fehler(CCaldav::StatusText(status));
      }
      // The row stays as it is, so the next run finds the deletion still open and tries again.
      bericht.Hinweise.push_back("Ein hier gelöschter Eintrag konnte auf dem Server nicht gelöscht werden (HTTP " +
                                 std::to_string(status) + ").");
    }
  }
  l.Entferne(weg);
  if (!zurueck.empty()) {
    if (!Importiere(l, zurueck) || !LeseLokaleObjekte(nachher)) return l.Fehler(kDatenFehler);
    for (CSyncObjekt& o : l.stand.Objekte) {
      const auto n = nachher.NachUid.find(o.Uid);
      if (o.Fingerabdruck.empty() && n != nachher.NachUid.end()) {
        o.Art = n->second.Art;
        o.Nummer = n->second.Nummer;
        o.Fingerabdruck = n->second.Fingerabdruck;
      }
    }
  }

  // The server may have rewritten what it got: its text and ETag are the
  // base of the next run, so nothing goes back and forth.
  std::vector<CServerObjekt> neu;
  if (!l.dav.Hole(kalender, gesendet, neu, f)) {
    l.Speichere();
    return l.Fehler(f);
  }
  std::map<std::string, size_t> index;
  // Rows were added and removed since the first map, so the positions are collected anew.
  for (size_t i = 0; i < l.stand.Objekte.size(); ++i) index[l.Schluessel(l.stand.Objekte[i].Href)] = i;
  for (const CServerObjekt& g : neu) {
    const auto it = index.find(l.Schluessel(g.Href));
    if (it == index.end() || g.Geloescht) continue;
    l.stand.Objekte[it->second].Etag = g.Etag;
    l.stand.Objekte[it->second].Text = g.Text;
  }
  // Set only now that every step has succeeded; the earlier saves kept the previous token.
  l.stand.Token = token;
  return l.Speichere();
}

// Fehler is not part of this text.
std::string SyncBerichtText(const CSyncBericht& b) {
  std::string text = "hochgeladen " + std::to_string(b.Hochgeladen) + "\ngeladen " + std::to_string(b.Geladen) +
                     "\ngelöscht " + std::to_string(b.Geloescht) + "\nKonflikte " + std::to_string(b.Konflikte) + "\n";
  for (const std::string& h : b.Hinweise) text += h + "\n";
  return text;
}
