// Every user text of the string table, the menus and the fixed drop-down
// items, written once. lumidar.rc expands these lists; C++ code loads the
// texts from the resources by number and never includes this file.
// UTF-8; the .rc declares code page 65001.
#ifndef LUMIDAR_RES_TEXTS_H
#define LUMIDAR_RES_TEXTS_H

#include "resource.h"
#include "lumidar_version.h"
#include "calendar/feiertag_namen.h"

// Kinds of special day: string table and the drop-down of dialog 155.
#define TXT_ANLASS_GEBURTSTAG    "Geburtstag"
// The string table stores this text under IDS_ANLASS + 1, between the birthday at + 0 and the
// other occasion at + 2. One index can serve both the string table and the drop-down only while
// both keep this order, so a new kind needs a new offset as well as a new drop-down entry.
#define TXT_ANLASS_HOCHZEITSTAG  "Hochzeitstag"
// The last kind, at IDS_ANLASS + 2. A further kind would take the number IDS_ANLASS + 3, which has
// to be free in resource.h, since each number may occur only once in the string table.
#define TXT_ANLASS_ANDERER       "Anderer Anlass"

// Forms of an appointment: the drop-down of dialog 133.
#define TXT_ZEITRAUM_TAG         "Normaler Tagestermin"
// Unlike the kinds of special day above, the three forms of an appointment have no entry in
// LUMIDAR_STRINGS. Code that needs one of these texts outside the drop-down would first need an
// IDS number for it there.
#define TXT_ZEITRAUM_GANZTAG     "Termin für ganzen Tag"
#define TXT_ZEITRAUM_MEHRTAGE    "Termin über mehrere Tage"

// Weekdays: string table and the weekday drop-down of dialog 170.
#define TXT_MONTAG               "Montag"
// The weekday texts count from Monday: IDS_WOCHENTAG + 0 is Monday and this one is + 1. The
// Windows SYSTEMTIME and the C struct tm count from Sunday as 0, so a weekday from there needs
// (day + 6) % 7 before it is added: Tuesday is 2 there, and (2 + 6) % 7 = 1.
#define TXT_DIENSTAG             "Dienstag"
#define TXT_MITTWOCH             "Mittwoch"
#define TXT_DONNERSTAG           "Donnerstag"
#define TXT_FREITAG              "Freitag"
#define TXT_SAMSTAG              "Samstag"
// The highest weekday offset, IDS_WOCHENTAG + 6; an offset of 7 would leave the weekday texts. The
// headings IDS_WOCHE_KOPF and IDS_WOCHE_DRUCK_KOPF spell out "Montag" and "Sonntag" in their own
// texts, so a new wording here does not reach them.
#define TXT_SONNTAG              "Sonntag"

// The repeat rule, dialog 170: frequency and the week of the month.
#define TXT_TAKT_TAEGLICH        "Täglich"
// The frequencies run from day to year, the order in which the string table lists Tage, Wochen,
// Monate and Jahre from IDS_SERIE_EINHEIT on. Weekly is the second text here and IDS_SERIE_EINHEIT
// + 1 there; one index can stand for both only while the two orders stay alike.
#define TXT_TAKT_WOECHENTLICH    "Wöchentlich"
#define TXT_TAKT_MONATLICH       "Monatlich"
#define TXT_TAKT_JAEHRLICH       "Jährlich"
// The dot makes the number an ordinal in German, so "1." reads as "first" and must not be dropped.
// Counted from 0, the text at position n names week n + 1, as long as the drop-down keeps this
// order.
#define TXT_WOCHE_1              "1."
#define TXT_WOCHE_2              "2."
#define TXT_WOCHE_3              "3."
#define TXT_WOCHE_4              "4."
// Not every month has a fifth week in this sense. If the first Monday is the 3rd, the Mondays are
// 3, 10, 17, 24 and 31, and the fifth exists; if it is the 4th, they are 4, 11, 18 and 25, and
// there is none.
#define TXT_WOCHE_5              "5."
// Not a synonym of "5.": the last Monday of a month is its fourth or its fifth. With Mondays on 4,
// 11, 18 and 25 it is the 25th, although a fifth does not exist. The ending fits a phrase such as
// "am letzten Montag", so the word would need another form to stand alone.
#define TXT_WOCHE_LETZTE         "letzten"

// The string table: X(number, text). A command's text is the status-bar
// prompt, "\n", and the short label of its toolbar button.
#define LUMIDAR_STRINGS(X) \
  X(IDS_VERSION, LUMIDAR_VERSION) \
  X(IDS_PROGRAMMNAME, "Vivazuzoridod") \
  X(IDS_DATUM_FALSCH, "Bitte geben Sie ein gültiges Datum ein.") \
  X(IDS_DATUM_VOR_2000, "Das eingegebene Datum liegt vor dem Jahr 2000. Haben Sie sich vertippt?") \
  X(IDS_DATUM_NACH_2100, "Das eingegebene Datum liegt nach dem Jahr 2100. Haben Sie sich vertippt?") \
  X(IDS_UHRZEIT_FEHLT, "Bitte geben Sie die Uhrzeit des Termins an.") \
  X(IDS_NOTIZ_FEHLT, "Bitte geben Sie eine kurze Notiz ein.") \
  X(IDS_TERMIN_LOESCHEN, "<strong>Termin löschen?</strong><br>Wollen Sie den markierten Termin wirklich löschen?") \
  X(IDS_TERMINGRUPPE, "Termingruppe %d") \
  X(IDS_EINSTELLUNGEN_TITEL, "Programmeinstellungen") \
  X(IDS_TERMIN, "Termin") \
  X(IDS_BEGINN, "Beginn:") \
  X(IDS_DATUM, "Datum:") \
  X(IDS_ENDZEIT_VOR_START, "Die eingegebene Endzeit liegt vor der Startzeit. Bitte geben Sie eine korrekte Endzeit an.") \
  X(IDS_ENDTAG_VOR_BEGINN, "Der Endtag kann nicht vor dem Beginndatum liegen. Bitte geben Sie ein gültiges Enddatum an.") \
  X(IDS_GEBURTSTAGE, "Geburtstage") \
  X(IDS_AUFGABEN, "Aufgaben") \
  X(IDS_AUFGABE_LOESCHEN, "Wollen Sie die markierte Aufgabe wirklich löschen?") \
  X(IDS_WEITERE, "Weitere...") \
  X(IDS_EINSTELLUNGEN, "Einstellungen") \
  X(IDS_TAGESLUMIDAR, "Tageslumidar") \
  X(IDS_MONATSLUMIDAR, "Monatslumidar") \
  X(IDS_NOTIZEN, "Notizen") \
  X(IDS_HEUTE, "<b>Heute") \
  X(IDS_ZEITSPANNE, "%02d:%02d-%02d:%02d Uhr") \
  X(IDS_TERMINE_AM, "<group>Termine am %d. %s %04d") \
  X(IDS_AUFGABEN_GRUPPE, "<group>Aufgaben") \
  X(IDS_HEUTE_DATUM, "Heute, %s der %d. %s %04d") \
  X(IDS_KEINE_TERMINE, "Keine Termine vorhanden") \
  X(IDS_KEINE_AUFGABEN, "Keine Aufgaben vorhanden") \
  X(IDS_UNERLEDIGTE, "Unerledigte Termine") \
  X(IDS_KEINE_UNERLEDIGTEN, "Keine unerledigten Termine") \
  X(IDS_SOFORT, "sofort") \
  X(IDS_JAHR_KOPF, "<< %04d|<center>Vizoriraduvaz %04d|%04d >>") \
  X(IDS_VIZORIRADUVAZ, "Vizoriraduvaz") \
  X(IDS_WOCHENLUMIDAR, "Wochenlumidar") \
  X(IDS_WOCHE_KOPF, "Zurück|<center>%d. Lumidarwoche       Montag %d.%d - Sonntag %d.%d.%04d|Weiter") \
  X(IDS_TAGE, "Tag(e)") \
  X(IDS_ZEITRAUM_ZU_KURZ, "Der Zeitraum muss mindestens 1 Tag betragen.") \
  X(IDS_AUFGERAEUMT, "<strong>Aufräumen</strong><br>Es wurden %d alte Termine aus der Datenbank gelöscht.") \
  X(IDS_GEBURTSTAG_TEXT, "%d. Geburtstag %s") \
  X(IDS_AUTOMATISCH, "Dies ist ein automatischer Termin, der nicht verändert werden kann.") \
  X(IDS_KEINE_ERLEDIGTEN, "<strong>Erledigte Aufgaben löschen</strong><br>Es sind keine erledigten Aufgaben vorhanden.") \
  X(IDS_ERLEDIGTE_LOESCHEN, "<strong>Erledigte Aufgaben löschen</strong><br>Wollen Sie wirklich alle erledigten Aufgaben löschen?") \
  X(IDS_AUFGABEN_GELOESCHT, "<strong>Aufgaben gelöscht</strong><br>Es wurden %d erledigte Aufgaben gelöscht.") \
  X(IDS_AUFGABENLISTE_AM, "Aufgabenliste am %s") \
  X(IDS_NUR_GEBURTSTAGSLISTE, "Geburtstage und andere besondere Tage können Sie nur in der Geburtstagsliste ändern.") \
  X(IDS_TAG_LOESCHEN, "Wollen Sie den markierten Geburtstag/Anlass wirklich löschen?") \
  X(IDS_ERINNERUNG_TAG, "<br><strong>%s:</strong><br><br>%s<br>am %02d.%02d.") \
  X(IDS_ERINNERUNG_TERMIN, "<br>Datum: %s<br>Uhrzeit: %s <br><br><strong>%s</strong>") \
  X(IDS_FEIERTAGE_HINWEIS, "<strong>Hinweis</strong><br>Teilweise gelten kirchliche Feiertage nicht als Feiertag im gesamten Bundesland, sondern nur in einigen Regionen. Die Feiertagsangabe ist daher ohne Gewähr.") \
  X(IDS_EINTRAG_GEAENDERT, "<strong>Eintrag geändert</strong><br>Der Eintrag wurde inzwischen von einem anderen Programm geändert oder gelöscht. Es wurde nichts gespeichert; die Seite zeigt jetzt den aktuellen Stand.") \
  X(IDS_NICHT_GESPEICHERT, "<strong>Nicht gespeichert</strong><br>Die Änderung konnte nicht gespeichert werden: Die Datei ist von einem anderen Programm gesperrt oder nicht beschreibbar.<br>Mit „Wiederholen“ versuchen Sie es noch einmal; Ihre Eingabe bleibt erhalten.") \
  X(IDS_ZEICHEN_NICHT_SPEICHERBAR, "Der Text enthält Zeichen, die der Kalender nicht speichern kann: %s (erlaubt ist der Zeichensatz Windows-1252). Bitte ändern Sie den Text.") \
  X(IDS_MORGEN_NACH_2100, "<strong>Nicht möglich</strong><br>Eine Erinnerung nach dem 31.12.2100 kann der Kalender nicht speichern. Bitte wählen Sie „Nicht mehr erinnern“.") \
  X(IDS_UHRZEIT_UNGUELTIG, "Im Feld „%s“ steht keine gültige Uhrzeit: „%s“.<br>Bitte geben Sie eine Uhrzeit von 0:00 bis 23:59 ein, zum Beispiel 9:30.") \
  X(IDS_FELD_UHRZEIT, "Uhrzeit") \
  X(IDS_FELD_ENDZEIT, "Endzeit") \
  X(IDS_FELD_ERINNERUNG_ZEIT, "Uhrzeit der Erinnerung") \
  X(IDS_FELD_BEGINN_MORGENS, "Beginn morgens") \
  X(IDS_FELD_ENDE_ABENDS, "Ende abends") \
  X(IDS_GEBURTSDATUM, "Geburtsdatum:") \
  X(IDS_HOCHZEITSDATUM, "Hochzeitsdatum:") \
  X(IDS_ERINNERUNG_VORSCHLAG, "<strong>Nächste Erinnerung</strong><br>„An diesen Tag erinnern“ ist gewählt, aber es ist kein Datum für die nächste Erinnerung eingetragen.<br>Soll am %s erinnert werden, dem nächsten Jahrestag?") \
  X(IDS_BEGINN_KORRIGIERT, "<strong>Beginn morgens geändert</strong><br>Der Arbeitstag beginnt spätestens um 12:00 Uhr: „Beginn morgens“ wurde von %s auf %s gesetzt.") \
  X(IDS_ENDE_KORRIGIERT, "<strong>Ende abends geändert</strong><br>Der Arbeitstag endet frühestens um 12:30 Uhr: „Ende abends“ wurde von %s auf %s gesetzt.") \
  X(IDS_AUFGABE_FEHLT, "Bitte geben Sie ein, was zu tun ist: Das Feld „Aufgabe“ ist leer.") \
  X(IDS_WOCHE_DRUCK_KOPF, "%d. Lumidarwoche – Montag, %s bis Sonntag, %s") \
  X(IDS_AUFGERAEUMT_EINER, "<strong>Aufräumen</strong><br>Es wurde 1 alter Termin aus der Datenbank gelöscht.") \
  X(IDS_AUFGABE_GELOESCHT, "<strong>Aufgabe gelöscht</strong><br>Es wurde 1 erledigte Aufgabe gelöscht.") \
  X(IDS_ERINNERUNG_GANZTAG, "<br>Datum: %s<br><br><strong>%s</strong>") \
  X(IDS_SERIE_EINHEIT, "Tage") \
  X(IDS_SERIE_EINHEIT + 1, "Wochen") \
  X(IDS_SERIE_EINHEIT + 2, "Monate") \
  X(IDS_SERIE_EINHEIT + 3, "Jahre") \
  X(IDS_KEINE_WIEDERHOLUNG, "Keine Wiederholung") \
  X(IDS_SERIE_NUR_DIESER, "Nur dieser Termin (Serie: %s)") \
  X(IDS_SERIE_ERSTER_TERMIN, "Der erste Termin der Serie ist am %s, %s.") \
  X(IDS_SERIE_INTERVALL_FALSCH, "Bitte geben Sie bei „Alle“ eine Zahl von 1 bis 999 ein.") \
  X(IDS_SERIE_KEIN_WOCHENTAG, "Bitte wählen Sie mindestens einen Wochentag aus, an dem der Termin stattfindet.") \
  X(IDS_SERIE_MONATSTAG_FALSCH, "Bitte geben Sie bei „Tag des Monats“ einen Tag von 1 bis 31 ein.") \
  X(IDS_SERIE_BIS_FEHLT, "Bitte geben Sie bei „Endet am“ das Datum ein, an dem die Serie endet.") \
  X(IDS_SERIE_BIS_VOR_BEGINN, "Das Datum bei „Endet am“ liegt vor dem Beginn des Termins. Bitte geben Sie ein späteres Datum ein.") \
  X(IDS_SERIE_ANZAHL_FALSCH, "Bitte geben Sie bei „Endet nach“ eine Zahl von 1 bis 9999 ein.") \
  X(IDS_SERIE_KEIN_TERMIN, "Die Wiederholung ergibt ab dem Beginn des Termins keinen Termin. Bitte ändern Sie die Wiederholung, ihr Ende oder den Beginn.") \
  X(IDS_SERIE_FRAGE, "<strong>Serientermin ändern</strong><br>Dieser Termin gehört zu einer Serie. Was möchten Sie ändern?") \
  X(IDS_SERIE_FRAGE + 1, "<strong>Serientermin löschen</strong><br>Dieser Termin gehört zu einer Serie. Was möchten Sie löschen?") \
  X(IDS_SERIE_FRAGE + 2, "<strong>Serientermin erledigt</strong><br>Dieser Termin gehört zu einer Serie. Was ist erledigt?") \
  X(IDS_ICS_FILTER, "iCalendar-Dateien (*.ics)|*.ics|Alle Dateien (*.*)|*.*|") \
  X(IDS_ICS_IMPORT_TITEL, "iCalendar-Datei importieren") \
  X(IDS_ICS_EXPORT_TITEL, "iCalendar-Datei exportieren") \
  X(IDS_ICS_DATEINAME, "Kalender.ics") \
  X(IDS_ICS_KEINE_ART, "Bitte wählen Sie aus, was exportiert werden soll: Termine, Aufgaben oder Besondere Tage.") \
  X(IDS_ICS_ZEITRAUM_FEHLT, "Bitte geben Sie bei „Von“ oder „Bis“ ein Datum ein, oder wählen Sie „Alle Einträge“.") \
  X(IDS_ICS_VON_NACH_BIS, "Das Datum bei „Von“ liegt nach dem Datum bei „Bis“. Bitte geben Sie einen gültigen Zeitraum an.") \
  X(IDS_ICS_NICHT_LESBAR, "<strong>Nicht importiert</strong><br>Die Datei „%s“ konnte nicht gelesen werden: %s.") \
  X(IDS_ICS_NICHTS_IMPORTIERT, "<strong>Nicht importiert</strong><br>Aus der Datei „%s“ wurde nichts importiert: Sie enthält keinen lesbaren iCalendar-Kalender, oder der Kalender konnte nicht gespeichert werden.") \
  X(IDS_ICS_NICHT_GESCHRIEBEN, "<strong>Nicht exportiert</strong><br>Die Datei „%s“ konnte nicht geschrieben werden: %s. Eine vorhandene Datei dieses Namens ist unverändert.") \
  X(IDS_ICS_EXPORT_UNVOLLSTAENDIG, "<strong>Nicht exportiert</strong><br>Die Einträge konnten nicht vollständig gelesen werden: Eine Datei des Kalenders ist von einem anderen Programm gesperrt oder nicht lesbar. Es wurde keine Datei geschrieben.") \
  X(IDS_ICS_KEINE_HINWEISE, "Keine Hinweise.") \
  X(IDS_ICS_DATEI, "Datei: %s") \
  X(IDS_ICS_FEHLER, "<b> Nicht alles wurde importiert") \
  X(IDS_ICS_WEITERE_HINWEISE, "… und %s weitere Hinweise.") \
  X(IDS_HANDBUCH_FEHLT, "Das Handbuch wurde nicht gefunden. Es gehört in den Ordner des Programms:\n\n%s\n\nInstallieren Sie Lumidar erneut, um es wiederherzustellen.") \
  X(IDS_HANDBUCH_NICHT_GEOEFFNET, "Das Handbuch konnte nicht geöffnet werden, weil kein Programm für HTML-Seiten eingerichtet ist. Sie finden es hier:\n\n%s") \
  X(IDS_SICHERUNG_VOR_AUFRAEUMEN, "<strong>Aufräumen</strong><br>Es wurde nichts gelöscht: Vor dem Aufräumen konnte keine Sicherung der Daten angelegt werden.<br><br>%s") \
  X(IDS_SICHERUNG_TAEGLICH_FEHLT, "Die tägliche Sicherung ist fehlgeschlagen: %s") \
  X(IDS_SICHERUNG_AUFRAEUMEN_AUSGELASSEN, "Das Aufräumen beim Start wurde ausgelassen, weil keine Sicherung angelegt werden konnte: %s") \
  X(IDS_SICHERUNG_GEMACHT, "<strong>Sicherung</strong><br>Die Daten sind gesichert in<br>%s<br><br>Termine: %s, Aufgaben: %s, besondere Tage: %s") \
  X(IDS_SICHERUNG_FEHLGESCHLAGEN, "<strong>Sicherung</strong><br>Die Daten konnten nicht gesichert werden.<br><br>%s") \
  X(IDS_SICHERUNG_ANZAHL, "Bitte geben Sie bei „Behalten“ eine Anzahl von 1 bis 999 an.") \
  X(IDS_SICHERUNG_ORDNER_RELATIV, "Bitte geben Sie den Ordner für die Sicherungen mit Laufwerk an, z. B. „D:\\Sicherung“, oder lassen Sie das Feld leer.") \
  X(IDS_SICHERUNG_ORDNER_TITEL, "Ordner für die Sicherungen wählen") \
  X(IDS_WIEDERHERSTELLEN_FRAGE, "<strong>Wiederherstellen</strong><br>Sollen die Daten auf den Stand vom %s zurückgesetzt werden?<br><br>Alle Änderungen seitdem gehen verloren. Der jetzige Stand wird vorher gesichert, so dass Sie ihn ebenso wiederherstellen können.") \
  X(IDS_WIEDERHERSTELLEN_FEHLER, "<strong>Wiederherstellen</strong><br>%s") \
  X(IDS_WIEDERHERGESTELLT, "Die Daten vom %s sind wiederhergestellt.") \
  X(IDS_KEINE_SICHERUNG, "In diesem Ordner gibt es noch keine Sicherung.") \
  X(IDS_SICHERUNGEN_IN, "Ordner: %s") \
  X(IDS_SICHERUNG_SPALTEN, "Gesichert am|Anlass|Termine|Aufgaben|Besondere Tage") \
  X(IDS_SEITENTITEL, "None") \
  X(IDS_SEITENTITEL + 1, "Lumidar") \
  X(IDS_SEITENTITEL + 2, "Aufgaben") \
  X(IDS_SEITENTITEL + 3, "Monatslumidar") \
  X(IDS_SEITENTITEL + 4, "Übersicht") \
  X(IDS_SEITENTITEL + 5, "Wochenlumidar") \
  X(IDS_SEITENTITEL + 6, "Geburtstage/Besondere Tage") \
  X(IDS_WOCHENTAG, TXT_MONTAG) \
  X(IDS_WOCHENTAG + 1, TXT_DIENSTAG) \
  X(IDS_WOCHENTAG + 2, TXT_MITTWOCH) \
  X(IDS_WOCHENTAG + 3, TXT_DONNERSTAG) \
  X(IDS_WOCHENTAG + 4, TXT_FREITAG) \
  X(IDS_WOCHENTAG + 5, TXT_SAMSTAG) \
  X(IDS_WOCHENTAG + 6, TXT_SONNTAG) \
  X(IDS_GRUPPE, "Normal") \
  X(IDS_GRUPPE + 1, "Wichtig") \
  X(IDS_GRUPPE + 2, "Privat") \
  X(IDS_GRUPPE + 3, "Geschäftlich") \
  X(IDS_SPALTE_AUFGABEN, "Anzeigen ab") \
  X(IDS_SPALTE_AUFGABEN + 1, "Aufgabe") \
  X(IDS_SPALTE_AUFGABEN + 2, "Erledigen bis") \
  X(IDS_SPALTE_AUFGABEN + 3, "Notiz") \
  X(IDS_NEIN, "<b><red>Nein") \
  X(IDS_JA, "<b><green>Ja") \
  X(IDS_SPALTE_ZEIT, "Zeit") \
  X(IDS_SPALTE_TEXT, "Text") \
  X(IDS_SUCHE_SPALTE, "Datum") \
  X(IDS_SUCHE_SPALTE + 1, "Uhrzeit") \
  X(IDS_SUCHE_SPALTE + 2, "Text") \
  X(IDS_SUCHE_SPALTE + 3, "Gruppe") \
  X(IDS_SUCHE_SPALTE + 4, "Art") \
  X(IDS_SUCHE_ART, "Termin") \
  X(IDS_SUCHE_ART + 1, "Serie") \
  X(IDS_SUCHE_ART + 2, "Aufgabe") \
  X(IDS_SUCHE_ART + 3, "Besonderer Tag") \
  X(IDS_SUCHE_ART + 4, "Geburtstag (Adressbuch)") \
  X(IDS_SUCHE_TITEL, "Suchergebnis: %s") \
  X(IDS_SUCHE_TREFFER, "<b> Treffer: %d") \
  X(IDS_SPALTE_TAGE, "Datum") \
  X(IDS_SPALTE_TAGE + 1, "Anlass") \
  X(IDS_SPALTE_TAGE + 2, "Name/Text") \
  X(IDS_ANLASS, TXT_ANLASS_GEBURTSTAG) \
  X(IDS_ANLASS + 1, TXT_ANLASS_HOCHZEITSTAG) \
  X(IDS_ANLASS + 2, TXT_ANLASS_ANDERER) \
  LUMIDAR_FEIERTAG_NAMEN(X, IDS_FEIERTAG) \
  LUMIDAR_REGION_NAMEN(X, IDS_REGION) \
  X(ID_SEITE_TAG, "Vivazuzoridod\nVivazuzoridod") \
  X(ID_TERMIN_NEU, "Neuer Termin\nNeuer Termin") \
  X(ID_TERMIN_AENDERN, "Termin ändern\nTermin ändern") \
  X(ID_TERMIN_LOESCHEN, "Termin löschen\nTermin löschen") \
  X(ID_EINSTELLUNGEN, "Programmoptionen einstellen\nEinstellungen") \
  X(ID_SEITE_AUFGABEN, "Aufgabenliste\nAufgaben") \
  X(ID_AUFGABE_NEU, "Neue Aufgabe eingeben\nNeue Aufgabe") \
  X(ID_AUFGABE_AENDERN, "Aufgabe bearbeiten\nBearbeiten") \
  X(ID_AUFGABE_LOESCHEN, "Aktuelle Aufgabe löschen\nLöschen") \
  X(ID_AUFGABE_ERLEDIGT, "Aufgabe als erledigt markieren\nErledigt") \
  X(ID_SEITE_MONAT, "Monatsansicht\nMonatslumidar") \
  X(ID_ZURUECK, "Zurück\nZurück") \
  X(ID_HAUPTMENU, "Hauptmenu\nHauptmenu") \
  X(ID_SEITE_JAHR, "Vizoriraduvaz\nVizoriraduvaz") \
  X(ID_SEITE_WOCHE, "Wochenlumidar\nWochenlumidar") \
  X(ID_TAGESLISTE, "Terminliste des markierten Tags\nTagesliste") \
  X(ID_TERMIN_ERLEDIGT, "Termin ist erledigt\nErledigt") \
  X(ID_AUFGABEN_AUFRAEUMEN, "Löscht alle erledigten Aufgaben\nErledigte löschen") \
  X(ID_GEBURTSTAGE_DRUCKEN, "Drucken\nDrucken") \
  X(ID_AUFGABEN_DRUCKEN, "Aufgabenliste drucken\nDrucken") \
  X(ID_TERMINE_DRUCKEN, "Termine drucken\nDrucken") \
  X(ID_ANZEIGEN, "Zeigt den Vivazuzoridod an\nAnzeigen") \
  X(ID_MINIMIEREN, "Programm minimieren\nMinimieren") \
  X(ID_SEITE_GEBURTSTAGE, "Geburtstage und besondere Tage\nGeburtstage") \
  X(ID_TAG_NEU, "Neuen Tag hinzufügen\nNeu") \
  X(ID_TAG_AENDERN, "Markierten Eintrag bearbeiten\nBearbeiten") \
  X(ID_TAG_LOESCHEN, "Markierten Eintrag löschen\nLöschen") \
  X(ID_HANDBUCH, "Handbuch aufrufen\nHandbuch") \
  X(ID_HEUTE, "Heute\nHeute") \
  X(ID_IMPORTIEREN, "Termine, Aufgaben und besondere Tage aus einer iCalendar-Datei übernehmen\nImportieren") \
  X(ID_EXPORTIEREN, "Termine, Aufgaben und besondere Tage in eine iCalendar-Datei schreiben\nExportieren") \
  X(ID_WIEDERHERSTELLEN, "Setzt die Daten auf den Stand einer Sicherung zurück\nWiederherstellen") \
  X(ID_SUCHEN, "Termine, Aufgaben und besondere Tage nach ihrem Text suchen\nSuchen") \
  X(ID_EDIT_UNDO, "Macht die letzte Änderung rückgängig\nRückgängig") \
  X(ID_WIEDERHOLEN, "Stellt die zuletzt rückgängig gemachte Änderung wieder her\nWiederholen") \
  X(IDS_RUECKGAENGIG, MT_RUECKGAENGIG) \
  X(IDS_WIEDERHOLEN, MT_WIEDERHOLEN) \
  X(IDS_APP_TITEL, "Vivazuzoridod") \
  X(IDS_BEREIT, "Bereit") \
  X(ID_APP_ABOUT, "Zeigt den Programmnamen und die Versionsnummer an\nInfo") \
  X(ID_APP_EXIT, "Beendet den Vivazuzoridod\nBeenden") \
  X(ID_INDICATOR_EXT, "ER") \
  X(ID_INDICATOR_CAPS, "UF") \
  X(ID_INDICATOR_NUM, "NUM") \
  X(ID_INDICATOR_SCRL, "RF") \
  X(ID_INDICATOR_OVR, "ÜB") \
  X(ID_INDICATOR_REC, "MA") \
  X(ID_INDICATOR_PROGRESS, "X") \
  X(ID_VIEW_TOOLBAR, "Blendet die Symbolleiste ein oder aus.\nSymbolleiste") \
  X(ID_VIEW_STATUS_BAR, "Blendet die Statusleiste ein oder aus.\nStatusleiste")

// Menu texts ("&" marks the access key). Items that several menus share
// use the same macro.
#define MT_PROGRAMM              "&Programm"
// A real ampersand in a menu text has to be written "&&", because Windows removes a single one and
// underlines the letter after it.
#define MT_TERMINE               "&Termine"
// The same word with a key label is MT_SEITE_AUFGABEN. Keep the two apart: merging them would show
// "Strg+5" wherever this plain text is used.
#define MT_AUFGABEN              "&Aufgaben"
#define MT_ANSICHT               "&Ansicht"
#define MT_BEARBEITEN            "&Bearbeiten"
// Serves twice: as a menu text and, through IDS_RUECKGAENGIG, as an entry of the string table.
// Code that loads the string therefore gets the "&" and the "\t" label with it. LUMIDAR_STRINGS
// may name this macro before its definition, because the preprocessor looks it up only when the
// list is expanded, and by then the whole header has been read.
#define MT_RUECKGAENGIG          "&Rückgängig\tStrg+Z"
// Also loaded as a string, through IDS_WIEDERHOLEN. Here the word means redoing an undone change;
// the "Wiederholen" quoted in IDS_NICHT_GESPEICHERT means trying to save again, so a new wording
// here must not be carried over to that message.
#define MT_WIEDERHOLEN           "&Wiederholen\tStrg+Y"
#define MT_HILFE                 "&Hilfe"
// The plain word without a key label, kept apart from MT_SEITE_GEBURTSTAGE, which adds "Strg+6".
#define MT_GEBURTSTAGE           "&Geburtstage"
#define MT_KONTEXT               "a"

#define MT_EINSTELLUNGEN         "&Einstellungen"
// The page texts carry Strg+1 to Strg+6: day 1, week 2, month 3, year 4, tasks 5 and birthdays 6.
// The definitions stand in another order, so go by the label and not by the position. What follows
// "\t" is drawn in the shortcut column and binds no key; the accelerator has to be changed
// together with it.
#define MT_SEITE_GEBURTSTAGE     "&Geburtstage\tStrg+6"
#define MT_SEITE_AUFGABEN        "&Aufgaben\tStrg+5"
// Has no "&", so no letter is underlined, unlike the other page texts. A letter added here should
// differ from the ones those use: G, A, W, M and V.
#define MT_SEITE_TAG             "Tageslumidar\tStrg+1"
#define MT_SEITE_WOCHE           "&Wochenlumidar\tStrg+2"
#define MT_SEITE_MONAT           "&Monatslumidar\tStrg+3"
// The string table writes this page's name out again in IDS_VIZORIRADUVAZ, IDS_JAHR_KOPF and
// ID_SEITE_JAHR. Renaming the page means changing those texts too, or the menu and the page
// heading will disagree.
#define MT_SEITE_JAHR            "&Vizoriraduvaz\tStrg+4"
#define MT_BEENDEN               "&Beenden"
// By Windows convention the three dots tell the user that the command asks for something, such as
// a file name, before it acts. Keep them as long as that holds.
#define MT_IMPORTIEREN           "&Importieren..."
// The access key is X and not E, because E already belongs to MT_EINSTELLUNGEN.
#define MT_EXPORTIEREN           "E&xportieren..."
// The access key is H, which keeps it apart from the W of MT_WIEDERHOLEN. The commands are easily
// confused as well: by their prompts, ID_WIEDERHERSTELLEN sets the data back to a backup, while
// ID_WIEDERHOLEN brings back the change that was undone last.
#define MT_WIEDERHERSTELLEN      "Wieder&herstellen..."

#define MT_HEUTE                 "Heute anzeigen\tStrg+T"
// The appointment commands use different access keys: N here, then T, L, E, S, A and D. A new item
// in the same menu needs a letter that is still free, since with a letter used twice Windows only
// moves the selection between the items and runs neither.
#define MT_TERMIN_NEU            "&Neuer Termin\tStrg+N"
// F2, Entf and Leertaste mean change, delete and done for appointments and again for tasks;
// special days use the first two. The labels are meant to be read as one scheme, so a key changed
// for one kind of entry should be changed for the others.
#define MT_TERMIN_AENDERN        "&Termin ändern\tF2"
// The access key is L because the first letter of "Termin" is already taken by MT_TERMIN_AENDERN.
// "Entf" is the name of the Delete key on German keyboards.
#define MT_TERMIN_LOESCHEN       "Termin &löschen\tEntf"
#define MT_TERMIN_ERLEDIGT       "Termin ist &erledigt\tLeertaste"
#define MT_SUCHEN                "&Suchen...\tStrg+F"
// Uses A, as T belongs to MT_TERMIN_AENDERN. There is no key label; the command is offered as a
// button in TOOLBAR_JAHR as well.
#define MT_TAGESLISTE            "T&agesliste"
// Four texts share the label Strg+P and the access key D: this one, MT_DRUCKEN,
// MT_AUFGABEN_DRUCKEN and MT_LISTE_DRUCKEN. They differ only in what they name as printed, so two
// of them do not belong in the same menu.
#define MT_TERMINE_DRUCKEN       "Termine &drucken\tStrg+P"
// The form without a noun, for a place where the surrounding menu already says what is printed.
#define MT_DRUCKEN               "&Drucken\tStrg+P"

// The task commands use N, A, L, E, R and D. "Strg+N" is shared with MT_TERMIN_NEU and MT_TAG_NEU,
// so the key alone does not tell which kind of entry is created.
#define MT_AUFGABE_NEU           "&Neue Aufgabe\tStrg+N"
// The toolbar label of the matching command is "Bearbeiten", written separately under
// ID_AUFGABE_AENDERN. A changed wording has to be made in both places.
#define MT_AUFGABE_AENDERN       "&Aufgabe ändern\tF2"
#define MT_AUFGABE_LOESCHEN      "Aufgabe &löschen\tEntf"
#define MT_AUFGABE_ERLEDIGT      "Aufgabe ist &erledigt\tLeertaste"
// Concerns all completed tasks, whereas MT_AUFGABE_LOESCHEN concerns one. It shows no shortcut,
// and its access key is R because E belongs to MT_AUFGABE_ERLEDIGT. The matching question is
// IDS_ERLEDIGTE_LOESCHEN.
#define MT_AUFGABEN_AUFRAEUMEN   "Alle E&rledigten löschen"
#define MT_AUFGABEN_DRUCKEN      "Aufgabenliste &drucken\tStrg+P"

#define MT_SYMBOLLEISTE          "&Symbolleiste"
// Both words begin with S, which MT_SYMBOLLEISTE uses, so the access key here is the L in the
// middle of the word.
#define MT_STATUSLEISTE          "Status&leiste"

#define MT_INFO                  "&Info..."
// Shares H with MT_HILFE. That does no harm between a menu title and an item inside it, because
// Windows matches the letter only within the menu level that is active.
#define MT_HANDBUCH              "&Handbuch\tF1"

// The commands for special days use N, E, L and D as access keys, and the same key labels as the
// matching commands for appointments and tasks.
#define MT_TAG_NEU               "&Neuer Tag\tStrg+N"
#define MT_TAG_AENDERN           "&Eintrag ändern\tF2"
// "Eintrag" covers birthdays, wedding days and other occasions alike. The question
// IDS_TAG_LOESCHEN says "Geburtstag/Anlass" for the same thing, so a narrower word here would no
// longer fit every row of the list.
#define MT_TAG_LOESCHEN          "Eintrag &löschen\tEntf"
#define MT_LISTE_DRUCKEN         "Liste &drucken\tStrg+P"

// The toolbar label in ID_ANZEIGEN is the same word but a separate text, so a change here leaves
// that one as it was.
#define MT_ANZEIGEN              "&Anzeigen"

#endif
