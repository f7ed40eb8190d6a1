// The datafile's fields as the library writes them (pack_mputl), read from bytes in memory.
#pragma once

#include <cstdint>

inline int32_t big_endian_long(const uint8_t *p)
{
    return int32_t(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
}
