// What a page refill costs against one plain pass over the files it reads.
// 100,000 appointments, 1,000 tasks and 2,000 special days.
//
//   build/native/bin/calendar_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/series_data.h"
#include "calendar/agenda.h"
#include "calendar/aufgabe.h"
#include "calendar/data_files.h"
#include "calendar/erinnerungen.h"
#include "calendar/spezial_day.h"
#include "calendar/suche.h"
#include "calendar/tages_belegung.h"
#include "calendar/termin.h"
#include "platform/file.h"
#include "storage/paths.h"
#include "storage/record_file.h"
#include "storage/record_buffer.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTermine = 100000;
constexpr int kDays = 2000;
constexpr int kAufgaben = 1000;

// Words in the texts, so a search finds one entry in sixteen.
const char* const kWoerter[16] = {"Zahnarzt", "Müller",  "Besprechung", "Straßenfest", "Chor",  "Bäckerei",
                                  "Training", "Steuer",  "Elternabend", "Geburtstag",  "Kino",  "Werkstatt",
                                  "Urlaub",   "Friseur", "Abendessen",  "Übung"};

// Writes one record through its own Exchange and appends only the bytes used, so the images lie
// end to end. The size is the buffer's capacity and must hold the whole record.
template <typename R>
void AppendImage(std::vector<uint8_t>& all, R& r, int size) {
  CRecordBuffer b;
  b.Allocate(static_cast<size_t>(size), CRecordBuffer::kWrite);
  r.Exchange(b);
  all.insert(all.end(), b.Data(), b.Data() + b.UsedLength());
}

// Builds the three data files once per process. The library may call a benchmark function several
// times to settle on an iteration count, and the benchmarks share these files, so later calls
// return at once.
void Prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  fs::path base = fs::temp_directory_path() / "lumidar-calendar-bench";
  fs::create_directories(base / "daten");
  SetBaseFolder(base.string());
  std::vector<uint8_t> all;
  for (int i = 0; i < kTermine; ++i) {
    CTermin t;
    t.Init();
    t.Belegt = 1;
    // Days stop at 28 because every month has them. The day runs fastest, then the month, then the
    // year: i = 400 gives 400 % 28 = 8, 400 / 28 = 14 with 14 % 12 = 2, and 400 / 336 = 1, so 9
    // March 2021. After 3,360 records the dates start again at 1 January 2020.
    t.Beginn.Set(1 + i % 28, 1 + (i / 28) % 12, 2020 + (i / 336) % 10);
    t.Ende = t.Beginn;
    // Every seventh appointment covers four days, its last day included. As 28 is a multiple of 7,
    // these start on the 1st, 8th, 15th or 22nd.
    if (i % 7 == 0) t.Ende.AddDays(3);
    t.BeginnZeit.Set(8 + i % 10, 0);
    t.EndeZeit.Set(9 + i % 10, 0);
    if (i % 50 == 0) t.Erinnerung = t.Beginn;
    char text[48];
    std::snprintf(text, sizeof text, "Termin %d ", i);
    t.SetText(text + std::string(kWoerter[i % 16]));
    t.Gruppe = i % 100;
    MakeSeries(t, i, CDatum(1, 1, 2020));
    AppendImage(all, t, CTermin::kSize);
  }
  platform::File f;
  f.Create(GetDataPath("termin.dat"));
  f.WriteAt(0, all.data(), all.size());
  all.clear();
  for (int i = 0; i < kDays; ++i) {
    CSpezialDay s;
    s.Init();
    s.Belegt = 1;
    // Day and month step together here, so the 2,000 records share 84 dates of the year, with
    // years from 1950 to 2009.
    s.Datum.Set(1 + i % 28, 1 + i % 12, 1950 + i % 60);
    if (i % 10 == 0) s.Erinnerung.Set(1 + i % 28, 1 + i % 12, 2027);
    char name[32];
    std::snprintf(name, sizeof name, "Person %d", i);
    s.SetName(name);
    AppendImage(all, s, CSpezialDay::kSize);
  }
  platform::File d;
  d.Create(GetDataPath("days.dat"));
  d.WriteAt(0, all.data(), all.size());
  all.clear();
  for (int i = 0; i < kAufgaben; ++i) {
    CAufgabe a;
    a.Init();
    a.Belegt = 1;
    a.AnzeigenAb.Set(1 + i % 28, 1 + i % 12, 2020 + i % 10);
    a.Erledigt = i % 3 == 0;
    char name[32];
    std::snprintf(name, sizeof name, "Aufgabe %d", i);
    a.SetName(name);
    // The words are shifted by five against the appointments: task 12 gets (12 + 5) % 16 = 1,
    // Müller.
    a.SetNotiz(std::string("Notiz zu ") + kWoerter[(i + 5) % 16]);
    AppendImage(all, a, CAufgabe::kSize);
  }
  platform::File g;
  g.Create(GetDataPath("aufgaben.dat"));
  g.WriteAt(0, all.data(), all.size());
}

// Runs body once per iteration and reports how far the heap rose above its level at the start.
// Prepare comes first, so neither its time nor its large image vector enters the figures. Whatever
// the caller allocated before the call is part of the starting level.
template <typename F>
void Measure(benchmark::State& state, F body) {
  Prepare();
  alloc_counter::ResetPeak();
  const size_t before = alloc_counter::LiveBytes();
  for (auto _ : state) body();
  state.counters["peak_heap_KiB"] = static_cast<double>(alloc_counter::PeakBytes() - before) / 1024.0;
}

// The floor: both files read in blocks of the pass cache's size, nothing
// decoded.
void BM_PlainReadBothFiles(benchmark::State& state) {
  std::vector<char> block(CRecordFile::kCacheBytes);
  uint64_t sum = 0;
  Measure(state, [&] {
    for (const char* name : {"termin.dat", "days.dat"}) {
      platform::File f;
      f.OpenReadWrite(GetDataPath(name));
      uint64_t offset = 0;
      size_t got = 0;
      // A block that is not filled ends the file. A file whose length is an exact multiple of the
      // block size takes one more read, which gets 0 bytes.
      do {
        f.ReadAt(offset, block.data(), block.size(), &got);
        offset += got;
        sum += static_cast<unsigned char>(block[0]);
      } while (got == block.size());
    }
    benchmark::DoNotOptimize(sum);
  });
}
BENCHMARK(BM_PlainReadBothFiles)->Unit(benchmark::kMillisecond);

// The floor of a search: its three files read in blocks, nothing decoded.
void BM_PlainReadSearchFiles(benchmark::State& state) {
  std::vector<char> block(CRecordFile::kCacheBytes);
  uint64_t sum = 0;
  Measure(state, [&] {
    for (const char* name : {"termin.dat", "aufgaben.dat", "days.dat"}) {
      platform::File f;
      f.OpenReadWrite(GetDataPath(name));
      uint64_t offset = 0;
      size_t got = 0;
      do {
        f.ReadAt(offset, block.data(), block.size(), &got);
        offset += got;
        sum += static_cast<unsigned char>(block[0]);
      } while (got == block.size());
    }
    benchmark::DoNotOptimize(sum);
  });
}
BENCHMARK(BM_PlainReadSearchFiles)->Unit(benchmark::kMillisecond);

// A search for a word over everything, no range: a word no entry holds,
// one in every sixteenth appointment (typed without its umlaut), and one
// every appointment holds (all 100,000 decoded).
void Search(benchmark::State& state, const char* text) {
  // Kept across the iterations, so the hits counter below shows the result of the last run.
  std::vector<CSuchTreffer> out;
  CSuchAnfrage anfrage;
  anfrage.Text = text;
  Measure(state, [&] {
    Suche(anfrage, out);
    benchmark::DoNotOptimize(out.data());
  });
  state.counters["hits"] = static_cast<double>(out.size());
}
void BM_SucheOhneTreffer(benchmark::State& state) { Search(state, "xylophon"); }
void BM_SucheEinWort(benchmark::State& state) { Search(state, "muller"); }
// Typed with ss, while the stored word Straßenfest has ß.
void BM_SucheZweiWoerter(benchmark::State& state) { Search(state, "termin strasse"); }
void BM_SucheAlleTermine(benchmark::State& state) { Search(state, "termin"); }
BENCHMARK(BM_SucheOhneTreffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SucheEinWort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SucheZweiWoerter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SucheAlleTermine)->Unit(benchmark::kMillisecond);

// One pass over both files, decoding and delivering every record.
void BM_PassOverBothFiles(benchmark::State& state) {
  Measure(state, [] {
    int n = 0;
    CTermin t;
    while (t.NextRecord()) ++n;
    CSpezialDay s;
    while (s.NextRecord()) ++n;
    benchmark::DoNotOptimize(n);
  });
}
BENCHMARK(BM_PassOverBothFiles)->Unit(benchmark::kMillisecond);

void BM_EntriesOfADate(benchmark::State& state) {
  std::vector<CAgendaEintrag> out;
  Measure(state, [&out] {
    // Appointment 1498 gets this date in Prepare: 1498 % 28 = 14 gives day 15, 1498 / 28 = 53 with
    // 53 % 12 = 5 gives June, and 1498 / 336 = 4 gives 2024. It is a multiple of 7, so it lasts
    // until the 18th. With the dates recurring every 3,360 records, 30 appointments get this
    // start.
    GetTagesEintraege(CDatum(15, 6, 2024), out);
    benchmark::DoNotOptimize(out.data());
  });
  state.counters["entries"] = static_cast<double>(out.size());
}
BENCHMARK(BM_EntriesOfADate)->Unit(benchmark::kMillisecond);

void BM_EntriesOfAMonth(benchmark::State& state) {
  std::vector<CMonatsEintrag> out;
  Measure(state, [&out] {
    // Prepare gives 840 appointments a start in June 2024: 28 days with 30 records each.
    GetMonatsEintraege(6, 2024, out, CDatum(15, 6, 2024));
    benchmark::DoNotOptimize(out.data());
  });
  state.counters["entries"] = static_cast<double>(out.size());
}
BENCHMARK(BM_EntriesOfAMonth)->Unit(benchmark::kMillisecond);

void BM_BusyDayFill(benchmark::State& state) {
  // One table is filled again in each iteration, so its construction is not timed.
  CTagesBelegung table;
  Measure(state, [&table] {
    table.Fill(2024);
    benchmark::DoNotOptimize(table.GetCount(15, 6));
  });
}
BENCHMARK(BM_BusyDayFill)->Unit(benchmark::kMillisecond);

// After a change or an answer: only reminders that could come first are
// decoded.
void BM_ReminderRecompute(benchmark::State& state) {
  Measure(state, [] {
    RecomputeReminder();
    benchmark::DoNotOptimize(NextReminder(false).Datum.Pack());
  });
}
BENCHMARK(BM_ReminderRecompute)->Unit(benchmark::kMillisecond);

// At start-up: every record decoded (and repaired where damaged).
void BM_ReminderAtStartUp(benchmark::State& state) {
  Measure(state, [] { benchmark::DoNotOptimize(NextReminder(true).Datum.Pack()); });
}
BENCHMARK(BM_ReminderAtStartUp)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
