# Memcheck over a short session of the real game: title, menu, level card, a few seconds of
# level 1 with a beacon and barriers, then Esc, Esc, Esc. No invalid read or write may have a
# frame in the game's own sources; the X11, ALSA and library noise around it is not ours to judge.
source "$(dirname "$0")/lib.sh"
start_display

game=$E2E_BINARY
cat >"$E2E_DIR/under-valgrind" <<EOF
#!/bin/sh
exec valgrind --tool=memcheck --num-callers=30 --log-file="$E2E_DIR/memcheck.log" "$game"
EOF
chmod +x "$E2E_DIR/under-valgrind"
E2E_BINARY="$E2E_DIR/under-valgrind"

start_game
wait_for_line "Intro." 60
xdotool mousemove 320 240 sleep 0.2 key Return
wait_for_line "Menu." 30
xdotool key --delay 800 Return Return
wait_for_line 'Game: Map "dat/marrowdale.dat#map1.tga".' 30
# Picture loading is slow under memcheck: play once the level is drawn.
for _ in $(seq 120); do
  [ "$(grep -c '^Trimmed' "$E2E_DIR/stdout")" -ge 74 ] && break
  sleep 0.5
done
wait_for_map 60
xdotool mousemove 300 200 mousedown 3 sleep 0.5 mouseup 3
xdotool mousemove 200 300 mousedown 1 mousemove 260 330 sleep 0.5 mousemove 300 360 sleep 0.5 mouseup 1
xdotool mousemove 639 240 sleep 0.3 mousemove_relative 30 0 sleep 0.5
xdotool keydown Right sleep 1 keyup Right
sleep 1
# Each Esc goes one scene towards the menu and from there out; memcheck may swallow the odd
# slow one, so keep pressing until the game is gone.
xdotool mousemove 320 240
for _ in $(seq 12); do
  kill -0 "$E2E_GAME_PID" 2>/dev/null || break
  xdotool key Escape
  sleep 1.5
done
kill -0 "$E2E_GAME_PID" 2>/dev/null && echo "stdout ends: $(tail -2 "$E2E_DIR/stdout" | tr '\n' ' ')"
wait_exit 60
tail -1 "$E2E_DIR/stdout" | grep -qxF "Menu." || fail "the game did not leave from the menu: $(tail -1 "$E2E_DIR/stdout")"
[ "$E2E_STATUS" = 0 ] || fail "status $E2E_STATUS under valgrind: $(tail -5 "$E2E_DIR/stderr")"
grep -q "ERROR SUMMARY" "$E2E_DIR/memcheck.log" || fail "memcheck wrote no summary"

# An error block runs from its "Invalid ..." line to the next blank one; it is ours when one of
# its frames lies in a file of src/.
ours=$(cd "$(dirname "$0")/../.." && find src -name '*.cpp' -printf '%f\n' | sed 's/\./\\./g' | paste -sd'|')
bad=$(awk -v ours="\\((${ours}):[0-9]+\\)" '
  /==[0-9]+== Invalid (read|write)/ { block = $0; inside = 1; next }
  inside && /==[0-9]+== *$/ { if (block ~ ours) { print block; found++ } inside = 0; next }
  inside { block = block "\n" $0 }
  END { exit (found > 0) }' "$E2E_DIR/memcheck.log") || { echo "$bad" | head -40; fail "invalid reads or writes in the game's code"; }
invalid=$(grep -cE "Invalid (read|write)" "$E2E_DIR/memcheck.log" || true)
frames=$(grep -c '^Trimmed' "$E2E_DIR/stdout" || true)
echo "valgrind: $(grep 'ERROR SUMMARY' "$E2E_DIR/memcheck.log" | sed 's/^==[0-9]*== //'); $invalid invalid reads or writes, none in our code; $frames pictures trimmed"
