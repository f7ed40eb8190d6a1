# The web version in Debian's chromium, headless, beside the Linux build:
#   test_browser.sh ZIP LINUX_BINARY CLIENT_DIR
# WEB_TESTS may name some of browser.js's groups of tests to run only those.
# ZIP is what `make web-zip` wrote, served unpacked under a sub-path; CLIENT_DIR receives the
# DevTools client pinned in
# tests/web/package-lock.json (tools/web/install-client). The
# Linux build's title, menu and first moments of level 1 are the pictures the browser's canvas is
# compared with (browser.js says what is checked).
zip=$(readlink -f "$1")
here=$(dirname "$(readlink -f "$0")")
client=$(mkdir -p "$3" && cd "$3" && pwd)
unpacked=$(mktemp -d /tmp/marrowdale-web-site.XXXXXX)
python3 -m zipfile -e "$zip" "$unpacked"
datafile=$(ls "$unpacked"/marrowdale.*.dat)
# Displays from 91 up, apart from the end-to-end suite's, which may run at the same time.
E2E_FIRST_DISPLAY=91
source "$here/../e2e/lib.sh" "$2" "$datafile"
SERVER_PID=""
# On a failure, what the Linux build said.
finish() {
  local status=$?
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
mkdir -p "$E2E_DIR/served/linux"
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

# The site as built; a copy of it that the offline test takes away once its service worker has
# it; the same without its datafile, and with a datafile cut short, side by side on one local
# server. Another copy to open from file://, and the level sources for the touch test's plan.
site=$E2E_DIR/served/site
cp -r "$unpacked" "$site"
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

NODE_PATH="$client/node_modules" node "$here/browser.js" "http://127.0.0.1:$port" "$E2E_DIR" ${WEB_TESTS:-} ||
  fail "the browser tests (pictures in $E2E_DIR with E2E_KEEP=1)"
# The level workshop, beside the game in the same site: named "workshop" in WEB_TESTS, or all run.
if [ -z "${WEB_TESTS:-}" ] || [[ " $WEB_TESTS " == *" workshop "* ]]; then
  NODE_PATH="$client/node_modules" node "$here/workshop.js" "http://127.0.0.1:$port/site" "$E2E_DIR" ||
    fail "the workshop's browser tests (pictures in $E2E_DIR with E2E_KEEP=1)"
fi
# Level packs (packs.js), unless WEB_TESTS names other groups only.
if [ -z "${WEB_TESTS:-}" ] || [[ " $WEB_TESTS " == *" packs "* ]]; then
  NODE_PATH="$client/node_modules" node "$here/packs.js" "http://127.0.0.1:$port" "$E2E_DIR" ||
    fail "the level packs in the browser (pictures in $E2E_DIR with E2E_KEEP=1)"
fi
echo "web version in the browser: ok"
