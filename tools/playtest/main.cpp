// playtest: plays a level headless through the real game tick, driven by a plan and a
// person's hand.
//   playtest [OPTIONS] LEVEL PLAN SEED [SEED ...]   one result line per seed, then a summary
//   playtest --measure LEVEL PLAN SEED [SEED ...]   the level's difficulty (docs/levels.md)
//   playtest --newcomer LEVEL SEED [SEED ...]       a first-time player, and one who learns
//   playtest --sketch LEVEL SEED [SEED ...]         the same, writing its actions as a plan to stderr
//   playtest --population LEVEL N [FIRST]           N players of many kinds, members FIRST.. (1..)
//   playtest --nearest-exit LEVEL                   the exit cell nearest to the start
// Options: --trace SECONDS prints the map with the flock on it every so often; --shot SECONDS
// FILE saves the view once; --film SECONDS DIR saves it every so often; --inputs FILE writes the
// hand's input tick by tick; --slow reacts twice as slowly; --waits PERCENT plays every wait of
// the plan at that share of its length; --without-idea leaves out the plan's actions marked
// "idea".
// Run it from a folder that holds dat/marrowdale.dat; the game's own progress lines are dropped.
#define ALLEGRO_NO_MAGIC_MAIN  // a plain main: no display
#include <allegro.h>

#include "hand.h"
#include "measure.h"
#include "newcomer.h"
#include "headless.h"
#include "plan.h"
#include "population.h"
#include "scene_loop/main_loop.h"
#include "scene_loop/scene.h"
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

constexpr int MAX_WAIT_PERCENT = 1000;
constexpr int MAX_MEMBERS = 100000;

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

int usage()
{
    std::fprintf(stderr,
                 "usage: playtest [--trace SECONDS] [--shot SECONDS FILE] [--film SECONDS DIR] [--inputs FILE]\n"
                 "                [--slow] [--waits PERCENT] [--without-idea] LEVEL PLAN SEED [SEED ...]\n"
                 "       playtest --measure LEVEL PLAN SEED [SEED ...]\n"
                 "       playtest --newcomer LEVEL SEED [SEED ...]\n"
                 "       playtest --sketch LEVEL SEED [SEED ...]\n"
                 "       playtest --population LEVEL N [FIRST]\n"
                 "       playtest --nearest-exit LEVEL\n");
    return 2;
}


// playtest --population LEVEL N [FIRST]
int population(int argc, char **argv)
{
    if (argc < 4 || argc > 5)
        return usage();
    const int level_number = int(number_argument(argv[2], 1, 7));
    const int count = int(number_argument(argv[3], 1, MAX_MEMBERS));
    const long first = argc == 5 ? number_argument(argv[4], 1, LONG_MAX - MAX_MEMBERS) : 1;
    std::FILE *out = fdopen(dup(1), "w");
    if (!out || !std::freopen("/dev/null", "w", stdout) || !start_headless(nullptr))
        return 2;
    play_population(level_number, first, count, out);
    std::fclose(out);
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--population") == 0)
        return population(argc, argv);
    hand_pace pace = hand_default();
    bool measuring = false, nearest = false, newcomer = false, without_idea = false;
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
        } else if (argc > 1 && std::strcmp(argv[1], "--without-idea") == 0) {
            without_idea = true;
            argv++;
            argc--;
        } else if (argc > 1 && std::strcmp(argv[1], "--slow") == 0) {
            pace.reaction_ticks *= 2;
            argv++;
            argc--;
        } else if (argc > 1 && std::strcmp(argv[1], "--measure") == 0) {
            measuring = true;
            argv++;
            argc--;
        } else if (argc > 1 && std::strcmp(argv[1], "--sketch") == 0) {
            newcomer = true;
            sketch_to(stderr);
            argv++;
            argc--;
        } else if (argc > 1 && std::strcmp(argv[1], "--newcomer") == 0) {
            newcomer = true;
            argv++;
            argc--;
        } else if (argc > 1 && std::strcmp(argv[1], "--nearest-exit") == 0) {
            nearest = true;
            argv++;
            argc--;
        } else {
            break;
        }
    }
    // LEVEL PLAN SEED..., or LEVEL SEED... for the newcomer, or LEVEL alone.
    const int first_seed = newcomer ? 2 : 3;
    if (argc < (nearest ? 2 : first_seed + 1))
        return usage();
    long level_read;
    if (!read_number(argv[1], 1, 7, &level_read)) {
        std::fprintf(stderr, "playtest: no level %s\n", argv[1]);
        return 2;
    }
    const int level_number = int(level_read);
    static plan p;
    char err[256];
    if (!nearest && !newcomer && !read_plan(argv[2], &p, err, sizeof err)) {
        std::fprintf(stderr, "playtest: %s\n", err);
        return 2;
    }
    if (without_idea)
        drop_idea(&p);
    const int seed_count = nearest ? 0 : argc - first_seed;
    if (seed_count > MAX_SEEDS) {
        std::fprintf(stderr, "playtest: at most %d seeds\n", MAX_SEEDS);
        return 2;
    }
    static long seeds[MAX_SEEDS];
    for (int i = 0; i < seed_count; i++)  // every seed checked before the first is played
        seeds[i] = number_argument(argv[first_seed + i], 0, UINT_MAX);

    // Results keep the real stdout; the game's progress lines go nowhere.
    std::FILE *out = fdopen(dup(1), "w");
    if (!out || !std::freopen("/dev/null", "w", stdout))
        return 2;
    if (!start_headless(nullptr))
        return 2;

    if (nearest) {
        int32_t x, y;
        naive_beacon(level_number, &x, &y);
        std::fprintf(out, "%d %d\n", int(x), int(y));
    } else if (newcomer) {
        int first, three;
        play_newcomers(level_number, seeds, seed_count, out, &first, &three);
        std::fprintf(out, "level %d: newcomer won %d of %d at the first attempt, %d within three\n", level_number,
                     first, seed_count, three);
    } else if (measuring) {
        measure(level_number, p, argv[2], seeds, seed_count, out);
    } else {
        static tally t;
        play_seeds(level_number, p, argv[2], seeds, seed_count, pace, out, &t);
        std::fprintf(out, "level %d: won %d of %d, worst saved %d (seed %ld), time limit %d s\n", level_number,
                     t.won, t.runs, t.worst_saved, t.worst_seed, int(level_time[level_number]));
    }
    std::fclose(out);
    return 0;
}
