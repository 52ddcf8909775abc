#pragma once
// The task dialog's values and how they travel to and from a task record.
#include <string>

#include "calendar/datum.h"

class CAufgabe;

struct AufgabeEingabe {
  std::string text;   // UTF-8
  bool wichtig = false;
  std::string notiz;  // UTF-8, may hold line breaks while being edited
  CDatum anzeigenAb;
  CDatum erledigenBis;
  bool erledigt = false;
};

constexpr int kAufgabeTextMax = 39;
constexpr int kAufgabeNotizMax = 199;

// A new dialog: shown from today, no due date.
AufgabeEingabe NeueAufgabeEingabe();
AufgabeEingabe AufgabeEingabeAus(const CAufgabe& aufgabe);
// After OK: the note's line breaks become " – " (CAufgabe::SetNotiz) and it
// is cut to 199 characters, the text to 39.
void AufgabeEingabeSpeichern(const AufgabeEingabe& eingabe, CAufgabe& aufgabe);
// OK needs a task: a text of blanks only would list as an empty row.
bool AufgabeTextFehlt(const AufgabeEingabe& eingabe);
