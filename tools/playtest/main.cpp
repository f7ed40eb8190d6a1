// playtest: plays a level headless through the real game tick, driven by a plan and a
// person's hand.
//   playtest [OPTIONS] LEVEL PLAN SEED [SEED ...]   one result line per seed, then a summary
//   playtest --measure LEVEL PLAN SEED [SEED ...]   the level's difficulty, from its plan
//   playtest --nearest-exit LEVEL                   the exit cell nearest to the start
// Options: --trace SECONDS prints the map with the flock on it every so often; --shot SECONDS
// FILE saves the view once; --film SECONDS DIR saves it every so often; --inputs FILE writes the
// hand's input tick by tick; --slow reacts twice as slowly; --waits PERCENT plays every wait of
// the plan at that share of its length.
// Run it from a folder that holds dat/marrowdale.dat; the game's own progress lines are dropped.
#define ALLEGRO_NO_MAGIC_MAIN  // a plain main: no display
#include <allegro.h>

#include "hand.h"
#include "headless.h"
#include "nearest_exit.h"
#include "plan.h"
#include "frame/main_loop.h"
#include "frame/scene.h"
#include "world/level_state.h"
#include "world/world.h"

#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int MAX_SEEDS = 1000;
constexpr int MAX_WAIT_PERCENT = 1000;

// A number argument in its range; anything else ends the run with status 2.
long number_argument(const char *text, long lowest, long highest)
{
    long value;
    if (read_number(text, lowest, highest, &value))
        return value;
    std::fprintf(stderr, "playtest: \"%s\" is not a number from %ld to %ld\n", text, lowest, highest);
    std::exit(2);
}

// A file the run writes may replace a regular file only: never a folder, a device or a pipe.
const char *output_path(const char *path)
{
    struct stat st;
    if (stat(path, &st) != 0 || S_ISREG(st.st_mode))
        return path;
    std::fprintf(stderr, "playtest: %s: not a regular file\n", path);
    std::exit(2);
}

struct tally {
    int runs, won;
    int worst_saved;
    long worst_seed;
    int tick_200[MAX_SEEDS];  // 0 where the 200th gnome was never saved
};

// Plays the plan once per seed; with `out` set, prints a line for each seed.
void play_seeds(int level_number, const plan &p, const char *plan_name, char **seeds, int count, hand_pace pace,
                std::FILE *out, tally *t)
{
    *t = tally{};
    t->worst_saved = 1 << 30;
    for (int i = 0; i < count && i < MAX_SEEDS; i++) {
        const long seed = std::strtol(seeds[i], nullptr, 10);  // checked by main
        std::srand(unsigned(seed));
        const play_result r = play_level(level_number, p, plan_name, seed, pace);
        if (out)
            std::fprintf(out, "level %d seed %ld: saved %d lost %d tick %d %s checksum %016" PRIx64 "\n",
                         level_number, seed, int(r.saved), int(r.lost), r.ticks,
                         !r.ended ? "never-ended" : r.won ? "won" : "lost", r.checksum);
        t->tick_200[t->runs++] = r.won ? r.tick_200 : 0;
        t->won += r.won;
        if (r.saved < t->worst_saved) {
            t->worst_saved = r.saved;
            t->worst_seed = seed;
        }
    }
}

// The time to the 200th save as a share of the level's time, in percent; 100 when it never came.
int share(int tick, int level_number)
{
    const int limit = level_time[level_number] * TICKS_PER_SECOND;
    return tick == 0 ? 100 : (tick * 100 + limit / 2) / limit;
}

// Difficulty from the plan: how late the 200th gnome is saved (median and worst seed), and
// whether the plan still wins with its waits cut to 60 % or with a hand that reacts twice as
// slowly. The one figure that sums it up is the mean of the two shares plus a fifth of each
// loss rate in percent: 0 for a level won at once, over 100 for one that needs every second.
void measure(int level_number, const plan &p, const char *plan_name, char **seeds, int count, std::FILE *out)
{
    static tally steady, hurried, slow;
    const hand_pace pace = hand_default();
    play_seeds(level_number, p, plan_name, seeds, count, pace, nullptr, &steady);
    play_seeds(level_number, p, plan_name, seeds, count, {pace.reaction_ticks, 60}, nullptr, &hurried);
    play_seeds(level_number, p, plan_name, seeds, count, {2 * pace.reaction_ticks, 100}, nullptr, &slow);
    const int runs = steady.runs;
    int *ticks = steady.tick_200;
    std::sort(ticks, ticks + runs, [](int a, int b) { return (a ? a : 1 << 30) < (b ? b : 1 << 30); });
    const int median = share(ticks[runs / 2], level_number), worst = share(ticks[runs - 1], level_number);
    const int hurried_lost = 100 * (runs - hurried.won) / runs, slow_lost = 100 * (runs - slow.won) / runs;
    const int difficulty = (median + worst + 1) / 2 + (hurried_lost + slow_lost + 2) / 5;
    std::fprintf(out,
                 "level %d: difficulty %d; won %d of %d; 200th save median %d%% worst %d%% of %d s; "
                 "waits at 60%% won %d; slow hand won %d\n",
                 level_number, difficulty, steady.won, runs, median, worst, int(level_time[level_number]), hurried.won,
                 slow.won);
}

// The exit cell nearest to the start (where the level puts the beacon); -1 -1 without one.
void print_nearest_exit(int level_number, std::FILE *out)
{
    level = level_number;
    current_scene = &game_scene;
    game_scene.enter();
    int32_t x = -1, y = -1;
    nearest_exit(beacon_x, beacon_y, x, y);
    std::fprintf(out, "%d %d\n", int(x), int(y));
}

int usage()
{
    std::fprintf(stderr,
                 "usage: playtest [--trace SECONDS] [--shot SECONDS FILE] [--film SECONDS DIR] [--inputs FILE]\n"
                 "                [--slow] [--waits PERCENT] LEVEL PLAN SEED [SEED ...]\n"
                 "       playtest --measure LEVEL PLAN SEED [SEED ...]\n"
                 "       playtest --nearest-exit LEVEL\n");
    return 2;
}

}  // namespace

int main(int argc, char **argv)
{
    hand_pace pace = hand_default();
    bool measuring = false, nearest_exit = false;
    for (;;) {
        if (argc > 2 && std::strcmp(argv[1], "--trace") == 0) {
            trace_every(int(number_argument(argv[2], 0, PLAN_SECONDS_MAX)));
            argv += 2;
            argc -= 2;
        } else if (argc > 3 && std::strcmp(argv[1], "--shot") == 0) {
            shoot_at(int(number_argument(argv[2], 0, PLAN_SECONDS_MAX)), output_path(argv[3]));
            argv += 3;
            argc -= 3;
        } else if (argc > 3 && std::strcmp(argv[1], "--film") == 0) {
            film_every(int(number_argument(argv[2], 0, PLAN_SECONDS_MAX)), argv[3]);
            argv += 3;
            argc -= 3;
        } else if (argc > 2 && std::strcmp(argv[1], "--inputs") == 0) {
            std::FILE *f = std::fopen(output_path(argv[2]), "w");
            if (!f) {
                std::fprintf(stderr, "playtest: cannot write %s\n", argv[2]);
                return 2;
            }
            log_inputs(f);
            argv += 2;
            argc -= 2;
        } else if (argc > 2 && std::strcmp(argv[1], "--waits") == 0) {
            pace.wait_percent = int(number_argument(argv[2], 0, MAX_WAIT_PERCENT));
            argv += 2;
            argc -= 2;
        } else if (argc > 1 && std::strcmp(argv[1], "--slow") == 0) {
            pace.reaction_ticks *= 2;
            argv++;
            argc--;
        } else if (argc > 1 && std::strcmp(argv[1], "--measure") == 0) {
            measuring = true;
            argv++;
            argc--;
        } else if (argc > 1 && std::strcmp(argv[1], "--nearest-exit") == 0) {
            nearest_exit = true;
            argv++;
            argc--;
        } else {
            break;
        }
    }
    if (argc < (nearest_exit ? 2 : 4))
        return usage();
    long level_read;
    if (!read_number(argv[1], 1, 7, &level_read)) {
        std::fprintf(stderr, "playtest: no level %s\n", argv[1]);
        return 2;
    }
    const int level_number = int(level_read);
    static plan p;
    char err[256];
    if (!nearest_exit && !read_plan(argv[2], &p, err, sizeof err)) {
        std::fprintf(stderr, "playtest: %s\n", err);
        return 2;
    }
    if (argc - 3 > MAX_SEEDS) {
        std::fprintf(stderr, "playtest: at most %d seeds\n", MAX_SEEDS);
        return 2;
    }
    for (int i = 3; i < argc; i++)
        number_argument(argv[i], 0, UINT_MAX);  // every seed checked before the first is played

    // Results keep the real stdout; the game's progress lines go nowhere.
    std::FILE *out = fdopen(dup(1), "w");
    if (!out || !std::freopen("/dev/null", "w", stdout))
        return 2;
    if (!start_headless(nullptr))
        return 2;

    if (nearest_exit) {
        print_nearest_exit(level_number, out);
    } else if (measuring) {
        measure(level_number, p, argv[2], argv + 3, argc - 3, out);
    } else {
        static tally t;
        play_seeds(level_number, p, argv[2], argv + 3, argc - 3, pace, out, &t);
        std::fprintf(out, "level %d: won %d of %d, worst saved %d (seed %ld), time limit %d s\n", level_number,
                     t.won, t.runs, t.worst_saved, t.worst_seed, int(level_time[level_number]));
    }
    std::fclose(out);
    return 0;
}
