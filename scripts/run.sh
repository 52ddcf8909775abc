#!/bin/bash
# Sets up what is missing, builds the Windows program and starts it under
# Wine (virtual desktop, German locale) on the base folder LUMIDAR_BASE
# (default ~/Lumidar), whose "daten" folder is prepared on first use.
# Without an X display the program runs on a private Xvfb display and a
# screenshot is saved so the user can see it.
set -e
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/scripts/setup.sh"
"$ROOT/scripts/build.sh" win64
source "$ROOT/scripts/wine-env.sh"
BASE="${LUMIDAR_BASE:-$HOME/Lumidar}"
mkdir -p "$BASE/daten"
BIN="$ROOT/build/win64/Lumidar"

source "$ROOT/scripts/xvfb.sh"
if [ -z "$DISPLAY" ]; then
  HEADLESS=1
  lumidar_xvfb_start 77 1280x800x24
  trap lumidar_xvfb_stop EXIT
fi
"$ROOT/scripts/wine-run.sh" wineboot -i >/dev/null 2>&1 || true

cd "$BASE"
"$LUMIDAR_WINE" explorer /desktop=lumidar,1280x800 "$BIN/lumidar.exe" &
PROG=$!
if [ -n "$HEADLESS" ]; then
  SHOT="${LUMIDAR_SHOT:-$BASE/lumidar-bildschirm.png}"
  sleep "${LUMIDAR_SHOT_DELAY:-8}"
  import -display "$DISPLAY" -window root "$SHOT"
  echo "Kein Bildschirm vorhanden: das Programm läuft auf dem virtuellen Bildschirm $DISPLAY."
  echo "Bildschirmfoto: $SHOT (beenden mit Strg+C)"
fi
wait $PROG
