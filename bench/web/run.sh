# The web version's figures: run.sh SITE CLIENT_DIR [RUNS] [BENCH_FRAME]
# The download as a server would send it (each file compressed with gzip -9), then bench.js in
# headless chromium against SITE served on this machine, driven by the DevTools client that
# tools/web/install-client puts in CLIENT_DIR. Given the native build's bench_frame, its whole
# frame of level 1 is measured in the same run, and the browser's figures are set against it.
# Then the level workshop's figures (workshop.js).
set -euo pipefail
site=$(readlink -f "$1")
client=$(mkdir -p "$2" && cd "$2" && pwd)
here=$(dirname "$(readlink -f "$0")")
bash "$here/../../tools/web/install-client" "$client"

# The game's files: those its service worker keeps, and the worker itself (workshop.js measures
# what the level workshop adds).
total=0
for name in $(python3 -c 'import json, re, sys; print(*json.loads(re.search(r"var FILES = (\[.*\]);", open(sys.argv[1]).read()).group(1)))' "$site/sw.js") sw.js; do
  f=$site/$name
  raw=$(stat -c %s "$f")
  packed=$(gzip -9 -c "$f" | wc -c)
  total=$((total + packed))
  printf '%-32s %9d bytes, %9d gzipped\n' "$(basename "$f")" "$raw" "$packed"
done
printf "%-32s %30d bytes gzipped (%s MB)\n" "download" "$total" "$(awk "BEGIN { printf \"%.2f\", $total / 1e6 }")"

native_ms=0
if [ -n "${4:-}" ]; then
  native_ms=$("$4" --benchmark_filter='^BM_whole_frame/opening_view$' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null |
    python3 -c 'import json, sys; r = json.load(sys.stdin)["benchmarks"]; m = [b for b in r if b.get("aggregate_name") == "median"][0]; print(m["cpu_time"] / 1000 if m["time_unit"] == "us" else m["cpu_time"] / 1e6 if m["time_unit"] == "ns" else m["cpu_time"])')
  echo "native frame (bench_frame, opening view, median of 5): $native_ms ms"
fi

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done
NODE_PATH="$client/node_modules" node "$here/bench.js" "http://127.0.0.1:$port/" "${3:-3}" "$native_ms"
NODE_PATH="$client/node_modules" node "$here/workshop.js" "http://127.0.0.1:$port/" "$site" "${3:-3}"
