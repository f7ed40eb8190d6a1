// The workshop's difficulty: the playtest's newcomer and population on the painted level, run in
// a Web Worker.
// The worker writes the datafile with the painted map as dat/marrowdale.dat in the in-memory
// file system, starts once, then plays one seed at a time, so that it can post each figure as
// it comes and stop whenever the page starts it anew.
#include "headless.h"
#include "population.h"

#include "scene_loop/main_loop.h"
#include "world/level_state.h"

#include <emscripten/emscripten.h>

#include <cstdio>

extern "C" {

// The game's code headless, its font read from the datafile; 1 when it started. Both workers
// call it first.
EMSCRIPTEN_KEEPALIVE int game_start()
{
    return start_headless(nullptr) ? 1 : 0;
}

// The newcomer on level `level_number` with `seed`, learning over up to three attempts:
// "ATTEMPT SECONDS_TO_200 LEVEL_SECONDS", the attempt that won (0: none did), the seconds of play
// to the 200th save in it (0: none) and the seconds the level gives. The answer lives until the
// next call.
EMSCRIPTEN_KEEPALIVE const char *difficulty_newcomer(int level_number, int seed)
{
    static char answer[64];
    if (level_number < 1 || level_number > LEVEL_COUNT)
        return "";
    play_result last = {};
    const int attempt = attempts_to_win(level_number, seed, 3, true, newcomer_traits(), &last);
    std::snprintf(answer, sizeof answer, "%d %.2f %d", attempt, attempt ? double(last.tick_200) / TICKS_PER_SECOND : 0.0,
                  int(level_time[level_number]));
    return answer;
}

// Member `number` of the population on level `level_number`: the attempt on which it wins, 1 to
// 3, or 0.
EMSCRIPTEN_KEEPALIVE int difficulty_member(int level_number, int number)
{
    if (level_number < 1 || level_number > LEVEL_COUNT || number < 1)
        return 0;
    return member_wins_at(level_number, draw_member(number));
}

}  // extern "C"
