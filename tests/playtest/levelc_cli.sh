#!/usr/bin/env bash
# levelc on a broken source: non-zero status, the place in the message, no picture left behind.
set -u
levelc=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{ printf '%064d\n' 0 | tr 0 . ; } > "$work/short.txt"   # one good line, 63 missing
"$levelc" "$work/short.txt" "$work/out.tga" 2> "$work/err"
status=$?
fail=0
[ "$status" -ne 0 ] || { echo "exit status 0 for a broken source"; fail=1; }
grep -qx "levelc: $work/short.txt:2:1: 1 map lines, not 64" "$work/err" || { echo "message: $(cat "$work/err")"; fail=1; }
[ ! -e "$work/out.tga" ] || { echo "a picture was written"; fail=1; }
exit $fail
