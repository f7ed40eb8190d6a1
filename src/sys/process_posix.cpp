// Standard streams and fatal signals on Linux and the other Unix systems.
#include "sys/process.h"

#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

// Someone asks the game to end: the user, the desktop or the shell.
constexpr int requests[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
constexpr int REQUEST_COUNT = sizeof requests / sizeof requests[0];
// The game or the library broke: the interrupted code cannot go on.
constexpr int faults[] = {SIGILL, SIGABRT, SIGBUS, SIGFPE, SIGSEGV};

bool ignored_at_start[REQUEST_COUNT];

void (*shut_down_hook)();
volatile std::sig_atomic_t ending_signal;

// Ends the process by `sig` at once, from whichever thread calls it.
[[noreturn]] void end_by(int sig)
{
    std::signal(sig, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(sig);
    _exit(128 + sig);  // raise returns only when the signal could not be delivered
}

// The first signal starts the clock; a second one, whether the user's second Ctrl-C or a
// crash inside the shut-down, ends the process at once, by the first.
void begin_ending(int sig)
{
    if (ending_signal)
        end_by(ending_signal);
    ending_signal = sig;
    alarm(SHUT_DOWN_SECONDS);
}

void on_request(int sig)
{
    begin_ending(sig);
}

// The library's own handlers shut down right inside the handler; when the signal came while
// the library held its lock (as it does for most of every frame's copy to the screen), that
// waits for ever. Only a fault, after which nothing else can run, shuts down here.
void on_fault(int sig)
{
    begin_ending(sig);
    shut_down_hook();
    end_by(sig);
}

}  // namespace

void prepare_process()
{
    // Going up from 0, each closed descriptor is the lowest free one, so open() fills it.
    for (int fd = 0; fd <= 2; fd++)
        if (fcntl(fd, F_GETFD) == -1)
            open("/dev/null", O_RDWR);
    std::signal(SIGPIPE, SIG_IGN);
    for (int i = 0; i < REQUEST_COUNT; i++) {
        struct sigaction current;
        sigaction(requests[i], nullptr, &current);
        ignored_at_start[i] = current.sa_handler == SIG_IGN;
    }
}

void end_on_fatal_signals(void (*shut_down)())
{
    shut_down_hook = shut_down;
    struct sigaction action = {};
    sigemptyset(&action.sa_mask);
    // Our own alarm, a shut-down that took too long, ends the process by the first signal; one
    // from outside (`kill -ALRM`) before any ending began is a request to end like the others.
    action.sa_handler = on_request;
    sigaction(SIGALRM, &action, nullptr);
    action.sa_flags = SA_NODEFER;  // a repeat of the same signal reaches the handler too
    for (int i = 0; i < REQUEST_COUNT; i++) {
        action.sa_handler = ignored_at_start[i] ? SIG_IGN : on_request;
        sigaction(requests[i], &action, nullptr);
    }
    action.sa_handler = on_fault;
    for (int sig : faults)
        sigaction(sig, &action, nullptr);
}

void end_if_signalled()
{
    if (!ending_signal)
        return;
    shut_down_hook();
    end_by(ending_signal);
}
