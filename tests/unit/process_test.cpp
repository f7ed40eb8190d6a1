// Fatal signals: the process ends by the signal it got, after one shut-down, even when the
// library's handler, the main loop or the shut-down itself would hang or crash.
#include "sys/process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

int shut_down_fd;  // the child's end of a pipe: one byte for each shut-down that ran

void record_shut_down()
{
    (void)!write(shut_down_fd, "s", 1);
}

void shut_down_cleanly()
{
    record_shut_down();
}

[[noreturn]] void wait_for_ever()
{
    for (;;)
        pause();
}

void shut_down_hanging()
{
    record_shut_down();
    wait_for_ever();
}

void shut_down_crashing()
{
    record_shut_down();
    raise(SIGSEGV);
}

// Stands for the library's handler, taken over between start-up's first step and the guard:
// one that never returns, as when its own shut-down waits on a lock for ever.
void library_handler(int)
{
    wait_for_ever();
}

struct ending {
    bool hung;         // still running after twice the shut-down's time limit
    int signal;        // the signal that ended it, 0 for a plain exit
    int shut_downs;    // how many times the shut-down ran
};

// The child raises `sig` and then, as the main loop does, checks between passes; or it never
// comes round to checking.
ending run_child(int sig, bool ignored_by_parent, void (*shut_down)(), bool loop_comes_round)
{
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        shut_down_fd = fds[1];
        if (ignored_by_parent)
            std::signal(sig, SIG_IGN);
        prepare_process();
        std::signal(sig, library_handler);
        end_on_fatal_signals(shut_down);
        raise(sig);
        if (loop_comes_round)
            end_if_signalled();
        else
            wait_for_ever();
        _exit(0);
    }
    close(fds[1]);
    ending e{true, 0, 0};
    int status = 0;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(2 * SHUT_DOWN_SECONDS);
    while (std::chrono::steady_clock::now() < limit) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            e.hung = false;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (e.hung) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    } else if (WIFSIGNALED(status)) {
        e.signal = WTERMSIG(status);
    } else {
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    char byte;
    while (read(fds[0], &byte, 1) == 1)
        e.shut_downs++;
    close(fds[0]);
    return e;
}

TEST(Process, FatalSignalEndsTheProcessByThatSignalAfterOneShutDown)
{
    const struct {
        const char *what;
        int sig;
        bool ignored_by_parent;
        void (*shut_down)();
        bool loop_comes_round;
        int ended_by;
        int shut_downs;
    } cases[] = {
        {"termination", SIGTERM, false, shut_down_cleanly, true, SIGTERM, 1},
        {"interrupt", SIGINT, false, shut_down_cleanly, true, SIGINT, 1},
        {"the loop never comes round", SIGTERM, false, shut_down_cleanly, false, SIGTERM, 0},
        {"crash, with no help from the loop", SIGSEGV, false, shut_down_cleanly, false, SIGSEGV, 1},
        {"abort", SIGABRT, false, shut_down_cleanly, false, SIGABRT, 1},
        {"shut-down hangs", SIGHUP, false, shut_down_hanging, true, SIGHUP, 1},
        {"shut-down hangs after a crash", SIGFPE, false, shut_down_hanging, false, SIGFPE, 1},
        {"shut-down crashes", SIGTERM, false, shut_down_crashing, true, SIGTERM, 1},
        {"ignored by the parent", SIGHUP, true, shut_down_cleanly, true, 0, 0},
        {"an alarm from outside", SIGALRM, false, shut_down_cleanly, true, SIGALRM, 1},
        {"an alarm from outside, shut-down hangs", SIGALRM, false, shut_down_hanging, true, SIGALRM, 1},
    };
    for (const auto &c : cases) {
        const ending e = run_child(c.sig, c.ignored_by_parent, c.shut_down, c.loop_comes_round);
        EXPECT_FALSE(e.hung) << c.what;
        EXPECT_EQ(e.signal, c.ended_by) << c.what;
        EXPECT_EQ(e.shut_downs, c.shut_downs) << c.what;
    }
}

}  // namespace
