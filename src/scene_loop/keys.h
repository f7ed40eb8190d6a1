// Reading the key buffer the way every scene does: one scancode at a time until it is empty.
#pragma once

// True with the next key's scancode (readkey() >> 8), false when no key is waiting.
bool next_scancode(int &scancode);
