// A population of players drawn member by member, and the shares of them that win a level.
#include "population.h"

#include "scene_loop/main_loop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Of every ten players, four meet the level the way the newcomer does and stop at the first
// loss, two are careless, and four learn from a lost attempt and try again.
constexpr int STYLE_TENTHS[STYLE_COUNT] = {4, 2, 4};
// The longest a player watches the flock come before moving the beacon on, in seconds: five
// times as long for the most patient as for the least.
constexpr double PATIENCE_LEAST = 15, PATIENCE_MOST = 75;
// The pause before each action, in seconds: a quick hand to a slow, hesitant one.
constexpr double REACTION_LEAST = 0.3, REACTION_MOST = 3.0;
// How many cells off a player's beacons land, at most.
constexpr int AIM_MOST = 3;
constexpr int LEARNER_ATTEMPTS = 3;
const char *const STYLE_NAMES[STYLE_COUNT] = {"first-timer", "careless", "learner"};

// SplitMix64: a well-mixed 64-bit value for each (number, draw).
uint64_t mixed(long number, int draw)
{
    uint64_t z = uint64_t(number) * 0x9e3779b97f4a7c15ull + uint64_t(draw) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

double uniform01(long number, int draw) { return double(mixed(number, draw) >> 11) / double(1ull << 53); }

// Evenly spread on a logarithmic scale: as many players wait 15 to 30 s as 30 to 60 s.
double log_uniform(double least, double most, double u) { return least * std::pow(most / least, u); }

int percent(int part, int whole) { return whole == 0 ? 0 : (200 * part + whole) / (2 * whole); }

struct share {
    int members = 0, first = 0, three = 0;

    void add(int won_at)
    {
        members++;
        first += won_at == 1;
        three += won_at != 0;
    }
};

}  // namespace

member draw_member(long number)
{
    member m;
    m.number = number;
    const int tenth = int(uniform01(number, 0) * 10);
    m.style = tenth < STYLE_TENTHS[0] ? FIRST_TIMER : tenth < STYLE_TENTHS[0] + STYLE_TENTHS[1] ? CARELESS : LEARNER;
    m.traits.patience_seconds = int(std::lround(log_uniform(PATIENCE_LEAST, PATIENCE_MOST, uniform01(number, 1))));
    m.traits.pace = hand_default();
    m.traits.pace.reaction_ticks =
        int(std::lround(log_uniform(REACTION_LEAST, REACTION_MOST, uniform01(number, 2)) * TICKS_PER_SECOND));
    m.traits.pace.beacon_offset = int(uniform01(number, 3) * (AIM_MOST + 1));
    m.seed = long(mixed(number, 4) >> 33);
    return m;
}

int member_wins_at(int level_number, const member &m)
{
    switch (m.style) {
    case CARELESS:
        std::srand(unsigned(m.seed));
        return play_careless(level_number, m.seed, m.traits).won ? 1 : 0;
    case FIRST_TIMER: return attempts_to_win(level_number, m.seed, 1, false, m.traits);
    default: return attempts_to_win(level_number, m.seed, LEARNER_ATTEMPTS, true, m.traits);
    }
}

void play_population(int level_number, long first, int count, std::FILE *out)
{
    struct played {
        member m;
        int won_at;
    };
    std::vector<played> all;
    share overall, by_style[STYLE_COUNT];
    for (long n = first; n < first + count; n++) {
        const member m = draw_member(n);
        const int won_at = member_wins_at(level_number, m);
        all.push_back({m, won_at});
        overall.add(won_at);
        by_style[m.style].add(won_at);
        std::fprintf(out, "level %d member %ld: %s, patience %d s, reaction %.1f s, beacons %d off, seed %ld: %s\n",
                     level_number, n, STYLE_NAMES[m.style], m.traits.patience_seconds,
                     double(m.traits.pace.reaction_ticks) / TICKS_PER_SECOND, m.traits.pace.beacon_offset, m.seed,
                     won_at == 0 ? "lost" : won_at == 1 ? "won at the first attempt" : won_at == 2 ? "won at the second attempt" : "won at the third attempt");
    }
    std::fprintf(out, "level %d: %d members from %ld: won at the first attempt %d %%, within three %d %%\n", level_number,
                 count, first, percent(overall.first, overall.members), percent(overall.three, overall.members));
    std::fprintf(out, "level %d by style:", level_number);
    for (int s = 0; s < STYLE_COUNT; s++)
        std::fprintf(out, "%s %s %d %% / %d %% of %d", s ? ";" : "", STYLE_NAMES[s], percent(by_style[s].first, by_style[s].members),
                     percent(by_style[s].three, by_style[s].members), by_style[s].members);
    std::fprintf(out, "\n");
    // Thirds of the members by patience, the least patient first.
    std::stable_sort(all.begin(), all.end(), [](const played &a, const played &b) {
        return a.m.traits.patience_seconds < b.m.traits.patience_seconds;
    });
    std::fprintf(out, "level %d by patience:", level_number);
    for (int t = 0; t < 3; t++) {
        const size_t from = all.size() * t / 3, to = all.size() * (t + 1) / 3;
        share third;
        for (size_t i = from; i < to; i++)
            third.add(all[i].won_at);
        std::fprintf(out, "%s %d-%d s %d %% / %d %%", t ? ";" : "", from < to ? all[from].m.traits.patience_seconds : 0,
                     from < to ? all[to - 1].m.traits.patience_seconds : 0, percent(third.first, third.members),
                     percent(third.three, third.members));
    }
    std::fprintf(out, "\n");
}
