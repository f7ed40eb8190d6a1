// Cost of one flock tick: 256 active gnomes on a crowded map of water, blocks and barriers.
#include "seam_script.h"

#include "sys/seam.h"
#include "world/level_state.h"
#include "world/simulation.h"
#include "world/world.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

// No exits or traps, so that all 256 gnomes stay on the map however long the run.
void busy_world()
{
    std::srand(7);
    script_reset();
    for (int by = 0; by < 64; by++)
        for (int bx = 0; bx < 64; bx++) {
            const int roll = std::rand() % 100;
            const int32_t ground = roll < 20 ? TILE_WATER : roll < 30 ? TILE_NONE : TILE_GRASS;
            const int32_t item = roll >= 20 && roll < 30 ? TILE_BLOCK : TILE_NONE;
            for (int y = by * 4; y < by * 4 + 4; y++)
                for (int x = bx * 4; x < bx * 4 + 4; x++)
                    world[y][x] = {ground, item, nullptr};
        }
    for (int i = 0; i < 2000; i++) {
        tile *t = tile_at(std::rand(), std::rand());
        if (t->ground == TILE_GRASS && t->item == TILE_NONE)
            t->item = TILE_BARRIER;
    }
    const int32_t start_x = 128, start_y = 128;
    for (int i = 0; i < FLOCK_SIZE; i++) {
        gnome &g = gnomes[i];
        g = {GNOME_ACTIVE, start_x + (i & 15) - 8, start_y + (i >> 4) - 8, 0, std::rand() >> 8 & 7};
        tile_at(g.x, g.y)->gnome = &g;
    }
    beacon_x = 40;
    beacon_y = 200;
    saved = lost = 0;
    // Let the flock spread out and its step phases mix before measuring.
    for (int i = 0; i < 600; i++)
        update_gnomes();
}

void BM_update_gnomes(benchmark::State &state)
{
    busy_world();
    for (auto _ : state) {
        update_gnomes();
        benchmark::ClobberMemory();
    }
    int active = 0;
    for (const gnome &g : gnomes)
        active += g.state == GNOME_ACTIVE;
    state.counters["active"] = active;
}
BENCHMARK(BM_update_gnomes);

// The floor under a tick: on a crowded map most gnomes stand blocked and ready, and each of
// them draws at least once per tick.
void BM_seam_rand(benchmark::State &state)
{
    script_reset();
    for (auto _ : state)
        benchmark::DoNotOptimize(seam_rand());
}
BENCHMARK(BM_seam_rand);

}  // namespace

BENCHMARK_MAIN();
