#!/usr/bin/env bash
# Plays the levels headless through their plans and checks the outcome.
#   levels.sh PLAYTEST DATAFILE LEVEL_DIR wins LEVEL   the plan wins for 20 seeds
#   levels.sh PLAYTEST DATAFILE LEVEL_DIR idle         doing nothing loses every level
#   levels.sh PLAYTEST DATAFILE LEVEL_DIR replay       one fixed game plays out exactly as pinned
#   levels.sh PLAYTEST DATAFILE LEVEL_DIR bad_plan     a broken plan is refused with its line
set -u
playtest=$1 datafile=$2 levels=$(cd "$3" && pwd) mode=$4

# The game opens dat/marrowdale.dat relative to where it runs.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/dat"
ln -s "$(realpath "$datafile")" "$work/dat/marrowdale.dat"
cd "$work"

case $mode in
wins)
    level=$5
    out=$("$playtest" "$level" "$levels/level$level.plan" $(seq 1 20) 2> misses) || exit 1
    echo "$out"
    # The plan must do what it says: every beacon lands, every fence cell on grass is laid.
    [ ! -s misses ] || { cat misses; echo "FAILED: the plan missed"; exit 1; }
    # Every seed must be a win with at least 200 saved.
    bad=$(echo "$out" | awk '/ seed / && !($11 == "won" && $6 >= 200)')
    [ -z "$bad" ] || { echo "FAILED: $bad"; exit 1; }
    echo "$out" | grep -q "^level $level: won 20 of 20, worst saved " || exit 1
    ;;
idle)
    fail=0
    for level in 1 2 3 4 5 6 7; do
        out=$("$playtest" "$level" "$(dirname "$0")/idle.plan" 1 2 3) || exit 1
        echo "$out"
        echo "$out" | grep -q "^level $level: won 0 of 3," || { echo "FAILED: level $level won idle"; fail=1; }
    done
    exit $fail
    ;;
replay)
    # Level 3 uses the beacon, fences, traps and exits, and ends early when the last gnome
    # leaves the map. Any change to the rules, the simulation, level 3 or its plan moves these
    # figures: if the change is meant, pin the new line.
    expected="level 3 seed 1: saved 254 lost 2 tick 8643 won checksum fc1e3b801d84ae33"
    # The same seed twice in one process: a second level start must rebuild everything.
    out=$("$playtest" 3 "$levels/level3.plan" 1 1) || exit 1
    echo "$out"
    [ "$(echo "$out" | sed -n 1p)" = "$expected" ] || { echo "FAILED: expected $expected"; exit 1; }
    [ "$(echo "$out" | sed -n 2p)" = "$expected" ] || { echo "FAILED: the replay differs the second time"; exit 1; }
    ;;
bad_plan)
    fail=0
    check() {  # plan text, the message expected for it
        printf "$1" > broken.plan
        "$playtest" 1 broken.plan 1 > out 2> err
        status=$?
        cat err
        [ "$status" -eq 2 ] || { echo "FAILED: status $status"; fail=1; }
        grep -qx "playtest: broken.plan:$2" err || { echo "FAILED: expected broken.plan:$2"; fail=1; }
        [ ! -s out ] || { echo "FAILED: results printed for a broken plan"; fail=1; }
    }
    check 'beacon 10 10\nwait 5\nfence 1 2 3\n' '3: fence takes 4 numbers'
    check '# a typo\nbeacon 10 1O\n' '2: beacon takes 2 numbers'
    check 'wait 5\n\nbeacom 10 10\n' '3: unknown action "beacom"'
    exit $fail
    ;;
*)
    echo "unknown mode $mode"
    exit 2
    ;;
esac
