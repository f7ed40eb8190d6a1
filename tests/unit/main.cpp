// Unit test entry: Allegro without a display (memory bitmaps, datafiles, getpixel work),
// 16-bit colour like the game; the timer and the keyboard are never installed here.
#define ALLEGRO_NO_MAGIC_MAIN  // a plain main: no display, no magic entry point
#include <allegro.h>
#include <cerrno>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0)
        return 1;
    set_color_depth(16);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
