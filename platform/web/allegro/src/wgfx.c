/* The browser port's graphics: the screen and the program's two pages are bitmaps in memory.
 * At each yield the bitmap on view (the page last shown, else the screen) is compared row by row
 * with the frame on the canvas; only the rows that changed are converted to RGBA, and the page
 * draws those rows straight out of the WebAssembly memory. */
#include "allegro.h"
#include "allegro/internal/aintern.h"
#include "allegro/platform/aintweb.h"

#include <emscripten.h>
#include <string.h>

/* Runs of changed rows closer together than this go to the canvas as one. */
#define ROW_GAP 8

static unsigned char *screen_pixels;  /* the screen bitmap's memory */
static BITMAP *on_view;               /* the page last shown; none: the screen */
static unsigned char *on_canvas;      /* the frame on the canvas, in the screen's pixel format */
static int canvas_blank;              /* nothing on the canvas yet: every row has changed */
static uint32_t *rgba;                /* the canvas's frame as RGBA, which the page reads */
static uint32_t rgba_of_16[65536];    /* 5-6-5 pixel -> RGBA, scaled as X11 scales it */

EM_JS(void, web_canvas_open, (const uint32_t *pixels, int w, int h), {
   Module.webPort.openCanvas(pixels, w, h);
});

/* Rows first .. first + n - 1 of the RGBA frame onto the canvas. */
EM_JS(void, web_canvas_rows, (int first, int n), {
   Module.webPort.showRows(first, n);
});

EM_JS(void, web_canvas_frame_done, (void), {
   Module.webPort.frameDone();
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
   _AL_FREE(on_canvas);
   _AL_FREE(rgba);
   screen_pixels = on_canvas = NULL;
   rgba = NULL;
   on_view = NULL;
}

static BITMAP *web_gfx_init(int w, int h, int v_w, int v_h, int color_depth)
{
   size_t size = (size_t)w * h * BYTES_PER_PIXEL(color_depth);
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
   screen_pixels = _AL_MALLOC_ATOMIC(size);
   on_canvas = _AL_MALLOC_ATOMIC(size);
   rgba = _AL_MALLOC_ATOMIC((size_t)w * h * 4);
   b = screen_pixels && on_canvas && rgba ?
      _make_bitmap(w, h, (uintptr_t)screen_pixels, &gfx_web, color_depth, w * BYTES_PER_PIXEL(color_depth)) : NULL;
   if (!b) {
      web_gfx_exit(NULL);
      ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, get_config_text("Not enough memory"));
      return NULL;
   }
   memset(screen_pixels, 0, size);
   canvas_blank = TRUE;
   gfx_web.w = w;
   gfx_web.h = h;
   web_canvas_open(rgba, w, h);
   return b;
}

/* A page to flip to: a memory bitmap of the screen's format that Allegro counts as video memory,
 * so that show_video_bitmap() accepts it. Only pages: other pictures stay in memory, as on an X11
 * display. */
static BITMAP *web_create_page(int w, int h)
{
   BITMAP *b;

   if (w != SCREEN_W || h != SCREEN_H)
      return NULL;
   b = create_bitmap_ex(bitmap_color_depth(screen), w, h);

   if (b)
      b->id |= BMP_ID_VIDEO;
   return b;
}

static void web_destroy_page(BITMAP *b)
{
   if (on_view == b)
      on_view = NULL;
   b->id &= ~BMP_ID_VIDEO;
   destroy_bitmap(b);
}

static int web_show_page(BITMAP *b)
{
   on_view = b;
   return 0;
}

static void convert_row(BITMAP *from, int y)
{
   uint32_t *out = rgba + (size_t)y * from->w;
   int x;

   if (bitmap_color_depth(from) == 16) {
      const uint16_t *p = (const uint16_t *)from->line[y];
      for (x = 0; x < from->w; x++)
         out[x] = rgba_of_16[p[x]];
   } else {
      const uint32_t *p = (const uint32_t *)from->line[y];
      for (x = 0; x < from->w; x++)
         out[x] = ((p[x] >> 16) & 0xFF) | (p[x] & 0xFF00) | ((p[x] & 0xFF) << 16) | 0xFF000000u;
   }
}

void _web_present_screen(void)
{
   BITMAP *from = on_view ? on_view : screen;
   int row_bytes, y, run_start = -1, run_end = -1;

   if (!screen_pixels || !from)
      return;
   row_bytes = from->w * BYTES_PER_PIXEL(bitmap_color_depth(from));
   for (y = 0; y < from->h; y++) {
      unsigned char *seen = on_canvas + (size_t)y * row_bytes;
      if (!canvas_blank && memcmp(seen, from->line[y], row_bytes) == 0)
         continue;
      memcpy(seen, from->line[y], row_bytes);
      convert_row(from, y);
      if (run_start >= 0 && y - run_end > ROW_GAP) {
         web_canvas_rows(run_start, run_end - run_start + 1);
         run_start = -1;
      }
      if (run_start < 0)
         run_start = y;
      run_end = y;
   }
   if (run_start >= 0)
      web_canvas_rows(run_start, run_end - run_start + 1);
   canvas_blank = FALSE;
   web_canvas_frame_done();
}

GFX_DRIVER gfx_web = {
   .id = GFX_WEB,
   .name = empty_string,
   .desc = empty_string,
   .ascii_name = "Web canvas",
   .init = web_gfx_init,
   .exit = web_gfx_exit,
   .create_video_bitmap = web_create_page,
   .destroy_video_bitmap = web_destroy_page,
   .show_video_bitmap = web_show_page,
   .linear = TRUE,
   .windowed = TRUE,
};
