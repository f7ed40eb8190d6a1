// How our datafile builder records where a picture stored tight lies in its full picture: the
// one description shared by the builder (tools/assetgen writes it, tools/make-datafile carries
// it into the datafile) and the game (which reads it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// The full picture's size, and the top-left corner of the picture as stored within it. A
// picture stored whole lies at 0, 0 of a full picture of its own size.
struct picture_place {
    int32_t full_w, full_h, x, y;
};

// The record is one line of text, "marrowdale place FULL_W FULL_H X Y". A tile picture (a TGA
// object) carries it as its image ID; a gnome frame (a bitmap grabbed into gnome.dat, which
// keeps no TGA header) as its datafile property PICTURE_PLACE_PROPERTY. A picture without it,
// from another tool, is a full picture stored whole.
#define PICTURE_PLACE_PROPERTY "PLAC"
constexpr int32_t LARGEST_FULL_SIDE = 4096;

inline std::string picture_place_text(const picture_place &p)
{
    char text[80];
    std::snprintf(text, sizeof text, "marrowdale place %d %d %d %d", int(p.full_w), int(p.full_h), int(p.x),
                  int(p.y));
    return text;
}

// The place of a stored picture of w x h from its record in text[0, length): the record when it
// is ours, well formed (four numbers of up to four digits), and holds the stored picture inside
// the full one; otherwise the picture is taken as stored whole.
inline picture_place read_picture_place(const char *text, size_t length, int32_t w, int32_t h)
{
    const picture_place whole{w, h, 0, 0};
    static const char tag[] = "marrowdale place";
    size_t at = sizeof tag - 1;
    if (length < at || std::string(text, at) != tag)
        return whole;
    int32_t n[4];
    for (int32_t &number : n) {
        if (at >= length || text[at++] != ' ')
            return whole;
        const size_t first = at;
        number = 0;
        while (at < length && at - first < 4 && text[at] >= '0' && text[at] <= '9')
            number = number * 10 + (text[at++] - '0');
        if (at == first)
            return whole;
    }
    const picture_place p{n[0], n[1], n[2], n[3]};
    const bool inside = at == length && p.full_w <= LARGEST_FULL_SIDE && p.full_h <= LARGEST_FULL_SIDE &&
                        p.x + w <= p.full_w && p.y + h <= p.full_h;
    return inside ? p : whole;
}
