// Checking a nested datafile (the font, the gnome frames) before Allegro's datafile reader sees it.
#pragma once

#include <cstddef>
#include <cstdint>

// The bytes of a FONT object as the reader takes them: a colour font of 8-bit glyphs, one or
// more character ranges that each start at or before their end, every glyph at least 1x1 with
// all of its pixels, and nothing after the last glyph.
bool font_object_is_sound(const uint8_t *data, size_t size);

// The bytes of a BMP object: a depth the reader knows, at least 1x1, every pixel and no more.
bool bitmap_object_is_sound(const uint8_t *data, size_t size);

// Walks the nested datafile at path ("dat/marrowdale.dat#font.dat") through the library's own
// chunk reader, as load_datafile will: its object count must be met by the objects present,
// every property must fit, and every object must be a font or a bitmap that passes the checks
// above. Anything else the reader would trust (negative sizes and counts, unknown object
// types) makes the whole datafile unsound.
bool nested_datafile_is_sound(const char *path);
