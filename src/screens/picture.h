// Loading a background picture from the datafile, saying so on stderr when it is missing.
#pragma once

struct BITMAP;

// The checked TGA object at path; null (and one line on stderr naming the object) when it fails.
BITMAP *load_picture(const char *path);

// Copies a full-screen background onto the canvas; a missing one leaves plain black.
void draw_background(BITMAP *picture);
