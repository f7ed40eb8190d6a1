#include "frame/scene.h"
#include "world/level_load.h"

const scene game_scene = {game_enter, scene_nothing, scene_nothing, scene_nothing};
