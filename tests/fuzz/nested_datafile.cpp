// Fuzzes the nested datafile loader with whole nested datafiles (a count, then properties and
// objects, packed or not: fonts, gnome frames, anything): the bytes become the FILE object
// "nest.dat" of a datafile of their own, held in memory, which load_nested_in reads as the game
// reads its font and gnome frames. The check's verdict must be the loader's, and what loads is used as
// the game uses it: fonts draw text in colour -1, bitmaps are copied onto a page.
#include "data/datafile_index.h"
#include "data/datafile_object.h"
#include "data/nested_check.h"

#include "datafile_bytes.h"
#include "use_object.h"

#include <allegro.h>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

BITMAP *page;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    install_allegro(SYSTEM_NONE, &errno, std::atexit);
    set_color_depth(16);
    set_color_conversion(COLORCONV_TOTAL | COLORCONV_DITHER | COLORCONV_KEEP_TRANS);
    page = create_bitmap(320, 64);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::vector<uint8_t> nested(data, data + size);
    std::vector<uint8_t> list;
    check(datafile_list_of(datafile_holding("nest.dat", "FILE", nested), list), "the datafile around it is refused");
    const bool sound = nested_datafile_is_sound(data, size, FRAME_LIMIT);  // the object is stored as it is
    DATAFILE *d = load_nested_in(list, "nest.dat", FRAME_LIMIT);
    check((d != nullptr) == sound, sound ? "a sound datafile did not load" : "a refused datafile loaded");
    if (d) {
        for (int i = 0; d[i].type != DAT_END; i++)
            use_object(d[i], page);
        unload_datafile(d);
    }
    return 0;
}
