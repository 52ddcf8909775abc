/*
 * Sends one HTTP request at a time through libcurl and blocks until the answer or an error is
 * there. NeuerCaldavTransport starts the library once per run and hands out a transport that owns
 * its curl handle and a copy of the sign-in data. Each Sende checks the address and sets the
 * options anew, while two callbacks collect headers and body straight into the caller's answer.
 * True means only that an answer came: a status such as 404 is also returned with true and left to
 * the caller.
 */
#include <curl/curl.h>

#include "tools/caldav_netz.h"

namespace {

constexpr long kVerbindenSekunden = 10;
constexpr long kAnfrageSekunden = 60;

// Used for messages only. A port stays in the result, and a text without "://" is returned whole.
std::string Host(const std::string& url) {
  const size_t s = url.find("://");
  if (s == std::string::npos) return url;
  const size_t e = url.find('/', s + 3);
  return url.substr(s + 3, e == std::string::npos ? std::string::npos : e - s - 3);
}

// libcurl may deliver the body in several pieces, so each is appended. Returning anything but the
// size received would abort the transfer.
size_t Schreiben(char* daten, size_t groesse, size_t anzahl, void* ziel) {
  static_cast<std::string*>(ziel)->append(daten, groesse * anzahl);
  return groesse * anzahl;
}

// libcurl calls this once for each header line, with data that has no closing zero. The blank line
// that ends the headers has no colon and is dropped.
size_t Kopf(char* daten, size_t groesse, size_t anzahl, void* ziel) {
  auto* koepfe = static_cast<CHttpKoepfe*>(ziel);
  std::string zeile(daten, groesse * anzahl);
  while (!zeile.empty() && (zeile.back() == '\n' || zeile.back() == '\r')) zeile.pop_back();
  if (zeile.compare(0, 5, "HTTP/") == 0) {
    koepfe->clear();  // an interim answer (100 Continue) before the real one
  } else {
    const size_t c = zeile.find(':');
    if (c != std::string::npos) {
      size_t v = c + 1;
      while (v < zeile.size() && zeile[v] == ' ') ++v;
      koepfe->push_back({zeile.substr(0, c), zeile.substr(v)});
    }
  }
  return groesse * anzahl;
}

class CCurlTransport : public ICaldavTransport {
 public:
  CCurlTransport(const std::string& benutzer, const std::string& passwort)
      : curl_(curl_easy_init()), benutzer_(benutzer), passwort_(passwort) {}
  ~CCurlTransport() override {
    if (curl_) curl_easy_cleanup(curl_);
    // The password does not stay in freed memory.
    for (char& c : passwort_) c = 0;
  }
  // Has to be asked before the first Sende, which uses the handle without testing it.
  bool Bereit() const { return curl_ != nullptr; }

  bool Sende(const CHttpAnfrage& a, CHttpAntwort& r) override {
    r = CHttpAntwort();
    std::string fehler;
    if (!CaldavUrlErlaubt(a.Url, fehler)) {
      r.Fehler = fehler;
      return false;
    }
    // The handle still holds pointers to the previous request's body and answer; the reset drops
    // them before anything new is sent.
    curl_easy_reset(curl_);  // keeps the open connection for the next request
    curl_easy_setopt(curl_, CURLOPT_URL, a.Url.c_str());
    curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect goes back to the caller as the answer, because its target has not passed the
    // address check above.
    curl_easy_setopt(curl_, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, kVerbindenSekunden);
    curl_easy_setopt(curl_, CURLOPT_TIMEOUT, kAnfrageSekunden);
    curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl_, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
    curl_easy_setopt(curl_, CURLOPT_USERNAME, benutzer_.c_str());
    curl_easy_setopt(curl_, CURLOPT_PASSWORD, passwort_.c_str());
    curl_easy_setopt(curl_, CURLOPT_CUSTOMREQUEST, a.Methode.c_str());
    // A PUT with empty content still has to announce a body of length 0; other methods without
    // content are sent without a body.
    if (!a.Inhalt.empty() || a.Methode == "PUT") {
      // libcurl does not copy this data, so it must stay unchanged until curl_easy_perform
      // returns.
      curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, a.Inhalt.data());
      curl_easy_setopt(curl_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(a.Inhalt.size()));
    }
    curl_slist* liste = nullptr;
    for (const auto& k : a.Koepfe) liste = curl_slist_append(liste, (k.first + ": " + k.second).c_str());
    // A header name without a value removes the header libcurl would add itself, and with it the
    // wait for an interim answer before a larger body.
    liste = curl_slist_append(liste, "Expect:");
    curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, liste);
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, Schreiben);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &r.Inhalt);
    curl_easy_setopt(curl_, CURLOPT_HEADERFUNCTION, Kopf);
    curl_easy_setopt(curl_, CURLOPT_HEADERDATA, &r.Koepfe);
    const CURLcode c = curl_easy_perform(curl_);
    curl_slist_free_all(liste);
    // Part of the body may have arrived before the failure, so it is thrown away; status 0 stands
    // for no answer.
    if (c != CURLE_OK) {
      r.Status = 0;
      r.Inhalt.clear();
      r.Fehler = Meldung(c, Host(a.Url));
      return false;
    }
    long status = 0;
    curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status);
    r.Status = static_cast<int>(status);
    return true;
  }

 private:
  static std::string Meldung(CURLcode c, const std::string& host) {
    switch (c) {
      case CURLE_COULDNT_RESOLVE_HOST:
      case CURLE_COULDNT_RESOLVE_PROXY:
      case CURLE_COULDNT_CONNECT:
        return "Der Server „" + host + "“ ist nicht erreichbar. Stimmt die Adresse, und besteht eine Verbindung zum Netz?";
      case CURLE_OPERATION_TIMEDOUT:
        return "Der Server „" + host + "“ antwortet nicht rechtzeitig; der Abgleich wurde abgebrochen.";
      case CURLE_PEER_FAILED_VERIFICATION:
      case CURLE_SSL_CACERT_BADFILE:
      case CURLE_SSL_CERTPROBLEM:
      case CURLE_SSL_CONNECT_ERROR:
      case CURLE_SSL_ISSUER_ERROR:
        return "Das Zertifikat des Servers „" + host +
               "“ wurde abgelehnt; die Verbindung ist nicht sicher und wurde nicht aufgebaut.";
      default:
        return "Die Verbindung zum Server „" + host + "“ ist abgebrochen (" + curl_easy_strerror(c) + ").";
    }
  }

  CURL* curl_;
  std::string benutzer_;
  std::string passwort_;
};

}  // namespace

std::unique_ptr<ICaldavTransport> NeuerCaldavTransport(const std::string& benutzer, const std::string& passwort,
                                                       std::string& fehler) {
  // Runs at the first call only; a failed start is remembered, and every later call fails with the
  // same message.
  static const bool bereit = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  std::unique_ptr<CCurlTransport> t;
  if (bereit) t.reset(new CCurlTransport(benutzer, passwort));
  if (!t || !t->Bereit()) {
    fehler = "Die Netzbibliothek konnte nicht gestartet werden.";
    return nullptr;
  }
  return t;
}
