// The four gnome voices, loaded on the first level start; null while missing (never played).
#pragma once

struct SAMPLE;

extern SAMPLE *snd_g1;  // saved at an exit
extern SAMPLE *snd_g2;  // a turn counter-clockwise, now and then
extern SAMPLE *snd_g3;  // a turn clockwise, now and then
extern SAMPLE *snd_gd;  // lost in a trap
