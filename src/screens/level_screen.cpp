#include "frame/scene.h"

const scene level_scene = {scene_nothing, scene_nothing, scene_nothing, scene_nothing};
