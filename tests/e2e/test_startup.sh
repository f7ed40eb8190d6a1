# Start-up, title and menu on the real binary: progress lines, keys, exit status, the menu's
# text. Part "menu": Enter in the title, the menu's text, Esc. Part "title": the title's own
# time. Part "folders": the datafile found from another folder, or found nowhere.
#   test_startup.sh BINARY DATAFILE [PART]   (all parts when none is named)
# parts: menu title folders
# quick parts: menu
source "$(dirname "$0")/lib.sh"
part=${3:-}
wants() { [ -z "$part" ] || [ "$part" = "$1" ]; }
start_display

if wants menu; then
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
    count_pixels "$E2E_DIR/diff.png" "$1" 'r+g+b > 0.45'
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
  [ "$(cat "$E2E_DIR/stdout")" = $'Loading font.\nIntro.\nMenu.' ] || fail "stdout: $(cat "$E2E_DIR/stdout")"
fi

if wants title; then
  # The title times out by itself after 5 seconds; Esc in the menu then ends the game with 0.
  start_game
  wait_for_line "Menu." 15
  focus_game
  press Escape
  wait_exit
  [ "$E2E_STATUS" = 0 ] || fail "Esc in the menu: status $E2E_STATUS"
  [ "$(cat "$E2E_DIR/stdout")" = $'Loading font.\nIntro.\nMenu.' ] || fail "stdout: $(cat "$E2E_DIR/stdout")"
fi

if wants folders; then
  # Started from another folder, the game finds its datafile beside itself, or in the folder above
  # it (a build folder in the source tree): here the program is game/build/marrowdale, the datafile
  # game/dat/marrowdale.dat, and the game starts in an empty folder.
  mkdir -p "$E2E_DIR/game/build" "$E2E_DIR/game/dat" "$E2E_DIR/elsewhere"
  cp "$E2E_BINARY" "$E2E_DIR/game/build/marrowdale"
  cp "$E2E_DATAFILE" "$E2E_DIR/game/dat/marrowdale.dat"
  start_lone() {
    : >"$E2E_DIR/stdout"
    ( cd "$E2E_DIR/elsewhere" && exec "$E2E_DIR/game/build/marrowdale" >"$E2E_DIR/stdout" 2>"$E2E_DIR/stderr" ) &
    E2E_GAME_PID=$!
  }
  start_lone
  wait_for_line "Menu." 15
  focus_game
  press Escape
  wait_exit
  [ "$E2E_STATUS" = 0 ] || fail "from another folder: status $E2E_STATUS"

  # Found nowhere (and a FIFO where the datafile belongs is none): one progress line, then the
  # folders tried on standard error, and status 255 at once: no window waits for a click.
  rm -rf "$E2E_DIR/game/dat"
  for where in nowhere fifo; do
    if [ "$where" = fifo ]; then mkdir -p "$E2E_DIR/elsewhere/dat"; mkfifo "$E2E_DIR/elsewhere/dat/marrowdale.dat"; fi
    start_lone
    wait_exit 10
    xdotool search --name '^xmessage$' >/dev/null 2>&1 && fail "$where: a message window opened"
    [ "$E2E_STATUS" = 255 ] || fail "$where: status $E2E_STATUS"
    [ "$(cat "$E2E_DIR/stdout")" = "Loading font." ] || fail "$where: stdout $(cat "$E2E_DIR/stdout")"
    grep -v '^ALSA\|^Warning' "$E2E_DIR/stderr" >"$E2E_DIR/said" || true
    cat >"$E2E_DIR/expected" <<EOF
Can't find the game's datafile.
Looked for dat/marrowdale.dat (a regular file) in:
  $E2E_DIR/elsewhere (the current folder)
  $E2E_DIR/game/build (the program's folder)
  $E2E_DIR/game (the folder above it)
Keep the dat folder beside the program: unpack the whole zip,
or build the game with make, then start it again.
EOF
    diff "$E2E_DIR/expected" "$E2E_DIR/said" >&2 || fail "$where: stderr"
  done
fi
echo "startup${part:+ ($part)}: ok"
