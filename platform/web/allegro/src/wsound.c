/* The browser port's sound: Allegro's own mixer, 16-bit stereo at the page's Web Audio rate. Each
 * yield mixes as many blocks as have played by the wall clock since the last one, and the page
 * queues them a little ahead of what is playing; it starts the audio on the player's first key or
 * click, as browsers require. */
#include "allegro.h"
#include "allegro/internal/aintern.h"
#include "allegro/platform/aintweb.h"

#include <emscripten.h>

#define BLOCK_FRAMES 1024

static short block[BLOCK_FRAMES * 2];  /* left, right, left, ... */
static int sound_on;

/* The audio output's sample rate, 0 when the browser has no Web Audio. */
EM_JS(int, web_sound_open, (void), {
   return Module.webPort.openSound();
});

EM_JS(int, web_sound_blocks_wanted, (int frames), {
   return Module.webPort.soundBlocksWanted(frames);
});

EM_JS(void, web_sound_queue, (const short *samples, int frames), {
   Module.webPort.queueSound(HEAP16.subarray(samples >> 1, (samples >> 1) + frames * 2));
});

void _web_mix_sound(void)
{
   int n;

   if (!sound_on)
      return;
   for (n = web_sound_blocks_wanted(BLOCK_FRAMES); n > 0; n--) {
      _mix_some_samples((uintptr_t)block, 0, TRUE);
      web_sound_queue(block, BLOCK_FRAMES);
   }
}

static int web_sound_detect(int input)
{
   if (input) {
      ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, get_config_text("Input is not supported"));
      return FALSE;
   }
   return TRUE;
}

static void web_sound_exit(int input)
{
   if (input || !sound_on)
      return;
   sound_on = FALSE;
   _mixer_exit();
}

static int web_sound_init(int input, int voices)
{
   int rate;

   if (input)
      return -1;
   rate = web_sound_open();
   if (!rate) {
      ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, get_config_text("No Web Audio in this browser"));
      return -1;
   }
   _sound_bits = 16;
   _sound_stereo = TRUE;
   _sound_freq = rate;
   digi_web.voices = voices;
   if (_mixer_init(BLOCK_FRAMES * 2, _sound_freq, _sound_stereo, TRUE, &digi_web.voices)) {
      ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, get_config_text("Error initializing mixer"));
      return -1;
   }
   sound_on = TRUE;
   return 0;
}

static int web_sound_buffer_size(void)
{
   return BLOCK_FRAMES;
}

DIGI_DRIVER digi_web = {
   .id = DIGI_WEB,
   .name = empty_string,
   .desc = empty_string,
   .ascii_name = "Web Audio",
   .max_voices = MIXER_MAX_SFX,
   .def_voices = MIXER_DEF_SFX,
   .detect = web_sound_detect,
   .init = web_sound_init,
   .exit = web_sound_exit,
   .buffer_size = web_sound_buffer_size,
   .init_voice = _mixer_init_voice,
   .release_voice = _mixer_release_voice,
   .start_voice = _mixer_start_voice,
   .stop_voice = _mixer_stop_voice,
   .loop_voice = _mixer_loop_voice,
   .get_position = _mixer_get_position,
   .set_position = _mixer_set_position,
   .get_volume = _mixer_get_volume,
   .set_volume = _mixer_set_volume,
   .ramp_volume = _mixer_ramp_volume,
   .stop_volume_ramp = _mixer_stop_volume_ramp,
   .get_frequency = _mixer_get_frequency,
   .set_frequency = _mixer_set_frequency,
   .sweep_frequency = _mixer_sweep_frequency,
   .stop_frequency_sweep = _mixer_stop_frequency_sweep,
   .get_pan = _mixer_get_pan,
   .set_pan = _mixer_set_pan,
   .sweep_pan = _mixer_sweep_pan,
   .stop_pan_sweep = _mixer_stop_pan_sweep,
   .set_echo = _mixer_set_echo,
   .set_tremolo = _mixer_set_tremolo,
   .set_vibrato = _mixer_set_vibrato,
};
