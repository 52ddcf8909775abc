// Where the time of filling a report list goes, under Wine or Windows:
// 2,000 rows of 4 cells into a bare list view (with the notifications going
// to a bare window or through our dialog), into CSortListCtrl and into
// CMarkupListCtrl, each with and without LVM_SETITEMCOUNT first, plus
// sorting and measuring the column widths of the filled lists, and the
// paint that follows. Not a test: it prints milliseconds.
//
//   scripts/wine-run.sh build/win64/bin/list_fill_bench.exe [runs] [ours]
// ("ours": only our lists filled in one go; the bare list views and the
// row-by-row fills take minutes under Wine.)
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "framework/dialog.h"
#include "framework/dialog_template.h"
#include "framework/text.h"
#include "views/common/list_logic.h"
#include "views/common/markup_list_ctrl.h"
#include "views/common/sort_list_ctrl.h"

namespace {

constexpr int kRows = 2000;
constexpr int kColumns = 4;
constexpr int kListId = 1021;

double Now() {
  static LARGE_INTEGER freq = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  return 1000.0 * static_cast<double>(c.QuadPart) / static_cast<double>(freq.QuadPart);
}

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Cells as the task page shows them: a text with umlauts, two dates, a state.
std::vector<std::vector<std::string>> Cells() {
  static const char* const texts[] = {"Steuerbüro: Unterlagen prüfen", "Fußballtraining organisieren",
                                      "Päckchen abholen", "Übergabe der Schlüssel an Jürgen Köhler",
                                      "Reifen wechseln"};
  std::vector<std::vector<std::string>> rows;
  uint32_t state = 20261216u;
  for (int i = 0; i < kRows; ++i) {
    state = state * 1664525u + 1013904223u;
    const int day = 1 + static_cast<int>((state >> 8) % 28);
    const int month = 1 + static_cast<int>((state >> 16) % 12);
    char date[16];
    std::snprintf(date, sizeof date, "%02d.%02d.2027", day, month);
    char due[16];
    std::snprintf(due, sizeof due, "%02d.%02d.2028", month, day);
    rows.push_back({std::string(texts[i % 5]) + " " + std::to_string(i), date, due, i % 3 ? "offen" : "erledigt"});
  }
  return rows;
}

// A hidden page like the task page: one report list, owner-drawn or not.
class Host : public fw::CDialog {
 public:
  explicit Host(DWORD listStyle) : CDialog(Template(listStyle)) {}
  static std::vector<BYTE> Template(DWORD listStyle) {
    fw::CDialogTemplate t(WS_POPUP, 0, 0, 520, 300);
    t.Add("SysListView32", "", kListId, 5, 5, 500, 280, listStyle | WS_BORDER);
    return t.Bytes();
  }
  void OnOK() override {}
  void OnCancel() override {}
};

LRESULT CALLBACK BareProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcW(hwnd, msg, wp, lp); }

HWND BareParent() {
  static bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = BareProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ListFillBenchParent";
    return RegisterClassW(&wc) != 0;
  }();
  if (!registered) return nullptr;
  return CreateWindowExW(0, L"ListFillBenchParent", L"", WS_POPUP, 0, 0, 800, 500, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

void AddColumns(HWND list) {
  for (int c = 0; c < kColumns; ++c) {
    LVCOLUMNW col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.cx = 100;
    std::wstring text = L"Spalte " + std::to_wstring(c);
    col.pszText = text.data();
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
  }
}

// The rows by raw messages: one insert, three sub-item texts and the data.
void FillBare(HWND list, const std::vector<std::vector<std::string>>& rows, bool presize) {
  if (presize) SendMessageW(list, LVM_SETITEMCOUNT, rows.size(), 0);
  for (size_t r = 0; r < rows.size(); ++r) {
    std::wstring first = fw::Widen(rows[r][0]);
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = static_cast<int>(r);
    item.pszText = first.data();
    item.lParam = static_cast<LPARAM>(r + 1);
    const auto row = SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    for (int c = 1; c < kColumns; ++c) {
      std::wstring text = fw::Widen(rows[r][static_cast<size_t>(c)]);
      LVITEMW sub{};
      sub.iSubItem = c;
      sub.pszText = text.data();
      SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&sub));
    }
  }
}

// As the task page fills its list: a row, its texts, image and data.
void FillSort(CSortListCtrl& list, const std::vector<std::vector<std::string>>& rows, bool presize) {
  if (presize) list.Send(LVM_SETITEMCOUNT, rows.size(), 0);
  for (size_t r = 0; r < rows.size(); ++r) {
    const int row = list.InsertRow(std::string());
    for (int c = 0; c < kColumns; ++c) list.SetItemText(row, c, rows[r][static_cast<size_t>(c)]);
    list.SetRowImage(row, 1);
    list.SetItemData(row, static_cast<LPARAM>(r + 1));
  }
}

// As the pages fill their lists: all rows with all their cells in one go.
void FillAppend(CSortListCtrl& list, const std::vector<std::vector<std::string>>& rows) {
  std::vector<CSortListCtrl::NewRow> batch;
  for (size_t r = 0; r < rows.size(); ++r)
    batch.push_back({rows[r][0], 1, static_cast<LPARAM>(r + 1), {rows[r].begin() + 1, rows[r].end()}});
  list.AppendRows(batch);
}

struct Figures {
  std::vector<double> values;
  void Add(double v) { values.push_back(v); }
  double Median() {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
  }
  double Min() { return values.empty() ? 0 : *std::min_element(values.begin(), values.end()); }
};

void Report(const char* name, Figures& f) {
  std::printf("%-58s median %8.1f ms  min %8.1f ms\n", name, f.Median(), f.Min());
  std::fflush(stdout);
}

double PaintOf(HWND window) {
  const double t0 = Now();
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  return Now() - t0;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&icc);
  const auto rows = Cells();
  const bool oursOnly = argc > 2 && std::string(argv[2]) == "ours";

  // (a) Bare list views.
  for (const bool framework : {false, true}) {
    if (oursOnly) break;
    for (const bool owner : {false, true}) {
      for (const bool presize : {false, true}) {
        Figures fill;
        Figures paint;
        for (int run = 0; run < runs; ++run) {
          Host host(LVS_REPORT | (owner ? LVS_OWNERDRAWFIXED : 0));
          HWND parent = nullptr;
          if (framework) {
            host.Create();
            parent = host.Handle();
          } else {
            parent = BareParent();
          }
          // Owner-drawn rows need a parent that draws; the bare parent's
          // list is measured only for the inserts.
          HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT |
                                          (owner ? LVS_OWNERDRAWFIXED : 0),
                                      5, 5, 700, 450, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
          AddColumns(list);
          ShowWindow(parent, SW_SHOWNOACTIVATE);
          Pump();
          const double t0 = Now();
          FillBare(list, rows, presize);
          fill.Add(Now() - t0);
          paint.Add(PaintOf(parent));
          DestroyWindow(list);
          if (framework) host.DestroyWindow(); else DestroyWindow(parent);
          Pump();
        }
        std::string name = std::string("bare list view, parent ") + (framework ? "our dialog" : "DefWindowProc") +
                           (owner ? ", owner-drawn" : "") + (presize ? ", item count first" : "");
        Report((name + ": fill").c_str(), fill);
        Report((name + ": paint").c_str(), paint);
      }
    }
  }

  // A bare owner-data list for the floor: the count alone.
  {
    Figures fill;
    for (int run = 0; run < runs; ++run) {
      HWND parent = BareParent();
      HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, 5, 5,
                                  700, 450, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
      AddColumns(list);
      const double t0 = Now();
      SendMessageW(list, LVM_SETITEMCOUNT, rows.size(), 0);
      fill.Add(Now() - t0);
      DestroyWindow(parent);
      Pump();
    }
    Report("bare owner-data list view: LVM_SETITEMCOUNT", fill);
  }

  // (b), (c) Our lists, shown as a page is.
  for (const bool markup : {false, true}) {
    for (int mode = 0; mode < 3; ++mode) {
      // Row by row is how the pages filled before; minutes under Wine.
      if (oursOnly && mode < 2) continue;
      Figures fill;
      Figures sort;
      Figures autosize;
      Figures paint;
      for (int run = 0; run < runs; ++run) {
        Host host(LVS_REPORT | (markup ? LVS_OWNERDRAWFIXED : 0));
        host.Create();
        CSortListCtrl plain;
        CMarkupListCtrl rich;
        CSortListCtrl& list = markup ? static_cast<CSortListCtrl&>(rich) : plain;
        list.SubclassList(kListId, host.Handle());
        list.SetColumnCount(kColumns);
        for (int c = 0; c < kColumns; ++c)
          list.SetColumn(c, "Spalte " + std::to_string(c), LVCFMT_LEFT, c == 1 || c == 2 ? lists::kSortDate : 0);
        ShowWindow(host.Handle(), SW_SHOWNOACTIVATE);
        Pump();
        double t0 = Now();
        if (mode == 2) FillAppend(list, rows); else FillSort(list, rows, mode == 1);
        fill.Add(Now() - t0);
        t0 = Now();
        list.SortByColumn(1);
        sort.Add(Now() - t0);
        t0 = Now();
        list.AutoSizeColumns(-1);
        autosize.Add(Now() - t0);
        paint.Add(PaintOf(host.Handle()));
        host.DestroyWindow();
        Pump();
      }
      const std::string name = std::string(markup ? "CMarkupListCtrl" : "CSortListCtrl") +
                               (mode == 2 ? ", AppendRows" : mode == 1 ? ", item count first" : "");
      Report((name + ": fill").c_str(), fill);
      Report((name + ": SortByColumn").c_str(), sort);
      Report((name + ": AutoSizeColumns").c_str(), autosize);
      Report((name + ": paint").c_str(), paint);
    }
  }
  return 0;
}
