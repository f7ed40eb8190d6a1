// The game's own checks of a datafile, for the game page: the datafile that a level pack makes in
// the page passes them before the game gets it.
#include "data/datafile_index.h"
#include "data/nested_check.h"
#include "data/picture_limit.h"
#include "data/tga_check.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// 0 when the game would take the datafile's list of objects, its font (as a nested datafile)
// and its maps map1.tga to map`levels`.tga; else 1 for the list, 2 for the font, 2 + n for map n.
extern "C" int datafile_check(const uint8_t *bytes, size_t size, int levels)
{
    std::vector<uint8_t> list, object;
    if (!datafile_list_of(std::vector<uint8_t>(bytes, bytes + size), list) || !datafile_list_is_sound(list))
        return 1;
    if (!find_object(list, "font.dat", object) || !nested_datafile_is_sound(object.data(), object.size(), GLYPH_LIMIT))
        return 2;
    for (int n = 1; n <= levels; n++) {
        object.clear();
        const std::string name = "map" + std::to_string(n) + ".tga";
        if (!find_object(list, name.c_str(), object) || !tga_is_sound(object.data(), object.size(), MAP_LIMIT))
            return 2 + n;
    }
    return 0;
}
