# The X server going away at any moment: while the game starts, in the title, in the menu, and
# while level 1 loads or plays, killed outright or shut down. Every time the game ends within a
# few seconds, with "The display was lost." on standard error and status 1; it never crashes or
# hangs. Killed before the game has connected, it is a game without a display (status 255).
source "$(dirname "$0")/lib.sh"

# Ends our Xvfb by signal $1 and clears what a killed server leaves behind, so that its display
# number is free again for the next run.
end_display() {
  local n=${DISPLAY#:}
  kill -s "$1" "$E2E_XVFB_PID"
  wait "$E2E_XVFB_PID" 2>/dev/null || true
  if [ "$(tr -d ' ' 2>/dev/null <"/tmp/.X$n-lock")" = "$E2E_XVFB_PID" ]; then
    rm -f "/tmp/.X$n-lock" "/tmp/.X11-unix/X$n"
  fi
  E2E_XVFB_PID=""
}

# Milliseconds 0..$1, at random.
pause_ms() { sleep "$(awk -v ms=$((RANDOM % ($1 + 1))) 'BEGIN { printf "%.3f", ms / 1000 }')"; }

runs=0
# $1 names the moment; $2 the signal for the server; the game was started and brought there.
expect_display_lost() {
  end_display "$2"
  wait_exit 4
  local said
  said=$(grep -v '^ALSA' "$E2E_DIR/stderr" || true)
  runs=$((runs + 1))
  if [ "$1" = start ] && [ "$E2E_STATUS" = 255 ] && [ ! -s "$E2E_DIR/stdout" ] &&
     [ "$said" = "Can't acquire Allegro screen." ]; then
    return 0
  fi
  [ "$E2E_STATUS" = 1 ] || fail "$1, SIG$2: status $E2E_STATUS, stderr: $said"
  [ "$said" = "The display was lost." ] || fail "$1, SIG$2: stderr: $said"
}

for sig in KILL TERM KILL TERM KILL TERM KILL TERM KILL TERM; do
  start_display
  start_game
  pause_ms 150
  expect_display_lost start "$sig"
done

for sig in KILL TERM KILL; do
  start_display
  start_game
  wait_for_line "Intro." 15
  pause_ms 300
  expect_display_lost title "$sig"
done

for sig in KILL TERM; do
  start_display
  start_game
  wait_for_line "Intro." 15
  focus_game
  press Return
  wait_for_line "Menu." 5
  expect_display_lost menu "$sig"
done

# Into level 1 by the progress lines alone: Enter in the title, then Enter again until the level
# starts (a key lost under load costs one more, and the level card starts the level by itself).
reach_level_one() {
  local try
  wait_for_line "Intro." 15
  focus_game
  press Return
  wait_for_line "Menu." 5
  for try in 1 2 3 4 5; do
    press Return
    for _ in $(seq 30); do grep -qxF "Loading tiles." "$E2E_DIR/stdout" && return 0; sleep 0.1; done
  done
  fail "level 1 did not start"
}

for sig in KILL TERM KILL TERM; do
  start_display
  start_game
  reach_level_one
  pause_ms 1500
  expect_display_lost level "$sig"
done
echo "display lost: ok, $runs runs"
