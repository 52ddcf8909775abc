// The record engine against the floor (a plain read of the file) and
// against a database doing the same job.
//
//   build/native/bin/record_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/series_data.h"
#include "calendar/data_files.h"
#include "calendar/slot_filter.h"
#include "calendar/termin.h"
#include "platform/file.h"
#include "storage/paths.h"
#include "storage/record_buffer.h"

namespace fs = std::filesystem;

namespace {

// The record file and the SQLite table are both filled with this many appointments from
// MakeTermin, so their scan times can be compared.
constexpr int kRecords = 100000;

// The static's initialiser runs once, on the first call, and creates the folder together with its
// "daten" subfolder. The name is fixed, so files of an earlier run are still there when the next
// one starts.
std::string BaseFolder() {
  static std::string base = [] {
    fs::path p = fs::temp_directory_path() / "lumidar-bench";
    fs::create_directories(p / "daten");
    return p.string();
  }();
  return base;
}

// 100,000 appointments over 2020-2029, a few of them on each date.
CTermin MakeTermin(int i) {
  CTermin t;
  t.Init();
  // The date repeats every 28 * 12 * 10 = 3360 records, which puts 29 or 30 on each date. For i =
  // 1498 this gives 15.6.2024: 1498 % 28 = 14, 1498 / 28 = 53 and 53 % 12 = 5, 1498 / 336 = 4.
  // Days stop at 28, so the date is valid in every month.
  const int day = 1 + i % 28, month = 1 + (i / 28) % 12, year = 2020 + (i / 336) % 10;
  t.Beginn.Set(day, month, year);
  t.Ende = t.Beginn;
  // Since 28 is a multiple of 7, this picks the records that begin on day 1, 8, 15 or 22.
  if (i % 7 == 0) t.Ende.AddDays(3);
  t.BeginnZeit.Set(8 + i % 10, (i % 2) * 30);
  t.EndeZeit.Set(9 + i % 10, (i % 2) * 30);
  char text[64];
  std::snprintf(text, sizeof text, "Termin Nummer %d mit etwas Text", i);
  t.SetText(text);
  t.Gruppe = i % 100;
  t.Erledigt = i % 3 == 0;
  // A fixed reference date instead of today keeps the data independent of the day of the run.
  MakeSeries(t, i, CDatum(1, 1, 2020));
  return t;
}

void WriteTerminFile(const std::string& name, int count, bool everySecondFree) {
  // The base folder has to be set before GetDataPath builds the path below.
  SetBaseFolder(BaseFolder());
  const std::string path = GetDataPath(name);
  platform::File f;
  f.Create(path);
  std::vector<uint8_t> all;
  all.reserve(static_cast<size_t>(count) * CTermin::kSize);
  for (int i = 0; i < count; ++i) {
    CTermin t = MakeTermin(i);
    // Reads as (everySecondFree && i % 2) ? 0 : 1, so with the flag set the odd slots are free and
    // the even ones in use.
    t.Belegt = everySecondFree && i % 2 ? 0 : 1;
    CRecordBuffer b;
    b.Allocate(CTermin::kSize, CRecordBuffer::kWrite);
    t.Exchange(b);
    all.insert(all.end(), b.Data(), b.Data() + b.UsedLength());
  }
  f.WriteAt(0, all.data(), all.size());
}

// The first call in the process writes the file and later calls only return its path. The
// benchmarks below that ignore the result call it just to have the file in place.
const std::string& TerminPath() {
  static std::string path = [] {
    WriteTerminFile("termin.dat", kRecords, false);
    return GetDataPath("termin.dat");
  }();
  return path;
}

void BM_PlainRead256K(benchmark::State& state) {
  const std::string path = TerminPath();
  std::vector<char> block(262144);
  uint64_t sum = 0;
  for (auto _ : state) {
    platform::File f;
    f.OpenReadWrite(path);
    uint64_t offset = 0;
    size_t got = 0;
    // A read shorter than the block ends the loop. Adding one byte per block to sum gives
    // DoNotOptimize a value that depends on what was read.
    do {
      f.ReadAt(offset, block.data(), block.size(), &got);
      offset += got;
      sum += static_cast<unsigned char>(block[0]);
    } while (got == block.size());
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kRecords) * CTermin::kSize);
}
BENCHMARK(BM_PlainRead256K)->Unit(benchmark::kMillisecond);

// Every appointment of one date, as a page refill finds them: the slot
// filter looks at the stored dates, only the candidates are decoded.
void BM_NextRecordPass(benchmark::State& state) {
  TerminPath();
  SetBaseFolder(BaseFolder());
  const CDatum date(15, 6, 2024);
  int found = 0;
  alloc_counter::ResetPeak();
  // Subtracted from the peak below, so heap already in use before the pass is not counted.
  const size_t before = alloc_counter::LiveBytes();
  for (auto _ : state) {
    found = 0;
    CTermin t;
    while (TerminFile().NextRecordIf(t, TerminSpanFilter::Days(date, date))) {
      // The date must lie within Beginn to Ende, both included, so an appointment of several days
      // counts on each of them. The SQLite query further down applies the same condition.
      if (!(t.Beginn > date) && !(t.Ende < date)) ++found;
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = found;
  state.counters["peak_heap_KiB"] = static_cast<double>(alloc_counter::PeakBytes() - before) / 1024.0;
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kRecords) * CTermin::kSize);
}
BENCHMARK(BM_NextRecordPass)->Unit(benchmark::kMillisecond);

// The same selection decoding every appointment (what the start-up passes
// and the lists of all records do).
void BM_NextRecordPassFullDecode(benchmark::State& state) {
  TerminPath();
  SetBaseFolder(BaseFolder());
  const CDatum date(15, 6, 2024);
  int found = 0;
  alloc_counter::ResetPeak();
  const size_t before = alloc_counter::LiveBytes();
  for (auto _ : state) {
    found = 0;
    CTermin t;
    while (t.NextRecord()) {
      // Same test and same file as in BM_NextRecordPass, so the two "found" counters can differ
      // only if the slot filter drops a match.
      if (!(t.Beginn > date) && !(t.Ende < date)) ++found;
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = found;
  state.counters["peak_heap_KiB"] = static_cast<double>(alloc_counter::PeakBytes() - before) / 1024.0;
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kRecords) * CTermin::kSize);
}
BENCHMARK(BM_NextRecordPassFullDecode)->Unit(benchmark::kMillisecond);

// The same pass over a file ten times smaller: its heap peak must be the same.
void BM_NextRecordPassSmallFile(benchmark::State& state) {
  // The library may call this function several times while it settles on an iteration count; the
  // flag keeps the file from being written again each time.
  static bool written = false;
  if (!written) {
    WriteTerminFile("klein.dat", kRecords / 10, false);
    written = true;
  }
  SetBaseFolder(BaseFolder());
  CRecordFile file;
  CTermin proto;
  file.Init(proto, CTermin::kPrototypeBytes, "klein.dat", CTermin::kSize);
  alloc_counter::ResetPeak();
  const size_t before = alloc_counter::LiveBytes();
  int n = 0;
  for (auto _ : state) {
    n = 0;
    CTermin t;
    while (file.NextRecord(t, false)) ++n;
    benchmark::DoNotOptimize(n);
  }
  state.counters["records"] = n;
  state.counters["peak_heap_KiB"] = static_cast<double>(alloc_counter::PeakBytes() - before) / 1024.0;
}
BENCHMARK(BM_NextRecordPassSmallFile)->Unit(benchmark::kMillisecond);

// The same appointments as rows of an SQLite table, loaded in the constructor. No index is created
// on the dates, so the query has to scan the table as the record pass scans its file.
struct Db {
  sqlite3* db = nullptr;
  Db() {
    const std::string path = BaseFolder() + "/termine.sqlite";
    // With a table left from an earlier run CREATE TABLE would fail, and sqlite3_exec would stop
    // there without reaching BEGIN. That BEGIN puts all inserts into one transaction instead of
    // committing each row by itself.
    std::remove(path.c_str());
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE termine (id INTEGER PRIMARY KEY, erstellt INT, beginn INT, beginn_zeit INT, "
                 "ende INT, ende_zeit INT, text TEXT, symbol INT, gruppe INT, erledigt INT, ganztags INT, "
                 "erinnerung INT, erinnerung_zeit INT);"
                 "BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO termine VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &ins, nullptr);
    for (int i = 0; i < kRecords; ++i) {
      CTermin t = MakeTermin(i);
      // In column order; the 0 in seventh place only holds the position of the text.
      const int64_t v[] = {i,
                           t.Erstellt.Pack(),
                           Key(t.Beginn),
                           t.BeginnZeit.GetMinutes(),
                           Key(t.Ende),
                           t.EndeZeit.GetMinutes(),
                           0,
                           t.Symbol,
                           t.Gruppe,
                           t.Erledigt,
                           t.Ganztags,
                           Key(t.Erinnerung),
                           t.ErinnerungZeit.GetMinutes()};
      for (int k = 0; k < 13; ++k) sqlite3_bind_int64(ins, k + 1, v[k]);
      // Parameters count from 1, so this replaces the 0 just bound for the text column.
      // SQLITE_TRANSIENT makes SQLite take its own copy, because sqlite3_reset keeps bindings and
      // t is gone by the next round.
      sqlite3_bind_text(ins, 7, t.Text, -1, SQLITE_TRANSIENT);
      sqlite3_step(ins);
      sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
  }
  ~Db() { sqlite3_close(db); }
  // Year, month and day as one number, so comparing integers compares dates: 15.6.2024 becomes
  // 20240615. An empty date becomes 0 and sorts before the real ones.
  static int64_t Key(const CDatum& d) { return d.IsEmpty() ? 0 : d.GetYear() * 10000 + d.GetMonth() * 100 + d.GetDay(); }
};

void BM_SqliteScanOneDate(benchmark::State& state) {
  // Built on the first call, before the timed loop, so loading the table is not measured.
  static Db db;
  sqlite3_stmt* q = nullptr;
  sqlite3_prepare_v2(db.db, "SELECT * FROM termine WHERE beginn <= ?1 AND ende >= ?1", -1, &q, nullptr);
  const int64_t key = Db::Key(CDatum(15, 6, 2024));
  int found = 0;
  for (auto _ : state) {
    found = 0;
    sqlite3_bind_int64(q, 1, key);
    while (sqlite3_step(q) == SQLITE_ROW) {
      // Columns count from 0 here, so 6 is the text. Fetching it makes each hit deliver its
      // content and not just a count.
      benchmark::DoNotOptimize(sqlite3_column_text(q, 6));
      ++found;
    }
    // The statement must be reset before the next iteration can bind to it again.
    sqlite3_reset(q);
  }
  sqlite3_finalize(q);
  state.counters["found"] = found;
}
BENCHMARK(BM_SqliteScanOneDate)->Unit(benchmark::kMillisecond);

void BM_CompactEverySecondFree(benchmark::State& state) {
  SetBaseFolder(BaseFolder());
  CRecordFile file;
  CTermin proto;
  file.Init(proto, CTermin::kPrototypeBytes, "kompakt.dat", CTermin::kSize);
  for (auto _ : state) {
    // Compacting uses up the free slots, so each iteration needs a freshly written file; the
    // writing is kept out of the time. Of the 100,000 slots 50,000 are in use.
    state.PauseTiming();
    WriteTerminFile("kompakt.dat", kRecords, true);
    state.ResumeTiming();
    CTermin work;
    file.Compact(work);
  }
  state.counters["slots_after"] = file.GetRecordCount();
}
// The count is fixed because the library would otherwise choose it from the timed part alone, and
// the untimed rewriting would be repeated just as often.
BENCHMARK(BM_CompactEverySecondFree)->Unit(benchmark::kMillisecond)->Iterations(3);

// Overwrites slots of the shared termin.dat and does not restore them. It is registered last, and
// benchmarks run in that order by default, so the passes above read the file as first written.
void BM_TenThousandWrites(benchmark::State& state) {
  TerminPath();
  SetBaseFolder(BaseFolder());
  CTermin t = MakeTermin(1);
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) {
      // 7919 shares no factor with 100,000, so the 10,000 writes hit different slots scattered
      // over the file: 0, 7919, 15838 and, for i = 13, 2947. The largest product, about 79
      // million, fits an int.
      t.Dnr = (i * 7919) % kRecords;
      t.Belegt = 1;
      t.WriteRecord();
    }
  }
}
BENCHMARK(BM_TenThousandWrites)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
