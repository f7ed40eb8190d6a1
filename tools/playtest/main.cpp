// playtest: plays a level headless through the real game tick, driven by a plan.
//   playtest [--trace SECONDS] [--shot SECONDS FILE] LEVEL PLAN SEED [SEED ...]
// --trace prints the map with the flock on it every so often; --shot saves the view once.
// Run it from a folder that holds dat/marrowdale.dat. One result line per seed on stdout,
// then a summary line; the game's own progress lines are dropped.
#define ALLEGRO_NO_MAGIC_MAIN  // a plain main: no display
#include <allegro.h>

#include "hand.h"
#include "headless.h"
#include "plan.h"
#include "world/level_state.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

int main(int argc, char **argv)
{
    for (;;) {
        if (argc > 2 && std::strcmp(argv[1], "--trace") == 0) {
            trace_every(std::atoi(argv[2]));
            argv += 2;
            argc -= 2;
        } else if (argc > 3 && std::strcmp(argv[1], "--shot") == 0) {
            shoot_at(std::atoi(argv[2]), argv[3]);
            argv += 3;
            argc -= 3;
        } else {
            break;
        }
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: playtest [--trace SECONDS] [--shot SECONDS FILE] LEVEL PLAN SEED [SEED ...]\n");
        return 2;
    }
    const int level_number = std::atoi(argv[1]);
    if (level_number < 1 || level_number > 7) {
        std::fprintf(stderr, "playtest: no level %s\n", argv[1]);
        return 2;
    }
    static plan p;
    char err[256];
    if (!read_plan(argv[2], &p, err, sizeof err)) {
        std::fprintf(stderr, "playtest: %s\n", err);
        return 2;
    }

    // Results keep the real stdout; the game's progress lines go nowhere.
    std::FILE *out = fdopen(dup(1), "w");
    if (!out || !std::freopen("/dev/null", "w", stdout))
        return 2;
    if (!start_headless(nullptr))
        return 2;

    int won = 0, runs = 0;
    int worst_saved = 1 << 30;
    long worst_seed = 0;
    for (int i = 3; i < argc; i++) {
        const long seed = std::strtol(argv[i], nullptr, 10);
        std::srand(unsigned(seed));
        const play_result r = play_level(level_number, p, argv[2]);
        std::fprintf(out, "level %d seed %ld: saved %d lost %d tick %d %s checksum %016" PRIx64 "\n",
                     level_number, seed, int(r.saved), int(r.lost), r.ticks,
                     !r.ended ? "never-ended" : r.won ? "won" : "lost", r.checksum);
        runs++;
        won += r.won;
        if (r.saved < worst_saved) {
            worst_saved = r.saved;
            worst_seed = seed;
        }
    }
    std::fprintf(out, "level %d: won %d of %d, worst saved %d (seed %ld), time limit %d s\n", level_number, won,
                 runs, worst_saved, worst_seed, int(level_time[level_number]));
    std::fclose(out);
    return 0;
}
