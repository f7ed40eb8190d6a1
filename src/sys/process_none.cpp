// Standard streams, fatal signals and the display on Windows and in a browser tab: nothing to do.
// A game started from the Windows desktop has no console, and writing to its missing streams
// fails quietly; there is no SIGPIPE; Windows gives the desktop its screen mode back when any
// process ends, and there is no display connection to lose. A page shows standard output and
// error, no signal reaches it, and closing the tab ends everything at once.
#include "sys/process.h"

void prepare_process() {}

void end_on_fatal_signals(void (*)()) {}

void end_if_signalled() {}

void end_when_display_lost() {}
