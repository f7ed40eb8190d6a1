// Fuzzes the level compiler's parser with arbitrary text: it either accepts a complete map with
// one start and known pixels, or refuses with a message that names the source and a place.
#include "levelsrc.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "level_source: %s\n", what);
        std::abort();
    }
}

bool known_pixel(unsigned char p)
{
    return p == PIX_START || p == PIX_GRASS || p == PIX_WATER || p == PIX_BLOCK || p == PIX_EXIT ||
           p == PIX_VOID || p == PIX_TRAP;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static level_map map;
    char err[96];  // small, so that long messages must be cut, not overrun
    std::memset(err, 'x', sizeof err);
    const bool ok = parse_level_source("f.txt", reinterpret_cast<const char *>(data), size, &map, err,
                                       sizeof err);
    if (!ok) {
        check(std::memchr(err, 0, sizeof err) != nullptr, "the message is not terminated");
        check(std::strncmp(err, "f.txt:", 6) == 0, "the message does not name the source");
        return 0;
    }
    check(map.start_row >= 0 && map.start_row < MAP_PICTURE_SIDE && map.start_col >= 0 &&
              map.start_col < MAP_PICTURE_SIDE,
          "the start lies outside the map");
    check(map.pix[map.start_row][map.start_col] == PIX_START, "the start is not an 'S' pixel");
    int starts = 0;
    for (const auto &row : map.pix)
        for (unsigned char p : row) {
            check(known_pixel(p), "an unknown pixel in an accepted map");
            starts += p == PIX_START;
        }
    check(starts == 1, "an accepted map without exactly one start");
    return 0;
}
