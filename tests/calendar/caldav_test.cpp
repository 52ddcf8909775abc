// The synchronisation's merge, state file and the exact sequences a real
// server cannot be made to show on demand (412 between read and write, a
// server that rewrites what it gets), over an in-process fake server.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "calendar/caldav_objekte.h"
#include "calendar/caldav_stand.h"
#include "calendar/caldav_sync.h"
#include "calendar/caldav_transport.h"
#include "calendar/ical_text.h"
#include "calendar/ical_zeit.h"
#include "calendar/ics_austausch.h"
#include "calendar/xml_leser.h"
#include "platform/clock.h"
#include "platform/local_zone.h"
#include "tests/support/test_support.h"

namespace {

// The path part, /anna/k/, must match the prefix that Lege uses for its keys. Nothing is contacted
// at this address, because requests end in the fake server.
const char kKalender[] = "http://127.0.0.1:5232/anna/k/";

platform::LocalZone Berlin() {
  platform::LocalZone z;
  z.name = "Europe/Berlin";
  return z;
}

// Adds the frame around one or more components. The inner text has to bring its own closing line
// break, or END:VCALENDAR would stick to its last line.
std::string Kal(const std::string& innen) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//DE\r\n" + innen + "END:VCALENDAR\r\n";
}

// Gives the property from the first component of that name that has it, looking only at direct
// children of the first calendar. An unreadable text gives "?", so it cannot be mistaken for a
// missing property, which gives an empty string.
std::string Wert(const std::string& ics, const char* komponente, const char* name) {
  CIcalDatei d;
  if (!LeseIcal(ics, d)) return "?";
  for (const CIcalKomponente& k : d.Kalender[0].Kinder)
    if (k.Name == komponente)
      if (const CIcalEigenschaft* e = k.Finde(name)) return e->Wert;
  return std::string();
}

// Holds items by path and answers as a CalDAV server does, in memory.
class FakeServer : public ICaldavTransport {
 public:
  struct Objekt {
    std::string etag, text;
  };
  // Keyed by path, as in /anna/k/t1.ics. Tests also change entries here directly to play another
  // client; they must then set a different etag themselves.
  std::map<std::string, Objekt> objekte;
  std::vector<std::string> log;  // "METHOD path [condition] -> status"
  // Runs before a PUT is answered (another client changing the item).
  std::function<void(const std::string& pfad)> vorPut;
  // Changes what a PUT stores, as some servers do.
  std::function<std::string(const std::string&)> umschreiben;

  // Stores an item without a log entry, so a prepared item does not show up among the client's
  // requests.
  void Lege(const std::string& name, const std::string& text) { objekte["/anna/k/" + name] = {NeuesEtag(), text}; }

  // Works out the status by method and returns true in all branches: a broken connection is not
  // played, only HTTP statuses such as 412 or 404.
  bool Sende(const CHttpAnfrage& a, CHttpAntwort& r) override {
    const std::string pfad = UrlPfad(a.Url);
    std::string bedingung;
    for (const auto& k : a.Koepfe)
      if (k.first == "If-Match" || k.first == "If-None-Match") bedingung = k.first + " " + k.second;
    // Answers with the full list of etags instead of the changes since a token. A deleted item is
    // recognised by its absence from the list.
    if (a.Methode == "REPORT" && a.Inhalt.find("sync-collection") != std::string::npos) {
      r.Status = 207;
      r.Inhalt = Liste(false, {});
    } else if (a.Methode == "REPORT") {
      // This REPORT asks for the texts of named items. The paths come from the href elements of
      // the request and must equal the stored keys character for character.
      CXmlDokument d;
      std::vector<std::string> hrefs;
      if (LeseXml(a.Inhalt, d))
        for (const CXmlElement* h : d.Wurzel.Alle("DAV:", "href")) hrefs.push_back(h->Text);
      r.Status = 207;
      r.Inhalt = Liste(true, hrefs);
    } else if (a.Methode == "PUT") {
      // The hook has to run before the lookup. Only then do the condition check and the choice
      // between 201 and 204 see what the other client has just done.
      if (vorPut) vorPut(pfad);
      const auto it = objekte.find(pfad);
      const bool da = it != objekte.end();
      // Refuses creation when the item exists, and replacement when it is gone or its etag
      // differs. With a stored etag "e1" the header must read If-Match "e1" including the quotes.
      // A PUT without either condition is stored.
      if ((bedingung == "If-None-Match *" && da) ||
          (bedingung.compare(0, 8, "If-Match") == 0 && (!da || "If-Match " + it->second.etag != bedingung))) {
        r.Status = 412;
      } else {
        objekte[pfad] = {NeuesEtag(), umschreiben ? umschreiben(a.Inhalt) : a.Inhalt};
        r.Status = da ? 204 : 201;
        // A server that changed the text sends no ETag, since the etag would belong to a text the
        // client has never seen. The client has to find out by reading.
        if (!umschreiben) r.Koepfe.push_back({"ETag", objekte[pfad].etag});
      }
    } else if (a.Methode == "DELETE") {
      // erase returns the number of items removed, so a path that does not exist turns into 404.
      r.Status = objekte.erase(pfad) ? 204 : 404;
    } else {
      r.Status = 207;
      r.Inhalt = Liste(false, {});
    }
    // Written last so that the line ends with the final status; a test reads its last three
    // characters.
    log.push_back(a.Methode + " " + pfad + (bedingung.empty() ? "" : " " + bedingung) + " -> " + std::to_string(r.Status));
    return true;
  }

  // The methods with their conditions and answers, without the reads.
  std::vector<std::string> Schreibvorgaenge() const {
    std::vector<std::string> out;
    for (const std::string& l : log)
      if (l.compare(0, 3, "PUT") == 0 || l.compare(0, 6, "DELETE") == 0) out.push_back(l);
    return out;
  }

 private:
  // The quotes belong to the value. The counter goes up with each call, so storing the same text
  // again still gives a new etag.
  std::string NeuesEtag() { return "\"e" + std::to_string(++zaehler_) + "\""; }
  // With mitText only the paths in nur are listed, each with its text; without it nur is ignored
  // and all items appear with etags alone. A requested path that does not exist is simply left out
  // of the answer.
  std::string Liste(bool mitText, const std::vector<std::string>& nur) {
    std::string x = "<d:multistatus xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\">";
    for (const auto& o : objekte) {
      if (mitText) {
        bool gewollt = false;
        for (const std::string& h : nur) gewollt = gewollt || h == o.first;
        if (!gewollt) continue;
      }
      x += "<d:response><d:href>" + XmlEscape(o.first) + "</d:href><d:propstat><d:prop><d:getetag>" +
           XmlEscape(o.second.etag) + "</d:getetag>";
      if (mitText) x += "<c:calendar-data>" + XmlEscape(o.second.text) + "</c:calendar-data>";
      x += "</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>";
    }
    // The token follows the counter, so a test that overwrites an etag by hand leaves the token as
    // it was. Such a change shows through the etag alone.
    return x + "<d:sync-token>t" + std::to_string(zaehler_) + "</d:sync-token></d:multistatus>";
  }
  int zaehler_ = 0;
};

class CaldavTest : public DataFolderTest {
 protected:
  // Runs one synchronisation and keeps its success in ok_, which the tests assert before they rely
  // on the report.
  CSyncBericht Sync() {
    CSyncBericht b;
    ok_ = SynchronisiereKalender(server_, kKalender, b);
    return b;
  }
  // Stands for an edit by the user: importing a UID that was synchronised before changes that
  // entry. The assertion ends only this helper, not the calling test.
  void Importiere(const std::string& text) {
    CIcsImportBericht b;
    ASSERT_TRUE(ImportiereIcs(text, b)) << IcsBerichtText(b);
  }
  // SUMMARY -> count of the local entries.
  std::map<std::string, int> Lokal() {
    std::string text;
    EXPECT_TRUE(ExportiereIcs(CIcsExportAuswahl(), text));
    std::map<std::string, int> out;
    CIcalDatei d;
    LeseIcal(text, d);
    for (const CIcalKomponente& k : d.Kalender[0].Kinder)
      if (const CIcalEigenschaft* s = k.Finde("SUMMARY")) ++out[IcalTextWert(s->Wert)];
    return out;
  }
  // The clock stands at 1 December 2026, before the events of January 2027 that the
  // synchronisation tests use.
  platform::ScopedClock clock_{LocalTimeAt(1, 12, 2026, 9, 0)};
  platform::ScopedZone zone_{Berlin()};
  FakeServer server_;
  bool ok_ = false;
};

// Holds what a server item may carry beyond the local data: an attendee, a foreign property and an
// audio alarm. It is a bare component and needs Kal around it.
const std::string kTreffen =
    "BEGIN:VEVENT\r\nUID:t1@x\r\nDTSTAMP:20261101T000000Z\r\nDTSTART:20270105T090000Z\r\n"
    "DTEND:20270105T100000Z\r\nSUMMARY:Treffen\r\nLOCATION:Raum 3\r\nATTENDEE:mailto:b@example.org\r\n"
    "X-ANDERES:bleibt\r\nBEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER:-PT5M\r\nEND:VALARM\r\nEND:VEVENT\r\n";

TEST(CaldavMischen, KeepsWhatTheCalendarDoesNotStore) {
  // The local version has moved by a day, has a new title and a different alarm. It has no
  // LOCATION; the place appears in brackets after the title, as the local entry shows it.
  const std::string lokal = Kal(
      "BEGIN:VEVENT\r\nUID:t1@x\r\nDTSTAMP:20261201T000000Z\r\nDTSTART:20270106T090000Z\r\nDTEND:20270106T100000Z\r\n"
      "SUMMARY:Treffen neu (Raum 3)\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\nEND:VEVENT\r\n");
  const std::string m = MischeObjekt(Kal(kTreffen), lokal);
  EXPECT_EQ(Wert(m, "VEVENT", "SUMMARY"), "Treffen neu");  // the location's appendix taken off again
  EXPECT_EQ(Wert(m, "VEVENT", "DTSTART"), "20270106T090000Z");
  EXPECT_EQ(Wert(m, "VEVENT", "DTSTAMP"), "20261201T000000Z");
  EXPECT_EQ(Wert(m, "VEVENT", "LOCATION"), "Raum 3");
  EXPECT_EQ(Wert(m, "VEVENT", "ATTENDEE"), "mailto:b@example.org");
  EXPECT_EQ(Wert(m, "VEVENT", "X-ANDERES"), "bleibt");
  EXPECT_EQ(m.find("ACTION:AUDIO"), std::string::npos) << m;  // alarms are ours
  EXPECT_NE(m.find("TRIGGER:-PT15M"), std::string::npos) << m;
  EXPECT_EQ(Wert(m, "VCALENDAR", "PRODID"), "");
  // PRODID stands on the calendar itself, which Wert does not search, so the raw text is searched.
  EXPECT_NE(m.find("PRODID:-//Test//DE"), std::string::npos) << m;
  // An unreadable server text: ours goes as it is.
  EXPECT_EQ(MischeObjekt("kaputt", lokal), lokal);
}

// The first part varies a single task line by line against the same server text; the second merges
// a weekly series with changed occurrences.
TEST(CaldavMischen, TasksAndOccurrences) {
  const std::string server = Kal(
      "BEGIN:VTODO\r\nUID:a@x\r\nSUMMARY:Steuer\r\nDESCRIPTION:Belege sammeln und dann alles einreichen\r\n"
      "PRIORITY:5\r\nSTATUS:COMPLETED\r\nCOMPLETED:20261120T100000Z\r\nPERCENT-COMPLETE:100\r\nEND:VTODO\r\n");
  struct Fall {
    const char* name;
    std::string lokal;
    const char* feld;
    const char* erwartet;
  };
  // The first case holds the least obvious rule: a local note that is only the beginning of the
  // server's note counts as cut, not as edited, and the longer text stays. A missing local
  // PRIORITY likewise leaves the server's 5 alone, while an explicit 1 replaces it.
  const Fall faelle[] = {
      {"cut note keeps the whole", "DESCRIPTION:Belege sammeln\r\nSTATUS:COMPLETED\r\n", "DESCRIPTION",
       "Belege sammeln und dann alles einreichen"},
      {"changed note replaces", "DESCRIPTION:Anders\r\nSTATUS:COMPLETED\r\n", "DESCRIPTION", "Anders"},
      {"medium priority stays", "STATUS:COMPLETED\r\n", "PRIORITY", "5"},
      {"important replaces", "PRIORITY:1\r\nSTATUS:COMPLETED\r\n", "PRIORITY", "1"},
      {"completed time stays while done", "STATUS:COMPLETED\r\n", "COMPLETED", "20261120T100000Z"},
      {"opened again drops it", "STATUS:NEEDS-ACTION\r\n", "COMPLETED", ""},
      {"other properties stay", "STATUS:NEEDS-ACTION\r\n", "PERCENT-COMPLETE", "100"},
  };
  for (const Fall& f : faelle) {
    const std::string m = MischeObjekt(server, Kal("BEGIN:VTODO\r\nUID:a@x\r\nSUMMARY:Steuer\r\n" + f.lokal + "END:VTODO\r\n"));
    // An expected empty string means that the property is absent from the merged task, as with
    // COMPLETED after the task is opened again.
    EXPECT_EQ(Wert(m, "VTODO", f.feld), f.erwartet) << f.name << "\n" << m;
  }
  // A changed occurrence the server has and we no longer: gone; ours matched by its date.
  const std::string serie = Kal(
      "BEGIN:VEVENT\r\nUID:s@x\r\nDTSTART:20270104T170000Z\r\nRRULE:FREQ=WEEKLY\r\nSUMMARY:Sport\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:s@x\r\nRECURRENCE-ID:20270111T170000Z\r\nDTSTART:20270111T190000Z\r\nSUMMARY:Sport spät\r\n"
      "LOCATION:Halle\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:s@x\r\nRECURRENCE-ID:20270118T170000Z\r\nDTSTART:20270118T190000Z\r\nSUMMARY:Weg\r\nEND:VEVENT\r\n");
  // Berlin is one hour ahead of UTC in January, so 18:00 with TZID is the same moment as 17:00Z.
  // The occurrence of 11 January is therefore matched and keeps its LOCATION, while that of 18
  // January has no counterpart and is dropped.
  const std::string m = MischeObjekt(serie, Kal(
      "BEGIN:VEVENT\r\nUID:s@x\r\nDTSTART:20270104T170000Z\r\nRRULE:FREQ=WEEKLY\r\nSUMMARY:Sport\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nUID:s@x\r\nRECURRENCE-ID;TZID=Europe/Berlin:20270111T180000\r\nDTSTART:20270111T200000Z\r\n"
      "SUMMARY:Sport später\r\nEND:VEVENT\r\n"));
  EXPECT_EQ(m.find("Weg"), std::string::npos) << m;
  EXPECT_NE(m.find("LOCATION:Halle"), std::string::npos) << m;
  EXPECT_NE(m.find("SUMMARY:Sport später"), std::string::npos) << m;
}

TEST(CaldavStand, ReadsBackWhatItWrote) {
  CSyncStand s;
  s.Url = "https://example.org/dav/k/";
  s.Token = "http://x/sync/7";
  // The values contain tabs, line breaks, quotes and a backslash on purpose: characters that would
  // tear a text format apart if they were written unescaped.
  s.Objekte.push_back({"/k/a\tb.ics", "\"e\\1\"", "uid\nmit Umbruch", 0, 17, "00ff", "BEGIN:X\r\nende\nobjekt\t\r\n"});
  s.Objekte.push_back({"/k/c.ics", "", "", -1, 0, "", ""});
  const std::string text = SchreibeSyncStand(s);
  CSyncStand wieder;
  std::string fehler;
  ASSERT_TRUE(LeseSyncStand(text, wieder, fehler)) << fehler;
  // Comparing the rewritten text also covers the fields that are not checked one by one below.
  EXPECT_EQ(SchreibeSyncStand(wieder), text);
  ASSERT_EQ(wieder.Objekte.size(), 2u);
  EXPECT_EQ(wieder.Objekte[0].Href, "/k/a\tb.ics");
  EXPECT_EQ(wieder.Objekte[0].Uid, "uid\nmit Umbruch");
  EXPECT_EQ(wieder.Objekte[0].Text, "BEGIN:X\r\nende\nobjekt\t\r\n");
  EXPECT_EQ(wieder.Objekte[0].Nummer, 17);
  EXPECT_EQ(wieder.Objekte[1].Art, -1);
  // Cut anywhere, it is refused rather than read half.
  for (size_t laenge : {size_t(0), size_t(10), text.size() / 2, text.size() - 5}) {
    EXPECT_FALSE(LeseSyncStand(text.substr(0, laenge), wieder, fehler)) << laenge;
    EXPECT_TRUE(wieder.Objekte.empty());
  }
}

TEST(CaldavAdressen, OnlyHttpsOrThisMachine) {
  struct Fall {
    const char* url;
    bool erlaubt;
  };
  const Fall faelle[] = {
      {"https://cloud.example.org/remote.php/dav/", true}, {"HTTPS://x/", true},
      {"http://127.0.0.1:5232/", true},                   {"http://localhost/dav/", true},
      {"http://[::1]:8080/", true},                       {"http://example.org/", false},
      {"http://127.0.0.1.example.org/", false},           {"http://localhost@evil.example/", false},
      {"ftp://x/", false},                                {"", false},
  };
  for (const Fall& f : faelle) {
    std::string fehler;
    EXPECT_EQ(CaldavUrlErlaubt(f.url, fehler), f.erlaubt) << f.url;
    // An error text is set exactly when the address is refused.
    EXPECT_EQ(fehler.empty(), f.erlaubt) << f.url;
  }
  // A path with a leading slash replaces the whole path and keeps host and port; a plain name is
  // added to the directory.
  EXPECT_EQ(UrlAufloesen("https://h:1/a/b/", "/c/d.ics"), "https://h:1/c/d.ics");
  EXPECT_EQ(UrlAufloesen("https://h/a/b/", "d.ics"), "https://h/a/b/d.ics");
  // %40 is the encoded @. A full URL and a bare path must give the same key, since a server may
  // answer with either form.
  EXPECT_EQ(HrefSchluessel("https://h/a/x%40y.ics"), HrefSchluessel("/a/x@y.ics"));
}

TEST_F(CaldavTest, A412BetweenReadAndWriteReadsAgainAndMergesOntoTheNewText) {
  server_.Lege("t1.ics", Kal(kTreffen));
  EXPECT_EQ(Sync().Geladen, 1);
  ASSERT_TRUE(ok_);
  Importiere(Kal("BEGIN:VEVENT\r\nUID:t1@x\r\nDTSTART:20270105T090000Z\r\nDTEND:20270105T100000Z\r\n"
                 "SUMMARY:Treffen hier (Raum 3)\r\nEND:VEVENT\r\n"));
  // Another client adds a description just before our PUT.
  server_.vorPut = [this](const std::string& pfad) {
    server_.vorPut = nullptr;
    std::string& t = server_.objekte[pfad].text;
    // The first END:VEVENT closes the event; the alarm before it ends with END:VALARM.
    t.insert(t.find("END:VEVENT"), "DESCRIPTION:Agenda folgt\r\n");
    server_.objekte[pfad].etag = "\"anders\"";
  };
  // Drops the requests of the first run, so the two writes counted below belong to the second run
  // alone.
  server_.log.clear();
  const CSyncBericht b = Sync();
  ASSERT_TRUE(ok_) << b.Fehler;
  EXPECT_EQ(b.Hochgeladen, 1);
  const auto schreiben = server_.Schreibvorgaenge();
  // The first PUT fails on the old etag and the second carries the new one. The report still
  // counts a single upload.
  ASSERT_EQ(schreiben.size(), 2u);
  EXPECT_EQ(schreiben[0].substr(schreiben[0].size() - 3), "412");
  EXPECT_NE(schreiben[1].find("If-Match \"anders\""), std::string::npos) << schreiben[1];
  const std::string& t = server_.objekte["/anna/k/t1.ics"].text;
  // The merge has to start from the text read after the 412: a merge onto the older text would
  // lose the other client's description.
  EXPECT_EQ(Wert(t, "VEVENT", "DESCRIPTION"), "Agenda folgt");
  EXPECT_EQ(Wert(t, "VEVENT", "LOCATION"), "Raum 3");
  EXPECT_EQ(Wert(t, "VEVENT", "SUMMARY"), "Treffen hier");
  EXPECT_EQ(Wert(t, "VEVENT", "ATTENDEE"), "mailto:b@example.org");
}

TEST_F(CaldavTest, AServerThatRewritesWhatItGetsStartsNoExchange) {
  // Changes what is stored, and so also makes the server leave out the ETag in its answer to a
  // PUT.
  server_.umschreiben = [](const std::string& text) {
    std::string t = text;
    t.insert(t.find("END:VEVENT"), "X-SERVER:umgeschrieben\r\nSEQUENCE:3\r\n");
    return t;
  };
  Importiere(Kal("BEGIN:VEVENT\r\nUID:h1@x\r\nDTSTART:20270105T090000Z\r\nSUMMARY:Von hier\r\nEND:VEVENT\r\n"));
  CSyncBericht b = Sync();
  ASSERT_TRUE(ok_) << b.Fehler;
  EXPECT_EQ(b.Hochgeladen, 1);
  // Neither the added lines nor the new etag may count as a change on either side. The second
  // round checks the state that the first quiet run left behind.
  for (int lauf = 0; lauf < 2; ++lauf) {
    server_.log.clear();
    b = Sync();
    ASSERT_TRUE(ok_) << b.Fehler;
    EXPECT_EQ(b.Hochgeladen + b.Geladen + b.Geloescht, 0) << lauf;
    EXPECT_TRUE(server_.Schreibvorgaenge().empty()) << lauf;
  }
  EXPECT_EQ(Lokal(), (std::map<std::string, int>{{"Von hier", 1}}));
}

TEST_F(CaldavTest, ChangedOnBothSidesKeepsBoth) {
  server_.Lege("t1.ics", Kal(kTreffen));
  Sync();
  ASSERT_TRUE(ok_);
  Importiere(Kal("BEGIN:VEVENT\r\nUID:t1@x\r\nDTSTART:20270105T090000Z\r\nDTEND:20270105T100000Z\r\n"
                 "SUMMARY:Hier\r\nEND:VEVENT\r\n"));
  std::string& t = server_.objekte["/anna/k/t1.ics"].text;
  // 15 is the length of SUMMARY:Treffen, so exactly the title is replaced.
  t.replace(t.find("SUMMARY:Treffen"), 15, "SUMMARY:Dort");
  server_.objekte["/anna/k/t1.ics"].etag = "\"dort\"";
  const CSyncBericht b = Sync();
  ASSERT_TRUE(ok_) << b.Fehler;
  EXPECT_EQ(b.Konflikte, 1);
  // The server's version takes over the entry, and the local one survives as a new entry with a
  // prefix. The place in brackets comes from the server's LOCATION.
  EXPECT_EQ(Lokal(), (std::map<std::string, int>{{"Dort (Raum 3)", 1}, {"Konflikt: Hier", 1}}));
  EXPECT_EQ(server_.objekte.size(), 2u);  // the copy went up
  EXPECT_EQ(Wert(server_.objekte["/anna/k/t1.ics"].text, "VEVENT", "SUMMARY"), "Dort");
  // The report's line names it.
  bool genannt = false;
  for (const std::string& h : b.Hinweise) genannt = genannt || h.find("Konflikt: Hier") != std::string::npos;
  EXPECT_TRUE(genannt);
  EXPECT_NE(SyncBerichtText(b).find("Konflikte 1\n"), std::string::npos);
}

}  // namespace
