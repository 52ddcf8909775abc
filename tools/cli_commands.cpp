#include "tools/cli_commands.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <ostream>
#include <sstream>

#include "calendar/adressbuch.h"
#include "calendar/adresse.h"
#include "calendar/agenda.h"
#include "calendar/aufraeumen.h"
#include "calendar/datum.h"
#include "calendar/erinnerungen.h"
#include "calendar/feiertage.h"
#include "calendar/tages_belegung.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "storage/paths.h"
#include "storage/storage_ui.h"

namespace {

const char kHelp[] =
    "lumidar-cli – der Kalender auf der Befehlszeile\n"
    "\n"
    "Aufruf: lumidar-cli [Optionen] BEFEHL [ARGUMENTE]\n"
    "\n"
    "Optionen:\n"
    "  --base ORDNER         Basisordner; dessen Ordner \"daten\" enthält die Dateien\n"
    "                        (Vorgabe: der aktuelle Ordner)\n"
    "  --today TT.MM.JJJJ    dieses Datum gilt als heute\n"
    "  --now HH:MM           diese Uhrzeit gilt als jetzt\n"
    "  --adressbuch ORDNER   Ordner des Adressbuchs (statt des Registrierungswerts \"Path\")\n"
    "  --help                diese Hilfe\n"
    "\n"
    "Befehle (Ausgabe UTF-8, eine Zeile je Eintrag, Felder durch Tabulator getrennt):\n"
    "  agenda TT.MM.JJJJ     die Einträge eines Tages: Art (0 Termin, 1 automatisch,\n"
    "                        2 besonderer Tag), Beginn HH:MM, Ende HH:MM, Text,\n"
    "                        Kastenfarbe, Balkenfarbe (0xBBGGRR), Satznummer (-1: keine)\n"
    "  month MM.JJJJ         die Einträge eines Monats: erster Tag, letzter Tag, Art,\n"
    "                        Beginn in Minuten, Text, Farbe, erledigt (0/1), Satznummer\n"
    "  holidays JJJJ         die 20 Feiertage: Nummer, Name, Datum, angezeigt (0/1)\n"
    "  busy JJJJ             belegte Tage: TT.MM. und Anzahl der Einträge\n"
    "  birthdays             Geburtstage aus dem Adressbuch: Satznummer, Name, Datum\n"
    "  next-reminder         die nächste Erinnerung: Datum, Uhrzeit, Art, Satznummer,\n"
    "                        \"due\" (fällig) oder \"pending\" (noch nicht fällig); sonst \"none\"\n"
    "  cleanup TAGE          löscht erledigte Termine, die seit mehr als TAGE Tagen\n"
    "                        vorbei sind, und gibt ihre Anzahl aus\n"
    "\n"
    "Rückgabewert: 0 erledigt, 1 Daten nicht lesbar oder schreibbar, 2 falscher Aufruf.\n";

// Counts what the record engine reports, and passes it on to the error stream.
class CliStorageUi : public IStorageUi {
 public:
  explicit CliStorageUi(std::ostream& err) : err_(err) {}
  void ShowWarning(const std::string& text) override {
    err_ << text << "\n";
    ++count;
  }
  int count = 0;

 private:
  std::ostream& err_;
};

struct UsageError {
  std::string message;
};

bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

int ToInt(const std::string& s) {
  long v = 0;
  for (char c : s) {
    v = v * 10 + (c - '0');
    if (v > 100000000) break;
  }
  return static_cast<int>(v);
}

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(s);
  while (std::getline(in, part, sep)) parts.push_back(part);
  if (!s.empty() && s.back() == sep) parts.push_back(std::string());
  return parts;
}

int ParseYear(const std::string& s) {
  if (s.size() != 4 || !AllDigits(s) || ToInt(s) < 100 || ToInt(s) > 2100)
    throw UsageError{"Ungültiges Jahr \"" + s + "\": erwartet wird JJJJ (0100 bis 2100)."};
  return ToInt(s);
}

CDatum ParseDate(const std::string& s) {
  const std::vector<std::string> p = Split(s, '.');
  const std::string error = "Ungültiges Datum \"" + s + "\": erwartet wird TT.MM.JJJJ.";
  if (p.size() != 3 || p[0].size() > 2 || p[1].size() > 2 || !AllDigits(p[0]) || !AllDigits(p[1]))
    throw UsageError{error};
  if (p[2].size() != 4 || !AllDigits(p[2])) throw UsageError{error};
  const int day = ToInt(p[0]), month = ToInt(p[1]), year = ToInt(p[2]);
  if (year < 100 || year > 2100 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(month, year))
    throw UsageError{"Das Datum \"" + s + "\" gibt es nicht."};
  return CDatum(day, month, year);
}

void ParseMonth(const std::string& s, int* month, int* year) {
  const std::vector<std::string> p = Split(s, '.');
  if (p.size() != 2 || p[0].empty() || p[0].size() > 2 || !AllDigits(p[0]) || ToInt(p[0]) < 1 || ToInt(p[0]) > 12)
    throw UsageError{"Ungültiger Monat \"" + s + "\": erwartet wird MM.JJJJ."};
  *month = ToInt(p[0]);
  *year = ParseYear(p[1]);
}

CZeit ParseTime(const std::string& s) {
  const std::vector<std::string> p = Split(s, ':');
  if (p.size() == 2 && !p[0].empty() && p[0].size() <= 2 && p[1].size() == 2 && AllDigits(p[0]) && AllDigits(p[1])) {
    CZeit t;
    if (t.Set(ToInt(p[0]), ToInt(p[1]))) return t;
  }
  throw UsageError{"Ungültige Uhrzeit \"" + s + "\": erwartet wird HH:MM."};
}

std::string Hex(uint32_t colour) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%06X", static_cast<unsigned>(colour));
  return buf;
}

std::string HhMm(const CZeit& t) {
  if (t.IsNone()) return std::string();
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d:%02d", t.GetHour(), t.GetMinute());
  return buf;
}

// A text field never breaks the line format.
std::string Field(std::string text) {
  for (char& c : text)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return text;
}

void Agenda(const CDatum& date, std::ostream& out) {
  RebuildAdressGeburtstage();
  std::vector<CAgendaEintrag> entries;
  GetTagesEintraege(date, entries);
  for (const CAgendaEintrag& e : entries)
    out << e.Art << '\t' << HhMm(e.BeginnZeit) << '\t' << HhMm(e.EndeZeit) << '\t' << Field(e.Text) << '\t'
        << Hex(e.BoxFarbe) << '\t' << Hex(e.BalkenFarbe) << '\t' << e.Dnr << '\n';
}

void Month(int month, int year, std::ostream& out) {
  RebuildAdressGeburtstage();
  std::vector<CMonatsEintrag> entries;
  GetMonatsEintraege(month, year, entries);
  for (const CMonatsEintrag& e : entries) {
    out << e.Beginn.Format() << '\t' << e.Ende.Format() << '\t' << e.Art << '\t';
    if (e.BeginnMinuten >= 0) out << e.BeginnMinuten;
    out << '\t' << Field(e.Text) << '\t' << Hex(e.Farbe) << '\t' << (e.Erledigt ? 1 : 0) << '\t' << e.Dnr << '\n';
  }
}

void Holidays(int year, std::ostream& out) {
  CFeiertage holidays(year);
  for (int i = 0; i < CFeiertage::kCount; ++i)
    out << i << '\t' << CFeiertage::GetName(i) << '\t' << holidays.GetDate(i).Format() << '\t'
        << (holidays.IsShown(i) ? 1 : 0) << '\n';
}

void Busy(int year, std::ostream& out) {
  CTagesBelegung table;
  table.Fill(year);
  for (int month = 1; month <= 12; ++month)
    for (int day = 1; day <= DaysInMonth(month, year); ++day) {
      const int count = table.GetCount(day, month);
      if (count > 0) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%02d.%02d.", day, month);
        out << buf << '\t' << count << '\n';
      }
    }
}

void Birthdays(std::ostream& out) {
  RebuildAdressGeburtstage();
  CMemRecordFile& list = AdressGeburtstage();
  list.Rewind();
  CAdressGeburtstag g;
  while (list.NextRecord(g)) out << g.Nummer << '\t' << Field(g.GetName()) << '\t' << g.Datum.Format() << '\n';
}

void NextReminderCommand(std::ostream& out) {
  const CErinnerung& r = NextReminder(true);
  if (!r.IsPending()) {
    out << "none\n";
    return;
  }
  out << r.Datum.Format() << '\t' << HhMm(r.Zeit) << '\t' << r.Art << '\t' << r.Slot << '\t'
      << (IsReminderDue(r) ? "due" : "pending") << '\n';
}

void NeedArgs(const std::vector<std::string>& rest, size_t n, const std::string& command) {
  if (rest.size() != n)
    throw UsageError{"Der Befehl \"" + command + "\" erwartet " +
                     (n == 0 ? std::string("keine Argumente") : n == 1 ? "ein Argument" : std::to_string(n) + " Argumente") +
                     ". Hilfe: lumidar-cli --help"};
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::unique_ptr<platform::ScopedClock> clock;
  std::string adressbuch;
  bool hasAdressbuch = false;
  try {
    std::string base;
    bool hasToday = false, hasNow = false;
    CDatum today;
    CZeit now;
    size_t i = 0;
    for (; i < args.size(); ++i) {
      const std::string& a = args[i];
      if (a == "--help" || a == "-h" || a == "/?") {
        out << kHelp;
        return 0;
      }
      if (a.rfind("--", 0) != 0) break;
      if (i + 1 >= args.size()) throw UsageError{"Zur Option \"" + a + "\" fehlt der Wert."};
      const std::string& value = args[++i];
      if (a == "--base") {
        base = value;
      } else if (a == "--today") {
        today = ParseDate(value);
        hasToday = true;
      } else if (a == "--now") {
        now = ParseTime(value);
        hasNow = true;
      } else if (a == "--adressbuch") {
        adressbuch = value;
        hasAdressbuch = true;
      } else {
        throw UsageError{"Unbekannte Option \"" + a + "\". Hilfe: lumidar-cli --help"};
      }
    }
    if (i >= args.size()) throw UsageError{"Es fehlt der Befehl. Hilfe: lumidar-cli --help"};
    const std::string command = args[i];
    const std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());

    static const char* const kCommands[] = {"agenda", "month", "holidays", "busy", "birthdays", "next-reminder", "cleanup"};
    bool known = false;
    for (const char* c : kCommands) known = known || command == c;
    if (!known) throw UsageError{"Unbekannter Befehl \"" + command + "\". Hilfe: lumidar-cli --help"};

    // Arguments first: a wrong call touches no file.
    CDatum date;
    int month = 0, year = 0, days = 0;
    if (command == "agenda") {
      NeedArgs(rest, 1, command);
      date = ParseDate(rest[0]);
    } else if (command == "month") {
      NeedArgs(rest, 1, command);
      ParseMonth(rest[0], &month, &year);
    } else if (command == "holidays" || command == "busy") {
      NeedArgs(rest, 1, command);
      year = ParseYear(rest[0]);
    } else if (command == "cleanup") {
      NeedArgs(rest, 1, command);
      if (!AllDigits(rest[0]) || ToInt(rest[0]) < 1)
        throw UsageError{"Der Zeitraum muss mindestens 1 Tag betragen."};
      days = ToInt(rest[0]);
    } else {
      NeedArgs(rest, 0, command);
    }

    if (hasToday || hasNow) {
      platform::LocalTime t = platform::Now();
      if (hasToday) {
        t.year = today.GetYear();
        t.month = today.GetMonth();
        t.day = today.GetDay();
      }
      if (hasNow) {
        t.hour = now.GetHour();
        t.minute = now.GetMinute();
        t.second = 0;
      }
      clock.reset(new platform::ScopedClock(t));
    }
    if (!base.empty()) SetBaseFolder(base);
    if (hasAdressbuch) SetAdressbuchFolderOverride(&adressbuch);

    // The data folder is never created here: a wrong base folder must not
    // leave empty data files behind.
    const std::string dataFolder = GetBaseFolder() + "daten";
    if (command != "holidays" && !platform::DirectoryExists(dataFolder)) {
      err << "Der Datenordner \"" << platform::NativePath(dataFolder) << "\" existiert nicht.\n";
      SetAdressbuchFolderOverride(nullptr);
      return 1;
    }

    CliStorageUi ui(err);
    IStorageUi* previousUi = &GetStorageUi();
    SetStorageUi(&ui);
    if (command == "agenda") {
      Agenda(date, out);
    } else if (command == "month") {
      Month(month, year, out);
    } else if (command == "holidays") {
      Holidays(year, out);
    } else if (command == "busy") {
      Busy(year, out);
    } else if (command == "birthdays") {
      Birthdays(out);
    } else if (command == "next-reminder") {
      NextReminderCommand(out);
    } else if (command == "cleanup") {
      out << Aufraeumen(days) << '\n';
    }
    SetStorageUi(previousUi);
    SetAdressbuchFolderOverride(nullptr);
    return ui.count ? 1 : 0;
  } catch (const UsageError& e) {
    SetAdressbuchFolderOverride(nullptr);
    err << "lumidar-cli: " << e.message << "\n";
    return 2;
  }
}
