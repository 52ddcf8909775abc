// One of the two writers of the two-writer test: under Wine it is the
// program's side. It changes appointments through the same calendar calls
// the pages and dialogs make, for a bounded time, and logs every change
// that took effect, one line each, so a checker can replay them:
//   add TAG DATE KIND FROM TO END GROUP   (KIND t timed, g whole day, m several days)
//   done TAG 0|1
//   change TAG GROUP FROM TO
//   del TAG
//   unsure TAG   (a write reported failure; the record may or may not have changed)
//   cleanup COUNT
// Tags are PREFIX-n, old done appointments for the cleanup PREFIX-F-n.
//
//   two_writers_writer BASE PREFIX DAY-OFFSET SECONDS LOG SEED READY GO
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "calendar/agenda.h"
#include "calendar/aufraeumen.h"
#include "calendar/data_files.h"
#include "calendar/erinnerung.h"
#include "calendar/erinnerungen.h"
#include "calendar/termin.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "storage/paths.h"

namespace {

struct Own {
  std::string tag;
  CDatum date;
  bool done = false;
};

std::string Hm(const CZeit& z) {
  if (z.IsNone()) return "-";
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d:%02d", z.GetHour(), z.GetMinute());
  return buf;
}

// As the day page finds an appointment: through the day's entries, then the
// stored record by its slot, checked to be the one listed.
bool Locate(const Own& own, CTermin& termin) {
  std::vector<CAgendaEintrag> entries;
  GetTagesEintraege(own.date, entries);
  for (const CAgendaEintrag& e : entries) {
    if (e.Art != agenda::kTermin || e.Text != own.tag) continue;
    return TerminFile().ReadAt(e.Dnr, termin) && termin.Belegt != 0 && termin.GetText() == own.tag &&
           termin.Beginn == own.date;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 9) {
    std::fprintf(stderr, "Aufruf: two_writers_writer BASIS PRÄFIX TAGVERSATZ SEKUNDEN LOG SEED BEREIT LOS\n");
    return 2;
  }
  SetBaseFolder(argv[1]);
  const std::string prefix = argv[2];
  const int offset = std::atoi(argv[3]);
  const unsigned long long seconds = std::strtoull(argv[4], nullptr, 10);
  FILE* log = std::fopen(argv[5], "w");
  if (!log) return 1;
  std::mt19937 random(static_cast<unsigned>(std::strtoul(argv[6], nullptr, 10)));

  platform::File ready;
  ready.Create(argv[7]);
  ready.Close();
  while (!platform::FileExists(argv[8])) platform::SleepMs(10);

  const CDatum first(1, 1, 2030), oldFirst(1, 1, 2001);
  std::vector<Own> live;
  int next = 0, ops = 0;
  const unsigned long long end = platform::MonotonicMs() + seconds * 1000;
  while (platform::MonotonicMs() < end) {
    ++ops;
    const int r = static_cast<int>(random() % 100);
    const int n = next;
    if (live.size() < 5 || r < 40) {
      // A new appointment, as the appointment dialog stores it.
      CTermin t;
      t.Init();
      t.Beginn = first;
      t.Beginn.AddDays(offset + 2 * n);
      t.Ende = t.Beginn;
      const int kind = static_cast<int>(random() % 3);
      if (kind == 0) {
        t.BeginnZeit.Set(static_cast<int>(random() % 12), static_cast<int>(random() % 60));
        t.EndeZeit.Set(12 + static_cast<int>(random() % 12), static_cast<int>(random() % 60));
      } else {
        t.Ganztags = 1;
        if (kind == 2) t.Ende.AddDays(1 + static_cast<int>(random() % 5));
      }
      t.Gruppe = static_cast<int>(random() % 100);
      const std::string tag = prefix + "-" + std::to_string(n);
      t.SetText(tag);
      ++next;
      if (!t.AddRecord()) continue;
      AfterTerminChanged(t);
      std::fprintf(log, "add %s %s %c %s %s %s %d\n", tag.c_str(), t.Beginn.Format().c_str(), "tgm"[kind],
                   Hm(t.BeginnZeit).c_str(), Hm(t.EndeZeit).c_str(), t.Ende.Format().c_str(), t.Gruppe);
      live.push_back({tag, t.Beginn, false});
    } else if (r < 50) {
      // Done long ago: the next cleanup takes it away.
      CTermin t;
      t.Init();
      t.Beginn = oldFirst;
      t.Beginn.AddDays(offset + 2 * n);
      t.Ende = t.Beginn;
      t.Ganztags = 1;
      t.Erledigt = 1;
      const std::string tag = prefix + "-F-" + std::to_string(n);
      t.SetText(tag);
      ++next;
      if (!t.AddRecord()) continue;
      AfterTerminChanged(t);
      std::fprintf(log, "add %s %s g - - %s %d\n", tag.c_str(), t.Beginn.Format().c_str(), t.Ende.Format().c_str(),
                   t.Gruppe);
      std::fprintf(log, "done %s 1\n", tag.c_str());
    } else if (r < 95) {
      const size_t i = random() % live.size();
      Own& own = live[i];
      CTermin t;
      if (!Locate(own, t)) {
        std::fprintf(stderr, "%s nicht gefunden\n", own.tag.c_str());
        continue;
      }
      if (r < 70) {
        t.Erledigt = own.done ? 0 : 1;
        if (!t.WriteRecord()) {
          std::fprintf(log, "unsure %s\n", own.tag.c_str());
          continue;
        }
        AfterTerminChanged(t);
        own.done = !own.done;
        std::fprintf(log, "done %s %d\n", own.tag.c_str(), own.done ? 1 : 0);
      } else if (r < 80) {
        t.Gruppe = static_cast<int>(random() % 100);
        if (!t.Ganztags) {
          t.BeginnZeit.Set(static_cast<int>(random() % 12), static_cast<int>(random() % 60));
          t.EndeZeit.Set(12 + static_cast<int>(random() % 12), static_cast<int>(random() % 60));
        }
        if (!t.WriteRecord()) {
          std::fprintf(log, "unsure %s\n", own.tag.c_str());
          continue;
        }
        AfterTerminChanged(t);
        std::fprintf(log, "change %s %d %s %s\n", own.tag.c_str(), t.Gruppe, Hm(t.GetBeginnZeit()).c_str(),
                     Hm(t.GetEndeZeit()).c_str());
      } else {
        t.Belegt = 0;
        if (!t.WriteRecord()) {
          std::fprintf(log, "unsure %s\n", own.tag.c_str());
          continue;
        }
        AfterRecordDeleted(t, CErinnerung::kTermin);
        std::fprintf(log, "del %s\n", own.tag.c_str());
        live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
      }
    } else {
      std::fprintf(log, "cleanup %d\n", Aufraeumen(1));
    }
    std::fflush(log);
    // A breath between steps, so the companion's calls get their turns too.
    platform::SleepMs(2);
  }
  std::fclose(log);
  std::printf("%s: %d Schritte, %d Termine angelegt\n", prefix.c_str(), ops, next);
  return 0;
}
