# The web version's figures: run.sh SITE CLIENT_DIR [RUNS]
# The download as a server would send it (each file compressed with gzip -9), then bench.js in
# headless chromium against SITE served on this machine, driven by the DevTools client that
# tools/web/install-client puts in CLIENT_DIR.
set -euo pipefail
site=$(readlink -f "$1")
client=$(mkdir -p "$2" && cd "$2" && pwd)
here=$(dirname "$(readlink -f "$0")")
bash "$here/../../tools/web/install-client" "$client"

total=0
for f in marrowdale.wasm marrowdale.js dat/marrowdale.dat index.html; do
  raw=$(stat -c %s "$site/$f")
  packed=$(gzip -9 -c "$site/$f" | wc -c)
  total=$((total + packed))
  printf '%-20s %9d bytes, %9d gzipped\n' "$f" "$raw" "$packed"
done
printf "%-20s %30d bytes gzipped (%s MB)\n" "download" "$total" "$(awk "BEGIN { printf \"%.2f\", $total / 1e6 }")"

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done
NODE_PATH="$client/node_modules" node "$here/bench.js" "http://127.0.0.1:$port/" "${3:-3}"
