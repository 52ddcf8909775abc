#pragma once
// Copies of the data folder made without asking: at the first start of each
// day, right before every cleanup, and on demand. Each copy is a folder
// "JJJJ-MM-TT_HHMM" in the backup folder (by default "daten\sicherung");
// the record files are copied under locks that keep every writer out, so a
// copy is never torn. A copy counts only once its "sicherung.ini" is
// written, last.
#include <string>
#include <vector>

#include "storage/ini_profile.h"

inline constexpr char kSicherungAnKey[] = "SicherungAn";
inline constexpr char kSicherungOrdnerKey[] = "SicherungOrdner";
inline constexpr char kSicherungBehaltenKey[] = "SicherungBehalten";
inline constexpr int kSicherungBehaltenDefault = 10;
inline constexpr int kSicherungBehaltenMaximum = 999;
// Copies taken before a cleanup or a restore are kept apart from the
// daily ones, the last five.
inline constexpr int kSicherungVorAenderungBehalten = 5;
inline constexpr char kSicherungInfoDatei[] = "sicherung.ini";

struct CSicherungsEinstellung {
  bool An = true;
  std::string Ordner;  // empty: "sicherung" in the data folder
  int Behalten = kSicherungBehaltenDefault;
};
CSicherungsEinstellung ReadSicherungsEinstellung(const CIniProfile& ini);
void WriteSicherungsEinstellung(CIniProfile& ini, const CSicherungsEinstellung& einstellung);
// The folder the copies go to, without a trailing separator.
std::string SicherungsOrdner(const CSicherungsEinstellung& einstellung);

enum class SicherungsAnlass {
  kTaeglich,             // the first start of a day
  kVonHand,              // "Jetzt sichern", the companion's backup
  kVorAufraeumen,        // right before a cleanup deletes
  kVorWiederherstellen,  // the state a restore replaces
};

struct CSicherung {
  std::string Name;  // the folder's name, "2026-12-18_0805" (or "…_2")
  std::string Pfad;  // its full path
  SicherungsAnlass Anlass = SicherungsAnlass::kVonHand;
  int Termine = 0;  // used records in each file when copied
  int Aufgaben = 0;
  int BesondereTage = 0;
};

// "18.12.2026 08:05" from the name; the name itself when it is not one of ours.
std::string SicherungsZeit(const CSicherung& sicherung);
// "täglich", "von Hand", "vor dem Aufräumen", "vor dem Wiederherstellen".
std::string SicherungsAnlassText(SicherungsAnlass anlass);

// Copies the data folder's files into a new folder below `ordner` and
// removes the oldest copies of the same group beyond what is kept (the
// daily and hand-made ones by `behalten`, the others by five). On failure
// `fehler` gets a German sentence and nothing half-made is left as a copy.
bool SichereDaten(const std::string& ordner, SicherungsAnlass anlass, int behalten, CSicherung* sicherung,
                  std::string* fehler);
// The same with the stored settings; does nothing (and succeeds) when
// backups are switched off.
bool SichereDaten(SicherungsAnlass anlass, std::string* fehler);

// The complete copies in `ordner`, newest first.
std::vector<CSicherung> ListeSicherungen(const std::string& ordner);

// Whether today has no daily copy yet (and backups are on).
bool TaeglicheSicherungFaellig();
// At the program's start: the day's copy when it is due. False (with the
// reason) when it was due and failed.
bool TaeglicheSicherung(std::string* fehler);

// Puts the copy's files in place of the data files: first a copy of the
// current state, then each record file rewritten under locks that keep
// every writer out. The stable-number counters stay as they are (numbers
// given since the copy are never given again); the backup settings stay
// the current ones. `sicherung` is a folder path or a copy's name in the
// backup folder.
bool StelleWiederHer(const std::string& sicherung, std::string* fehler);
