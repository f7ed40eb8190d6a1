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

/* Pixels in the order X11 displays use (red highest), as the X11 port sets them. */
static void use_x11_pixel_order(void)
{
   _rgb_r_shift_16 = 11;
   _rgb_g_shift_16 = 5;
   _rgb_b_shift_16 = 0;
   _rgb_r_shift_32 = 16;
   _rgb_g_shift_32 = 8;
   _rgb_b_shift_32 = 0;
}

/* Every 16-bit pixel through Allegro's own 16-to-32-bit converter, the one its X11 port shows a
 * 16-bit screen with on a 24-bit display: the same colours, to the last bit. */
static int fill_rgba_of_16(void)
{
   static uint16_t all[65536];
   static uint32_t xrgb[65536];
   GRAPHICS_RECT from = { 256, 256, 256 * 2, all };
   GRAPHICS_RECT to = { 256, 256, 256 * 4, xrgb };
   COLORCONV_BLITTER_FUNC *convert = _get_colorconv_blitter(16, 32);
   int c;

   if (!convert)
      return -1;
   for (c = 0; c < 65536; c++)
      all[c] = (uint16_t)c;
   convert(&from, &to);
   _release_colorconv_blitter(convert);
   for (c = 0; c < 65536; c++)
      rgba_of_16[c] = ((xrgb[c] >> 16) & 0xFF) | (xrgb[c] & 0xFF00) | ((xrgb[c] & 0xFF) << 16) | 0xFF000000u;
   return 0;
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
   use_x11_pixel_order();
   if (color_depth == 16 && fill_rgba_of_16() != 0) {
      ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, get_config_text("No colour conversion"));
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
