// The running level as a scene: level loading enters it, leaving it keeps everything as it is.
#include "play/game_scene.h"

#include "frame/scene.h"
#include "world/level_load.h"

const scene game_scene = {game_enter, game_tick, game_draw, scene_nothing};
