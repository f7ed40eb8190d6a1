// Reading a packfile's bytes whole, as many as it says it holds.
#pragma once

#include <allegro.h>
#include <cstdint>
#include <vector>

// Appends the `size` bytes left in f (a chunk or an object just opened: f->normal.todo) to
// bytes; false when fewer are there. The size is taken from the file, never read to its end:
// past the end, the library's unpacker can go on producing bytes that are not the object's.
bool read_exactly(PACKFILE *f, long size, std::vector<uint8_t> &bytes);
