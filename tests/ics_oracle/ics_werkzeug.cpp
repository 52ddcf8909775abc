// The iCalendar import and export for tests/ics_oracle/ics_oracle.py: runs
// one step against a base folder and prints what is stored in a form the
// independent reader's answers can be compared with.
//   ics_werkzeug BASE TT.MM.JJJJ ZONE import DATEI
//   ics_werkzeug BASE TT.MM.JJJJ ZONE dump VON BIS   (TT.MM.JJJJ)
//   ics_werkzeug BASE TT.MM.JJJJ ZONE export
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "calendar/aufgabe.h"
#include "calendar/data_files.h"
#include "calendar/ical_zeit.h"
#include "calendar/ics_austausch.h"
#include "calendar/serie.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "platform/clock.h"
#include "platform/local_zone.h"
#include "storage/paths.h"
#include "storage/record_file.h"

namespace {

// The dash keeps the column in place when a task has no date; other dates go through midnight of
// their day to the iCalendar date text.
std::string Tag(const CDatum& d) { return d.IsEmpty() ? "-" : IcalDatumText(MinutenAus(d, CZeit())); }
// Thirteen characters end after the minutes: 20240201T093000 becomes 20240201T0930, so seconds
// play no part in the comparison.
std::string Zeitpunkt(const CDatum& d, const CZeit& z) {
  return IcalDatumZeitText(MinutenAus(d, z), false).substr(0, 13);
}

void Dump(const CDatum& von, const CDatum& bis) {
  ForEachTerminVorkommen(von, bis, [](const CTermin& t, const CVorkommen& v, uint64_t) {
    if (t.Ganztags) {
      // An end that is empty or before the start must not shorten the event, so the later date
      // counts. The added day makes the end exclusive, as iCalendar has it: a single day on 1
      // February ends on 2 February.
      CDatum ende = t.Ende > t.Beginn ? t.Ende : t.Beginn;
      ende.AddDays(1);
      std::cout << "E\t" << Tag(t.Beginn) << "\t" << Tag(ende) << "\t" << t.GetText() << "\n";
    } else {
      std::cout << "E\t" << Zeitpunkt(t.Beginn, t.BeginnZeit) << "\t" << Zeitpunkt(t.Beginn, t.EndeZeit) << "\t"
                << t.GetText() << "\n";
    }
    // Reminders are printed for single appointments alone. One without a time is shown at midnight
    // of its day.
    if (!v.Serie() && !t.Erinnerung.IsEmpty())
      std::cout << "A\t" << t.GetText() << "\t" << Zeitpunkt(t.Erinnerung, t.ErinnerungZeit.IsNone() ? CZeit(0, 0) : t.ErinnerungZeit)
                << "\n";
  });
  // A second pass over the stored records gives one R line per series, where the pass above
  // expands a series into its occurrences.
  CRecordPass termine(TerminFile());
  CTermin t;
  while (termine.Next(t)) {
    CSerienDaten d;
    if (LeseSerie(t, d)) std::cout << "R\t" << t.GetText() << "\t" << RegelAlsRRule(d.Regel) << "\n";
  }
  CRecordPass days(DaysFile());
  CSpezialDay s;
  while (days.Next(s)) {
    for (int jahr = von.GetYear(); jahr <= bis.GetYear(); ++jahr) {
      CDatum an(s.Datum.GetDay(), s.Datum.GetMonth(), jahr);
      // 29 February has no counterpart in a common year; a constructed date whose day differs from
      // the stored one is skipped, as are those outside the range.
      if (an.GetDay() != s.Datum.GetDay() || an < von || an > bis) continue;
      CDatum danach = an;
      danach.AddDays(1);
      std::cout << "E\t" << Tag(an) << "\t" << Tag(danach) << "\t" << s.GetName() << "\n";
    }
  }
  CRecordPass aufgaben(AufgabenFile());
  CAufgabe a;
  while (aufgaben.Next(a)) {
    // Tasks are listed whatever VON and BIS say.
    std::cout << "T\t" << a.GetName() << "\t" << Tag(a.AnzeigenAb) << "\t" << Tag(a.ErledigenBis) << "\t" << a.Wichtig
              << "\t" << a.Erledigt << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) return 2;
  SetBaseFolder(argv[1]);
  CDatum heute;
  if (!heute.Parse(argv[2])) return 2;
  // Today is the date from the command line at 9:00, so results don't depend on the day of the
  // run. Clock and zone are replaced before the first calendar call and stay so until main
  // returns.
  platform::LocalTime now{heute.GetYear(), heute.GetMonth(), heute.GetDay(), 9, 0, 0};
  platform::ScopedClock clock(now);
  platform::LocalZone lz;
  lz.name = argv[3];
  platform::ScopedZone zone(lz);
  const std::string was = argv[4];
  if (was == "import" && argc == 6) {
    // Binary mode hands the importer the line ends exactly as they are in the file.
    std::ifstream in(argv[5], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CIcsImportBericht bericht;
    const bool ok = ImportiereIcs(text, bericht);
    std::cerr << IcsBerichtText(bericht);
    // The report goes to stderr, and exit code 0 needs both a successful call and a report without
    // errors. Wrong arguments give 2.
    return ok && !bericht.Fehler ? 0 : 1;
  }
  if (was == "dump" && argc == 7) {
    CDatum von, bis;
    if (!von.Parse(argv[5]) || !bis.Parse(argv[6])) return 2;
    Dump(von, bis);
    return 0;
  }
  if (was == "export") {
    std::string text;
    if (!ExportiereIcs(CIcsExportAuswahl(), text)) return 1;
    std::cout << text;
    return 0;
  }
  return 2;
}
