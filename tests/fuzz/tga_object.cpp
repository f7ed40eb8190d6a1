// Fuzzes the picture loader with whole TGA objects, plain or run-length coded: the bytes become
// the object "pic.tga" of a datafile of their own, which load_tga_object reads as the game reads
// its pictures: once with the maps' conversion (none), once with the screen's. The check's
// verdict must be the loader's: a picture it passes loads at its header's size, and one it
// refuses never reaches the reader. Allegro itself is not instrumented, but the reader takes its
// plain pixel runs through the memory file's fread, which is: a run written past its row's
// bitmap shows there; a colour map past the reader's array smashes its stack.
#include "data/datafile_object.h"
#include "data/tga_check.h"

#include "datafile_bytes.h"

#include <allegro.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string datafile_path;

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "tga_object: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    install_allegro(SYSTEM_NONE, &errno, std::atexit);
    set_color_depth(16);
    datafile_path = "/tmp/marrowdale-fuzz-tga-" + std::to_string(getpid()) + ".dat";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::vector<uint8_t> picture(data, data + size);
    check(write_bytes(datafile_path, datafile_holding("pic.tga", "DATA", picture)), "cannot write the datafile");
    const bool sound = tga_is_sound(data, size, TILE_LIMIT);
    const std::string object = datafile_path + "#pic.tga";
    for (int conversion : {COLORCONV_NONE, COLORCONV_TOTAL | COLORCONV_DITHER | COLORCONV_KEEP_TRANS}) {
        BITMAP *b = load_tga_object(object.c_str(), TILE_LIMIT, conversion);
        check((b != nullptr) == sound, sound ? "a sound picture did not load" : "a refused picture loaded");
        if (!b)
            continue;
        check(b->w == (data[12] | data[13] << 8) && b->h == (data[14] | data[15] << 8), "loaded at another size");
        destroy_bitmap(b);
    }
    unlink(datafile_path.c_str());
    return 0;
}
