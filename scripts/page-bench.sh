#!/bin/bash
# Times the program's pages under Wine: start-up, opening each page and
# stepping it, from the command to the finished paint (bench/page_bench.cpp).
#   scripts/page-bench.sh [runs]      (15 runs by default)
# Builds the benchmark in build/win64 first; the display comes from
# LUMIDAR_XNUM (scripts/xvfb.sh).
set -e
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/xvfb.sh"
if [ ! -f "$ROOT/build/win64/build.ninja" ]; then
  cmake -Wno-dev -S "$ROOT" -B "$ROOT/build/win64" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-x86_64.cmake" >/dev/null
fi
cmake --build "$ROOT/build/win64" --target page_bench >/dev/null
lumidar_xvfb_start
trap lumidar_xvfb_stop EXIT
"$ROOT/scripts/wine-run.sh" "$ROOT/build/win64/bin/page_bench.exe" "$@"
