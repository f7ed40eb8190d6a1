// The X display going away, on Linux and the other Unix systems.
#include "sys/process.h"

#include <X11/Xlib.h>
#include <unistd.h>

namespace {

// Xlib's own handler would call exit, whose shut-down of the library hangs or crashes while
// the other thread is inside the library. Only calls that are safe from anywhere: write, _exit.
int on_display_lost(Display *)
{
    static const char message[] = "The display was lost.\n";
    (void)!write(STDERR_FILENO, message, sizeof message - 1);
    _exit(1);
}

}  // namespace

void end_when_display_lost()
{
    XSetIOErrorHandler(on_display_lost);
}
