#!/bin/bash
# What a Windows user downloads, used as a user would under 64-bit Wine, in a
# Wine prefix and home folder of its own:
#   1. the installer with /S /AUTOSTART: files, shortcuts, uninstall entry;
#      the autostart shortcut starts the program hidden in the tray;
#   2. the start-menu shortcut starts it on the day page, with no error box,
#      working in the program folder;
#   3. an appointment added with the companion survives an installation over
#      the running program, this time through the installer's pages;
#   4. the silent uninstall ends the program and leaves "daten";
#   5. the zip unpacked into a fresh folder starts the same way, and
#      "Hilfe > Handbuch" opens its handbook in the registered browser and,
#      without one, in the handler of .htm files.
# Usage: package_test.sh DIST_DIR VERSION OPEN_RECORDER_EXE

DIST="$1"
VERSION="$2"
RECORDER="$3"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
SETUP="$DIST/Lumidar-$VERSION-Setup.exe"
ZIP="$DIST/Lumidar-$VERSION.zip"
for f in "$SETUP" "$ZIP"; do
  [ -f "$f" ] || { echo "FEHLT: $f (scripts/package.sh macht es)"; exit 1; }
done

WORK="$ROOT/build/package-test"
rm -rf "$WORK"
mkdir -p "$WORK/home" "$WORK/bilder"
export HOME="$WORK/home"
export WINEPREFIX="$WORK/prefix"
# No menu entries in the Linux desktop for the shortcuts the installer makes.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
source "$ROOT/scripts/wine-env.sh"
source "$ROOT/scripts/xvfb.sh"
lumidar_xvfb_start
RUN="$ROOT/scripts/wine-run.sh"

failures=0
check() {  # check "what" command...
  local what="$1"
  shift
  if "$@"; then
    echo "ok    $what"
  else
    echo "FEHLER $what"
    failures=$((failures + 1))
  fi
}
wait_for() {  # wait_for SECONDS command...: true once the command is
  local until=$(( $(date +%s) + $1 ))
  shift
  until "$@"; do
    [ "$(date +%s)" -ge "$until" ] && return 1
    sleep 0.3
  done
}
finish() {
  wineserver -k >/dev/null 2>&1 || true
  echo "$failures Fehler"
  [ "$failures" = 0 ] && exit 0
  exit 1
}
win() { echo "Z:$(echo "$1" | tr / '\\')"; }

# The program's frame: its name (string 128) and the title of page 1.
FRAME_TITLE="Vivazuzoridod - Lumidar"
frame_visible() { xdotool search --onlyvisible --name "^$FRAME_TITLE\$" >/dev/null 2>&1; }
frame_exists() { xdotool search --name "^Vivazuzoridod( - .*)?\$" >/dev/null 2>&1; }
frame_gone() { ! frame_exists; }
# Every visible top-level window with a name other than the frame: an error
# box would be one.
other_windows() {
  local id name
  for id in $(xdotool search --onlyvisible --maxdepth 1 --name '.+' 2>/dev/null); do
    name="$(xdotool getwindowname "$id" 2>/dev/null)"
    # Wine shows the notification area in a window of its own.
    [ "$name" = "$FRAME_TITLE" ] || [ "$name" = "Wine System Tray" ] || echo "$name"
  done
}
no_other_window() {
  local others
  others="$(other_windows)"
  [ -z "$others" ] || { echo "  sichtbar: $others"; return 1; }
}
shot() { import -display "$DISPLAY" -window root "$WORK/bilder/$1.png" 2>/dev/null || true; }

# A fresh prefix; the program is not installed.
"$RUN" wineboot -i >/dev/null 2>&1
wineserver -w
USERDIR="$(ls "$WINEPREFIX/drive_c/users" | grep -v '^Public$' | head -1)"
U="$WINEPREFIX/drive_c/users/$USERDIR"
INST="$U/AppData/Local/Programs/Lumidar"
MENU="$U/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
DESKTOP_LNK="$U/Desktop/Lumidar.lnk"
KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lumidar'
reg_value() { "$LUMIDAR_WINE" reg query "$KEY" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"; }
has_key() { "$LUMIDAR_WINE" reg query "$KEY" >/dev/null 2>&1; }
companion() { "$LUMIDAR_WINE" "$(win "$INST/lumidar-cli.exe")" --base "$(win "$INST")" "$@" 2>/dev/null | tr -d '\r'; }

echo "== 1. Stille Installation mit Autostart"
"$LUMIDAR_WINE" "$(win "$SETUP")" /S /AUTOSTART
check "Installer endet mit 0" [ $? = 0 ]
# Wine spells the folder "StartUp".
STARTUP_LNK="$MENU/$(ls "$MENU" 2>/dev/null | grep -i '^startup$' | head -1)/Lumidar.lnk"
for f in lumidar.exe lumidar-cli.exe plexoro.dll morvadel.dll LIESMICH.txt handbuch/index.htm "Lumidar entfernen.exe"; do
  check "installiert: $f" [ -f "$INST/$f" ]
done
check "Ordner daten angelegt" [ -d "$INST/daten" ]
check "Startmenü: Lumidar" [ -f "$MENU/Lumidar/Lumidar.lnk" ]
check "Startmenü: Handbuch" [ -f "$MENU/Lumidar/Lumidar-Handbuch.lnk" ]
check "Desktop-Verknüpfung" [ -f "$DESKTOP_LNK" ]
check "Autostart-Verknüpfung" [ -f "$STARTUP_LNK" ]
check "Eintrag: Version $VERSION" [ "$(reg_value DisplayVersion)" = "$VERSION" ]
check "Eintrag: Name" [ "$(reg_value DisplayName)" = "Lumidar" ]
check "Eintrag: Herausgeber" [ -n "$(reg_value Publisher)" ]
check "Eintrag: Deinstallation" [ "$(reg_value UninstallString)" = "\"$(reg_value InstallLocation)\\Lumidar entfernen.exe\"" ]
check "Eintrag: Ort" [ "$(reg_value InstallLocation)" = 'C:\users\'"$USERDIR"'\AppData\Local\Programs\Lumidar' ]

# Started with Windows: hidden in the tray, then ended as the installer ends it.
"$LUMIDAR_WINE" start /unix "$STARTUP_LNK"
check "Autostart: Programm läuft" wait_for 30 frame_exists
sleep 2
check "Autostart: kein sichtbares Fenster" bash -c "! xdotool search --onlyvisible --name '^Vivazuzoridod' >/dev/null 2>&1"
(cd "$INST" && "$LUMIDAR_WINE" lumidar.exe /beenden)
check "/beenden beendet es" wait_for 30 frame_gone

echo "== 2. Start über das Startmenü"
"$LUMIDAR_WINE" start /unix "$MENU/Lumidar/Lumidar.lnk"
check "Tagesseite sichtbar" wait_for 30 frame_visible
sleep 2
check "keine Fehlermeldung" no_other_window
shot programm-installiert
check "arbeitet im Programmordner (daten/termin.dat)" [ -f "$INST/daten/termin.dat" ]

echo "== 3. Installation über das laufende Programm, durch die Seiten"
NUMBER="$(companion add 24.12.2030 --von 18:00 --bis 19:00 "Bescherung im Test")"
check "Termin mit dem Begleitprogramm angelegt" [ -n "$NUMBER" ]
"$LUMIDAR_WINE" "$(win "$SETUP")" &
SETUP_PID=$!
INSTALLER_TITLE="Lumidar $VERSION einrichten"
# The pages after the first add a blank to the caption.
installer() { xdotool search --onlyvisible --name "^$INSTALLER_TITLE" 2>/dev/null | head -1; }
installer_shown() { [ -n "$(installer)" ]; }
check "Installer-Fenster" wait_for 30 installer_shown
next_page() {  # next_page NAME: picture, then Enter on the default button
  sleep 1.5
  local id
  id="$(installer)"
  [ -n "$id" ] || return 1
  shot "installer-$1"
  xdotool windowfocus "$id" 2>/dev/null
  xdotool key --clearmodifiers Return
}
check "Seite Willkommen" next_page 1-willkommen
check "Seite Zielordner" next_page 2-zielordner
check "Seite Komponenten" next_page 3-komponenten
# Installing ends the running program first; the last page follows by itself.
check "laufendes Programm beendet" wait_for 60 frame_gone
# The files page has the focus on "Details anzeigen", which Enter only
# toggles; Enter until the last page's "Fertigstellen" ends the installer.
installer_running() { kill -0 "$SETUP_PID" 2>/dev/null; }
finish_installer() {
  # The last picture taken is the last page.
  local until=$(( $(date +%s) + 90 ))
  while installer_running; do
    [ "$(date +%s)" -ge "$until" ] && return 1
    next_page 4-fertig
  done
  return 0
}
check "Seite Fertig: Fertigstellen" finish_installer
if installer_running; then
  kill "$SETUP_PID"
else
  wait "$SETUP_PID"
  check "Installer endet mit 0" [ $? = 0 ]
fi
check "Fertig-Seite startet Lumidar" wait_for 30 frame_visible
check "Termin erhalten" bash -c "$(declare -f companion win); LUMIDAR_WINE='$LUMIDAR_WINE' INST='$INST'; companion agenda 24.12.2030 | grep -q 'Bescherung im Test'"
check "Autostart jetzt abgewählt" [ ! -f "$STARTUP_LNK" ]
check "Eintrag: Version $VERSION" [ "$(reg_value DisplayVersion)" = "$VERSION" ]

echo "== 4. Stille Deinstallation"
"$LUMIDAR_WINE" "$(win "$INST/Lumidar entfernen.exe")" /S
# The uninstaller hands over to a copy of itself and returns at once.
check "Programmdateien entfernt" wait_for 60 test ! -e "$INST/lumidar.exe"
check "Deinstallation fertig" wait_for 60 test ! -e "$INST/Lumidar entfernen.exe"
check "laufendes Programm beendet" wait_for 30 frame_gone
for f in lumidar-cli.exe plexoro.dll morvadel.dll LIESMICH.txt handbuch; do
  check "entfernt: $f" [ ! -e "$INST/$f" ]
done
check "Startmenü-Ordner entfernt" [ ! -e "$MENU/Lumidar" ]
check "Desktop-Verknüpfung entfernt" [ ! -e "$DESKTOP_LNK" ]
check "Eintrag entfernt" bash -c "! '$LUMIDAR_WINE' reg query '$KEY' >/dev/null 2>&1"
check "daten bleibt" [ -f "$INST/daten/termin.dat" ]
check "Termin in daten" bash -c "'$LUMIDAR_WINE' '$(win "$DIST/Lumidar/lumidar-cli.exe")' --base '$(win "$INST")' agenda 24.12.2030 2>/dev/null | grep -q 'Bescherung im Test'"

echo "== 5. Portable ZIP"
PORT="$WORK/portabel"
/usr/bin/python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$ZIP" "$PORT"
P="$PORT/Lumidar"
empty_folder() { [ -d "$1" ] && [ -z "$(ls -A "$1")" ]; }
check "ZIP: daten leer" empty_folder "$P/daten"
check "ZIP: LIESMICH.txt nennt $VERSION" grep -q "Lumidar $VERSION" "$P/LIESMICH.txt"
cp "$RECORDER" "$WORK/open_recorder.exe"
OPENED="$WORK/geoeffnet.txt"
export LUMIDAR_GEOEFFNET="$(win "$OPENED")"
start_portable() { (cd "$P" && "$LUMIDAR_WINE" lumidar.exe >/dev/null 2>&1 &); }
press_handbuch() {  # Alt+H, H: "Hilfe > Handbuch" from the keyboard
  local id
  id="$(xdotool search --onlyvisible --name "^$FRAME_TITLE\$" | head -1)"
  xdotool windowfocus "$id" 2>/dev/null
  xdotool key --clearmodifiers alt+h
  sleep 0.5
  xdotool key --clearmodifiers h
}
opened_handbook() { grep -qiF "$(win "$P/handbuch/index.htm")" "$OPENED" 2>/dev/null; }

APP_PATHS='HKLM\Software\Microsoft\Windows\CurrentVersion\App Paths\IEXPLORE.EXE'
"$LUMIDAR_WINE" reg add "$APP_PATHS" /ve /d "$(win "$WORK/open_recorder.exe")" /f >/dev/null 2>&1
start_portable
check "ZIP: Tagesseite sichtbar" wait_for 30 frame_visible
sleep 2
check "ZIP: keine Fehlermeldung" no_other_window
check "ZIP: arbeitet in seinem Ordner" [ -f "$P/daten/termin.dat" ]
press_handbuch
check "Handbuch im registrierten Browser" wait_for 20 opened_handbook
(cd "$P" && "$LUMIDAR_WINE" lumidar.exe /beenden)
check "ZIP: /beenden" wait_for 30 frame_gone

# No registered browser: the handler of .htm files opens it.
rm -f "$OPENED"
"$LUMIDAR_WINE" reg delete "$APP_PATHS" /f >/dev/null 2>&1
# Wine reads file types from HKEY_CLASSES_ROOT only.
"$LUMIDAR_WINE" reg add 'HKCR\.htm' /ve /d LumidarTestSeite /f >/dev/null 2>&1
"$LUMIDAR_WINE" reg add 'HKCR\LumidarTestSeite\shell\open\command' /ve \
  /d "\"$(win "$WORK/open_recorder.exe")\" \"%1\"" /f >/dev/null 2>&1
start_portable
check "ZIP: zweiter Start" wait_for 30 frame_visible
press_handbuch
check "Handbuch über die .htm-Zuordnung" wait_for 20 opened_handbook
(cd "$P" && "$LUMIDAR_WINE" lumidar.exe /beenden)
check "ZIP: /beenden" wait_for 30 frame_gone
finish
