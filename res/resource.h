// Resource numbers shared by the code and lumidar.rc. Plain #defines only:
// windres reads this file through the C preprocessor as well.
#ifndef LUMIDAR_RES_RESOURCE_H
#define LUMIDAR_RES_RESOURCE_H

// ---------------------------------------------------------------------------
// Dialog templates
#define IDD_TAG                 132  // day page
#define IDD_TERMIN              133  // appointment dialog
#define IDD_DATUM               136  // date picker
#define IDD_STAMM_GRUPPEN       138  // settings sheet: groups
#define IDD_GRUPPE              139  // group dialog
#define IDD_AUFGABEN            140  // task page
#define IDD_AUFGABE             142  // task dialog
#define IDD_MONAT               143  // month page
#define IDD_STAMM_OPTIONEN      145  // settings sheet: options
#define IDD_JAHR                146  // year page
#define IDD_WOCHE               147  // week page
#define IDD_TAGESLISTE          148  // day list dialog
#define IDD_STAMM_AUFRAEUMEN    149  // settings sheet: cleanup
#define IDD_BESONDERER_TAG      155  // special-day dialog
#define IDD_BEENDEN             159  // exit hint
#define IDD_GEBURTSTAGE         160  // special-days page
#define IDD_ERINNERUNG          161  // reminder dialog
#define IDD_STAMM_FEIERTAGE     162  // settings sheet: holidays
#define IDD_SERIE               170  // repeat rule of an appointment
#define IDD_SERIE_FRAGE         171  // which occurrences of a series a change reaches
#define IDD_ICS_EXPORT          180  // what an iCalendar export writes
#define IDD_ICS_BERICHT         181  // what an iCalendar import did
#define IDD_STAMM_SICHERUNG     186  // settings sheet: backups
#define IDD_WIEDERHERSTELLEN    187  // the backups to restore from
#define IDD_SUCHE               182  // entries found by their text

// Fixed drop-down items of a dialog: a resource of this private type with
// the dialog's number (layout and loader in toolkit/dialog_items.h).
#define RT_LUMIDAR_DLGITEMS     257

// ---------------------------------------------------------------------------
// Menus, accelerators, toolbars
#define IDR_MENU_HAUPT          128  // main menu of every page but the special days
#define IDR_MENU_AUFGABEN       143  // context menu of the task lists
#define IDR_MENU_MONAT          149  // context menu of the month grid
#define IDR_MENU_TAG            150  // context menu of day view, week page, day list
#define IDR_MENU_TRAY           157  // notification-area icon
#define IDR_MENU_GEBURTSTAGE    160  // main menu of the special-days page

#define IDR_ACCELERATORS        128
#define IDR_MAINFRAME           128  // the main frame loads title, menu, icon and accelerators of this number

// A toolbar resource has its image strip as the bitmap of the same number.
#define RT_LUMIDAR_TOOLBAR      241
#define IDR_TOOLBAR_TERMINE     131  // day, month and week pages
#define IDR_TOOLBAR_AUFGABEN    143  // task page
#define IDR_TOOLBAR_JAHR        144  // year page
#define IDR_TOOLBAR_GEBURTSTAGE 160  // special-days page
#define TOOLBAR_BUTTON_CX       22
#define TOOLBAR_BUTTON_CY       20

// ---------------------------------------------------------------------------
// Pictures
#define IDI_LUMIDAR             128  // program icon, also in the notification area
#define IDB_SYMBOLE             129  // list symbols, 16 x 16, 4-bit, magenta (128,0,128) transparent
#define IDB_CHECKBOX            130  // check-box strip, 13 x 13, magenta (255,0,255) transparent
#define IDCUR_HAND              131  // hand cursor over links
#define IDB_DATUM_GEDRUECKT     134  // date button, pressed
#define IDB_DATUM               135  // date button, normal
#define IDB_NAVIGATION          145  // navigation list, 32 x 32, 24-bit, (128,0,128) transparent
#define IDB_HAKEN               150  // done mark, 16 x 16, (128,0,128) transparent
#define IDB_TASKLEISTE          158  // the notification area, shown by the exit hint
#define IDB_ERINNERUNG          162  // reminder picture

// Image numbers inside the strips
#define SYMBOL_ERINNERUNG        59  // special day with a reminder
#define SYMBOL_GEBURTSTAG        81  // address-book birthday
#define SYMBOL_ERLEDIGT         125  // done task
#define SYMBOL_WICHTIG          126  // important task
#define NAVIGATION_AUFGABEN       0
#define NAVIGATION_WOCHE          1
#define NAVIGATION_MONAT          3
#define NAVIGATION_TAG            4
#define NAVIGATION_JAHR           5
#define NAVIGATION_GEBURTSTAGE    6

// ---------------------------------------------------------------------------
// Commands
#define ID_SEITE_TAG            32772  // "Tageslumidar"
#define ID_TERMIN_NEU           32774
#define ID_TERMIN_AENDERN       32776
#define ID_TERMIN_LOESCHEN      32778
#define ID_EINSTELLUNGEN        32780
#define ID_SEITE_AUFGABEN       32782
#define ID_AUFGABE_NEU          32784
#define ID_AUFGABE_AENDERN      32786
#define ID_AUFGABE_LOESCHEN     32789
#define ID_AUFGABE_ERLEDIGT     32791
#define ID_SEITE_MONAT          32795
#define ID_ZURUECK              32796
#define ID_HAUPTMENU            32799
#define ID_SEITE_JAHR           32803
#define ID_SEITE_WOCHE          32805
#define ID_TAGESLISTE           32811
#define ID_TERMIN_ERLEDIGT      32816
#define ID_AUFGABEN_AUFRAEUMEN  32820  // delete every done task
#define ID_GEBURTSTAGE_DRUCKEN  32821
#define ID_AUFGABEN_DRUCKEN     32823
#define ID_TERMINE_DRUCKEN      32825
#define ID_ANZEIGEN             32831  // show the main window from the tray
#define ID_MINIMIEREN           32833  // hide to the tray
#define ID_SEITE_GEBURTSTAGE    32835
#define ID_TAG_NEU              32836
#define ID_TAG_AENDERN          32839
#define ID_TAG_LOESCHEN         32841
#define ID_HANDBUCH             32852
#define ID_HEUTE                32855
#define ID_IMPORTIEREN          32900  // entries from an iCalendar file
#define ID_EXPORTIEREN          32901  // entries into an iCalendar file
#define ID_WIEDERHOLEN          32930  // redo; undo is the standard ID_EDIT_UNDO
#define ID_WIEDERHERSTELLEN     32931  // the data files from a backup
// Keys that act on whatever the page shows: the frame passes each on as
// the page's own command (appointment, task or special day).
#define ID_NEU                  32932
#define ID_AENDERN              32933
#define ID_LOESCHEN             32934
#define ID_ERLEDIGT             32935
#define ID_DRUCKEN              32936
#define ID_SCHRITT_ZURUECK      32937  // the day, week, month or year before
#define ID_SCHRITT_VOR          32938  // and after
#define ID_AKTUALISIEREN        32939  // the page read again from the files
#define ID_SUCHEN               32940  // the search dialog

// The platform's standard command numbers.
#define ID_FILE_NEW             57600
#define ID_EDIT_COPY            57634
#define ID_EDIT_CUT             57635
#define ID_EDIT_PASTE           57637
#define ID_EDIT_UNDO            57643
#define ID_APP_ABOUT            57664
#define ID_APP_EXIT             57665
#define ID_NEXT_PANE            57680
#define ID_PREV_PANE            57681
#define ID_VIEW_TOOLBAR         59392
#define ID_VIEW_STATUS_BAR      59393

// Status-bar indicators
#define ID_INDICATOR_EXT        59136
#define ID_INDICATOR_CAPS       59137
#define ID_INDICATOR_NUM        59138
#define ID_INDICATOR_SCRL       59139
#define ID_INDICATOR_OVR        59140
#define ID_INDICATOR_REC        59141
#define ID_INDICATOR_PROGRESS   59142

// ---------------------------------------------------------------------------
// Strings (commands and indicators use their own numbers)
#define IDS_VERSION             101
#define IDS_PROGRAMMNAME        128
#define IDS_DATUM_FALSCH        129
#define IDS_DATUM_VOR_2000      130
#define IDS_DATUM_NACH_2100     131
#define IDS_UHRZEIT_FEHLT       132
#define IDS_NOTIZ_FEHLT         133
#define IDS_TERMIN_LOESCHEN     134
#define IDS_TERMINGRUPPE        135
#define IDS_EINSTELLUNGEN_TITEL 136
#define IDS_TERMIN              137
#define IDS_BEGINN              138
#define IDS_DATUM               139
#define IDS_ENDZEIT_VOR_START   140
#define IDS_ENDTAG_VOR_BEGINN   141
#define IDS_GEBURTSTAGE         142
#define IDS_AUFGABEN            143
#define IDS_AUFGABE_LOESCHEN    144
#define IDS_WEITERE             145
#define IDS_EINSTELLUNGEN       146
#define IDS_TAGESLUMIDAR        147
#define IDS_MONATSLUMIDAR       148
#define IDS_NOTIZEN             149
#define IDS_HEUTE               150
#define IDS_ZEITSPANNE          151
#define IDS_TERMINE_AM          152
#define IDS_AUFGABEN_GRUPPE     153
#define IDS_HEUTE_DATUM         154
#define IDS_KEINE_TERMINE       155
#define IDS_KEINE_AUFGABEN      156
#define IDS_UNERLEDIGTE         157
#define IDS_KEINE_UNERLEDIGTEN  158
#define IDS_SOFORT              159
#define IDS_JAHR_KOPF           160
#define IDS_VIZORIRADUVAZ       161
#define IDS_WOCHENLUMIDAR       162
#define IDS_WOCHE_KOPF          163
#define IDS_TAGE                164
#define IDS_ZEITRAUM_ZU_KURZ    165
#define IDS_AUFGERAEUMT         166
#define IDS_GEBURTSTAG_TEXT     167
#define IDS_AUTOMATISCH         168
#define IDS_KEINE_ERLEDIGTEN    169
#define IDS_ERLEDIGTE_LOESCHEN  170
#define IDS_AUFGABEN_GELOESCHT  171
#define IDS_AUFGABENLISTE_AM    172
#define IDS_NUR_GEBURTSTAGSLISTE 173
#define IDS_TAG_LOESCHEN        174
#define IDS_ERINNERUNG_TAG      175
#define IDS_ERINNERUNG_TERMIN   176
#define IDS_FEIERTAGE_HINWEIS   177
// What a change of an entry says when it could not be made.
#define IDS_EINTRAG_GEAENDERT   200
#define IDS_NICHT_GESPEICHERT   201
// Input the data files cannot hold.
#define IDS_ZEICHEN_NICHT_SPEICHERBAR 210
#define IDS_MORGEN_NACH_2100    211
// A time field that holds no time: the message and the names it gives the fields.
#define IDS_UHRZEIT_UNGUELTIG   220
#define IDS_FELD_UHRZEIT        221
#define IDS_FELD_ENDZEIT        222
#define IDS_FELD_ERINNERUNG_ZEIT 223
#define IDS_FELD_BEGINN_MORGENS 224
#define IDS_FELD_ENDE_ABENDS    225
// The special-day dialog: its date label by occasion, the proposed reminder.
#define IDS_GEBURTSDATUM        226
#define IDS_HOCHZEITSDATUM      227
#define IDS_ERINNERUNG_VORSCHLAG 228
// The working hours moved into their limits.
#define IDS_BEGINN_KORRIGIERT   229
#define IDS_ENDE_KORRIGIERT     230
// A task without a name.
#define IDS_AUFGABE_FEHLT       231
// The heading of the printed week.
#define IDS_WOCHE_DRUCK_KOPF    232
// The counts of 166 and 171 when they are 1.
#define IDS_AUFGERAEUMT_EINER   233
#define IDS_AUFGABE_GELOESCHT   234
// The reminder of a whole-day appointment, which has no time.
#define IDS_ERINNERUNG_GANZTAG  235
// Recurring appointments.
#define IDS_SERIE_EINHEIT       300  // + 0..3: unit after "Alle [N]" (days, weeks, months, years)
#define IDS_KEINE_WIEDERHOLUNG  304
#define IDS_SERIE_NUR_DIESER    305  // an occurrence changed alone, with its series' summary
#define IDS_SERIE_ERSTER_TERMIN 306  // the start moved to the first occurrence
#define IDS_SERIE_INTERVALL_FALSCH 307
#define IDS_SERIE_KEIN_WOCHENTAG 308
#define IDS_SERIE_MONATSTAG_FALSCH 309
#define IDS_SERIE_BIS_FEHLT     310
#define IDS_SERIE_BIS_VOR_BEGINN 311
#define IDS_SERIE_ANZAHL_FALSCH 312
#define IDS_SERIE_KEIN_TERMIN   313
#define IDS_SERIE_FRAGE         314  // + 0..2: change, delete, done one occurrence
// iCalendar import and export: the file dialogs, the export dialog's
// refusals, the report and what cannot be read or written.
#define IDS_ICS_FILTER          400
#define IDS_ICS_IMPORT_TITEL    401
#define IDS_ICS_EXPORT_TITEL    402
#define IDS_ICS_DATEINAME       403
#define IDS_ICS_KEINE_ART       404
#define IDS_ICS_ZEITRAUM_FEHLT  405
#define IDS_ICS_VON_NACH_BIS    406
#define IDS_ICS_NICHT_LESBAR    407
#define IDS_ICS_NICHTS_IMPORTIERT 408
#define IDS_ICS_NICHT_GESCHRIEBEN 409
#define IDS_ICS_EXPORT_UNVOLLSTAENDIG 410
#define IDS_ICS_KEINE_HINWEISE  411
#define IDS_ICS_DATEI           412
#define IDS_ICS_FEHLER          413
#define IDS_ICS_WEITERE_HINWEISE 414
// The handbook beside the program.
#define IDS_HANDBUCH_FEHLT      450
#define IDS_HANDBUCH_NICHT_GEOEFFNET 451
// Backups of the data folder.
#define IDS_SICHERUNG_VOR_AUFRAEUMEN 500
#define IDS_SICHERUNG_TAEGLICH_FEHLT 501
#define IDS_SICHERUNG_AUFRAEUMEN_AUSGELASSEN 502
#define IDS_SICHERUNG_GEMACHT   503
#define IDS_SICHERUNG_FEHLGESCHLAGEN 504
#define IDS_SICHERUNG_ANZAHL    505
#define IDS_SICHERUNG_ORDNER_RELATIV 506
#define IDS_SICHERUNG_ORDNER_TITEL 507
#define IDS_WIEDERHERSTELLEN_FRAGE 508
#define IDS_WIEDERHERSTELLEN_FEHLER 509
#define IDS_WIEDERHERGESTELLT   510
#define IDS_KEINE_SICHERUNG     511
#define IDS_SICHERUNGEN_IN      512
#define IDS_SICHERUNG_SPALTEN   513  // list headings, separated by "|"
// The search dialog.
#define IDS_SUCHE_SPALTE        520  // + 0..4: columns of the hits
#define IDS_SUCHE_ART           525  // + 0..4: kinds of hit
#define IDS_SUCHE_TITEL         530  // title of the printed list
#define IDS_SUCHE_TREFFER       531  // heading of the hits with their count

#define IDS_RUECKGAENGIG        480  // menu item of ID_EDIT_UNDO with a step: "label\tkey"
#define IDS_WIEDERHOLEN         481  // the same for ID_WIEDERHOLEN
#define IDS_SEITENTITEL         1024  // + page number: title of the child frame
#define IDS_WOCHENTAG           1056  // + 0..6: Monday to Sunday
#define IDS_GRUPPE              1072  // + 0..3: names of the first groups
#define IDS_SPALTE_AUFGABEN     1088  // + 0..3: task list columns
#define IDS_NEIN                1096
#define IDS_JA                  1097
#define IDS_SPALTE_ZEIT         1104
#define IDS_SPALTE_TEXT         1105
#define IDS_SPALTE_TAGE         1112  // + 0..2: special-days columns
#define IDS_ANLASS              1120  // + 0..2: kinds of special day
#define IDS_FEIERTAG            1128  // + 0..19: holidays
#define IDS_REGION              1152  // + 0..17: regions

#define IDS_APP_TITEL           57344
#define IDS_BEREIT              57345

// ---------------------------------------------------------------------------
// Controls
#define IDC_STATIC              (-1)
#define IDC_PANEL               7900  // frame of a dialog's panel
#define IDC_NAVIGATION          1022  // navigation list of every page
#define IDC_KOPFLEISTE          1002  // header bar of the day, month, year and week pages

// Day page 132
#define IDC_TAG_ANSICHT         1000
#define IDC_TAG_AUFGABEN        1021
#define IDC_TAG_KALENDER        1033
// Children of the day view 1000
#define IDC_TAG_RASTER          1016  // time grid
#define IDC_TAG_GANZTAG         1018  // all-day strip

// Appointment dialog 133
#define IDC_TERMIN_DATUMWAHL_BEGINN 1000
#define IDC_TERMIN_DATUMWAHL_ENDE   1001
#define IDC_TERMIN_DATUMWAHL_ERINNERN 1002
#define IDC_TERMIN_BEGINN       1005
#define IDC_TERMIN_ERINNERN_DATUM 1006
#define IDC_TERMIN_L_TEXT       1007
#define IDC_TERMIN_L_GRUPPE     1008
#define IDC_TERMIN_L_ZEITRAUM   1009
#define IDC_TERMIN_BEGINN_ZEIT  1010
#define IDC_TERMIN_GRUPPE       1011
#define IDC_TERMIN_TEXT         1012
#define IDC_TERMIN_L_UHRZEIT    1013
#define IDC_TERMIN_ENDE         1014
#define IDC_TERMIN_ERLEDIGT     1015
#define IDC_TERMIN_ENDE_ZEIT    1016
#define IDC_TERMIN_L_ENDZEIT    1017
#define IDC_TERMIN_BEGINN_SPIN  1019
#define IDC_TERMIN_ENDE_SPIN    1020
#define IDC_TERMIN_ERINNERN_ZEIT 1021
#define IDC_TERMIN_ERINNERN_SPIN 1022
#define IDC_TERMIN_L_ERINNERN_UHRZEIT 1023
#define IDC_TERMIN_KOPF_DATUM   1028
#define IDC_TERMIN_KOPF_DATEN   1029
#define IDC_TERMIN_ZEITRAUM     1030
#define IDC_TERMIN_L_BEGINN     1031
#define IDC_TERMIN_L_ENDE       1032
#define IDC_TERMIN_ERINNERN     1065
#define IDC_TERMIN_WIEDERHOLUNG 1700  // opens the rule dialog
#define IDC_TERMIN_SERIE_TEXT   1701  // the rule's summary

// Rule dialog 170
#define IDC_SERIE_KOPF          1710
#define IDC_SERIE_L_TAKT        1711
#define IDC_SERIE_TAKT          1712
#define IDC_SERIE_L_ALLE        1713
#define IDC_SERIE_INTERVALL     1714
#define IDC_SERIE_EINHEIT       1715
#define IDC_SERIE_L_AM          1716
#define IDC_SERIE_TAG_ERSTER    1720  // + 0..6: Monday to Sunday
#define IDC_SERIE_MONAT_TAG     1727  // options of a monthly rule: "am [d]. Tag des Monats",
#define IDC_SERIE_MONAT_LETZTER 1728  // "am letzten Tag des Monats",
#define IDC_SERIE_MONAT_WOCHENTAG 1729  // "am [n.] [Wochentag]"
#define IDC_SERIE_MONATSTAG     1730
#define IDC_SERIE_L_MONATSTAG   1731
#define IDC_SERIE_WOCHENNUMMER  1732
#define IDC_SERIE_WOCHENTAG     1733
#define IDC_SERIE_HINWEIS       1734
#define IDC_SERIE_KOPF_ENDE     1735
#define IDC_SERIE_KEIN_ENDE     1736  // options of the end: none,
#define IDC_SERIE_ENDET_AM      1737  // a date,
#define IDC_SERIE_ENDET_NACH    1738  // a count
#define IDC_SERIE_BIS           1739
#define IDC_SERIE_DATUMWAHL_BIS 1740
#define IDC_SERIE_ANZAHL        1741
#define IDC_SERIE_L_TERMINE     1742
#define IDC_SERIE_VORSCHAU      1743
#define IDC_SERIE_KEINE         1744  // "Keine Wiederholung"; also the dialog's result

// Series question 171; the buttons' ids are the dialog's results
#define IDC_SERIE_FRAGE_TEXT    1750
#define IDC_SERIE_NUR_DIESER    1751
#define IDC_SERIE_ALLE          1752
#define IDC_SERIE_FOLGENDE      1753

// Date picker 136
#define IDC_DATUM_KALENDER      1000

// Settings sheet: groups 138
#define IDC_GRUPPEN_LISTE       1021
#define IDC_GRUPPEN_BEARBEITEN  1022

// Group dialog 139
#define IDC_GRUPPE_L_NAME       1004
#define IDC_GRUPPE_L_FARBE      1006
#define IDC_GRUPPE_NAME         1024
#define IDC_GRUPPE_FARBE        1025
#define IDC_GRUPPE_FARBE_AENDERN 1027

// Task page 140 and special-days page 160
#define IDC_SEITE_LISTE         1021

// Task dialog 142
#define IDC_AUFGABE_DATUMWAHL_ANZEIGEN 1000
#define IDC_AUFGABE_DATUMWAHL_BIS 1001
#define IDC_AUFGABE_L_AUFGABE   1004
#define IDC_AUFGABE_L_NOTIZ     1005
#define IDC_AUFGABE_L_BIS       1006
#define IDC_AUFGABE_L_ANZEIGEN  1007
#define IDC_AUFGABE_WICHTIG     1010
#define IDC_AUFGABE_NOTIZ       1012
#define IDC_AUFGABE_ERLEDIGT    1015
#define IDC_AUFGABE_TEXT        1024
#define IDC_AUFGABE_BIS         1025
#define IDC_AUFGABE_ANZEIGEN    1026
#define IDC_AUFGABE_KOPF        1028
#define IDC_AUFGABE_KOPF_ZEITRAUM 1029

// Month page 143
#define IDC_MONAT_ANSICHT       1000

// Settings sheet: options 145
#define IDC_OPTIONEN_L_BEGINN   1004
#define IDC_OPTIONEN_L_ENDE     1005
#define IDC_OPTIONEN_GEBURTSTAGE_TEXT 1006
#define IDC_OPTIONEN_ERINNERUNG_TEXT 1007
#define IDC_OPTIONEN_L_SOUND    1008
#define IDC_OPTIONEN_BEGINN_SPIN 1019
#define IDC_OPTIONEN_ENDE_SPIN  1020
#define IDC_OPTIONEN_KOPF       1028
#define IDC_OPTIONEN_BEGINN     1044
#define IDC_OPTIONEN_ENDE       1045
#define IDC_OPTIONEN_SOUND      1046
#define IDC_OPTIONEN_GEBURTSTAGE 1057
#define IDC_OPTIONEN_SOUND_WAEHLEN 1079

// Year page 146: twelve small month calendars, January to December
#define IDC_JAHR_MONAT_ERSTER   1046

// Week page 147: seven day lists, Monday to Sunday
#define IDC_WOCHE_TAG_ERSTER    1048

// Day list dialog 148
#define IDC_TAGESLISTE_LISTE    1000
#define IDC_TAGESLISTE_BEARBEITEN 1022
#define IDC_TAGESLISTE_LOESCHEN 1023
#define IDC_TAGESLISTE_NEU      1050

// Settings sheet: cleanup 149
#define IDC_AUFRAEUMEN_L_TAGE   1004
#define IDC_AUFRAEUMEN_TEXT     1006
#define IDC_AUFRAEUMEN_SPIN     1019
#define IDC_AUFRAEUMEN_TAGE     1053
#define IDC_AUFRAEUMEN_AUTO     1054
#define IDC_AUFRAEUMEN_JETZT    1055
#define IDC_AUFRAEUMEN_FORTSCHRITT 1056

// Special-day dialog 155
#define IDC_SPEZIAL_DATUMWAHL       1000
#define IDC_SPEZIAL_DATUMWAHL_ERINNERN 1001
#define IDC_SPEZIAL_L_ANLASS        1004
#define IDC_SPEZIAL_L_DATUM         1005
#define IDC_SPEZIAL_L_NAME          1006
#define IDC_SPEZIAL_L_ERINNERUNG    1007
#define IDC_SPEZIAL_NAME            1024
#define IDC_SPEZIAL_KOPF_DATUM      1028
#define IDC_SPEZIAL_KOPF_ERINNERN   1029
#define IDC_SPEZIAL_ANLASS          1030
#define IDC_SPEZIAL_DATUM           1064
#define IDC_SPEZIAL_ERINNERN        1065
#define IDC_SPEZIAL_ERINNERUNG      1066

// Exit hint 159
#define IDC_BEENDEN_TEXT        1004
#define IDC_BEENDEN_TEXT2       1005
#define IDC_BEENDEN_NICHT_MEHR  1068
#define IDC_BEENDEN_JETZT       1070

// Reminder dialog 161
#define IDC_ERINNERUNG_TEXT     1004
#define IDC_ERINNERUNG_ERLEDIGT 1015
#define IDC_ERINNERUNG_KOPF     1028
#define IDC_ERINNERUNG_MORGEN   1073

// Settings sheet: holidays 162
#define IDC_FEIERTAGE_LISTE     1021
#define IDC_FEIERTAGE_UEBERNEHMEN 1077
#define IDC_FEIERTAGE_REGION    1078

// iCalendar export 180
#define IDC_ICS_KOPF_ZEITRAUM   1800
#define IDC_ICS_ALLE            1801  // options: everything,
#define IDC_ICS_ZEITRAUM        1802  // a date range
#define IDC_ICS_L_VON           1803
#define IDC_ICS_VON             1804
#define IDC_ICS_DATUMWAHL_VON   1805
#define IDC_ICS_L_BIS           1806
#define IDC_ICS_BIS             1807
#define IDC_ICS_DATUMWAHL_BIS   1808
#define IDC_ICS_KOPF_ARTEN      1809
#define IDC_ICS_TERMINE         1810
#define IDC_ICS_AUFGABEN        1811
#define IDC_ICS_BESONDERE_TAGE  1812

// iCalendar import report 181
#define IDC_ICS_BERICHT_KOPF    1820
#define IDC_ICS_BERICHT_DATEI   1821
#define IDC_ICS_L_NEU           1822
#define IDC_ICS_NEU             1823
#define IDC_ICS_L_GEAENDERT     1824
#define IDC_ICS_GEAENDERT       1825
#define IDC_ICS_L_UNVERAENDERT  1826
#define IDC_ICS_UNVERAENDERT    1827
#define IDC_ICS_L_UEBERSPRUNGEN 1828
#define IDC_ICS_UEBERSPRUNGEN   1829
#define IDC_ICS_KOPF_HINWEISE   1830
#define IDC_ICS_HINWEISE        1831

// Settings sheet: backups 186
#define IDC_SICHERUNG_TEXT      1900
#define IDC_SICHERUNG_AN        1901
#define IDC_SICHERUNG_L_ORDNER  1902
#define IDC_SICHERUNG_ORDNER    1903
#define IDC_SICHERUNG_ORDNER_WAEHLEN 1904
#define IDC_SICHERUNG_L_BEHALTEN 1905
#define IDC_SICHERUNG_BEHALTEN  1906
#define IDC_SICHERUNG_SPIN      1907
#define IDC_SICHERUNG_JETZT     1908
#define IDC_SICHERUNG_HINWEIS   1909

// Restoring a backup 187
#define IDC_WIEDERHERSTELLEN_TEXT 1910
#define IDC_WIEDERHERSTELLEN_LISTE 1911
#define IDC_WIEDERHERSTELLEN_ORDNER 1912
#define IDC_WIEDERHERSTELLEN_JETZT 1913
// Search 182
#define IDC_SUCHE_KOPF          1840
#define IDC_SUCHE_L_TEXT        1841
#define IDC_SUCHE_TEXT          1842
#define IDC_SUCHE_TERMINE       1843  // the kinds looked through,
#define IDC_SUCHE_AUFGABEN      1844
#define IDC_SUCHE_BESONDERE     1845
#define IDC_SUCHE_GEBURTSTAGE   1846  // in this order
#define IDC_SUCHE_ERLEDIGTE     1847
#define IDC_SUCHE_L_VON         1848
#define IDC_SUCHE_VON           1849
#define IDC_SUCHE_DATUMWAHL_VON 1850
#define IDC_SUCHE_L_BIS         1851
#define IDC_SUCHE_BIS           1852
#define IDC_SUCHE_DATUMWAHL_BIS 1853
#define IDC_SUCHE_KOPF_TREFFER  1854
#define IDC_SUCHE_LISTE         1855
#define IDC_SUCHE_BEARBEITEN    1856
#define IDC_SUCHE_DRUCKEN       1857

#endif
