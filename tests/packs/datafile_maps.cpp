// datafile_maps DATAFILE...: each datafile read as the game reads it at start-up and at each
// level (the same checks, the same loaders), then its maps printed as level rows, one map after
// another, each row in the legend's characters. Exit status 1, with the reason on stderr, when
// the game would refuse the datafile or any of its maps.
#include "data/datafile_index.h"
#include "data/datafile_object.h"
#include "world/level_legend.h"
#include "world/level_state.h"
#include "world/map_format.h"

#include <allegro.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool print_maps(const char *path)
{
    std::vector<uint8_t> list;
    if (!read_datafile(path, list) || !datafile_list_is_sound(list)) {
        std::fprintf(stderr, "%s: the game refuses its list of objects\n", path);
        return false;
    }
    DATAFILE *font_data = load_nested_in(list, "font.dat", GLYPH_LIMIT);
    const bool font = font_data && font_data[0].type == DAT_FONT && font_data[0].dat;
    if (font_data)
        unload_datafile(font_data);
    if (!font) {
        std::fprintf(stderr, "%s: the game refuses its font\n", path);
        return false;
    }
    // Map pixels are codes: read without colour conversion, as the level loader reads them.
    set_color_conversion(COLORCONV_NONE);
    for (int n = 1; n <= LEVEL_COUNT; n++) {
        const std::string name = "map" + std::to_string(n) + ".tga";
        BITMAP *map = load_tga_in(list, name.c_str(), MAP_LIMIT);
        if (!map || map->w != MAP_PICTURE_SIDE || map->h != MAP_PICTURE_SIDE) {
            std::fprintf(stderr, "%s: the game refuses %s\n", path, name.c_str());
            if (map)
                destroy_bitmap(map);
            return false;
        }
        for (int y = 0; y < MAP_PICTURE_SIDE; y++) {
            for (int x = 0; x < MAP_PICTURE_SIDE; x++) {
                const legend_entry *e = legend_for_code(getpixel(map, x, y));
                std::putchar(e ? e->symbol : '?');
            }
            std::putchar('\n');
        }
        destroy_bitmap(map);
    }
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: datafile_maps DATAFILE...\n");
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0)
        return 2;
    set_color_depth(8);
    for (int i = 1; i < argc; i++)
        if (!print_maps(argv[i]))
            return 1;
    return 0;
}
