#!/bin/bash
# Sets up the print queue the printing tests print on: starts the CUPS
# scheduler when it is not running (no systemd in CI: cupsd directly) and
# makes the queue "PDF" (cups-pdf) the default printer. The PDF files land
# in $LUMIDAR_PDF_OUT (default /var/spool/cups-pdf-lumidar).
# Prints the output folder on success.
set -e
OUT="${LUMIDAR_PDF_OUT:-/var/spool/cups-pdf-lumidar}"
PPD=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
CONF=/etc/cups/cups-pdf.conf
SUDO=""
[ "$(id -u)" = 0 ] || SUDO="sudo"

if ! command -v cupsd >/dev/null || [ ! -f "$PPD" ] || [ ! -f "$CONF" ]; then
  echo "CUPS oder cups-pdf fehlt; scripts/setup.sh installiert sie." >&2
  exit 1
fi

# The backend reads its settings for every job; no restart needed.
if ! grep -qx "Out $OUT" "$CONF"; then
  $SUDO sed -i "s|^#\?Out .*|Out $OUT|" "$CONF"
fi
$SUDO mkdir -p "$OUT"
$SUDO chmod 1777 "$OUT"

if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
  $SUDO cupsd
  for _ in $(seq 50); do
    lpstat -r 2>/dev/null | grep -q 'is running' && break
    sleep 0.2
  done
  lpstat -r 2>/dev/null | grep -q 'is running' || { echo "cupsd startet nicht." >&2; exit 1; }
fi

if ! lpstat -p PDF >/dev/null 2>&1; then
  $SUDO lpadmin -p PDF -v cups-pdf:/ -E -P "$PPD"
fi
$SUDO cupsenable PDF >/dev/null 2>&1 || true
$SUDO cupsaccept PDF >/dev/null 2>&1 || true
$SUDO lpadmin -d PDF
echo "$OUT"
