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

if [ -z "$DISPLAY" ]; then
  export DISPLAY=:77
  Xvfb "$DISPLAY" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB=$!
  trap 'kill $XVFB 2>/dev/null || true' EXIT
  sleep 1
  HEADLESS=1
fi
"$ROOT/scripts/wine-run.sh" wineboot -i >/dev/null 2>&1 || true

cd "$BASE"
if [ -f "$BIN/lumidar.exe" ]; then
  "$LUMIDAR_WINE" explorer /desktop=lumidar,1280x800 "$BIN/lumidar.exe" &
  PROG=$!
else
  # The window program is not built yet: show what the companion sees.
  echo "Lumidar (Befehlszeile) in $BASE:"
  "$LUMIDAR_WINE" "$BIN/lumidar-cli.exe" --help || true
  "$LUMIDAR_WINE" "$BIN/lumidar-cli.exe" agenda "$(date +%d.%m.%Y)" || true
  exit 0
fi
if [ -n "$HEADLESS" ]; then
  SHOT="${LUMIDAR_SHOT:-$BASE/lumidar-bildschirm.png}"
  sleep "${LUMIDAR_SHOT_DELAY:-8}"
  import -display "$DISPLAY" -window root "$SHOT"
  echo "Kein Bildschirm vorhanden: das Programm läuft auf dem virtuellen Bildschirm $DISPLAY."
  echo "Bildschirmfoto: $SHOT (beenden mit Strg+C)"
fi
wait $PROG
