// The program's dialog templates as linked into this executable, as stored
// and as opened, and the fixed items of their lists. The expected tables are
// kept apart from the .rc file and its headers, so a slip on either side
// shows up here.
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

#include "res/resource.h"
#include "tests/res/resource_support.h"
#include "toolkit/dialog_items.h"

namespace {

// ---------------------------------------------------------------------------
// Expected dialog templates

enum Kind { kOwnerDraw, kEdit, kCombo, kListBox, kPush, kDefPush, kStatic, kBitmap, kListView, kMonthCal, kUpDown, kProgress };

// Several kinds share one window class and differ only in style or content: the owner-draw, push
// and default push buttons are "Button", while plain frames and pictures are "Static". Both
// table-driven tests compare this name with the stored and the live class. A new Kind needs a case
// here, or it gets the empty string below, which equals no real class name and fails the row.
const wchar_t* ClassOf(Kind k) {
  switch (k) {
    case kOwnerDraw: case kPush: case kDefPush: return L"Button";
    case kEdit: return L"Edit";
    case kCombo: return L"ComboBox";
    case kListBox: return L"ListBox";
    case kStatic: case kBitmap: return L"Static";
    case kListView: return L"SysListView32";
    case kMonthCal: return L"SysMonthCal32";
    case kUpDown: return L"msctls_updown32";
    case kProgress: return L"msctls_progress32";
  }
  // Not reached for the kinds listed in the enum, since the switch covers all twelve; it is there
  // for a value outside them.
  return L"";
}

// The control style (low word) of a kind whose row gives none.
int DefaultStyle(Kind k) {
  // Used where a row's style is -1. A picture row, for example, is then expected to have SS_BITMAP
  // in its low word and an owner-draw row BS_OWNERDRAW, so these rows need not repeat the number.
  switch (k) {
    case kOwnerDraw: return BS_OWNERDRAW;
    case kPush: return BS_PUSHBUTTON;
    case kDefPush: return BS_DEFPUSHBUTTON;
    case kBitmap: return SS_BITMAP;
    // In the present table only the progress bar arrives here with -1. The edits, combos, lists,
    // up-downs and frames state their style in the row, because it varies or is not zero.
    default: return 0;
  }
}

// One expected dialog header. It is joined to its controls only by the id, which ControlsOf looks
// up in the second table.
struct DialogRow {
  // Sizes are in dialog units, as the template stores them, not in pixels. Position is left out
  // and is not checked.
  int id, cx, cy;
  // The whole 32-bit style is compared with the stored one, so a single changed bit fails the
  // test. Its WS_CHILD bit also tells which templates open as children of the owner window.
  DWORD style;
  // A null caption means the template's title must be empty. It is not a wildcard.
  const wchar_t* caption;
};

// One expected control. The place of a row among the rows of its dialog is part of the
// expectation, since the tests pair rows with controls by index.
struct ControlRow {
  int dialog;
  Kind kind;
  // Unique only within a dialog: 1021 is a list view in 132 and an edit field in 133. The value -1
  // marks controls without an id of their own, such as separators and pictures.
  int id;
  // Null stands for an empty text. The pointer itself matters for one row, which ExpectText
  // recognises by its address, so that row must name the constant and not repeat the literal.
  const wchar_t* text;
  // Dialog units relative to the dialog's client area. DialogRect turns them into pixels for the
  // opened window.
  int x, y, cx, cy;
  int style;  // low word of the window style; -1: the kind's own
  bool visible;
  // Read only for kBitmap rows, where it must equal the resource number stored in place of a text.
  // The other rows carry 0, which is not compared.
  int bitmap;  // picture of a BITMAP control
};

// The one text that is given by its content only: its heading and subject.
const wchar_t* const kBirthdayNote = L"<html><strong>Geburtstage</strong><br>";

// The order of these rows has no meaning, because each test takes them one by one and finds the
// controls by id. A dialog added here needs its control rows as well, or the count check fails for
// a template that has controls.
const DialogRow kDialogs[] = {
    {132, 530, 290, 0x40800048u, nullptr},  // day page
    {133, 258, 251, 0x80C800C8u, L"Termin"},  // appointment dialog
    {136, 140, 100, 0x80C800C8u, L"Datum wählen"},  // date picker
    {138, 214, 201, 0x48C80048u, L"Termingruppen"},  // groups page of the settings sheet
    {139, 186, 85, 0x80C800C8u, L"Gruppe ändern"},  // group dialog
    {140, 530, 290, 0x40800048u, nullptr},  // task page
    {142, 238, 215, 0x80C800C8u, L"Aufgabe"},  // task dialog
    {143, 530, 290, 0x40800048u, nullptr},  // month page
    {145, 214, 201, 0x48C80048u, L"Optionen"},  // options page of the settings sheet
    {146, 530, 290, 0x40800048u, nullptr},  // year page
    {147, 530, 290, 0x40800048u, nullptr},  // week page
    {148, 234, 204, 0x80C800C8u, L"Tagesliste"},  // day list dialog
    {149, 214, 201, 0x48C80048u, L"Aufräumen"},  // cleanup page of the settings sheet
    {155, 231, 188, 0x80C800C8u, L"Besonderer Tag"},  // special-day dialog
    {159, 217, 197, 0x80C800C8u, L"Beenden"},  // exit hint
    {160, 530, 290, 0x40800048u, nullptr},  // special-days page
    {161, 226, 143, 0x80C800CAu, L"Erinnerung"},  // reminder dialog
    {162, 214, 201, 0x48C80048u, L"Feiertage"},  // holiday page of the settings sheet
    {170, 258, 267, 0x80C800C8u, L"Wiederholung"},  // repeat rule
    {171, 200, 135, 0x80C800C8u, L"Serientermin"},  // which occurrences a change reaches
    {180, 200, 189, 0x80C800C8u, L"Exportieren"},  // what an iCalendar export writes
    {181, 260, 214, 0x80C800C8u, L"Importieren"},  // what an iCalendar import did
    {186, 214, 201, 0x48C80048u, L"Sicherung"},  // backup page of the settings sheet
    {187, 300, 200, 0x80C800C8u, L"Wiederherstellen"},  // the backups to restore from
    {182, 330, 262, 0x80C800C8u, L"Suchen"},  // entries found by their text
};

// Rows of one dialog must stand in the order of the template, which is also the order of its child
// windows. The blocks themselves may come in any order; 182 stands before 181. An up-down must
// directly follow the edit field it attaches to, because the geometry checks look at the
// neighbouring row. Inserting a control in the template therefore means inserting its row at the
// same place.
const ControlRow kControls[] = {
    // 132
    {132, kOwnerDraw, 1000, nullptr, 87, 21, 291, 262, -1, true, 0},
    {132, kOwnerDraw, 1002, L"<< Donnerstag|<center>Freitag, 12 März 2004|Samstag >>", 87, 7, 291, 13, -1, true, 0},
    {132, kOwnerDraw, 1033, nullptr, 383, 7, 140, 100, -1, true, 0},
    {132, kListView, 1021, nullptr, 383, 111, 140, 172, 0x8c01, true, 0},
    {132, kListView, 1022, nullptr, 7, 7, 75, 276, 0x8000, true, 0},
    // 133
    {133, kCombo, 1030, nullptr, 71, 28, 171, 67, 0x3, true, 0},
    {133, kEdit, 1005, nullptr, 71, 47, 52, 14, 0x80, true, 0},
    {133, kEdit, 1010, nullptr, 189, 47, 52, 14, 0x80, true, 0},
    {133, kUpDown, 1019, nullptr, 242, 49, 10, 14, 0xb4, true, 0},
    {133, kEdit, 1014, nullptr, 71, 66, 52, 14, 0x80, true, 0},
    {133, kEdit, 1016, nullptr, 189, 66, 52, 14, 0x80, true, 0},
    {133, kUpDown, 1020, nullptr, 242, 67, 10, 14, 0xb4, true, 0},
    {133, kPush, 1700, L"Wiederholung…", 13, 85, 64, 14, -1, true, 0},
    {133, kEdit, 1012, nullptr, 71, 132, 171, 14, 0x80, true, 0},
    {133, kCombo, 1011, nullptr, 71, 150, 171, 137, 0x213, true, 0},
    {133, kOwnerDraw, 1015, L"<check>Termin ist erledigt", 71, 170, 137, 14, -1, true, 0},
    {133, kOwnerDraw, 1065, L"<check>Erinnern am", 14, 206, 54, 14, -1, true, 0},
    {133, kEdit, 1006, nullptr, 71, 204, 52, 14, 0x80, true, 0},
    {133, kEdit, 1021, nullptr, 189, 204, 52, 14, 0x80, true, 0},
    {133, kUpDown, 1022, nullptr, 242, 205, 11, 14, 0xb4, true, 0},
    {133, kDefPush, 1, L"OK", 201, 230, 50, 14, -1, true, 0},
    {133, kPush, 2, L"Abbrechen", 148, 230, 50, 14, -1, true, 0},
    {133, kOwnerDraw, 1000, nullptr, 125, 48, 16, 14, -1, true, 0},
    {133, kStatic, 7900, nullptr, 7, 7, 244, 219, 0x7, true, 0},
    {133, kOwnerDraw, 1031, L"<text>Beginn:", 14, 47, 54, 14, -1, true, 0},
    {133, kOwnerDraw, 1007, L"<text>Text:", 14, 132, 54, 14, -1, true, 0},
    {133, kOwnerDraw, 1008, L"<text>Gruppe:", 14, 150, 54, 14, -1, true, 0},
    {133, kOwnerDraw, 1013, L"<text>Uhrzeit:", 154, 47, 32, 14, -1, true, 0},
    {133, kOwnerDraw, 1001, nullptr, 125, 67, 16, 14, -1, true, 0},
    {133, kOwnerDraw, 1032, L"<text>Ende:", 14, 66, 54, 14, -1, true, 0},
    {133, kOwnerDraw, 1017, L"<text>Endzeit:", 154, 66, 32, 14, -1, true, 0},
    {133, kOwnerDraw, 1028, L"<text><b> Datum und Zeit", 13, 11, 229, 12, -1, true, 0},
    {133, kOwnerDraw, 1029, L"<text><b> Termindaten", 13, 116, 229, 12, -1, true, 0},
    {133, kOwnerDraw, 1009, L"<text>Zeitraum:", 14, 28, 54, 14, -1, true, 0},
    {133, kOwnerDraw, 1002, nullptr, 125, 205, 16, 14, -1, true, 0},
    {133, kOwnerDraw, 1023, L"<text>Uhrzeit:", 154, 204, 32, 14, -1, true, 0},
    {133, kStatic, -1, nullptr, 13, 196, 228, 1, 0x7, true, 0},
    {133, kOwnerDraw, 1701, L"<html>Keine Wiederholung", 81, 87, 161, 24, -1, true, 0},
    // 136
    {136, kMonthCal, 1000, nullptr, 0, 0, 140, 100, 0x8, true, 0},
    // 138
    {138, kListBox, 1021, nullptr, 7, 7, 200, 169, 0x153, true, 0},
    {138, kPush, 1022, L"Gruppe &bearbeiten...", 116, 180, 91, 14, -1, true, 0},
    // 139
    {139, kDefPush, 1, L"OK", 129, 64, 50, 14, -1, true, 0},
    {139, kPush, 2, L"Abbrechen", 77, 64, 50, 14, -1, true, 0},
    {139, kStatic, 7900, nullptr, 7, 7, 172, 53, 0x7, true, 0},
    {139, kOwnerDraw, 1004, L"<text>Bezeichnung:", 13, 15, 50, 14, -1, true, 0},
    {139, kEdit, 1024, nullptr, 66, 15, 104, 14, 0x80, true, 0},
    {139, kOwnerDraw, 1006, L"<text>Farbe:", 13, 35, 50, 14, -1, true, 0},
    {139, kOwnerDraw, 1025, nullptr, 66, 35, 41, 14, -1, true, 0},
    {139, kPush, 1027, L"Farbe ändern...", 110, 35, 60, 14, -1, true, 0},
    // 140
    {140, kListView, 1021, nullptr, 88, 7, 435, 276, 0xc01, true, 0},
    {140, kListView, 1022, nullptr, 7, 7, 75, 276, 0x8000, true, 0},
    // 142
    {142, kEdit, 1024, nullptr, 67, 28, 155, 14, 0x80, true, 0},
    {142, kOwnerDraw, 1010, L"<check>Aufgabe ist wichtig", 67, 46, 155, 14, -1, true, 0},
    {142, kEdit, 1012, nullptr, 67, 66, 155, 41, 0x1044, true, 0},
    {142, kEdit, 1025, nullptr, 67, 148, 139, 14, 0x80, true, 0},
    {142, kOwnerDraw, 1001, nullptr, 208, 149, 15, 14, -1, true, 0},
    {142, kOwnerDraw, 1015, L"<check>Aufgabe ist erledigt", 67, 166, 155, 14, -1, true, 0},
    {142, kDefPush, 1, L"OK", 181, 194, 50, 14, -1, true, 0},
    {142, kPush, 2, L"Abbrechen", 129, 194, 50, 14, -1, true, 0},
    {142, kStatic, 7900, nullptr, 7, 7, 224, 181, 0x7, true, 0},
    {142, kOwnerDraw, 1028, L"<text><b> Aufgabe", 12, 11, 212, 13, -1, true, 0},
    {142, kOwnerDraw, 1004, L"<text>Aufgabe:", 12, 28, 50, 14, -1, true, 0},
    {142, kOwnerDraw, 1005, L"<text>Notiz:", 12, 66, 50, 14, -1, true, 0},
    {142, kOwnerDraw, 1006, L"<text>Erledigen bis:", 12, 148, 50, 14, -1, true, 0},
    {142, kEdit, 1026, nullptr, 67, 130, 139, 14, 0x80, true, 0},
    {142, kOwnerDraw, 1000, nullptr, 208, 131, 15, 14, -1, true, 0},
    {142, kOwnerDraw, 1007, L"<text>Anzeigen ab:", 12, 130, 50, 14, -1, true, 0},
    {142, kOwnerDraw, 1029, L"<text><b> Zeitraum", 12, 112, 212, 13, -1, true, 0},
    // 143
    {143, kOwnerDraw, 1000, nullptr, 88, 19, 435, 264, -1, true, 0},
    {143, kOwnerDraw, 1002, L"<< Donnerstag|<center>Freitag, 12 März 2004|Samstag >>", 88, 7, 435, 13, -1, true, 0},
    {143, kListView, 1022, nullptr, 7, 7, 75, 276, 0x8000, true, 0},
    // 145
    {145, kEdit, 1044, nullptr, 73, 31, 78, 14, 0x80, true, 0},
    {145, kUpDown, 1019, nullptr, 151, 31, 10, 14, 0xb4, true, 0},
    {145, kEdit, 1045, nullptr, 73, 48, 78, 14, 0x80, true, 0},
    {145, kUpDown, 1020, nullptr, 151, 48, 11, 14, 0xb4, true, 0},
    {145, kOwnerDraw, 1057, L"<check>Geburtstage aus Quintabor anzeigen", 13, 119, 194, 14, -1, true, 0},
    {145, kEdit, 1046, nullptr, 73, 177, 112, 14, 0x80, true, 0},
    {145, kOwnerDraw, 1028, L"<html><strong>Einstellungen</strong><br>Grundeinstellung des Vadavivuredod", 7, 7, 200, 24, -1, true, 0},
    {145, kOwnerDraw, 1004, L"<text>Beginn morgens:", 13, 31, 59, 14, -1, true, 0},
    {145, kOwnerDraw, 1005, L"<text>Ende abends:", 13, 48, 59, 14, -1, true, 0},
    {145, kOwnerDraw, 1006, kBirthdayNote, 7, 72, 200, 44, -1, true, 0},
    {145, kOwnerDraw, 1007, L"<html><strong>Erinnerung</strong><br>Bei Terminerinnerungen die folgende Sounddatei abspielen (nur WAV-Dateien werden unterstützt)", 7, 141, 200, 34, -1, true, 0},
    {145, kOwnerDraw, 1008, L"<text>Sounddatei:", 13, 177, 59, 14, -1, true, 0},
    {145, kPush, 1079, L"...", 187, 177, 16, 14, -1, true, 0},
    // 146
    {146, kOwnerDraw, 1046, nullptr, 88, 21, 105, 86, -1, true, 0},
    {146, kOwnerDraw, 1002, L"<< 2003|<center>Vizoriraduvaz 2004|2005 >>", 87, 7, 436, 13, -1, true, 0},
    {146, kListView, 1022, nullptr, 7, 7, 75, 276, 0x8000, true, 0},
    {146, kOwnerDraw, 1047, nullptr, 198, 21, 105, 86, -1, true, 0},
    {146, kOwnerDraw, 1048, nullptr, 308, 21, 105, 86, -1, true, 0},
    {146, kOwnerDraw, 1049, nullptr, 418, 21, 105, 86, -1, true, 0},
    {146, kOwnerDraw, 1050, nullptr, 88, 109, 105, 86, -1, true, 0},
    {146, kOwnerDraw, 1051, nullptr, 198, 109, 105, 86, -1, true, 0},
    {146, kOwnerDraw, 1052, nullptr, 308, 109, 105, 86, -1, true, 0},
    {146, kOwnerDraw, 1053, nullptr, 418, 109, 105, 86, -1, true, 0},
    {146, kOwnerDraw, 1054, nullptr, 88, 197, 105, 86, -1, true, 0},
    {146, kOwnerDraw, 1055, nullptr, 198, 197, 105, 86, -1, true, 0},
    {146, kOwnerDraw, 1056, nullptr, 308, 197, 105, 86, -1, true, 0},
    {146, kOwnerDraw, 1057, nullptr, 418, 197, 105, 86, -1, true, 0},
    // 147
    {147, kOwnerDraw, 1048, nullptr, 87, 20, 146, 131, -1, true, 0},
    {147, kListView, 1022, nullptr, 7, 7, 75, 276, 0x8000, true, 0},
    {147, kOwnerDraw, 1049, nullptr, 233, 20, 146, 131, -1, true, 0},
    {147, kOwnerDraw, 1050, nullptr, 379, 20, 144, 131, -1, true, 0},
    {147, kOwnerDraw, 1051, nullptr, 87, 152, 146, 131, -1, true, 0},
    {147, kOwnerDraw, 1052, nullptr, 233, 152, 146, 131, -1, true, 0},
    {147, kOwnerDraw, 1053, nullptr, 379, 152, 144, 65, -1, true, 0},
    {147, kOwnerDraw, 1054, nullptr, 379, 218, 144, 65, -1, true, 0},
    {147, kOwnerDraw, 1002, L"<< Zurück|<center>29.3-4.4.2004|Vor >>", 87, 7, 436, 13, -1, true, 0},
    // 148
    {148, kDefPush, 1, L"&Schliessen", 177, 183, 50, 14, -1, true, 0},
    {148, kStatic, 7900, nullptr, 7, 7, 220, 170, 0x7, true, 0},
    {148, kOwnerDraw, 1000, nullptr, 13, 12, 207, 158, -1, true, 0},
    {148, kPush, 1050, L"&Neuer Termin", 7, 183, 60, 14, -1, true, 0},
    {148, kPush, 1022, L"&Bearbeiten", 69, 183, 50, 14, -1, true, 0},
    {148, kPush, 1023, L"&Löschen", 121, 183, 50, 14, -1, true, 0},
    // 149
    {149, kEdit, 1053, nullptr, 87, 50, 78, 14, 0x80, true, 0},
    {149, kUpDown, 1019, nullptr, 167, 50, 11, 14, 0xb4, true, 0},
    {149, kOwnerDraw, 1054, L"<check>Bei jedem Programmstart automatisch aufräumen", 11, 74, 187, 14, -1, true, 0},
    {149, kOwnerDraw, 1004, L"<text>Termine löschen nach", 10, 50, 74, 14, -1, true, 0},
    {149, kOwnerDraw, 1006, L"<html><strong>Aufräumen</strong><br>Hier können Sie festlegen, nach wieviel Tagen erledigte Termine automatisch gelöscht werden sollen.", 7, 7, 200, 37, -1, true, 0},
    {149, kPush, 1055, L"Jetzt aufräumen", 93, 109, 78, 14, -1, true, 0},
    {149, kProgress, 1056, nullptr, 93, 96, 80, 9, -1, false, 0},
    // 155
    {155, kCombo, 1030, nullptr, 98, 30, 115, 71, 0x3, true, 0},
    {155, kEdit, 1064, nullptr, 98, 49, 98, 14, 0x80, true, 0},
    {155, kEdit, 1024, nullptr, 98, 69, 115, 14, 0x80, true, 0},
    {155, kOwnerDraw, 1065, L"<check>An diesen Tag erinnern", 98, 117, 125, 14, -1, true, 0},
    {155, kEdit, 1066, nullptr, 98, 133, 98, 14, 0x80, true, 0},
    {155, kOwnerDraw, 1000, nullptr, 197, 51, 16, 14, -1, true, 0},
    {155, kDefPush, 1, L"OK", 174, 167, 50, 14, -1, true, 0},
    {155, kPush, 2, L"Abbrechen", 121, 167, 50, 14, -1, true, 0},
    {155, kStatic, 7900, nullptr, 7, 7, 217, 155, 0x7, true, 0},
    {155, kOwnerDraw, 1004, L"<text>Anlass:", 17, 30, 70, 14, -1, true, 0},
    {155, kOwnerDraw, 1005, L"<text>Geburtsdatum:", 17, 49, 70, 14, -1, true, 0},
    {155, kOwnerDraw, 1006, L"<text>Name/Text:", 17, 69, 70, 14, -1, true, 0},
    {155, kOwnerDraw, 1028, L"<text><b> Datum und Anlass", 13, 11, 204, 12, -1, true, 0},
    {155, kOwnerDraw, 1029, L"<text><b> Erinnern", 13, 96, 204, 12, -1, true, 0},
    {155, kOwnerDraw, 1007, L"<text>Nächste Erinnerung:", 17, 133, 70, 14, -1, true, 0},
    {155, kOwnerDraw, 1001, nullptr, 197, 134, 16, 14, -1, true, 0},
    // 159
    {159, kDefPush, 1, L"OK", 160, 176, 50, 14, -1, true, 0},
    {159, kStatic, 7900, nullptr, 7, 7, 203, 165, 0x7, true, 0},
    {159, kOwnerDraw, 1004, L"<html><strong>Vivazuzoridod beenden</strong><br>Der Vivazuzoridod bleibt im Hintergrund aktiv, um Sie an Termine zu erinnern. Um den Vivazuzoridod wieder aufzurufen klicken Sie doppelt auf dieses Symbol in Ihrer Taskleiste:", 16, 13, 183, 54, -1, true, 0},
    {159, kBitmap, -1, nullptr, 67, 70, 77, 17, -1, true, 158},
    {159, kOwnerDraw, 1005, L"<html>Um den Vivazuzoridod vollständig zu beenden, wählen Sie im Menü [Programm] die Option [Beenden] oder klicken Sie auf [Jetzt beenden].", 16, 96, 183, 50, -1, true, 0},
    {159, kOwnerDraw, 1068, L"<check>Diesen Hinweis nicht mehr anzeigen", 16, 150, 184, 14, -1, true, 0},
    {159, kPush, 1070, L"&Jetzt beenden", 7, 176, 64, 14, -1, true, 0},
    // 160
    {160, kListView, 1021, nullptr, 88, 7, 435, 276, 0x801, true, 0},
    {160, kListView, 1022, nullptr, 7, 7, 75, 276, 0x8000, true, 0},
    // 161
    {161, kOwnerDraw, 1015, L"<check>Termin ist erledigt", 131, 99, 82, 14, -1, true, 0},
    {161, kDefPush, 1, L"Nicht mehr erinnern", 129, 122, 90, 14, -1, true, 0},
    {161, kStatic, 7900, nullptr, 7, 7, 212, 111, 0x7, true, 0},
    {161, kOwnerDraw, 1004, L"<html>Terminerinnerung", 43, 34, 155, 62, -1, true, 0},
    {161, kPush, 1073, L"Morgen wieder erinnern", 7, 122, 90, 14, -1, true, 0},
    {161, kOwnerDraw, 1028, L"<html><h1>Erinnerung</h1>", 43, 13, 155, 18, -1, true, 0},
    {161, kBitmap, -1, nullptr, 14, 12, 21, 20, -1, true, 162},
    // 162
    {162, kListBox, 1021, nullptr, 7, 7, 200, 166, 0x153, true, 0},
    {162, kPush, 1077, L"Über&nehmen", 157, 180, 50, 14, -1, true, 0},
    {162, kCombo, 1078, nullptr, 7, 181, 144, 103, 0x3, true, 0},
    // 170
    {170, kCombo, 1712, nullptr, 71, 28, 90, 70, 0x3, true, 0},
    {170, kEdit, 1714, nullptr, 71, 46, 30, 14, 0x80, true, 0},
    {170, kOwnerDraw, 1720, L"<check>Mo", 71, 67, 24, 12, -1, true, 0},
    {170, kOwnerDraw, 1721, L"<check>Di", 96, 67, 24, 12, -1, true, 0},
    {170, kOwnerDraw, 1722, L"<check>Mi", 121, 67, 24, 12, -1, true, 0},
    {170, kOwnerDraw, 1723, L"<check>Do", 146, 67, 24, 12, -1, true, 0},
    {170, kOwnerDraw, 1724, L"<check>Fr", 171, 67, 24, 12, -1, true, 0},
    {170, kOwnerDraw, 1725, L"<check>Sa", 196, 67, 24, 12, -1, true, 0},
    {170, kOwnerDraw, 1726, L"<check>So", 221, 67, 24, 12, -1, true, 0},
    {170, kOwnerDraw, 1727, L"am", 14, 67, 30, 12, -1, true, 0},
    {170, kEdit, 1730, nullptr, 46, 64, 22, 14, 0x80, true, 0},
    {170, kOwnerDraw, 1728, L"am letzten Tag des Monats", 14, 85, 150, 12, -1, true, 0},
    {170, kOwnerDraw, 1729, L"am", 14, 103, 30, 12, -1, true, 0},
    {170, kCombo, 1732, nullptr, 46, 100, 44, 90, 0x3, true, 0},
    {170, kCombo, 1733, nullptr, 94, 100, 70, 100, 0x3, true, 0},
    {170, kOwnerDraw, 1736, L"Kein Ende", 14, 164, 120, 12, -1, true, 0},
    {170, kOwnerDraw, 1737, L"Endet am", 14, 182, 54, 12, -1, true, 0},
    {170, kEdit, 1739, nullptr, 71, 179, 52, 14, 0x80, true, 0},
    {170, kOwnerDraw, 1738, L"Endet nach", 14, 200, 54, 12, -1, true, 0},
    {170, kEdit, 1741, nullptr, 71, 197, 30, 14, 0x80, true, 0},
    {170, kPush, 1744, L"Keine Wiederholung", 7, 246, 80, 14, -1, true, 0},
    {170, kPush, 2, L"Abbrechen", 148, 246, 50, 14, -1, true, 0},
    {170, kDefPush, 1, L"OK", 201, 246, 50, 14, -1, true, 0},
    {170, kOwnerDraw, 1740, nullptr, 125, 180, 16, 14, -1, true, 0},
    {170, kStatic, 7900, nullptr, 7, 7, 244, 234, 0x7, true, 0},
    {170, kOwnerDraw, 1710, L"<text><b> Wiederholen", 13, 11, 229, 12, -1, true, 0},
    {170, kOwnerDraw, 1711, L"<text>Häufigkeit:", 14, 28, 54, 14, -1, true, 0},
    {170, kOwnerDraw, 1713, L"<text>Alle", 14, 46, 54, 14, -1, true, 0},
    {170, kOwnerDraw, 1715, L"<text>Wochen", 105, 46, 60, 14, -1, true, 0},
    {170, kOwnerDraw, 1716, L"<text>Am:", 14, 64, 54, 14, -1, true, 0},
    {170, kOwnerDraw, 1731, L"<text>. Tag des Monats", 69, 64, 90, 14, -1, true, 0},
    {170, kOwnerDraw, 1734, L"<html>Monate ohne diesen Tag werden übersprungen, wie es der Kalenderstandard (RFC 5545) vorsieht.", 14, 118, 228, 24, -1, true, 0},
    {170, kOwnerDraw, 1735, L"<text><b> Ende", 13, 146, 229, 12, -1, true, 0},
    {170, kOwnerDraw, 1742, L"<text>Terminen", 105, 197, 60, 14, -1, true, 0},
    {170, kOwnerDraw, 1743, L"<html>", 14, 215, 228, 24, -1, true, 0},
    // 171
    {171, kPush, 1751, L"Nur diesen Termin", 35, 58, 130, 14, -1, true, 0},
    {171, kPush, 1752, L"Alle Termine der Serie", 35, 76, 130, 14, -1, true, 0},
    {171, kPush, 1753, L"Diesen und alle folgenden", 35, 94, 130, 14, -1, true, 0},
    {171, kDefPush, 2, L"Abbrechen", 143, 114, 50, 14, -1, true, 0},
    {171, kStatic, 7900, nullptr, 7, 7, 186, 44, 0x7, true, 0},
    {171, kOwnerDraw, 1750, L"<html>", 13, 12, 174, 36, -1, true, 0},
    // 180
    {180, kOwnerDraw, 1801, L"Alle Einträge", 14, 28, 160, 12, -1, true, 0},
    {180, kOwnerDraw, 1802, L"Nur Einträge im Zeitraum", 14, 44, 160, 12, -1, true, 0},
    {180, kEdit, 1804, nullptr, 67, 62, 90, 14, 0x80, true, 0},
    {180, kOwnerDraw, 1805, nullptr, 159, 63, 15, 14, -1, true, 0},
    {180, kEdit, 1807, nullptr, 67, 80, 90, 14, 0x80, true, 0},
    {180, kOwnerDraw, 1808, nullptr, 159, 81, 15, 14, -1, true, 0},
    {180, kOwnerDraw, 1810, L"<check>Termine", 14, 116, 160, 12, -1, true, 0},
    {180, kOwnerDraw, 1811, L"<check>Aufgaben", 14, 130, 160, 12, -1, true, 0},
    {180, kOwnerDraw, 1812, L"<check>Besondere Tage", 14, 144, 160, 12, -1, true, 0},
    {180, kDefPush, 1, L"OK", 143, 168, 50, 14, -1, true, 0},
    {180, kPush, 2, L"Abbrechen", 91, 168, 50, 14, -1, true, 0},
    {180, kStatic, 7900, nullptr, 7, 7, 186, 155, 0x7, true, 0},
    {180, kOwnerDraw, 1800, L"<text><b> Zeitraum", 13, 11, 174, 12, -1, true, 0},
    {180, kOwnerDraw, 1803, L"<text>Von:", 26, 62, 38, 14, -1, true, 0},
    {180, kOwnerDraw, 1806, L"<text>Bis:", 26, 80, 38, 14, -1, true, 0},
    {180, kOwnerDraw, 1809, L"<text><b> Einträge", 13, 100, 174, 12, -1, true, 0},
    // 182
    {182, kEdit, 1842, nullptr, 62, 26, 254, 14, 0x80, true, 0},
    {182, kOwnerDraw, 1843, L"<check>Termine", 62, 44, 60, 12, -1, true, 0},
    {182, kOwnerDraw, 1844, L"<check>Aufgaben", 124, 44, 60, 12, -1, true, 0},
    {182, kOwnerDraw, 1845, L"<check>Besondere Tage", 186, 44, 80, 12, -1, true, 0},
    {182, kOwnerDraw, 1846, L"<check>Geburtstage (Adressbuch)", 62, 58, 122, 12, -1, true, 0},
    {182, kOwnerDraw, 1847, L"<check>Erledigte einbeziehen", 186, 58, 120, 12, -1, true, 0},
    {182, kEdit, 1849, nullptr, 62, 74, 60, 14, 0x80, true, 0},
    {182, kOwnerDraw, 1850, nullptr, 124, 75, 15, 14, -1, true, 0},
    {182, kEdit, 1852, nullptr, 186, 74, 60, 14, 0x80, true, 0},
    {182, kOwnerDraw, 1853, nullptr, 248, 75, 15, 14, -1, true, 0},
    {182, kListView, 1855, nullptr, 14, 110, 302, 118, 0xd, true, 0},
    {182, kDefPush, 1, L"&Anzeigen", 7, 241, 55, 14, -1, true, 0},
    {182, kPush, 1856, L"&Bearbeiten...", 64, 241, 55, 14, -1, true, 0},
    {182, kPush, 1857, L"&Drucken", 121, 241, 55, 14, -1, true, 0},
    {182, kPush, 2, L"Schließen", 268, 241, 55, 14, -1, true, 0},
    {182, kStatic, 7900, nullptr, 7, 7, 316, 228, 0x7, true, 0},
    {182, kOwnerDraw, 1840, L"<text><b> Suchen nach", 13, 11, 304, 12, -1, true, 0},
    {182, kOwnerDraw, 1841, L"<text>Text:", 14, 26, 45, 14, -1, true, 0},
    {182, kOwnerDraw, 1848, L"<text>Von:", 14, 74, 45, 14, -1, true, 0},
    {182, kOwnerDraw, 1851, L"<text>Bis:", 150, 74, 33, 14, -1, true, 0},
    {182, kOwnerDraw, 1854, L"<text><b> Treffer", 13, 94, 304, 12, -1, true, 0},
    // 181
    {181, kEdit, 1831, nullptr, 14, 120, 232, 62, 0x844, true, 0},
    {181, kDefPush, 1, L"OK", 203, 193, 50, 14, -1, true, 0},
    {181, kStatic, 7900, nullptr, 7, 7, 246, 180, 0x7, true, 0},
    {181, kOwnerDraw, 1820, L"<text><b> Import abgeschlossen", 13, 11, 234, 12, -1, true, 0},
    {181, kOwnerDraw, 1821, L"<html>", 14, 26, 232, 18, -1, true, 0},
    {181, kOwnerDraw, 1822, L"<text>Neu importiert:", 14, 46, 80, 12, -1, true, 0},
    {181, kOwnerDraw, 1823, L"<text>0", 96, 46, 40, 12, -1, true, 0},
    {181, kOwnerDraw, 1824, L"<text>Geändert:", 14, 60, 80, 12, -1, true, 0},
    {181, kOwnerDraw, 1825, L"<text>0", 96, 60, 40, 12, -1, true, 0},
    {181, kOwnerDraw, 1826, L"<text>Unverändert:", 14, 74, 80, 12, -1, true, 0},
    {181, kOwnerDraw, 1827, L"<text>0", 96, 74, 40, 12, -1, true, 0},
    {181, kOwnerDraw, 1828, L"<text>Übersprungen:", 14, 88, 80, 12, -1, true, 0},
    {181, kOwnerDraw, 1829, L"<text>0", 96, 88, 40, 12, -1, true, 0},
    {181, kOwnerDraw, 1830, L"<text><b> Hinweise", 13, 104, 234, 12, -1, true, 0},
    // 186
    {186, kOwnerDraw, 1901, L"<check>Daten automatisch sichern", 11, 48, 190, 14, -1, true, 0},
    {186, kEdit, 1903, nullptr, 60, 66, 125, 14, 0x80, true, 0},
    {186, kPush, 1904, L"...", 187, 66, 16, 14, -1, true, 0},
    {186, kEdit, 1906, nullptr, 60, 84, 40, 14, 0x80, true, 0},
    {186, kUpDown, 1907, nullptr, 100, 84, 11, 14, 0xb4, true, 0},
    {186, kPush, 1908, L"Jetzt &sichern", 60, 104, 78, 14, -1, true, 0},
    {186, kOwnerDraw, 1900,
     L"<html><strong>Sicherung</strong><br>Beim ersten Start jedes Tages und vor jedem Aufräumen werden alle Daten "
     L"kopiert, am besten auf ein anderes Laufwerk.",
     7, 7, 200, 38, -1, true, 0},
    {186, kOwnerDraw, 1902, L"<text>Ordner:", 13, 66, 45, 14, -1, true, 0},
    {186, kOwnerDraw, 1905, L"<text>Behalten:", 13, 84, 45, 14, -1, true, 0},
    {186, kOwnerDraw, 1909,
     L"<html>Behalten werden so viele tägliche Sicherungen, dazu die letzten 5 vor dem Aufräumen und "
     L"Wiederherstellen. Ohne Ordner wird in „sicherung“ bei den Daten gesichert.<br><br>Wiederherstellen: Menü "
     L"[Programm] → [Wiederherstellen...]",
     7, 126, 200, 70, -1, true, 0},
    // 187
    {187, kListView, 1911, nullptr, 7, 44, 286, 114, 0x000d, true, 0},
    {187, kDefPush, 1913, L"&Wiederherstellen", 173, 179, 66, 14, -1, true, 0},
    {187, kPush, 2, L"Schließen", 243, 179, 50, 14, -1, true, 0},
    {187, kOwnerDraw, 1910,
     L"<html><strong>Sicherung wählen</strong><br>Die Daten werden auf den Stand der gewählten Sicherung "
     L"zurückgesetzt. Der jetzige Stand wird vorher gesichert.",
     7, 7, 286, 34, -1, true, 0},
    {187, kOwnerDraw, 1912, L"<text>", 7, 163, 286, 12, -1, true, 0},
};

// The pages that fill the main area. Each has a list view with id 1022 at 7, 7, 75, 276, which the
// page test relies on. The pages of the settings sheet are child templates too, but they have a
// caption and so do not belong here.
const int kPages[] = {132, 140, 143, 146, 147, 160};

// Goes by the style bit alone. 0x40800048 and 0x48C80048 contain WS_CHILD (0x40000000) and give
// true; 0x80C800C8 does not and gives false.
bool IsChildTemplate(const DialogRow& d) { return (d.style & WS_CHILD) != 0; }

// Scans the whole table and keeps its order, which the index-wise comparisons need. An id without
// rows gives an empty vector. The rows are copied, but their text pointers stay the same, so the
// address comparison in ExpectText still works on the copies.
std::vector<ControlRow> ControlsOf(int dialog) {
  std::vector<ControlRow> rows;
  for (const ControlRow& c : kControls)
    if (c.dialog == dialog) rows.push_back(c);
  return rows;
}

// ---------------------------------------------------------------------------
// Reading a compiled dialog template

struct TemplateItem {
  // The complete stored style. The test splits it into the control's own low word and the WS_CHILD
  // and WS_VISIBLE bits.
  DWORD style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  // Signed, so that a stored 0xFFFFFFFF compares equal to the -1 in the table.
  int id = 0;
  // Always a name after loading: a class stored as a number has gone through AtomClass.
  std::wstring cls;
  std::wstring text;
  // Stays -1 when the item has a real text. For a picture it holds the number of the bitmap
  // resource.
  int text_ordinal = -1;
};

// The parts of a stored template that the test compares, filled by LoadTemplate. Help ids,
// extended styles, menu, window class and the dialog's position are read past and not kept.
struct Template {
  bool extended = false;
  DWORD style = 0;
  int cx = 0, cy = 0;
  std::wstring caption;
  // Point size and face keep these empty values when the template has no font block, and the font
  // checks then fail.
  int point = 0;
  std::wstring face;
  std::vector<TemplateItem> items;
};

// A template may name the standard controls by a predefined number instead of a string. Turning
// the number into the name lets one comparison serve both forms.
std::wstring AtomClass(int atom) {
  switch (atom) {
    case 0x80: return L"Button";
    case 0x81: return L"Edit";
    case 0x82: return L"Static";
    case 0x83: return L"ListBox";
    case 0x84: return L"ScrollBar";
    case 0x85: return L"ComboBox";
  }
  // An unlisted number becomes a readable mismatch: 0x86 gives "#134", which no expected class
  // equals, and the failure message shows it.
  return L"#" + std::to_wstring(atom);
}

// Walks the stored bytes of an extended dialog template from front to back. Nothing is addressed
// by offset, so every field has to be read in its turn, even an unwanted one; leaving one out
// would shift all that follow. False means a missing resource, another template format or a failed
// read, and t may be partly filled by then.
bool LoadTemplate(int id, Template& t) {
  HRSRC res = FindResourceW(Module(), MAKEINTRESOURCEW(id), RT_DIALOG);
  if (!res) return false;
  // The pointer refers to the module's own resource data, which stays mapped while the module is
  // loaded. There is nothing to free.
  const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(Module(), res)));
  Reader r(data, SizeofResource(Module(), res));
  // An extended template starts with the words 1 and 0xFFFF. The operands run left to right, so
  // the second word is read only if the first fits; otherwise the function gives up on the next
  // line and the read position no longer matters.
  t.extended = r.Word() == 1 && r.Word() == 0xFFFF;
  if (!t.extended) return false;
  r.Dword();  // help id
  r.Dword();  // extended style
  t.style = r.Dword();
  // The number of item records behind the header. It drives the loop below.
  int count = r.Word();
  // This and the next read pass over the dialog's x and y.
  r.Short();
  r.Short();
  t.cx = r.Short();
  t.cy = r.Short();
  // Receives the number when a field holds one instead of a string. For menu and class the result
  // is dropped; the calls only move the reader over fields of varying length.
  int ordinal;
  r.StringOrOrdinal(&ordinal);  // menu
  r.StringOrOrdinal(&ordinal);  // class
  t.caption = r.String();
  // The font block exists only with this style bit. Without the bit the items follow the title
  // directly, and reading the block anyway would take item data for a font.
  if (t.style & DS_SETFONT) {
    t.point = r.Word();
    r.Word();  // weight
    r.Skip(2);  // italic, character set
    t.face = r.String();
  }
  // The reader's state is tested on every round, so a count larger than the data holds does not
  // fill the list with made-up items. The same state is the function's result.
  for (int i = 0; i < count && r.ok(); ++i) {
    // Item records start on a four-byte boundary, while the strings before them may end two bytes
    // short of one. The alignment is needed before the first item as well, after the title or font
    // name.
    r.Align4();
    TemplateItem item;
    r.Dword();  // help id
    r.Dword();  // extended style
    item.style = r.Dword();
    item.x = r.Short();
    item.y = r.Short();
    item.cx = r.Short();
    item.cy = r.Short();
    // Extended templates store the id in 32 bits, unlike the 16 bits of the older format.
    item.id = static_cast<int>(r.Dword());
    int atom;
    item.cls = r.StringOrOrdinal(&atom);
    // A value of 0 or more says the class was stored as a number, as for buttons and edits. Common
    // controls such as SysListView32 are stored by name and keep the string just read.
    if (atom >= 0) item.cls = AtomClass(atom);
    item.text = r.StringOrOrdinal(&item.text_ordinal);
    // The inner call reads the length in bytes and the outer one skips that many. For a control
    // without creation data the length is 0 and only the length word is consumed.
    r.Skip(r.Word());  // creation data
    t.items.push_back(item);
  }
  return r.ok();
}

// Windows treats class names without regard to case, so a spelling that differs only in case is no
// mismatch.
bool SameClass(const std::wstring& a, const wchar_t* b) { return lstrcmpiW(a.c_str(), b) == 0; }

// Compares a text with its row, exactly except for the birthday note. Both sides go through Utf8
// so that a failure prints readable umlauts.
void ExpectText(const ControlRow& row, const std::wstring& text) {
  // Compares addresses, not characters; only the row that uses the constant takes this branch.
  if (row.text == kBirthdayNote) {
    // A find result of 0 means the text begins with the heading. Any other position, or npos,
    // fails.
    EXPECT_EQ(0u, text.find(kBirthdayNote)) << Utf8(text);
    EXPECT_NE(std::wstring::npos, text.find(L"Quintabor")) << Utf8(text);
    // The heading has 38 characters, so the text must be longer than 58. A heading with an empty
    // or nearly empty body does not pass.
    EXPECT_GT(text.size(), std::wcslen(kBirthdayNote) + 20) << "one sentence after the heading";
  } else {
    EXPECT_EQ(Utf8(row.text ? row.text : L""), Utf8(text));
  }
}

// ---------------------------------------------------------------------------
// Opening templates

INT_PTR CALLBACK PlainProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

// Dialog procedure for the drop-down test. Open passes the template id as the creation parameter,
// which arrives here in lp and selects the item list of that same dialog.
INT_PTR CALLBACK ItemsProc(HWND dlg, UINT msg, WPARAM, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    // The message is sent during creation, so the combo boxes are already filled when Open
    // returns.
    FillDialogItems(dlg, Module(), static_cast<int>(lp), RT_LUMIDAR_DLGITEMS);
    return TRUE;
  }
  return FALSE;
}

// Fixture for the tests that need windows. Each test gets a fresh hidden owner window, and the
// dialogs opened through Open hang on it.
class ResDialogTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. The window classes of the common controls must
  // be registered before a template naming them is opened; a control of an unknown class makes the
  // creation of the whole dialog fail.
  static void SetUpTestSuite() {
    // The date classes supply the month calendar, and the Win95 set the list view, up-down and
    // progress bar used in the tables.
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
  }
  void SetUp() override {
    // Hidden owner of the dialogs and parent of the child templates.
    owner_ = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 1200, 800, nullptr, nullptr, Module(), nullptr);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use owner_
    // without checking it.
    ASSERT_NE(nullptr, owner_);
  }
  // Runs even after a failed SetUp, hence the null check. Destroying the owner also destroys its
  // child and owned windows, which clears up a dialog left open when an ASSERT ended a test before
  // its DestroyWindow.
  void TearDown() override {
    if (owner_) DestroyWindow(owner_);
  }
  // Creates a modeless dialog, so the call returns at once with the window or null. owner_ becomes
  // the parent of a child template and the owner of a popup one. The id is passed a second time as
  // the creation parameter, which PlainProc ignores and ItemsProc needs.
  HWND Open(int id, DLGPROC proc = PlainProc) {
    return CreateDialogParamW(Module(), MAKEINTRESOURCEW(id), owner_, proc, id);
  }
  HWND owner_ = nullptr;
};

// Expected pixel rectangle of a control, in client coordinates of the dialog. Rounding makes the
// separate mapping matter: with 6 pixels to 4 units, x = 7 gives 10.5, rounded to 11, and cx = 75
// gives 112.5, rounded to 113, so the right edge is 124. Mapping the edge 82 in one go would give
// 123.
RECT DialogRect(HWND dlg, int x, int y, int cx, int cy) {
  // Position and size map separately, as the dialog manager does.
  RECT pos = {x, y, x, y};
  // Starts at 0, 0, so after mapping its right and bottom are the width and height in pixels.
  RECT size = {0, 0, cx, cy};
  // The scale comes from the font of this dialog, so dlg must be the dialog that holds the
  // control.
  MapDialogRect(dlg, &pos);
  MapDialogRect(dlg, &size);
  return RECT{pos.left, pos.top, pos.left + size.right, pos.top + size.bottom};
}

// Outer rectangle of a child, borders included, in the same coordinates that DialogRect yields.
RECT ChildRect(HWND dlg, HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  // A null source window means screen coordinates. The RECT is passed as its two corner points,
  // hence the count of 2.
  MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

std::wstring ClassName(HWND w) {
  // Zero-filled, so a failed call gives an empty string. A name longer than 63 characters would be
  // cut, which is far more than the expected classes need.
  wchar_t buf[64] = {};
  GetClassNameW(w, buf, 64);
  return buf;
}

std::wstring WindowText(HWND w) {
  // The length excludes the terminating NUL, but the call below writes one. The buffer therefore
  // has one more character, removed again by the resize; an empty title goes from one character to
  // none.
  int n = GetWindowTextLengthW(w);
  std::wstring s(n + 1, L'\0');
  GetWindowTextW(w, &s[0], n + 1);
  s.resize(n);
  return s;
}

// ---------------------------------------------------------------------------
// Dialog templates

TEST_F(ResDialogTest, TemplatesHoldTheListedControls) {
  // Compares the stored bytes only; no window is created. A slip found here lies in the resource
  // itself, whereas the next test also depends on how Windows builds the dialog.
  for (const DialogRow& d : kDialogs) {
    SCOPED_TRACE("dialog " + std::to_string(d.id));
    Template t;
    // ASSERT leaves the whole test, not just this round, so the dialogs after a missing template
    // are not examined in that run. The EXPECT checks let the loop go on.
    ASSERT_TRUE(LoadTemplate(d.id, t));
    EXPECT_EQ(d.style, t.style);
    EXPECT_EQ(d.cx, t.cx);
    EXPECT_EQ(d.cy, t.cy);
    EXPECT_EQ(Utf8(d.caption ? d.caption : L""), Utf8(t.caption));
    // Point size and face are the same for all templates. The pixel sizes of the opened dialogs
    // follow from them.
    EXPECT_EQ(8, t.point);
    EXPECT_EQ("MS Shell Dlg", Utf8(t.face));
    std::vector<ControlRow> rows = ControlsOf(d.id);
    // Must come before the loop, which uses one index for both vectors. An extra or missing
    // control ends the test here instead of producing a mismatch for each later row.
    ASSERT_EQ(rows.size(), t.items.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      const ControlRow& row = rows[i];
      const TemplateItem& item = t.items[i];
      SCOPED_TRACE("control " + std::to_string(row.id) + " (row " + std::to_string(i) + ")");
      EXPECT_EQ(row.id, item.id);
      EXPECT_TRUE(SameClass(item.cls, ClassOf(row.kind))) << Utf8(item.cls);
      EXPECT_EQ(row.x, item.x);
      EXPECT_EQ(row.y, item.y);
      EXPECT_EQ(row.cx, item.cx);
      EXPECT_EQ(row.cy, item.cy);
      // -1 falls back to the kind's style, while an explicit 0 would be taken as it is.
      int style = row.style >= 0 ? row.style : DefaultStyle(row.kind);
      // Only the low word belongs to the control class. The general window bits in the high word
      // are covered by the two checks below.
      EXPECT_EQ(style, static_cast<int>(item.style & 0xFFFF));
      EXPECT_TRUE(item.style & WS_CHILD);
      EXPECT_EQ(row.visible, (item.style & WS_VISIBLE) != 0);
      // A picture control stores the number of its bitmap where others store a text, so exactly
      // one of the two forms is right for each kind.
      if (row.kind == kBitmap) {
        EXPECT_EQ(row.bitmap, item.text_ordinal);
      } else {
        // A text field holding a number would give an empty string, which could pass for an empty
        // text. This check rules that out.
        EXPECT_EQ(-1, item.text_ordinal);
        ExpectText(row, item.text);
      }
    }
  }
}

// Opens each template as a real window and compares the live controls with the same rows. It
// covers what the stored data cannot show: that the classes exist, that pictures load, and how
// controls resize themselves.
TEST_F(ResDialogTest, EveryTemplateOpensWithItsControlsInPlace) {
  for (const DialogRow& d : kDialogs) {
    SCOPED_TRACE("dialog " + std::to_string(d.id));
    HWND dlg = Open(d.id);
    ASSERT_NE(nullptr, dlg) << "error " << GetLastError();
    // The templates lack WS_VISIBLE, and nothing here shows the window, so the run puts no dialogs
    // on the screen.
    EXPECT_FALSE(GetWindowLongW(dlg, GWL_STYLE) & WS_VISIBLE);
    // GA_PARENT gives the true parent and never the owner. For a popup it is the desktop window,
    // so the comparison is true just for child templates, and both sides have to agree.
    EXPECT_EQ(IsChildTemplate(d), GetAncestor(dlg, GA_PARENT) == owner_);
    std::vector<ControlRow> rows = ControlsOf(d.id);
    std::vector<HWND> children;
    // Children are created in template order and each goes to the bottom of the stack, so walking
    // from the top child downwards gives the order of the rows.
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
    // Guards the shared index below, including children[i - 1] in the up-down branch.
    ASSERT_EQ(rows.size(), children.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      const ControlRow& row = rows[i];
      HWND c = children[i];
      SCOPED_TRACE("control " + std::to_string(row.id) + " (row " + std::to_string(i) + ")");
      EXPECT_EQ(row.id, GetDlgCtrlID(c));
      EXPECT_TRUE(SameClass(ClassName(c), ClassOf(row.kind))) << Utf8(ClassName(c));
      LONG style = GetWindowLongW(c, GWL_STYLE);
      // The same rule as for the stored template. Checking it on the live window shows whether the
      // control has kept the style it was created with.
      int expected_style = row.style >= 0 ? row.style : DefaultStyle(row.kind);
      EXPECT_EQ(expected_style, static_cast<int>(style & 0xFFFF));
      EXPECT_TRUE(style & WS_CHILD);
      EXPECT_EQ(row.visible, (style & WS_VISIBLE) != 0);
      // A picture has no text to compare. The birthday note is tested on the stored template only;
      // its live text is left alone.
      if (row.kind != kBitmap && row.text != kBirthdayNote) ExpectText(row, WindowText(c));

      RECT want = DialogRect(dlg, row.x, row.y, row.cx, row.cy);
      RECT got = ChildRect(dlg, c);
      // Left and top hold for every kind except the up-down, which leaves its listed place to sit
      // on its edit field.
      if (row.kind != kUpDown) {
        EXPECT_EQ(want.left, got.left);
        EXPECT_EQ(want.top, got.top);
      }
      if (row.kind == kCombo) {
        // The listed height is that of the open list.
        EXPECT_EQ(want.right, got.right);
      } else if (row.kind == kBitmap) {
        // A picture control takes the size of its picture.
        HBITMAP bmp = reinterpret_cast<HBITMAP>(SendMessageW(c, STM_GETIMAGE, IMAGE_BITMAP, 0));
        ASSERT_NE(nullptr, bmp);
        BITMAP bm = {};
        GetObjectW(bmp, sizeof(bm), &bm);
        EXPECT_EQ(bm.bmWidth, got.right - got.left);
        EXPECT_EQ(bm.bmHeight, got.bottom - got.top);
      } else if (row.kind == kUpDown) {
        // Moved onto the edit field before it: at the right end of the
        // edit's listed width (overlapping its border by up to 2 pixels),
        // as high as the edit.
        ASSERT_GT(i, 0u);
        // A table with the up-down in the wrong place stops here, before its neighbour is measured
        // as if it were an edit field.
        ASSERT_EQ(kEdit, rows[i - 1].kind);
        // The up-down is asked which control it serves. It picks the one before it in the child
        // order, so a control inserted between the two in the template would be taken instead.
        HWND buddy = reinterpret_cast<HWND>(SendMessageW(c, UDM_GETBUDDY, 0, 0));
        EXPECT_EQ(children[i - 1], buddy);
        // b is the edit as it stands now, already narrowed; listed is the width it had in the
        // template. The up-down must end where the listed width ended and begin where the narrowed
        // edit ends, each with 2 pixels of tolerance, so that together they fill the original
        // field.
        RECT b = ChildRect(dlg, children[i - 1]);
        RECT listed = DialogRect(dlg, rows[i - 1].x, rows[i - 1].y, rows[i - 1].cx, rows[i - 1].cy);
        EXPECT_LE(got.right, listed.right);
        EXPECT_GE(got.right, listed.right - 2);
        EXPECT_EQ(b.top, got.top);
        EXPECT_EQ(b.bottom, got.bottom);
        EXPECT_LE(got.left, b.right);
        EXPECT_GE(got.left, b.right - 2);
      } else if (i + 1 < rows.size() && rows[i + 1].kind == kUpDown) {
        // The edit field gives up the up-down's width.
        EXPECT_EQ(want.bottom, got.bottom);
        // Strictly less: an edit that kept its full width would mean the up-down did not attach.
        // The exact width is not fixed here, as the checks on the up-down itself already bound it.
        EXPECT_LT(got.right, want.right);
      } else {
        EXPECT_EQ(want.right, got.right);
        EXPECT_EQ(want.bottom, got.bottom);
      }
    }
    // Closed before the next round, so at most one of these dialogs exists at a time.
    DestroyWindow(dlg);
  }
}

// The main-area pages are embedded in another window, so beyond matching their rows they must have
// no frame parts of their own that take space, and the list on the left must sit at the same spot
// on each.
TEST_F(ResDialogTest, PagesAreChildWindowsWithoutCaptionAndNavigationList) {
  for (int id : kPages) {
    SCOPED_TRACE("page " + std::to_string(id));
    HWND page = Open(id);
    ASSERT_NE(nullptr, page);
    LONG style = GetWindowLongW(page, GWL_STYLE);
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_FALSE(style & WS_POPUP);
    // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME. The pages do have a border, so
    // the masked value is not zero; only both bits together make a caption. The comparison is
    // therefore with the full mask and not with 0.
    EXPECT_NE(static_cast<LONG>(WS_CAPTION), style & WS_CAPTION);
    // GetParent would also return the owner of a popup, so this says little without the WS_CHILD
    // check above.
    EXPECT_EQ(owner_, GetParent(page));
    EXPECT_EQ("", Utf8(WindowText(page)));
    // The whole page lies inside its client area: nothing is taken by a caption.
    RECT window, client;
    GetWindowRect(page, &window);
    GetClientRect(page, &client);
    // The client rectangle starts at 0, so its bottom is its height. The difference may be a thin
    // border at top and bottom; a caption would add far more.
    EXPECT_LE((window.bottom - window.top) - client.bottom, 2 * GetSystemMetrics(SM_CYBORDER));
    HWND nav = GetDlgItem(page, 1022);
    ASSERT_NE(nullptr, nav);
    EXPECT_TRUE(SameClass(ClassName(nav), L"SysListView32"));
    // Written out instead of taken from the rows, so the pages are held to one common position
    // even if a template and its row were changed together.
    RECT want = DialogRect(page, 7, 7, 75, 276);
    RECT got = ChildRect(page, nav);
    EXPECT_EQ(want.left, got.left);
    EXPECT_EQ(want.top, got.top);
    EXPECT_EQ(want.right, got.right);
    EXPECT_EQ(want.bottom, got.bottom);
    DestroyWindow(page);
  }
}

// ---------------------------------------------------------------------------
// Fixed drop-down items

TEST_F(ResDialogTest, DropDownsHoldTheirFixedItemsInOrder) {
  // One combo box and the complete list it must hold. An empty list is an expectation too: the
  // combo has to open without entries.
  struct Case {
    int dialog, control;
    std::vector<std::wstring> items;
  };
  const Case cases[] = {
      {133, 1030, {L"Normaler Tagestermin", L"Termin für ganzen Tag", L"Termin über mehrere Tage"}},
      {133, 1011, {}},
      {155, 1030, {L"Geburtstag", L"Hochzeitstag", L"Anderer Anlass"}},
      {170, 1712, {L"Täglich", L"Wöchentlich", L"Monatlich", L"Jährlich"}},
      {170, 1732, {L"1.", L"2.", L"3.", L"4.", L"5.", L"letzten"}},
      {170, 1733, {L"Montag", L"Dienstag", L"Mittwoch", L"Donnerstag", L"Freitag", L"Samstag", L"Sonntag"}},
      {162, 1078, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("dialog " + std::to_string(c.dialog) + " control " + std::to_string(c.control));
    // Needs ItemsProc; with the default procedure the combos would stay empty, because the items
    // are not part of the template.
    HWND dlg = Open(c.dialog, ItemsProc);
    ASSERT_NE(nullptr, dlg);
    HWND combo = GetDlgItem(dlg, c.control);
    ASSERT_NE(nullptr, combo);
    // An exact count, so surplus entries are noticed and the indices used below exist.
    ASSERT_EQ(static_cast<LRESULT>(c.items.size()), SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (size_t i = 0; i < c.items.size(); ++i) {
      wchar_t buf[64] = {};
      // CB_GETLBTEXT takes no buffer size, so the length has to be checked first. It excludes the
      // NUL, which is why 64 itself is already too long for the 64 characters of buf.
      ASSERT_LT(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0), 64);
      SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buf));
      EXPECT_EQ(Utf8(c.items[i]), Utf8(buf));
    }
    DestroyWindow(dlg);
  }
  // Only these three dialogs carry items.
  for (const DialogRow& d : kDialogs) {
    // Dialog 162 is not skipped although it appears in the cases above: its combo is expected
    // empty there, and here its item list must be empty as well.
    if (d.id == 133 || d.id == 155 || d.id == 170) continue;
    EXPECT_TRUE(LoadDialogItems(Module(), d.id, RT_LUMIDAR_DLGITEMS).empty()) << d.id;
  }
}

// Feeds raw bytes to the parser without any resource or window. As the cases show, an item is a
// two-byte control number, low byte first, then UTF-8 text ending in NUL; a number of 0 ends the
// list. The list must have that end mark even if it holds no items.
TEST(ResDialogItemsTest, DamagedItemDataIsRejected) {
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    bool ok;
    // How many items the vector holds afterwards, also when the data is rejected. In "no end mark"
    // the one complete item is kept although the result is false, so a caller has to look at the
    // result and not at the vector.
    size_t items;
  };
  // Both items of the second case carry the number 0x0416: repeated numbers are separate items and
  // are not merged, which is how one combo box gets several entries.
  const Case cases[] = {
      {"empty list", {0, 0}, true, 0},
      {"two items", {0x16, 0x04, 'a', 0, 0x16, 0x04, 0xC3, 0xBC, 0, 0, 0}, true, 2},
      {"no end mark", {0x16, 0x04, 'a', 0}, false, 1},
      {"text without NUL", {0x16, 0x04, 'a', 'b'}, false, 0},
      {"half a control number", {0x16}, false, 0},
      {"not UTF-8", {0x16, 0x04, 0xFF, 'x', 0, 0, 0}, false, 0},
      {"nothing at all", {}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New for each case, so the count belongs to that case alone.
    std::vector<DialogItem> items;
    EXPECT_EQ(c.ok, ParseDialogItems(c.bytes.data(), c.bytes.size(), items));
    EXPECT_EQ(c.items, items.size());
  }
  std::vector<DialogItem> items;
  // Checks the decoded values, where the table only counts. 0x16, 0x04 is 0x0416, or 1046, and
  // 0x17, 0x04 is 1047. The two bytes 0xC3, 0xBC are one character in UTF-8, U+00FC, so the second
  // text has length 1.
  const unsigned char two[] = {0x16, 0x04, 'a', 0, 0x17, 0x04, 0xC3, 0xBC, 0, 0, 0};
  ASSERT_TRUE(ParseDialogItems(two, sizeof(two), items));
  ASSERT_EQ(2u, items.size());
  EXPECT_EQ(1046, items[0].control);
  EXPECT_EQ(L"a", items[0].text);
  EXPECT_EQ(1047, items[1].control);
  EXPECT_EQ(L"\u00fc", items[1].text);
}

}  // namespace
