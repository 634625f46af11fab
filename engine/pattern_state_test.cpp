// SPDX-License-Identifier: GPL-3.0-or-later
// The pattern state and the random source.
#include "engine/pattern_state.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace telquinta {
namespace {

// Checks the default member initializers: empty text, bit mode, zero counters and no block count.
TEST(TPatternState, StartsEmptyInBitMode) {
    const TPatternState state;
    EXPECT_TRUE(state.PatternText.empty());
    EXPECT_EQ(state.BitCount, 0);
    EXPECT_TRUE(state.BitMode);
    for (std::int32_t counter : state.Tally) {
        EXPECT_EQ(counter, 0);
    }
    EXPECT_EQ(state.BlockCount, 0);
}

// Every field is set to a non-default value, so a reset that touched more than Tally would show.
TEST(TPatternState, ResetTallyLeavesTheRestAlone) {
    TPatternState state;
    state.PatternText = U"0110";
    state.BitCount = 4;
    state.BitMode = false;
    state.BlockCount = 4;
    state.Tally = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    state.ResetTally();
    for (std::int32_t counter : state.Tally) {
        EXPECT_EQ(counter, 0);
    }
    EXPECT_EQ(state.PatternText, U"0110");
    EXPECT_EQ(state.BitCount, 4);
    EXPECT_FALSE(state.BitMode);
    EXPECT_EQ(state.BlockCount, 4);
}

// The counter starts one below the maximum, so the first draw reaches it and the second must leave
// it there. Counter 4 shows that only the drawn value's counter moves.
TEST(TPatternState, CountDrawSaturatesAtTheMaximum) {
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    TPatternState state;
    state.Tally[3] = max - 1;
    state.CountDraw(3);
    EXPECT_EQ(state.Tally[3], max);
    state.CountDraw(3);
    EXPECT_EQ(state.Tally[3], max);
    state.CountDraw(4);
    EXPECT_EQ(state.Tally[4], 1);
}

TEST(RandomSource, DrawStaysInRange) {
    RandomSource& source = RandomSource::Instance();
    source.Seed(7);
    // n = 1 is the narrowest range, where every draw must be 0.
    for (int n : {1, 2, 10}) {
        for (int i = 0; i < 10000; ++i) {
            const int d = source.Draw(n);
            ASSERT_GE(d, 0);
            ASSERT_LT(d, n);
        }
    }
}

// The instance is shared by all tests, so each test seeds it itself rather than relying on the
// order in which tests run.
TEST(RandomSource, FixedSeedRepeatsTheSequence) {
    RandomSource& source = RandomSource::Instance();
    auto draw = [&source] {
        std::vector<int> values;
        for (int i = 0; i < 100; ++i) {
            values.push_back(source.Draw(10));
        }
        return values;
    };
    source.Seed(42);
    const std::vector<int> first = draw();
    source.Seed(42);
    EXPECT_EQ(draw(), first);
}

TEST(RandomSource, ClockSeedsOnlyOnce) {
    RandomSource& source = RandomSource::Instance();
    // An earlier test may already have run this. Either way the flag is set from here on, so the
    // later call must leave the seed-99 sequence alone.
    source.SeedFromClock();
    source.Seed(99);
    const int expected = source.Draw(1000);
    source.Seed(99);
    source.SeedFromClock(); // must not reseed
    EXPECT_EQ(source.Draw(1000), expected);
}

} // namespace
} // namespace telquinta
