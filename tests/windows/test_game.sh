# The Windows game from its zip under Wine, on its own Xvfb, beside the Linux build:
#   test_game.sh ZIP WINE_PREFIX LINUX_BINARY
# The zip holds one folder with the three files, the program needs only Windows' DLLs; the title
# and the menu show their pictures, level 1 starts and draws its map and status line where the
# Linux build draws them, and Esc, Esc, Esc ends the game with status 0.
zip=$(readlink -f "$1")
source "$(dirname "$0")/wine.sh" "$2"
source "$(dirname "$0")/../e2e/lib.sh" "$3" /dev/null
wine_prefix
trap 'wine_stop; e2e_cleanup' EXIT

unzip -q "$zip" -d "$E2E_DIR/unpacked"
[ "$(cd "$E2E_DIR/unpacked" && find . -type f | sort)" = \
  $'./marrowdale/README.txt\n./marrowdale/dat/marrowdale.dat\n./marrowdale/marrowdale.exe' ] ||
  fail "the zip holds: $(cd "$E2E_DIR/unpacked" && find . -type f)"
mv "$E2E_DIR/unpacked/marrowdale" "$E2E_DIR/run"
# A program for the desktop (no console window opens) that needs no DLL beside Windows' own.
headers=$(x86_64-w64-mingw32-objdump -p "$E2E_DIR/run/marrowdale.exe")
grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || fail "marrowdale.exe is no GUI program"
dlls=$(awk '/DLL Name:/ {print toupper($3)}' <<<"$headers" | sort | tr '\n' ' ')
[ "$dlls" = "DDRAW.DLL DSOUND.DLL GDI32.DLL KERNEL32.DLL MSVCRT.DLL OLE32.DLL USER32.DLL WINMM.DLL " ] ||
  fail "marrowdale.exe needs $dlls"
for name in title menu; do
  dat -x "$E2E_DIR/run/dat/marrowdale.dat" "$name.tga" -o "$E2E_DIR/$name.tga" >/dev/null
done

# Pixels of screenshot $1 that differ clearly from picture $2 inside the rectangle $3 (WxH+X+Y).
changed() { compare -metric AE -fuzz 15% "$E2E_DIR/$1[$3]" "$E2E_DIR/$2[$3]" null: 2>&1 || true; }
count() { count_pixels "$E2E_DIR/$1" "$2" "$3"; }
at_least() { [ "$2" -ge "$3" ] || fail "$1: $2 pixels, expected at least $3"; }
at_most() { [ "$2" -le "$3" ] || fail "$1: $2 pixels, expected at most $3"; }
# Under Wine on a busy machine a new screen can show a moment after its progress line: takes
# screenshot $1 until the test "${@:2}" holds for it, for up to 20 seconds.
shot_when() {
  local name=$1 i
  shift
  for i in $(seq 40); do
    screenshot "$E2E_DIR/$name"
    "$@" && return 0
    sleep 0.5
  done
}
# With no window manager, Wine makes the game's window the active one only when it gets the X
# focus; and a full-screen Allegro program that is not active pauses, as on Windows when the
# player switches away. So the game's window gets the focus before every key.
activate_game() {
  local window
  window=$(xwininfo -root -tree | awk '/"marrowdale": \("marrowdale.exe"/ {print $1; exit}')
  [ -n "$window" ] && xdotool windowfocus "$window" 2>/dev/null || true
  sleep 0.2
}
key() { local k; for k in "$@"; do activate_game; press "$k"; done; }
status_line_shown() { [ "$(count "$1" 40x30+0+0 "$RED")" -ge 10 ]; }

start_display
( cd "$E2E_DIR/run" && exec "$WINE" ./marrowdale.exe >"$E2E_DIR/stdout" 2>"$E2E_DIR/stderr" ) &
E2E_GAME_PID=$!

# The title: its picture fills the screen.
wait_for_line "Intro." 60
title_shown() { [ "$(changed title.png title.tga 640x480+0+0)" -lt 100 ]; }
shot_when title.png title_shown
at_most "title screen unlike the title picture" "$(changed title.png title.tga 640x480+0+0)" 99

# The menu comes by itself after 5 seconds: its picture, a green line at the centre row, a grey
# one at the bottom row, nothing else.
wait_for_line "Menu." 20
focus_game
menu_shown() { [ "$(changed menu.png menu.tga 640x20+0+460)" -ge 200 ]; }
shot_when menu.png menu_shown
at_most "menu: a line at the top" "$(changed menu.png menu.tga 640x20+0+0)" 9
at_most "menu: drawing between the lines" "$(changed menu.png menu.tga 640x200+0+30)" 9
at_least "menu: the centre line" "$(changed menu.png menu.tga 640x20+0+240)" 300
at_least "menu: the bottom line" "$(changed menu.png menu.tga 640x20+0+460)" 200
at_least "menu: green centre line" "$(count menu.png 640x20+0+240 'g>0.7 && r<0.3 && b<0.3')" 100
at_least "menu: grey bottom line" "$(count menu.png 640x20+0+460 'r>0.7 && g>0.7 && b>0.7')" 100

# Enter for a new game, Enter on the level card: level 1 starts and draws its status line (red
# lost at x 0, grey on the map at x 100, green saved at x 200, the clock flush right) and its map.
key Return
wait_for_level_card 60
key Return
wait_for_line 'Game: Map "dat/marrowdale.dat#map1.tga".' 20
wait_for_line "Loading tiles." 20
shot_when windows.png status_line_shown windows.png
at_least "red lost count" "$(count windows.png 40x30+0+0 "$RED")" 10
at_least "grey count at x 100" "$(count windows.png 60x30+100+0 "$WHITE")" 20
at_least "green saved count" "$(count windows.png 40x30+200+0 "$GREEN")" 10
at_most "nothing green left of x 200" "$(count windows.png 200x30+0+0 "$GREEN")" 0
at_least "clock at the right edge" "$(count windows.png 8x30+632+0 "$WHITE")" 5
at_least "the map under the status line" "$(count windows.png 640x440+0+40 'g>r && g>b')" 100000

# Esc leaves the level, Esc the level card, Esc the game.
key Escape
wait_for_level_card 60
key Escape
wait_for_line "Menu." 20 2
key Escape
wait_exit 30
[ "$E2E_STATUS" = 0 ] || fail "Esc, Esc, Esc: status $E2E_STATUS"
python3 - "$E2E_DIR/stdout" "$E2E_LIB_DIR/../support/first_progress_lines.txt" <<'PY' ||
import sys
lines = open(sys.argv[1]).read().split('\n')
head = open(sys.argv[2]).read().split('\n')[:-1]
assert lines[:len(head)] == head, lines[:len(head)]
assert lines[-2:] == ['Menu.', ''], lines[-2:]
PY
  { cat "$E2E_DIR/stdout"; fail "progress lines"; }
wine_stop

# The Linux build at the same place, from the same folder: the level's first moments.
start_game
enter_level_one
shot_when linux.png status_line_shown linux.png
press Escape Escape Escape
wait_exit

# The gnomes walk differently on each platform, but stay near the start at the top for their
# first seconds: grass and water in the lower half of the screen, and the green saved count (the
# only pure green there is), are where the Linux build draws them. Level 1's stones and exit
# cover about a third of that half; grass and water at least half of it.
ground_mask() { convert "$E2E_DIR/$1" -crop 640x240+0+240 +repage -fx "(g>r && g>b) ? 1 : ((b>r && b>g) ? 0.5 : 0)" "$E2E_DIR/$2"; }
ground_mask windows.png windows_ground.png
ground_mask linux.png linux_ground.png
at_least "grass and water in the lower half" "$(count linux_ground.png 640x240+0+0 'r>0.4')" 76800
at_most "grass and water away from the Linux ones" \
  "$(compare -metric AE "$E2E_DIR/windows_ground.png" "$E2E_DIR/linux_ground.png" null: 2>&1 || true)" 1500
saved_box() { convert "$E2E_DIR/$1" -crop 300x30+0+0 +repage -fx "($GREEN) ? 1 : 0" -format "%@" info:; }
[ "$(saved_box windows.png)" = "$(saved_box linux.png)" ] ||
  fail "saved count at $(saved_box windows.png) on Windows, at $(saved_box linux.png) on Linux"
echo "windows game: ok"
