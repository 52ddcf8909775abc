#pragma once
// The settings sheet "Programmeinstellungen" with its five pages in tab
// order: options, groups, holidays, cleanup, backups.
#include <windows.h>

#include <functional>

#include "settings/einstellungen_logic.h"
#include "settings/stamm_pages.h"
#include "toolkit/bg_property_sheet.h"

class CEinstellungenSheet : public CBgPropertySheet {
 public:
  explicit CEinstellungenSheet(HWND parent = nullptr);

  // The values into the pages, before DoModal.
  void Fill(const settings::CEinstellungen& werte);
  // The pages' values, after OK; pages never opened give what was filled.
  void Collect(settings::CEinstellungen& werte) const;

  CStammOptionPage& Optionen() { return optionen_; }
  CStammGruppenPage& Gruppen() { return gruppen_; }
  CStammFeiertagePage& Feiertage() { return feiertage_; }
  CStammAufraeumenPage& Aufraeumen() { return aufraeumen_; }
  CStammSicherungPage& Sicherung() { return sicherung_; }

 private:
  CStammOptionPage& optionen_;
  CStammGruppenPage& gruppen_;
  CStammFeiertagePage& feiertage_;
  CStammAufraeumenPage& aufraeumen_;
  CStammSicherungPage& sicherung_;
};

// The settings command: loads the settings and groups, runs the sheet and,
// after OK, writes everything and reloads the address-book birthdays.
// True after OK (the caller refreshes its page), false after Cancel, when
// nothing is written. `afterCleanup` runs whenever "Jetzt aufräumen" has
// changed the appointment file, OK or not.
bool RunEinstellungen(HWND parent, std::function<void()> afterCleanup = {});

// The same on a sheet the caller made, whose pages stay readable after.
bool RunEinstellungen(CEinstellungenSheet& sheet);
