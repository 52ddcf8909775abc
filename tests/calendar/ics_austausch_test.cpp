/*
 * Runs the import and export of iCalendar texts against real record files in a test data folder,
 * with the clock and the local zone fixed. An import stores a text's entries and returns a report;
 * Gespeichert reads the files back as one line per entry, and the tests compare those lines with
 * the report's counts and hints. The export tests go the other way and feed the exported text back
 * in. The folder remembers what was imported, so a repeated import finds its entries again until
 * the data files are removed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "calendar/aufgabe.h"
#include "calendar/data_files.h"
#include "calendar/gruppen_tabelle.h"
#include "calendar/ical_text.h"
#include "calendar/ics_austausch.h"
#include "calendar/serie.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "platform/clock.h"
#include "platform/local_zone.h"
#include "storage/record_file.h"
#include "tests/support/record_fixtures.h"
#include "tests/support/test_support.h"

namespace {

// Binary mode keeps the CRLF line ends as they are in the file. The name is appended directly, so
// the LUMIDAR_ICS_FIXTURES path must end in a separator. A file that cannot be opened fails the
// test and gives an empty text.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(LUMIDAR_ICS_FIXTURES) + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

platform::LocalZone Berlin() {
  platform::LocalZone z;
  z.name = "Europe/Berlin";
  return z;
}

std::string Zeit(const CZeit& z) { return z.IsNone() ? "--" : Hm(z); }

// Every stored entry as one line, in file order.
std::vector<std::string> Gespeichert() {
  std::vector<std::string> out;
  CAusnahmen ausnahmen;
  // The exceptions are loaded before the pass, because each series looks up its own by record
  // number while its line is built.
  EXPECT_TRUE(ausnahmen.Load());
  CRecordPass termine(TerminFile());
  CTermin t;
  while (termine.Next(t)) {
    // A whole-day entry shows its first and last day. A timed one shows its times but not its end
    // date, so a wrong end date would not appear in the line.
    std::string s = "T " + t.Beginn.Format() + (t.Ganztags ? "-" + t.Ende.Format() : " " + Zeit(t.BeginnZeit) + "-" + Zeit(t.EndeZeit)) +
                    " " + t.GetText();
    if (t.Gruppe) s += " g" + std::to_string(t.Gruppe);
    if (t.Erledigt) s += " erledigt";
    if (!t.Erinnerung.IsEmpty()) s += " R " + t.Erinnerung.Format() + " " + Zeit(t.ErinnerungZeit);
    CSerienDaten d;
    // LeseSerie is false for a single appointment, whose line then ends here. For a series the
    // rule follows, then its exceptions: "ohne" for a deleted occurrence, "ersetzt" for one
    // replaced by an appointment of its own.
    if (LeseSerie(t, d)) {
      s += " " + RegelAlsRRule(d.Regel);
      ausnahmen.ForEachOf(t.Nummer, [&](const CSerienAusnahme& a) {
        s += a.Geloescht ? " ohne " + a.Datum.Format() : a.Ersatz ? " ersetzt " + a.Datum.Format() : "";
      });
    }
    out.push_back(s);
  }
  CRecordPass aufgaben(AufgabenFile());
  CAufgabe a;
  while (aufgaben.Next(a)) {
    out.push_back("A " + a.GetName() + " | " + a.GetNotiz() + " | ab " + a.AnzeigenAb.Format() + " bis " +
                  a.ErledigenBis.Format() + (a.Wichtig ? " wichtig" : "") + (a.Erledigt ? " erledigt" : ""));
  }
  CRecordPass days(DaysFile());
  CSpezialDay s;
  while (days.Next(s)) {
    out.push_back("S " + s.GetName() + " " + SpezialDayArtName(s.Typ) + " " + s.Datum.Format() +
                  (s.Erinnerung.IsEmpty() ? "" : " R " + s.Erinnerung.Format()));
  }
  return out;
}

class IcsTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // Groups 0-4 by default: Normal, Wichtig, Privat, Geschäftlich, Geburtstage.
  }
  // The result of the call is kept in ok_, apart from the report's Fehler. Both can be true at
  // once: a damaged file is reported as faulty while its good entries are stored.
  CIcsImportBericht Importiere(const std::string& text) {
    CIcsImportBericht b;
    ok_ = ImportiereIcs(text, b);
    return b;
  }
  // The window named in the google.ics hint, 01.12.2026 to 01.12.2028, begins on this day, so
  // another clock would change the expected dates.
  platform::ScopedClock clock_{LocalTimeAt(1, 12, 2026, 9, 0)};
  platform::ScopedZone zone_{Berlin()};
  bool ok_ = false;
};

// What the common calendar programs write, each file imported into an
// empty folder: what is stored and what the report says.
TEST_F(IcsTest, FilesOfOtherProgramsImportRight) {
  struct Fall {
    const char* datei;
    std::vector<std::string> gespeichert;
    std::vector<std::string> hinweise;
    int neu;
  };
  // The last weekday of each month from January 2027 to November 2028, 23 dates in all. January
  // 2027 ends on a Sunday, so its entry is Friday the 29th. The rule asks for 30, but the rest
  // fall after the window.
  std::vector<std::string> abschluss;
  for (const char* d : {"29.01.2027", "26.02.2027", "31.03.2027", "30.04.2027", "31.05.2027", "30.06.2027", "30.07.2027",
                        "31.08.2027", "30.09.2027", "29.10.2027", "30.11.2027", "31.12.2027", "31.01.2028", "29.02.2028",
                        "31.03.2028", "28.04.2028", "31.05.2028", "30.06.2028", "31.07.2028", "31.08.2028", "29.09.2028",
                        "31.10.2028", "30.11.2028"})
    abschluss.push_back(std::string("T ") + d + " 15:00-16:00 Monatsabschluss");
  std::vector<std::string> google = {
      "T 05.01.2027 09:00-10:00 Zahnarzt Kontrolle bei Frau Dr. Müller-Lüdenscheidt (Praxis Dr. Weber) R 05.01.2027 08:30",
      "T 24.12.2026-24.12.2026 Heiligabend bei den Eltern",
      "T 28.12.2026-01.01.2027 Skiurlaub g2",
      "T 11.01.2027 18:00-20:00 Chorprobe FREQ=WEEKLY;BYDAY=MO;UNTIL=20270308 ohne 25.01.2027 ersetzt 01.02.2027",
      "T 01.02.2027 19:00-20:30 Chorprobe (verlegt)"};
  google.insert(google.end(), abschluss.begin(), abschluss.end());
  // Special days stand last because Gespeichert reads their file last. The list now has 5 + 23 + 1
  // = 29 lines while only 28 count as new: the moved rehearsal belongs to its series and is not
  // counted by itself.
  google.push_back("S Oma Erna Geburtstag 12.04.1985");
  // Hints are compared word for word, including the line number within the imported file. The
  // wedding day keeps its original year 2010, while its reminder is set for the coming one:
  // 29.05.2027 is seven days before 05.06.2027.
  const Fall faelle[] = {
      {"google.ics", google,
       {"Zeile 79: Die Wiederholungsregel „FREQ=MONTHLY;COUNT=30;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1“ kann der Kalender "
        "nicht als Serie speichern; übernommen sind 23 einzelne Termine vom 01.12.2026 bis 01.12.2028."},
       28},
      {"outlook.ics",
       {"T 12.01.2027 10:00-11:30 Teamrunde Vertrieb (Raum 4.12) g3 R 12.01.2027 09:45 FREQ=MONTHLY;BYDAY=2TU;UNTIL=20271231",
        "T 18.06.2027-18.06.2027 Betriebsausflug", "T 02.07.2027-02.07.2027 Inventur"},
       {"Zeile 45: Zur Kategorie „Ausflug“ gibt es keine Gruppe dieses Namens; der Termin steht in der Gruppe „Normal“."},
       3},
      {"windows.ics",
       {"T 15.03.2027 14:00-15:00 Telefonat Paris", "T 20.04.2027 15:00-17:00 Call New York",
        "T 10.05.2027 07:30-08:00 Frühstück (schwebend)", "T 01.03.2027-01.03.2027 Ganzer Tag ohne VALUE",
        "T 01.06.2027 12:00-13:00 Unbekannte Zone", "T 04.07.2027-04.07.2027 Datum mit TZID"},
       {"Zeile 35: Die Zeitzone „Mars/Olympus“ ist nicht bekannt; ihre Zeiten gelten als Ortszeit."},
       6},
      {"apple.ics",
       {"T 20.03.2027 20:00-22:30 Konzert R 20.03.2027 19:30",
        "A Steuererklärung abgeben |  | ab  bis 31.05.2027 wichtig",
        "A Fenster putzen | Küche – Wohnzimmer, Bad | ab 01.04.2027 bis 09.04.2027 erledigt",
        "A Reifenwechsel Winter ? Sommer |  | ab  bis 15.04.2027",
        "S Hochzeitstag Meier Hochzeitstag 05.06.2010 R 29.05.2027"},
       {"Zeile 41: Im Text „Reifenwechsel Winter → Sommer“ stehen Zeichen, die der Kalender nicht speichern kann (→); "
        "sie wurden durch „?“ ersetzt."},
       5},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.datei);
    // SetUp runs once for all four files, so the folder has to be emptied in the loop, or entries
    // of the file before would show up in the next list. The result of std::remove is ignored,
    // since a file may not exist yet.
    for (const char* name : {"termin.dat", "aufgaben.dat", "days.dat", "ausnahmen.dat", "icsuid.dat"})
      std::remove(DataFile(name).c_str());
    const CIcsImportBericht b = Importiere(Fixture(f.datei));
    EXPECT_TRUE(ok_);
    EXPECT_FALSE(b.Fehler);
    EXPECT_EQ(b.Neu, f.neu);
    EXPECT_EQ(b.Uebersprungen, 0);
    EXPECT_EQ(b.Hinweise, f.hinweise);
    EXPECT_EQ(Gespeichert(), f.gespeichert);
  }
}

TEST_F(IcsTest, ABrokenComponentStoresNothingOfItAndIsReported) {
  // The three skipped events fail in different ways: an invalid date, a line that does not parse,
  // and a file that ends inside the component. The two good events are stored all the same.
  const CIcsImportBericht b = Importiere(Fixture("damaged.ics"));
  EXPECT_TRUE(ok_);
  EXPECT_TRUE(b.Fehler);
  EXPECT_EQ(b.Neu, 2);
  EXPECT_EQ(b.Uebersprungen, 3);
  EXPECT_EQ(Gespeichert(), (std::vector<std::string>{"T 05.01.2027-05.01.2027 Vorher", "T 08.01.2027-08.01.2027 Nachher"}));
  EXPECT_EQ(b.Hinweise,
            (std::vector<std::string>{
                "Zeile 9: DTSTART ist kein gültiges Datum. Der Termin wurde nicht übernommen.",
                "Zeile 18: Die Zeile ist keine gültige iCalendar-Zeile. Die Komponente VEVENT aus Zeile 14 wurde nicht übernommen.",
                "Zeile 31: Die Datei endet, bevor die Komponente VEVENT aus Zeile 28 endet. Die Komponente VEVENT aus Zeile 28 "
                "wurde nicht übernommen."}));
  // The length counts bytes: the line has 53 characters, and its three umlauts take two bytes each
  // in UTF-8, which makes 56.
  EXPECT_EQ(IcsBerichtText(b).substr(0, 56), "Neu: 2, geändert: 0, unverändert: 0, übersprungen: 3\n");
}

TEST_F(IcsTest, HostileTextsStoreNothing) {
  // Opens 5000 components inside each other and closes none, so the reader has to end with an
  // error report and not with an exhausted stack.
  std::string tief = "BEGIN:VCALENDAR\r\n";
  for (int i = 0; i < 5000; ++i) tief += "BEGIN:VEVENT\r\n";
  const std::string faelle[] = {"", std::string(5000, '\xFF'), "BEGIN:VEVENT\r\nDTSTART:20270101\r\nEND:VEVENT\r\n", tief};
  for (const std::string& text : faelle) {
    // The folder needs no emptying between the cases, because each one must leave it empty.
    const CIcsImportBericht b = Importiere(text);
    EXPECT_TRUE(b.Fehler);
    EXPECT_FALSE(b.Hinweise.empty());
    EXPECT_TRUE(Gespeichert().empty());
  }
}

TEST_F(IcsTest, ImportingAgainChangesWhatChangedAndAddsNothingTwice) {
  const std::string text = Fixture("google.ics");
  ASSERT_EQ(Importiere(text).Neu, 28);
  const std::vector<std::string> vorher = Gespeichert();
  CIcsImportBericht b = Importiere(text);
  EXPECT_EQ(b.Neu, 0);
  EXPECT_EQ(b.Geaendert, 0);
  EXPECT_EQ(b.Unveraendert, 28);
  EXPECT_EQ(Gespeichert(), vorher);

  // A new time, a moved exception and a new summary.
  std::string geaendert = text;
  // Replaces the first match only. ASSERT_NE leaves just the lambda, so a text that is not found
  // is reported and the test goes on without that change.
  const auto ersetze = [&](const std::string& von, const std::string& nach) {
    const size_t p = geaendert.find(von);
    ASSERT_NE(p, std::string::npos) << von;
    geaendert.replace(p, von.size(), nach);
  };
  ersetze("DTSTART;TZID=Europe/Berlin:20270105T090000", "DTSTART;TZID=Europe/Berlin:20270105T091500");
  ersetze("EXDATE;TZID=Europe/Berlin:20270125T180000", "EXDATE;TZID=Europe/Berlin:20270215T180000");
  ersetze("SUMMARY:Skiurlaub", "SUMMARY:Skiurlaub in Tirol");
  b = Importiere(geaendert);
  EXPECT_EQ(b.Neu, 0);
  // The three edits touch the dentist, the rehearsal series and the ski holiday, which leaves 28 -
  // 3 = 25 unchanged.
  EXPECT_EQ(b.Geaendert, 3);
  EXPECT_EQ(b.Unveraendert, 25);
  std::vector<std::string> erwartet = vorher;
  // The reminder moves with the start: half an hour before 09:15 is 08:45.
  erwartet[0] = "T 05.01.2027 09:15-10:00 Zahnarzt Kontrolle bei Frau Dr. Müller-Lüdenscheidt (Praxis Dr. Weber) R 05.01.2027 08:45";
  erwartet[2] = "T 28.12.2026-01.01.2027 Skiurlaub in Tirol g2";
  // The deleted date is now later than the replaced one, so the two exceptions change places in
  // the line.
  erwartet[3] = "T 11.01.2027 18:00-20:00 Chorprobe FREQ=WEEKLY;BYDAY=MO;UNTIL=20270308 ersetzt 01.02.2027 ohne 15.02.2027";
  // The series' exceptions were written anew: its replacement is new too.
  erwartet.erase(erwartet.begin() + 4);
  erwartet.push_back("T 01.02.2027 19:00-20:30 Chorprobe (verlegt)");
  std::vector<std::string> jetzt = Gespeichert();
  EXPECT_EQ(jetzt.size(), erwartet.size());
  // Sorting both lists leaves the place in the file out of the comparison, as the rewritten
  // replacement need not stand where the old one stood.
  std::sort(jetzt.begin(), jetzt.end());
  std::sort(erwartet.begin(), erwartet.end());
  EXPECT_EQ(jetzt, erwartet);
}

// Our own export, imported into an empty folder, gives the same entries;
// imported into the same folder it finds them all again.
TEST_F(IcsTest, ExportImportsBackToTheSameEntries) {
  for (const char* f : {"google.ics", "outlook.ics", "apple.ics", "windows.ics"}) Importiere(Fixture(f));
  // Semicolon, comma and backslash have a meaning of their own in iCalendar text, so they must be
  // escaped on export and come back as single characters.
  AddTermin({CDatum(3, 3, 2027), CDatum(3, 3, 2027), "Eigener; Termin, mit \\ Zeichen", CZeit(8, 0), CZeit(9, 0), 0, 1, 1,
             -1, CDatum(2, 3, 2027), CZeit(18, 0)});
  AddAufgabe({"Eigene Aufgabe", CDatum(1, 2, 2027), CDatum(), 0, 0, "Zeile eins\nZeile zwei"});
  // A 29 February tests a yearly day that most years do not have.
  AddSpezialDay({"Tante Frieda", CDatum(29, 2, 1960), CSpezialDay::kAndererAnlass, CDatum(20, 2, 2027)});
  const std::vector<std::string> vorher = Gespeichert();

  std::string text;
  ASSERT_TRUE(ExportiereIcs(CIcsExportAuswahl(), text));
  std::string nochmal;
  ASSERT_TRUE(ExportiereIcs(CIcsExportAuswahl(), nochmal));
  EXPECT_EQ(nochmal, text) << "UIDs and stamps stay the same";

  // The entries added by hand were never imported, yet they must be recognised too. That works
  // only if the export keeps the identity it gave them.
  CIcsImportBericht b = Importiere(text);
  EXPECT_EQ(b.Neu, 0) << IcsBerichtText(b);
  EXPECT_EQ(b.Geaendert, 0) << IcsBerichtText(b);
  EXPECT_EQ(Gespeichert(), vorher);

  for (const char* name : {"termin.dat", "aufgaben.dat", "days.dat", "ausnahmen.dat", "icsuid.dat"})
    std::remove(DataFile(name).c_str());
  b = Importiere(text);
  EXPECT_FALSE(b.Fehler) << IcsBerichtText(b);
  // The same entries; the series come after the single ones now.
  std::vector<std::string> danach = Gespeichert();
  std::vector<std::string> erwartet = vorher;
  std::sort(danach.begin(), danach.end());
  std::sort(erwartet.begin(), erwartet.end());
  EXPECT_EQ(danach, erwartet);
}

TEST_F(IcsTest, ExportWritesTheChosenEntries) {
  AddTermin({CDatum(10, 1, 2027), CDatum(10, 1, 2027), "Januar", CZeit(8, 0), CZeit(9, 0)});
  AddTermin({CDatum(10, 3, 2027), CDatum(12, 3, 2027), "März", CZeit(), CZeit(), 1});
  AddAufgabe({"Aufgabe"});
  AddSpezialDay({"Paul", CDatum(5, 5, 1990)});
  CIcsExportAuswahl auswahl;
  // The appointment of 10 to 12 March reaches beyond the last chosen day and is still written,
  // with its full length.
  auswahl.Von = CDatum(1, 3, 2027);
  auswahl.Bis = CDatum(11, 3, 2027);
  auswahl.Aufgaben = false;
  std::string text;
  ASSERT_TRUE(ExportiereIcs(auswahl, text));
  EXPECT_EQ(text.find("Januar"), std::string::npos);
  EXPECT_EQ(text.find("Aufgabe"), std::string::npos);
  EXPECT_NE(text.find("SUMMARY:März\r\n"), std::string::npos);
  // DTEND names the first day after the entry, so a last day of 12 March is written as the 13th,
  // and Paul's single day ends on the 6th. His birthday is exported although 1990 lies outside the
  // chosen range.
  EXPECT_NE(text.find("DTSTART;VALUE=DATE:20270310\r\nDTEND;VALUE=DATE:20270313\r\n"), std::string::npos);
  EXPECT_NE(text.find("DTSTART;VALUE=DATE:19900505\r\nDTEND;VALUE=DATE:19900506\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:Paul\r\n"
                      "CATEGORIES:Geburtstag\r\n"),
            std::string::npos);
  // rfind with position 0 can match only at the very start, so this is a test of the beginning
  // that leaves the product name open.
  EXPECT_EQ(text.rfind("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:", 0), 0u);
  EXPECT_NE(text.find("TZID:Europe/Berlin\r\n"), std::string::npos);
  CIcalDatei d;
  ASSERT_TRUE(LeseIcal(text, d));
}

}  // namespace
