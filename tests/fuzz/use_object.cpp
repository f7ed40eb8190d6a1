// Touching every byte of a loaded object, so that the sanitizers see any that is not there, and
// reading a frame's place as the game reads it.
#include "use_object.h"

#include "data/datafile_object.h"

#include <allegro.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Volatile makes each addition a real read and write; otherwise the compiler could drop the loop
// in touch, since nothing uses the total.
volatile unsigned sum;

void touch(const void *data, long bytes)
{
    for (long i = 0; i < bytes; i++)
        sum = sum + static_cast<const unsigned char *>(data)[i];
}

}  // namespace

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz: %s\n", what);
        std::abort();
    }
}

void use_sample(const SAMPLE *sample)
{
    // The length counts sample points, not bytes: 100 points of 16-bit stereo are 100 * 2 * 2 =
    // 400 bytes.
    touch(sample->data, long(sample->len) * (sample->stereo ? 2 : 1) * (sample->bits == 8 ? 1 : 2));
}

void use_object(const DATAFILE &object, BITMAP *page)
{
    // An object without properties may have a null list; otherwise DAT_END closes it.
    for (const DATAFILE_PROPERTY *p = object.prop; p && p->type != DAT_END; p++)
        touch(p->dat, long(std::strlen(p->dat)));
    switch (object.type) {
    case DAT_FONT: {
        FONT *f = static_cast<FONT *>(object.dat);
        check(text_height(f) > 0, "a font of no height");
        textout_ex(page, f, "Marrowdale: level 7, 256 gnomes \xff", 0, 0, -1, -1);
        break;
    }
    case DAT_BITMAP: {
        BITMAP *frame = static_cast<BITMAP *>(object.dat);
        const picture_place place = stored_bitmap_place(&object);
        // The frame must fit its full picture at its offset: 20 pixels wide at x = 12 needs full_w
        // of at least 32.
        check(place.x + frame->w <= place.full_w && place.y + frame->h <= place.full_h, "a frame outside its place");
        blit(frame, page, 0, 0, 0, 0, frame->w, frame->h);
        break;
    }
    case DAT_SAMPLE: use_sample(static_cast<SAMPLE *>(object.dat)); break;
    case DAT_MIDI: {
        const MIDI *tune = static_cast<MIDI *>(object.dat);
        // A track of length 0 is passed over, as touch then reads nothing.
        for (const auto &track : tune->track)
            touch(track.data, track.len);
        break;
    }
    case DAT_FILE:
        // Recursion gives inner objects the same treatment, properties included, at any depth.
        for (const DATAFILE *inner = static_cast<DATAFILE *>(object.dat); inner->type != DAT_END; inner++)
            use_object(*inner, page);
        break;
    // Other types are read as one flat block of size bytes.
    default: touch(object.dat, object.size);
    }
}
