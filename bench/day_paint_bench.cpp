// Painting a day view with 200 entries (Windows: the paint is GDI): the
// container, strip and grid drawn into a memory bitmap the way the screen
// gets them, once with the layout renewed before every paint (as after a
// change of the entries) and once as a plain repaint.
//
//   scripts/wine-run.sh build/win64/bin/day_paint_bench.exe
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/memory_bitmap.h"
#include "framework/window.h"
#include "res/resource.h"
#include "views/day/day_container.h"

namespace {

double Millis(LARGE_INTEGER a, LARGE_INTEGER b, LARGE_INTEGER freq) {
  return 1000.0 * static_cast<double>(b.QuadPart - a.QuadPart) / static_cast<double>(freq.QuadPart);
}

void PaintAll(CLumidarDayContainer& view, fw::CMemoryBitmap& target) {
  for (HWND w : {view.Handle(), view.Strip().Handle(), view.Grid().Handle()}) {
    SendMessageW(w, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(target.Dc()), PRF_CLIENT);
  }
}

// Median milliseconds of one paint over `rounds`.
template <class Step>
double Measure(int rounds, Step step) {
  LARGE_INTEGER freq, a, b;
  QueryPerformanceFrequency(&freq);
  std::vector<double> times;
  for (int i = 0; i < rounds; ++i) {
    QueryPerformanceCounter(&a);
    step();
    QueryPerformanceCounter(&b);
    times.push_back(Millis(a, b, freq));
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main() {
  fw::CWnd host;
  if (!host.CreateEx(0, L"", "Tag", WS_POPUP, 0, 0, 700, 800, nullptr, 0)) return 1;
  CreateWindowExW(0, L"Button", L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, 600, 760, host.Handle(),
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_TAG_ANSICHT)), GetModuleHandleW(nullptr), nullptr);
  CLumidarDayContainer view;
  if (!view.CreateOnControl(host.Handle(), IDC_TAG_ANSICHT)) return 1;
  view.SetWorkingHours(CZeit(8, 0), CZeit(20, 0));
  for (int i = 0; i < dayview::kMaxEntries; ++i) {
    CZeit start, end;
    if (i % 25 != 0) {
      start.SetMinutes((i * 97) % 1400);
      end.SetMinutes(std::min(1439, start.GetMinutes() + 15 + (i * 31) % 180));
    }
    view.Add(start, end, "Termin Nummer " + std::to_string(i) + " mit etwas längerem Text", -1,
             RGB(150 + i % 100, 200, 255 - i % 100), RGB(255, 128, 128), i, 0);
  }
  view.ScrollToWorkingHours(CZeit(8, 0), CZeit(20, 0));

  fw::CMemoryBitmap target;
  if (!target.Create(600, 760)) return 1;
  PaintAll(view, target);  // fonts and pens are made once

  const int rounds = 200;
  const double withLayout = Measure(rounds, [&] {
    view.Refresh();
    PaintAll(view, target);
  });
  const double repaint = Measure(rounds, [&] { PaintAll(view, target); });
  std::printf("day view, 200 entries (%d columns), median of %d paints:\n", view.Grid().Columns(), rounds);
  std::printf("  layout + paint: %.3f ms\n", withLayout);
  std::printf("  repaint:        %.3f ms\n", repaint);
  // Windows before the objects that serve them, as a page goes.
  host.DestroyWindow();
  return 0;
}
