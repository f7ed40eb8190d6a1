// Loading pictures and nested datafiles from the game's datafile, checked before Allegro reads them.
#pragma once

struct BITMAP;
struct DATAFILE;

// A TGA object ("dat/marrowdale.dat#map1.tga"): its bytes are read once, checked, and those
// same bytes go to the library's TGA reader, under the colour conversion in force. Null when
// the object is missing or its bytes fail the check.
BITMAP *load_tga_object(const char *path);

// A nested datafile ("dat/marrowdale.dat#font.dat"): walked and checked through the same path,
// then read by load_datafile. Null when missing or unsound.
DATAFILE *load_nested_datafile(const char *path);
