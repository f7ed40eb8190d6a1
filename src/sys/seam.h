// The seam that tests replace: what the game reads from the player (keys, mouse), its random
// draws, the sounds it starts, and how a finished frame reaches the screen. The game links
// seam_allegro.cpp, which calls Allegro; tests and headless tools link tools/headless/seam_script.cpp,
// which plays back what they scripted. No logic lives behind this seam.
// Drawing is not behind it: pictures, text and the datafile go to Allegro directly, since its
// memory bitmaps and datafile readers work headless and tests read their pixels back.
#pragma once

struct BITMAP;
struct SAMPLE;

// The rules' odds are written for 15-bit draws. C's rand() gives 15 bits on some platforms and
// 31 on others, so every draw keeps only its low 15 bits.
constexpr int RAND_DRAW_MASK = 0x7fff;

int seam_keypressed();                 // keypressed()
int seam_readkey();                    // readkey(): scancode << 8 | ascii
int seam_key_held(int scancode);       // key[scancode]
int seam_mouse_x();                    // mouse_x
int seam_mouse_y();                    // mouse_y
int seam_mouse_b();                    // mouse_b
void seam_mouse_mickeys(int *mx, int *my);  // get_mouse_mickeys()
int seam_rand();                       // rand() & RAND_DRAW_MASK: always 0..32767
void seam_play_sample(const SAMPLE *spl, int vol, int pan, int freq, int loop);
int seam_screen_w();                   // SCREEN_W
int seam_screen_h();                   // SCREEN_H
void seam_show_page(BITMAP *page);     // show_video_bitmap()
void seam_copy_to_screen(BITMAP *src); // blit of the whole canvas to screen
// Once per pass of the main loop: in a browser the page's turn (the frame shown, sound queued,
// input taken in) until its next frame; on a desktop nothing.
void seam_yield();
