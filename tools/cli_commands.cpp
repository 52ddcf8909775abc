/*
 * Runs one command from its arguments to an exit status: 0 for success, 1 for a failure during the
 * work, 2 for a wrong call or a target that does not fit. RunCli reads the global options, parses
 * the command's own arguments into plain values, then sets clock, folders and storage messages,
 * and only after that lets the command work on the data. The parse functions report mistakes by
 * throwing UsageError, which RunCli turns into a message. Clock, address book folder and storage
 * interface are replaced only for the run, while a base folder that was given stays set.
 */
#include "tools/cli_commands.h"
#include "tools/cli_format.h"
#include "tools/cli_hilfe.h"
#include "tools/cli_ics.h"
#include "tools/cli_sicherung.h"
#include "tools/cli_suche.h"
#include "tools/cli_sync.h"

#include <cctype>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>

#include "calendar/adressbuch.h"
#include "calendar/adresse.h"
#include "calendar/agenda.h"
#include "calendar/aufraeumen.h"
#include "calendar/data_files.h"
#include "calendar/data_folder.h"
#include "calendar/datum.h"
#include "calendar/erinnerung.h"
#include "calendar/erinnerungen.h"
#include "calendar/feiertage.h"
#include "calendar/gruppen_tabelle.h"
#include "calendar/ics_austausch.h"
#include "calendar/serie.h"
#include "calendar/tages_belegung.h"
#include "calendar/termin.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "storage/paths.h"
#include "storage/storage_ui.h"

namespace {

// Counts what the record engine reports, and passes it on to the error stream.
class CliStorageUi : public IStorageUi {
 public:
  explicit CliStorageUi(std::ostream& err) : err_(err) {}
  void ShowWarning(const std::string& text) override {
    err_ << text << "\n";
    ++count;
  }
  // RunCli reads this at the end: a command that succeeded still ends with status 1 when a warning
  // was counted.
  int count = 0;

 private:
  std::ostream& err_;
};

// Thrown for a wrong call. RunCli prints the message behind the program's name and returns 2.
struct UsageError {
  std::string message;
};

// An empty text is not a number. The cast below is needed because isdigit is undefined for
// negative values, which bytes of UTF-8 text can be.
bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Expects digits only, as AllDigits ensures. Reading stops once the value passes 100000000, so it
// cannot overflow an int, but a longer number comes back cut off: "2000000000" gives 200000000. Up
// to nine digits are read whole.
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
  // getline returns nothing after a trailing separator, so the empty last part is added by hand:
  // "1.2." gives "1", "2" and "", and ParseDate can refuse the empty year.
  if (!s.empty() && s.back() == sep) parts.push_back(std::string());
  return parts;
}

int ParseYear(const std::string& s) {
  if (s.size() != 4 || !AllDigits(s) || ToInt(s) < 100 || ToInt(s) > 2100)
    throw UsageError{"Ungültiges Jahr \"" + s + "\": erwartet wird JJJJ (0100 bis 2100)."};
  return ToInt(s);
}

// Day and month may have one digit, the year needs four: "1.2.2024" passes, "1.2.24" does not. A
// wrong form and a day that does not exist, such as 30.02.2024, get different messages.
CDatum ParseDate(const std::string& s) {
  const std::vector<std::string> p = Split(s, '.');
  const std::string error = "Ungültiges Datum \"" + s + "\": erwartet wird TT.MM.JJJJ.";
  if (p.size() != 3 || p[0].size() > 2 || p[1].size() > 2 || !AllDigits(p[0]) || !AllDigits(p[1]))
    throw UsageError{error};
  if (p[2].size() != 4 || !AllDigits(p[2])) throw UsageError{error};
  const int day = ToInt(p[0]), month = ToInt(p[1]), year = ToInt(p[2]);
  // The order matters: the month is known to lie in 1 to 12 before DaysInMonth is called with it.
  if (year < 100 || year > 2100 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(month, year))
    throw UsageError{"Das Datum \"" + s + "\" gibt es nicht."};
  return CDatum(day, month, year);
}

// Only the month is checked here; a wrong year is reported by ParseYear with its own message.
void ParseMonth(const std::string& s, int* month, int* year) {
  const std::vector<std::string> p = Split(s, '.');
  if (p.size() != 2 || p[0].empty() || p[0].size() > 2 || !AllDigits(p[0]) || ToInt(p[0]) < 1 || ToInt(p[0]) > 12)
    throw UsageError{"Ungültiger Monat \"" + s + "\": erwartet wird MM.JJJJ."};
  *month = ToInt(p[0]);
  *year = ParseYear(p[1]);
}

// Hours may have one digit, minutes need two: "9:05" passes, "9:5" does not. Set decides whether
// the values are in range, and its refusal ends in the same message as a wrong form.
CZeit ParseTime(const std::string& s) {
  const std::vector<std::string> p = Split(s, ':');
  if (p.size() == 2 && !p[0].empty() && p[0].size() <= 2 && p[1].size() == 2 && AllDigits(p[0]) && AllDigits(p[1])) {
    CZeit t;
    if (t.Set(ToInt(p[0]), ToInt(p[1]))) return t;
  }
  throw UsageError{"Ungültige Uhrzeit \"" + s + "\": erwartet wird HH:MM."};
}


// Holidays and address-book birthdays have no number of their own.
int32_t ShownNummer(int art, int32_t nummer) { return art == agenda::kAutomatisch ? -1 : nummer; }

// An occurrence of a series adds the date it starts on.
std::string VorkommenFeld(const CDatum& vorkommen) {
  // The tab belongs to the field, so the line of an ordinary appointment has no empty column at
  // its end.
  return vorkommen.IsEmpty() ? std::string() : "\t" + vorkommen.Format();
}

void Agenda(const CDatum& date, std::ostream& out) {
  // The day's entries can include birthdays from the address book, so that list is rebuilt before
  // they are gathered.
  RebuildAdressGeburtstage();
  std::vector<CAgendaEintrag> entries;
  GetTagesEintraege(date, entries);
  for (const CAgendaEintrag& e : entries)
    out << e.Art << '\t' << CliHhMm(e.BeginnZeit) << '\t' << CliHhMm(e.EndeZeit) << '\t' << CliFeld(e.Text) << '\t'
        << CliHex(e.BoxFarbe) << '\t' << CliHex(e.BalkenFarbe) << '\t' << ShownNummer(e.Art, e.Nummer)
        << VorkommenFeld(e.Vorkommen) << '\n';
}

void Month(int month, int year, std::ostream& out) {
  RebuildAdressGeburtstage();
  std::vector<CMonatsEintrag> entries;
  GetMonatsEintraege(month, year, entries);
  for (const CMonatsEintrag& e : entries) {
    out << e.Beginn.Format() << '\t' << e.Ende.Format() << '\t' << e.Art << '\t';
    // A negative value means that there is no start time. The column then stays empty, but its
    // tabs are still written, so the fields behind it keep their places.
    if (e.BeginnMinuten >= 0) out << e.BeginnMinuten;
    out << '\t' << CliFeld(e.Text) << '\t' << CliHex(e.Farbe) << '\t' << (e.Erledigt ? 1 : 0) << '\t'
        << ShownNummer(e.Art, e.Nummer) << VorkommenFeld(e.Vorkommen) << '\n';
  }
}

// Holidays that are not shown are listed too, with 0 in the last column instead of 1.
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
      // Days without entries are left out, so a year with nothing in it gives no output.
      if (count > 0) {
        // "01.02." takes six characters and a closing zero, so eight bytes are enough.
        char buf[8];
        std::snprintf(buf, sizeof buf, "%02d.%02d.", day, month);
        out << buf << '\t' << count << '\n';
      }
    }
}

void Birthdays(std::ostream& out) {
  RebuildAdressGeburtstage();
  CMemRecordFile& list = AdressGeburtstage();
  // NextRecord continues from the list's current position, hence the rewind before the loop.
  list.Rewind();
  CAdressGeburtstag g;
  while (list.NextRecord(g)) out << g.Nummer << '\t' << CliFeld(g.GetName()) << '\t' << g.Datum.Format() << '\n';
}

void NextReminderCommand(std::ostream& out) {
  const CErinnerung& r = NextReminder(true);
  if (!r.IsPending()) {
    out << "none\n";
    return;
  }
  out << r.Datum.Format() << '\t' << CliHhMm(r.Zeit) << '\t' << r.Art << '\t' << r.Nummer << '\t'
      << (IsReminderDue(r) ? "due" : "pending");
  CTermin termin;
  CSerienDaten daten;
  // The date of the occurrence is added only when the reminder's source can be read and is a
  // series; otherwise the line ends after "due" or "pending".
  if (ReadReminderSource(r, termin) && LeseSerie(termin, daten)) out << VorkommenFeld(termin.Beginn);
  out << '\n';
}

// ---- Changing appointments ----------------------------------------------------

// The years the appointment dialog accepts.
constexpr int kErstesJahr = 2000;
constexpr int kLetztesJahr = 2099;

// A new appointment as the command line gives it, already checked.
struct NeuerTermin {
  CDatum beginn;
  CDatum ende;
  CZeit von;
  CZeit bis;
  // When this is set, von and bis were not given, and AddTermin leaves the record's own times
  // alone.
  bool ganztags = false;
  int gruppe = 0;
  std::string text;  // UTF-8
  CSerienRegel regel;
};

// Narrower than ParseDate, which takes the years 100 to 2100: a date in 1999 is well formed but
// refused here. The text as typed is needed only for the message.
void CheckAppointmentYear(const CDatum& d, const std::string& given) {
  if (d.GetYear() < kErstesJahr)
    throw UsageError{"Das Datum \"" + given + "\" liegt vor dem Jahr 2000. Haben Sie sich vertippt?"};
  if (d.GetYear() > kLetztesJahr)
    throw UsageError{"Das Datum \"" + given + "\" liegt nach dem Jahr 2099. Haben Sie sich vertippt?"};
}

// The checks of the appointment dialog, in its order, for the command line.
NeuerTermin ParseAdd(const std::vector<std::string>& rest) {
  NeuerTermin t;
  std::string datum, bisDatum, von, bis, gruppe, regel;
  bool hasText = false, ganztags = false, optionsEnded = false;
  for (size_t i = 0; i < rest.size(); ++i) {
    const std::string& a = rest[i];
    // Everything after "--" is positional, so a text may itself begin with two dashes.
    if (!optionsEnded && a == "--") {
      optionsEnded = true;
      continue;
    }
    if (!optionsEnded && a == "--ganztags") {
      ganztags = true;
      continue;
    }
    if (!optionsEnded && (a == "--von" || a == "--bis" || a == "--bis-datum" || a == "--gruppe" || a == "--regel")) {
      // The next argument is taken as the value whatever it looks like. In "--von --ganztags" the
      // second word becomes the time, and ParseTime refuses it later.
      if (i + 1 >= rest.size()) throw UsageError{"Zur Option \"" + a + "\" fehlt der Wert."};
      std::string& target = a == "--von"         ? von
                            : a == "--bis"       ? bis
                            : a == "--bis-datum" ? bisDatum
                            : a == "--regel"     ? regel
                                                 : gruppe;
      // An option given twice keeps its last value.
      target = rest[++i];
      continue;
    }
    // Only two dashes make an option, so a text such as "-Arzt" is accepted without "--" before
    // it.
    if (!optionsEnded && a.size() > 2 && a.rfind("--", 0) == 0)
      throw UsageError{"Unbekannte Option \"" + a + "\" für add. Hilfe: lumidar-cli --help"};
    // The first positional argument is the date and the second the text. A flag records the text
    // instead of a test for emptiness, so an empty text counts as given and a further argument is
    // refused.
    if (datum.empty()) {
      datum = a;
    } else if (!hasText) {
      t.text = a;
      hasText = true;
    } else {
      throw UsageError{"Zu viele Argumente für add; ein Text mit Leerzeichen gehört in Anführungszeichen."};
    }
  }
  if (datum.empty()) throw UsageError{"Der Befehl \"add\" erwartet ein Datum und einen Text. Hilfe: lumidar-cli --help"};
  t.beginn = ParseDate(datum);
  CheckAppointmentYear(t.beginn, datum);

  // Three forms are possible: both times, --ganztags, or --bis-datum, which makes the appointment
  // all-day by itself. The two checks below refuse mixtures of times with the others and a call
  // with none of them.
  const bool mitZeit = !von.empty() || !bis.empty();
  if (mitZeit && (ganztags || !bisDatum.empty()))
    throw UsageError{"Ein ganztägiger oder mehrtägiger Termin hat keine Uhrzeiten: --von und --bis nur allein."};
  if (!mitZeit && !ganztags && bisDatum.empty())
    throw UsageError{"Bitte geben Sie die Uhrzeit des Termins an (--von HH:MM --bis HH:MM) oder --ganztags."};
  t.ende = t.beginn;
  if (mitZeit) {
    if (von.empty() || bis.empty()) throw UsageError{"Bitte geben Sie Beginn und Ende an: --von HH:MM --bis HH:MM."};
    t.von = ParseTime(von);
    t.bis = ParseTime(bis);
    // An end equal to the start is accepted, and so is a last day equal to the first one further
    // down.
    if (t.bis < t.von)
      throw UsageError{"Die Endzeit " + bis + " liegt vor der Startzeit " + von + ". Bitte geben Sie eine korrekte Endzeit an."};
  } else {
    t.ganztags = true;
    if (!bisDatum.empty()) {
      t.ende = ParseDate(bisDatum);
      CheckAppointmentYear(t.ende, bisDatum);
      if (t.ende < t.beginn)
        throw UsageError{"Der Endtag " + bisDatum + " liegt vor dem Beginn " + datum + ". Bitte geben Sie ein gültiges Enddatum an."};
    }
  }
  if (!gruppe.empty()) {
    // Digits only and at most two of them leave exactly the range 0 to 99, so no further range
    // test is needed.
    if (!AllDigits(gruppe) || gruppe.size() > 2)
      throw UsageError{"Unbekannte Gruppe \"" + gruppe + "\": es gibt die Gruppen 0 bis 99."};
    t.gruppe = ToInt(gruppe);
  }

  if (!regel.empty()) {
    std::string teil;
    const SerienFehler fehler = RegelAusRRule(regel, t.beginn, t.regel, teil);
    if (fehler != SerienFehler::kKeiner) throw UsageError{SerienFehlerText(fehler, teil)};
    // A rule can be well formed and still give no day from the start on. That has to be found
    // here, as a usage error, before a record is built or a file is touched.
    if (NaechstesVorkommen(t.regel, t.beginn).IsEmpty())
      throw UsageError{SerienFehlerText(SerienFehler::kKeinVorkommen)};
  }

  if (!hasText || t.text.empty()) throw UsageError{"Bitte geben Sie eine kurze Notiz als Text an."};
  // Without the cast, bytes of UTF-8 characters could be negative where char is signed; every "ä"
  // would then count as a control character.
  for (char c : t.text)
    if (static_cast<unsigned char>(c) < 0x20)
      throw UsageError{"Der Text darf keine Tabulatoren oder Zeilenumbrüche enthalten."};
  bool lossless = true;
  // The length is measured in the converted form, not in UTF-8: "ä" has two bytes in UTF-8 but
  // counts once in Windows-1252.
  const std::string ansi = platform::Utf8ToAnsi(t.text, &lossless);
  if (!lossless)
    throw UsageError{"Der Text enthält Zeichen, die der Kalender nicht speichern kann (erlaubt ist der Zeichensatz Windows-1252)."};
  if (ansi.size() > static_cast<size_t>(CTermin::kTextSize - 1))
    throw UsageError{"Der Text ist " + std::to_string(ansi.size()) + " Zeichen lang; erlaubt sind höchstens " +
                     std::to_string(CTermin::kTextSize - 1) + "."};
  return t;
}

// What the appointment dialog stores for a new appointment: the record's
// defaults (created today, no symbol, not done, no reminder) and the values.
bool AddTermin(const NeuerTermin& t, std::ostream& out, std::ostream& err) {
  CTermin termin;
  termin.Init();
  termin.Beginn = t.beginn;
  termin.Ende = t.ende;
  termin.Ganztags = t.ganztags ? 1 : 0;
  // All-day appointments keep the times that Init gave the record.
  if (!t.ganztags) {
    termin.BeginnZeit = t.von;
    termin.EndeZeit = t.bis;
  }
  termin.Gruppe = t.gruppe;
  termin.SetText(t.text);
  if (t.regel.IsSet()) {
    CDatum heute;
    heute.SetToday();
    // Checked while parsing; the start moves to the first occurrence.
    if (!SetzeSerie(termin, t.regel, heute)) return false;
    // The user typed another day than the one stored, so this is said on the error stream; out
    // still carries nothing but the number. A start on a Wednesday with a rule for Mondays is such
    // a case.
    if (termin.Beginn != t.beginn)
      err << "Der erste Termin der Serie ist am " << WeekdayName(termin.Beginn.GetWeekday()) << ", "
          << termin.Beginn.Format() << ".\n";
  }
  if (!termin.AddRecord()) return false;
  AfterTerminChanged(termin);
  // Written only after the record was added, so a number on out means a stored appointment.
  out << termin.Nummer << '\n';
  return true;
}

struct TerminZiel {
  int32_t nummer = 0;
  CDatum datum;  // empty: no check
  std::string datumText;
  bool serie = false;  // the whole series
};

TerminZiel ParseZiel(const std::vector<std::string>& args, const std::string& command) {
  // Options have been taken out by RunCli before this; only the number and the optional date are
  // left.
  if (args.empty() || args.size() > 2)
    throw UsageError{"Der Befehl \"" + command + "\" erwartet die Nummer eines Termins und wahlweise sein Datum. Hilfe: lumidar-cli --help"};
  TerminZiel z;
  // agenda and month print -1 for entries without a number of their own, so a user who copies it
  // gets an explanation instead of the message for an invalid number.
  if (args[0] == "-1")
    throw UsageError{"Feiertage und Geburtstage aus dem Adressbuch erscheinen von selbst; sie lassen sich nicht ändern."};
  // Nine digits are the most that ToInt reads without cutting, and they fit into the 32-bit
  // number.
  if (!AllDigits(args[0]) || args[0].size() > 9 || ToInt(args[0]) < 1)
    throw UsageError{"Ungültige Nummer \"" + args[0] + "\": erwartet wird die Nummer eines Termins aus agenda oder month."};
  z.nummer = ToInt(args[0]);
  if (args.size() == 2) {
    z.datum = ParseDate(args[1]);
    z.datumText = args[1];
  }
  return z;
}

// Changes the appointment with the number under one lock, wherever it lies
// now, after checking that it is the one meant. Returns the exit status,
// with the message written.
int ChangeZiel(const TerminZiel& z, CTermin& termin, const std::function<void(CTermin&)>& change, std::ostream& err) {
  // A declined update does not say why. This flag marks a wrong date, whose message is already
  // written, so that the general message is not added and the status becomes 2.
  bool refused = false;
  // Receives the record as UpdateNumber finds it in the file, so the date is tested on the current
  // state and not on an earlier copy. Returning false leaves the record unwritten.
  const auto check = [&](CRecord& r) {
    CTermin& t = static_cast<CTermin&>(r);
    if (!z.datum.IsEmpty() && !TerminAmTag(t, z.datum)) {
      err << "lumidar-cli: Der Termin " << z.nummer << " liegt nicht am " << z.datum.Format() << " (\"" << t.GetText()
          << "\", " << t.Beginn.Format() << ").\n";
      refused = true;
      return false;
    }
    change(t);
    return true;
  };
  switch (TerminFile().UpdateNumber(z.nummer, -1, termin, check)) {
    case CRecordFile::Update::kWritten: return 0;
    case CRecordFile::Update::kDeclined:
      // Declined for another reason than the date falls through to the general message and status
      // 1, as a failed write does.
      if (refused) return 2;
      break;
    case CRecordFile::Update::kMissing:
      err << "lumidar-cli: Es gibt keinen Termin mit der Nummer " << z.nummer << " (gelöscht?).\n";
      return 2;
    case CRecordFile::Update::kFailed: break;
  }
  err << "Der Termin " << z.nummer << " konnte nicht geändert werden.\n";
  return 1;
}

// The occurrence of the series that covers the date and shows; empty when
// none does.
CDatum VorkommenAm(const CTermin& serie, const CSerienDaten& daten, const CDatum& date) {
  // An occurrence can have an exception stored for it that hides it; such days must not count as a
  // hit.
  CAusnahmen ausnahmen;
  ausnahmen.Load();
  CDatum von = date;
  // An occurrence of several days can cover the date although it began earlier, so the search
  // starts earlier by that length. For a series from the 1st to the 3rd, asked about the 10th, it
  // begins at the 8th.
  von.SubtractDays(serie.Ende.DaysSince(serie.Beginn) > 0 ? serie.Ende.DaysSince(serie.Beginn) : 0);
  CDatum found;
  ForEachVorkommen(daten.Regel, serie.Beginn, von, date, [&](const CDatum& o) {
    const CSerienAusnahme* a = ausnahmen.Find(serie.Nummer, o);
    // A later hit overwrites an earlier one, so when several occurrences cover the date, the last
    // one visited is returned.
    if (!a || !a->Verbirgt()) found = o;
    return true;
  });
  return found;
}

using SerienAenderung = std::function<EintragStatus(const CEintragRef&, const CDatum&, SerienUmfang)>;

// A series is changed by one occurrence (its date given) or as a whole
// (--serie). -1 when the number names no series: the caller goes on as for
// any appointment.
int AmSerie(const TerminZiel& z, const SerienAenderung& change, std::ostream& err) {
  CTermin t;
  CSerienDaten daten;
  const int slot = TerminFile().FindNumber(z.nummer);
  // Finding and reading are two steps, so the record is tested again for being in use and still
  // having the number. A number that does not exist also gives -1; the caller then goes on to
  // ChangeZiel, which reports it as missing.
  if (slot < 0 || !TerminFile().ReadAt(slot, t) || t.Belegt == 0 || t.Nummer != z.nummer || !LeseSerie(t, daten))
    return -1;
  // With --serie and no date, the start of the series is handed on as the occurrence.
  CDatum vorkommen = t.Beginn;
  if (!z.datum.IsEmpty()) {
    vorkommen = VorkommenAm(t, daten, z.datum);
    if (vorkommen.IsEmpty()) {
      err << "lumidar-cli: Die Serie " << z.nummer << " (\"" << t.GetText() << "\") hat am " << z.datum.Format()
          << " keinen Termin.\n";
      return 2;
    }
  } else if (!z.serie) {
    // With neither a date nor --serie it is not clear whether one occurrence or all of them are
    // meant, so nothing is changed.
    err << "lumidar-cli: Der Termin " << z.nummer << " (\"" << t.GetText()
        << "\") wiederholt sich: geben Sie das Datum eines seiner Termine an, oder --serie für die ganze Serie.\n";
    return 2;
  }
  const CEintragRef ref{z.nummer, slot, 0, CDatum()};
  // A date given together with --serie only has to match an occurrence; the change still applies
  // to the whole series.
  switch (change(ref, vorkommen, z.serie ? SerienUmfang::kAlle : SerienUmfang::kNurDieser)) {
    case EintragStatus::kOk:
    case EintragStatus::kAbgelehnt: return 0;
    case EintragStatus::kGeaendert:
      err << "lumidar-cli: Die Serie " << z.nummer << " wurde eben von einem anderen Programm geändert.\n";
      return 1;
    case EintragStatus::kFehler: break;
  }
  err << "Der Termin " << z.nummer << " konnte nicht geändert werden.\n";
  return 1;
}

int SetErledigt(const TerminZiel& z, bool erledigt, std::ostream& err) {
  const int serie = AmSerie(z, [erledigt](const CEintragRef& ref, const CDatum& vorkommen, SerienUmfang umfang) {
    return ErledigeVorkommen(ref, vorkommen, umfang, erledigt);
  }, err);
  // Zero or more means that the number was a series and has been dealt with, messages included.
  // Only -1 goes on to the ordinary appointment.
  if (serie >= 0) {
    if (serie == 0) RecomputeReminder();
    return serie;
  }
  CTermin termin;
  // The change runs inside ChangeZiel's check, so a record whose date does not match stays as it
  // is.
  const int status = ChangeZiel(z, termin, [erledigt](CTermin& t) { t.Erledigt = erledigt ? 1 : 0; }, err);
  if (status == 0) AfterTerminChanged(termin);
  return status;
}

int DeleteTermin(const TerminZiel& z, std::ostream& err) {
  const int serie = AmSerie(z, [](const CEintragRef& ref, const CDatum& vorkommen, SerienUmfang umfang) {
    return LoescheVorkommen(ref, vorkommen, umfang);
  }, err);
  if (serie >= 0) {
    if (serie == 0) RecomputeReminder();
    return serie;
  }
  CTermin termin;
  // Deleting clears the in-use mark and leaves the record in its place in the file; AmSerie, for
  // one, ignores records marked like this.
  const int status = ChangeZiel(z, termin, [](CTermin& t) { t.Belegt = 0; }, err);
  // The follow-up work runs only when the record was really written.
  if (status == 0) AfterRecordDeleted(termin, CErinnerung::kTermin);
  return status;
}

// Compares the exact count, so both missing and surplus arguments end in a usage error.
void NeedArgs(const std::vector<std::string>& rest, size_t n, const std::string& command) {
  if (rest.size() != n)
    throw UsageError{"Der Befehl \"" + command + "\" erwartet " +
                     (n == 0 ? std::string("keine Argumente") : n == 1 ? "ein Argument" : std::to_string(n) + " Argumente") +
                     ". Hilfe: lumidar-cli --help"};
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::unique_ptr<platform::ScopedClock> clock;
  // The override further down is given this string's address, so the string must live until the
  // override is withdrawn. It stands outside the try block because the handler withdraws it too.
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
      // Help ends the run at once. The options before it have been parsed but not yet applied, so
      // nothing needs to be put back.
      if (a == "--help" || a == "-h" || a == "/?") {
        out << kCliHilfe;
        return 0;
      }
      // The first argument without two dashes is the command, and everything behind it belongs to
      // that command. Global options such as --base therefore have to come first.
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

    // A new command has to be entered here and in the chain that runs commands; without a branch
    // there it would end silently with status 0. It also needs a branch in the argument chain if
    // it takes arguments, and a place in the list for writes if it changes data.
    static const char* const kCommands[] = {"agenda", "month",   "holidays", "busy",   "birthdays", "next-reminder",
                                           "cleanup", "add",    "done",     "delete", "backup",    "backups",
                                           "restore", "import", "export",   "suche",    "sync",
                                           "kalender"};
    bool known = false;
    for (const char* c : kCommands) known = known || command == c;
    if (!known) throw UsageError{"Unbekannter Befehl \"" + command + "\". Hilfe: lumidar-cli --help"};

    // Arguments first: a wrong call touches no file.
    CDatum date;
    int month = 0, year = 0, days = 0;
    NeuerTermin neu;
    TerminZiel ziel;
    bool offen = false;
    bool serieGanz = false;
    std::string icsDatei;
    CIcsExportAuswahl auswahl;
    CSuchAnfrage suche;
    if (command == "suche") {
      // The search gets ParseDate handed in, so its dates follow the same form as everywhere else.
      // Its own mistakes come back as text and are turned into a usage error here.
      const std::string fehler = ParseCliSuche(rest, suche, ParseDate);
      if (!fehler.empty()) throw UsageError{fehler};
    } else if (command == "import") {
      NeedArgs(rest, 1, command);
      icsDatei = rest[0];
    } else if (command == "export") {
      for (size_t k = 0; k < rest.size(); ++k) {
        const std::string& a = rest[k];
        if (a == "--von" || a == "--bis") {
          if (k + 1 >= rest.size()) throw UsageError{"Zur Option \"" + a + "\" fehlt der Wert."};
          (a == "--von" ? auswahl.Von : auswahl.Bis) = ParseDate(rest[++k]);
        } else if (a.size() > 2 && a.rfind("--", 0) == 0) {
          throw UsageError{"Unbekannte Option \"" + a + "\" für export. Hilfe: lumidar-cli --help"};
        } else if (icsDatei.empty()) {
          // The file name is optional: when it is missing, CliExportIcs gets an empty one.
          icsDatei = a;
        } else {
          throw UsageError{"Zu viele Argumente für export. Hilfe: lumidar-cli --help"};
        }
      }
      // Either end of the period may be left open, so the two are compared only when both were
      // given.
      if (!auswahl.Von.IsEmpty() && !auswahl.Bis.IsEmpty() && auswahl.Bis < auswahl.Von)
        throw UsageError{"Das Ende des Zeitraums liegt vor seinem Beginn."};
    } else if (command == "add") {
      neu = ParseAdd(rest);
    } else if (command == "done" || command == "delete") {
      std::vector<std::string> positional;
      for (const std::string& a : rest) {
        // --offen exists for done alone; after delete it falls through to the unknown options.
        if (command == "done" && a == "--offen") {
          offen = true;
        } else if (a == "--serie") {
          serieGanz = true;
        } else if (a.size() > 2 && a.rfind("--", 0) == 0) {
          throw UsageError{"Unbekannte Option \"" + a + "\" für " + command + ". Hilfe: lumidar-cli --help"};
        } else {
          positional.push_back(a);
        }
      }
      ziel = ParseZiel(positional, command);
      // ParseZiel returns a new target that knows nothing of the options, so the flag is set
      // afterwards.
      ziel.serie = serieGanz;
    } else if (command == "agenda") {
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
    } else if (command == "backup") {
      // The argument is optional: none is fine, and more than one is refused with the message for
      // one.
      if (rest.size() > 1) NeedArgs(rest, 1, command);
    } else if (command == "restore") {
      NeedArgs(rest, 1, command);
    } else if (command == "sync" || command == "kalender") {
      // Options parsed by the command itself.
    } else {
      // This leaves birthdays, next-reminder and backups, which take no arguments.
      NeedArgs(rest, 0, command);
    }

    if (hasToday || hasNow) {
      // What was not given comes from the current time: --today alone keeps the time of day, --now
      // alone keeps the date.
      platform::LocalTime t = platform::Now();
      if (hasToday) {
        t.year = today.GetYear();
        t.month = today.GetMonth();
        t.day = today.GetDay();
      }
      if (hasNow) {
        t.hour = now.GetHour();
        t.minute = now.GetMinute();
        // HH:MM has no seconds, so they are set to 0 and do not vary from run to run.
        t.second = 0;
      }
      // The pointer is declared at the top of the function, so the replaced clock lasts until
      // RunCli returns.
      clock.reset(new platform::ScopedClock(t));
    }
    // Has to come before the folder queries below, which would otherwise answer for the old base
    // folder.
    if (!base.empty()) SetBaseFolder(base);
    if (hasAdressbuch) SetAdressbuchFolderOverride(&adressbuch);

    // A command that writes starts the data folder in a fresh base folder, as
    // the program does; a reading one never creates it, so a mistyped base
    // folder is reported instead of read as empty.
    const bool writes = command == "add" || command == "done" || command == "delete" || command == "cleanup" ||
                        command == "restore" || command == "import" || command == "sync";
    const std::string baseFolder = platform::NativePath(GetBaseFolder());
    const std::string dataFolder = platform::NativePath(DataFolder());
    if (writes && !DataFolderExists()) {
      std::string message;
      // Only the data folder is created, never the base folder. Its absence is tested first, so a
      // mistyped path is reported and not built.
      if (!platform::DirectoryExists(GetBaseFolder()))
        message = "Der Basisordner \"" + baseFolder + "\" existiert nicht. Stimmt der Basisordner (--base)?";
      else if (!EnsureDataFolder())
        message = "Der Datenordner \"" + dataFolder + "\" konnte nicht angelegt werden.";
      if (!message.empty()) {
        err << "lumidar-cli: " << message << "\n";
        // Each early return has to withdraw the override, because it points to a string that ends
        // with this function.
        SetAdressbuchFolderOverride(nullptr);
        return 1;
      }
    }
    // holidays and kalender may run without a data folder; every other reading command stops here.
    if (!writes && command != "holidays" && command != "kalender" && !DataFolderExists()) {
      err << "lumidar-cli: Der Datenordner \"" << dataFolder
          << "\" existiert nicht; dort ist noch nichts gespeichert. Stimmt der Basisordner (--base)?\n";
      SetAdressbuchFolderOverride(nullptr);
      return 1;
    }

    CliStorageUi ui(err);
    // ui is a local object, so the previous interface is remembered and set again before the
    // function returns normally.
    IStorageUi* previousUi = &GetStorageUi();
    SetStorageUi(&ui);
    int status = 0;
    // Appointments written by an older program get their numbers before a
    // number is looked up or given.
    if (writes) NumberDataFiles();
    if (command == "add") {
      if (!AddTermin(neu, out, err)) status = 1;
    } else if (command == "done") {
      // --offen turns the command round and marks the appointment as not done.
      status = SetErledigt(ziel, !offen, err);
    } else if (command == "delete") {
      status = DeleteTermin(ziel, err);
    } else if (command == "agenda") {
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
      std::string sicherungsFehler;
      const int deleted = Aufraeumen(days, nullptr, &sicherungsFehler);
      // An error text means that nothing was deleted, so the count is printed only without one.
      if (!sicherungsFehler.empty()) {
        err << "lumidar-cli: Es wurde nichts gelöscht: " << sicherungsFehler << "\n";
        status = 1;
      } else {
        out << deleted << '\n';
      }
    } else if (command == "backup") {
      status = CliBackup(rest.empty() ? std::string() : rest[0], out, err);
    } else if (command == "backups") {
      CliBackups(out);
    } else if (command == "restore") {
      status = CliRestore(rest[0], out, err);
    } else if (command == "import") {
      status = CliImportIcs(icsDatei, out, err);
    } else if (command == "suche") {
      status = CliSuche(suche, out, err);
    } else if (command == "export") {
      status = CliExportIcs(auswahl, icsDatei, out, err);
    } else if (command == "sync" || command == "kalender") {
      status = CliSync(command, rest, out, err);
    }
    SetStorageUi(previousUi);
    SetAdressbuchFolderOverride(nullptr);
    // A warning turns success into status 1; a status of 1 or 2 from the command stays as it is.
    if (status == 0 && ui.count) status = 1;
    // If the record engine has already given a warning, that explains the failure and this line is
    // left out.
    if (status == 1 && command == "add" && !ui.count) err << "Der Termin konnte nicht gespeichert werden.\n";
    return status;
  } catch (const UsageError& e) {
    // The storage interface needs no restoring here: usage errors are thrown while arguments are
    // parsed, before it is replaced.
    SetAdressbuchFolderOverride(nullptr);
    err << "lumidar-cli: " << e.message << "\n";
    return 2;
  }
}
