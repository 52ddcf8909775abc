/*
 * Copies a task's values between the record and a plain struct, without touching a window. Saving
 * does not check the text, so the caller asks AufgabeTextFehlt first.
 */
#include "dialogs/aufgabe_edit_logic.h"

#include <string>

#include "calendar/aufgabe.h"

AufgabeEingabe NeueAufgabeEingabe() {
  AufgabeEingabe e;
  e.anzeigenAb.SetToday();
  return e;
}

AufgabeEingabe AufgabeEingabeAus(const CAufgabe& aufgabe) {
  AufgabeEingabe e;
  e.anzeigenAb = aufgabe.AnzeigenAb;
  e.erledigenBis = aufgabe.ErledigenBis;
  e.text = aufgabe.GetName();
  e.notiz = aufgabe.GetNotiz();
  // A stored flag other than 0 counts as set and is saved back as 1.
  e.wichtig = aufgabe.Wichtig != 0;
  e.erledigt = aufgabe.Erledigt != 0;
  return e;
}

bool AufgabeTextFehlt(const AufgabeEingabe& e) {
  // npos comes back for an empty text as well as for blanks: " \t" counts as missing, " a" does
  // not.
  return e.text.find_first_not_of(" \t\r\n") == std::string::npos;
}

void AufgabeEingabeSpeichern(const AufgabeEingabe& e, CAufgabe& aufgabe) {
  aufgabe.AnzeigenAb = e.anzeigenAb;
  aufgabe.Wichtig = e.wichtig ? 1 : 0;
  aufgabe.Erledigt = e.erledigt ? 1 : 0;
  // The record's setters cut the text and put the note on one line.
  aufgabe.SetName(e.text);
  aufgabe.SetNotiz(e.notiz);
  aufgabe.ErledigenBis = e.erledigenBis;
}
