// The portable half of painting a full month grid: the line layout of 500
// entries (one-day items and bars of several days, many crossing the edges
// of the 42 days), and the hit tests a mouse move would run.
//
//   build/native/bin/month_layout_bench
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "views/month/month_grid_logic.h"

namespace {

// 500 entries in the six weeks around March 2024: most of one day, every
// fifth over two to ten days, some starting before or ending after the grid.
std::vector<monthgrid::MonthEntry> FullMonth(const CDatum& first) {
  std::mt19937 rng(11);
  std::vector<monthgrid::MonthEntry> entries(monthgrid::kMaxEntries);
  for (int i = 0; i < monthgrid::kMaxEntries; ++i) {
    monthgrid::MonthEntry& e = entries[static_cast<size_t>(i)];
    e.Text = "Termin " + std::to_string(i);
    e.Beginn = first;
    e.Beginn.AddDays(static_cast<int>(rng() % 50) - 4);
    e.Ende = e.Beginn;
    if (i % 5 == 0) e.Ende.AddDays(2 + static_cast<int>(rng() % 9));
    e.SortKey = static_cast<int>(rng() % 1440);
  }
  return entries;
}

void BM_MonthLayout500(benchmark::State& state) {
  const CDatum first = monthgrid::FirstShownDate(CDatum(15, 3, 2024));
  const std::vector<monthgrid::MonthEntry> entries = FullMonth(first);
  monthgrid::Cells cells{};
  for (auto _ : state) {
    monthgrid::FillCells(entries.data(), monthgrid::kMaxEntries, first, cells);
    benchmark::DoNotOptimize(cells);
  }
}
BENCHMARK(BM_MonthLayout500)->Unit(benchmark::kMicrosecond);

void BM_MonthSortAndLayout500(benchmark::State& state) {
  const CDatum first = monthgrid::FirstShownDate(CDatum(15, 3, 2024));
  const std::vector<monthgrid::MonthEntry> original = FullMonth(first);
  monthgrid::Cells cells{};
  for (auto _ : state) {
    std::vector<monthgrid::MonthEntry> entries = original;
    monthgrid::SortAppointments(entries.data(), monthgrid::kMaxEntries);
    monthgrid::FillCells(entries.data(), monthgrid::kMaxEntries, first, cells);
    benchmark::DoNotOptimize(cells);
  }
}
BENCHMARK(BM_MonthSortAndLayout500)->Unit(benchmark::kMicrosecond);

void BM_MonthHitTest(benchmark::State& state) {
  const CDatum first = monthgrid::FirstShownDate(CDatum(15, 3, 2024));
  const std::vector<monthgrid::MonthEntry> entries = FullMonth(first);
  monthgrid::Cells cells{};
  monthgrid::FillCells(entries.data(), monthgrid::kMaxEntries, first, cells);
  const monthgrid::GridMetrics g = monthgrid::MakeGridMetrics(geo::Rect{0, 0, 900, 600}, 18, 4);
  int x = 0, y = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(monthgrid::HitLine(g, cells, 0, x, y));
    benchmark::DoNotOptimize(monthgrid::HitDate(g, 0, x, y));
    x = (x + 53) % 900;
    y = (y + 37) % 600;
  }
}
BENCHMARK(BM_MonthHitTest)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
