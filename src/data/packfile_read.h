// Reading a packfile's bytes whole, as many as it says it holds, and its fields from memory.
#pragma once

#include <allegro.h>
#include <cstdint>
#include <vector>

// Appends the `size` bytes left in f (a chunk or an object just opened: f->normal.todo) to
// bytes; false when fewer are there. The size is taken from the file, never read to its end:
// past the end, the library's unpacker can go on producing bytes that are not the object's.
bool read_exactly(PACKFILE *f, long size, std::vector<uint8_t> &bytes);

// A big-endian 32-bit field, as the library writes them (pack_mputl), from bytes in memory.
inline int32_t big_endian_long(const uint8_t *p)
{
    return int32_t(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
}
