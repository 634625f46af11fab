// SPDX-License-Identifier: GPL-3.0-or-later
// The chi-square test of a tally: the tail against known values, the statistic and the verdict
// for fixed tallies, and the tallies that cannot be tested.
#include "engine/tally_test_stat.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace telquinta {
namespace {

constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

struct TailCase {
    double x;
    int degrees;
    double p; // to 17 digits, from an arbitrary-precision evaluation of Q(degrees / 2, x / 2)
};

class ChiSquareUpperTailTest : public ::testing::TestWithParam<TailCase> {};

TEST_P(ChiSquareUpperTailTest, MatchesKnownValue) {
    const auto [x, degrees, p] = GetParam();
    EXPECT_NEAR(ChiSquareUpperTail(x, degrees), p, p * 1e-9) << "x " << x << ", df " << degrees;
}

INSTANTIATE_TEST_SUITE_P(
    KnownValues, ChiSquareUpperTailTest,
    ::testing::Values(
        // The critical values of the verdict's two bounds.
        TailCase{3.841458820694124, 1, 0.050000000000000057},
        TailCase{10.827566170662733, 1, 0.00099999999999999969},
        TailCase{16.918977604620448, 9, 0.050000000000000032},
        TailCase{27.877164871256568, 9, 0.0010000000000000022},
        // Near 1, in the middle and far out in the tail.
        TailCase{1e-6, 1, 0.99920211557217787}, TailCase{0.5, 9, 0.99996956625883892},
        TailCase{1.0, 9, 0.9994375026978325}, TailCase{9.0, 9, 0.43727418891386706},
        TailCase{4.0, 1, 0.045500263896358414}, TailCase{2.0, 2, 0.36787944117144232},
        TailCase{100.0, 9, 1.5735176303753944e-17}, TailCase{200.0, 1, 2.0884875837625448e-45}));

TEST(ChiSquareUpperTail, RoundedCriticalValuesFallOnTheRightSide) {
    // The table values, rounded to three places, lie just past the exact bound or just short.
    EXPECT_NEAR(ChiSquareUpperTail(3.841, 1), 0.05, 1e-4);
    EXPECT_NEAR(ChiSquareUpperTail(10.828, 1), 0.001, 1e-6);
    EXPECT_NEAR(ChiSquareUpperTail(16.919, 9), 0.05, 1e-5);
    EXPECT_NEAR(ChiSquareUpperTail(27.877, 9), 0.001, 1e-6);
}

TEST(ChiSquareUpperTail, EdgesOfTheDomain) {
    for (const int degrees : {1, 2, 9}) {
        EXPECT_EQ(ChiSquareUpperTail(0.0, degrees), 1.0);
        EXPECT_EQ(ChiSquareUpperTail(-3.0, degrees), 1.0);
        // Far beyond the tail's last representable value: zero, not NaN or infinity.
        EXPECT_EQ(ChiSquareUpperTail(1e12, degrees), 0.0);
        EXPECT_EQ(ChiSquareUpperTail(std::numeric_limits<double>::infinity(), degrees), 0.0);
    }
    EXPECT_TRUE(std::isnan(ChiSquareUpperTail(1.0, 0)));
    EXPECT_TRUE(std::isnan(ChiSquareUpperTail(std::nan(""), 1)));
}

TEST(ChiSquareUpperTail, FallsAsTheStatisticGrows) {
    for (const int degrees : {1, 9}) {
        double previous = 1.0;
        for (double x = 0.25; x < 80.0; x += 0.25) {
            const double p = ChiSquareUpperTail(x, degrees);
            ASSERT_LT(p, previous) << "x " << x << ", df " << degrees;
            previous = p;
        }
    }
}

struct TallyCase {
    std::vector<std::int32_t> counts;
    double chiSquare;
    TTallyVerdict verdict;
};

class TestTallyTest : public ::testing::TestWithParam<TallyCase> {};

TEST_P(TestTallyTest, StatisticAndVerdict) {
    const TallyCase& c = GetParam();
    const std::optional<TTallyTest> test = TestTally(c.counts);
    ASSERT_TRUE(test.has_value());
    EXPECT_NEAR(test->ChiSquare, c.chiSquare, 1e-9 * (1.0 + c.chiSquare));
    EXPECT_EQ(test->Degrees, static_cast<int>(c.counts.size()) - 1);
    EXPECT_EQ(test->PValue, ChiSquareUpperTail(test->ChiSquare, test->Degrees));
    EXPECT_EQ(test->Verdict, c.verdict);
}

INSTANTIATE_TEST_SUITE_P(
    FixedTallies, TestTallyTest,
    ::testing::Values(
        // Bits: the statistic is (a - b)^2 / (a + b).
        TallyCase{{50, 50}, 0.0, TTallyVerdict::Uniform},
        TallyCase{{59, 41}, 3.24, TTallyVerdict::Uniform},        // p 0.072
        TallyCase{{60, 40}, 4.0, TTallyVerdict::Notable},         // p 0.0455
        TallyCase{{66, 34}, 10.24, TTallyVerdict::Notable},       // p 0.00137
        TallyCase{{67, 33}, 11.56, TTallyVerdict::HighlyNotable}, // p 0.00067
        TallyCase{{1, 0}, 1.0, TTallyVerdict::Uniform},           // one draw proves nothing
        TallyCase{{5, 0}, 5.0, TTallyVerdict::Notable},           // one value only
        TallyCase{{0, 12}, 12.0, TTallyVerdict::HighlyNotable},
        // Digits.
        TallyCase{{3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, 0.0, TTallyVerdict::Uniform},
        TallyCase{{2, 1, 0, 4, 1, 0, 0, 1, 1, 0}, 14.0, TTallyVerdict::Uniform}, // p 0.122
        TallyCase{{20, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 180.0, TTallyVerdict::HighlyNotable},
        TallyCase{{2, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 18.0, TTallyVerdict::Notable}, // p 0.035
        // Counts near the counters' limit: summed without overflow.
        TallyCase{{Max, Max}, 0.0, TTallyVerdict::Uniform},
        TallyCase{{Max, Max - 1}, 0.5 / (Max - 0.5), TTallyVerdict::Uniform},
        TallyCase{{Max, 0}, static_cast<double>(Max), TTallyVerdict::HighlyNotable},
        TallyCase{{Max, Max, Max, Max, Max, Max, Max, Max, Max, Max}, 0.0, TTallyVerdict::Uniform},
        TallyCase{{Max, Max, Max, Max, Max, Max, Max, Max, Max, 0},
                  // expected 0.9 Max: nine deviations of 0.1 Max and one of 0.9 Max
                  (9 * 0.01 + 0.81) * Max / 0.9,
                  TTallyVerdict::HighlyNotable}));

TEST(TestTally, NothingToTest) {
    const std::vector<std::vector<std::int32_t>> untestable = {
        {},                             // no values
        {7},                            // one value: no degree of freedom
        {0, 0},                         // nothing drawn yet
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, // nothing drawn yet, digits
        {5, -1},                        // a counter cannot go below zero
    };
    for (const auto& counts : untestable) {
        EXPECT_FALSE(TestTally(counts).has_value()) << "size " << counts.size();
    }
    EXPECT_EQ(ChiSquareStatistic(std::array<std::int32_t, 2>{}), 0.0);
}

TEST(RateUniformity, Bounds) {
    const std::array<std::pair<double, TTallyVerdict>, 7> cases = {{
        {1.0, TTallyVerdict::Uniform},
        {0.05, TTallyVerdict::Uniform},
        {std::nextafter(0.05, 0.0), TTallyVerdict::Notable},
        {0.001, TTallyVerdict::Notable},
        {std::nextafter(0.001, 0.0), TTallyVerdict::HighlyNotable},
        {0.0, TTallyVerdict::HighlyNotable},
        {1e-300, TTallyVerdict::HighlyNotable},
    }};
    for (const auto& [p, verdict] : cases) {
        EXPECT_EQ(RateUniformity(p), verdict) << "p " << p;
    }
}

} // namespace
} // namespace telquinta
