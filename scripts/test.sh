#!/bin/bash
# Sets up what is missing, builds everything and runs every test: natively,
# natively with sanitizers, and the Windows build under 64-bit Wine. The
# 32-bit Windows build is compiled and linked. The installer and the zip are
# made after the build (scripts/package.sh). Last, the parsers are fuzzed.
set -e
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/scripts/setup.sh"
# The printing tests print on a CUPS PDF queue.
"$ROOT/scripts/print-queue.sh" >/dev/null || echo "Keine Druckwarteschlange: die Drucktests werden übersprungen."
start=$(date +%s)
"$ROOT/scripts/build.sh" native asan win64 win32
status=0
# One display for every Windows test, ended by this script.
source "$ROOT/scripts/xvfb.sh"
lumidar_xvfb_start "${LUMIDAR_XNUM:-93}"
trap lumidar_xvfb_stop EXIT
# Wine's prefix and its desktop process are up before the first test.
"$ROOT/scripts/wine-run.sh" cmd /c exit >/dev/null 2>&1 || true
# Installer, zip and handbook (with its pictures) into build/dist; the
# package tests of the win64 build check them.
echo "== Pakete"
"$ROOT/scripts/package.sh" || status=1
# The native tests also append to a file together with the Windows build
# running under Wine.
export LUMIDAR_WINE_PEER="$ROOT/build/win64/bin/core_tests.exe"
export LUMIDAR_WINE_RUN="$ROOT/scripts/wine-run.sh"
for b in native asan win64; do
  echo "== Tests: $b"
  ctest --test-dir "$ROOT/build/$b" --output-on-failure -j "${JOBS:-$(nproc)}" || status=1
done
source "$ROOT/scripts/wine-env.sh"
wineserver -k >/dev/null 2>&1 || true
# Every parser under the fuzzer for a bounded time (FUZZ_SECONDS each).
echo "== Fuzzing"
{ "$ROOT/scripts/build.sh" fuzz && "$ROOT/scripts/fuzz.sh"; } || status=1
echo "== Dauer: $(( $(date +%s) - start )) s"
exit $status
