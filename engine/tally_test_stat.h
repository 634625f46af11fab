// SPDX-License-Identifier: GPL-3.0-or-later
// How far a tally is from a uniform draw: Pearson's chi-square statistic, its p-value and the
// three-step verdict the window shows beneath the chart.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace telquinta {

enum class TTallyVerdict {
    Uniform,       // p >= 0.05
    Notable,       // 0.001 <= p < 0.05
    HighlyNotable, // p < 0.001
};

struct TTallyTest {
    double ChiSquare = 0.0; // sum over the values of (count - expected)^2 / expected
    int Degrees = 0;        // degrees of freedom: the number of values less one
    double PValue = 1.0;    // chance of a statistic at least as large from a uniform draw
    TTallyVerdict Verdict = TTallyVerdict::Uniform;
};

// Chi-square statistic of the counts against the same expected count for every value. Zero for
// an empty tally. Counts up to INT32_MAX each are summed without overflow.
double ChiSquareStatistic(std::span<const std::int32_t> counts);

// Upper tail of the chi-square distribution, P(X >= x), with degrees >= 1 degrees of freedom: the
// upper regularised incomplete gamma function Q(degrees / 2, x / 2). 1 for x <= 0.
double ChiSquareUpperTail(double x, int degrees);

TTallyVerdict RateUniformity(double pValue);

// The whole test of a tally. None when there is nothing to test: fewer than two values, nothing
// drawn yet, or a negative count.
std::optional<TTallyTest> TestTally(std::span<const std::int32_t> counts);

} // namespace telquinta
