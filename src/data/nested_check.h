// Checking a nested datafile (the font, the gnome frames) before Allegro's datafile reader sees it.
#pragma once

#include "data/picture_limit.h"

#include <cstddef>
#include <cstdint>

// The bytes of a FONT object as the reader takes them: a colour font of 8-bit glyphs, one or
// more character ranges that each start at or before their end, every glyph at least 1x1,
// within GLYPH_LIMIT and with all of its pixels, and nothing after the last glyph.
bool font_object_is_sound(const uint8_t *data, size_t size);

// The bytes of a BMP object: a depth the reader knows, at least 1x1 and within `limit`, every
// pixel and no more.
bool bitmap_object_is_sound(const uint8_t *data, size_t size, picture_limit limit);

// The bytes of a nested datafile object (its object count, then its properties and objects),
// walked as the library's datafile reader will walk them, its chunks read as its chunk reader
// reads them (data/memory_chunk.h): its object count must be met by the objects present, every
// property and object must be there whole, at most MOST_PROPERTIES properties of at most
// MOST_PROPERTY_BYTES before any object and none of the kind that ends the library's lists
// (DAT_END), its objects at every depth no larger than LARGEST_OBJECT unpacked in all
// (data/datafile_limits.h), every packed chunk must unpack the same way each time it is read,
// and every object must pass the check of its type: fonts and bitmaps (within
// `limit`) as above, samples and MIDI tunes whose sizes match their bytes, datafiles nested in
// turn (up to 8 deep), and any type the reader keeps as plain bytes (a palette, plain data).
// Anything else the reader would trust (negative sizes and counts, run-length or compiled
// sprites) makes the whole datafile unsound. Which objects the game uses, and of what type, is
// the caller's to check.
bool nested_datafile_is_sound(const uint8_t *data, size_t size, picture_limit limit);
