#!/bin/bash
# Runs every fuzz target of the fuzz build (scripts/build.sh fuzz) for a
# bounded time, starting from its seed corpus. Fails when a target finds a
# fault; the input that shows it is left in build/fuzz/findings/.
#   FUZZ_SECONDS  seconds per target (default 20)
#   FUZZ_TARGETS  names to run, e.g. "markup ini" (default: all)
set -u
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build/fuzz"
SECONDS_EACH="${FUZZ_SECONDS:-20}"
if ! ls "$BUILD"/bin/fuzz_* >/dev/null 2>&1; then
  echo "Keine Fuzz-Programme in $BUILD/bin: zuerst scripts/build.sh fuzz" >&2
  exit 2
fi
# The seeds are copied into the build folder; what the fuzzer adds stays there
# and the repository stays clean.
python3 "$ROOT/fuzz/make_corpus.py" "$BUILD/corpus-seed" || exit 2
mkdir -p "$BUILD/findings"
# The file-reading targets work below this folder, also when a fault ends
# them early.
LUMIDAR_FUZZ_TMP="$(mktemp -d "$( [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/lumidar-fuzz.XXXXXX")" || exit 2
export LUMIDAR_FUZZ_TMP
trap 'rm -rf "$LUMIDAR_FUZZ_TMP"' EXIT
status=0
targets="${FUZZ_TARGETS:-$(cd "$BUILD/bin" && ls fuzz_* | sed 's/^fuzz_//')}"
for name in $targets; do
  bin="$BUILD/bin/fuzz_$name"
  corpus="$BUILD/corpus/$name"
  mkdir -p "$corpus"
  cp -n "$ROOT/fuzz/corpus/$name/"* "$BUILD/corpus-seed/$name/"* "$corpus/" 2>/dev/null || true
  log="$BUILD/findings/$name.log"
  if "$bin" -max_total_time="$SECONDS_EACH" -rss_limit_mb=2048 -timeout=10 -print_final_stats=0 \
       -artifact_prefix="$BUILD/findings/$name-" "$corpus" >"$log" 2>&1; then
    echo "fuzz_$name: $(grep -m1 -o 'Done [0-9]* runs' "$log" || echo fertig) in ${SECONDS_EACH} s, kein Fehler"
  else
    echo "fuzz_$name: FEHLER gefunden (Eingabe und Protokoll in $BUILD/findings/)" >&2
    grep -E 'property broken|ERROR|runtime error|SUMMARY' "$log" | head -5 >&2
    status=1
  fi
done
exit $status
