#pragma once
// iCalendar text (RFC 5545) as content lines and components: reading with
// unfolding, parameters and escapes, and writing with folding. What the
// lines mean is left to the callers (calendar/ical_zeit.h,
// calendar/ics_austausch.h).
//
// Reading is bounded, so a hostile file ends with a message instead of
// eating the memory: an unfolded line of at most kMaxZeile octets, at most
// kMaxTiefe nested components, kMaxKomponenten components and
// kMaxEigenschaften properties in one component.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

struct CIcalParameter {
  std::string Name;  // upper case
  std::string Wert;  // quotes removed; several values as written, commas kept
};

struct CIcalEigenschaft {
  std::string Name;  // upper case
  std::vector<CIcalParameter> Parameter;
  std::string Wert;  // as written (escapes kept)
  int Zeile = 0;     // first line of the content line in the file

  // The value of a parameter; null when it is missing.
  const std::string* Param(const char* name) const;
};

struct CIcalKomponente {
  std::string Name;  // upper case
  int Zeile = 0;     // of its BEGIN
  std::vector<CIcalEigenschaft> Eigenschaften;
  std::vector<CIcalKomponente> Kinder;
  // Not empty: the component is broken (German, with the line); its
  // properties and children were dropped.
  std::string Fehler;

  // The first property of the name; null when there is none.
  const CIcalEigenschaft* Finde(const char* name) const;
};

constexpr size_t kIcalMaxZeile = 1 << 20;
constexpr int kIcalMaxTiefe = 8;
constexpr size_t kIcalMaxKomponenten = 1000000;
constexpr size_t kIcalMaxEigenschaften = 10000;

struct CIcalDatei {
  std::vector<CIcalKomponente> Kalender;  // the VCALENDARs
  // Why the text could not be read at all (German); empty when it could.
  std::string Fehler;
  int Zeilen = 0;  // lines read
};

// Reads the text: UTF-8 with or without a byte-order mark, CRLF or LF. A
// broken component is kept with its message and without content; content
// lines outside a VCALENDAR are skipped. False (with Fehler) when the text
// holds no VCALENDAR or a bound was passed.
bool LeseIcal(const std::string& text, CIcalDatei& datei);

// TEXT values: "\n", "\N", "\,", "\;" and "\\" undone; a backslash before
// anything else stays.
std::string IcalTextWert(const std::string& wert);
// A list value (CATEGORIES), split at the commas that are not escaped,
// each item unescaped.
std::vector<std::string> IcalTextListe(const std::string& wert);
// The escapes for a TEXT value; a line break becomes "\n".
std::string IcalTextEscape(const std::string& text);

// Writes content lines: CRLF, folded at 75 octets without splitting a UTF-8
// character and without an empty continuation line.
class CIcalSchreiber {
 public:
  void Beginn(const char* komponente) { Zeile("BEGIN", komponente); }
  void Ende(const char* komponente) { Zeile("END", komponente); }
  // `name` may carry its parameters ("DTSTART;TZID=Europe/Berlin"); the
  // value is written as given (escape TEXT values first).
  void Zeile(const std::string& name, const std::string& wert);
  // A parameter value, quoted when it holds ':', ';' or ','.
  static std::string ParamWert(const std::string& wert);

  std::string& Text() { return text_; }

 private:
  std::string text_;
};
