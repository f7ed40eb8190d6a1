// The game's code without a display, for the tools, the benchmarks and the long tests: Allegro
// started headless, the datafile where the game looks for it, and the pointer over a cell.
#pragma once

// Allegro under SYSTEM_NONE at 16 bits, the game font and the text palettes, a 640x480 memory
// canvas and a fresh script. With a `datafile`, the working folder becomes a scratch folder
// whose dat/marrowdale.dat links to it, removed when the process exits; without one, the
// working folder must already hold dat/marrowdale.dat. False with a message on stderr.
bool start_headless(const char *datafile);

// The middle of cell (x, y) on the screen plane: its diamond's centre, 16 pixels right of its
// reference point. Fractional cells give the points between.
int cell_middle_x(float x, float y);
int cell_middle_y(float x, float y);

// The scripted pointer over the middle of cell (x, y) in the view as it stands.
void point_at_cell(float x, float y);

// The view that shows the middle of cell (x, y) in the middle of the screen.
void centre_view_on_cell(float x, float y);
