#!/usr/bin/env bash
# foreign_work.sh MAKE_DATAFILE ASSETGEN LEVELC LEVEL_DIR: make-datafile named a work folder that
# it did not make (the level sources themselves, or a plain file) refuses it and leaves it as it was.
set -euo pipefail
make_datafile=$1 assetgen=$2 levelc=$3 levels=$4
scratch=$(mktemp -d /tmp/marrowdale-foreign.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
cp -r "$levels" "$scratch/levels"
echo "notes" >"$scratch/file"
before=$(cd "$scratch" && find . -type f -exec sha256sum {} + | sort)
for work in "$scratch/levels" "$scratch/file"; do
  if bash "$make_datafile" "$assetgen" "$levelc" "$scratch/levels" "$work" "$scratch/out.dat" 2>"$scratch/err"; then
    echo "FAIL: $work was taken as a work folder" >&2
    exit 1
  fi
  grep -q "not a work folder of make-datafile" "$scratch/err" || { cat "$scratch/err" >&2; exit 1; }
done
rm "$scratch/err"
after=$(cd "$scratch" && find . -type f -exec sha256sum {} + | sort)
[ "$before" = "$after" ] || { echo "FAIL: a refused folder was changed" >&2; diff <(echo "$before") <(echo "$after") >&2; exit 1; }
echo "foreign work folders: refused and left untouched"
