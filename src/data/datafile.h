// The game's datafile: the font, every picture, voice and level map are objects inside it.
#pragma once

// Opened relative to the working folder, so the game runs from a folder that holds dat/.
#define DATAFILE_PATH "dat/marrowdale.dat"

// Allegro's path of the object `name` inside the datafile: "dat/marrowdale.dat#name".
// A macro, so that the paths in the loaders' tables are joined at compile time.
#define DATAFILE_OBJECT(name) DATAFILE_PATH "#" name
