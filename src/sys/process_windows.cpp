// Standard streams, fatal signals and the display on Windows: nothing to do. A game started
// from the desktop has no console, and writing to its missing streams fails quietly; there is
// no SIGPIPE; and Windows gives the desktop its screen mode back when any process ends.
#include "sys/process.h"

void prepare_process() {}

void end_on_fatal_signals(void (*)()) {}

void end_if_signalled() {}

// Windows draws on its own desktop: there is no display connection to lose.
void end_when_display_lost() {}
