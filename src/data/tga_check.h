// Checking a TGA picture's bytes before Allegro's reader sees them.
#pragma once

#include <cstddef>
#include <cstdint>

// True when Allegro's TGA reader can read these bytes whole without writing outside the bitmap
// it makes or reading past them: a header it supports (colour-mapped with a map of at most 256
// entries starting at 0, true colour or grey, plain or run-length coded), a size of at least one
// pixel, every pixel present, every run-length packet inside its row, and no colour index
// beyond the map. Anything after the pixels (a TGA footer) is left alone.
bool tga_is_sound(const uint8_t *data, size_t size);
