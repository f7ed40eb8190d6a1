// The makers of the datafile's objects; each writes its files into the folder it is given.
#pragma once
#include <string>

void make_font_sheet(const std::string &dir);   // font.pcx: 8-bit glyph sheet, values 0..32
void make_backgrounds(const std::string &dir);  // title.tga, menu.tga, level.tga (640x480)
void make_tiles(const std::string &dir);        // grass, water1..4, block, exit, beacon, barrier, trap .tga
void make_gnome_frames(const std::string &dir); // gnome00.tga .. gnome63.tga, frame = step * 8 + dir
void make_pointer(const std::string &dir);      // mouse.tga, hot spot at (8, 8)
void make_voices(const std::string &dir);       // g1.wav, g2.wav, g3.wav, gd.wav

// Not part of the datafile: the application icon for desktops, marrowdale-SIZE.png (RGBA) at
// 48, 64, 128 and 256 pixels.
void make_icons(const std::string &dir);
