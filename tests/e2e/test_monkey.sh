# Monkey: a minute of random keys, clicks, drags and pushes against the screen edges on the real
# game, over every scene. It must never crash. Enter is pressed far more often than Esc, so the
# game spends most of the time in a level; when Esc does reach the menu and the game leaves
# (status 0), it is started again. At the end Esc, Esc, Esc must end it from the menu with 0.
source "$(dirname "$0")/lib.sh"
start_display

SECONDS_OF_PLAY=${MONKEY_SECONDS:-60}
RANDOM=${MONKEY_SEED:-4242}
restarts=0
actions=0

# The game left by itself: fine only with status 0, which only the menu's Esc gives.
restart_if_gone() {
  kill -0 "$E2E_GAME_PID" 2>/dev/null && return 0
  wait_exit 5
  [ "$E2E_STATUS" = 0 ] || fail "the game died with status $E2E_STATUS after $actions actions: $(tail -5 "$E2E_DIR/stderr")"
  tail -1 "$E2E_DIR/stdout" | grep -qxF "Menu." || fail "the game ended outside the menu: $(tail -1 "$E2E_DIR/stdout")"
  restarts=$((restarts + 1))
  start_game
  wait_for_line "Intro." 10
}

edge_x() { case $((RANDOM % 3)) in 0) echo 0 ;; 1) echo 639 ;; *) echo $((RANDOM % 640)) ;; esac; }
edge_y() { case $((RANDOM % 3)) in 0) echo 0 ;; 1) echo 479 ;; *) echo $((RANDOM % 480)) ;; esac; }

monkey_step() {
  local roll=$((RANDOM % 100)) key
  if [ $roll -lt 12 ]; then
    xdotool key Return
  elif [ $roll -lt 13 ]; then
    xdotool key Escape
  elif [ $roll -lt 16 ]; then
    xdotool key space
  elif [ $roll -lt 36 ]; then
    # an arrow held for a moment, sometimes with a second one
    key=$(printf 'Left\nRight\nUp\nDown' | sed -n "$((RANDOM % 4 + 1))p")
    xdotool keydown "$key" sleep 0.$((RANDOM % 5 + 1)) keyup "$key"
  elif [ $roll -lt 40 ]; then
    xdotool keydown Left keydown Right sleep 0.2 keyup Left keyup Right
  elif [ $roll -lt 44 ]; then
    xdotool key "$(printf 'a\nF1\nTab\nBackSpace\nz' | sed -n "$((RANDOM % 5 + 1))p")"
  elif [ $roll -lt 62 ]; then
    # a click of one button, or of two at once
    local b=$((RANDOM % 3 + 1))
    xdotool mousemove $((RANDOM % 640)) $((RANDOM % 480)) mousedown $b sleep 0.1 mouseup $b
  elif [ $roll -lt 66 ]; then
    xdotool mousemove $((RANDOM % 640)) $((RANDOM % 480)) mousedown 1 mousedown 3 sleep 0.15 mouseup 3 mouseup 1
  elif [ $roll -lt 80 ]; then
    # a drag with the left or the right button
    local b=$(( RANDOM % 2 * 2 + 1 ))
    xdotool mousemove $((RANDOM % 640)) $((RANDOM % 480)) mousedown $b \
      mousemove_relative -- $((RANDOM % 200 - 100)) $((RANDOM % 200 - 100)) sleep 0.1 \
      mousemove_relative -- $((RANDOM % 200 - 100)) $((RANDOM % 200 - 100)) mouseup $b
  else
    # the pointer on an edge or in a corner, pushed further out to scroll
    xdotool mousemove "$(edge_x)" "$(edge_y)" sleep 0.05 \
      mousemove_relative -- $((RANDOM % 80 - 40)) $((RANDOM % 80 - 40)) sleep 0.1
  fi
  actions=$((actions + 1))
}

start_game
wait_for_line "Intro." 10
start=$(date +%s)
while [ $(( $(date +%s) - start )) -lt "$SECONDS_OF_PLAY" ]; do
  restart_if_gone
  monkey_step
done
played=$(( $(date +%s) - start ))
restart_if_gone

# Out of whatever scene it is in: each Esc goes one scene towards the menu, and from there out.
xdotool mousemove 320 240
for _ in 1 2 3 4 5 6; do
  kill -0 "$E2E_GAME_PID" 2>/dev/null || break
  xdotool key Escape
  sleep 0.4
done
wait_exit 10
[ "$E2E_STATUS" = 0 ] || fail "Esc out of the game: status $E2E_STATUS"
tail -1 "$E2E_DIR/stdout" | grep -qxF "Menu." || fail "the game did not leave from the menu: $(tail -1 "$E2E_DIR/stdout")"
levels=$(grep -c '^Game: Map' "$E2E_DIR/stdout" || true)
echo "monkey: ${played}s, $actions actions, $restarts restarts after leaving from the menu, $levels levels entered in the last run"
