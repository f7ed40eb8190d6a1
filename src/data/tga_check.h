// Checking a TGA picture's bytes before Allegro's reader sees them.
#pragma once

#include "data/picture_limit.h"

#include <cstddef>
#include <cstdint>

// True when Allegro's TGA reader reads these bytes as the picture they describe, without writing
// outside the bitmap it makes or reading past them, and the picture is within `limit`: a header
// it supports (colour-mapped with a map of 1 to 256 entries of 16, 24 or 32 bits, true colour or
// grey, plain or run-length coded), at least one pixel, every pixel present, every run-length
// packet inside its row, and no colour index beyond the map. Like the reader, the check ignores
// where the header says the map starts and the map fields of a picture without a map. Anything
// after the pixels (a TGA footer) is left alone.
bool tga_is_sound(const uint8_t *data, size_t size, picture_limit limit);
