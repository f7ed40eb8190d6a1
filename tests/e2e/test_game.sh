# A level on the real binary. Part "level": new game, level card, the running level with its
# status line and map, a beacon moved by the right button, Esc back to the results and the card,
# then out. Part "again": the same level started again from its card, its clock counting down.
#   test_game.sh BINARY DATAFILE [PART]   (both parts when none is named)
# parts: level again
# quick parts: level
source "$(dirname "$0")/lib.sh"
part=${3:-}
wants() { [ -z "$part" ] || [ "$part" = "$1" ]; }
start_display

# The fullscreen driver centres the 640x480 game inside a root-sized window; find where.
game_origin() {
  local line
  line=$(xwininfo -root -tree | grep -m1 '640x480+[0-9]*+[0-9]*') || fail "no 640x480 game window"
  GAME_WIN=$(awk '{print $1}' <<<"$line")
  IFS=+ read -r _ GAME_X GAME_Y <<<"$(grep -o '640x480+[0-9]*+[0-9]*' <<<"$line" | head -1)"
}
# Grabbing the game's own window is quick enough to catch the first second of a level.
shot() { xwd -id "$GAME_WIN" -silent >"$E2E_DIR/shot.xwd"; convert "$E2E_DIR/shot.xwd" "$E2E_DIR/$1"; }
# Waits until the game's own window shows what $2 says: `shot` $1 with a deadline of
# $SHOT_WAIT seconds (20 unless set).
shot_until() {
  local name=$1 deadline=$(($(date +%s) + ${SHOT_WAIT:-20}))
  shift
  until shot "$name" && "$@"; do
    kill -0 "$E2E_GAME_PID" 2>/dev/null || fail "the game ended while waiting for $*"
    [ "$(date +%s)" -lt "$deadline" ] || return 0  # the checks that follow say what is missing
    sleep 0.1
  done
}
# Mouse and buttons in game coordinates.
point() { xdotool mousemove $((GAME_X + $1)) $((GAME_Y + $2)); sleep 0.1; }
button() { xdotool mousedown "$1"; sleep 0.2; xdotool mouseup "$1"; sleep 0.1; }
count() { count_pixels "$E2E_DIR/$1" "$2" "$3"; }
# holds NAME RECT TEST LEAST: the screenshot NAME shows at least LEAST such pixels.
holds() { [ "$(count "$1" "$2" "$3")" -ge "$4" ]; }
at_least() { [ "$2" -ge "$3" ] || fail "$1: $2 pixels, expected at least $3"; }
at_most() { [ "$2" -le "$3" ] || fail "$1: $2 pixels, expected at most $3"; }

# A game started, its title left to time out, Enter in the menu: the card of level 1. (A key
# pressed in the title can repeat into the menu on a busy machine, where the X server's
# autorepeat outruns a slow key release.)
to_level_card() {
  start_game
  wait_for_line "Menu." 15
  focus_game
  game_origin
  press Return
  shot_until card.png holds card.png 200x80+0+250 "$WHITE" 50
}

# Every progress line, in order: those up to level 1's pictures (tests/support), 10 tile
# pictures and 64 gnome frames trimmed, then the lines $@ to the end.
check_progress_lines() {
  "$E2E_PYTHON" - "$E2E_DIR/stdout" "$E2E_LIB_DIR/../support/first_progress_lines.txt" "$@" <<'PY' ||
import re, sys
lines = open(sys.argv[1]).read().split('\n')
head = open(sys.argv[2]).read().split('\n')[:-1]
tail = sys.argv[3:] + ['']
assert lines[:len(head)] == head, lines[:len(head)]
assert lines[-len(tail):] == tail, lines[-len(tail):]
body = lines[len(head):-len(tail)]
trimmed = re.compile(r'Trimmed \d+, \d+ to \d+, \d+\.$')
uploaded = re.compile(r'Uploaded \d+, \d+\.$')
assert sum(bool(trimmed.match(l)) for l in body) == 74, body
# Each names the full picture, stored tight or not: 256x256 for the ten tiles, then 160x128 for
# the 64 gnome frames.
sizes = [l.split(' to ')[0] for l in body if trimmed.match(l)]
assert sizes == ['Trimmed 256, 256'] * 10 + ['Trimmed 160, 128'] * 64, sizes
assert all(trimmed.match(l) or uploaded.match(l) for l in body), body
PY
    { cat "$E2E_DIR/stdout"; fail "progress lines"; }
}

if wants level; then
  to_level_card
  # A new game: no results at the top, the card of level 1 from the centre row down.
  at_most "results before any game" "$(count card.png 640x200+0+0 "$RED || $GREEN")" 0
  at_least "green heading at the centre" "$(count card.png 400x40+120+240 "$GREEN")" 50
  at_least "grey figures at the left" "$(count card.png 200x80+0+250 "$WHITE")" 50
  at_least "grey figures at the right" "$(count card.png 200x80+440+250 "$WHITE")" 50

  press Return
  wait_for_line 'Game: Map "dat/marrowdale.dat#map1.tga".' 10
  wait_for_line "Loading tiles." 10
  shot_until game.png holds game.png 640x440+0+40 'g>r && g>b' 100000

  # The status line: red lost at x 0, grey on the map at x 100, green saved at x 200, the clock
  # flush right; the map below it.
  at_least "red lost count" "$(count game.png 40x30+0+0 "$RED")" 10
  at_least "grey count at x 100" "$(count game.png 60x30+100+0 "$WHITE")" 20
  at_least "green saved count" "$(count game.png 40x30+200+0 "$GREEN")" 10
  at_most "nothing green left of x 200" "$(count game.png 200x30+0+0 "$GREEN")" 0
  at_least "clock at the right edge" "$(count game.png 8x30+632+0 "$WHITE")" 5
  at_least "the map under the view" "$(count game.png 640x440+0+40 'g>r && g>b')" 100000

  # The right button moves the beacon to the tile under the pointer: its blue-white light shows
  # there.
  LAMP='b>0.8 && g>0.7 && r<0.6'
  before=$(count game.png 100x110+430+270 "$LAMP")
  point 480 360
  button 3
  point 320 120
  shot_until beacon.png holds beacon.png 100x110+430+270 "$LAMP" $((before + 20))
  at_least "beacon lamp after the click" "$(count beacon.png 100x110+430+270 "$LAMP")" $((before + 20))

  # Esc at once: the results of the attempt at the top, the same card of level 1 below.
  # On a machine at a load of 11 an Esc was once seen to go missing, the level still on the
  # screen 20 s later, for a reason not found: if the results have not come within 5 s, one
  # more Esc.
  press Escape
  SHOT_WAIT=5 shot_until results.png holds results.png 640x60+0+40 "$RED" 50
  if ! holds results.png 640x60+0+40 "$RED" 50; then
    echo "no results 5 s after Esc: Esc again"
    press Escape
    shot_until results.png holds results.png 640x60+0+40 "$RED" 50
  fi
  at_least "green saved row" "$(count results.png 640x40+0+15 "$GREEN")" 50
  at_least "red row under it" "$(count results.png 640x60+0+40 "$RED")" 50
  convert "$E2E_DIR/card.png" "$E2E_DIR/results.png" -crop 640x240+0+240 +repage \
    -compose difference -composite -format '%[fx:int(maxima.r*255+maxima.g*255+maxima.b*255)]' info: \
    >"$E2E_DIR/card_diff"
  [ "$(cat "$E2E_DIR/card_diff")" = 0 ] || fail "the card after Esc differs from the card of level 1"

  press Escape
  wait_for_line "Menu." 5 2
  press Escape
  wait_exit
  [ "$E2E_STATUS" = 0 ] || fail "Esc in the menu: status $E2E_STATUS"
  check_progress_lines "Menu."
fi

if wants again; then
  to_level_card
  press Return
  wait_for_line "Loading tiles." 10
  shot_until game.png holds game.png 640x440+0+40 'g>r && g>b' 100000
  press Escape
  wait_for_level_card

  # The same level again, started at once from the card. (Its clock never shows 05:00: the
  # first tick runs before the first frame, and 17999 ticks round down to 04:59.)
  press Return
  wait_for_line 'Game: Map "dat/marrowdale.dat#map1.tga".' 10 2
  shot_until game.png holds game.png 8x30+632+0 "$WHITE" 5

  # The clock counts down: within a few seconds its digits change.
  clock_changed() {
    convert "$E2E_DIR/game.png" "$E2E_DIR/later.png" -crop 80x30+560+0 +repage -compose difference \
      -composite "$E2E_DIR/clock.png"
    count_pixels "$E2E_DIR/clock.png" 80x30+0+0 'r+g+b > 1.5' >"$E2E_DIR/clock_diff"
    [ "$(cat "$E2E_DIR/clock_diff")" -ge 10 ]
  }
  shot_until later.png clock_changed
  at_least "clock digits changed" "$(cat "$E2E_DIR/clock_diff")" 10
  at_least "clock still at the right edge" "$(count later.png 8x30+632+0 "$WHITE")" 5

  press Escape
  wait_for_level_card
  press Escape
  wait_for_line "Menu." 5 2
  press Escape
  wait_exit
  [ "$E2E_STATUS" = 0 ] || fail "Esc in the menu: status $E2E_STATUS"
  check_progress_lines 'Game: Map "dat/marrowdale.dat#map1.tga".' "Menu."
fi
echo "game${part:+ ($part)}: ok"
