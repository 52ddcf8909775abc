// The program's strings, menus, toolbars and keys as linked into this
// executable. The expected tables are kept apart from the .rc file and its
// headers, so a slip on either side shows up here.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "lumidar_version.h"
#include "res/resource.h"
#include "tests/res/resource_support.h"

namespace {

// ---------------------------------------------------------------------------
// Strings

struct StringRow {
  int id;
  // Compared character by character with the resource, including markup, the % placeholders and
  // the tab before a shortcut.
  const wchar_t* text;
};

// Checked in both directions: EveryStringHasItsText looks up each row in the resource,
// NoOtherStringIsStored looks for numbers missing here. A new string therefore needs a row in this
// table, and a removed one must leave it. The order of the rows plays no part. Row 101 takes its
// text from the version macro, so a new version number needs no edit here.
const StringRow kStrings[] = {
    {101, L"" LUMIDAR_VERSION},
    {128, L"Vivazuzoridod"},
    {450, L"Das Handbuch wurde nicht gefunden. Es gehört in den Ordner des Programms:\n\n%s\n\nInstallieren Sie "
          L"Lumidar erneut, um es wiederherzustellen."},
    {451, L"Das Handbuch konnte nicht geöffnet werden, weil kein Programm für HTML-Seiten eingerichtet ist. Sie "
          L"finden es hier:\n\n%s"},
    {129, L"Bitte geben Sie ein gültiges Datum ein."},
    {130, L"Das eingegebene Datum liegt vor dem Jahr 2000. Haben Sie sich vertippt?"},
    {131, L"Das eingegebene Datum liegt nach dem Jahr 2100. Haben Sie sich vertippt?"},
    {132, L"Bitte geben Sie die Uhrzeit des Termins an."},
    {133, L"Bitte geben Sie eine kurze Notiz ein."},
    {134, L"<strong>Termin löschen?</strong><br>Wollen Sie den markierten Termin wirklich löschen?"},
    {135, L"Termingruppe %d"},
    {136, L"Programmeinstellungen"},
    {137, L"Termin"},
    {138, L"Beginn:"},
    {139, L"Datum:"},
    {140, L"Die eingegebene Endzeit liegt vor der Startzeit. Bitte geben Sie eine korrekte Endzeit an."},
    {141, L"Der Endtag kann nicht vor dem Beginndatum liegen. Bitte geben Sie ein gültiges Enddatum an."},
    {142, L"Geburtstage"},
    {143, L"Aufgaben"},
    {144, L"Wollen Sie die markierte Aufgabe wirklich löschen?"},
    {145, L"Weitere..."},
    {146, L"Einstellungen"},
    {147, L"Tageslumidar"},
    {148, L"Monatslumidar"},
    {149, L"Notizen"},
    {150, L"<b>Heute"},
    {151, L"%02d:%02d-%02d:%02d Uhr"},
    {152, L"<group>Termine am %d. %s %04d"},
    {153, L"<group>Aufgaben"},
    {154, L"Heute, %s der %d. %s %04d"},
    {155, L"Keine Termine vorhanden"},
    {156, L"Keine Aufgaben vorhanden"},
    {157, L"Unerledigte Termine"},
    {158, L"Keine unerledigten Termine"},
    {159, L"sofort"},
    {160, L"<< %04d|<center>Vizoriraduvaz %04d|%04d >>"},
    {161, L"Vizoriraduvaz"},
    {162, L"Wochenlumidar"},
    {163, L"Zurück|<center>%d. Lumidarwoche       Montag %d.%d - Sonntag %d.%d.%04d|Weiter"},
    {164, L"Tag(e)"},
    {165, L"Der Zeitraum muss mindestens 1 Tag betragen."},
    {166, L"<strong>Aufräumen</strong><br>Es wurden %d alte Termine aus der Datenbank gelöscht."},
    {167, L"%d. Geburtstag %s"},
    {168, L"Dies ist ein automatischer Termin, der nicht verändert werden kann."},
    {169, L"<strong>Erledigte Aufgaben löschen</strong><br>Es sind keine erledigten Aufgaben vorhanden."},
    {170, L"<strong>Erledigte Aufgaben löschen</strong><br>Wollen Sie wirklich alle erledigten Aufgaben löschen?"},
    {171, L"<strong>Aufgaben gelöscht</strong><br>Es wurden %d erledigte Aufgaben gelöscht."},
    {172, L"Aufgabenliste am %s"},
    {173, L"Geburtstage und andere besondere Tage können Sie nur in der Geburtstagsliste ändern."},
    {174, L"Wollen Sie den markierten Geburtstag/Anlass wirklich löschen?"},
    {175, L"<br><strong>%s:</strong><br><br>%s<br>am %02d.%02d."},
    {176, L"<br>Datum: %s<br>Uhrzeit: %s <br><br><strong>%s</strong>"},
    {177, L"<strong>Hinweis</strong><br>Teilweise gelten kirchliche Feiertage nicht als Feiertag im gesamten Bundesland, sondern nur in einigen Regionen. Die Feiertagsangabe ist daher ohne Gewähr."},
    {200, L"<strong>Eintrag geändert</strong><br>Der Eintrag wurde inzwischen von einem anderen Programm geändert oder gelöscht. Es wurde nichts gespeichert; die Seite zeigt jetzt den aktuellen Stand."},
    {201, L"<strong>Nicht gespeichert</strong><br>Die Änderung konnte nicht gespeichert werden: Die Datei ist von einem anderen Programm gesperrt oder nicht beschreibbar.<br>Mit „Wiederholen“ versuchen Sie es noch einmal; Ihre Eingabe bleibt erhalten."},
    {210, L"Der Text enthält Zeichen, die der Kalender nicht speichern kann: %s (erlaubt ist der Zeichensatz Windows-1252). Bitte ändern Sie den Text."},
    {211, L"<strong>Nicht möglich</strong><br>Eine Erinnerung nach dem 31.12.2100 kann der Kalender nicht speichern. Bitte wählen Sie „Nicht mehr erinnern“."},
    {220, L"Im Feld „%s“ steht keine gültige Uhrzeit: „%s“.<br>Bitte geben Sie eine Uhrzeit von 0:00 bis 23:59 ein, zum Beispiel 9:30."},
    {221, L"Uhrzeit"},
    {222, L"Endzeit"},
    {223, L"Uhrzeit der Erinnerung"},
    {224, L"Beginn morgens"},
    {225, L"Ende abends"},
    {226, L"Geburtsdatum:"},
    {227, L"Hochzeitsdatum:"},
    {228, L"<strong>Nächste Erinnerung</strong><br>„An diesen Tag erinnern“ ist gewählt, aber es ist kein Datum für die nächste Erinnerung eingetragen.<br>Soll am %s erinnert werden, dem nächsten Jahrestag?"},
    {229, L"<strong>Beginn morgens geändert</strong><br>Der Arbeitstag beginnt spätestens um 12:00 Uhr: „Beginn morgens“ wurde von %s auf %s gesetzt."},
    {230, L"<strong>Ende abends geändert</strong><br>Der Arbeitstag endet frühestens um 12:30 Uhr: „Ende abends“ wurde von %s auf %s gesetzt."},
    {231, L"Bitte geben Sie ein, was zu tun ist: Das Feld „Aufgabe“ ist leer."},
    {232, L"%d. Lumidarwoche – Montag, %s bis Sonntag, %s"},
    {233, L"<strong>Aufräumen</strong><br>Es wurde 1 alter Termin aus der Datenbank gelöscht."},
    {234, L"<strong>Aufgabe gelöscht</strong><br>Es wurde 1 erledigte Aufgabe gelöscht."},
    {235, L"<br>Datum: %s<br><br><strong>%s</strong>"},
    {300, L"Tage"},
    {301, L"Wochen"},
    {302, L"Monate"},
    {303, L"Jahre"},
    {304, L"Keine Wiederholung"},
    {305, L"Nur dieser Termin (Serie: %s)"},
    {306, L"Der erste Termin der Serie ist am %s, %s."},
    {307, L"Bitte geben Sie bei „Alle“ eine Zahl von 1 bis 999 ein."},
    {308, L"Bitte wählen Sie mindestens einen Wochentag aus, an dem der Termin stattfindet."},
    {309, L"Bitte geben Sie bei „Tag des Monats“ einen Tag von 1 bis 31 ein."},
    {310, L"Bitte geben Sie bei „Endet am“ das Datum ein, an dem die Serie endet."},
    {311, L"Das Datum bei „Endet am“ liegt vor dem Beginn des Termins. Bitte geben Sie ein späteres Datum ein."},
    {312, L"Bitte geben Sie bei „Endet nach“ eine Zahl von 1 bis 9999 ein."},
    {313, L"Die Wiederholung ergibt ab dem Beginn des Termins keinen Termin. Bitte ändern Sie die Wiederholung, ihr Ende oder den Beginn."},
    {314, L"<strong>Serientermin ändern</strong><br>Dieser Termin gehört zu einer Serie. Was möchten Sie ändern?"},
    {315, L"<strong>Serientermin löschen</strong><br>Dieser Termin gehört zu einer Serie. Was möchten Sie löschen?"},
    {316, L"<strong>Serientermin erledigt</strong><br>Dieser Termin gehört zu einer Serie. Was ist erledigt?"},
    {400, L"iCalendar-Dateien (*.ics)|*.ics|Alle Dateien (*.*)|*.*|"},
    {401, L"iCalendar-Datei importieren"},
    {402, L"iCalendar-Datei exportieren"},
    {403, L"Kalender.ics"},
    {404, L"Bitte wählen Sie aus, was exportiert werden soll: Termine, Aufgaben oder Besondere Tage."},
    {405, L"Bitte geben Sie bei „Von“ oder „Bis“ ein Datum ein, oder wählen Sie „Alle Einträge“."},
    {406, L"Das Datum bei „Von“ liegt nach dem Datum bei „Bis“. Bitte geben Sie einen gültigen Zeitraum an."},
    {407, L"<strong>Nicht importiert</strong><br>Die Datei „%s“ konnte nicht gelesen werden: %s."},
    {408, L"<strong>Nicht importiert</strong><br>Aus der Datei „%s“ wurde nichts importiert: Sie enthält keinen lesbaren iCalendar-Kalender, oder der Kalender konnte nicht gespeichert werden."},
    {409, L"<strong>Nicht exportiert</strong><br>Die Datei „%s“ konnte nicht geschrieben werden: %s. Eine vorhandene Datei dieses Namens ist unverändert."},
    {410, L"<strong>Nicht exportiert</strong><br>Die Einträge konnten nicht vollständig gelesen werden: Eine Datei des Kalenders ist von einem anderen Programm gesperrt oder nicht lesbar. Es wurde keine Datei geschrieben."},
    {411, L"Keine Hinweise."},
    {412, L"Datei: %s"},
    {413, L"<b> Nicht alles wurde importiert"},
    {414, L"… und %s weitere Hinweise."},
    {500, L"<strong>Aufräumen</strong><br>Es wurde nichts gelöscht: Vor dem Aufräumen konnte keine Sicherung der Daten angelegt werden.<br><br>%s"},
    {501, L"Die tägliche Sicherung ist fehlgeschlagen: %s"},
    {502, L"Das Aufräumen beim Start wurde ausgelassen, weil keine Sicherung angelegt werden konnte: %s"},
    {503, L"<strong>Sicherung</strong><br>Die Daten sind gesichert in<br>%s<br><br>Termine: %s, Aufgaben: %s, "
          L"besondere Tage: %s"},
    {504, L"<strong>Sicherung</strong><br>Die Daten konnten nicht gesichert werden.<br><br>%s"},
    {505, L"Bitte geben Sie bei „Behalten“ eine Anzahl von 1 bis 999 an."},
    {506, L"Bitte geben Sie den Ordner für die Sicherungen mit Laufwerk an, z. B. „D:\\Sicherung“, oder lassen Sie "
          L"das Feld leer."},
    {507, L"Ordner für die Sicherungen wählen"},
    {508, L"<strong>Wiederherstellen</strong><br>Sollen die Daten auf den Stand vom %s zurückgesetzt werden?<br><br>"
          L"Alle Änderungen seitdem gehen verloren. Der jetzige Stand wird vorher gesichert, so dass Sie ihn ebenso "
          L"wiederherstellen können."},
    {509, L"<strong>Wiederherstellen</strong><br>%s"},
    {510, L"Die Daten vom %s sind wiederhergestellt."},
    {511, L"In diesem Ordner gibt es noch keine Sicherung."},
    {512, L"Ordner: %s"},
    {513, L"Gesichert am|Anlass|Termine|Aufgaben|Besondere Tage"},
    {520, L"Datum"},
    {521, L"Uhrzeit"},
    {522, L"Text"},
    {523, L"Gruppe"},
    {524, L"Art"},
    {525, L"Termin"},
    {526, L"Serie"},
    {527, L"Aufgabe"},
    {528, L"Besonderer Tag"},
    {529, L"Geburtstag (Adressbuch)"},
    {530, L"Suchergebnis: %s"},
    {531, L"<b> Treffer: %d"},
    {480, L"&Rückgängig\tStrg+Z"},
    {481, L"&Wiederholen\tStrg+Y"},
    {1024, L"None"},
    {1025, L"Lumidar"},
    {1026, L"Aufgaben"},
    {1027, L"Monatslumidar"},
    {1028, L"Übersicht"},
    // The titles follow the page numbers: 5 the week, 6 the special days.
    {1029, L"Wochenlumidar"},
    {1030, L"Geburtstage/Besondere Tage"},
    {1056, L"Montag"},
    {1057, L"Dienstag"},
    {1058, L"Mittwoch"},
    {1059, L"Donnerstag"},
    {1060, L"Freitag"},
    {1061, L"Samstag"},
    {1062, L"Sonntag"},
    {1072, L"Normal"},
    {1073, L"Wichtig"},
    {1074, L"Privat"},
    {1075, L"Geschäftlich"},
    {1088, L"Anzeigen ab"},
    {1089, L"Aufgabe"},
    {1090, L"Erledigen bis"},
    {1091, L"Notiz"},
    {1096, L"<b><red>Nein"},
    {1097, L"<b><green>Ja"},
    {1104, L"Zeit"},
    {1105, L"Text"},
    {1112, L"Datum"},
    {1113, L"Anlass"},
    {1114, L"Name/Text"},
    {1120, L"Geburtstag"},
    {1121, L"Hochzeitstag"},
    {1122, L"Anderer Anlass"},
    {1128, L"Neujahr"},
    {1129, L"Maifeiertag"},
    {1130, L"Tag der deutschen Einheit"},
    {1131, L"1. Weihnachtsfeiertag"},
    {1132, L"2. Weihnachtsfeiertag"},
    {1133, L"Heilige Dreikönige"},
    {1134, L"Mariä Himmelfahrt"},
    {1135, L"Reformationstag"},
    {1136, L"Allerheiligen"},
    {1137, L"Buss- und Bettag"},
    {1138, L"Karfreitag"},
    {1139, L"Ostersonntag"},
    {1140, L"Ostermontag"},
    {1141, L"Christi Himmelfahrt"},
    {1142, L"Pfingstsonntag"},
    {1143, L"Pfingstmontag"},
    {1144, L"Fronleichnam"},
    {1145, L"Nationalfeiertag Österreich"},
    {1146, L"Mariä Empfängnis"},
    {1147, L"Schweizer Nationalfeiertag"},
    {1152, L"Baden-Württemberg"},
    {1153, L"Bayern"},
    {1154, L"Berlin"},
    {1155, L"Brandenburg"},
    {1156, L"Bremen"},
    {1157, L"Hamburg"},
    {1158, L"Hessen"},
    {1159, L"Mecklenburg-Vorpommern"},
    {1160, L"Niedersachsen"},
    {1161, L"Nordrhein-Westfalen"},
    {1162, L"Rheinland-Pfalz"},
    {1163, L"Saarland"},
    {1164, L"Sachsen"},
    {1165, L"Sachsen-Anhalt"},
    {1166, L"Schleswig-Holstein"},
    {1167, L"Thüringen"},
    {1168, L"Österreich"},
    {1169, L"Schweiz"},
    {32772, L"Vivazuzoridod\nVivazuzoridod"},
    {32774, L"Neuer Termin\nNeuer Termin"},
    {32776, L"Termin ändern\nTermin ändern"},
    {32778, L"Termin löschen\nTermin löschen"},
    {32780, L"Programmoptionen einstellen\nEinstellungen"},
    {32782, L"Aufgabenliste\nAufgaben"},
    {32784, L"Neue Aufgabe eingeben\nNeue Aufgabe"},
    {32786, L"Aufgabe bearbeiten\nBearbeiten"},
    {32789, L"Aktuelle Aufgabe löschen\nLöschen"},
    {32791, L"Aufgabe als erledigt markieren\nErledigt"},
    {32795, L"Monatsansicht\nMonatslumidar"},
    {32796, L"Zurück\nZurück"},
    {32799, L"Hauptmenu\nHauptmenu"},
    {32803, L"Vizoriraduvaz\nVizoriraduvaz"},
    {32805, L"Wochenlumidar\nWochenlumidar"},
    {32811, L"Terminliste des markierten Tags\nTagesliste"},
    {32816, L"Termin ist erledigt\nErledigt"},
    {32820, L"Löscht alle erledigten Aufgaben\nErledigte löschen"},
    {32821, L"Drucken\nDrucken"},
    {32823, L"Aufgabenliste drucken\nDrucken"},
    {32825, L"Termine drucken\nDrucken"},
    {32831, L"Zeigt den Vivazuzoridod an\nAnzeigen"},
    {32833, L"Programm minimieren\nMinimieren"},
    {32835, L"Geburtstage und besondere Tage\nGeburtstage"},
    {32836, L"Neuen Tag hinzufügen\nNeu"},
    {32839, L"Markierten Eintrag bearbeiten\nBearbeiten"},
    {32841, L"Markierten Eintrag löschen\nLöschen"},
    {32852, L"Handbuch aufrufen\nHandbuch"},
    {32855, L"Heute\nHeute"},
    {32900, L"Termine, Aufgaben und besondere Tage aus einer iCalendar-Datei übernehmen\nImportieren"},
    {32901, L"Termine, Aufgaben und besondere Tage in eine iCalendar-Datei schreiben\nExportieren"},
    {32930, L"Stellt die zuletzt rückgängig gemachte Änderung wieder her\nWiederholen"},
    {32931, L"Setzt die Daten auf den Stand einer Sicherung zurück\nWiederherstellen"},
    {32940, L"Termine, Aufgaben und besondere Tage nach ihrem Text suchen\nSuchen"},
    {57344, L"Vivazuzoridod"},
    {57345, L"Bereit"},
    {57643, L"Macht die letzte Änderung rückgängig\nRückgängig"},
    {57665, L"Beendet den Vivazuzoridod\nBeenden"},
    {59136, L"ER"},
    {59137, L"UF"},
    {59138, L"NUM"},
    {59139, L"RF"},
    {59140, L"ÜB"},
    {59141, L"MA"},
    {59142, L"X"},
    {59392, L"Blendet die Symbolleiste ein oder aus.\nSymbolleiste"},
    {59393, L"Blendet die Statusleiste ein oder aus.\nStatusleiste"},
    // Not in the listed table: the about command is on every toolbar and
    // needs a button label like every other command.
    {57664, L"Zeigt den Programmnamen und die Versionsnummer an\nInfo"},
};

// The exact stored text; LoadStringW with a zero buffer size hands out the
// resource itself, so nothing is cut or converted.
bool StoredString(int id, std::wstring& out) {
  // With size 0 the buffer argument is taken as the address of a pointer, hence the cast of &p;
  // LoadStringW puts the address of the text there and returns its length.
  const wchar_t* p = nullptr;
  int n = LoadStringW(Module(), id, reinterpret_cast<LPWSTR>(&p), 0);
  // LoadStringW returns 0 for a missing string and for an empty one alike, so an empty string
  // counts as not stored. out keeps its old value then.
  if (n <= 0 || !p) return false;
  // Stored strings carry a length and need no closing zero; the copy must go by n, or it could run
  // on into the next string.
  out.assign(p, n);
  return true;
}

// The label of a toolbar button: the text after the first line break, or
// the whole string when it has none or begins with one.
std::wstring ButtonLabel(const std::wstring& s) {
  // For "Aufgabenliste drucken\nDrucken" nl is 21 and the label is "Drucken". A string that ends
  // with its first line break gives an empty label, and further breaks stay in the label;
  // EveryShownCommandHasAButtonLabel tests for both.
  size_t nl = s.find(L'\n');
  if (nl == std::wstring::npos || nl == 0) return s;
  return s.substr(nl + 1);
}

// A missing string ends the test at once, since there is no text to compare; a wrong text is
// reported and the loop goes on, so one run can list several wrong texts.
TEST(ResStringTest, EveryStringHasItsText) {
  for (const StringRow& row : kStrings) {
    SCOPED_TRACE("string " + std::to_string(row.id));
    std::wstring text;
    ASSERT_TRUE(StoredString(row.id, text));
    EXPECT_TRUE(text == row.text) << "stored: " << Utf8(text) << "\nlisted: " << Utf8(row.text);
  }
}

// Strings are stored in blocks of 16; block b holds the numbers (b - 1) * 16 on.
BOOL CALLBACK CollectStringBlock(HMODULE module, LPCWSTR, LPWSTR name, LONG_PTR param) {
  // For a resource named by a number, the number itself sits in the name pointer; it must not be
  // read as text.
  int block = static_cast<int>(reinterpret_cast<ULONG_PTR>(name));
  for (int i = 0; i < 16; ++i) {
    // Example: block 7 begins at (7 - 1) * 16 = 96, so string 101 is its entry i = 5.
    int id = (block - 1) * 16 + i;
    const wchar_t* p = nullptr;
    // A block has 16 places even when few are used; an unused place has length 0 and is left out.
    // Strings of length 0 cannot be told from unused places.
    if (LoadStringW(module, id, reinterpret_cast<LPWSTR>(&p), 0) > 0) reinterpret_cast<std::set<int>*>(param)->insert(id);
  }
  // FALSE would end the enumeration after this block and leave the set incomplete.
  return TRUE;
}

// Finds texts that are linked in but listed nowhere, which the test above cannot see because it
// starts from the table.
TEST(ResStringTest, NoOtherStringIsStored) {
  std::set<int> listed;
  for (const StringRow& row : kStrings) listed.insert(row.id);
  std::set<int> stored;
  EnumResourceNamesW(Module(), RT_STRING, CollectStringBlock, reinterpret_cast<LONG_PTR>(&stored));
  // Sets compare without regard to order, and a number listed twice counts once. The test fails on
  // a number found on one side only.
  EXPECT_EQ(listed, stored);
  // Every page has its title: 1024 + page number.
  for (int page = 1; page <= 6; ++page) {
    std::wstring title;
    EXPECT_TRUE(StoredString(1024 + page, title)) << page;
    EXPECT_FALSE(title.empty()) << page;
  }
}

// The version resource carries the same number as string 101: the fixed
// part as four words and the texts Explorer shows.
TEST(ResVersionTest, VersionInfoCarriesTheOneVersionNumber) {
  HRSRC found = FindResourceW(Module(), MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
  ASSERT_NE(found, nullptr);
  // LockResource returns an address inside the loaded module. It stays valid while the module is
  // loaded, and nothing has to be released.
  const auto* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(Module(), found)));
  const DWORD size = SizeofResource(Module(), found);
  ASSERT_NE(bytes, nullptr);
  const VS_FIXEDFILEINFO* fixed = nullptr;
  // A key text and padding come before the fixed part, so its place is searched for. The parts of
  // a version resource are aligned to 4 bytes, hence the step. The condition keeps a whole
  // VS_FIXEDFILEINFO inside the resource; with a smaller resource the loop does not run and fixed
  // stays null.
  for (DWORD at = 0; at + sizeof(VS_FIXEDFILEINFO) <= size; at += 4) {
    DWORD signature = 0;
    std::memcpy(&signature, bytes + at, 4);
    if (signature == 0xFEEF04BD) {
      fixed = reinterpret_cast<const VS_FIXEDFILEINFO*>(bytes + at);
      break;
    }
  }
  ASSERT_NE(fixed, nullptr) << "no VS_FIXEDFILEINFO";
  // Each DWORD holds two parts of the number, the first in its high word. A version 2.5.1 would
  // stand as dwFileVersionMS 0x00020005 with 1 in the high word of dwFileVersionLS.
  EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), LUMIDAR_VERSION_MAJOR);
  EXPECT_EQ(LOWORD(fixed->dwFileVersionMS), LUMIDAR_VERSION_MINOR);
  EXPECT_EQ(HIWORD(fixed->dwFileVersionLS), LUMIDAR_VERSION_PATCH);
  // File and product version have to be equal in all four words, including the last one, which is
  // not compared with a macro.
  EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
  EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
  // Put together from the three numeric macros, while the table above expects the text macro
  // LUMIDAR_VERSION for string 101. With both checks the two forms of the number cannot drift
  // apart unnoticed.
  const std::wstring dotted = std::to_wstring(LUMIDAR_VERSION_MAJOR) + L"." +
                              std::to_wstring(LUMIDAR_VERSION_MINOR) + L"." + std::to_wstring(LUMIDAR_VERSION_PATCH);
  std::wstring string101;
  ASSERT_TRUE(StoredString(101, string101));
  EXPECT_TRUE(string101 == dotted) << Utf8(string101);
  // The whole resource, headers included, is taken as UTF-16 text so that find can search it; the
  // binary words in between are simply passed over by the search.
  const std::wstring all(reinterpret_cast<const wchar_t*>(bytes), size / sizeof(wchar_t));
  for (const std::wstring& value : {L"FileVersion", L"ProductVersion"}) {
    SCOPED_TRACE(Utf8(value));
    // The number is looked for from the key onwards, so a match standing before the key does not
    // count. A missing key ends the test, as npos would be no starting point.
    const size_t key = all.find(value);
    ASSERT_NE(key, std::wstring::npos);
    EXPECT_NE(all.find(dotted, key), std::wstring::npos);
  }
}

// ---------------------------------------------------------------------------
// Menus

struct MenuRow {
  int menu;
  int level;  // 0: pop-up, 1: item of the pop-up above
  int id;     // 0 with no text: separator
  // Null marks a separator. An empty text is something else: the pop-up of menu 157 has one and is
  // still a real entry.
  const wchar_t* text;
};

// Within one menu the rows stand in the order in which ReadMenu walks it: a pop-up, then its
// items, then the next pop-up. The test compares by position, so an inserted or moved item shifts
// what follows. The part after the tab is plain text; the keys themselves are in the accelerator
// table and tested separately at the end.
const MenuRow kMenus[] = {
    // 128
    {128, 0, 0, L"&Programm"},
    {128, 1, 32780, L"&Einstellungen"},
    {128, 1, 0, nullptr},
    {128, 1, 32900, L"&Importieren..."},
    {128, 1, 32901, L"E&xportieren..."},
    {128, 1, 32931, L"Wieder&herstellen..."},
    {128, 1, 0, nullptr},
    {128, 1, 32835, L"&Geburtstage\tStrg+6"},
    {128, 1, 32782, L"&Aufgaben\tStrg+5"},
    {128, 1, 32772, L"Tageslumidar\tStrg+1"},
    {128, 1, 32805, L"&Wochenlumidar\tStrg+2"},
    {128, 1, 32795, L"&Monatslumidar\tStrg+3"},
    {128, 1, 32803, L"&Vizoriraduvaz\tStrg+4"},
    {128, 1, 0, nullptr},
    {128, 1, 57665, L"&Beenden"},
    {128, 0, 0, L"&Bearbeiten"},
    {128, 1, 57643, L"&Rückgängig\tStrg+Z"},
    {128, 1, 32930, L"&Wiederholen\tStrg+Y"},
    {128, 0, 0, L"&Termine"},
    {128, 1, 32855, L"Heute anzeigen\tStrg+T"},
    {128, 1, 32940, L"&Suchen...\tStrg+F"},
    {128, 1, 0, nullptr},
    {128, 1, 32774, L"&Neuer Termin\tStrg+N"},
    {128, 1, 32776, L"&Termin ändern\tF2"},
    {128, 1, 32778, L"Termin &löschen\tEntf"},
    {128, 1, 0, nullptr},
    {128, 1, 32816, L"Termin ist &erledigt\tLeertaste"},
    {128, 1, 0, nullptr},
    {128, 1, 32811, L"T&agesliste"},
    {128, 1, 32825, L"Termine &drucken\tStrg+P"},
    {128, 0, 0, L"&Aufgaben"},
    {128, 1, 32784, L"&Neue Aufgabe\tStrg+N"},
    {128, 1, 32786, L"&Aufgabe ändern\tF2"},
    {128, 1, 32789, L"Aufgabe &löschen\tEntf"},
    {128, 1, 0, nullptr},
    {128, 1, 32791, L"Aufgabe ist &erledigt\tLeertaste"},
    {128, 1, 0, nullptr},
    {128, 1, 32820, L"Alle E&rledigten löschen"},
    {128, 1, 32823, L"Aufgabenliste &drucken\tStrg+P"},
    {128, 0, 0, L"&Ansicht"},
    {128, 1, 59392, L"&Symbolleiste"},
    {128, 1, 59393, L"Status&leiste"},
    {128, 0, 0, L"&Hilfe"},
    {128, 1, 57664, L"&Info..."},
    {128, 1, 32852, L"&Handbuch\tF1"},
    // 143
    {143, 0, 0, L"&Aufgaben"},
    {143, 1, 32784, L"&Neue Aufgabe\tStrg+N"},
    {143, 1, 32786, L"&Aufgabe ändern\tF2"},
    {143, 1, 32789, L"Aufgabe &löschen\tEntf"},
    {143, 1, 0, nullptr},
    {143, 1, 32791, L"Aufgabe ist &erledigt\tLeertaste"},
    // 149
    {149, 0, 0, L"a"},
    {149, 1, 32774, L"&Neuer Termin\tStrg+N"},
    {149, 1, 32776, L"&Termin ändern\tF2"},
    {149, 1, 32778, L"Termin &löschen\tEntf"},
    {149, 1, 0, nullptr},
    {149, 1, 32816, L"Termin ist &erledigt\tLeertaste"},
    {149, 1, 0, nullptr},
    {149, 1, 32811, L"T&agesliste"},
    // 150
    {150, 0, 0, L"a"},
    {150, 1, 32774, L"&Neuer Termin\tStrg+N"},
    {150, 1, 32776, L"&Termin ändern\tF2"},
    {150, 1, 32778, L"Termin &löschen\tEntf"},
    {150, 1, 0, nullptr},
    {150, 1, 32816, L"Termin ist &erledigt\tLeertaste"},
    {150, 1, 0, nullptr},
    {150, 1, 32825, L"&Drucken\tStrg+P"},
    // 157
    {157, 0, 0, L""},
    {157, 1, 32831, L"&Anzeigen"},
    {157, 1, 0, nullptr},
    {157, 1, 57665, L"&Beenden"},
    // 160
    {160, 0, 0, L"&Programm"},
    {160, 1, 32780, L"&Einstellungen"},
    {160, 1, 0, nullptr},
    {160, 1, 32900, L"&Importieren..."},
    {160, 1, 32901, L"E&xportieren..."},
    {160, 1, 32931, L"Wieder&herstellen..."},
    {160, 1, 0, nullptr},
    {160, 1, 32835, L"&Geburtstage\tStrg+6"},
    {160, 1, 32782, L"&Aufgaben\tStrg+5"},
    {160, 1, 32772, L"Tageslumidar\tStrg+1"},
    {160, 1, 32805, L"&Wochenlumidar\tStrg+2"},
    {160, 1, 32795, L"&Monatslumidar\tStrg+3"},
    {160, 1, 32803, L"&Vizoriraduvaz\tStrg+4"},
    {160, 1, 0, nullptr},
    {160, 1, 57665, L"&Beenden"},
    {160, 0, 0, L"&Bearbeiten"},
    {160, 1, 57643, L"&Rückgängig\tStrg+Z"},
    {160, 1, 32930, L"&Wiederholen\tStrg+Y"},
    {160, 0, 0, L"&Geburtstage"},
    {160, 1, 32836, L"&Neuer Tag\tStrg+N"},
    {160, 1, 32839, L"&Eintrag ändern\tF2"},
    {160, 1, 32841, L"Eintrag &löschen\tEntf"},
    {160, 1, 0, nullptr},
    {160, 1, 32821, L"Liste &drucken\tStrg+P"},
    {160, 0, 0, L"&Termine"},
    {160, 1, 32940, L"&Suchen...\tStrg+F"},
    {160, 0, 0, L"&Ansicht"},
    {160, 1, 59392, L"&Symbolleiste"},
    {160, 1, 59393, L"Status&leiste"},
    {160, 0, 0, L"&Hilfe"},
    {160, 1, 57664, L"&Info..."},
    {160, 1, 32852, L"&Handbuch\tF1"},
};

// MenusHoldTheListedItems and EveryShownCommandHasAButtonLabel both go through this list. Rows in
// kMenus with a number not named here would not be compared, so a new menu needs an entry here as
// well.
const int kMenuIds[] = {128, 143, 149, 150, 157, 160};

struct ActualMenuRow {
  int level, id;
  std::wstring text;
  bool separator;
};

// Returns the entries of a menu in depth-first order. A menu that cannot be loaded gives an empty
// list, which the size check in MenusHoldTheListedItems turns into a failure.
std::vector<ActualMenuRow> ReadMenu(int menu_id) {
  std::vector<ActualMenuRow> rows;
  HMENU menu = LoadMenuW(Module(), MAKEINTRESOURCEW(menu_id));
  if (!menu) return rows;
  // A lambda cannot call itself by name, so it gets itself as the argument self. The generic
  // parameter lets the compiler work out its type.
  auto read = [](HMENU m, int level, std::vector<ActualMenuRow>& out, auto& self) -> void {
    for (int i = 0; i < GetMenuItemCount(m); ++i) {
      // Room for 127 characters and the closing zero; a longer text would be cut and then differ
      // from the table. The zeros make buf an empty string when an item has no text.
      wchar_t buf[128] = {};
      MENUITEMINFOW mi = {};
      mi.cbSize = sizeof(mi);
      mi.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
      mi.dwTypeData = buf;
      mi.cch = 128;
      GetMenuItemInfoW(m, i, TRUE, &mi);
      bool sep = (mi.fType & MFT_SEPARATOR) != 0;
      // wID of a submenu entry is no command number, so it is replaced by 0; for separators buf is
      // replaced by an empty text. Both match the form of kMenus.
      out.push_back({level, mi.hSubMenu ? 0 : static_cast<int>(mi.wID), sep ? std::wstring() : buf, sep});
      // Goes down after the entry itself has been stored, which puts a pop-up before its items.
      // For menu 128 this gives "&Programm" at level 0, then "&Einstellungen" at level 1.
      if (mi.hSubMenu) self(mi.hSubMenu, level + 1, out, self);
    }
  };
  read(menu, 0, rows, read);
  // A loaded menu that belongs to no window is not freed along with one. DestroyMenu takes the
  // submenus with it, so it may run only after the walk.
  DestroyMenu(menu);
  return rows;
}

TEST(ResMenuTest, MenusHoldTheListedItems) {
  for (int id : kMenuIds) {
    SCOPED_TRACE("menu " + std::to_string(id));
    std::vector<ActualMenuRow> got = ReadMenu(id);
    std::vector<MenuRow> want;
    for (const MenuRow& r : kMenus)
      if (r.menu == id) want.push_back(r);
    // Must hold before the loop, which uses the same index for both lists and would read past the
    // end of the shorter one.
    ASSERT_EQ(want.size(), got.size());
    for (size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE("entry " + std::to_string(i));
      EXPECT_EQ(want[i].level, got[i].level);
      EXPECT_EQ(want[i].id, got[i].id);
      // A separator is a null text at level 1. This is compared with the type flag, so an item
      // that merely lost its text is not accepted as a separator.
      EXPECT_EQ(want[i].text == nullptr && want[i].level == 1, got[i].separator);
      EXPECT_EQ(Utf8(want[i].text ? want[i].text : L""), Utf8(got[i].text));
    }
  }
}

// ---------------------------------------------------------------------------
// Toolbars

struct ParsedToolbar {
  int version = 0, width = 0, height = 0;
  std::vector<int> items;
};

// Reads the resource as a row of 16-bit words: version, width, height, number of items, then the
// items. Returns false when the resource is missing, too short or longer than its count says; tb
// may then be partly filled.
bool ParseToolbar(int id, ParsedToolbar& tb) {
  HRSRC res = FindResourceW(Module(), MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(241));
  if (!res) return false;
  const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(Module(), res)));
  // The reader stops at the end of the data: a read beyond it gives 0 and makes ok() false, so
  // short data cannot lead to reads outside the resource.
  Reader r(data, SizeofResource(Module(), res));
  tb.version = r.Word();
  tb.width = r.Word();
  tb.height = r.Word();
  int count = r.Word();
  // r.ok() in the condition ends the loop early when count is larger than the data, which could
  // otherwise add up to 65535 zeros. For toolbar 131 there are 13 items, so the size tested below
  // is 8 + 2 * 13 = 34 bytes.
  for (int i = 0; i < count && r.ok(); ++i) tb.items.push_back(r.Word());
  // The resource ends with its last item.
  return r.ok() && SizeofResource(Module(), res) == 8 + 2 * static_cast<DWORD>(count);
}

// Gives all zeros when the bitmap is missing, so the width and height checks of the caller fail.
// Use the sizes only: bmBits points to memory that goes away with the bitmap.
BITMAP BitmapSize(int id) {
  BITMAP bm = {};
  // Width and height 0 without LR_DEFAULTSIZE mean the size stored in the resource, which is the
  // size to be tested.
  HBITMAP bmp = static_cast<HBITMAP>(LoadImageW(Module(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (bmp) {
    GetObjectW(bmp, sizeof(bm), &bm);
    DeleteObject(bmp);
  }
  return bm;
}

TEST(ResToolbarTest, ToolbarsListTheirButtonsWithAnImageEach) {
  for (const ToolbarRow& row : kToolbars) {
    SCOPED_TRACE("toolbar " + std::to_string(row.id));
    ParsedToolbar tb;
    ASSERT_TRUE(ParseToolbar(row.id, tb));
    EXPECT_EQ(1, tb.version);
    EXPECT_EQ(22, tb.width);
    EXPECT_EQ(20, tb.height);
    EXPECT_EQ(row.items, tb.items);
    std::vector<std::wstring> labels;
    for (int cmd : tb.items) {
      // A separator has no command, so no string is looked up and no label is added; this keeps
      // the labels in step with the images.
      if (cmd == 0) continue;
      std::wstring s;
      EXPECT_TRUE(StoredString(cmd, s)) << cmd;
      labels.push_back(ButtonLabel(s));
    }
    std::vector<std::string> want, got;
    for (const auto& l : row.labels) want.push_back(Utf8(l));
    for (const auto& l : labels) got.push_back(Utf8(l));
    EXPECT_EQ(want, got);
    BITMAP bm = BitmapSize(row.id);
    // The images stand side by side, one per button and none for separators. Toolbar 131 has 8
    // buttons among its 13 items, so its bitmap must be 8 * 22 = 176 pixels wide. The bitmap has
    // the same number as the toolbar.
    EXPECT_EQ(22 * static_cast<int>(row.labels.size()), bm.bmWidth);
    EXPECT_EQ(20, bm.bmHeight);
  }
}

// Menus and toolbars are read back from the resources, not from the tables,
// so a command added to either later is covered too.
TEST(ResToolbarTest, EveryShownCommandHasAButtonLabel) {
  std::set<int> commands;
  for (int id : kMenuIds)
    for (const ActualMenuRow& r : ReadMenu(id))
      if (r.id != 0) commands.insert(r.id);
  for (const ToolbarRow& row : kToolbars) {
    ParsedToolbar tb;
    // A toolbar that cannot be read would leave its commands out unnoticed, so it ends the test.
    ASSERT_TRUE(ParseToolbar(row.id, tb));
    for (int cmd : tb.items)
      if (cmd != 0) commands.insert(cmd);
  }
  // Read from both sources: the about command is only on toolbars and the
  // main menus, "&Neuer Tag" only on the special-days menu and toolbar.
  ASSERT_TRUE(commands.count(57664) && commands.count(32836) && commands.count(32831));
  for (int cmd : commands) {
    SCOPED_TRACE("command " + std::to_string(cmd));
    std::wstring s;
    ASSERT_TRUE(StoredString(cmd, s));
    size_t nl = s.find(L'\n');
    // Needed before ButtonLabel: without a line break it returns the whole string, and the label
    // check would pass on a mere prompt.
    ASSERT_NE(std::wstring::npos, nl);
    // At nl = 0 there is no prompt, and ButtonLabel returns the whole string with its line break.
    EXPECT_GT(nl, 0u) << "status-bar prompt before the line break";
    EXPECT_FALSE(ButtonLabel(s).empty());
    // A second line break would stay in the label: "A\nB\nC" gives "B\nC".
    EXPECT_EQ(std::wstring::npos, ButtonLabel(s).find(L'\n'));
  }
}

// ---------------------------------------------------------------------------
// Accelerators

TEST(ResAcceleratorTest, EditPaneAndPageKeys) {
  HACCEL table = LoadAcceleratorsW(Module(), MAKEINTRESOURCEW(128));
  ASSERT_NE(nullptr, table);
  // Without a destination the function returns the number of entries, which sizes the vector for
  // the second call.
  int n = CopyAcceleratorTableW(table, nullptr, 0);
  std::vector<ACCEL> accels(n);
  CopyAcceleratorTableW(table, accels.data(), n);
  // A set, because the order in the resource is not tested; an entry that is there twice counts
  // once.
  std::set<std::tuple<int, int, int>> got;
  // The mask keeps the virtual-key flag and the modifiers. Other bits, such as FNOINVERT, do not
  // change which key is meant and would make the comparison fail.
  for (const ACCEL& a : accels) got.insert({a.fVirt & (FVIRTKEY | FCONTROL | FSHIFT | FALT), a.key, a.cmd});
  // Modifiers, key and command must all match, and an additional key in the resource fails too.
  // Letters and digits are virtual-key codes, which equal the character codes of capitals and
  // digits; a small 'c' is 0x63 and would mean VK_NUMPAD3. Some commands have two keys, such as
  // 57634 with Ctrl+C and Ctrl+Insert. Menu 128 shows Strg+N for both 32774 and 32784, while the
  // key itself sends 32932.
  const std::set<std::tuple<int, int, int>> want = {
      {FVIRTKEY | FCONTROL, 'C', 57634}, {FVIRTKEY | FCONTROL, VK_INSERT, 57634},
      {FVIRTKEY | FCONTROL, 'X', 57635}, {FVIRTKEY | FSHIFT, VK_DELETE, 57635},
      {FVIRTKEY | FCONTROL, 'V', 57637}, {FVIRTKEY | FSHIFT, VK_INSERT, 57637},
      {FVIRTKEY | FCONTROL, 'Z', 57643}, {FVIRTKEY | FALT, VK_BACK, 57643},
      {FVIRTKEY | FCONTROL, 'Y', 32930},
      {FVIRTKEY | FCONTROL, 'N', 32932}, {FVIRTKEY, VK_F6, 57680},
      {FVIRTKEY, VK_F2, 32933}, {FVIRTKEY, VK_RETURN, 32933},
      {FVIRTKEY, VK_DELETE, 32934}, {FVIRTKEY, VK_SPACE, 32935},
      {FVIRTKEY | FCONTROL, 'P', 32936}, {FVIRTKEY, VK_F1, 32852},
      {FVIRTKEY | FCONTROL, 'T', 32855}, {FVIRTKEY, VK_HOME, 32855},
      {FVIRTKEY, VK_PRIOR, 32937}, {FVIRTKEY, VK_NEXT, 32938},
      {FVIRTKEY | FCONTROL, '1', 32772}, {FVIRTKEY | FCONTROL, '2', 32805},
      {FVIRTKEY | FCONTROL, '3', 32795}, {FVIRTKEY | FCONTROL, '4', 32803},
      {FVIRTKEY | FCONTROL, '5', 32782}, {FVIRTKEY | FCONTROL, '6', 32835},
      {FVIRTKEY, VK_F5, 32939},
      {FVIRTKEY | FSHIFT, VK_F6, 57681}, {FVIRTKEY | FCONTROL, 'F', 32940},
  };
  // EXPECT and not ASSERT, so that a difference still leads on to the release of the table below.
  EXPECT_EQ(want, got);
  DestroyAcceleratorTable(table);
}

}  // namespace
