// The fixed-step main loop: 60 logic ticks a second, one drawn frame per pass.
#pragma once

#include <atomic>
#include <cstdint>

struct scene;

constexpr int32_t TICKS_PER_SECOND = 60;

// 1/60 s periods since main_loop began; written by the timer thread, read by the loop and
// by the water animation. Relaxed atomics: only the value matters, no ordering.
extern std::atomic<int32_t> ticks;

void tick_handler();  // the 60 Hz timer callback: ticks + 1

// What main_loop keeps between passes; split out so that a test can drive single passes.
struct loop_state {
    int32_t ticks_done;    // ticks run so far
    const scene *active;   // the scene whose enter ran last
};

void loop_begin(loop_state &state);  // reset ticks, enter the intro
void run_pass(loop_state &state);    // catch up on due ticks, draw, present
// Runs pass after pass for good, calling `between_passes` after each: the one point of a frame
// where neither a scene nor the library is busy.
[[noreturn]] void main_loop(void (*between_passes)());
