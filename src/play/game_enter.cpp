// The game scene's enter: the level's map, then the pictures and voices still missing.
#include "play/game_scene.h"

#include "render/tiles.h"
#include "world/level_load.h"
#include "world/voices.h"

void game_enter()
{
    load_level();
    load_tiles();
    load_voices();
}
