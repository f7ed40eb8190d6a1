// Loading pictures and nested datafiles from the game's datafile, checked before Allegro reads them.
#pragma once

#include <cstdint>

struct BITMAP;
struct DATAFILE;

// Where a picture stored tight lies in its full frame: the origin fields of its TGA header,
// 0, 0 for one stored whole.
struct picture_origin {
    int32_t x = 0, y = 0;
};

// A TGA object ("dat/marrowdale.dat#map1.tga"): its bytes are read once, checked, and those
// same bytes go to the library's TGA reader, under the colour conversion in force. Null when
// the object is missing or its bytes fail the check. With `origin`, also where it lies in its
// full frame, from the same bytes.
BITMAP *load_tga_object(const char *path, picture_origin *origin = nullptr);

// A nested datafile ("dat/marrowdale.dat#font.dat"): walked and checked through the same path,
// then read by load_datafile. Null when missing or unsound.
DATAFILE *load_nested_datafile(const char *path);
