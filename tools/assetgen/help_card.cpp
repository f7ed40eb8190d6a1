// The card of controls and goal on the menu and level-screen backgrounds.
#include "help_card.h"

#include "paint.h"
#include "shade.h"
#include "typeset.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int TEXT_PX = 13;     // em size of the card's text: as large as the game's own lines
constexpr int HEADING_PX = 17;
constexpr int ROW = 19;         // pixels from one row's baseline to the next
constexpr int PAD = 10;         // the card's inner margin
constexpr int ICON_W = 22;      // the column of button pictures
constexpr int LABEL_W = 112;    // the column of what to press

const rgba card_rim = hex(0xc89a4a), label_ink = hex(0xffd27a), text_ink = hex(0xe8ecf4),
           goal_ink = hex(0xa6f08c);

enum button { NONE, LEFT, RIGHT };

struct control {
    button mouse;
    const char *what, *does;
};

// What the player presses, and what it does. The right button also sweeps away the barriers
// round the pointer: that is how a wall comes down again.
const control controls[] = {
    {RIGHT, "Right button", "put the beacon: the gnomes turn to it"},
    {LEFT, "Left button", "lay barriers; hold and drag for a wall"},
    {RIGHT, "Right button", "on barriers: sweeps them away again"},
    {NONE, "Arrows, edges", "scroll: keys, or the pointer at the edge"},
    {NONE, "Esc", "back to the menu"},
};
const char *const goal = "Lead 200 of the 256 gnomes home; lose no more than 56.";

// Letters with a dark rim, so that they read over anything; `x`, `baseline` where the pen starts.
void write(image &img, typeface *t, const std::string &text, int x, int baseline, rgba ink)
{
    int line_base = 0;
    const mask letters = render_line(t, text, line_base);
    constexpr int RIM = 2;
    mask padded(letters.w + 2 * RIM, letters.h + 2 * RIM);
    for (int y = 0; y < letters.h; y++)
        for (int lx = 0; lx < letters.w; lx++)
            padded.ref(lx + RIM, y + RIM) = letters.at(lx, y);
    const int ox = x - RIM, oy = baseline - line_base - RIM;
    paint(img, dilate(padded, 1.3f), ox, oy, hex(0x06070c));
    paint(img, padded, ox, oy, ink);
}

// A mouse seen from above, 12 by 17 pixels, its top-left at (x, y), with the button to press lit.
void paint_mouse(image &img, int x, int y, button lit)
{
    mask body(12, 17), left(12, 17), right(12, 17);
    cover_ellipse(body, 6, 9, 6, 8.5f);
    cover(left, 0, 0, 12, 17, [](float px, float py) { return px < 5.5f && py < 7.5f; });
    cover(right, 0, 0, 12, 17, [](float px, float py) { return px > 6.5f && py < 7.5f; });
    for (int py = 0; py < 17; py++)
        for (int px = 0; px < 12; px++) {
            const float b = body.at(px, py);
            if (b <= 0)
                continue;
            const bool on_left = left.at(px, py) > 0.5f, on_right = right.at(px, py) > 0.5f;
            rgba c = mix(hex(0x9aa3b5), hex(0x5d6578), py / 17.0f);
            if ((lit == LEFT && on_left) || (lit == RIGHT && on_right))
                c = hex(0xffc040);
            else if (on_left || on_right)
                c = hex(0xc3cad8);
            blend(img, x + px, y + py, hex(0x06070c), std::min(1.0f, b * 1.5f));
            if (b > 0.6f)
                blend(img, x + px, y + py, c, 1);
        }
}

// Darkens the box with softly rounded corners and draws a thin warm rim inside its edge.
void paint_card(image &img, int x0, int y0, int x1, int y1)
{
    constexpr float R = 10;
    for (int y = y0 - 6; y <= y1 + 6; y++)
        for (int x = x0 - 6; x <= x1 + 6; x++) {
            if (!img.inside(x, y))
                continue;
            // Distance outside the rounded box (negative inside).
            const float qx = std::max({float(x0) + R - x, x - float(x1) + R, 0.0f});
            const float qy = std::max({float(y0) + R - y, y - float(y1) + R, 0.0f});
            const float d = std::hypot(qx, qy) - R;
            const float dark = 0.72f * (1 - smoothstep(-1, 5, d));
            rgba &c = img.at(x, y);
            c = {c.r * (1 - dark), c.g * (1 - dark), c.b * (1 - dark), 1};
            const float rim = 1 - smoothstep(0.4f, 1.4f, std::fabs(d + 3));
            if (rim > 0)
                blend(img, x, y, card_rim, 0.55f * rim);
        }
}

}  // namespace

void paint_help_card(image &img, int x0, int y0, int x1, int y1, bool heading)
{
    paint_card(img, x0, y0, x1, y1);
    typeface *text = open_typeface(GAME_FACE, TEXT_PX);
    int baseline = y0 + PAD + type_ascent(text);
    if (heading) {
        typeface *big = open_typeface(GAME_FACE, HEADING_PX);
        int b = 0;
        const mask m = render_line(big, "How to play", b);
        write(img, big, "How to play", (x0 + x1 - m.w) / 2, y0 + PAD + type_ascent(big), label_ink);
        baseline += type_ascent(big) + type_descent(big) + 4;
        close_typeface(big);
    }
    int gb = 0;
    const mask g = render_line(text, goal, gb);
    write(img, text, goal, (x0 + x1 - g.w) / 2, baseline, goal_ink);
    baseline += ROW + 4;
    const int left = x0 + PAD;
    for (const control &c : controls) {
        if (c.mouse != NONE)
            paint_mouse(img, left + 2, baseline - 14, c.mouse);
        write(img, text, c.what, left + ICON_W, baseline, label_ink);
        write(img, text, c.does, left + ICON_W + LABEL_W, baseline, text_ink);
        baseline += ROW;
    }
    close_typeface(text);
}
