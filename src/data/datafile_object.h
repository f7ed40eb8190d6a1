// Loading pictures and nested datafiles from the game's datafile, checked before Allegro reads them.
#pragma once

#include "data/picture_limit.h"
#include "data/picture_place.h"

#include <cstdint>
#include <vector>

struct BITMAP;
struct DATAFILE;
struct SAMPLE;

// Every object is read with one read of the datafile (data/datafile_index.h), from a regular
// file only; what is checked is what the library's reader then gets, from memory.

// A TGA object ("dat/marrowdale.dat#map1.tga"), or a plain TGA file: checked (within the limit
// of its kind), then read by the library's TGA reader under the colour conversion `conversion`
// (COLORCONV_*); the one in force before is in force again afterwards. Null when the object is
// missing or its bytes fail the check. With `place`, also where it lies in its full picture,
// from the record in the same bytes (see data/picture_place.h).
BITMAP *load_tga_object(const char *path, picture_limit limit, int conversion, picture_place *place = nullptr);

// A WAV object ("dat/marrowdale.dat#g1.wav"): checked (data/wav_check.h), then read by the
// library's WAV reader. Null when the object is missing or its bytes fail the check.
SAMPLE *load_wav_object(const char *path);

// Where a bitmap of a nested datafile (a gnome frame) lies in its full picture: its
// PICTURE_PLACE_PROPERTY, read as load_tga_object reads a TGA's record (a grabbed bitmap keeps no
// TGA header). Stored whole when the property is missing or not ours.
picture_place stored_bitmap_place(const DATAFILE *bitmap);

// A nested datafile ("dat/marrowdale.dat#font.dat"): checked (its bitmaps within `limit`), then
// made object by object (data/nested_load.h), its bitmaps under the colour conversion
// `conversion` as load_tga_object's. Null when missing or unsound.
DATAFILE *load_nested_datafile(const char *path, picture_limit limit, int conversion);

// The same three, of the object `name` in a datafile's list already read (data/datafile_index.h):
// what start-up checked whole is what it loads the font from.
BITMAP *load_tga_in(const std::vector<uint8_t> &list, const char *name, picture_limit limit,
                    picture_place *place = nullptr);
SAMPLE *load_wav_in(const std::vector<uint8_t> &list, const char *name);
DATAFILE *load_nested_in(const std::vector<uint8_t> &list, const char *name, picture_limit limit);
