// assetgen DIR: writes every generated object of the datafile into DIR.
// assetgen --icons DIR: writes the application icon, at every size, into DIR.
#include "assetgen.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc == 3 && std::string(argv[1]) == "--icons") {
        make_icons(argv[2]);
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen OUTPUT_DIR | assetgen --icons OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    make_font_sheet(dir);
    make_backgrounds(dir);
    make_tiles(dir);
    make_gnome_frames(dir);
    make_pointer(dir);
    make_voices(dir);
    return 0;
}
