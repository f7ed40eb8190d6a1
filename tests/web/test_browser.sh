# The web version in Debian's chromium, headless, beside the Linux build:
#   test_browser.sh ZIP SITE_DIR LINUX_BINARY CLIENT_DIR
# WEB_TESTS may name some of browser.js's groups of tests to run only those.
# ZIP is what `make web-zip` wrote (the game alone), served unpacked under a sub-path; SITE_DIR is
# what `make web` wrote (the game and the workshop), served under another; CLIENT_DIR receives the
# DevTools client pinned in tests/web/package-lock.json (tools/web/install-client). The
# Linux build's title, menu and first moments of level 1 are the pictures the browser's canvas is
# compared with (browser.js says what is checked).
zip=$(readlink -f "$1")
here=$(dirname "$(readlink -f "$0")")
whole_site=$(cd "$2" && pwd)
client=$(mkdir -p "$4" && cd "$4" && pwd)
unpacked=$(mktemp -d /tmp/marrowdale-web-site.XXXXXX)
python3 -m zipfile -e "$zip" "$unpacked"
datafile=$(ls "$unpacked"/marrowdale.*.dat)
# Displays from 91 up, apart from the end-to-end suite's, which may run at the same time.
E2E_FIRST_DISPLAY=91
source "$here/../e2e/lib.sh" "$3" "$datafile"
SERVER_PID="" LANE_PID=""
# On a failure, what the Linux build said.
finish() {
  local status=$?
  [ -n "$LANE_PID" ] && kill "$LANE_PID" 2>/dev/null
  [ -n "$SERVER_PID" ] && kill "$SERVER_PID" 2>/dev/null
  rm -rf "$unpacked"
  if [ "$status" != 0 ]; then
    echo "--- the Linux build's stdout:"; tail -5 "$E2E_DIR/stdout" 2>/dev/null
    echo "--- its stderr:"; tail -5 "$E2E_DIR/stderr" 2>/dev/null
  fi
  e2e_cleanup
}
trap finish EXIT

bash "$here/../../tools/web/install-client" "$client" || fail "installing the DevTools client"

# The game's site as the zip holds it; the whole site with the workshop beside it; a copy of the
# game's that the offline test takes away once its service worker has
# it; the same without its datafile, and with a datafile cut short, side by side on one local
# server. Another copy to open from file://, and the level sources for the touch test's plan.
site=$E2E_DIR/served/site
mkdir -p "$E2E_DIR/served/linux"
cp -r "$unpacked" "$site"
cp -r "$whole_site" "$E2E_DIR/served/with-workshop"
cp -r "$site" "$E2E_DIR/served/offline"
cp -r "$site" "$E2E_DIR/file-site"
for variant in no-datafile short-datafile; do
  cp -r "$site" "$E2E_DIR/served/$variant"
  rm "$E2E_DIR/served/$variant/$(basename "$datafile")"
done
head -c 1000 "$datafile" >"$E2E_DIR/served/short-datafile/$(basename "$datafile")"
cp -r "$here/../../assets/levels" "$E2E_DIR/levels"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory "$E2E_DIR/served" "$port" >"$E2E_DIR/server.log" 2>&1 &
SERVER_PID=$!
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/site/')" 2>/dev/null && break
  sleep 0.1
done

# WEB_TESTS names the groups to run (browser.js's, workshop, packs), or none for all of them.
wanted() {
  [ -z "${WEB_TESTS:-}" ] || [[ " $WEB_TESTS " == *" $1 "* ]]
}
browser_test() {
  NODE_PATH="$client/node_modules" node "$here/$1" "${@:2}"
}

# The groups run two at a time (each mostly waits on the game's frames), in two lanes that take
# about as long: the level won by touch, then the level workshop (in the whole site), beside the
# Linux build's frames, the pages with keys and the mouse, and the level packs.
second_lane() {
  if wanted touchWin; then
    browser_test browser.js "http://127.0.0.1:$port" "$E2E_DIR" touchWin || return 1
  fi
  if wanted workshop; then
    browser_test workshop.js "http://127.0.0.1:$port/with-workshop" "$E2E_DIR" || return 2
  fi
}
second_lane &
LANE_PID=$!

# The Linux build's frames, as raw RGB: the title, the menu, the level card, level 1 in its first
# moments. Each is taken once the screen shows its scene (the machine may be busy): $2 pixels
# inside the rectangle $3 pass the fx test $4 and, for a still scene ($5 "still"), the screen is
# the same on two looks in a row. The looks are raw window dumps, quick enough on a busy machine
# to catch the level card within the ten seconds it stays.
raw_when() {
  local name=$1 least=$2 rect=$3 test=$4 still=${5:-} i
  for i in $(seq 400); do
    xwd -root -silent >"$E2E_DIR/$name.now.xwd"
    if [ -z "$still" ] || cmp -s "$E2E_DIR/$name.now.xwd" "$E2E_DIR/$name.last.xwd"; then
      convert "xwd:$E2E_DIR/$name.now.xwd" -crop 640x480+0+0 +repage "$E2E_DIR/$name.png"
      [ "$(count_pixels "$E2E_DIR/$name.png" "$rect" "$test")" -ge "$least" ] && break
    fi
    [ "$i" = 400 ] && fail "the Linux build never showed its $name"
    mv "$E2E_DIR/$name.now.xwd" "$E2E_DIR/$name.last.xwd"
    sleep 0.05
  done
  convert "$E2E_DIR/$name.png" "rgb:$E2E_DIR/served/linux/$name.rgb"
}
start_display
start_game
wait_for_line "Intro." 30
focus_game
raw_when title 100 40x40+300+220 'r+g+b>0.1' still
# The title gives way to the menu by itself: a key pressed while it might already have gone
# would land in the menu.
wait_for_line "Menu." 30
raw_when menu 100 640x20+0+240 "$GREEN" still
press Return
raw_when card 50 200x80+0+250 "$WHITE" still
grep -qxF 'Loading tiles.' "$E2E_DIR/stdout" || press Return
wait_for_line "Loading tiles." 30
raw_when level1 100000 640x440+0+40 'g>r && g>b'
# The Linux build has given all it is needed for; it ends with the test.

groups=()
for group in desktop failures layouts slowThenOffline; do
  if wanted "$group"; then groups+=("$group"); fi
done
if [ ${#groups[@]} -gt 0 ]; then
  browser_test browser.js "http://127.0.0.1:$port" "$E2E_DIR" "${groups[@]}" ||
    fail "the browser tests (pictures in $E2E_DIR with E2E_KEEP=1)"
fi
if wanted packs; then
  browser_test packs.js "http://127.0.0.1:$port" "$E2E_DIR" ||
    fail "the level packs in the browser (pictures in $E2E_DIR with E2E_KEEP=1)"
fi
lane_status=0
wait "$LANE_PID" || lane_status=$?
LANE_PID=""
case $lane_status in
  0) ;;
  1) fail "the level won by touch (pictures in $E2E_DIR with E2E_KEEP=1)" ;;
  *) fail "the workshop's browser tests (pictures in $E2E_DIR with E2E_KEEP=1)" ;;
esac
echo "web version in the browser: ok"
