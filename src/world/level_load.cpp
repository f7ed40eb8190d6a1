#include "world/level_load.h"
#include "world/voices.h"

SAMPLE *snd_g1, *snd_g2, *snd_g3, *snd_gd;

void game_enter() {}
