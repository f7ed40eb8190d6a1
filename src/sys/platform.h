// The game's only door to the keyboard, the mouse, random draws, sound and the display.
// The game links platform_allegro.cpp, which calls Allegro; tests and headless tools link
// platform_script.cpp, which plays back what they scripted. No logic lives behind this seam.
#pragma once

struct BITMAP;
struct SAMPLE;

// The rules' odds are written for 15-bit draws. C's rand() gives 15 bits on some platforms and
// 31 on others, so every draw keeps only its low 15 bits.
constexpr int RAND_DRAW_MASK = 0x7fff;

int platform_keypressed();                 // keypressed()
int platform_readkey();                    // readkey(): scancode << 8 | ascii
int platform_key_held(int scancode);       // key[scancode]
int platform_mouse_x();                    // mouse_x
int platform_mouse_y();                    // mouse_y
int platform_mouse_b();                    // mouse_b
void platform_mouse_mickeys(int *mx, int *my);  // get_mouse_mickeys()
int platform_rand();                       // rand() & RAND_DRAW_MASK: always 0..32767
void platform_play_sample(const SAMPLE *spl, int vol, int pan, int freq, int loop);
int platform_screen_w();                   // SCREEN_W
int platform_screen_h();                   // SCREEN_H
void platform_show_page(BITMAP *page);     // show_video_bitmap()
void platform_copy_to_screen(BITMAP *src); // blit of the whole canvas to screen
// Once per pass of the main loop: in a browser the page's turn (the frame shown, sound queued,
// input taken in) until its next frame; on a desktop nothing.
void platform_yield();
