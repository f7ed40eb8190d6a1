# Helpers for end-to-end tests: the real game under its own Xvfb, driven with xdotool.
# Source it from a test script; the script gets BINARY and DATAFILE as $1 and $2.
# Every test runs in a scratch folder whose dat/ holds the datafile under test.

set -euo pipefail

E2E_LIB_DIR=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")
E2E_BINARY=$(readlink -f "$1")
E2E_DATAFILE=$(readlink -f "$2")
E2E_DIR=$(mktemp -d /tmp/marrowdale-e2e.XXXXXX)
E2E_XVFB_PID=""
E2E_GAME_PID=""
export DISPLAY=""

e2e_cleanup() {
  [ -n "$E2E_GAME_PID" ] && kill "$E2E_GAME_PID" 2>/dev/null || true
  [ -n "$E2E_XVFB_PID" ] && kill "$E2E_XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  if [ "${E2E_KEEP:-0}" = 1 ]; then echo "e2e: kept $E2E_DIR"; else rm -rf "$E2E_DIR"; fi
}
trap e2e_cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts Xvfb on the first free display number from E2E_FIRST_DISPLAY (40 unless set) up to 99,
# so that a suite can keep to numbers of its own. Two tests may race for a number:
# the display is ours only when the server's lock file names our Xvfb. -noreset: a server resets
# when its last client leaves, and refuses connections meanwhile; a game that ended at once
# would make the next xdotool call fail. -r: no auto-repeat; on a busy machine a key that xdotool
# holds for 0.15 s can stay down past the repeat delay, and its repeats reach the game's key
# buffer as more presses (an Esc that leaves the level, then the card, then the game).
start_display() {
  local n
  for n in $(seq "${E2E_FIRST_DISPLAY:-40}" 99); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 640x480x24 -nolisten tcp -noreset -r >"$E2E_DIR/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    for _ in $(seq 50); do
      kill -0 "$E2E_XVFB_PID" 2>/dev/null || break
      if [ -e "/tmp/.X11-unix/X$n" ] && [ "$(tr -d ' ' <"/tmp/.X$n-lock" 2>/dev/null)" = "$E2E_XVFB_PID" ]; then
        export DISPLAY=":$n"
        return 0
      fi
      sleep 0.1
    done
    kill "$E2E_XVFB_PID" 2>/dev/null || true
  done
  fail "no Xvfb display could be started"
}

# Lays out the scratch folder: dat/marrowdale.dat is the given file (default: the real one).
use_datafile() {
  mkdir -p "$E2E_DIR/run/dat"
  rm -f "$E2E_DIR/run/dat/marrowdale.dat"
  [ -n "${1:-$E2E_DATAFILE}" ] && cp "${1:-$E2E_DATAFILE}" "$E2E_DIR/run/dat/marrowdale.dat"
}

# Starts the game in the scratch folder; stdout goes to $E2E_DIR/stdout, stderr to stderr.
start_game() {
  [ -d "$E2E_DIR/run" ] || use_datafile
  # Emptied before the game starts: the last run's lines must not count as this run's.
  : >"$E2E_DIR/stdout"
  ( cd "$E2E_DIR/run" && exec "$E2E_BINARY" >"$E2E_DIR/stdout" 2>"$E2E_DIR/stderr" ) &
  E2E_GAME_PID=$!
}

# Waits (up to $2 seconds, default 20) until the game's stdout contains the line $1, or holds it
# $3 times (default once): a scene shown for the second time prints its line again.
wait_for_line() {
  local line=$1 limit=${2:-20} times=${3:-1} i
  for i in $(seq $((limit * 10))); do
    # (A Windows build ends its lines with \r\n.)
    [ "$(tr -d '\r' 2>/dev/null <"$E2E_DIR/stdout" | grep -cxF -- "$line")" -ge "$times" ] && return 0
    kill -0 "$E2E_GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  echo "--- stdout:"; cat "$E2E_DIR/stdout"; echo "--- stderr:"; tail -5 "$E2E_DIR/stderr"
  fail "no line '$line' within ${limit}s"
}

# Waits for the game to end (up to $1 seconds, default 10) and sets E2E_STATUS to its exit status.
# Call it directly, not in $( ): only this shell can wait for the game.
wait_exit() {
  local limit=${1:-10} i
  for i in $(seq $((limit * 10))); do
    kill -0 "$E2E_GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$E2E_GAME_PID" 2>/dev/null && fail "the game did not end within ${limit}s"
  E2E_STATUS=0
  wait "$E2E_GAME_PID" || E2E_STATUS=$?
  E2E_GAME_PID=""
}

# The game polls its input 60 times a second: hold each key and button long enough to be seen.
# With no window manager the focus follows the pointer, so keep the pointer inside the window.
focus_game() { xdotool mousemove 320 240; sleep 0.2; }
# A key is held 0.15 s by one xdotool process: two processes started by a busy shell could hold it
# past the repeat delay that Allegro's Windows keyboard keeps itself, and a second press follows.
press() { local k; for k in "$@"; do xdotool keydown "$k" sleep 0.15 keyup "$k"; sleep 0.15; done; }

# From a game just started: the title, Enter to the menu, Enter to the level card, Enter into
# level 1, until it has drawn its map.
enter_level_one() {
  wait_for_line "Intro." 15
  focus_game
  press Return
  wait_for_line "Menu." 5
  press Return
  wait_for_level_card
  press Return
  wait_for_line 'Game: Map "dat/marrowdale.dat#map1.tga".' 10
  wait_for_line "Loading tiles." 10
  wait_for_map
}
click() { # click BUTTON X Y
  xdotool mousemove "$2" "$3"; sleep 0.1
  xdotool mousedown "$1"; sleep 0.2; xdotool mouseup "$1"; sleep 0.1
}

# Saves the screen as PNG $1: the display is as large as the game, whose full-screen window
# then covers it from (0, 0), so screen and game pixels are the same.
screenshot() {
  xwd -root -silent | convert xwd:- -crop 640x480+0+0 +repage "$1"
}

# Prints the colour of pixel ($2, $3) of PNG $1 as "r g b" (0..255).
pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:
}

# Counts the pixels of PNG $1 inside the rectangle WxH+X+Y ($2) for which the fx test $3 holds,
# e.g. count_pixels shot.png 200x20+0+0 'g>0.5 && r<0.3' counts bright green pixels.
# (Debian's own Python when there is one: a version manager's python3 can take longer to start
# than the count itself.)
E2E_PYTHON=$(command -v /usr/bin/python3 || command -v python3)
count_pixels() {
  "$E2E_PYTHON" "$E2E_LIB_DIR/count_pixels.py" "$@"
}

# Waits until the screen shows what a scene draws, for scenes that print no progress line:
# screenshots into $E2E_DIR/$5 (default screen.png) until at least $3 pixels inside the
# rectangle $1 pass the fx test $2, for up to $4 seconds (default 20). The last screenshot
# stays for the test to look at further.
wait_for_pixels() {
  local rect=$1 test=$2 least=$3 limit=${4:-20} shot="$E2E_DIR/${5:-screen.png}" seen=0 deadline
  deadline=$(($(date +%s) + limit))
  while :; do
    screenshot "$shot"
    seen=$(count_pixels "$shot" "$rect" "$test")
    [ "$seen" -ge "$least" ] && return 0
    kill -0 "$E2E_GAME_PID" 2>/dev/null || fail "the game ended before $rect showed '$test'"
    [ "$(date +%s)" -lt "$deadline" ] || fail "$rect: $seen pixels '$test' within ${limit}s, expected at least $least"
    sleep 0.1
  done
}

# Text pixels at full intensity: the palettes give pure red, pure green and white.
RED='r>0.9 && g<0.1 && b<0.1'
GREEN='g>0.9 && r<0.1 && b<0.1'
WHITE='r>0.9 && g>0.9 && b>0.9'

# The level card: the grey figures of the level at its left, which neither the menu (whose
# green line shares the card's centre row) nor a level shows. $1: seconds to wait (20).
wait_for_level_card() { wait_for_pixels 200x80+0+250 "$WHITE" 50 "${1:-20}"; }
# A level: its map below the status line, grass and all. $1: seconds to wait (20).
wait_for_map() { wait_for_pixels 640x440+0+40 'g>r && g>b' 100000 "${1:-20}"; }
