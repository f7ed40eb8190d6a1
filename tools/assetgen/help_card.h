// The card of controls and goal painted into the menu and level-screen backgrounds: the game's
// own texts say nothing of the mouse or of what wins a level, so the pictures do.
#pragma once
#include "image.h"

// A dark, softly edged card over the box x0..x1, y0..y1, holding the goal and one row per
// control, each led by a small picture of its mouse button or key; `heading` adds a "How to
// play" line above them. The box must be free of the screen's own texts.
void paint_help_card(image &img, int x0, int y0, int x1, int y1, bool heading);
