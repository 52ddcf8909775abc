#!/bin/bash
# Configures and builds one or more of the four builds:
#   native  Linux, optimised, with benchmarks
#   asan    Linux with AddressSanitizer and UndefinedBehaviorSanitizer
#   win64   Windows x86_64 (mingw-w64), tests run under Wine
#   win32   Windows i686, compiled and linked only
#   fuzz    Linux, clang, the libFuzzer targets of fuzz/ (scripts/fuzz.sh runs them)
set -e
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${JOBS:-$(nproc)}"
for b in "$@"; do
  case "$b" in
    native) args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMIDAR_BENCH=ON) ;;
    asan) args=(-DCMAKE_BUILD_TYPE=Debug -DLUMIDAR_SANITIZE=ON) ;;
    fuzz) args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang
      -DLUMIDAR_FUZZ=ON -DLUMIDAR_TESTS=OFF -DLUMIDAR_BENCH=OFF) ;;
    win64) args=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-x86_64.cmake") ;;
    win32) args=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-i686.cmake") ;;
    *) echo "Unbekannter Build: $b" >&2; exit 2 ;;
  esac
  cmake -Wno-dev -S "$ROOT" -B "$ROOT/build/$b" -G Ninja "${args[@]}" >/dev/null
  cmake --build "$ROOT/build/$b" -j "$JOBS"
done
