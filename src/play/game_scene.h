// The running level's tick and draw; game_scene holds them with level loading as its enter.
#pragma once

void game_tick();
void game_draw();
