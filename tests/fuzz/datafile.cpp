// Fuzzes the whole datafile, as the game reads it: the bytes of a datafile file (packed as a
// whole or not, its objects' chunks packed or not), taken in as start-up takes it in, its list
// checked, and then every object the game loads looked up and loaded by the game's own loaders
// from the list in memory: the font, the gnome frames (with their properties), the pictures of
// each kind and the voices. What loads is used as the game uses it. Oracles: a file packed as a
// whole is taken in exactly when a model of the library's unpacker finds its bytes all set, and
// then as the model's bytes; every object loads exactly when its check passes its bytes.
#include "data/datafile_index.h"
#include "data/datafile_object.h"
#include "data/nested_check.h"
#include "data/tga_check.h"
#include "data/wav_check.h"

#include "lzss_model.h"
#include "use_object.h"

#include <allegro.h>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using bytes = std::vector<uint8_t>;
BITMAP *page;

// A file packed whole ("slh!") is taken in as the model unpacks it, or refused.
void check_whole_file_unpacking(const bytes &file, bool taken_in, const bytes &list)
{
    if (file.size() < 4 || file[0] != 's' || file[1] != 'l' || file[2] != 'h' || file[3] != '!')
        return;
    const std::vector<int> model = model_unpack(file.data() + 4, file.size() - 4, INT64_MAX);
    const bool datafile = model.size() >= 4 && model[0] == 'A' && model[1] == 'L' && model[2] == 'L' && model[3] == '.';
    check(taken_in == (model_is_determinate(model) && datafile), "a file packed whole taken in against the model");
    if (taken_in)
        check(std::vector<int>(list.begin(), list.end()) == model, "a file packed whole unpacked other than the model");
}

void picture(const bytes &list, const char *name, picture_limit limit)
{
    bytes object;
    const bool sound = find_object(list, name, object) && tga_is_sound(object.data(), object.size(), limit);
    picture_place place{};
    BITMAP *b = load_tga_in(list, name, limit, &place);
    check((b != nullptr) == sound, "a picture's load and its check differ");
    if (b) {
        check(place.x + b->w <= place.full_w && place.y + b->h <= place.full_h, "a picture outside its place");
        blit(b, page, 0, 0, 0, 0, b->w, b->h);
        destroy_bitmap(b);
    }
}

void voice(const bytes &list, const char *name)
{
    bytes object;
    const bool sound = find_object(list, name, object) && wav_is_sound(object.data(), object.size());
    SAMPLE *s = load_wav_in(list, name);
    check((s != nullptr) == sound, "a voice's load and its check differ");
    if (s) {
        use_sample(s);
        destroy_sample(s);
    }
}

void nested(const bytes &list, const char *name, picture_limit limit)
{
    bytes object;
    const bool sound = find_object(list, name, object) && nested_datafile_is_sound(object.data(), object.size(), limit);
    DATAFILE *d = load_nested_in(list, name, limit);
    check((d != nullptr) == sound, "a nested datafile's load and its check differ");
    if (d) {
        for (int i = 0; d[i].type != DAT_END; i++)
            use_object(d[i], page);
        unload_datafile(d);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    install_allegro(SYSTEM_NONE, &errno, std::atexit);
    set_color_depth(16);
    set_color_conversion(COLORCONV_TOTAL | COLORCONV_DITHER | COLORCONV_KEEP_TRANS);
    page = create_bitmap(640, 480);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const bytes file(data, data + size);
    bytes list;
    const bool taken_in = datafile_list_of(file, list);
    check_whole_file_unpacking(file, taken_in, list);
    if (!taken_in)
        return 0;
    datafile_list_is_sound(list);
    nested(list, "font.dat", GLYPH_LIMIT);
    nested(list, "gnome.dat", FRAME_LIMIT);
    picture(list, "title.tga", BACKGROUND_LIMIT);
    picture(list, "map1.tga", MAP_LIMIT);
    picture(list, "grass.tga", TILE_LIMIT);
    picture(list, "mouse.tga", POINTER_LIMIT);
    for (const char *name : {"g1.wav", "gd.wav"})
        voice(list, name);
    return 0;
}
