#!/bin/bash
# Prints a list on the default printer of Wine (the CUPS queue "PDF") with
# the program's printing and checks the PDF that arrives: two pages, the
# page numbers, the umlauts. Leaves pictures of the pages in
# build/win64/pdf-check. Exit 77 (skipped) only when there is no print queue.
#   check_pdf.sh path/to/gui_tests.exe
set -u
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
EXE="$1"
OUT="$("$ROOT/scripts/print-queue.sh" 2>/dev/null | tail -n 1)"
if ! lpstat -p PDF >/dev/null 2>&1; then
  echo "ÜBERSPRUNGEN: keine Druckwarteschlange (scripts/print-queue.sh als root ausführen)."
  exit 77
fi
if [ -z "$OUT" ]; then
  echo "FEHLER: die Warteschlange PDF besteht, aber scripts/print-queue.sh scheitert."
  exit 1
fi
token="lumidar$(date +%s%N)"
export LUMIDAR_PDF_TOKEN="$token"
log="$(mktemp)"
"$ROOT/scripts/wine-run.sh" "$EXE" --gtest_filter='PdfPrint.*' >"$log" 2>&1
status=$?
cat "$log"
if [ $status -ne 0 ] || grep -q 'SKIPPED \]' "$log"; then
  echo "FEHLER: der Druck unter Wine ist nicht gelaufen (Wine sieht keinen Drucker?)"
  rm -f "$log"
  exit 1
fi
rm -f "$log"

# The spooler works on its own time.
pdf=""
for _ in $(seq 120); do
  pdf="$(find "$OUT" -name "*${token}*.pdf" 2>/dev/null | head -n 1)"
  if [ -n "$pdf" ] && pdfinfo "$pdf" >/dev/null 2>&1; then break; fi
  pdf=""
  sleep 0.5
done
if [ -z "$pdf" ]; then
  echo "FEHLER: kein PDF mit $token in $OUT"
  lpstat -W all -o 2>/dev/null | tail -n 5
  exit 1
fi
echo "PDF: $pdf"
fail=0
pages="$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')"
[ "$pages" = 2 ] || { echo "FEHLER: $pages Seiten statt 2"; fail=1; }
text="$(pdftotext -layout "$pdf" -)"
for want in "Seite 1/2" "Seite 2/2" "Drucktest $token" "Grüße an Müßig" "Äpfel und Öl für Jörg" "Fällig" "24.12.2026"; do
  grep -qF "$want" <<<"$text" || { echo "FEHLER: \"$want\" fehlt im PDF"; fail=1; }
done
grep -qF "Seite 3/" <<<"$text" && { echo "FEHLER: eine dritte Seite"; fail=1; }
shots="$ROOT/build/win64/pdf-check"
rm -rf "$shots" && mkdir -p "$shots"
pdftoppm -png -r 60 "$pdf" "$shots/seite"
cp "$pdf" "$shots/"
# Old test prints go; the newest stays beside its pictures.
find "$OUT" -name '*Drucktest*' -mmin +60 -delete 2>/dev/null
[ $fail = 0 ] && echo "PDF geprüft: 2 Seiten, Seitenzahlen und Umlaute da; Bilder in $shots"
exit $fail
