/* The browser port's graphics: the screen is a bitmap in memory (there are no video pages
 * beside it), converted to RGBA and put on the page's canvas once per yield. */
#include "allegro.h"
#include "allegro/internal/aintern.h"
#include "allegro/platform/aintweb.h"

#include <emscripten.h>

static unsigned char *screen_pixels;  /* the screen bitmap's memory */
static uint32_t *rgba;                /* the same frame as the canvas takes it */
static uint32_t rgba_of_16[65536];    /* 5-6-5 pixel -> RGBA, scaled as X11 scales it */

EM_JS(void, web_canvas_open, (int w, int h), {
   Module.webPort.openCanvas(w, h);
});

EM_JS(void, web_canvas_show, (const uint32_t *pixels, int w, int h), {
   Module.webPort.showFrame(HEAPU8.subarray(pixels, pixels + w * h * 4), w, h);
});

/* Each channel to 8 bits by (255 * value) / max, rounded down: the same colours as the game
 * shows on a 24-bit X display. */
static void fill_rgba_of_16(void)
{
   int c;

   for (c = 0; c < 65536; c++) {
      uint32_t r = 255 * ((c >> 11) & 0x1F) / 0x1F;
      uint32_t g = 255 * ((c >> 5) & 0x3F) / 0x3F;
      uint32_t b = 255 * (c & 0x1F) / 0x1F;
      rgba_of_16[c] = r | (g << 8) | (b << 16) | 0xFF000000u;
   }
}

static void web_gfx_exit(BITMAP *b)
{
   (void)b;
   _AL_FREE(screen_pixels);
   _AL_FREE(rgba);
   screen_pixels = NULL;
   rgba = NULL;
}

static BITMAP *web_gfx_init(int w, int h, int v_w, int v_h, int color_depth)
{
   int bytes = BYTES_PER_PIXEL(color_depth);
   BITMAP *b;

   if (color_depth != 16 && color_depth != 32) {
      ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, get_config_text("Unsupported color depth"));
      return NULL;
   }
   if ((v_w != 0 && v_w != w) || (v_h != 0 && v_h != h)) {
      ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, get_config_text("Unsupported virtual resolution"));
      return NULL;
   }
   screen_pixels = _AL_MALLOC_ATOMIC((size_t)w * h * bytes);
   rgba = _AL_MALLOC_ATOMIC((size_t)w * h * 4);
   b = screen_pixels && rgba ? _make_bitmap(w, h, (uintptr_t)screen_pixels, &gfx_web, color_depth, w * bytes) : NULL;
   if (!b) {
      web_gfx_exit(NULL);
      ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, get_config_text("Not enough memory"));
      return NULL;
   }
   if (color_depth == 16)
      fill_rgba_of_16();
   gfx_web.w = w;
   gfx_web.h = h;
   web_canvas_open(w, h);
   return b;
}

void _web_present_screen(void)
{
   int n, i;

   if (!screen_pixels || !screen)
      return;
   n = screen->w * screen->h;
   if (bitmap_color_depth(screen) == 16) {
      const uint16_t *p = (const uint16_t *)screen_pixels;
      for (i = 0; i < n; i++)
         rgba[i] = rgba_of_16[p[i]];
   } else {
      const uint32_t *p = (const uint32_t *)screen_pixels;
      for (i = 0; i < n; i++)
         rgba[i] = ((p[i] >> 16) & 0xFF) | (p[i] & 0xFF00) | ((p[i] & 0xFF) << 16) | 0xFF000000u;
   }
   web_canvas_show(rgba, screen->w, screen->h);
}

GFX_DRIVER gfx_web = {
   .id = GFX_WEB,
   .name = empty_string,
   .desc = empty_string,
   .ascii_name = "Web canvas",
   .init = web_gfx_init,
   .exit = web_gfx_exit,
   .linear = TRUE,
   .windowed = TRUE,
};
