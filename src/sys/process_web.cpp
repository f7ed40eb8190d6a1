// Standard streams, fatal signals and the display in a browser tab: nothing to do. The page
// shows standard output and error; no signal reaches a page; the canvas cannot go away while the
// game runs, and closing the tab ends everything at once.
#include "sys/process.h"

void prepare_process() {}

void end_on_fatal_signals(void (*)()) {}

void end_if_signalled() {}

void end_when_display_lost() {}
