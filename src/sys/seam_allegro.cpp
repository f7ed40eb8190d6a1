// The seam as the game uses it: every call goes straight to Allegro.
#include "sys/seam.h"

#include <allegro.h>
#include <cstdlib>

// Forwards input, random draws, sound and screen output to Allegro and the C library, keeping no
// state of its own.
int seam_keypressed() { return keypressed(); }
// Allegro's readkey waits when the buffer is empty, so callers test seam_keypressed first.
int seam_readkey() { return readkey(); }
int seam_key_held(int scancode) { return key[scancode]; }
int seam_mouse_x() { return mouse_x; }
int seam_mouse_y() { return mouse_y; }
int seam_mouse_b() { return mouse_b; }
void seam_mouse_mickeys(int *mx, int *my) { get_mouse_mickeys(mx, my); }
// A 31-bit draw of 40000 becomes 7232 here, as 32768 is masked off.
int seam_rand() { return std::rand() & RAND_DRAW_MASK; }

void seam_play_sample(const SAMPLE *spl, int vol, int pan, int freq, int loop)
{
    play_sample(spl, vol, pan, freq, loop);
}

int seam_screen_w() { return SCREEN_W; }
int seam_screen_h() { return SCREEN_H; }
void seam_show_page(BITMAP *page) { show_video_bitmap(page); }
void seam_copy_to_screen(BITMAP *src) { blit(src, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H); }

void seam_yield()
{
#ifdef ALLEGRO_WEB
    web_yield();
#endif
}
