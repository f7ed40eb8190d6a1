// The display pages and the canvas, created once by start-up.
#include "scene_loop/display.h"

#include <cstddef>

BITMAP *page1 = nullptr;
BITMAP *page2 = nullptr;
BITMAP *canvas = nullptr;
