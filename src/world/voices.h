// The four gnome voices the simulation speaks with; null while missing (never played).
// The game scene's enter loads them (src/play/game_enter.cpp), which owns them.
#pragma once

struct SAMPLE;

extern SAMPLE *snd_g1;  // saved at an exit
extern SAMPLE *snd_g2;  // a turn counter-clockwise, now and then
extern SAMPLE *snd_g3;  // a turn clockwise, now and then
extern SAMPLE *snd_gd;  // lost in a trap
