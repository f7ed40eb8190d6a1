// The running level as a scene: entering it starts the level, leaving it keeps everything as it is.
#include "play/game_scene.h"

#include "scene_loop/scene.h"

const scene game_scene = {game_enter, game_tick, game_draw, scene_nothing};
