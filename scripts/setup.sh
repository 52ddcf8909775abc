#!/bin/bash
# Installs what the build and the tests need on a fresh Debian machine.
# Only missing packages are installed; a machine that has them is left alone.
set -e
PACKAGES="cmake ninja-build g++ g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine64 wine fonts-wine
  xvfb x11-utils xdotool imagemagick locales libgtest-dev libgmock-dev libbenchmark-dev googletest libsqlite3-dev python3
  cups printer-driver-cups-pdf poppler-utils ghostscript python3-dateutil nsis zip python3-markdown
  python3-icalendar python3-recurring-ical-events radicale python3-caldav libcurl4-openssl-dev"
missing=""
for p in $PACKAGES; do
  dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
SUDO=""
[ "$(id -u)" = 0 ] || SUDO="sudo"
if [ -n "$missing" ]; then
  echo "Installiere:$missing"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi
# The platform's own dialogs speak the user's language; we test in German.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  $SUDO sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi
