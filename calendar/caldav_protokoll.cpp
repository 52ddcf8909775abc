/*
 * Speaks CalDAV as single HTTP requests over the transport that CCaldav refers to. The listing
 * methods build a request with Anfrage, send it through FrageListe or Frage and read the
 * multistatus answer with Props and Prop; Objekte turns its responses into CServerObjekt entries.
 * Sende and Loesche build their own requests and hand the HTTP status to the caller. The class
 * keeps nothing between calls except the transport: sync token and ETags are passed in and out.
 * The URL helpers resolve the hrefs a server writes and make them comparable.
 */
#include "calendar/caldav_protokoll.h"

#include <cstdlib>

#include "calendar/xml_leser.h"

namespace {

// Elements are looked up by namespace and local name, because a server may choose whatever
// prefixes it likes.
constexpr const char* kDav = "DAV:";
constexpr const char* kCal = "urn:ietf:params:xml:ns:caldav";
// Items per calendar-multiget: answers stay a few MiB.
constexpr size_t kHolenJeAnfrage = 250;

// Changes ASCII letters alone, independent of the locale; the bytes of UTF-8 umlauts stay as they
// are.
std::string Klein(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Servers may indent their XML, so line breaks and blanks can surround an href, a status or a
// token. Text made of blanks alone becomes empty.
std::string Getrimmt(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r' || s[a] == '\n')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r' || s[b - 1] == '\n')) --b;
  return s.substr(a, b - a);
}

// "HTTP/1.1 404 Not Found" -> 404.
int StatusAus(const std::string& zeile) {
  // Without a blank, or without a number after it, the result is 0, which counts neither as
  // success nor as 404.
  const size_t p = zeile.find(' ');
  return p == std::string::npos ? 0 : std::atoi(zeile.c_str() + p + 1);
}

const char kXmlKopf[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// A null `tiefe` leaves the Depth header out. The XML declaration is put in front here, so callers
// pass the bare root element.
CHttpAnfrage Anfrage(const char* methode, const std::string& url, const char* tiefe, const std::string& inhalt) {
  CHttpAnfrage a;
  a.Methode = methode;
  a.Url = url;
  if (tiefe) a.Koepfe.push_back({"Depth", tiefe});
  if (!inhalt.empty()) {
    a.Koepfe.push_back({"Content-Type", "application/xml; charset=utf-8"});
    a.Inhalt = kXmlKopf + inhalt;
  }
  return a;
}

bool Multistatus(const CHttpAntwort& r, CXmlDokument& d, std::string& fehler) {
  if (!LeseXml(r.Inhalt, d)) {
    fehler = "Die Antwort des Servers ist kein gültiges XML (" + d.Fehler + ").";
    return false;
  }
  if (!d.Wurzel.Ist(kDav, "multistatus")) {
    fehler = "Die Antwort des Servers ist keine WebDAV-Liste.";
    return false;
  }
  return true;
}

// The properties a response reports with status 200.
std::vector<const CXmlElement*> Props(const CXmlElement& response) {
  std::vector<const CXmlElement*> out;
  // A server splits its answer by status: what it has in one propstat, what it lacks in another
  // with 404. Leaving out the latter keeps a missing property from looking like an empty one. Any
  // 2xx counts, and so does a propstat without a status. The pointers lead into the parsed
  // document and are valid only while it lives.
  for (const CXmlElement* ps : response.Alle(kDav, "propstat")) {
    const CXmlElement* st = ps->Kind(kDav, "status");
    const int status = st ? StatusAus(Getrimmt(st->Text)) : 200;
    const CXmlElement* prop = ps->Kind(kDav, "prop");
    if (prop && status >= 200 && status < 300) out.push_back(prop);
  }
  return out;
}

// The first block that has the property wins; null when none does.
const CXmlElement* Prop(const std::vector<const CXmlElement*>& props, const char* ns, const char* name) {
  for (const CXmlElement* p : props)
    if (const CXmlElement* e = p->Kind(ns, name)) return e;
  return nullptr;
}

// Accepts null, so the result of Prop can be passed on unchecked.
std::string HrefIn(const CXmlElement* e) {
  const CXmlElement* h = e ? e->Kind(kDav, "href") : nullptr;
  return h ? Getrimmt(h->Text) : std::string();
}

// The objects of a multistatus; the calendar itself and sub-collections are
// left out.
void Objekte(const CXmlDokument& d, const std::string& kalender, std::vector<CServerObjekt>& objekte) {
  // Appends without clearing, which Hole needs to collect several batches. The calendar's own
  // entry is recognised by its path key, since the server may write it as a full URL, as a path or
  // with other percent escapes.
  const std::string selbst = HrefSchluessel(UrlPfad(kalender));
  for (const CXmlElement* response : d.Wurzel.Alle(kDav, "response")) {
    CServerObjekt o;
    o.Href = HrefIn(response);
    if (o.Href.empty() || HrefSchluessel(UrlPfad(UrlAufloesen(kalender, o.Href))) == selbst) continue;
    const CXmlElement* st = response->Kind(kDav, "status");
    // A 404 for the whole response is how a sync answer reports a deleted item; it has no
    // properties, just the href.
    if (st && StatusAus(Getrimmt(st->Text)) == 404) {
      o.Geloescht = true;
      objekte.push_back(o);
      continue;
    }
    const auto props = Props(*response);
    const CXmlElement* typ = Prop(props, kDav, "resourcetype");
    if (typ && typ->Kind(kDav, "collection")) continue;
    // Another failure of the whole response, such as 500, says nothing about the item being gone.
    // It has to be skipped here, before the line below that takes missing properties for a
    // deletion.
    if (props.empty() && st && StatusAus(Getrimmt(st->Text)) >= 300) continue;
    // Only surrounding blanks go; the quotation marks belong to the ETag and must go back
    // unchanged in If-Match.
    if (const CXmlElement* e = Prop(props, kDav, "getetag")) o.Etag = Getrimmt(e->Text);
    if (const CXmlElement* c = Prop(props, kCal, "calendar-data")) o.Text = c->Text;
    // In a multiget answer whose only propstat says 404, Props is empty and the response has no
    // status of its own, so this line marks the item as gone.
    if (props.empty()) o.Geloescht = true;  // a multiget's "not found"
    objekte.push_back(o);
  }
}

std::string LetzterTeil(const std::string& url) {
  std::string p = UrlPfad(url);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  const size_t s = p.rfind('/');
  return s == std::string::npos ? p : p.substr(s + 1);
}

}  // namespace

// HTTP header names ignore case, so "etag" answers to "ETag". The pointer leads into this answer
// and must not outlive it.
const std::string* CHttpAntwort::Kopf(const char* name) const {
  const std::string n = Klein(name);
  for (const auto& k : Koepfe)
    if (Klein(k.first) == n) return &k.second;
  return nullptr;
}

bool CaldavUrlErlaubt(const std::string& url, std::string& fehler) {
  const std::string k = Klein(url);
  if (k.compare(0, 8, "https://") == 0 && url.size() > 8) return true;
  if (k.compare(0, 7, "http://") == 0) {
    std::string host = k.substr(7);
    host = host.substr(0, host.find('/'));
    if (host.find('@') != std::string::npos) host.clear();  // no user part in the address
    if (!host.empty() && host[0] == '[') {
      // An IPv6 address contains colons itself, so it ends at the bracket and not at the first
      // colon. Without a closing bracket the host becomes empty and is refused.
      host = host.substr(0, host.find(']') + 1);
    } else {
      host = host.substr(0, host.find(':'));
    }
    if (host == "127.0.0.1" || host == "localhost" || host == "[::1]") return true;
    fehler = "Die Adresse „" + url +
             "“ ist unverschlüsselt (http://). Das Kennwort würde lesbar übers Netz gehen; "
             "verwenden Sie eine Adresse mit https://.";
    return false;
  }
  fehler = "Die Adresse „" + url + "“ ist keine Server-Adresse (sie muss mit https:// beginnen).";
  return false;
}

std::string UrlUrsprung(const std::string& url) {
  const size_t s = url.find("://");
  if (s == std::string::npos) return std::string();
  const size_t p = url.find('/', s + 3);
  return url.substr(0, p);
}

std::string UrlPfad(const std::string& url) {
  const size_t s = url.find("://");
  if (s == std::string::npos) return url;
  const size_t p = url.find('/', s + 3);
  if (p == std::string::npos) return "/";
  return url.substr(p, url.find_first_of("?#", p) - p);
}

std::string UrlAufloesen(const std::string& basis, const std::string& href) {
  if (href.find("://") != std::string::npos) return href;
  if (!href.empty() && href[0] == '/') return UrlUrsprung(basis) + href;
  std::string b = UrlUrsprung(basis) + UrlPfad(basis);
  b = b.substr(0, b.rfind('/') + 1);
  return b + href;
}

std::string HrefSchluessel(const std::string& href) {
  const std::string pfad = href.find("://") != std::string::npos ? UrlPfad(href) : href;
  std::string out;
  for (size_t i = 0; i < pfad.size(); ++i) {
    if (pfad[i] == '%' && i + 2 < pfad.size()) {
      const std::string hex = pfad.substr(i + 1, 2);
      char* ende = nullptr;
      const long v = std::strtol(hex.c_str(), &ende, 16);
      // Both characters must be hex digits; otherwise the percent sign stays as ordinary text.
      if (ende == hex.c_str() + 2) {
        out += static_cast<char>(v);
        i += 2;
        continue;
      }
    }
    out += pfad[i];
  }
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

std::string CCaldav::StatusText(int status) {
  switch (status) {
    case 401: return "Der Server hat Benutzername oder Kennwort abgelehnt (HTTP 401).";
    case 403: return "Der Server verweigert den Zugriff (HTTP 403).";
    case 404:
    case 410: return "Den Kalender gibt es auf dem Server nicht (mehr) (HTTP " + std::to_string(status) + ").";
    default: return "Der Server hat mit dem Fehler HTTP " + std::to_string(status) + " geantwortet.";
  }
}

// False means that no answer came at all. An HTTP error status is still true here, and the caller
// has to look at r.Status.
bool CCaldav::Frage(CHttpAnfrage& a, CHttpAntwort& r, std::string& fehler) {
  if (!t_.Sende(a, r)) {
    fehler = r.Fehler.empty() ? "Der Server antwortet nicht." : r.Fehler;
    return false;
  }
  return true;
}

bool CCaldav::FrageListe(CHttpAnfrage& a, CXmlDokument& d, std::string& fehler) {
  CHttpAntwort r;
  if (!Frage(a, r, fehler)) return false;
  if (r.Status != 207) {
    fehler = StatusText(r.Status);
    return false;
  }
  return Multistatus(r, d, fehler);
}

// Finds the calendars in up to three steps: the address itself, the user's principal, the calendar
// home. The first request asks for all of it at once, so a server that names the home right away
// saves the second one. True with an empty list means that the home holds no calendars.
bool CCaldav::Kalender(const std::string& url, std::vector<CKalenderInfo>& kalender, std::string& fehler) {
  kalender.clear();
  CHttpAnfrage a = Anfrage("PROPFIND", url, "0",
                           "<d:propfind xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:prop>"
                           "<d:current-user-principal/><d:resourcetype/><d:displayname/><c:calendar-home-set/>"
                           "</d:prop></d:propfind>");
  CXmlDokument d;
  if (!FrageListe(a, d, fehler)) return false;
  const CXmlElement* response = d.Wurzel.Kind(kDav, "response");
  const auto props = response ? Props(*response) : std::vector<const CXmlElement*>();
  const CXmlElement* typ = Prop(props, kDav, "resourcetype");
  if (typ && typ->Kind(kCal, "calendar")) {
    const CXmlElement* n = Prop(props, kDav, "displayname");
    kalender.push_back({url, n && !Getrimmt(n->Text).empty() ? Getrimmt(n->Text) : LetzterTeil(url)});
    return true;
  }
  std::string home = HrefIn(Prop(props, kCal, "calendar-home-set"));
  if (home.empty()) {
    const std::string principal = HrefIn(Prop(props, kDav, "current-user-principal"));
    if (principal.empty()) {
      fehler = "Unter der Adresse „" + url + "“ findet sich weder ein Kalender noch ein Benutzer des Servers.";
      return false;
    }
    CHttpAnfrage p = Anfrage("PROPFIND", UrlAufloesen(url, principal), "0",
                             "<d:propfind xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:prop>"
                             "<c:calendar-home-set/></d:prop></d:propfind>");
    CXmlDokument pd;
    if (!FrageListe(p, pd, fehler)) return false;
    const CXmlElement* presp = pd.Wurzel.Kind(kDav, "response");
    home = HrefIn(presp ? Prop(Props(*presp), kCal, "calendar-home-set") : nullptr);
    if (home.empty()) {
      fehler = "Der Server nennt für diesen Benutzer keinen Ordner mit Kalendern.";
      return false;
    }
    // Resolved against the principal's URL, because that resource named the home; a relative href
    // would otherwise land in the wrong folder.
    home = UrlAufloesen(p.Url, home);
  } else {
    home = UrlAufloesen(url, home);
  }
  CHttpAnfrage h = Anfrage("PROPFIND", home, "1",
                           "<d:propfind xmlns:d=\"DAV:\"><d:prop><d:resourcetype/><d:displayname/></d:prop></d:propfind>");
  CXmlDokument hd;
  if (!FrageListe(h, hd, fehler)) return false;
  for (const CXmlElement* resp : hd.Wurzel.Alle(kDav, "response")) {
    const auto ps = Props(*resp);
    const CXmlElement* t = Prop(ps, kDav, "resourcetype");
    // A Depth 1 listing also contains the home folder itself and other collections; only what
    // calls itself a calendar is taken.
    if (!t || !t->Kind(kCal, "calendar")) continue;
    const std::string kal = UrlAufloesen(home, HrefIn(resp));
    const CXmlElement* n = Prop(ps, kDav, "displayname");
    kalender.push_back({kal, n && !Getrimmt(n->Text).empty() ? Getrimmt(n->Text) : LetzterTeil(kal)});
  }
  return true;
}

CCaldav::Sync CCaldav::Aenderungen(const std::string& kalender, const std::string& token,
                                   std::vector<CServerObjekt>& objekte, std::string& neuesToken, std::string& fehler) {
  objekte.clear();
  neuesToken.clear();
  // Depth 0 is right although the items are wanted: in this report the sync-level decides how deep
  // it looks.
  CHttpAnfrage a = Anfrage("REPORT", kalender, "0",
                           "<d:sync-collection xmlns:d=\"DAV:\"><d:sync-token>" + XmlEscape(token) +
                               "</d:sync-token><d:sync-level>1</d:sync-level><d:prop><d:getetag/></d:prop>"
                               "</d:sync-collection>");
  CHttpAntwort r;
  if (!Frage(a, r, fehler)) return Sync::kFehler;
  // Here a full listing would not help, as the login, the address or the server itself is at
  // fault. Other refusals, such as 403 or 409, fall through to kTokenAbgelehnt, which leaves
  // `fehler` untouched.
  if (r.Status == 401 || r.Status == 404 || r.Status == 410 || r.Status >= 500) {
    fehler = StatusText(r.Status);
    return Sync::kFehler;
  }
  // 403/409 with valid-sync-token, or a server without the report.
  if (r.Status != 207) return Sync::kTokenAbgelehnt;
  CXmlDokument d;
  if (!Multistatus(r, d, fehler)) return Sync::kFehler;
  Objekte(d, kalender, objekte);
  // Stays empty when the answer names no token.
  if (const CXmlElement* t = d.Wurzel.Kind(kDav, "sync-token")) neuesToken = Getrimmt(t->Text);
  return Sync::kOk;
}

bool CCaldav::Liste(const std::string& kalender, std::vector<CServerObjekt>& objekte, std::string& fehler) {
  objekte.clear();
  // The resource type is requested so that Objekte can leave out sub-collections.
  CHttpAnfrage a = Anfrage("PROPFIND", kalender, "1",
                           "<d:propfind xmlns:d=\"DAV:\"><d:prop><d:getetag/><d:resourcetype/></d:prop></d:propfind>");
  CXmlDokument d;
  if (!FrageListe(a, d, fehler)) return false;
  Objekte(d, kalender, objekte);
  return true;
}

bool CCaldav::Hole(const std::string& kalender, const std::vector<std::string>& hrefs,
                   std::vector<CServerObjekt>& objekte, std::string& fehler) {
  objekte.clear();
  // 600 hrefs make three requests of 250, 250 and 100; an empty list makes none and succeeds. When
  // a later batch fails, the result is false and the items of the earlier ones are still in
  // `objekte`.
  for (size_t start = 0; start < hrefs.size(); start += kHolenJeAnfrage) {
    std::string body =
        "<c:calendar-multiget xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:prop><d:getetag/>"
        "<c:calendar-data/></d:prop>";
    for (size_t i = start; i < hrefs.size() && i < start + kHolenJeAnfrage; ++i)
      body += "<d:href>" + XmlEscape(hrefs[i]) + "</d:href>";
    body += "</c:calendar-multiget>";
    CHttpAnfrage a = Anfrage("REPORT", kalender, "1", body);
    CXmlDokument d;
    if (!FrageListe(a, d, fehler)) return false;
    Objekte(d, kalender, objekte);
  }
  return true;
}

int CCaldav::Sende(const std::string& url, const std::string& text, const std::string& etag, std::string& neuesEtag,
                   std::string& fehler) {
  CHttpAnfrage a;
  a.Methode = "PUT";
  a.Url = url;
  a.Koepfe.push_back({"Content-Type", "text/calendar; charset=utf-8"});
  // The condition protects changes made elsewhere: a new item must not overwrite an existing one,
  // and a change applies only to the version we know. If it does not hold, the server answers 412,
  // which the caller gets as the return value, without a text in `fehler`.
  if (etag.empty()) a.Koepfe.push_back({"If-None-Match", "*"});
  else a.Koepfe.push_back({"If-Match", etag});
  a.Inhalt = text;
  CHttpAntwort r;
  // Cleared before sending, so an old ETag cannot pass for the new one after a failure.
  neuesEtag.clear();
  if (!Frage(a, r, fehler)) return 0;
  if (const std::string* e = r.Kopf("ETag")) neuesEtag = Getrimmt(*e);
  return r.Status;
}

int CCaldav::Loesche(const std::string& url, const std::string& etag, std::string& fehler) {
  CHttpAnfrage a;
  a.Methode = "DELETE";
  a.Url = url;
  // With an ETag the item is deleted only if nobody has changed it since; without one it goes in
  // whatever version.
  if (!etag.empty()) a.Koepfe.push_back({"If-Match", etag});
  CHttpAntwort r;
  if (!Frage(a, r, fehler)) return 0;
  return r.Status;
}
