# The desktop game plays a pack as the workshop downloads it:
#   desktop.sh BINARY DATAFILE ASSETGEN LEVELC DATAFILE_MAPS
# The pack is ours with a short walk (short_walk.txt) as level 1. Its datafile, written by the
# pack module, is put in place of dat/marrowdale.dat, and level 1 is won there: the beacon on
# the exit, then level 2 starts, which only a won level 1 leads to. Its level sources, packed as
# `make datafile LEVELS=DIR` packs a folder, give a datafile with the same maps.
source "$(dirname "$0")/../e2e/lib.sh" "$1" "$2"
here=$(dirname "$(readlink -f "$0")")
assetgen=$3 levelc=$4 datafile_maps=$5
pack=$E2E_DIR/pack

node "$here/write_pack.mjs" "$E2E_DATAFILE" "$here/../../assets/levels" "$here/short_walk.txt" "$pack" ||
  fail "writing the pack"
bash "$here/../../tools/make-datafile" "$assetgen" "$levelc" "$pack/levels" "$E2E_DIR/work" "$E2E_DIR/made.dat" ||
  fail "packing the pack's level sources"
"$datafile_maps" "$pack/marrowdale.dat" >"$E2E_DIR/downloaded.maps" || fail "the downloaded datafile"
"$datafile_maps" "$E2E_DIR/made.dat" >"$E2E_DIR/made.maps" || fail "the datafile made from the sources"
cmp -s "$E2E_DIR/downloaded.maps" "$E2E_DIR/made.maps" || fail "the two datafiles hold different maps"
grep -v '^;' "$here/short_walk.txt" | cmp -s - <(head -64 "$E2E_DIR/downloaded.maps") ||
  fail "level 1 of the downloaded datafile is not the short walk"

# Where the exit lies on the opening view, whose top-left corner is the start cell: map cell
# (x, y) from the start shows at 16 (dx + dy) + 16, 8 (dy - dx). The exit's middle: the middle
# of its 2x2 map pixels.
read -r exit_x exit_y < <("$E2E_PYTHON" - "$here/short_walk.txt" <<'PY'
import sys
rows = [l.rstrip('\n') for l in open(sys.argv[1]) if not l.startswith(';')]
find = lambda ch: next((4 * r.index(ch), 4 * i) for i, r in enumerate(rows) if ch in r)
(sx, sy), (ex, ey) = find('S'), find('E')
dx, dy = ex + 4 - sx, ey + 4 - sy
print(16 * (dx + dy) + 16, 8 * (dy - dx))
PY
)

use_datafile "$pack/marrowdale.dat"
start_display
start_game
enter_level_one
click 3 "$exit_x" "$exit_y"
wait_for_line 'Game: Map "dat/marrowdale.dat#map2.tga".' 120
echo "the downloaded pack's level 1 won on the desktop; level 2 started"
