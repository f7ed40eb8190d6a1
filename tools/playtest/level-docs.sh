#!/usr/bin/env bash
# Writes docs/levels.md and its pictures: each level's map, its idea, a picture and an animation
# of its plan being played, and the level's difficulty measured over 100 seeds; and the README's
# animation, docs/play.gif. Run from the repository root after a build (about ten minutes of CPU):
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

# When each level's still picture is taken: the flock in the thick of it, seed 1.
shot_at=(0 10 30 45 100 70 100 130)
# The figures first, two levels at a time: they take most of the run. xargs puts the level
# where {} stands, which no path holds (a letter would also be replaced inside the paths).
levels=$(seq "$(bash "$root/tools/level-count")")
for n in $levels; do echo "$n"; done |
    xargs -P 2 -I {} sh -c "cd '$run_dir' && '$playtest' --measure {} '$root/assets/levels/level{}.plan' $(echo $seeds) > '$work/measure{}.txt'"
# The population, on members that no map was tuned to; and each plan with and without its idea.
members_first=7001 members=300 idea_seeds=$(seq 1001 1100)
for n in $levels; do echo "$n"; done |
    xargs -P 2 -I {} sh -c "cd '$run_dir' && '$playtest' --population {} $members $members_first | tail -3 > '$work/population{}.txt' &&
        '$playtest' {} '$root/assets/levels/level{}.plan' $(echo $idea_seeds) 2> /dev/null > '$work/plan{}.txt' &&
        tail -1 '$work/plan{}.txt' > '$work/idea{}.txt' &&
        '$playtest' --without-idea {} '$root/assets/levels/level{}.plan' $(echo $idea_seeds) 2> /dev/null | tail -1 >> '$work/idea{}.txt'"
: > "$work/population.md"
for n in $levels; do
    p=$(cat "$work/population$n.txt")
    pfield() { echo "$p" | sed -n "s/.*$1.*/\\1/p"; }
    with=$(sed -n '1s/.*: won \([0-9]*\) of.*/\1/p' "$work/idea$n.txt")
    without=$(sed -n '2s/.*: won \([0-9]*\) of.*/\1/p' "$work/idea$n.txt")
    # The tick each seed's game ended (every gnome home or lost, or the time run out), as the
    # median of the seeds, in seconds and in percent of the level's time.
    limit=$(sed -n '1s/.*time limit \([0-9]*\) s$/\1/p' "$work/idea$n.txt")
    end=$(awk '/ seed /{ print $10 }' "$work/plan$n.txt" | sort -n | awk '{ t[NR] = $1 } END { print int((t[int((NR + 1) / 2)] + 30) / 60) }')
    echo "| $n | **$(pfield 'first attempt \([0-9]*\) %') %** | **$(pfield 'within three \([0-9]*\) %') %** | $(pfield 'first-timer \([0-9]* %\) \/') | $(pfield 'careless \([0-9]* %\) \/') | $(pfield 'learner \([0-9]* % \/ [0-9]* %\)') | $(pfield 'by patience: [0-9]*-[0-9]* s \([0-9]* % \/ [0-9]* %\);') | $(pfield 'by patience: [^;]*; [0-9]*-[0-9]* s \([0-9]* % \/ [0-9]* %\);') | $(pfield 'by patience: .*; [0-9]*-[0-9]* s \([0-9]* % \/ [0-9]* %\)') | $with % | $((100 - without)) % | $end s, $((100 * end / limit)) % |" >> "$work/population.md"
done
: > "$work/table.md"
: > "$work/sections.md"
for n in $levels; do
    src=assets/levels/level$n.txt
    "$build/tools/levelc/levelc" --scale 4 "$src" "$work/level$n.tga"
    to_png "$work/level$n.tga" "docs/levels/level$n.png"
    play --shot "${shot_at[$n]}" "$work/view$n.tga" "$n" "$root/assets/levels/level$n.plan" 1 > /dev/null
    to_png "$work/view$n.tga" "docs/levels/level${n}_view.png" -resize 50%

    idea=$(sed -n 's/^; *//p' "$src" | tr '\n' ' ' | sed 's/^Level [0-9]*: //; s/ *$//; s/^./\U&/')
    short_idea=$(echo "$idea" | sed 's/:.*//')
    m=$(cat "$work/measure$n.txt")
    field() { echo "$m" | sed -n "s/.*$1.*/\\1/p"; }
    first=$(field 'newcomer won \([0-9]*\) % at the first attempt')
    three=$(field 'attempt, \([0-9]*\) % within three')
    naive=$(field 'beacon on the exit won \([0-9]*\) %')
    naive_end=$(field 'beacon on the exit won [0-9]* %, lost after \([-0-9]*\) s')
    idle=$(field 'doing nothing won \([0-9]*\) %')
    idle_end=$(field 'doing nothing won [0-9]* %, lost after \([-0-9]*\) s')
    plan_won=$(field 'plan won \([0-9]*\) %')
    patient_won=$(field 'with waits x1.5 \([0-9]*\) %;')
    shortest=$(field 'with waits \([0-9]*\) to')
    longest=$(field 'with waits [0-9]* to \([0-9]*\) %')
    offset=$(field 'beacons \([0-9]*\) cells off')
    spare=$(field 'time to spare \([0-9]*\) %')
    patient_spare=$(field 'time to spare [0-9]* %, with waits x1.5 \([0-9]*\) %')
    limit=$(field 'of \([0-9]*\) s')
    lost_after() { [ "$1" = - ] && echo "never lost" || echo "lost after $1 s"; }
    # About thirty frames over the game as it lasted, from the start to the end of the level.
    game_ticks=$(play "$n" "$root/assets/levels/level$n.plan" 1 | sed -n 's/.* tick \([0-9]*\) .*/\1/p' | head -1)
    every=$(( game_ticks / 60 / 30 > 0 ? game_ticks / 60 / 30 : 1 ))
    film "$n" "$every" 30 "docs/levels/level${n}_play.gif" -resize 50%
    echo "| $n | $short_idea | $limit s | **$first %** | **$three %** | $naive %, $(lost_after "$naive_end") | $idle %, $(lost_after "$idle_end") | $shortest to $longest % | $offset | $spare % | $patient_spare % |" >> "$work/table.md"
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
        echo "- Time limit: $limit s."
        echo "- A newcomer wins it at the first attempt on $first % of the seeds, and within three attempts on $three %."
        echo "- The beacon put on the nearest exit and left there: won $naive %, $(lost_after "$naive_end") (median). Doing nothing: won $idle %, $(lost_after "$idle_end")."
        echo "- Its plan wins $plan_won %, and $patient_won % with every wait x1.5; it still wins 90 % with its waits from $shortest to $longest % of their length, or with every beacon $offset cells off."
        echo "- The 200th gnome is saved, at the latest, with $spare % of the time to spare; with every wait x1.5, $patient_spare %."
    } >> "$work/sections.md"
done
# The README's picture: the first 90 s of level 2, the middle of the view.
film 2 3 30 docs/play.gif -gravity center -crop 480x360+0+0 +repage -resize 320x240

{
    echo "# The levels"
    echo
    echo "Seven levels, each bringing one new idea, and a plan for each that the playtest harness"
    echo "plays through the real game with a person's hand (a pause to react before each action,"
    echo "at most four clicks a second, the pointer no faster than a hand; assets/levels/README.md"
    echo "gives the figures). The population's figures come first; the newcomer's and the plans'"
    echo "after them are measured over seeds 1 to 100 with \`playtest --measure\`."
    echo
    echo "## Who wins each level"
    echo
    echo "A population of players, each member drawn from its number alone: a style, a patience, a"
    echo "hand and the game's seed. Figures over members $members_first to $((members_first + members - 1)) (\`playtest --population LEVEL"
    echo "$members $members_first\`), which no map was tuned to; the plan with and without its idea over seeds"
    echo "1001 to 1100."
    echo
    echo "| Level | First attempt | Within three | First-timer | Careless | Learner, first / within three | Least patient third | Middle third | Most patient third | Plan wins | Plan without its idea loses | Plan's median end |"
    echo "|---|---|---|---|---|---|---|---|---|---|---|---|"
    cat "$work/population.md"
    echo
    echo "- **Style**: four in ten are *first-timers*, the newcomer below, who stop at their first"
    echo "  loss; two in ten are *careless*: they put the beacon on the exit nearest to the start,"
    echo "  build one wall (the side of the trap field that the straight way there passes closest"
    echo "  to) and watch; four in ten are *learners*, the newcomer that learns from a lost attempt,"
    echo "  with three attempts."
    echo "- **Patience**: the longest a player watches the flock come before moving the beacon on,"
    echo "  15 to 75 s, spread evenly on a logarithmic scale. The thirds give first attempt / within three."
    echo "- **Hand**: a pause of 0.3 to 3 s before each action (again spread on a logarithmic scale),"
    echo "  and beacons that land 0 to 3 cells off."
    echo "- **The idea**: the plan's actions marked \`idea\` (assets/levels/README.md) left out."
    echo "  \`make test\` checks members 1 to 120 against tests/playtest/population-bounds, and that no"
    echo "  level but the waiting one hinges on patience: its least and most patient thirds differ by"
    echo "  30 points at most."
    echo "- **Plan's median end**: the level ends before its time is up only once every gnome is home"
    echo "  or lost; the median over the seeds of when the plan's game ended, and that as a share of"
    echo "  the level's time. A plan that leaves gnomes behind runs to the end of the time."
    echo
    echo "## The newcomer and the plans"
    echo
    echo "| Level | New idea | Time | Newcomer, first attempt | Newcomer, within three | Beacon on the exit | Doing nothing | Plan wins 90 % with waits | Beacons off by (cells) | Time to spare | Time to spare, waits x1.5 |"
    echo "|---|---|---|---|---|---|---|---|---|---|---|"
    cat "$work/table.md"
    echo
    echo "How hard a level is, as a player would recognise it:"
    echo
    echo "- **Newcomer**: a first-time player that the harness computes from the map alone, with no"
    echo "  plan made for the level. It knows what the earlier levels taught and what the screen shows:"
    echo "  it scrolls along the way to the exit first; then leads the flock a leg at a time, each leg"
    echo "  about a screen long, along the way a player would take (through the middle of lanes, away"
    echo "  from traps; over the edge of the world only from level 4, which teaches it); it fences the"
    echo "  trap fields beside a leg along their sides just before the flock goes that way, with the"
    echo "  hand's pauses; it watches in rounds of five seconds until half of the flock stands round"
    echo "  the beacon (a minute at most) before it moves the beacon on; and it fences a trap field as"
    echo "  soon as it sees gnomes vanish in it. From level 6, which teaches dams, it also walls the"
    echo "  mouth of a bay off the way as soon as it sees a group of gnomes (eight or more) drift into"
    echo "  it, leaving those already in it behind; before level 6 it dams nothing on its first"
    echo "  attempt. *Within three* is the same player learning from each lost attempt: it fences at"
    echo "  once the fields where gnomes died, dams the pockets off the way where a group of them"
    echo "  was left, and waits for more of the flock (65 %, then 80 %) if gnomes were left behind."
    echo "  Each attempt is a new game with draws of its own."
    echo "- **Beacon on the exit**, **doing nothing**: naive play, and the median time in which it"
    echo "  loses (by losses or by the time running out)."
    echo "- **Tolerance** of the level's plan: the range of wait lengths (as a share of the plan's"
    echo "  own) and the beacon offset in cells (each beacon that many cells off in a direction of its"
    echo "  own) over which the plan still wins 90 % of the seeds."
    echo "- **Time to spare**: the share of the level's time still left when the 200th gnome was"
    echo "  saved, on the worst seed; with the plan's waits x1.5, the patient player's."
    echo
    echo "The single difficulty figure of earlier versions is gone: the newcomer's rates are the"
    echo "difficulty. \`make test\` checks them over the same 100 seeds against each level's bounds"
    echo "(tests/playtest/newcomer-bounds), and checks the curve: the rate within three attempts"
    echo "never rises from one level to the next, never falls by more than 20 points, and once below"
    echo "100 % falls by at least 5 points a level. Levels 1 to 3 all sit at the top: a player who"
    echo "wins the first attempt four times in five loses three attempts in a row about once in 125."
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
