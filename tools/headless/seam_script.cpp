// The scripted seam: plays back the input and draws that a test or tool put into `script`.
#include "seam_script.h"

#include <cstdlib>
#include <cstring>

// Stands in for input, random draws, sound and screen output with one shared script. Callers reset
// it, then queue keys and draws or set its fields; the seam functions consume the queues and
// record sounds and pages for later inspection. Keys wrap round their buffer, while draws run
// straight through theirs.
seam_script script;

void script_reset()
{
    std::memset(&script, 0, sizeof script);
    script.mouse_x = 320;
    script.mouse_y = 240;
    script.screen_w = 640;
    script.screen_h = 480;
}

void script_key(int scancode)
{
    if (script.key_count == int(sizeof script.keys / sizeof script.keys[0]))
        std::abort();  // a script longer than the buffer is a broken test
    // The slot wraps: head 62 with 3 keys waiting gives 65 % 64 = 1.
    const int slot = (script.key_head + script.key_count) % 64;
    // Allegro's readkey carries the scancode above the low byte, which holds the ASCII code and
    // stays 0 here.
    script.keys[slot] = scancode << 8;
    script.key_count++;
}

void script_draws(std::initializer_list<int> values)
{
    for (int v : values) {
        // Head plus count is checked because draws do not wrap: slots already used are free again
        // only after seam_rand finds the queue empty.
        if (script.draw_head + script.draw_count == int(sizeof script.draws / sizeof script.draws[0]))
            std::abort();
        script.draws[script.draw_head + script.draw_count++] = v;
    }
}

int seam_keypressed() { return script.key_count > 0; }

int seam_readkey()
{
    if (script.key_count == 0)
        return 0;
    const int k = script.keys[script.key_head];
    script.key_head = (script.key_head + 1) % 64;
    script.key_count--;
    return k;
}

int seam_key_held(int scancode)
{
    return scancode >= 0 && scancode < 128 ? script.held[scancode] : 0;
}

int seam_mouse_x() { return script.mouse_x; }
int seam_mouse_y() { return script.mouse_y; }
int seam_mouse_b() { return script.mouse_b; }

void seam_mouse_mickeys(int *mx, int *my)
{
    *mx = script.mickey_x;
    *my = script.mickey_y;
    // Reading clears the movement, so a second call reports none until the script sets more.
    script.mickey_x = script.mickey_y = 0;
}

int seam_rand()
{
    // With no scripted draws left, the head rewinds and masked std::rand values take over.
    if (script.draw_count == 0) {
        script.draw_head = 0;
        return std::rand() & RAND_DRAW_MASK;
    }
    script.draw_count--;
    return script.draws[script.draw_head++];
}

void seam_play_sample(const SAMPLE *spl, int vol, int pan, int freq, int loop)
{
    // Once the record is full, further sounds are dropped without an error, and play_count stays
    // at the capacity.
    if (script.play_count < int(sizeof script.plays / sizeof script.plays[0]))
        script.plays[script.play_count++] = {spl, vol, pan, freq, loop};
}

int seam_screen_w() { return script.screen_w; }
int seam_screen_h() { return script.screen_h; }

void seam_show_page(BITMAP *page)
{
    if (script.show_count < 64)
        script.shown[script.show_count++] = page;
}

void seam_copy_to_screen(BITMAP *src)
{
    if (script.copy_count < 64)
        script.copied[script.copy_count++] = src;
}

void seam_yield() {}
