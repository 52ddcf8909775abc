/*
 * Holds the export rules and the layout of the import notes as plain functions of their arguments.
 * The check stops at the first broken rule, and the choice for the export takes over dates only
 * when a range is chosen, so leftover dates have no effect.
 */
#include "dialogs/ics_dialog_logic.h"

IcsExportFehler PruefeIcsExport(const IcsExportEingabe& eingabe) {
  if (!eingabe.termine && !eingabe.aufgaben && !eingabe.besondereTage) return IcsExportFehler::kKeineArt;
  if (!eingabe.zeitraum) return IcsExportFehler::kKeiner;
  if (eingabe.von.IsEmpty() && eingabe.bis.IsEmpty()) return IcsExportFehler::kZeitraumFehlt;
  // One empty date leaves that side open, so only two set dates are compared; equal dates pass.
  if (!eingabe.von.IsEmpty() && !eingabe.bis.IsEmpty() && eingabe.bis < eingabe.von) {
    return IcsExportFehler::kVonNachBis;
  }
  return IcsExportFehler::kKeiner;
}

CIcsExportAuswahl IcsExportAuswahlAus(const IcsExportEingabe& eingabe) {
  CIcsExportAuswahl auswahl;
  if (eingabe.zeitraum) {
    auswahl.Von = eingabe.von;
    auswahl.Bis = eingabe.bis;
  }
  auswahl.Termine = eingabe.termine;
  auswahl.Aufgaben = eingabe.aufgaben;
  auswahl.BesondereTage = eingabe.besondereTage;
  return auswahl;
}

std::string IcsHinweiseText(const std::vector<std::string>& hinweise, size_t hoechstens, const std::string& keine,
                            const std::string& weitere) {
  if (hinweise.empty()) return keine;
  std::string text;
  const size_t gezeigt = hinweise.size() > hoechstens ? hoechstens : hinweise.size();
  for (size_t i = 0; i < gezeigt; ++i) {
    if (i > 0) text += "\r\n";
    text += hinweise[i];
  }
  // With 503 notes and a limit of 500, the last line's "%s" becomes 3.
  if (gezeigt < hinweise.size()) {
    std::string zeile = weitere;
    const size_t at = zeile.find("%s");
    if (at != std::string::npos) zeile.replace(at, 2, std::to_string(hinweise.size() - gezeigt));
    if (!text.empty()) text += "\r\n";
    text += zeile;
  }
  return text;
}
