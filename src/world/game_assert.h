// An always-on check for the world's invariants: a broken one stops the game instead of
// letting the flock and the grid drift apart unnoticed. NDEBUG does not remove it.
#pragma once

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void game_assert_failed(const char *condition, const char *source, int line)
{
    std::fprintf(stderr, "Assertion \"%s\" failed in %s, line %d.\n", condition, source, line);
    std::abort();
}

// The source is named "game", as every check of the simulation names it.
#define GAME_ASSERT(condition) \
    ((condition) ? (void)0 : game_assert_failed(#condition, "game", __LINE__))
