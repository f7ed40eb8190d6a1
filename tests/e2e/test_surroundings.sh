# The game's surroundings: no display, closed standard streams, a reader of standard output that
# goes away, and fatal signals. It never crashes or hangs: it plays on to the menu and Esc ends
# it with status 0, or it stops with its message and status. Part "display": no display to be
# had. Part "streams": closed standard streams and a reader that goes away. Part "signals".
#   test_surroundings.sh BINARY DATAFILE [PART]   (all parts when none is named)
# parts: display streams signals
# quick parts: display
source "$(dirname "$0")/lib.sh"
part=${3:-}
wants() { [ -z "$part" ] || [ "$part" = "$1" ]; }

# start_game_with STREAMS [ENV...]: the game in the scratch folder under `env ENV...` (e.g.
# -u DISPLAY), its standard streams as STREAMS says: "stdout" to $E2E_DIR/stdout, "no-stdout"
# closed, "none" all three closed, "pipe" standard output into $E2E_DIR/pipe. Standard error
# goes to $E2E_DIR/stderr unless closed.
start_game_with() {
  local streams=$1
  shift
  [ -d "$E2E_DIR/run" ] || use_datafile
  (
    cd "$E2E_DIR/run"
    case $streams in
    stdout) exec env "$@" "$E2E_BINARY" >"$E2E_DIR/stdout" 2>"$E2E_DIR/stderr" ;;
    no-stdout) exec env "$@" "$E2E_BINARY" >&- 2>"$E2E_DIR/stderr" ;;
    none) exec env "$@" "$E2E_BINARY" <&- >&- 2>&- ;;
    pipe) exec env "$@" "$E2E_BINARY" >"$E2E_DIR/pipe" 2>"$E2E_DIR/stderr" ;;
    esac
  ) &
  E2E_GAME_PID=$!
}

if wants display; then
  # No display: none named, an empty name, or a display where no X server runs. The message on
  # standard error, status 255, and nothing on standard output.
  no_server=""
  for n in $(seq 99 -1 40); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { no_server=":$n"; break; }
  done
  for environment in "-u DISPLAY" "DISPLAY=" "DISPLAY=$no_server"; do
    # Unquoted: "-u DISPLAY" is two words for env.
    start_game_with stdout $environment
    wait_exit 10
    [ "$E2E_STATUS" = 255 ] || fail "$environment: status $E2E_STATUS"
    [ "$(cat "$E2E_DIR/stderr")" = "Can't acquire Allegro screen." ] || fail "$environment: stderr $(cat "$E2E_DIR/stderr")"
    [ ! -s "$E2E_DIR/stdout" ] || fail "$environment: stdout $(cat "$E2E_DIR/stdout")"
  done
fi

[ "$part" = display ] || start_display

if wants streams; then
  # Without its standard output the game tells its scenes only by the screen: the menu is up when
  # the band between its two lines shows the menu picture untouched (the title's picture differs).
  dat -x "$E2E_DATAFILE" menu.tga -o "$E2E_DIR/menu.tga" >/dev/null
  wait_for_menu_picture() {
    local i changed
    for i in $(seq 40); do
      kill -0 "$E2E_GAME_PID" 2>/dev/null || fail "$1: the game ended before the menu"
      screenshot "$E2E_DIR/shot.png"
      convert "$E2E_DIR/shot.png" "$E2E_DIR/menu.tga" -compose difference -composite "$E2E_DIR/diff.png"
      changed=$(count_pixels "$E2E_DIR/diff.png" 640x200+0+30 'r+g+b > 0.45')
      [ "$changed" -lt 10 ] && return 0
      sleep 0.5
    done
    fail "$1: no menu on the screen within 20 s"
  }
  leave_from_menu() {
    focus_game
    press Escape
    wait_exit
    [ "$E2E_STATUS" = 0 ] || fail "$1: Esc in the menu gave status $E2E_STATUS"
  }

  # Standard streams closed by the caller: standard output alone, or all three.
  for closed in no-stdout none; do
    start_game_with "$closed"
    wait_for_menu_picture "closed $closed"
    leave_from_menu "closed $closed"
  done

  # Standard output a pipe whose reader leaves after five bytes, long before "Menu.".
  mkfifo "$E2E_DIR/pipe"
  head -c 5 <"$E2E_DIR/pipe" >"$E2E_DIR/head" &
  head_pid=$!
  start_game_with pipe
  wait "$head_pid"
  [ "$(cat "$E2E_DIR/head")" = "Loadi" ] || fail "the pipe's reader got $(cat "$E2E_DIR/head")"
  wait_for_menu_picture "closed pipe"
  leave_from_menu "closed pipe"
fi

if wants signals; then
  # A fatal signal in the title ends the game by that signal, within the shut-down's 2 seconds.
  for sig in INT TERM HUP QUIT ALRM SEGV ABRT; do
    start_game
    wait_for_line "Intro." 10
    kill -s "$sig" "$E2E_GAME_PID"
    wait_exit 5
    [ "$E2E_STATUS" = $((128 + $(kill -l "$sig"))) ] || fail "SIG$sig: status $E2E_STATUS"
  done
fi
echo "surroundings${part:+ ($part)}: ok"
