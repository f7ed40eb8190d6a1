// The running level as a scene: its enter, its tick and its draw.
#pragma once

void game_enter();  // the level's map, and the pictures and voices not yet loaded
void game_tick();
void game_draw();
