// Entering level 1: the first enter of a process, which loads every picture and voice, and
// the later ones, which read only the map. CPU time of the enter alone.
#define ALLEGRO_NO_MAGIC_MAIN  // a plain main: no display
#include "headless.h"

#include "play/game_scene.h"
#include "world/level_state.h"

#include <allegro.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double cpu_seconds()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The game's progress lines would mix with the table.
void quiet_stdout()
{
    std::fflush(stdout);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    close(null);
}

// A first enter happens once per process: each iteration forks a child that has loaded
// nothing yet, and takes the CPU time of its enter.
void BM_first_enter(benchmark::State &state)
{
    for (auto _ : state) {
        int pipe_ends[2];
        if (pipe(pipe_ends) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const pid_t child = fork();
        if (child == 0) {
            quiet_stdout();
            const double t0 = cpu_seconds();
            game_enter();
            const double seconds = cpu_seconds() - t0;
            _exit(write(pipe_ends[1], &seconds, sizeof seconds) == sizeof seconds ? 0 : 1);
        }
        double seconds = 0;
        const bool got = read(pipe_ends[0], &seconds, sizeof seconds) == sizeof seconds;
        close(pipe_ends[0]);
        close(pipe_ends[1]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!got || status != 0) {
            state.SkipWithError("the child's enter failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_later_enter(benchmark::State &state)
{
    const int out = dup(1);
    quiet_stdout();
    game_enter();  // the first, untimed
    for (auto _ : state)
        game_enter();
    std::fflush(stdout);
    dup2(out, 1);
    close(out);
}

BENCHMARK(BM_first_enter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_later_enter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    if (!start_headless(MARROWDALE_DAT))
        return 1;
    level = 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
