// How hard a level is: the newcomer's wins, how fast naive play loses, and the plan's slack.
#include "measure.h"

#include "nearest_exit.h"
#include "newcomer.h"
#include "scene_loop/main_loop.h"
#include "scene_loop/scene.h"
#include "world/level_state.h"
#include "world/world.h"

#include <algorithm>
#include <cinttypes>
#include <cstdlib>

namespace {

// A plan that still wins this share of the seeds (percent) is within its tolerance.
constexpr int TOLERATED_WINS = 90;
// Waits tried below and above the plan's own, in percent, nearest first; and beacon offsets
// in cells.
constexpr int SHORTER_WAITS[] = {80, 60, 40, 20};
constexpr int LONGER_WAITS[] = {150, 200, 300};
constexpr int OFFSETS[] = {2, 4, 8, 16};
// The patient player's waits, in percent.
constexpr int PATIENT_WAITS = 150;

int percent(int part, int whole) { return whole == 0 ? 0 : (200 * part + whole) / (2 * whole); }

// The least time left over the seeds when the 200th gnome was saved, in percent of the
// level's time; 0 when a seed never got there.
int spare(const tally &t, int level_number)
{
    const int limit = level_time[level_number] * TICKS_PER_SECOND;
    int least = 100;
    for (int i = 0; i < t.runs; i++)
        least = std::min(least, t.tick_200[i] == 0 ? 0 : (limit - t.tick_200[i]) * 100 / limit);
    return least;
}

// The median second at which the lost games ended; -1 when none was lost.
int median_loss_seconds(const tally &t)
{
    static int ends[MAX_SEEDS];
    int n = 0;
    for (int i = 0; i < t.runs; i++)
        if (t.tick_200[i] == 0)
            ends[n++] = t.end_tick[i];
    if (n == 0)
        return -1;
    std::sort(ends, ends + n);
    return ends[n / 2] / TICKS_PER_SECOND;
}

// A number of seconds, or "-" for none.
const char *seconds_text(int seconds, char (&text)[16])
{
    if (seconds < 0)
        return "-";
    std::snprintf(text, sizeof text, "%d", seconds);
    return text;
}

// Whether the plan wins TOLERATED_WINS percent of the seeds so played; stops at the first
// loss too many.
bool tolerated(int level_number, const plan &p, const long *seeds, int count, hand_pace pace)
{
    const int losses_allowed = count - (count * TOLERATED_WINS + 99) / 100;
    int losses = 0;
    for (int i = 0; i < count && losses <= losses_allowed; i++) {
        std::srand(unsigned(seeds[i]));
        // No plan name: a beacon put off its cell may well miss, and that is the point here.
        losses += !play_level(level_number, p, nullptr, seeds[i], pace).won;
    }
    return losses <= losses_allowed;
}

}  // namespace

void play_seeds(int level_number, const plan &p, const char *plan_name, const long *seeds, int count,
                hand_pace pace, std::FILE *out, tally *t)
{
    *t = tally{};
    t->worst_saved = 1 << 30;
    for (int i = 0; i < count && i < MAX_SEEDS; i++) {
        std::srand(unsigned(seeds[i]));
        const play_result r = play_level(level_number, p, plan_name, seeds[i], pace);
        if (out)
            std::fprintf(out, "level %d seed %ld: saved %d lost %d tick %d 200th %d %s checksum %016" PRIx64 "\n",
                         level_number, seeds[i], int(r.saved), int(r.lost), r.ticks, r.tick_200,
                         !r.ended ? "never-ended" : r.won ? "won" : "lost", r.checksum);
        t->end_tick[t->runs] = r.ticks;
        t->tick_200[t->runs++] = r.won ? r.tick_200 : 0;
        t->won += r.won;
        if (r.saved < t->worst_saved) {
            t->worst_saved = r.saved;
            t->worst_seed = seeds[i];
        }
    }
}

void play_newcomers(int level_number, const long *seeds, int count, std::FILE *out, int *first, int *within_three)
{
    *first = *within_three = 0;
    for (int i = 0; i < count && i < MAX_SEEDS; i++) {
        const int attempt = attempts_to_win(level_number, seeds[i], 3);
        if (out)
            std::fprintf(out, "level %d seed %ld: newcomer %s\n", level_number, seeds[i],
                         attempt == 0   ? "lost three attempts"
                         : attempt == 1 ? "won at the first attempt"
                         : attempt == 2 ? "won at the second attempt"
                                        : "won at the third attempt");
        *first += attempt == 1;
        *within_three += attempt != 0;
    }
}

void naive_beacon(int level_number, int32_t *x, int32_t *y)
{
    level = level_number;
    current_scene = &game_scene;
    game_scene.enter();
    *x = *y = -1;
    nearest_exit(beacon_x, beacon_y, *x, *y);
}

void measure(int level_number, const plan &p, const char *plan_name, const long *seeds, int count, std::FILE *out)
{
    const hand_pace pace = hand_default();
    int first, three;
    play_newcomers(level_number, seeds, count, nullptr, &first, &three);

    static plan naive, idle;
    naive.count = 1;
    int32_t x, y;
    naive_beacon(level_number, &x, &y);
    naive.actions[0] = {PLAN_BEACON, int(x), int(y), 0, 0, 0, 1, false};
    idle.count = 0;
    static tally naive_t, idle_t, steady, patient;
    play_seeds(level_number, naive, nullptr, seeds, count, pace, nullptr, &naive_t);
    play_seeds(level_number, idle, nullptr, seeds, count, pace, nullptr, &idle_t);
    play_seeds(level_number, p, plan_name, seeds, count, pace, nullptr, &steady);
    play_seeds(level_number, p, plan_name, seeds, count, {pace.reaction_ticks, PATIENT_WAITS, 0}, nullptr, &patient);

    int shortest = 100, longest = 100, offset = 0;
    for (int w : SHORTER_WAITS) {
        if (!tolerated(level_number, p, seeds, count, {pace.reaction_ticks, w, 0}))
            break;
        shortest = w;
    }
    for (int w : LONGER_WAITS) {
        if (!tolerated(level_number, p, seeds, count, {pace.reaction_ticks, w, 0}))
            break;
        longest = w;
    }
    for (int d : OFFSETS) {
        if (!tolerated(level_number, p, seeds, count, {pace.reaction_ticks, 100, d}))
            break;
        offset = d;
    }
    char naive_text[16], idle_text[16];
    std::fprintf(out,
                 "level %d: newcomer won %d %% at the first attempt, %d %% within three; "
                 "beacon on the exit won %d %%, lost after %s s; doing nothing won %d %%, lost after %s s; "
                 "plan won %d %%, with waits x1.5 %d %%; plan wins 90 %% with waits %d to %d %%, beacons %d cells off; "
                 "time to spare %d %%, with waits x1.5 %d %% of %d s\n",
                 level_number, percent(first, count), percent(three, count), percent(naive_t.won, count),
                 seconds_text(median_loss_seconds(naive_t), naive_text), percent(idle_t.won, count),
                 seconds_text(median_loss_seconds(idle_t), idle_text),
                 percent(steady.won, count), percent(patient.won, count), shortest, longest, offset,
                 spare(steady, level_number), spare(patient, level_number), int(level_time[level_number]));
}
