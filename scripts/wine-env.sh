# Sourced: the environment every Wine start of this project uses.
LUMIDAR_ROOT="${LUMIDAR_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
export WINEPREFIX="${WINEPREFIX:-$LUMIDAR_ROOT/build/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree=d;mshtml=d}"
export WINEARCH=win64
export LANG=de_DE.UTF-8
export LC_ALL=de_DE.UTF-8
# 64-bit loader only: these machines cannot execute 32-bit code.
LUMIDAR_WINE="$(command -v wine64 || true)"
[ -n "$LUMIDAR_WINE" ] || LUMIDAR_WINE=/usr/lib/wine/wine64
