// The key buffer reader shared by every scene's tick.
#include "scene_loop/keys.h"

#include "sys/seam.h"

bool next_scancode(int &scancode)
{
    if (!seam_keypressed())
        return false;
    scancode = seam_readkey() >> 8;
    return true;
}
