// The flock's tick on small hand-made worlds, with the random draws scripted through the seam.
#include "world/simulation.h"

#include "fresh_state.h"
#include "seam_script.h"

#include "world/level_state.h"
#include "world/voices.h"
#include "world/world.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// First draws of a ready gnome: r1 that keeps the heading or changes it, then r2 by its k.
constexpr int KEEP = 0x100;
constexpr int CHANGE = 0;
constexpr int STEER = 0x000;
constexpr int TURN_CCW = 0x200;
constexpr int TURN_CW = 0x300;
constexpr int QUIET = 0x100;     // r3 of a turn that is not voiced
constexpr int SENTINEL = 12345;  // left in the script to show that no further draw was made

char sample_store[4];
SAMPLE *const G1 = reinterpret_cast<SAMPLE *>(&sample_store[0]);
SAMPLE *const G2 = reinterpret_cast<SAMPLE *>(&sample_store[1]);
SAMPLE *const G3 = reinterpret_cast<SAMPLE *>(&sample_store[2]);
SAMPLE *const GD = reinterpret_cast<SAMPLE *>(&sample_store[3]);

class Flock : public testing::Test {
protected:
    void SetUp() override { clear(); }

    // A fresh world for each case of a table: void everywhere, every gnome gone, every voice heard.
    static void clear()
    {
        fresh_game();
        snd_g1 = G1, snd_g2 = G2, snd_g3 = G3, snd_gd = GD;
    }

    static gnome &place(int i, int32_t x, int32_t y, int32_t dir, int32_t step = 0)
    {
        gnomes[i] = {GNOME_ACTIVE, x, y, step, dir};
        tile_at(x, y)->gnome = &gnomes[i];
        return gnomes[i];
    }

    static void expect_at(int i, int32_t x, int32_t y)
    {
        EXPECT_EQ(gnomes[i].x, x) << "gnome " << i;
        EXPECT_EQ(gnomes[i].y, y) << "gnome " << i;
        if (gnomes[i].state == GNOME_ACTIVE) {
            EXPECT_EQ(tile_at(x, y)->gnome, &gnomes[i]) << "gnome " << i;
        }
    }

    static void expect_play(int n, const SAMPLE *sample, int freq)
    {
        ASSERT_LT(n, script.play_count);
        const played_sample &p = script.plays[n];
        EXPECT_EQ(p.sample, sample);
        EXPECT_EQ(p.vol, 255);
        EXPECT_EQ(p.pan, 127);
        EXPECT_EQ(p.freq, freq);
        EXPECT_EQ(p.loop, 0);
    }

    borrowed_assets voices_given_back;
};

TEST_F(Flock, LowerIndexWinsAContestedCell)
{
    for (bool lower_on_left : {true, false}) {
        clear();
        // Both want (11, 10): one from the left in heading 1, one from the right in heading 5.
        place(lower_on_left ? 3 : 7, 10, 10, 1);
        place(lower_on_left ? 7 : 3, 12, 10, 5);
        const int32_t loser_x = gnomes[7].x;
        script_draws({KEEP, KEEP});
        update_gnomes();
        expect_at(3, 11, 10);
        EXPECT_EQ(gnomes[3].step, 7);
        expect_at(7, loser_x, 10);
        EXPECT_EQ(gnomes[7].step, 0);  // ready again on the next tick
    }
}

TEST_F(Flock, AFreedCellIsTakenOnlyBehindALowerIndex)
{
    const struct { int leader, follower; bool follows; } cases[] = {{2, 5, true}, {5, 2, false}};
    for (const auto &c : cases) {
        clear();
        place(c.leader, 10, 10, 1);
        place(c.follower, 9, 10, 1);
        script_draws({KEEP, KEEP});
        update_gnomes();
        expect_at(c.leader, 11, 10);
        expect_at(c.follower, c.follows ? 10 : 9, 10);
        EXPECT_EQ(tile_at(9, 10)->gnome, c.follows ? nullptr : &gnomes[c.follower]);
    }
}

TEST_F(Flock, ExitsAndTrapsTakeEveryGnomeAtOnce)
{
    const struct { int32_t ground; SAMPLE *sample; int32_t *counter; } cases[] = {
        {TILE_EXIT, G1, &saved}, {TILE_TRAP, GD, &lost}};
    for (const auto &c : cases) {
        clear();
        tile_at(11, 10)->ground = c.ground;
        place(1, 10, 10, 1);
        place(4, 12, 10, 5);  // same cell, same tick, larger index
        script_draws({KEEP, KEEP});
        update_gnomes();
        EXPECT_EQ(*c.counter, 2);
        EXPECT_EQ(saved + lost, 2);
        EXPECT_EQ(tile_at(11, 10)->gnome, nullptr);
        EXPECT_EQ(tile_at(10, 10)->gnome, nullptr);
        EXPECT_EQ(tile_at(12, 10)->gnome, nullptr);
        ASSERT_EQ(script.play_count, 2);
        expect_play(0, c.sample, 1000);
        expect_play(1, c.sample, 1000);
        // A gone gnome keeps the cell it was taken at, its last heading and step 7.
        for (int i : {1, 4}) {
            EXPECT_EQ(gnomes[i].state, GNOME_GONE);
            expect_at(i, 11, 10);
            EXPECT_EQ(gnomes[i].step, 7);
        }
        EXPECT_EQ(gnomes[4].dir, 5);
        // Gone gnomes are skipped: no draws, no countdown, no sound.
        script_draws({SENTINEL});
        update_gnomes();
        EXPECT_EQ(script.draw_count, 1);
        EXPECT_EQ(gnomes[1].step, 7);
        EXPECT_EQ(script.play_count, 2);
    }
}

TEST_F(Flock, WhatAGnomeEnters)
{
    const struct { const char *what; int32_t ground, item; bool occupied, enters; } cases[] = {
        {"void", TILE_NONE, TILE_NONE, false, true},
        {"grass", TILE_GRASS, TILE_NONE, false, true},
        {"exit", TILE_EXIT, TILE_NONE, false, true},
        {"trap", TILE_TRAP, TILE_NONE, false, true},
        {"water", TILE_WATER, TILE_NONE, false, false},
        {"block", TILE_NONE, TILE_BLOCK, false, false},
        {"barrier", TILE_GRASS, TILE_BARRIER, false, false},
        {"beacon", TILE_GRASS, TILE_BEACON, false, false},
        {"gnome", TILE_GRASS, TILE_NONE, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        tile_at(11, 10)->ground = c.ground;
        tile_at(11, 10)->item = c.item;
        place(0, 10, 10, 1);
        if (c.occupied)
            place(9, 11, 10, 1, 3);  // waiting, so it stays put this tick
        script_draws({KEEP});
        update_gnomes();
        expect_at(0, c.enters ? 11 : 10, 10);
        EXPECT_EQ(gnomes[0].step, c.enters ? 7 : 0);
        EXPECT_EQ(tile_at(10, 10)->gnome, c.enters ? nullptr : &gnomes[0]);
        EXPECT_EQ(tile_at(11, 10)->item, c.item);
        EXPECT_EQ(saved, c.ground == TILE_EXIT ? 1 : 0);
        EXPECT_EQ(lost, c.ground == TILE_TRAP ? 1 : 0);
    }
}

TEST_F(Flock, MovesWrapAndReduceTheCoordinates)
{
    const struct { int32_t x, y, dir, want_x, want_y; } cases[] = {
        {255, 255, 0, 0, 0},
        {255, 10, 1, 0, 10},
        {0, 0, 4, 255, 255},
        {-9, -8, 0, 248, 249},   // placed outside the map around start cell (0, 0)
        {264, 263, 7, 8, 8},
    };
    for (const auto &c : cases) {
        clear();
        place(0, c.x, c.y, c.dir);
        script_draws({KEEP});
        update_gnomes();
        expect_at(0, c.want_x, c.want_y);
        EXPECT_EQ(tile_at(c.x, c.y)->gnome, nullptr);
    }
}

TEST_F(Flock, SteersTheShortWayRoundTowardsTheBeacon)
{
    const struct { int32_t x, y, bx, by, dir, want; } cases[] = {
        {20, 20, 10, 10, 0, 4},
        {20, 5, 10, 10, 0, 6},
        {20, 10, 10, 10, 0, 5},
        {5, 5, 10, 10, 4, 0},
        {5, 20, 10, 10, 0, 2},
        {5, 10, 10, 10, 0, 1},
        {10, 5, 10, 10, 0, 7},
        {10, 20, 10, 10, 0, 3},
        {10, 10, 10, 10, 6, 6},     // on the beacon's cell: the heading stays
        {210, 50, 10, 50, 0, 1},    // dx 200 becomes -56: towards larger x, over the edge
        {50, 210, 50, 10, 0, 7},    // the same along y
        {200, 10, 72, 10, 0, 5},    // exactly 128 apart: towards smaller x
        {72, 10, 200, 10, 0, 1},    // exactly -128: towards larger x
        {10, 200, 10, 72, 0, 3},
        {10, 72, 10, 200, 0, 7},
        {-9, -8, 0, 0, 4, 0},       // unreduced, as placed: same as its wrapped (247, 248)
        {-9, 10, 119, 10, 0, 1},    // unreduced half map: -128, whereas 247 would give 128
        {250, 3, -1, -1, 0, 2},     // the beacon of a map without a start
    };
    for (const auto &c : cases) {
        for (int r2 : {STEER, 0x7D00, 0x5100}) {  // k is 0 or 1 whatever the other bits
            SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " to " << c.bx << ", "
                                            << c.by << " r2 " << r2);
            clear();
            beacon_x = c.bx;
            beacon_y = c.by;
            place(0, c.x, c.y, c.dir);
            script_draws({CHANGE, r2, SENTINEL});
            update_gnomes();
            EXPECT_EQ(gnomes[0].dir, c.want);
            expect_at(0, (c.x + dir_dx[c.want]) & 255, (c.y + dir_dy[c.want]) & 255);
            EXPECT_EQ(script.draw_count, 1);
        }
    }
    // Over the edge: from (255, 10) the beacon at (55, 10) lies 56 cells on, at (0, 10) next.
    clear();
    beacon_x = 55;
    beacon_y = 10;
    place(0, 255, 10, 5);
    script_draws({CHANGE, STEER});
    update_gnomes();
    expect_at(0, 0, 10);
}

TEST_F(Flock, OneReadyTickInEightConsidersAChange)
{
    // Only bits 8 to 10 of r1 count; a change here is a quiet counter-clockwise turn.
    const struct { int r1; bool changes; } cases[] = {
        {0x0000, true}, {0x00FF, true}, {0x7800, true}, {0x78FF, true},
        {0x0100, false}, {0x0400, false}, {0x0700, false}, {0x7FFF, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.r1);
        clear();
        place(0, 10, 10, 3);
        script_draws({c.r1, TURN_CCW, QUIET, SENTINEL});
        update_gnomes();
        EXPECT_EQ(gnomes[0].dir, c.changes ? 4 : 3);
        EXPECT_EQ(script.draw_count, c.changes ? 1 : 3);
    }
}

TEST_F(Flock, TurnsAndTheirVoices)
{
    const struct { int r2, r3, r4, dir, want; SAMPLE *voice; int freq; } cases[] = {
        {TURN_CCW, 255, 0x1234, 3, 4, G2, 1052},
        {TURN_CW, 0, 0x7FFF, 0, 7, G3, 1255},    // 0 - 1 wraps to 7
        {0x7E00, 0, 0x7F00, 7, 0, G2, 1000},     // k is 2 whatever the high bits; 7 + 1 is 0
        {TURN_CCW, 256, -1, 7, 0, nullptr, 0},  // r3 of 256 or more: silent, no r4 drawn
        {TURN_CW, 0x7FFF, -1, 5, 4, nullptr, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "r2 " << c.r2 << " r3 " << c.r3);
        clear();
        place(0, 10, 10, c.dir);
        script_draws({CHANGE, c.r2, c.r3});
        if (c.r4 >= 0)
            script_draws({c.r4});
        script_draws({SENTINEL});
        update_gnomes();
        EXPECT_EQ(gnomes[0].dir, c.want);
        EXPECT_EQ(script.draw_count, 1);
        expect_at(0, 10 + dir_dx[c.want], 10 + dir_dy[c.want]);
        if (c.voice) {
            ASSERT_EQ(script.play_count, 1);
            expect_play(0, c.voice, c.freq);
        } else {
            EXPECT_EQ(script.play_count, 0);
        }
    }
}

TEST_F(Flock, MissingSamplesAreSkippedButTheDrawsStayTheSame)
{
    snd_g2 = nullptr;
    snd_g1 = nullptr;
    tile_at(11, 9)->ground = TILE_EXIT;
    place(0, 10, 10, 1);
    script_draws({CHANGE, TURN_CCW, 0, 0x55, SENTINEL});  // voiced turn into heading 2
    update_gnomes();
    EXPECT_EQ(script.draw_count, 1);  // r4 was drawn all the same
    EXPECT_EQ(script.play_count, 0);
    EXPECT_EQ(gnomes[0].state, GNOME_GONE);
    EXPECT_EQ(saved, 1);
}

TEST_F(Flock, StepCountsDownBetweenMoves)
{
    place(0, 10, 10, 1, 3);
    script_draws({KEEP, KEEP, KEEP});
    // Ticks 1-3 count 3 down to 0; tick 4 moves; 7 waiting ticks; the eighth moves again.
    const int32_t want_x[] = {10, 10, 10, 11, 11, 11, 11, 11, 11, 11, 11, 12,
                              12, 12, 12, 12, 12, 12, 12, 13};
    const int32_t want_step[] = {2, 1, 0, 7, 6, 5, 4, 3, 2, 1, 0, 7, 6, 5, 4, 3, 2, 1, 0, 7};
    int draws_left = script.draw_count;
    for (int tick = 0; tick < 20; tick++) {
        update_gnomes();
        EXPECT_EQ(gnomes[0].x, want_x[tick]) << "tick " << tick + 1;
        EXPECT_EQ(gnomes[0].step, want_step[tick]) << "tick " << tick + 1;
        // Only a ready gnome draws: exactly on the ticks it moves here.
        const bool moved = tick > 0 ? want_x[tick] != want_x[tick - 1] : false;
        EXPECT_EQ(draws_left - script.draw_count, moved ? 1 : 0) << "tick " << tick + 1;
        draws_left = script.draw_count;
    }
}

TEST_F(Flock, ABlockedGnomeTriesAgainEveryTick)
{
    tile_at(11, 10)->ground = TILE_WATER;
    place(0, 10, 10, 1);
    script_draws({KEEP, KEEP, CHANGE, TURN_CCW, QUIET});
    update_gnomes();
    update_gnomes();
    expect_at(0, 10, 10);
    EXPECT_EQ(gnomes[0].step, 0);
    EXPECT_EQ(script.draw_count, 3);
    update_gnomes();  // heading 2 frees it
    expect_at(0, 11, 9);
    EXPECT_EQ(script.draw_count, 0);
}

TEST_F(Flock, ABrokenInvariantStopsTheGame)
{
    place(0, 5, 5, 0, 3);
    tile_at(5, 5)->gnome = nullptr;  // checked before the countdown, so even a waiting gnome
    EXPECT_DEATH(update_gnomes(), "t->gnome == gnome.*game");
    clear();
    place(2, 5, 5, 0);
    place(3, 6, 6, 0);
    tile_at(5, 5)->gnome = &gnomes[3];
    EXPECT_DEATH(update_gnomes(), "t->gnome == gnome.*game");
}

}  // namespace
