/*
 * Runs the settings dialog and carries the values between CEinstellungen and the five pages. Fill
 * copies them into the pages before the dialog opens, and Collect copies them back after OK. Until
 * then the pages work on their own copies, so a cancelled dialog writes none of these values.
 */
#include "settings/einstellungen_sheet.h"

#include <algorithm>
#include <utility>

#include "calendar/adressbuch.h"
#include "framework/resources.h"
#include "res/resource.h"

CEinstellungenSheet::CEinstellungenSheet(HWND parent)
    : CBgPropertySheet(fw::LoadResString(IDS_EINSTELLUNGEN_TITEL), parent),
      optionen_(EmplacePage<CStammOptionPage>()),
      gruppen_(EmplacePage<CStammGruppenPage>()),
      feiertage_(EmplacePage<CStammFeiertagePage>()),
      aufraeumen_(EmplacePage<CStammAufraeumenPage>()),
      sicherung_(EmplacePage<CStammSicherungPage>()) {}

void CEinstellungenSheet::Fill(const settings::CEinstellungen& werte) {
  optionen_.beginn = werte.beginn;
  optionen_.ende = werte.ende;
  optionen_.adressGeburtstag = werte.adressGeburtstag;
  optionen_.sound = werte.sound;
  gruppen_.gruppen = werte.gruppen;
  // Filling the page is not an edit; a flag left set would make Save write the group table.
  gruppen_.geaendert = false;
  feiertage_.region = werte.region;
  std::copy(std::begin(werte.feiertage), std::end(werte.feiertage), std::begin(feiertage_.flags));
  aufraeumen_.tage = werte.aufraeumenTage;
  aufraeumen_.automatisch = werte.aufraeumenAuto;
  sicherung_.an = werte.sicherung.An ? 1 : 0;
  sicherung_.ordner = werte.sicherung.Ordner;
  sicherung_.behalten = werte.sicherung.Behalten;
}

void CEinstellungenSheet::Collect(settings::CEinstellungen& werte) const {
  werte.beginn = optionen_.beginn;
  werte.ende = optionen_.ende;
  werte.adressGeburtstag = optionen_.adressGeburtstag;
  werte.sound = optionen_.sound;
  werte.gruppen = gruppen_.gruppen;
  // Keeps an earlier change mark, so collecting can set it but not clear it.
  werte.gruppenGeaendert = werte.gruppenGeaendert || gruppen_.geaendert;
  werte.region = feiertage_.region;
  std::copy(std::begin(feiertage_.flags), std::end(feiertage_.flags), std::begin(werte.feiertage));
  werte.aufraeumenTage = aufraeumen_.tage;
  werte.aufraeumenAuto = aufraeumen_.automatisch;
  werte.sicherung.An = sicherung_.an != 0;
  werte.sicherung.Ordner = sicherung_.ordner;
  werte.sicherung.Behalten = sicherung_.behalten;
}

bool RunEinstellungen(CEinstellungenSheet& sheet) {
  settings::CEinstellungen werte;
  werte.Load();
  sheet.Fill(werte);
  // Leaves before Collect and Save on any result but OK.
  if (sheet.DoModal() != IDOK) return false;
  sheet.Collect(werte);
  werte.Save();
  // Comes after Save, so that the rebuild finds the new settings stored.
  RebuildAdressGeburtstage();
  return true;
}

bool RunEinstellungen(HWND parent, std::function<void()> afterCleanup) {
  CEinstellungenSheet sheet(parent);
  // Must be set before the call below, which returns only after the dialog has closed.
  sheet.Aufraeumen().afterCleanup = std::move(afterCleanup);
  return RunEinstellungen(sheet);
}
