// The scripted seam for tests and headless tools: they fill `script`, the game reads it.
// Fixed-size buffers only, so that a scripted run allocates nothing.
#pragma once

#include "sys/seam.h"

#include <initializer_list>

struct played_sample {
    const SAMPLE *sample;
    int vol, pan, freq, loop;
};

struct seam_script {
    int keys[64];           // readkey() values waiting in the buffer
    int key_head, key_count;
    unsigned char held[128];  // key[] flags by scancode
    int mouse_x, mouse_y, mouse_b;
    int mickey_x, mickey_y;   // movement handed out (and cleared) by the next mickey read
    int draws[4096];          // scripted random draws; once used up, rand() takes over
    int draw_head, draw_count;
    played_sample plays[1024];
    int play_count;
    int screen_w, screen_h;   // 640 x 480 after script_reset()
    BITMAP *shown[64];        // pages passed to show_video_bitmap, in order
    int show_count;
    BITMAP *copied[64];       // canvases copied to the screen, in order
    int copy_count;
};

extern seam_script script;

void script_reset();                 // empty buffers, no buttons, pointer at (320, 240)
void script_key(int scancode);       // queue one key press (readkey gives scancode << 8)
void script_draws(std::initializer_list<int> values);  // queue random draws
