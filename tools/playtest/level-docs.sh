#!/usr/bin/env bash
# Writes docs/levels.md and its pictures: each level's map, its idea, a picture and an animation
# of its plan being played, and the level's difficulty measured over 100 seeds; and the README's
# animation, docs/play.gif. Run from the repository root after a build (about five minutes):
#   bash tools/playtest/level-docs.sh BUILD_DIR
# where BUILD_DIR holds tools/levelc/levelc and tools/playtest/playtest (`make` builds into
# build/). The datafile is taken from BUILD_DIR/dat, or else from the repository's dat/.
# Needs ImageMagick's convert.
set -euo pipefail
build=$(cd "$1" && pwd)
root=$(pwd)
playtest=$build/tools/playtest/playtest
seeds=$(seq 1 100)
# The game opens dat/marrowdale.dat relative to where it runs.
run_dir=$root
[ -f "$build/dat/marrowdale.dat" ] && run_dir=$build
mkdir -p docs/levels
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

play() { (cd "$run_dir" && "$playtest" "$@"); }
# The harness's pictures are TGA, stored bottom-up: -auto-orient turns them the right way up.
to_png() { convert "$1" -auto-orient "${@:3}" -strip -define png:exclude-chunks=date,time "$2"; }
# Frames of the view every few seconds of a plan played with seed 1, as a looping animation of
# 64 colours, 8 frames a second; about 30 frames keep it well under 2 MB.
film() {  # level, seconds between frames, most frames, output, convert's options for each frame
    rm -rf "$work/frames" && mkdir "$work/frames"
    play --film "$2" "$work/frames" "$1" "$root/assets/levels/level$1.plan" 1 > /dev/null
    convert -delay 12 -loop 0 $(ls "$work"/frames/frame*.tga | head -n "$3") -auto-orient "${@:5}" \
        +dither -colors 64 -layers Optimize "$4"
}
won_of() { sed -n 's/.*won \([0-9]*\) of \([0-9]*\),.*/\1 of \2/p'; }

# When each level's still picture is taken: the flock in the thick of it, seed 1.
shot_at=(0 10 45 50 70 100 100 130)
: > "$work/table.md"
: > "$work/sections.md"
for n in 1 2 3 4 5 6 7; do
    src=assets/levels/level$n.txt
    "$build/tools/levelc/levelc" --scale 4 "$src" "$work/level$n.tga"
    to_png "$work/level$n.tga" "docs/levels/level$n.png"
    play --shot "${shot_at[$n]}" "$work/view$n.tga" "$n" "$root/assets/levels/level$n.plan" 1 > /dev/null
    to_png "$work/view$n.tga" "docs/levels/level${n}_view.png" -resize 50%

    idea=$(sed -n 's/^; *//p' "$src" | tr '\n' ' ' | sed 's/^Level [0-9]*: //; s/ *$//; s/^./\U&/')
    short_idea=$(echo "$idea" | sed 's/:.*//')
    m=$(play --measure "$n" "$root/assets/levels/level$n.plan" $seeds)
    field() { echo "$m" | sed -n "s/.*$1.*/\\1/p"; }
    difficulty=$(field 'difficulty \([0-9]*\);')
    plan_won=$(field 'won \([0-9]* of [0-9]*\);')
    median=$(field 'median \([0-9]*\)%.*')
    worst=$(field 'worst \([0-9]*\)%.*')
    limit=$(field 'of \([0-9]*\) s;.*')
    hurried=$(field 'waits at 60% won \([0-9]*\);.*')
    slow=$(field 'slow hand won \([0-9]*\)')
    # About thirty frames over the game as it lasted, from the start to the end of the level.
    game_ticks=$(play "$n" "$root/assets/levels/level$n.plan" 1 | sed -n 's/.* tick \([0-9]*\) .*/\1/p' | head -1)
    every=$(( game_ticks / 60 / 30 > 0 ? game_ticks / 60 / 30 : 1 ))
    film "$n" "$every" 30 "docs/levels/level${n}_play.gif" -resize 50%
    echo "beacon $(play --nearest-exit "$n")" > "$work/naive.plan"
    naive=$(play "$n" "$work/naive.plan" $seeds | tail -1 | won_of)
    idle=$(play "$n" "$root/tests/playtest/idle.plan" $seeds | tail -1 | won_of)
    echo "| $n | $short_idea | $limit s | **$difficulty** | $median % | $worst % | $hurried % | $slow % | $plan_won | $naive | $idle |" >> "$work/table.md"
    {
        echo
        echo "## Level $n"
        echo
        echo "![level $n, map](levels/level$n.png) ![level $n, in play after ${shot_at[$n]} s](levels/level${n}_view.png)"
        echo
        echo "![level $n, its plan played, a frame every $every s](levels/level${n}_play.gif)"
        echo
        echo "$idea"
        echo
        echo "- Time limit: $limit s. Difficulty $difficulty."
        echo "- Its plan, over 100 seeds: won $plan_won; the 200th gnome saved after $median % of the time (median), $worst % at worst."
        echo "- Waits cut to 60 %: won $hurried of 100. A hand twice as slow: won $slow of 100."
        echo "- The beacon put on the nearest exit and left there: won $naive. Doing nothing: won $idle."
    } >> "$work/sections.md"
done
# The README's picture: the first 90 s of level 3, the middle of the view.
film 3 3 30 docs/play.gif -gravity center -crop 480x360+0+0 +repage -resize 320x240

{
    echo "# The levels"
    echo
    echo "Seven levels, each bringing one new idea, and a plan for each that the playtest harness"
    echo "plays through the real game with a person's hand (a pause to react before each action,"
    echo "at most four clicks a second, the pointer no faster than a hand; assets/levels/README.md"
    echo "gives the figures). Every figure below is measured over seeds 1 to 100."
    echo
    echo "| Level | New idea | Time | Difficulty | 200th save, median | 200th save, worst | Won, waits at 60 % | Won, slow hand | Plan won | Beacon on the nearest exit | Doing nothing |"
    echo "|---|---|---|---|---|---|---|---|---|---|---|"
    cat "$work/table.md"
    echo
    echo "How hard a level is comes from its plan. The 200th save is the moment the level is as good"
    echo "as won, as a share of the level's time: the median over the seeds and the worst seed. The"
    echo "plan is played again with every wait cut to 60 % (a player who moves on too soon), and with"
    echo "a hand that takes twice as long to react. **Difficulty** sums it up: the mean of the two"
    echo "shares, plus a fifth of each of the two loss rates in percent; it rises from level to level"
    echo "(\`make playtest-all\` checks that)."
    echo
    echo "Each map is drawn 4 pixels per map pixel in the level compiler's colours: grass green,"
    echo "water blue, blocks grey, exits white, traps red, the start sand-yellow. Up in the picture"
    echo "is up-left on screen (the game shows the map turned 45 degrees). Beside it, the game's"
    echo "view (half size) of the thick of the flock while the plan plays with seed 1, and below, the"
    echo "same view thirty times over that game, from the start to the end of the level."
    echo
    echo "Regenerate this page with \`bash tools/playtest/level-docs.sh BUILD_DIR\` from the"
    echo "repository root."
    cat "$work/sections.md"
} > docs/levels.md
ls -l docs/play.gif docs/levels/*.gif | awk '$5 > 2000000 { print "too large: " $NF; bad = 1 } END { exit bad }'
