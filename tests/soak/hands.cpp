// Random hands for the long-running game tests.
#include "hands.h"

#include "seam_script.h"

#include <allegro.h>

uint32_t dice::next()
{
    // xorshift64*
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return uint32_t((state * 2685821657736338717ull) >> 32);
}

namespace {

// A coordinate along a screen side of `size` pixels: the middle, either edge pixel, or beyond.
int pointer_along(dice &d, int size)
{
    switch (d.below(8)) {
    case 0: return 0;
    case 1: return size - 1;
    case 2: return -d.below(200) - 1;
    case 3: return size + d.below(200);
    default: return d.below(size);
    }
}

const int arrows[] = {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN};

}  // namespace

hands_report random_hands(dice &d, int esc_odds)
{
    hands_report report{false};
    for (int k : arrows)
        if (d.one_in(20))
            script.held[k] = !script.held[k];
    if (d.one_in(15))
        script.mouse_b = d.below(8);  // any mix of left, right and middle
    if (d.one_in(10)) {
        script.mouse_x = pointer_along(d, script.screen_w);
        script.mouse_y = pointer_along(d, script.screen_h);
    } else if (d.one_in(3)) {
        script.mouse_x += d.below(21) - 10;  // a small drag
        script.mouse_y += d.below(21) - 10;
    }
    if (d.one_in(3)) {
        script.mickey_x = d.below(81) - 40;
        script.mickey_y = d.below(81) - 40;
    }
    if (d.one_in(30)) {
        const int keys[] = {KEY_ENTER, KEY_SPACE, KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_A, KEY_F1};
        for (int n = d.below(4); n > 0; n--) {
            int code = d.one_in(4) ? d.below(KEY_MAX) : keys[d.below(8)];
            if (code == KEY_ESC)
                code = KEY_TILDE;  // Esc only where the caller asked for it
            script_key(code);
        }
    }
    if (esc_odds > 0 && d.one_in(esc_odds)) {
        script_key(KEY_ESC);
        report.esc = true;
    }
    return report;
}
