// The key buffer reader shared by every scene's tick.
#include "frame/keys.h"

#include "sys/platform.h"

bool next_scancode(int &scancode)
{
    if (!platform_keypressed())
        return false;
    scancode = platform_readkey() >> 8;
    return true;
}
