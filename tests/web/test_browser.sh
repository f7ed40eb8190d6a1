# The web version in Debian's chromium, headless, beside the Linux build:
#   test_browser.sh SITE LINUX_BINARY CLIENT_DIR
# SITE is what `make web` wrote; CLIENT_DIR receives the DevTools client pinned in
# tests/web/package-lock.json (tools/web/install-client). The
# Linux build's title, menu and first moments of level 1 are the pictures the browser's canvas is
# compared with (browser.js says what is checked).
site=$(readlink -f "$1")
here=$(dirname "$(readlink -f "$0")")
client=$(mkdir -p "$3" && cd "$3" && pwd)
# Displays from 91 up, apart from the end-to-end suite's, which may run at the same time.
E2E_FIRST_DISPLAY=91
source "$here/../e2e/lib.sh" "$2" "$site/dat/marrowdale.dat"
SERVER_PID=""
# On a failure, what the Linux build said.
finish() {
  local status=$?
  [ -n "$SERVER_PID" ] && kill "$SERVER_PID" 2>/dev/null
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
# inside the rectangle $3 pass the fx test $4.
raw_when() {
  local name=$1 least=$2 rect=$3 test=$4 i
  for i in $(seq 100); do
    screenshot "$E2E_DIR/$name.png"
    [ "$(count_pixels "$E2E_DIR/$name.png" "$rect" "$test")" -ge "$least" ] && break
    [ "$i" = 100 ] && fail "the Linux build never showed its $name"
    sleep 0.1
  done
  convert "$E2E_DIR/$name.png" "rgb:$E2E_DIR/served/linux/$name.rgb"
}
mkdir -p "$E2E_DIR/served/linux"
start_display
start_game
wait_for_line "Intro." 15
focus_game
sleep 1
raw_when title 0 1x1+0+0 1
press Return
wait_for_line "Menu." 5
sleep 1
raw_when menu 100 640x20+0+240 "$GREEN"
press Return
wait_for_level_card
sleep 1
raw_when card 50 200x80+0+250 "$WHITE"
press Return
wait_for_line "Loading tiles." 10
sleep 1
raw_when level1 100000 640x440+0+40 'g>r && g>b'
press Escape
wait_for_level_card
press Escape Escape
wait_exit

# The site as built, the same without its datafile, and with a datafile cut short, side by side
# on one local server.
ln -s "$site" "$E2E_DIR/served/site"
for variant in no-datafile short-datafile; do
  mkdir -p "$E2E_DIR/served/$variant/dat"
  ln -s "$site/index.html" "$site/marrowdale.js" "$site/marrowdale.wasm" "$E2E_DIR/served/$variant/"
done
head -c 1000 "$site/dat/marrowdale.dat" >"$E2E_DIR/served/short-datafile/dat/marrowdale.dat"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory "$E2E_DIR/served" "$port" >"$E2E_DIR/server.log" 2>&1 &
SERVER_PID=$!
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/site/')" 2>/dev/null && break
  sleep 0.1
done

NODE_PATH="$client/node_modules" node "$here/browser.js" "http://127.0.0.1:$port" "$E2E_DIR" ||
  fail "the browser tests (pictures in $E2E_DIR with E2E_KEEP=1)"
echo "web version in the browser: ok"
