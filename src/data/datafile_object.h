// Loading pictures and nested datafiles from the game's datafile, checked before Allegro reads them.
#pragma once

#include "data/picture_limit.h"
#include "data/picture_place.h"

#include <cstdint>

struct BITMAP;
struct DATAFILE;
struct SAMPLE;

// Every object is found by the game's own walk of the datafile's list (data/datafile_index.h),
// in a regular file only.

// A TGA object ("dat/marrowdale.dat#map1.tga"), or a plain TGA file: its bytes are read once, checked (within the
// limit of its kind), and those same bytes go to the library's TGA reader, under the colour
// conversion in force. Null when the object is missing or its bytes fail the check. With
// `place`, also where it lies in its full picture, from the record in the same bytes (see
// data/picture_place.h).
BITMAP *load_tga_object(const char *path, picture_limit limit, picture_place *place = nullptr);

// A WAV object ("dat/marrowdale.dat#g1.wav"): its bytes are read once and go to the library's
// WAV reader. Null when the object is missing.
SAMPLE *load_wav_object(const char *path);

// Where a bitmap of a nested datafile (a gnome frame) lies in its full picture: its
// PICTURE_PLACE_PROPERTY, read as load_tga_object reads a TGA's record (a grabbed bitmap keeps no
// TGA header). Stored whole when the property is missing or not ours.
picture_place stored_bitmap_place(const DATAFILE *bitmap);

// A nested datafile ("dat/marrowdale.dat#font.dat"): checked (its bitmaps within `limit`), then
// read by the library's datafile reader from the same open file. Null when missing or unsound.
DATAFILE *load_nested_datafile(const char *path, picture_limit limit);
