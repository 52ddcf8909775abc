#!/bin/bash
# Makes what a Windows user downloads, into build/dist/:
#   Lumidar-<version>-Setup.exe  the installer (NSIS, 64-bit, per user)
#   Lumidar-<version>.zip        the program folder with an empty "daten"
#   Lumidar/                     that folder unpacked (what both ship)
# from the win64 build, with the handbook turned from docs/handbuch/*.md
# into handbuch/index.htm. Its pictures are taken from the real program
# under Wine (handbook_pictures.exe), once per build of the program: they
# are taken again only when the program or the picture program is newer.
# Run after scripts/build.sh win64; scripts/test.sh does.
set -e
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build/win64"
DIST="$ROOT/build/dist"
VERSION="$(sed -n 's/^#define LUMIDAR_VERSION "\(.*\)"$/\1/p' "$BUILD/res/lumidar_version.h")"
[ -n "$VERSION" ] || { echo "Keine Versionsnummer in $BUILD/res/lumidar_version.h" >&2; exit 1; }
ninja -C "$BUILD" lumidar_dist handbook_pictures >/dev/null

# The pictures, as PNG files.
PICS="$BUILD/handbuch-bilder"
STAMP="$PICS/fertig"
if [ ! -f "$STAMP" ] || [ "$BUILD/bin/lumidar.exe" -nt "$STAMP" ] || [ "$BUILD/bin/handbook_pictures.exe" -nt "$STAMP" ]; then
  rm -rf "$PICS"
  mkdir -p "$PICS/bmp"
  source "$ROOT/scripts/xvfb.sh"
  lumidar_xvfb_start
  LUMIDAR_SHOT_DIR="Z:$(echo "$PICS/bmp" | tr / '\\')" "$ROOT/scripts/wine-run.sh" \
    "$BUILD/bin/handbook_pictures.exe" >"$PICS/protokoll.txt" 2>&1 || {
    cat "$PICS/protokoll.txt" >&2
    echo "Die Bilder des Handbuchs konnten nicht aufgenommen werden." >&2
    exit 1
  }
  for f in "$PICS"/bmp/*.bmp; do
    convert "$f" "$PICS/$(basename "${f%.bmp}").png"
  done
  rm -rf "$PICS/bmp"
  touch "$STAMP"
fi

# The program folder both ship.
rm -rf "$DIST"
PROGRAM="$DIST/Lumidar"
mkdir -p "$PROGRAM/daten"
cp "$BUILD/Lumidar/lumidar.exe" "$BUILD/Lumidar/lumidar-cli.exe" "$BUILD/Lumidar/plexoro.dll" \
  "$BUILD/Lumidar/morvadel.dll" "$PROGRAM/"
/usr/bin/python3 "$ROOT/packaging/make_handbook.py" "$ROOT/docs/handbuch" "$PICS" "$PROGRAM/handbuch" "$VERSION"
# Windows line ends for Notepad.
sed "s/@VERSION@/$VERSION/g; s/\$/\r/" "$ROOT/packaging/LIESMICH.txt" >"$PROGRAM/LIESMICH.txt"

makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$VERSION" -DPROGRAM="$PROGRAM" -DICON="$BUILD/res/lumidar.ico" \
  -DOUTFILE="$DIST/Lumidar-$VERSION-Setup.exe" "$ROOT/packaging/lumidar.nsi"
(cd "$DIST" && zip -q -r -X "Lumidar-$VERSION.zip" Lumidar)
for f in "$DIST/Lumidar-$VERSION-Setup.exe" "$DIST/Lumidar-$VERSION.zip"; do
  echo "$(basename "$f"): $(( ($(stat -c %s "$f") + 1023) / 1024 )) kB"
done
