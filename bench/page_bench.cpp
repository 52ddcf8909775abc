// How long the program's pages take, in the program itself: from the
// command to the finished paint, with 100,000 appointments, 2,000 special
// days and 1,000 tasks in a private data folder. Timed: the start-up to the
// first painted page and on until it takes input (the application's own
// start-up steps; the cleanup and the reminder pass follow the page), the floor (a
// bare window created, shown and painted), opening every page by number and
// the back/forward steps of every page that has a header bar, and the
// appointment dialog opened from the day page and cancelled. Each figure
// is split into the command (page created and filled, or the step's refill)
// and the paint that follows.
//
//   scripts/page-bench.sh [runs]
//   scripts/page-bench.sh [runs] durchgaenge    (only the record passes)
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/series_data.h"
#include "calendar/agenda.h"
#include "calendar/aufgabe.h"
#include "calendar/datum.h"
#include "calendar/erinnerungen.h"
#include "calendar/spezial_day.h"
#include "calendar/tages_belegung.h"
#include "calendar/termin.h"
#include "framework/text.h"
#include "platform/file.h"
#include "res/resource.h"
#include "shell/lumidar_app.h"
#include "shell/main_frame.h"
#include "storage/paths.h"
#include "storage/record_buffer.h"
#include "toolkit/theme.h"

namespace {

constexpr int kTermine = 100000;
constexpr int kSpecialDays = 2000;
constexpr int kTasks = 1000;
constexpr double kStepGoalMs = 50.0;

// ---- Data -------------------------------------------------------------------------

// A fixed sequence, so every run has the same files.
struct Lcg {
  uint32_t state = 20261215u;
  int Next(int n) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
  }
};

const char* const kTerminTexte[] = {
    "Besprechung mit Jürgen Köhler",  "Zahnärztin Dr. Müller",        "Übergabe der Schlüssel",
    "Fußballtraining der Jugend",     "Elternabend Grundschule",      "Steuerbüro: Unterlagen prüfen",
    "Mittagessen mit Bärbel",         "Werkstatt: Reifen wechseln",   "Chorprobe im Gemeindehaus",
    "Telefonkonferenz Vertrieb Süd",  "Friseur",                      "Abholung Päckchen Postfiliale",
    "Projekt Größenänderung: Review", "Kinderärztin, Impfung Jonas",  "Konzert in der Tonhalle",
    "Lieferung Küchenmöbel",
};
const char* const kNamen[] = {"Jörg Weiß",     "Käthe Schäfer", "Björn Krüger",  "Sören Bäumer",
                              "Anneliese Groß", "Günter Öztürk", "Märta Lindén",  "Ülkü Demir",
                              "Heinz Fröhlich", "Renée Dubois",  "Grete Hößl",    "Ömer Yılmaz"};
const char* const kAufgaben[] = {"Angebot für Gärtnerei schreiben", "Rückruf bei Frau Böhm",
                                 "Urlaubsantrag einreichen",        "Präsentation überarbeiten",
                                 "Nebenkostenabrechnung prüfen",    "Geschenk für Jürgen besorgen",
                                 "Fahrradschloss kaufen",           "Müll-Abfuhrplan aushängen"};

template <typename R>
void AppendImage(std::vector<uint8_t>& all, R& r, int size) {
  CRecordBuffer b;
  b.Allocate(static_cast<size_t>(size), CRecordBuffer::kWrite);
  r.Exchange(b);
  all.insert(all.end(), b.Data(), b.Data() + b.UsedLength());
}

bool WriteFileImage(const char* name, const std::vector<uint8_t>& all) {
  platform::File f;
  if (f.Create(GetDataPath(name)) != platform::kCauseNone) return false;
  return f.WriteAt(0, all.data(), all.size()) == platform::kCauseNone;
}

// The files AddRecord would leave (slot after slot, each in use), written
// in one go: 100,000 single adds would take minutes under Wine.
bool WriteData() {
  CDatum today;
  today.SetToday();
  CDatum first = today;
  first.SubtractPeriod(0, 0, 5);
  const int span = 8 * 365;  // five years back, three ahead
  Lcg rnd;
  std::vector<uint8_t> all;
  all.reserve(static_cast<size_t>(kTermine) * CTermin::kSize);
  for (int i = 0; i < kTermine; ++i) {
    CTermin t;
    t.Init();
    t.Belegt = 1;
    t.Beginn = first;
    t.Beginn.AddDays(rnd.Next(span));
    t.Erstellt = t.Beginn;
    t.Erstellt.SubtractDays(rnd.Next(60));
    t.Ende = t.Beginn;
    const int kind = rnd.Next(100);
    if (kind < 3) {
      t.Ganztags = 1;  // several days
      t.Ende.AddDays(1 + rnd.Next(6));
    } else if (kind < 8) {
      t.Ganztags = 1;
    } else {
      const int start = 7 * 60 + rnd.Next(13 * 4) * 15;
      t.BeginnZeit.SetMinutes(start);
      t.EndeZeit.SetMinutes(std::min(23 * 60 + 59, start + 15 * (1 + rnd.Next(12))));
    }
    t.SetText(kTerminTexte[rnd.Next(static_cast<int>(std::size(kTerminTexte)))]);
    t.Symbol = rnd.Next(10) == 0 ? rnd.Next(40) : -1;
    t.Gruppe = rnd.Next(8);
    // Done only within the last 60 days: the start-up cleanup (done and
    // over for 90 days) then finds nothing, and every run sees the same file.
    if (t.Ende < today && today.DaysSince(t.Ende) < 60 && rnd.Next(2) == 0) t.Erledigt = 1;
    if (t.Beginn > today && rnd.Next(20) == 0) {
      t.Erinnerung = t.Beginn;
      t.ErinnerungZeit.Set(8, 0);
    }
    MakeSeries(t, i, today);
    AppendImage(all, t, CTermin::kSize);
  }
  if (!WriteFileImage("termin.dat", all)) return false;

  all.clear();
  for (int i = 0; i < kSpecialDays; ++i) {
    CSpezialDay s;
    s.Init();
    s.Belegt = 1;
    s.Typ = i % 10 < 7 ? CSpezialDay::kGeburtstag : (i % 10 < 9 ? CSpezialDay::kHochzeitstag : CSpezialDay::kAndererAnlass);
    s.Datum.Set(1 + rnd.Next(28), 1 + rnd.Next(12), 1940 + rnd.Next(80));
    if (rnd.Next(10) == 0) {
      s.Erinnerung = today;
      s.Erinnerung.AddDays(1 + rnd.Next(365));
    }
    s.SetName(std::string(kNamen[rnd.Next(static_cast<int>(std::size(kNamen)))]) + " " + std::to_string(i));
    AppendImage(all, s, CSpezialDay::kSize);
  }
  if (!WriteFileImage("days.dat", all)) return false;

  all.clear();
  for (int i = 0; i < kTasks; ++i) {
    CAufgabe a;
    a.Init();
    a.Belegt = 1;
    a.SetName(std::string(kAufgaben[rnd.Next(static_cast<int>(std::size(kAufgaben)))]) + " (" + std::to_string(i) + ")");
    a.SetNotiz("Notiz zur Aufgabe: bitte mit Übersicht über Kosten und Fälligkeiten.");
    a.AnzeigenAb = today;
    a.AnzeigenAb.SubtractDays(rnd.Next(400));
    a.ErledigenBis = a.AnzeigenAb;
    a.ErledigenBis.AddDays(rnd.Next(120));
    a.Wichtig = rnd.Next(5) == 0;
    a.Erledigt = rnd.Next(3) == 0;
    AppendImage(all, a, CAufgabe::kSize);
  }
  return WriteFileImage("aufgaben.dat", all);
}

// Empties the data folder: settings left by an earlier run (the last page
// shown becomes the start page) must not change what is measured.
void ClearFolder(const std::string& folder) {
  WIN32_FIND_DATAA found{};
  HANDLE h = FindFirstFileA((folder + "*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileA((folder + found.cFileName).c_str());
  } while (FindNextFileA(h, &found));
  FindClose(h);
}

// ---- Timing -----------------------------------------------------------------------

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

// Everything queued, as the message loop would run it before the paint.
void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Paints whatever the step left invalid, synchronously.
void PaintNow(HWND frame) { RedrawWindow(frame, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); }

struct Sample {
  double command;  // command sent until it returned
  double total;    // until the paint was done
};

struct Row {
  std::string name;
  std::vector<Sample> samples;
  std::string note;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

struct Stats {
  double median, min, max, command, paint;
};

Stats Summarise(const std::vector<Sample>& s) {
  std::vector<double> total, command, paint;
  for (const Sample& x : s) {
    total.push_back(x.total);
    command.push_back(x.command);
    paint.push_back(x.total - x.command);
  }
  return {Median(total), *std::min_element(total.begin(), total.end()),
          *std::max_element(total.begin(), total.end()), Median(command), Median(paint)};
}

// ---- Program under test -----------------------------------------------------------

CMainFrame::Options BenchOptions(int run) {
  CMainFrame::Options options;
  options.mailslot = "lumidar_page_bench_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(run);
  options.useTray = false;
  options.showReminders = false;
  return options;
}

void Shutdown(CLumidarApp& app) {
  CMainFrame* frame = app.Frame();
  app.SetMainWindow(nullptr);
  if (frame && frame->Handle()) frame->DestroyWindow();
  Pump();
  ResetTheme();
}

LRESULT CALLBACK BareProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcW(hwnd, msg, wp, lp); }

// The floor: a window that paints nothing but its background, shown as the
// program shows its frame.
Sample BareWindow() {
  static bool registered = false;
  if (!registered) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = BareProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = L"LumidarPageBenchBare";
    RegisterClassW(&wc);
    registered = true;
  }
  const double t0 = Now();
  HWND w = CreateWindowExW(0, L"LumidarPageBenchBare", L"Lumidar", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0,
                           CW_USEDEFAULT, 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ShowWindow(w, SW_SHOWMAXIMIZED);
  const double t1 = Now();
  UpdateWindow(w);
  PaintNow(w);
  const double t2 = Now();
  DestroyWindow(w);
  Pump();
  return {t1 - t0, t2 - t0};
}

// The application, noting when the start page has been shown and painted
// (the cleanup and the reminder pass follow it).
class TimedApp : public CLumidarApp {
 public:
  using CLumidarApp::CLumidarApp;
  double pageShownAt = 0;

 protected:
  void ShowStartPage() override {
    CLumidarApp::ShowStartPage();
    pageShownAt = Now();
  }
};

// The application's start-up steps: until the first page is painted, and
// until the program takes input (all steps run and painted).
Sample StartUp(int run, std::unique_ptr<CLumidarApp>* keep, double* firstPage = nullptr) {
  auto app = std::make_unique<TimedApp>("", SW_SHOWNORMAL, BenchOptions(run));
  const double t0 = Now();
  const bool ok = app->InitInstance();
  const double t1 = Now();
  if (firstPage) *firstPage = app->pageShownAt - t0;
  if (ok && app->Frame()) {
    Pump();
    PaintNow(app->Frame()->Handle());
  }
  const double t2 = Now();
  if (!ok || !app->Frame() || app->Frame()->CurrentPage() != 1) {
    std::fprintf(stderr, "Start fehlgeschlagen oder nicht auf der Tagesseite\n");
    std::exit(1);
  }
  if (keep) {
    *keep = std::move(app);
  } else {
    Shutdown(*app);
  }
  return {t1 - t0, t2 - t0};
}

Sample OpenPage(CMainFrame& frame, int page) {
  const double t0 = Now();
  frame.Send(WM_COMMAND, MAKEWPARAM(kPageCommands[page - 1], 0), 0);
  const double t1 = Now();
  Pump();
  PaintNow(frame.Handle());
  const double t2 = Now();
  if (frame.CurrentPage() != page) {
    std::fprintf(stderr, "Seite %d geht nicht auf\n", page);
    std::exit(1);
  }
  return {t1 - t0, t2 - t0};
}

std::string TextOf(HWND w) {
  wchar_t buffer[512] = {};
  GetWindowTextW(w, buffer, 512);
  return fw::Narrow(buffer);
}

// The shown page's header bar, null when the page has none.
HWND HeaderBar(CMainFrame& frame) {
  CMainChildFrame* child = frame.ChildFrame();
  if (!child || !child->Page() || !child->Page()->Handle()) return nullptr;
  return GetDlgItem(child->Page()->Handle(), IDC_KOPFLEISTE);
}

// A click on the bar near one end: the back or the forward segment. False
// when the click stepped nothing (the bar's text stayed).
bool Step(CMainFrame& frame, bool forward, Sample* out) {
  HWND bar = HeaderBar(frame);
  if (!bar) return false;
  RECT rc{};
  GetClientRect(bar, &rc);
  const int x = forward ? rc.right - 6 : rc.left + 6;
  const int y = (rc.top + rc.bottom) / 2;
  const std::string before = TextOf(bar);
  const double t0 = Now();
  SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageW(bar, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  const double t1 = Now();
  Pump();
  PaintNow(frame.Handle());
  const double t2 = Now();
  // Away from the bar, so no hover state lingers into the next click.
  SendMessageW(bar, WM_MOUSEMOVE, 0, MAKELPARAM(-10, -10));
  if (out) *out = {t1 - t0, t2 - t0};
  return TextOf(bar) != before;
}

// The appointment dialog as "Neuer Termin" on the day page opens it: from
// the command until the dialog's loop first finds nothing left to do (every
// part painted), then from "Abbrechen" until the command returned and the
// frame is painted again.
struct DialogTimes {
  double created = 0;  // WM_INITDIALOG returned: dialog made and filled
  double opened = 0;   // and painted
  std::string caption;
};
DialogTimes* g_dialog = nullptr;
double g_dialogStart = 0;
HHOOK g_dialogHook = nullptr;

LRESULT CALLBACK DialogHook(int code, WPARAM wp, LPARAM lp) {
  const auto* m = reinterpret_cast<const CWPRETSTRUCT*>(lp);
  if (code == HC_ACTION && g_dialog && g_dialog->opened == 0) {
    if (m->message == WM_INITDIALOG && g_dialog->created == 0) g_dialog->created = Now() - g_dialogStart;
    if (m->message == WM_ENTERIDLE && m->wParam == MSGF_DIALOGBOX && g_dialog->created > 0) {
      const HWND dialog = reinterpret_cast<HWND>(m->lParam);
      g_dialog->opened = Now() - g_dialogStart;
      g_dialog->caption = TextOf(dialog);
      g_dialogStart = Now();
      PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
  }
  return CallNextHookEx(g_dialogHook, code, wp, lp);
}

bool OpenAppointmentDialog(CMainFrame& frame, Sample* opened, Sample* closed) {
  DialogTimes times;
  g_dialog = &times;
  g_dialogHook = SetWindowsHookExW(WH_CALLWNDPROCRET, DialogHook, nullptr, GetCurrentThreadId());
  g_dialogStart = Now();
  frame.Send(WM_COMMAND, MAKEWPARAM(ID_TERMIN_NEU, 0), 0);
  const double returned = Now();
  Pump();
  PaintNow(frame.Handle());
  const double painted = Now();
  UnhookWindowsHookEx(g_dialogHook);
  g_dialogHook = nullptr;
  g_dialog = nullptr;
  if (times.opened == 0 || times.caption.empty()) return false;
  *opened = {times.created, times.opened};
  *closed = {returned - g_dialogStart, painted - g_dialogStart};
  return true;
}

std::string PageName(int page) {
  static const char* const names[] = {"Tag", "Aufgaben", "Monat", "Jahr", "Woche", "Geburtstage/Besondere Tage"};
  return std::to_string(page) + " " + names[page - 1];
}

void PrintTable(const std::vector<Row>& rows, double floorMedian) {
  std::printf("| Schritt | Median | Min | Max | Befehl | Malen | Ziel |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  for (const Row& r : rows) {
    if (r.samples.empty()) {
      std::printf("| %s | – | – | – | – | – | %s |\n", r.name.c_str(), r.note.c_str());
      continue;
    }
    const Stats s = Summarise(r.samples);
    std::string goal = r.note;
    if (goal.empty()) goal = s.median < kStepGoalMs ? "erfüllt (< 50 ms)" : "**verfehlt** (≥ 50 ms)";
    if (goal == "floor") {
      char b[64];
      std::snprintf(b, sizeof b, "%.2f × Boden", s.median / floorMedian);
      goal = b;
      goal += s.median <= 1.5 * floorMedian ? ", erfüllt (≤ 1,5)" : ", **verfehlt** (> 1,5)";
    } else if (goal == "-") {
      goal = "Boden";
    }
    std::printf("| %s | %.1f ms | %.1f | %.1f | %.1f | %.1f | %s |\n", r.name.c_str(), s.median, s.min, s.max, s.command,
                s.paint, goal.c_str());
  }
}

// The record passes the day page runs, alone and under the same Wine, so a
// slow step can be split into reading, decoding and the rest.
void PrintPasses(int runs, const char* what) {
  CDatum today;
  today.SetToday();
  std::vector<double> plain, day, busy, startPass;
  std::vector<uint8_t> block(256 * 1024);
  size_t found = 0;
  for (int i = 0; i < runs; ++i) {
    double t0 = Now();
    platform::File f;
    if (f.OpenReadOnly(GetDataPath("termin.dat")) == platform::kCauseNone) {
      uint64_t offset = 0;
      size_t got = 0;
      while (f.ReadAt(offset, block.data(), block.size(), &got) == platform::kCauseNone && got > 0) offset += got;
    }
    f.Close();
    plain.push_back(Now() - t0);
    std::vector<CAgendaEintrag> entries;
    t0 = Now();
    GetTagesEintraege(today, entries);
    day.push_back(Now() - t0);
    found = entries.size();
    CTagesBelegung belegung;
    t0 = Now();
    belegung.Fill(today.GetYear());
    busy.push_back(Now() - t0);
    t0 = Now();
    NextReminder(true);
    startPass.push_back(Now() - t0);
  }
  std::printf("\nDurchgänge allein, %s (Median von %d):\n", what, runs);
  std::printf("  termin.dat (14,4 MB) in 256-KiB-Blöcken lesen:       %.1f ms\n", Median(plain));
  std::printf("  GetTagesEintraege(heute), %zu Einträge:             %.1f ms\n", found, Median(day));
  std::printf("  CTagesBelegung::Fill(Jahr):                          %.1f ms\n", Median(busy));
  std::printf("  NextReminder(true), alles dekodiert (Start):         %.1f ms\n", Median(startPass));
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;

  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string base = std::string(temp) + "lumidar-page-bench-" + std::to_string(GetCurrentProcessId()) + "\\";
  CreateDirectoryA(base.c_str(), nullptr);
  CreateDirectoryA((base + "daten").c_str(), nullptr);
  SetBaseFolder(base);
  ClearFolder(base + "daten\\");
  const double w0 = Now();
  if (!WriteData()) {
    std::fprintf(stderr, "Daten in %s nicht geschrieben\n", base.c_str());
    return 1;
  }
  std::printf("Daten: %d Termine, %d besondere Tage, %d Aufgaben in %sdaten (%.0f ms)\n", kTermine, kSpecialDays,
              kTasks, base.c_str(), Now() - w0);
  // "durchgaenge": only the passes, for a profiler.
  if (argc > 2 && std::string(argv[2]) == "durchgaenge") {
    PrintPasses(runs, "ohne Fenster");
    ClearFolder(base + "daten\\");
    return 0;
  }

  std::vector<Row> rows;
  // The first of each is the coldest (classes registered, files read
  // into the cache, fonts made); shown on its own and not in the median.
  Row floorRow{"Boden: leeres Fenster erzeugt und gemalt", {}, "-"};
  const Sample floorFirst = BareWindow();
  for (int i = 0; i < runs; ++i) floorRow.samples.push_back(BareWindow());

  Row pageRow{"Start bis zur ersten gemalten Seite (Tag)", {}, "floor"};
  Row startRow{"Start bis zur Eingabebereitschaft (Aufräumen und Erinnerung danach)", {}, "floor"};
  const Sample startFirst = StartUp(0, nullptr);
  for (int i = 1; i <= runs; ++i) {
    double firstPage = 0;
    startRow.samples.push_back(StartUp(i, nullptr, &firstPage));
    pageRow.samples.push_back({firstPage, firstPage});
  }
  std::unique_ptr<CLumidarApp> app;
  StartUp(runs + 1, &app);
  CMainFrame& frame = *app->Frame();

  std::vector<Row> open, steps;
  for (int page = 1; page <= kPageCount; ++page) {
    Row r{"Seite " + PageName(page) + " öffnen", {}, ""};
    const int away = page == 1 ? 2 : 1;
    for (int i = 0; i < runs; ++i) {
      OpenPage(frame, away);
      r.samples.push_back(OpenPage(frame, page));
    }
    open.push_back(r);

    Row back{"Seite " + PageName(page) + ": zurück", {}, ""};
    Row forward{"Seite " + PageName(page) + ": vor", {}, ""};
    if (!HeaderBar(frame)) {
      back.note = forward.note = "keine Kopfleiste";
    } else {
      // Back and forth around the same date, so every run sees the same data.
      bool ok = true;
      for (int i = 0; i < runs && ok; ++i) {
        Sample s{};
        ok = Step(frame, false, &s);
        if (ok) back.samples.push_back(s);
        ok = ok && Step(frame, true, &s);
        if (ok) forward.samples.push_back(s);
      }
      if (!ok) {
        back.samples.clear();
        forward.samples.clear();
        back.note = forward.note = "Kopfleiste blättert (noch) nicht";
      }
    }
    steps.push_back(back);
    steps.push_back(forward);
  }
  Row dialogOpen{"Termindialog (\"Neuer Termin\", Tagesseite) öffnen", {}, ""};
  Row dialogClose{"Termindialog: \"Abbrechen\" bis zur gemalten Seite", {}, ""};
  OpenPage(frame, 1);
  for (int i = 0; i < runs; ++i) {
    Sample opened{}, closed{};
    if (!OpenAppointmentDialog(frame, &opened, &closed)) {
      std::fprintf(stderr, "Termindialog geht nicht auf\n");
      return 1;
    }
    dialogOpen.samples.push_back(opened);
    dialogClose.samples.push_back(closed);
  }
  PrintPasses(runs, "mit dem Rahmen als Fortschrittsanzeige");
  Shutdown(*app);
  PrintPasses(runs, "ohne Fortschrittsanzeige");
  ClearFolder(base + "daten\\");

  std::printf("\n%d Läufe je Zeile; Befehl = bis der Befehl zurückkam (Seite erzeugt und gefüllt), Malen = Rest bis zum "
              "Ende des Malens\n\n",
              runs);
  rows.push_back(floorRow);
  rows.push_back(pageRow);
  rows.push_back(startRow);
  for (Row& r : open) rows.push_back(r);
  for (Row& r : steps) rows.push_back(r);
  rows.push_back(dialogOpen);
  rows.push_back(dialogClose);
  PrintTable(rows, Summarise(floorRow.samples).median);
  std::printf("\nErster (kalter) Lauf: Boden %.1f ms, Start %.1f ms (Befehl %.1f)\n", floorFirst.total, startFirst.total,
              startFirst.command);
  return 0;
}
