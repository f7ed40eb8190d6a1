// The process around the game: its standard streams, and how it ends on a fatal signal or when
// its display goes away. process_posix.cpp and display_lost_x11.cpp serve Linux and the other
// Unix systems; process_none.cpp serves Windows and the browser, where there is nothing of the
// kind to do. The build picks them.
#pragma once

// Called first in main. Descriptors 0, 1 and 2 that the caller left closed get /dev/null, so
// that the display connection or a datafile never lands on them and the progress lines go
// nowhere instead of into it. A reader of standard output that goes away (a closed pipe) costs
// only the progress lines: writes then fail quietly instead of ending the game. Also notes the
// signals the caller had us ignore (nohup, a script's background job), before the library
// takes them over.
void prepare_process();

// From now on every fatal signal runs `shut_down` once, to give the desktop back its screen
// mode, and then ends the process by that same signal, so that its parent sees the real cause.
// A request to end (hangup, interrupt, quit, termination) is carried out by end_if_signalled,
// between two frames, where the library holds no lock; a fault (a crash or an abort) shuts
// down at once. Should the main loop not come round, or `shut_down` hang or crash, the process
// still ends by the signal within SHUT_DOWN_SECONDS; a second signal ends it at once. Requests
// that were ignored when prepare_process ran stay ignored.
constexpr unsigned SHUT_DOWN_SECONDS = 2;
void end_on_fatal_signals(void (*shut_down)());

// Called by the main loop between passes: ends the process if a request to end came.
void end_if_signalled();

// From now on a display that goes away (the X server ended, or dropped the connection) ends the
// process at once with "The display was lost." on standard error and status 1, from whichever
// thread met it first. The library is not shut down: there is no screen left to give back, and
// its shut-down would wait on a lock that the other thread holds, or free what it draws with.
void end_when_display_lost();
