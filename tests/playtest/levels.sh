#!/usr/bin/env bash
# Plays the levels headless through their plans, with a person's hand, and checks the outcome.
#   levels.sh PLAYTEST DATAFILE LEVEL_DIR wins LEVEL SEEDS  the plan wins every seed, misses nothing,
#                                                           leaves a quarter of the time to spare,
#                                                           still wins with every wait x1.5, and
#                                                           loses without the actions of its idea
#   levels.sh PLAYTEST DATAFILE LEVEL_DIR idle SEEDS        doing nothing loses every level
#   levels.sh PLAYTEST DATAFILE LEVEL_DIR naive SEEDS       the beacon left on the nearest exit wins
#                                                           level 1 and loses every other level
#   levels.sh PLAYTEST DATAFILE LEVEL_DIR newcomer SEEDS    a first-time player wins as often as
#                                                           each level's bounds say
#   levels.sh PLAYTEST DATAFILE LEVEL_DIR population N FIRST
#                                                           N players of many kinds, members FIRST..,
#                                                           win each level as often as its bounds say,
#                                                           and patience alone decides none but one
#   levels.sh PLAYTEST DATAFILE LEVEL_DIR maps LEVELCHECK   every level's map keeps the fairness rules
#   levels.sh PLAYTEST DATAFILE LEVEL_DIR hand              no plan is played quicker than a hand can
#   levels.sh PLAYTEST DATAFILE LEVEL_DIR replay            one fixed game plays out exactly as pinned
#   levels.sh PLAYTEST DATAFILE LEVEL_DIR bad_plan          a broken plan is refused with its line
set -u
playtest=$(realpath "$1") datafile=$2 levels=$(cd "$3" && pwd) mode=$4
here=$(cd "$(dirname "$0")" && pwd)
levels_played=$(seq "$(bash "$here/../../tools/level-count")")

# The game opens dat/marrowdale.dat relative to where it runs.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/dat"
ln -s "$(realpath "$datafile")" "$work/dat/marrowdale.dat"
cd "$work"

# Every level played over the seeds with one plan: no level may be won (or, with "won", every
# level must be won) on any seed.
expect_all() {  # plan-for-level-N command, seeds, the levels that must be won
    local plan_of=$1 seeds=$2 winners=$3 fail=0 level out
    for level in $levels_played; do
        out=$("$playtest" "$level" "$($plan_of "$level")" $(seq 1 "$seeds") | tail -1) || return 1
        echo "$out"
        if [[ " $winners " == *" $level "* ]]; then
            echo "$out" | grep -q "^level $level: won $seeds of $seeds," || { echo "FAILED: level $level not won"; fail=1; }
        else
            echo "$out" | grep -q "^level $level: won 0 of $seeds," || { echo "FAILED: level $level won"; fail=1; }
        fi
    done
    return $fail
}
idle_plan() { echo "$here/idle.plan"; }
naive_plan() {  # the beacon straight onto the exit nearest to the start, then nothing
    echo "beacon $("$playtest" --nearest-exit "$1")" > "naive$1.plan"
    echo "naive$1.plan"
}

case $mode in
wins)
    level=$5 seeds=$6
    out=$("$playtest" "$level" "$levels/level$level.plan" $(seq 1 "$seeds") 2> misses) || exit 1
    echo "$out" | tail -1
    # The plan must do what it says: every beacon lands, every fence cell on grass is laid.
    [ ! -s misses ] || { sort misses | uniq -c; echo "FAILED: the plan missed"; exit 1; }
    # Every seed must be a win with at least 200 saved, the 200th saved with a quarter of the
    # level's time still to run.
    limit=$(echo "$out" | sed -n 's/.*time limit \([0-9]*\) s$/\1/p')
    bad=$(echo "$out" | awk -v late=$((limit * 60 * 3 / 4)) '/ seed / && !($13 == "won" && $6 >= 200 && $12 <= late)')
    [ -z "$bad" ] || { echo "FAILED (won, 200 saved, 200th by tick $((limit * 45))): $bad"; exit 1; }
    echo "$out" | grep -q "^level $level: won $seeds of $seeds, worst saved " || exit 1
    # A patient player who waits half as long again at every step still wins.
    patient=$("$playtest" --waits 150 "$level" "$levels/level$level.plan" $(seq 1 "$seeds") 2> /dev/null | tail -1)
    echo "waits x1.5: $patient"
    echo "$patient" | grep -q "^level $level: won $seeds of $seeds," || { echo "FAILED: waits x1.5"; exit 1; }
    # Without the actions marked "idea" the plan must lose nine seeds in ten: the level's idea
    # is needed to win it.
    without=$("$playtest" --without-idea "$level" "$levels/level$level.plan" $(seq 1 "$seeds") 2> /dev/null | tail -1)
    echo "without its idea: $without"
    won=$(echo "$without" | sed -n 's/^level [0-9]*: won \([0-9]*\) of .*/\1/p')
    [ -n "$won" ] && [ $((10 * won)) -le "$seeds" ] || { echo "FAILED: won without its idea"; exit 1; }
    ;;
idle)
    expect_all idle_plan "$5" ""
    ;;
naive)
    expect_all naive_plan "$5" "1"
    ;;
newcomer)
    # A first-time player, computed from each map, and one who learns from a lost attempt and
    # tries again, up to three times: the percent of seeds won at the first attempt and within
    # three must lie within each level's bounds. The three-attempt rate falls from level to
    # level, never by more than STEP_MOST points (a cliff); once it is below 100 %, every step
    # falls by at least STEP_LEAST points, so that a player feels it. (Where the first attempt
    # wins 80 % or more, three attempts win 99 % or more: levels 1 to 3 all sit at the top.)
    STEP_LEAST=5 STEP_MOST=20
    fail=0 last=100
    while read -r level first_least three_least three_most; do
        out=$("$playtest" --newcomer "$level" $(seq 1 "$5") | tail -1) || exit 1
        echo "$out"
        first=$(echo "$out" | sed -n 's/.* won \([0-9]*\) of .*/\1/p')
        three=$(echo "$out" | sed -n 's/.*, \([0-9]*\) within three$/\1/p')
        first=$((100 * first / $5)) three=$((100 * three / $5))
        [ "$first" -ge "$first_least" ] || { echo "FAILED: level $level first attempt $first % < $first_least %"; fail=1; }
        [ "$three" -ge "$three_least" ] && [ "$three" -le "$three_most" ] ||
            { echo "FAILED: level $level within three $three %, not $three_least to $three_most %"; fail=1; }
        step=$((last - three))
        [ "$step" -ge 0 ] || { echo "FAILED: level $level won more often than level $((level - 1))"; fail=1; }
        [ "$step" -le "$STEP_MOST" ] || { echo "FAILED: level $level falls $step points from level $((level - 1))"; fail=1; }
        [ "$last" -eq 100 ] || [ "$step" -ge "$STEP_LEAST" ] ||
            { echo "FAILED: level $level falls only $step points from level $((level - 1))"; fail=1; }
        last=$three
    done < <(grep -v '^#' "$here/newcomer-bounds")
    exit $fail
    ;;
population)
    # The population of docs/levels.md: the shares won at the first attempt and within three
    # must lie within each level's bounds (tests/playtest/population-bounds). Only on the level
    # whose idea is waiting may the most and the least patient third differ by more than
    # PATIENCE_GAP points.
    PATIENCE_GAP=30
    fail=0
    while read -r level first_least first_most three_least three_most patience_level; do
        all=$("$playtest" --population "$level" "$5" "$6") || exit 1
        out=$(echo "$all" | tail -3)
        echo "$out"
        # The members themselves: every style, patience over a factor of four, reactions of 0.3 to 3 s.
        spread=$(echo "$all" | awk -F'[:,]' '/ member /{ style[$2] = 1; p = $3; r = $4; gsub(/[^0-9.]/, "", p); gsub(/[^0-9.]/, "", r); p += 0; r += 0
                     if (!n++ || p < pl) pl = p; if (p > pm) pm = p; if (r < 0.3 || r > 3.0) bad = 1 }
                 END { if (length(style) != 3) print "styles: " length(style); if (pm < 4 * pl) print "patience " pl " to " pm " s"
                       if (bad) print "a reaction outside 0.3 to 3 s" }')
        [ -z "$spread" ] || { echo "FAILED: level $level members: $spread"; fail=1; }
        shares=$(echo "$out" | sed -n 's/.*won at the first attempt \([0-9]*\) %, within three \([0-9]*\) %$/\1 \2/p')
        [ -n "$shares" ] || { echo "FAILED: level $level: no shares"; fail=1; continue; }
        read -r first three <<< "$shares"
        [ "$first" -ge "$first_least" ] && [ "$first" -le "$first_most" ] ||
            { echo "FAILED: level $level first attempt $first %, not $first_least to $first_most %"; fail=1; }
        [ "$three" -ge "$three_least" ] && [ "$three" -le "$three_most" ] ||
            { echo "FAILED: level $level within three $three %, not $three_least to $three_most %"; fail=1; }
        # "by patience: A-B s F1 % / T1 %; ...; E-F s F3 % / T3 %": the least and the most patient third.
        thirds=$(echo "$out" | sed -n 's/.*by patience: [0-9]*-[0-9]* s \([0-9]*\) % \/ \([0-9]*\) %;.*; [0-9]*-[0-9]* s \([0-9]*\) % \/ \([0-9]*\) %$/\1 \2 \3 \4/p')
        [ -n "$thirds" ] || { echo "FAILED: level $level: no thirds by patience"; fail=1; continue; }
        read -r least_first least_three most_first most_three <<< "$thirds"
        if [ "$patience_level" != waiting ]; then
            for gap in $((most_first - least_first)) $((most_three - least_three)); do
                [ "${gap#-}" -le "$PATIENCE_GAP" ] ||
                    { echo "FAILED: level $level: the patient and the impatient third differ by $gap points"; fail=1; }
            done
        fi
    done < <(grep -v '^#' "$here/population-bounds")
    exit $fail
    ;;
maps)
    # The fairness rules on every level source, each fault at its line and column.
    fail=0
    for level in $levels_played; do
        "$5" "$level" "$levels/level$level.txt" && echo "level $level: fair" || fail=1
    done
    exit $fail
    ;;
hand)
    # The input, tick by tick, of every plan: nothing in the first reaction time, at most four
    # presses a second, the pointer at most 20 pixels a tick (1,200 px/s) and 10 while drawing.
    fail=0
    for level in $levels_played; do
        "$playtest" --inputs inputs "$level" "$levels/level$level.plan" 1 > /dev/null || exit 1
        verdict=$(awk 'NR == 1 { px = $2; py = $3 }
            { t = $1; x = $2; y = $3; b = $4; k = $5
              if (!started && (b || k || x != px || y != py)) { started = 1; if (t < 24) print "input at tick " t }
              if (b && !pb) { if (pressed && t - last < 15) print "presses at ticks " last " and " t; pressed = 1; last = t }
              d = sqrt((x - px) ^ 2 + (y - py) ^ 2)
              if (d > (b == 1 && pb == 1 ? 10 : 20)) print "pointer moved " d " px at tick " t
              px = x; py = y; pb = b }' inputs | head -3)
        echo "level $level: ${verdict:-a human hand}"
        [ -z "$verdict" ] || fail=1
    done
    exit $fail
    ;;
replay)
    # Level 2 uses the beacon, fences, traps and exits, and the hand's own wobble. Any change to
    # the rules, the simulation, the hand, level 2 or its plan moves these figures: if the change
    # is meant, pin the new line.
    expected="level 2 seed 1: saved 251 lost 5 tick 6532 200th 3844 won checksum fab525413e8692ee"
    # The same seed twice in one process: a second level start must rebuild everything.
    out=$("$playtest" 2 "$levels/level2.plan" 1 1) || exit 1
    echo "$out"
    [ "$(echo "$out" | sed -n 1p)" = "$expected" ] || { echo "FAILED: expected $expected"; exit 1; }
    [ "$(echo "$out" | sed -n 2p)" = "$expected" ] || { echo "FAILED: the replay differs the second time"; exit 1; }
    ;;
bad_plan)
    fail=0
    refused() {  # the message expected, then the arguments: status 2, that message, no results
        local message=$1
        shift
        timeout 20 "$playtest" "$@" > out 2> err
        status=$?
        cat err
        [ "$status" -eq 2 ] || { echo "FAILED: $*: status $status"; fail=1; }
        grep -qxF -- "playtest: $message" err || { echo "FAILED: $*: expected $message"; fail=1; }
        [ ! -s out ] || { echo "FAILED: $*: results printed"; fail=1; }
    }
    check() {  # plan text, the message expected for it
        printf "$1" > broken.plan
        refused "broken.plan:$2" 1 broken.plan 1
    }
    check 'beacon 10 10\nwait 5\nfence 1 2 3\n' '3: fence takes 4 numbers'
    check '# a typo\nbeacon 10 1O\n' '2: beacon takes 2 numbers'
    check 'wait 5\n\nbeacom 10 10\n' '3: unknown action "beacom"'
    check "wait 5\n# $(printf '%0300d' 0)\nwait 99999999999999999999\n" '3: wait takes numbers from 0 to 3600'
    # The command line: a folder for a plan or a picture, numbers out of their range.
    printf 'wait 5\n' > good.plan
    mkdir -p folder
    refused "folder: cannot read: Is a directory" 1 folder 1
    refused "no level 8" 8 good.plan 1
    refused "no level 4294967297" 4294967297 good.plan 1
    refused '"4294967296" is not a number from 0 to 4294967295' 1 good.plan 1 4294967296
    refused '"-1" is not a number from 0 to 4294967295' 1 good.plan -1
    refused '"99999999999" is not a number from 0 to 3600' --trace 99999999999 1 good.plan 1
    refused "folder: not a regular file" --shot 5 folder 1 good.plan 1
    exit $fail
    ;;
*)
    echo "unknown mode $mode"
    exit 2
    ;;
esac
