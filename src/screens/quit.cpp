// The quit scene: entering it ends the process; the library shuts down through atexit.
#include "scene_loop/scene.h"

#include <cstdlib>

static void quit_enter()
{
    std::exit(0);
}

const scene quit_scene = {quit_enter, scene_nothing, scene_nothing, scene_nothing};
