// The seam as the game uses it: every call goes straight to Allegro.
#include "sys/platform.h"

#include <allegro.h>
#include <cstdlib>

// Thin wrappers that hand each request to Allegro or the C library and return the result
// unchanged, except that random draws are masked.
int platform_keypressed() { return keypressed(); }
// Blocks until a key arrives if none is buffered, so check platform_keypressed beforehand.
int platform_readkey() { return readkey(); }
int platform_key_held(int scancode) { return key[scancode]; }
int platform_mouse_x() { return mouse_x; }
int platform_mouse_y() { return mouse_y; }
int platform_mouse_b() { return mouse_b; }
void platform_mouse_mickeys(int *mx, int *my) { get_mouse_mickeys(mx, my); }
int platform_rand() { return std::rand() & RAND_DRAW_MASK; }

void platform_play_sample(const SAMPLE *spl, int vol, int pan, int freq, int loop)
{
    play_sample(spl, vol, pan, freq, loop);
}

int platform_screen_w() { return SCREEN_W; }
int platform_screen_h() { return SCREEN_H; }
// Allegro expects a video bitmap of the screen's size here; memory bitmaps go through
// platform_copy_to_screen.
void platform_show_page(BITMAP *page) { show_video_bitmap(page); }
void platform_copy_to_screen(BITMAP *src) { blit(src, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H); }

void platform_yield()
{
#ifdef ALLEGRO_WEB
    web_yield();
#endif
}
