#pragma once
// What the calendar synchronisation needs from HTTP: one request, one
// answer. The companion sends through libcurl, the program through WinHTTP;
// the protocol and the engine above see only this interface. The password
// lives in the transport and never reaches the engine, its messages or a
// file.
#include <string>
#include <utility>
#include <vector>

using CHttpKoepfe = std::vector<std::pair<std::string, std::string>>;

struct CHttpAnfrage {
  std::string Methode;  // "PROPFIND", "REPORT", "GET", "PUT", "DELETE"
  std::string Url;      // absolute
  CHttpKoepfe Koepfe;
  std::string Inhalt;
};

struct CHttpAntwort {
  int Status = 0;  // 0: no answer (Fehler says why)
  CHttpKoepfe Koepfe;
  std::string Inhalt;
  // The transport's own failure in German (server not reachable, certificate
  // refused, time out); empty when an answer came.
  std::string Fehler;

  // A header by name in any case; null when missing.
  const std::string* Kopf(const char* name) const;
};

class ICaldavTransport {
 public:
  virtual ~ICaldavTransport() = default;
  // Sends the request and waits for the whole answer. False only when no
  // answer came (antwort.Fehler set); an HTTP error status is an answer.
  virtual bool Sende(const CHttpAnfrage& anfrage, CHttpAntwort& antwort) = 0;
};

// Whether the address may carry a password: https always, http only to this
// machine (127.0.0.1, localhost, [::1]). Otherwise false with a German
// message.
bool CaldavUrlErlaubt(const std::string& url, std::string& fehler);

// "https://host:port" of an absolute address; empty when it has none.
std::string UrlUrsprung(const std::string& url);
// The path of an absolute address ("/" when it has none).
std::string UrlPfad(const std::string& url);
// A server's href (absolute, absolute path or relative) against the address
// it answered for.
std::string UrlAufloesen(const std::string& basis, const std::string& href);
// The path with %XX undone and a trailing slash removed, so two spellings
// of one href compare equal.
std::string HrefSchluessel(const std::string& href);
