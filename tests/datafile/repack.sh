#!/usr/bin/env bash
# repack.sh MAKE_DATAFILE ASSETGEN LEVELC LEVEL_DIR BUILT.dat: packs the sources once more in a
# scratch folder and compares the result with the datafile the build made.
set -euo pipefail
make_datafile=$1 assetgen=$2 levelc=$3 levels=$4 built=$5
scratch=$(mktemp -d /tmp/marrowdale-repack.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
bash "$make_datafile" "$assetgen" "$levelc" "$levels" "$scratch/work" "$scratch/again.dat"
if cmp "$built" "$scratch/again.dat"; then
  echo "repacked $(stat -c %s "$built") bytes: identical"
else
  echo "FAIL: packing the same sources twice gave different datafiles" >&2
  exit 1
fi
