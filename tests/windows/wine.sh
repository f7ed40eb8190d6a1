# Helpers for running the Windows build under Wine. Source it with the Wine prefix to use as $1:
# a folder of the build, made on first use and kept, since making one takes half a minute.
set -euo pipefail

WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
export WINEPREFIX
WINEPREFIX=$(mkdir -p "$1" && cd "$1" && pwd)
# No debugging chatter; and no Mono or Gecko, which Wine would otherwise offer to download.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# Makes the prefix unless a complete one is there. Only this prefix's Wine processes are ever
# stopped: they all belong to these tests.
wine_prefix() {
  [ -f "$WINEPREFIX/.complete" ] && return 0
  echo "wine: making the prefix $WINEPREFIX"
  "$WINESERVER" -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  DISPLAY="" "$WINE" wineboot -u >"$WINEPREFIX.log" 2>&1 || { cat "$WINEPREFIX.log"; return 1; }
  "$WINESERVER" -w
  touch "$WINEPREFIX/.complete"
}

# Stops whatever still runs in the prefix (the game, Wine's own services).
wine_stop() {
  "$WINESERVER" -k 2>/dev/null || true
}
