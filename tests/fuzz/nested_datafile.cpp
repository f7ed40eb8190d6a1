// Fuzzes the nested datafile loader with whole nested datafiles (a count, then properties and
// objects, packed or not: fonts, gnome frames, anything): the bytes become the FILE object
// "nest.dat" of a datafile of their own, which load_nested_datafile reads as the game reads its
// font and gnome frames. The check's verdict must be the loader's, and what loads is used as
// the game uses it: fonts draw text in colour -1, bitmaps are copied onto a page.
#include "data/datafile_object.h"
#include "data/nested_check.h"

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
BITMAP *page;

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "nested_datafile: %s\n", what);
        std::abort();
    }
}

// Touches every byte that a loaded object says it holds, as the game or a reader of it would.
void use(DATAFILE &object)
{
    volatile unsigned sum = 0;
    const auto touch = [&sum](const void *data, long bytes) {
        for (long i = 0; i < bytes; i++)
            sum = sum + static_cast<const unsigned char *>(data)[i];
    };
    switch (object.type) {
    case DAT_FONT: {
        FONT *f = static_cast<FONT *>(object.dat);
        check(text_height(f) > 0, "a font of no height");
        textout_ex(page, f, "Marrowdale: level 7, 256 gnomes \xff", 0, 0, -1, -1);
        break;
    }
    case DAT_BITMAP: {
        BITMAP *frame = static_cast<BITMAP *>(object.dat);
        blit(frame, page, 0, 0, 0, 0, frame->w, frame->h);
        break;
    }
    case DAT_SAMPLE: {
        const SAMPLE *sample = static_cast<SAMPLE *>(object.dat);
        touch(sample->data, long(sample->len) * (sample->stereo ? 2 : 1) * (sample->bits == 8 ? 1 : 2));
        break;
    }
    case DAT_MIDI: {
        const MIDI *tune = static_cast<MIDI *>(object.dat);
        for (const auto &track : tune->track)
            touch(track.data, track.len);
        break;
    }
    case DAT_FILE:
        for (DATAFILE *inner = static_cast<DATAFILE *>(object.dat); inner->type != DAT_END; inner++)
            use(*inner);
        break;
    default:
        touch(object.dat, object.size);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    install_allegro(SYSTEM_NONE, &errno, std::atexit);
    set_color_depth(16);
    set_color_conversion(COLORCONV_TOTAL | COLORCONV_DITHER | COLORCONV_KEEP_TRANS);
    page = create_bitmap(320, 64);
    datafile_path = "/tmp/marrowdale-fuzz-nested-" + std::to_string(getpid()) + ".dat";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::vector<uint8_t> nested(data, data + size);
    check(write_bytes(datafile_path, datafile_holding("nest.dat", "FILE", nested)), "cannot write the datafile");
    const std::string object = datafile_path + "#nest.dat";
    const bool sound = nested_datafile_is_sound(data, size, FRAME_LIMIT);  // the object is stored as it is
    DATAFILE *d = load_nested_datafile(object.c_str(), FRAME_LIMIT);
    check((d != nullptr) == sound, sound ? "a sound datafile did not load" : "a refused datafile loaded");
    if (d) {
        for (int i = 0; d[i].type != DAT_END; i++)
            use(d[i]);
        unload_datafile(d);
    }
    unlink(datafile_path.c_str());
    return 0;
}
