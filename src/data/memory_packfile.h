// A read-only PACKFILE over bytes in memory, so that a reader sees exactly the bytes checked.
#pragma once

#include <allegro.h>
#include <cstddef>
#include <cstdint>

struct memory_file {
    const uint8_t *data;
    long size, at;
};

// Opens a packfile that reads m's bytes from m.at on; m must outlive it. Null when the
// library has no memory for it.
PACKFILE *open_memory_packfile(memory_file &m);
