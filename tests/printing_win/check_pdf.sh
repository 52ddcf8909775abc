#!/bin/bash
# Prints a list, a day and a small month on the default printer of Wine (the
# CUPS queue "PDF") with the program's printing, then the week, month, year,
# task and special-day pages, and checks the PDF files that arrive: page
# counts, page numbers, titles, texts with umlauts, margins. Leaves
# pictures of the pages in build/win64/pdf-check. Exit 77 (skipped) only when there is no print queue.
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
# The pages print under their own document names; what is newer than this
# mark is this run's.
mark="$(mktemp)"
export LUMIDAR_PDF_TOKEN="$token"
log="$(mktemp)"
"$ROOT/scripts/wine-run.sh" "$EXE" --gtest_filter='PdfPrint.*:PdfPagesTest.*' >"$log" 2>&1
status=$?
cat "$log"
if [ $status -ne 0 ] || grep -q 'SKIPPED \]' "$log"; then
  echo "FEHLER: der Druck unter Wine ist nicht gelaufen (Wine sieht keinen Drucker?)"
  rm -f "$log"
  exit 1
fi
rm -f "$log"

# The spooler works on its own time. One PDF per document, named after it.
find_pdf() {
  local kind="$1" pdf=""
  for _ in $(seq 120); do
    pdf="$(find "$OUT" -name "*${kind}*${token}*.pdf" 2>/dev/null | head -n 1)"
    if [ -n "$pdf" ] && pdfinfo "$pdf" >/dev/null 2>&1; then
      echo "$pdf"
      return 0
    fi
    sleep 0.5
  done
  return 1
}

fail=0
shots="$ROOT/build/win64/pdf-check"

# margins KIND PDF: every page's ink keeps 25 points (about 9 mm) off the
# paper's edges; a printer that takes the whole sheet as printable cuts
# nothing then. Ghostscript's bbox device measures what is drawn.
margins() {
  local kind="$1" pdf="$2" size w h
  # Landscape pages are portrait sheets turned by 90 degrees.
  size="$(pdfinfo "$pdf" | awk '/^Page size:/ {w = $3; h = $5} /^Page rot:/ {r = $3}
                               END {if (r == 90 || r == 270) print h, w; else print w, h}')"
  w="${size% *}" h="${size#* }"
  local page=0 box
  while read -r box; do
    page=$((page + 1))
    if ! awk -v w="$w" -v h="$h" '{ exit !($2 >= 25 && $3 >= 25 && $4 <= w - 25 && $5 <= h - 25) }' <<<"$box"; then
      echo "FEHLER: $kind Seite $page reicht an den Papierrand: $box (Seite $w x $h)"
      fail=1
    fi
  done < <(gs -q -dBATCH -dNOPAUSE -sDEVICE=bbox "$pdf" 2>&1 | grep '^%%HiResBoundingBox')
  [ $page -gt 0 ] || { echo "FEHLER: $kind ohne Seiten für die Randprüfung"; fail=1; }
}
rm -rf "$shots" && mkdir -p "$shots"

# check KIND PAGES TEXT...: the document's page count and texts.
check() {
  local kind="$1" want_pages="$2"
  shift 2
  local pdf
  if ! pdf="$(find_pdf "$kind")"; then
    echo "FEHLER: kein PDF \"$kind\" mit $token in $OUT"
    lpstat -W all -o 2>/dev/null | tail -n 5
    fail=1
    return
  fi
  echo "PDF: $pdf"
  local pages text
  pages="$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')"
  [ "$pages" = "$want_pages" ] || { echo "FEHLER: $kind hat $pages Seiten statt $want_pages"; fail=1; }
  text="$(pdftotext -layout "$pdf" -)"
  for want in "$@"; do
    grep -qF "$want" <<<"$text" || { echo "FEHLER: \"$want\" fehlt im PDF $kind"; fail=1; }
  done
  margins "$kind" "$pdf"
  pdftoppm -png -r 60 "$pdf" "$shots/$kind"
  cp "$pdf" "$shots/"
}

check Drucktest 2 "Seite 1/2" "Seite 2/2" "Drucktest $token" "Grüße an Müßig" "Äpfel und Öl für Jörg" "Fällig" "24.12.2026"
if [ -n "$(find "$OUT" -name "*Drucktest*${token}*.pdf")" ] &&
   pdftotext -layout "$(find "$OUT" -name "*Drucktest*${token}*.pdf" | head -n 1)" - | grep -qF "Seite 3/"; then
  echo "FEHLER: eine dritte Seite"
  fail=1
fi
check Tagesdruck 1 "Tagesdruck $token" "Zahnarzt Dr. Müller" "Besprechung mit Jörg" "Heiligabend"
check Monatsdruck 1 "Dezember 2026" "24" "31"

# The week, month and year pages: "Termine" twice (week and month, told
# apart by their text) and "Vizoriraduvaz".
check_newer() {
  local kind="$1" pattern="$2" want_pages="$3"
  shift 3
  local pdf="" f
  for _ in $(seq 120); do
    for f in $(find "$OUT" -newer "$mark" -name "*${pattern}*.pdf" 2>/dev/null); do
      pdfinfo "$f" >/dev/null 2>&1 || continue
      if pdftotext -layout "$f" - | grep -qF "$1"; then pdf="$f"; break; fi
    done
    [ -n "$pdf" ] && break
    sleep 0.5
  done
  if [ -z "$pdf" ]; then
    echo "FEHLER: kein PDF $kind ($pattern, mit \"$1\") in $OUT"
    fail=1
    return
  fi
  echo "PDF: $pdf"
  local pages text
  pages="$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')"
  [ "$pages" = "$want_pages" ] || { echo "FEHLER: $kind hat $pages Seiten statt $want_pages"; fail=1; }
  text="$(pdftotext -layout "$pdf" -)"
  for want in "$@"; do
    grep -qF "$want" <<<"$text" || { echo "FEHLER: \"$want\" fehlt im PDF $kind"; fail=1; }
  done
  margins "$kind" "$pdf"
  pdftoppm -png -r 60 "$pdf" "$shots/$kind"
  cp "$pdf" "$shots/$kind.pdf"
}
# The first text tells the document apart: the week's day titles, the
# month's cell bands.
check_newer Woche Termine 1 "Montag, 14.12" "Sonntag, 20.12" "Weihnachtsfeier Büro" "Messe in Köln" "Zahnarzt Dr. Müller" \
  "51. Lumidarwoche – Montag, 14.12. bis Sonntag, 20.12.2026"
check_newer Monat Termine 1 "Mo. 30.11" "Dezember 2026" "Zahnarzt Dr. Müller" "Messe in Köln"
check_newer Jahr Vizoriraduvaz 1 "Januar" "Dezember"
# The task and special-day lists: a note typed on two lines prints with a
# visible separator.
check_newer Aufgaben Aufgabenliste 1 "Aufgabenliste am" "Weihnachtsbaum kaufen" "Bäume – Süßigkeiten" "Notiz"
check_newer Geburtstage Geburtstage 1 "Anna Müller" "Jörg und Eva" "Hochzeitstag"
rm -f "$mark"

# Old test prints go; the newest stay beside their pictures.
find "$OUT" \( -name '*Drucktest*' -o -name '*Tagesdruck*' -o -name '*Monatsdruck*' \) -mmin +60 -delete 2>/dev/null
[ $fail = 0 ] && echo "PDF geprüft: Listen (Seiten, Seitenzahlen, Umlaute), Tag, Woche, Monat, Jahr; Ränder; Bilder in $shots"
exit $fail
