// The iCalendar exchange at its sizes: importing 10,000 events into an empty
// folder and exporting 100,000 appointments (each at most 3 s natively).
//
//   build/native/bin/ics_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/series_data.h"
#include "calendar/data_files.h"
#include "calendar/ics_austausch.h"
#include "calendar/termin.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/local_zone.h"
#include "storage/paths.h"
#include "storage/record_buffer.h"

namespace fs = std::filesystem;

namespace {

constexpr int kEreignisse = 10000;
constexpr int kTermine = 100000;

// 10,000 events as another program writes them: zoned, UTC and whole-day
// ones, every tenth with a reminder, every twentieth weekly.
std::string ImportText() {
  std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//DE\r\n";
  char buf[512];
  for (int i = 0; i < kEreignisse; ++i) {
    const int tag = 1 + i % 28, monat = 1 + (i / 28) % 12, jahr = 2027 + (i / 336) % 10;
    std::snprintf(buf, sizeof buf, "BEGIN:VEVENT\r\nUID:bench-%d@example.com\r\nDTSTAMP:20261201T080000Z\r\n", i);
    text += buf;
    // Whole-day events carry neither DTEND nor DURATION, which in iCalendar means one day.
    if (i % 3 == 0) {
      std::snprintf(buf, sizeof buf, "DTSTART;VALUE=DATE:%04d%02d%02d\r\n", jahr, monat, tag);
    } else if (i % 3 == 1) {
      // The zone is given by name alone, with no VTIMEZONE block in the text. Event 1 starts at
      // 09:00 Berlin time and lasts an hour and a half.
      std::snprintf(buf, sizeof buf, "DTSTART;TZID=Europe/Berlin:%04d%02d%02dT%02d0000\r\nDURATION:PT1H30M\r\n", jahr,
                    monat, tag, 8 + i % 10);
    } else {
      // Ends 90 minutes after it starts: event 2 runs from 09:15 to 10:45 UTC.
      std::snprintf(buf, sizeof buf, "DTSTART:%04d%02d%02dT%02d1500Z\r\nDTEND:%04d%02d%02dT%02d4500Z\r\n", jahr, monat,
                    tag, 7 + i % 10, jahr, monat, tag, 8 + i % 10);
    }
    text += buf;
    std::snprintf(buf, sizeof buf, "SUMMARY:Besprechung Nr. %d mit Frau Müller über die Planung\r\nLOCATION:Raum %d\r\n", i,
                  i % 40);
    text += buf;
    // Written before the alarm block, because between BEGIN:VALARM and END:VALARM it would belong
    // to the alarm. Every multiple of 20 is also one of 10, so each weekly series has a reminder.
    if (i % 20 == 0) text += "RRULE:FREQ=WEEKLY;COUNT=10\r\n";
    if (i % 10 == 0) text += "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\n";
    text += "END:VEVENT\r\n";
  }
  return text + "END:VCALENDAR\r\n";
}

// Writes the record images end to end into termin.dat. The daten folder under base must exist
// before the call.
void WriteAppointments(const fs::path& base) {
  std::vector<uint8_t> all;
  for (int i = 0; i < kTermine; ++i) {
    CTermin t;
    t.Init();
    t.Belegt = 1;
    t.Nummer = i + 1;
    t.Beginn.Set(1 + i % 28, 1 + (i / 28) % 12, 2020 + (i / 336) % 10);
    t.Ende = t.Beginn;
    // Whole-day appointments cover four days and are left without times; the others last one hour
    // on a single day.
    if (i % 7 == 0) {
      t.Ende.AddDays(3);
      t.Ganztags = 1;
    } else {
      t.BeginnZeit.Set(8 + i % 10, 0);
      t.EndeZeit.Set(9 + i % 10, 0);
    }
    if (i % 50 == 0) t.Erinnerung = t.Beginn;
    char text[48];
    std::snprintf(text, sizeof text, "Termin %d, Ärztehaus", i);
    t.SetText(text);
    t.Gruppe = i % 5;
    MakeSeries(t, i, CDatum(1, 1, 2020));
    CRecordBuffer b;
    b.Allocate(CTermin::kSize, CRecordBuffer::kWrite);
    t.Exchange(b);
    all.insert(all.end(), b.Data(), b.Data() + b.UsedLength());
  }
  platform::File f;
  f.Create((base / "daten" / "termin.dat").string());
  f.WriteAt(0, all.data(), all.size());
}

// Fixes the clock at 9:00 on 1 December 2026 and the zone to Berlin while a benchmark holds it, so
// a run does not depend on the machine's date or zone. The imported events start after that
// moment, from 2027 on; the exported appointments lie on both sides of it, from 2020 to 2029.
struct Umgebung {
  Umgebung() : clock(platform::LocalTime{2026, 12, 1, 9, 0, 0}), zone(Berlin()) {}
  static platform::LocalZone Berlin() {
    platform::LocalZone z;
    z.name = "Europe/Berlin";
    return z;
  }
  platform::ScopedClock clock;
  platform::ScopedZone zone;
};

void BM_Import10000Events(benchmark::State& state) {
  Umgebung u;
  const std::string text = ImportText();
  const fs::path base = fs::temp_directory_path() / "lumidar-ics-bench-import";
  SetBaseFolder(base.string());
  for (auto _ : state) {
    // Each iteration starts from an empty folder, which the check on Neu below relies on; clearing
    // it is not timed.
    state.PauseTiming();
    fs::remove_all(base);
    fs::create_directories(base / "daten");
    state.ResumeTiming();
    CIcsImportBericht bericht;
    ImportiereIcs(text, bericht);
    if (bericht.Neu != kEreignisse) state.SkipWithError("not every event imported");
  }
  state.counters["MiB"] = static_cast<double>(text.size()) / (1 << 20);
}
// Three fixed iterations, instead of letting the library choose the count.
BENCHMARK(BM_Import10000Events)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Export100000Appointments(benchmark::State& state) {
  Umgebung u;
  const fs::path base = fs::temp_directory_path() / "lumidar-ics-bench-export";
  // Clears what an earlier run may have left, so that the export starts from the appointments
  // written below.
  fs::remove_all(base);
  fs::create_directories(base / "daten");
  SetBaseFolder(base.string());
  WriteAppointments(base);
  size_t bytes = 0;
  for (auto _ : state) {
    // A new string each time, so every iteration pays for growing it. Its size is saved because
    // the string ends with the iteration.
    std::string text;
    if (!ExportiereIcs(CIcsExportAuswahl(), text)) state.SkipWithError("export failed");
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["MiB"] = static_cast<double>(bytes) / (1 << 20);
}
BENCHMARK(BM_Export100000Appointments)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
