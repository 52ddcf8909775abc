#pragma once
// Finding entries by their text: appointments, tasks, special days and the
// address book's birthdays whose stored text holds every word asked for.
//
// Words are compared folded: case, accents and umlauts do not count ("muller"
// finds "Müller"), "ß" is "ss", and an umlaut or its spelling with "e"
// ("ue") in a word finds either form ("mueller" and "müller" find "Müller"
// and "Mueller"). The stored Windows-1252 bytes are folded in the pass's
// cache; only records whose text matches are decoded.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/datum.h"

// What to look through (bits of CSuchAnfrage::Arten).
enum SuchArt : unsigned {
  kSucheTermine = 1u,
  kSucheAufgaben = 2u,
  kSucheBesondere = 4u,
  kSucheGeburtstage = 8u,  // the address book's, when shown
  kSucheAlles = 15u,
};

struct CSuchAnfrage {
  std::string Text;  // UTF-8; words separated by blanks
  unsigned Arten = kSucheAlles;
  // The range; an empty date leaves that side open. An appointment is in
  // it when one of its days is (a series: one of its occurrences), a task
  // by its show-from date (one without shows always), a special day or
  // birthday when it recurs in it.
  CDatum Von;
  CDatum Bis;
  bool Erledigte = true;  // done appointments and tasks too
};

struct CSuchTreffer {
  enum Art { kTermin = 0, kAufgabe = 1, kSpezialDay = 2, kGeburtstag = 3 };
  int Art = kTermin;
  // Appointment: its start (a series: its first occurrence); task: its
  // show-from date (may be empty); special day and birthday: the stored
  // date.
  CDatum Datum;
  CZeit Zeit;          // an appointment's start time; none otherwise
  CZeit EndeZeit;      // its end time
  std::string Text;    // UTF-8 as the lists show it
  std::string Regel;   // a series: the German summary of its rule
  int Gruppe = -1;     // the group whose colour the entry has; -1: none
  uint32_t Farbe = 0;  // 0x00BBGGRR of that group; 0 without one
  bool Erledigt = false;  // a series: no open occurrence in the range
  int32_t Nummer = 0;  // stable number; a birthday: its address-book slot
  int Dnr = -1;        // slot in its file when read
  uint64_t Stand = 0;  // checksum of the record's bytes as read
};

// The search text folded into what the stored texts are compared with.
// Empty words (only blanks) make a search that finds nothing.
class CSuchMuster {
 public:
  explicit CSuchMuster(const std::string& utf8);
  bool Empty() const { return woerter_.empty(); }
  // Whether a stored text (Windows-1252 bytes, up to a NUL or the end)
  // holds every word.
  bool Passt(std::string_view ansi) const;
  // Two fields (a task's name and note) as one text; no word spans them.
  bool Passt(std::string_view first, std::string_view second) const;

 private:
  struct Wort {
    std::vector<std::string> formen;  // folded, each "e" of a spelt umlaut with and without
    std::string zusammen;             // folded, "ae", "oe", "ue" as one letter
    // One byte, or two side by side, that every text holding the word
    // holds (after | 0x20, which makes upper and lower case one), looked
    // for before anything is folded; -1: none.
    std::array<int, 2> zeichen{-1, -1};
  };
  // Whether every word's byte stands in the fields.
  bool Vorpruefung(std::string_view first, std::string_view second) const;
  std::vector<Wort> woerter_;
};

// Folds Windows-1252 bytes as the search compares them: lower case, accents
// off, "ß" as "ss". Exposed for the tests.
std::string SucheFalten(std::string_view ansi);

// The hits, sorted by date, time, kind and number. False when a file could
// not be read completely (the hits read stay).
bool Suche(const CSuchAnfrage& anfrage, std::vector<CSuchTreffer>& out);
