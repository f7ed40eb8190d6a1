// One logic tick of the flock: countdown, change of heading, move, and exits and traps.
#include "world/simulation.h"

#include "sys/seam.h"
#include "world/game_assert.h"
#include "world/level_state.h"
#include "world/voices.h"
#include "world/world.h"

namespace {

// Heading towards the beacon by the signs of gnome minus beacon, [sign dx + 1][sign dy + 1];
// -1 where both are 0 and the heading stays.
constexpr int32_t steer_dir[3][3] = {
    {0, 1, 2},
    {7, -1, 3},
    {6, 5, 4},
};

int32_t sign(int32_t v) { return (v > 0) - (v < 0); }

// A missing sample is simply not heard; the game goes on without it.
void say(const SAMPLE *sample, int freq)
{
    if (sample)
        seam_play_sample(sample, 255, 127, freq, 0);
}

// A voiced turn draws its pitch even when the sample is missing, so that the draws that
// follow do not depend on which sounds loaded.
void maybe_voice(const SAMPLE *sample)
{
    if (((seam_rand() >> 8) & 255) == 0)
        say(sample, 1000 + (seam_rand() & 255));
}

void change_heading(struct gnome *gnome)
{
    const int32_t k = (seam_rand() >> 8) & 3;
    if (k <= 1) {
        const int32_t dx = torus_offset(gnome->x, beacon_x);
        const int32_t dy = torus_offset(gnome->y, beacon_y);
        const int32_t dir = steer_dir[sign(dx) + 1][sign(dy) + 1];
        if (dir >= 0)
            gnome->dir = dir;
    } else if (k == 2) {
        maybe_voice(snd_g2);
        gnome->dir++;
    } else {
        maybe_voice(snd_g3);
        gnome->dir--;
    }
    gnome->dir &= 7;
}

// Exits and traps take a gnome off the map at once, so the cell is free again this tick.
void take_off(tile *u, struct gnome *gnome, const SAMPLE *sample, int32_t *counter)
{
    u->gnome = nullptr;
    gnome->state = GNOME_GONE;
    say(sample, 1000);
    ++*counter;
}

}  // namespace

void update_gnomes()
{
    for (int i = 0; i < FLOCK_SIZE; i++) {
        struct gnome *gnome = &gnomes[i];
        if (gnome->state == GNOME_GONE)
            continue;
        tile *t = tile_at(gnome->x, gnome->y);
        GAME_ASSERT(t->gnome == gnome);
        if (gnome->step != 0) {
            gnome->step--;
            continue;
        }
        if ((seam_rand() & 0x700) == 0)
            change_heading(gnome);

        const int32_t nx = (gnome->x + dir_dx[gnome->dir]) & 255;
        const int32_t ny = (gnome->y + dir_dy[gnome->dir]) & 255;
        tile *u = tile_at(nx, ny);
        if (u->gnome != nullptr || u->item != TILE_NONE || u->ground == TILE_WATER)
            continue;  // blocked: stays ready and tries again next tick

        u->gnome = gnome;
        t->gnome = nullptr;
        gnome->x = nx;
        gnome->y = ny;
        gnome->step = 7;
        if (u->ground == TILE_EXIT)
            take_off(u, gnome, snd_g1, &saved);
        if (u->ground == TILE_TRAP)
            take_off(u, gnome, snd_gd, &lost);
    }
}
