#!/usr/bin/env bash
# levelc on a broken source, a bad argument or an output it must not replace: the status, a
# message naming the file (and the line), no picture left behind and nothing else removed.
set -u
levelc=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

row() { printf "%0${2:-64}d\n" 0 | tr 0 "${1:-.}"; }
{ printf 'S'; row . 63; for _ in $(seq 63); do row; done; } > good.txt
row > short.txt                                                   # one good line, 63 missing
{ row; row; row . 100000; for _ in $(seq 61); do row; done; } > long_line.txt  # past any small buffer
{ row ';' 1100000; cat good.txt; } > huge.txt
mkdir folder.txt folder.tga
mkfifo pipe.tga
printf 'old picture' > kept.tga

fail=0
wrap=()  # a command that levelc runs under
# check WHAT STATUS MESSAGE ARGS...: levelc ARGS ends with STATUS and prints MESSAGE alone.
check() {
  local what=$1 status=$2 message=$3
  shift 3
  timeout 10 "${wrap[@]}" "$levelc" "$@" 2> err
  local got=$?
  [ "$got" -eq "$status" ] || { echo "FAILED $what: status $got, not $status"; fail=1; }
  [ "$(cat err)" = "$message" ] || { echo "FAILED $what: message $(cat err)"; fail=1; }
}
usage="usage: levelc [--scale 1..16] SOURCE OUT.tga"
check "short source" 1 "levelc: short.txt:2:1: 1 map lines, not 64" short.txt out.tga
check "long line" 1 "levelc: long_line.txt:3:65: line is 100000 characters long, not 64" long_line.txt out.tga
check "huge source" 1 "levelc: huge.txt: more than 1048576 bytes, too large for a level source" huge.txt out.tga
check "missing source" 1 "levelc: none.txt: cannot open: No such file or directory" none.txt out.tga
check "folder as source" 1 "levelc: folder.txt: cannot read: Is a directory" folder.txt out.tga
check "folder as output" 1 "levelc: folder.tga: cannot write: not a regular file" good.txt folder.tga
check "pipe as output" 1 "levelc: pipe.tga: cannot write: not a regular file" good.txt pipe.tga
check "output in no folder" 1 "levelc: none/out.tga: cannot write: No such file or directory" good.txt none/out.tga
# A write that fails half-way (here a file size limit of 1 KiB) keeps the old picture.
wrap=(bash -c 'trap "" XFSZ; ulimit -f 1; exec "$@"' limited)
check "failed write" 1 "levelc: kept.tga: cannot write: File too large" good.txt kept.tga
wrap=()
for scale in 0 17 2x "" 4294967297 -9223372036854775809; do
  check "scale '$scale'" 2 "$usage" --scale "$scale" good.txt out.tga
done

[ "$(cat kept.tga)" = "old picture" ] || { echo "FAILED: the old picture was changed"; fail=1; }
[ -d folder.tga ] && [ -p pipe.tga ] || { echo "FAILED: an output that is no picture was touched"; fail=1; }
left=$(ls | grep -vxE 'good.txt|short.txt|long_line.txt|huge.txt|folder.txt|folder.tga|pipe.tga|kept.tga|err')
[ -z "$left" ] || { echo "FAILED: left behind: $left"; fail=1; }

# The good source still compiles, over the old picture too.
check "good source" 0 "" good.txt kept.tga
[ "$(head -c 3 kept.tga | od -An -tu1 | tr -s ' ')" = " 0 1 1" ] || { echo "FAILED: no map picture written"; fail=1; }
exit $fail
