// levelc: compiles a level's text source into the game's 64x64 map picture.
//   levelc SOURCE OUT.tga                 the map the datafile packs
//   levelc --scale N SOURCE OUT.tga       an enlarged preview (N map pixels per side)
#include "levelsrc.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The scale as a whole number from 1 to 16, digits only; anything else is 0.
static int parse_scale(const char *text)
{
    char *end;
    errno = 0;
    const long n = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && errno == 0 && n >= 1 && n <= 16 ? int(n) : 0;
}

int main(int argc, char **argv)
{
    int scale = 1;
    int arg = 1;
    if (argc == 5 && std::strcmp(argv[1], "--scale") == 0) {
        scale = parse_scale(argv[2]);
        arg = 3;
    }
    if (argc - arg != 2 || scale == 0) {
        std::fprintf(stderr, "usage: levelc [--scale 1..16] SOURCE OUT.tga\n");
        return 2;
    }
    static level_map map;
    char err[512];
    if (!read_level_source(argv[arg], &map, err, sizeof err)) {
        std::fprintf(stderr, "levelc: %s\n", err);
        return 1;
    }
    int col, row;
    if (start_square_blocked(map, &col, &row))
        std::fprintf(stderr, "levelc: %s: warning: the flock starts on water, a block or a trap at map pixel "
                     "(%d, %d)\n", argv[arg], col, row);
    if (!write_level_tga(argv[arg + 1], map, scale, err, sizeof err)) {
        std::fprintf(stderr, "levelc: %s\n", err);
        return 1;
    }
    return 0;
}
