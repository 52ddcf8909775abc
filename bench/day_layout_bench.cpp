// The portable half of painting a full day view: the column layout of 200
// entries, the strip layout, the boxes of every entry and hit tests. The
// GDI paint itself is measured by day_paint_bench.exe (Windows).
//
//   build/native/bin/day_layout_bench
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "views/day/day_layout_logic.h"

namespace {

// 200 entries in file order: a few all-day ones, timed ones of 15 minutes to
// 3 hours spread over the day, many of them overlapping.
std::vector<CDayEntry> FullDay() {
  std::mt19937 rng(7);
  std::vector<CDayEntry> entries(dayview::kMaxEntries);
  for (int i = 0; i < dayview::kMaxEntries; ++i) {
    CDayEntry& e = entries[static_cast<size_t>(i)];
    e.Text = "Termin " + std::to_string(i);
    if (i % 25 == 0) continue;  // all-day
    const int start = static_cast<int>(rng() % 1400);
    e.Beginn.SetMinutes(start);
    e.Ende.SetMinutes(std::min(1439, start + 15 + static_cast<int>(rng() % 180)));
  }
  return entries;
}

void BM_DayLayout(benchmark::State& state) {
  std::vector<CDayEntry> entries = FullDay();
  const dayview::Metrics m = dayview::MakeMetrics(4, 18, 46);
  const geo::Rect client{0, 0, 600, 700};
  for (auto _ : state) {
    const int columns = dayview::LayoutColumns(entries.data(), dayview::kMaxEntries);
    const int allDay = dayview::LayoutStrip(entries.data(), dayview::kMaxEntries);
    int area = 0;
    for (const CDayEntry& e : entries) area += dayview::EntryBox(e, client, m, columns, 16).Width();
    benchmark::DoNotOptimize(allDay);
    benchmark::DoNotOptimize(area);
  }
}
BENCHMARK(BM_DayLayout)->Unit(benchmark::kMicrosecond);

void BM_DayHitTest(benchmark::State& state) {
  std::vector<CDayEntry> entries = FullDay();
  const dayview::Metrics m = dayview::MakeMetrics(4, 18, 46);
  const geo::Rect client{0, 0, 600, 700};
  const int columns = dayview::LayoutColumns(entries.data(), dayview::kMaxEntries);
  int y = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(dayview::HitTestGrid(entries.data(), dayview::kMaxEntries, client, m, columns, 16, 590, y));
    y = (y + 37) % 700;
  }
}
BENCHMARK(BM_DayHitTest)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
