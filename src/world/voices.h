// The four gnome voices the simulation speaks with; null while missing (never played).
#pragma once

struct SAMPLE;

extern SAMPLE *snd_g1;  // saved at an exit
extern SAMPLE *snd_g2;  // a turn counter-clockwise, now and then
extern SAMPLE *snd_g3;  // a turn clockwise, now and then
extern SAMPLE *snd_gd;  // lost in a trap

// Loads the voices still missing from the datafile, naming each that fails on stderr; the game
// scene's enter calls it at every level, so a missing voice is tried again at the next one.
void load_voices();
