#!/usr/bin/env bash
# Writes docs/levels.md and its pictures: each level's map, its idea, its time limit and how its
# plan fares over 20 seeds. Run from the repository root after a build:
#   bash tools/playtest/level-docs.sh BUILD_DIR
# where BUILD_DIR holds tools/levelc/levelc and tools/playtest/playtest (`make` builds into
# build/). The datafile is taken from BUILD_DIR/dat, or else from the repository's dat/.
set -euo pipefail
build=$(cd "$1" && pwd)
root=$(pwd)
playtest=$build/tools/playtest/playtest
# The game opens dat/marrowdale.dat relative to where it runs.
run_dir=$root
[ -f "$build/dat/marrowdale.dat" ] && run_dir=$build
mkdir -p docs/levels
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The level sections and the summary table at the top are written side by side.
: > "$work/table.md"
{
    echo
    echo "Each map is drawn 4 pixels per map pixel in the level compiler's colours: grass green,"
    echo "water blue, blocks grey, exits white, traps red, the start sand-yellow. Up in the picture"
    echo "is up-left on screen (the game shows the map turned 45 degrees). Beside it, the game's"
    echo "view (half size) of the thick of the flock while the plan plays with seed 1. The result"
    echo "is that plan played headless through the real game over seeds 1 to 20."
    # When each level's in-game view is taken: the flock in the thick of it, seed 1.
    shot_at=(0 20 45 30 70 45 100 90)
    for n in 1 2 3 4 5 6 7; do
        src=assets/levels/level$n.txt
        "$build/tools/levelc/levelc" --scale 4 "$src" "$work/level$n.tga"
        # The TGA is stored bottom-up; the PNG must come out the right way round.
        convert "$work/level$n.tga" -auto-orient -strip -define png:exclude-chunks=date,time "docs/levels/level$n.png"
        (cd "$run_dir" && "$playtest" --shot "${shot_at[$n]}" "$work/view$n.tga" "$n" \
            "$root/assets/levels/level$n.plan" 1 >/dev/null)
        convert "$work/view$n.tga" -resize 50% -strip -define png:exclude-chunks=date,time "docs/levels/level${n}_view.png"
        idea=$(sed -n 's/^; *//p' "$src" | tr '\n' ' ' | sed 's/^Level [0-9]*: //; s/ *$//; s/^./\U&/')
        summary=$(cd "$run_dir" && "$playtest" "$n" "$root/assets/levels/level$n.plan" $(seq 1 20) | tail -1)
        won=$(echo "$summary" | sed -n 's/.*won \([0-9]* of [0-9]*\),.*/\1/p')
        worst=$(echo "$summary" | sed -n 's/.*worst saved \([0-9]*\) (seed \([0-9]*\)).*/\1 saved (seed \2)/p')
        limit=$(echo "$summary" | sed -n 's/.*time limit \([0-9]*\) s$/\1/p')
        # The naive way: the beacon straight onto the plan's last target, and nothing else.
        grep '^beacon' "assets/levels/level$n.plan" | tail -1 > "$work/naive.plan"
        naive=$(cd "$run_dir" && "$playtest" "$n" "$work/naive.plan" $(seq 1 20) | tail -1 |
            sed -n 's/.*won \([0-9]* of [0-9]*\), worst saved \([0-9]*\).*/won \1 seeds, worst \2 saved/p')
        idle=$(cd "$run_dir" && "$playtest" "$n" "$root/tests/playtest/idle.plan" $(seq 1 20) | tail -1 |
            sed -n 's/.*won \([0-9]* of [0-9]*\), worst saved \([0-9]*\).*/won \1 seeds, worst \2 saved/p')
        echo
        echo "## Level $n"
        echo
        echo "![level $n, map](levels/level$n.png) ![level $n, in play after ${shot_at[$n]} s](levels/level${n}_view.png)"
        echo
        echo "$idea"
        echo
        echo "- Time limit: $limit s."
        echo "- Its plan: won $won seeds; worst $worst of 256."
        echo "- The beacon put straight on the plan's last target and left there: $naive."
        echo "- Doing nothing: $idle."
        short_idea=$(echo "$idea" | sed 's/:.*//; s/\.$//')
        echo "| $n | $short_idea | $limit s | $won | ${worst% (seed*} | ${naive#won } | ${idle#won } |" >> "$work/table.md"
    done
} > "$work/sections.md"

{
    echo "# The levels"
    echo
    echo "Seven levels, each with its own idea, and a plan for each that the playtest harness"
    echo "plays through the real game over seeds 1 to 20 (\`make test\` proves every plan wins)."
    echo "The curve: the beacon alone wins the first; from the second on, the beacon left on the"
    echo "exit saves nobody, and doing nothing loses every level."
    echo
    echo "| Level | Idea | Time | Plan won | Plan's worst | Beacon on the exit only | Doing nothing |"
    echo "|---|---|---|---|---|---|---|"
    cat "$work/table.md"
    echo
    echo "Regenerate this page with \`bash tools/playtest/level-docs.sh BUILD_DIR\` from the"
    echo "repository root."
    cat "$work/sections.md"
} > docs/levels.md
