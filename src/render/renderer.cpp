#include "render/renderer.h"

void draw_terrain(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void draw_objects(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
