#pragma once
// The four pages of the settings sheet. Each keeps its values as members:
// the sheet fills them before it opens and reads them after OK; a page the
// user never opened keeps what was loaded.
#include <windows.h>

#include <functional>
#include <string>

#include "calendar/aufraeumen.h"
#include "calendar/datum.h"
#include "calendar/feiertage.h"
#include "calendar/gruppen_tabelle.h"
#include "calendar/sicherung.h"
#include "framework/check_list_box.h"
#include "toolkit/bg_property_page.h"
#include "toolkit/color_list.h"

// Every message of the pages goes through here, so tests can see them.
class CStammPage : public CBgPropertyPage {
 public:
  using CBgPropertyPage::CBgPropertyPage;

 protected:
  // Markup text, MB_* flags; the pressed button's id.
  virtual int ShowMessage(const std::string& markup, UINT flags);
  // Leaving a field saves all fields and shows them again in their normal
  // form; the focus stays where it went.
  void OnFieldLeft();
  // The proposed change of an up-down control, -1, 0 or 1.
  static int DeltaOf(const NMHDR& nm);
  // The markup views draw in a wider font than the templates were laid out
  // with: a text that would need its scroll bar gets the height it needs,
  // and what lies below it moves down.
  static void FitMarkupHeight(HWND page, int id);

 private:
  bool readingField_ = false;
};

// Working day, address-book birthdays, reminder sound.
class CStammOptionPage : public CStammPage {
 public:
  CStammOptionPage();

  CZeit beginn;
  CZeit ende;
  int adressGeburtstag = 1;
  std::string sound;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(fw::CDataExchange& dx) override;
  void OnOK() override;
  // A sound file name the settings file cannot hold keeps the page; so does
  // a working hour out of its limits, corrected with a message.
  bool OnKillActive() override;
  // The file-open dialog for wave files; true and the full path after OK.
  virtual bool ChooseSoundFile(std::string& path);

 private:
  void OnBeginnSpin(NMHDR& nm, LRESULT& result);
  void OnEndeSpin(NMHDR& nm, LRESULT& result);
  void OnSoundWaehlen();
};

// The 100 appointment groups with their colours.
class CStammGruppenPage : public CStammPage {
 public:
  CStammGruppenPage();

  CGruppenTabelle gruppen;
  // Set once a group was changed in the group dialog.
  bool geaendert = false;

  CColorList& List() { return list_; }

 protected:
  BOOL OnInitDialog() override;

 private:
  void OnBearbeiten();
  void OnDoubleClick();

  CColorList list_;
};

// The 20 holiday switches and the region that presets them.
class CStammFeiertagePage : public CStammPage {
 public:
  CStammFeiertagePage();

  int region = 0;
  int flags[CFeiertage::kCount] = {};

  fw::CCheckListBox& List() { return list_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(fw::CDataExchange& dx) override;
  void OnOK() override;

 private:
  void OnUebernehmen();
  void ShowFlags();

  fw::CCheckListBox list_;
};

// The cleanup: days, at every start, and "Jetzt aufräumen".
class CStammAufraeumenPage : public CStammPage {
 public:
  CStammAufraeumenPage();

  int tage = 90;
  int automatisch = 1;
  // Runs after "Jetzt aufräumen" changed the appointment file (deleted or
  // compacted), before the result is shown: the program's open views fill
  // themselves again.
  std::function<void()> afterCleanup;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(fw::CDataExchange& dx) override;

 private:
  void OnSpin(NMHDR& nm, LRESULT& result);
  void OnJetztAufraeumen();
};

// Backups: on or off, where they go, how many are kept, "Jetzt sichern".
class CStammSicherungPage : public CStammPage {
 public:
  CStammSicherungPage();

  int an = 1;
  // Empty: "sicherung" in the data folder.
  std::string ordner;
  int behalten = kSicherungBehaltenDefault;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(fw::CDataExchange& dx) override;
  // A folder without its drive, or one the settings file cannot hold,
  // keeps the page.
  bool OnKillActive() override;
  // The system's folder dialog; true and the chosen folder after OK.
  virtual bool ChooseFolder(std::string& folder);

 private:
  void OnSpin(NMHDR& nm, LRESULT& result);
  void OnOrdnerWaehlen();
  void OnJetztSichern();
  bool CheckOrdner();
};
