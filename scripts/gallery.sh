#!/bin/bash
# Pictures of every dialog template and of the drawn bitmaps, as PNG files.
# Runs res_gallery under Wine on a virtual desktop (real window frames) and
# converts what it saves with ImageMagick.
#
# Usage: res/gallery.sh [BUILD_DIR] [OUTDIR]
#   BUILD_DIR  a Windows x86_64 build tree (default build/win64)
#   OUTDIR     where the PNG files go (default BUILD_DIR/gallery)
set -e
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$(realpath -m "${1:-$ROOT/build/win64}")"
OUT="$(realpath -m "${2:-$BUILD/gallery}")"

ninja -C "$BUILD" res_gallery >/dev/null
rm -rf "$OUT/bmp" "$OUT"/dialog_*.png
mkdir -p "$OUT/bmp"
WINOUT="Z:$(echo "$OUT/bmp" | tr / '\\')"
"$ROOT/scripts/wine-run.sh" explorer /desktop=gallery,1280x800 "$BUILD/bin/res_gallery.exe" "$WINOUT"
# On an existing desktop the start returns at once; the gallery writes
# fertig.txt (its failure count) when it is through.
for _ in $(seq 1 600); do
  [ -f "$OUT/bmp/fertig.txt" ] && break
  sleep 0.2
done
if [ "$(cat "$OUT/bmp/fertig.txt" 2>/dev/null)" != "0" ]; then
  echo "res_gallery failed or did not finish" >&2
  exit 1
fi

for f in "$OUT"/bmp/dialog_*.bmp; do
  convert "$f" "$OUT/$(basename "${f%.bmp}").png"
done
# The pictures themselves, four times enlarged.
mkdir -p "$OUT/bilder"
for f in "$BUILD"/res/*.bmp; do
  convert "$f" -scale 400% "$OUT/bilder/$(basename "${f%.bmp}").png"
done
convert "$BUILD/res/lumidar.ico[1]" -scale 400% "$OUT/bilder/lumidar_32.png"
convert "$BUILD/res/hand.cur" -scale 400% "$OUT/bilder/hand.png"
rm -rf "$OUT/bmp"
echo "$(ls "$OUT"/dialog_*.png | wc -l) dialog pictures in $OUT"
