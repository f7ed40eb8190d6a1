// The game's own seam: its random draws.
#include "sys/seam.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// The odds of a voiced turn (one in 128) hold only for 15-bit draws, whatever the platform's
// rand() gives: the game's draws stay in 0..32767 and still use all of it.
TEST(Draws, GameDrawsSpanFifteenBits)
{
    std::srand(7);
    int top = 0, voiced = 0;
    constexpr int N = 128 * 1000;
    for (int i = 0; i < N; i++) {
        const int r = seam_rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
        top = std::max(top, r);
        voiced += ((r >> 8) & 255) == 0;
    }
    EXPECT_GT(top, 32000);
    EXPECT_NEAR(voiced, N / 128, 150);  // about 1000; 31-bit draws would give about 500
}

}  // namespace
