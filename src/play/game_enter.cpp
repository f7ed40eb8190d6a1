// The game scene's enter: the level's map, then the pictures and voices still missing.
#include "play/game_scene.h"

#include "data/datafile.h"
#include "render/tiles.h"
#include "world/level_load.h"
#include "world/voices.h"

#include <allegro.h>
#include <cstdio>

SAMPLE *snd_g1, *snd_g2, *snd_g3, *snd_gd;

// A voice that is missing stays null (never played) and is tried again at the next level.
static void load_voice(SAMPLE *&voice, const char *path)
{
    if (voice)
        return;
    voice = load_sample(path);
    if (!voice)
        std::fprintf(stderr, "Missing sound \"%s\".\n", path);
}

void game_enter()
{
    load_level();
    load_tiles();
    load_voice(snd_g1, DATAFILE_OBJECT("g1.wav"));
    load_voice(snd_g2, DATAFILE_OBJECT("g2.wav"));
    load_voice(snd_g3, DATAFILE_OBJECT("g3.wav"));
    load_voice(snd_gd, DATAFILE_OBJECT("gd.wav"));
}
