# Start-up, title and menu on the real binary: progress lines, keys, exit status, the menu's text.
# quick: part of make check
source "$(dirname "$0")/lib.sh"
start_display

# The title times out by itself after 5 seconds; Esc in the menu then ends the game with 0.
start_game
wait_for_line "Menu." 15
focus_game
press Escape
wait_exit
[ "$E2E_STATUS" = 0 ] || fail "Esc in the menu: status $E2E_STATUS"
[ "$(cat "$E2E_DIR/stdout")" = $'Loading font.\nIntro.\nMenu.' ] || fail "stdout: $(cat "$E2E_DIR/stdout")"

# Enter in the title brings the menu at once, long before the 5 seconds are up.
start_game
wait_for_line "Intro." 10
focus_game
start=$(date +%s%N)
press Return
wait_for_line "Menu." 3
elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$elapsed" -lt 4000 ] || fail "the menu came ${elapsed} ms after Enter, as late as the title's own 5 seconds"

# The menu shows two lines before any game: green at the centre row, grey at the bottom row,
# nothing at the top. Text pixels are found by comparing with the background picture itself.
wait_for_pixels 640x20+0+460 'r>0.7 && g>0.7 && b>0.7' 100 20 menu.png
dat -x "$E2E_DATAFILE" menu.tga -o "$E2E_DIR/menu.tga" >/dev/null
convert "$E2E_DIR/menu.png" "$E2E_DIR/menu.tga" -compose difference -composite "$E2E_DIR/diff.png"
changed() { # changed RECT: pixels that differ clearly from the background
  convert "$E2E_DIR/diff.png" -crop "$1" +repage -fx "(r+g+b > 0.45) ? 1 : 0" -format "%[fx:int(mean*w*h+0.5)]" info:
}
h=20
top=$(changed 640x${h}+0+0)
centre=$(changed 640x${h}+0+240)
bottom=$(changed 640x${h}+0+460)
middle=$(changed 640x200+0+30)
[ "$top" -lt 10 ] || fail "a continue line is shown before any game ($top pixels)"
[ "$centre" -gt 300 ] || fail "no 'Press Enter' line at the centre ($centre pixels)"
[ "$bottom" -gt 200 ] || fail "no 'Press Esc' line at the bottom ($bottom pixels)"
[ "$middle" -lt 10 ] || fail "unexpected drawing between the lines ($middle pixels)"
centre_green=$(count_pixels "$E2E_DIR/menu.png" 640x${h}+0+240 'g>0.7 && r<0.3 && b<0.3')
bottom_grey=$(count_pixels "$E2E_DIR/menu.png" 640x${h}+0+460 'r>0.7 && g>0.7 && b>0.7')
[ "$centre_green" -gt 100 ] || fail "the centre line is not green ($centre_green)"
[ "$bottom_grey" -gt 100 ] || fail "the bottom line is not grey ($bottom_grey)"
press Escape
wait_exit
[ "$E2E_STATUS" = 0 ] || fail "status $E2E_STATUS"

# Without the datafile the font cannot be had: one progress line and status 255 (-1).
rm -rf "$E2E_DIR/run/dat"
start_game
wait_exit 10
[ "$E2E_STATUS" = 255 ] || fail "without dat/: status $E2E_STATUS"
[ "$(cat "$E2E_DIR/stdout")" = "Loading font." ] || fail "without dat/: stdout $(cat "$E2E_DIR/stdout")"
echo "startup: ok"
