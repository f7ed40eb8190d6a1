// The gnome voices: loaded from the datafile, kept for the whole run.
#include "world/voices.h"

#include "data/datafile.h"
#include "data/datafile_object.h"

#include <allegro.h>
#include <cstdio>

SAMPLE *snd_g1, *snd_g2, *snd_g3, *snd_gd;

namespace {

void load_voice(SAMPLE *&voice, const char *path)
{
    if (voice)
        return;
    voice = load_wav_object(path);
    if (!voice)
        std::fprintf(stderr, "Missing sound \"%s\".\n", path);
}

}  // namespace

void load_voices()
{
    load_voice(snd_g1, DATAFILE_OBJECT("g1.wav"));
    load_voice(snd_g2, DATAFILE_OBJECT("g2.wav"));
    load_voice(snd_g3, DATAFILE_OBJECT("g3.wav"));
    load_voice(snd_gd, DATAFILE_OBJECT("gd.wav"));
}
