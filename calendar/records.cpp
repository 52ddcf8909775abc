// The stored calendar kinds: layouts, defaults and display texts.
#include <cstdio>
#include <cstring>

#include "calendar/adress_geburtstag.h"
#include "calendar/adresse.h"
#include "calendar/aufgabe.h"
#include "calendar/data_files.h"
#include "calendar/record_fields.h"
#include "calendar/serie.h"
#include "calendar/spezial_day.h"
#include "calendar/termin.h"
#include "platform/clock.h"
#include "storage/record_buffer.h"

namespace {

// Each file's stable numbers count on in a small file beside it.
template <typename R>
CRecordFile& MakeFile(const char* name, const char* counterName, int prototypeBytes, int size) {
  // Each record type R gets its own copy of these statics, and so its own file. The names and
  // sizes matter only on the first call; a second file for the same R would silently get the first
  // one back.
  static CRecordFile file;
  static bool ready = false;
  if (!ready) {
    ready = true;
    R prototype;
    file.Init(prototype, prototypeBytes, name, static_cast<uint32_t>(size));
    file.EnableNumbers(counterName);
  }
  return file;
}

// Only the pattern and the number go through the small buffer; the text is appended afterwards, so
// a long name is not cut. The pattern needs exactly one %d.
std::string Format(const char* pattern, int number, const std::string& text) {
  char buf[32];
  std::snprintf(buf, sizeof buf, pattern, number);
  return buf + text;
}

}  // namespace

CRecordFile& TerminFile() { return MakeFile<CTermin>("termin.dat", "termin.nummer", CTermin::kPrototypeBytes, CTermin::kSize); }
CRecordFile& AufgabenFile() {
  return MakeFile<CAufgabe>("aufgaben.dat", "aufgaben.nummer", CAufgabe::kPrototypeBytes, CAufgabe::kSize);
}
CRecordFile& DaysFile() {
  return MakeFile<CSpezialDay>("days.dat", "days.nummer", CSpezialDay::kPrototypeBytes, CSpezialDay::kSize);
}
CRecordFile& AusnahmenFile() {
  return MakeFile<CSerienAusnahme>("ausnahmen.dat", "ausnahmen.nummer", CSerienAusnahme::kPrototypeBytes,
                                   CSerienAusnahme::kSize);
}

// The first call of an accessor does the set-up, so calling each once is enough and the returned
// references are not needed.
void InitDataFiles() {
  TerminFile();
  AufgabenFile();
  DaysFile();
  AusnahmenFile();
  AdressenFile();
}

bool NumberDataFiles() {
  // Each file is numbered even when another could not be.
  const bool termine = TerminFile().AssignNumbers() >= 0;
  const bool aufgaben = AufgabenFile().AssignNumbers() >= 0;
  const bool days = DaysFile().AssignNumbers() >= 0;
  const bool ausnahmen = AusnahmenFile().AssignNumbers() >= 0;
  // The results are joined only here; a chain of && over the calls themselves would stop at the
  // first failure and leave the later files without numbers.
  return termine && aufgaben && days && ausnahmen;
}

// Appointments.

void CTermin::Init() {
  CKeyedRecord::Init();
  Erstellt.SetToday();
  Beginn.Clear();
  BeginnZeit.SetNone();
  Ende.Clear();
  EndeZeit.SetNone();
  std::memset(Text, 0, sizeof Text);
  Symbol = -1;
  Gruppe = 0;
  Erledigt = 0;
  Ganztags = 0;
  Erinnerung.Clear();
  ErinnerungZeit.SetNone();
  std::memset(Reserved, 0, sizeof Reserved);
}

// The order of these calls is the record's layout in the file, for reading as well as writing.
// Moving, adding or dropping a field shifts everything behind it and makes existing files
// unreadable.
void CTermin::Exchange(CRecordBuffer& buffer) {
  CKeyedRecord::Exchange(buffer);
  ExchangeDatum(buffer, Erstellt);
  ExchangeDatum(buffer, Beginn);
  ExchangeZeit(buffer, BeginnZeit);
  ExchangeDatum(buffer, Ende);
  ExchangeZeit(buffer, EndeZeit);
  buffer.Text(Text, sizeof Text);
  buffer.Int8(Symbol);
  buffer.Int8(Gruppe);
  buffer.FlagPair(Erledigt, Ganztags);
  ExchangeDatum(buffer, Erinnerung);
  ExchangeZeit(buffer, ErinnerungZeit);
  buffer.Bytes(Reserved, sizeof Reserved);
}

CRecordFile* CTermin::GetFile() const { return &TerminFile(); }

// An all-day appointment reports a default CZeit while the stored time stays untouched, so it
// shows again once Ganztags is cleared.
CZeit CTermin::GetBeginnZeit() const { return Ganztags ? CZeit() : BeginnZeit; }
CZeit CTermin::GetEndeZeit() const { return Ganztags ? CZeit() : EndeZeit; }

std::string CTermin::GetText() const { return FieldToUtf8(Text, kTextSize); }
// One byte less than the field, which leaves room for the closing NUL.
void CTermin::SetText(const std::string& utf8) { Utf8ToField(utf8, Text, kTextSize, kTextSize - 1); }

// Tasks.

const char* const kAufgabeSofort = "sofort";
// The escaped bytes are an en dash in UTF-8; the separator is added before the text is converted
// to ANSI.
const char* const kNotizZeilenTrenner = " \xE2\x80\x93 ";

void CAufgabe::Init() {
  CNamedRecord::Init();
  std::memset(Notiz, 0, sizeof Notiz);
  AnzeigenAb.SetToday();
  ErledigenBis.Clear();
  Wichtig = 0;
  Erledigt = 0;
  std::memset(Reserved, 0, sizeof Reserved);
}

void CAufgabe::Exchange(CRecordBuffer& buffer) {
  CNamedRecord::Exchange(buffer);
  buffer.Text(Notiz, sizeof Notiz);
  ExchangeDatum(buffer, AnzeigenAb);
  ExchangeDatum(buffer, ErledigenBis);
  buffer.FlagPair(Wichtig, Erledigt);
  buffer.Bytes(Reserved, sizeof Reserved);
}

CRecordFile* CAufgabe::GetFile() const { return &AufgabenFile(); }

int CAufgabe::GetSymbol() const {
  // Done wins over important, so a finished task no longer shows the important symbol.
  if (Erledigt) return kSymbolErledigt;
  if (Wichtig) return kSymbolWichtig;
  return -1;
}

std::string CAufgabe::GetName() const { return FieldToUtf8(Name, kNameSize); }
std::string CAufgabe::GetNotiz() const { return FieldToUtf8(Notiz, kNotizSize); }
void CAufgabe::SetName(const std::string& utf8) { Utf8ToField(utf8, Name, kNameSize, kMaxNameChars); }

void CAufgabe::SetNotiz(const std::string& utf8) {
  // The field holds one line. A line break becomes a visible separator,
  // so "Bäume" and "Süßigkeiten" typed on two lines do not run together in
  // the list and the print; blank lines and blanks at a break count once.
  std::string oneLine;
  oneLine.reserve(utf8.size() + 8);
  // A break is only remembered here and written when the next visible character arrives. Breaks at
  // the end of the text therefore leave nothing behind, and several in a row give one separator.
  // "Milch ", two line breaks and "  Brot" become "Milch – Brot": the blanks after the break are
  // skipped, the one before it is removed.
  bool atBreak = false;
  for (char c : utf8) {
    if (c == '\r' || c == '\n') {
      atBreak = true;
      continue;
    }
    if (atBreak) {
      if (c == ' ' || c == '\t') continue;
      while (!oneLine.empty() && (oneLine.back() == ' ' || oneLine.back() == '\t')) oneLine.pop_back();
      // Still empty means the text began with line breaks, which get no separator.
      if (!oneLine.empty()) oneLine += kNotizZeilenTrenner;
      atBreak = false;
    }
    oneLine += c;
  }
  // Cut only after joining, so the separators count towards the length limit too.
  Utf8ToField(oneLine, Notiz, kNotizSize, kMaxNotizChars);
}

std::string CAufgabe::GetMarkupText() const {
  std::string text;
  // Unlike in GetSymbol, the two flags act independently: an important task stays red when done
  // and merely loses the bold.
  if (!Erledigt) text += "<b>";
  if (Wichtig) text += "<red>";
  return text + GetName();
}

// Special days.

const char* SpezialDayArtName(int art) {
  // An unknown kind gives an empty string rather than null, so the result can be used as text
  // without a check.
  switch (art) {
    case CSpezialDay::kGeburtstag: return "Geburtstag";
    case CSpezialDay::kHochzeitstag: return "Hochzeitstag";
    case CSpezialDay::kAndererAnlass: return "Anderer Anlass";
    default: return "";
  }
}

void CSpezialDay::Init() {
  CNamedRecord::Init();
  Datum.Clear();
  Erinnerung.Clear();
  std::memset(Reserved, 0, sizeof Reserved);
}

void CSpezialDay::Exchange(CRecordBuffer& buffer) {
  CNamedRecord::Exchange(buffer);
  ExchangeDatum(buffer, Datum);
  ExchangeDatum(buffer, Erinnerung);
  buffer.Bytes(Reserved, sizeof Reserved);
}

CRecordFile* CSpezialDay::GetFile() const { return &DaysFile(); }

int CSpezialDay::GetSymbol() const { return Erinnerung.IsEmpty() ? -1 : kSymbolErinnerung; }

std::string CSpezialDay::GetName() const { return FieldToUtf8(Name, kNameSize); }
void CSpezialDay::SetName(const std::string& utf8) { Utf8ToField(utf8, Name, kNameSize, kNameSize - 1); }

std::string CSpezialDay::GetDisplayText(int year) const {
  // Without a date there is no year to count from, so the name stands alone.
  if (Datum.IsEmpty()) return GetName();
  // The age is the one reached in the year asked for, not today's: a date in 1990 shown for 2027
  // gives "37. Geburtstag " and the name. Years before the date would give a negative number and
  // are shown as 0.
  int age = year - Datum.GetYear();
  if (age < 0) age = 0;
  switch (Typ) {
    case kGeburtstag: return Format("%d. Geburtstag ", age, GetName());
    case kHochzeitstag: return Format("%d. Hochzeitstag ", age, GetName());
    default: return GetName();
  }
}

// Address-book birthdays.

void CAdressGeburtstag::Init() {
  CNamedRecord::Init();
  Datum.Clear();
}

void CAdressGeburtstag::Exchange(CRecordBuffer& buffer) {
  CNamedRecord::Exchange(buffer);
  ExchangeDatum(buffer, Datum);
}

std::string CAdressGeburtstag::GetName() const { return FieldToUtf8(Name, kNameSize); }

std::string CAdressGeburtstag::GetDisplayText() const {
  // Counts to the current year, where CSpezialDay takes the year from its caller. The lowest
  // number here is 1 instead of 0, so someone born this year is listed with "1. Geburtstag ".
  int age = platform::Now().year - Datum.GetYear();
  if (age < 1) age = 1;
  return Format("%d. Geburtstag ", age, GetName());
}
