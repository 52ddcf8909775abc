#pragma once
// CalDAV (RFC 4791) and collection synchronisation (RFC 6578) over an
// ICaldavTransport: finding the calendars, reading what changed, fetching
// items, sending and deleting them. Every failure comes back as a German
// message; nothing here throws or logs.
#include <string>
#include <vector>

#include "calendar/caldav_transport.h"

struct CXmlDokument;

struct CKalenderInfo {
  std::string Url;  // absolute
  std::string Name;  // the display name; the path's last part when it has none
};

// One item as the server lists it.
struct CServerObjekt {
  std::string Href;  // as the server wrote it
  std::string Etag;
  bool Geloescht = false;  // reported gone (404 in a sync answer)
  std::string Text;        // calendar-data, when fetched
};

class CCaldav {
 public:
  explicit CCaldav(ICaldavTransport& transport) : t_(transport) {}

  // The calendars reachable from the address: the address itself when it is
  // a calendar, else those of the user's calendar home (current user
  // principal, calendar-home-set, Depth 1 listing).
  bool Kalender(const std::string& url, std::vector<CKalenderInfo>& kalender, std::string& fehler);

  enum class Sync { kOk, kTokenAbgelehnt, kFehler };
  // sync-collection from `token` (empty: everything). `neuesToken` receives
  // the server's new token. kTokenAbgelehnt when the server refuses the
  // token or the report (the caller then lists the calendar).
  Sync Aenderungen(const std::string& kalender, const std::string& token, std::vector<CServerObjekt>& objekte,
                   std::string& neuesToken, std::string& fehler);
  // Every item of the calendar with its ETag (PROPFIND, Depth 1).
  bool Liste(const std::string& kalender, std::vector<CServerObjekt>& objekte, std::string& fehler);
  // The items' texts and ETags (calendar-multiget, in batches). An href the
  // server no longer has comes back with Geloescht set.
  bool Hole(const std::string& kalender, const std::vector<std::string>& hrefs, std::vector<CServerObjekt>& objekte,
            std::string& fehler);

  // PUT: a new item (`etag` empty: If-None-Match *) or a change (If-Match).
  // Returns the HTTP status (0 with `fehler` when no answer came);
  // `neuesEtag` receives the ETag header when the server sent one.
  int Sende(const std::string& url, const std::string& text, const std::string& etag, std::string& neuesEtag,
            std::string& fehler);
  // DELETE with If-Match (`etag` empty: none). The HTTP status, 0 as above.
  int Loesche(const std::string& url, const std::string& etag, std::string& fehler);

  // German text for an HTTP status that was not expected.
  static std::string StatusText(int status);

 private:
  bool Frage(CHttpAnfrage& a, CHttpAntwort& r, std::string& fehler);
  // A request that must answer 207 with a WebDAV multistatus list.
  bool FrageListe(CHttpAnfrage& a, CXmlDokument& d, std::string& fehler);
  ICaldavTransport& t_;
};
