#!/bin/bash
# Runs a Windows program of the build under 64-bit Wine (CTest's emulator).
set -e
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
# Run by itself (not from test.sh or run.sh), it leaves the display it
# started for the next run.
lumidar_xvfb_start
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  "$LUMIDAR_WINE" wineboot -i >/dev/null 2>&1 || true
  # Without a window manager Wine waits for one whenever a managed window
  # goes away; the tests' windows need none.
  "$LUMIDAR_WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || true
  wineserver -w || true
fi
# Wine's own Marlett (caption buttons), Tahoma and MS Sans Serif; without
# them in the prefix the caption buttons show letters.
if [ -d /usr/share/wine/fonts ] && [ ! -f "$WINEPREFIX/drive_c/windows/Fonts/marlett.ttf" ]; then
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
fi
exec "$LUMIDAR_WINE" "$@"
