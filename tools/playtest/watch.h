// Watching a level being played, for designers, the docs and the pinned replay.
#pragma once

#include <cstdint>

// The map to stderr, one character per map pixel as in the sources, with the number of gnomes
// on each pixel written over it; headed by the time, the counts and the beacon.
void print_snapshot(int ticks_played);

// Saves the screen as the player would see it looking at the thick of the flock.
void save_shot(const char *path);

// FNV-1a over every tile's ground, item and gnome index and every gnome record.
uint64_t world_checksum();
