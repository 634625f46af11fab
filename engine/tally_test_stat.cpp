// SPDX-License-Identifier: GPL-3.0-or-later
// Chi-square test of a tally against a uniform draw.
#include "engine/tally_test_stat.h"

#include <cmath>

namespace telquinta {

namespace {

// Below these p-values the tally is "auffällig" and "sehr auffällig".
constexpr double NotableBelow = 0.05;
constexpr double HighlyNotableBelow = 0.001;

double Total(std::span<const std::int32_t> counts) {
    // A double holds every sum of ten 32-bit counts exactly (below 2^53).
    double total = 0.0;
    for (const std::int32_t count : counts) {
        total += static_cast<double>(count);
    }
    return total;
}

} // namespace

double ChiSquareStatistic(std::span<const std::int32_t> counts) {
    const double total = Total(counts);
    if (counts.empty() || total <= 0.0) {
        return 0.0;
    }
    const double expected = total / static_cast<double>(counts.size());
    double statistic = 0.0;
    for (const std::int32_t count : counts) {
        const double deviation = static_cast<double>(count) - expected;
        statistic += deviation * deviation / expected;
    }
    return statistic;
}

double ChiSquareUpperTail(double x, int degrees) {
    if (degrees < 1 || std::isnan(x)) {
        return std::nan("");
    }
    if (x <= 0.0) {
        return 1.0;
    }
    if (std::isinf(x)) {
        return 0.0;
    }
    // For whole degrees of freedom Q(a, y) with a = degrees / 2 and y = x / 2 is a finite sum:
    //   a whole:  Q(a, y) = e^-y * sum_{j=0}^{a-1} y^j / j!
    //   a = m + 1/2: Q(a, y) = erfc(sqrt y) + e^-y * sum_{j=1}^{m} y^(j-1/2) / Gamma(j + 1/2)
    // Its terms are all positive, so nothing cancels; each is taken through logarithms, so that
    // neither y^j nor e^-y overflows or underflows before the other is applied.
    const double y = x / 2.0;
    const double logY = std::log(y);
    const bool halfWhole = degrees % 2 != 0;
    double sum = halfWhole ? std::erfc(std::sqrt(y)) : 0.0;
    const int terms = degrees / 2;
    for (int j = 0; j < terms; ++j) {
        // Exponent of y and argument of Gamma in the term: j and j + 1, or j + 1/2 and j + 3/2.
        const double power = static_cast<double>(j) + (halfWhole ? 0.5 : 0.0);
        sum += std::exp(power * logY - y - std::lgamma(power + 1.0));
    }
    return sum > 1.0 ? 1.0 : sum;
}

TTallyVerdict RateUniformity(double pValue) {
    if (pValue < HighlyNotableBelow) {
        return TTallyVerdict::HighlyNotable;
    }
    if (pValue < NotableBelow) {
        return TTallyVerdict::Notable;
    }
    return TTallyVerdict::Uniform;
}

std::optional<TTallyTest> TestTally(std::span<const std::int32_t> counts) {
    if (counts.size() < 2) {
        return std::nullopt;
    }
    for (const std::int32_t count : counts) {
        if (count < 0) {
            return std::nullopt;
        }
    }
    if (Total(counts) <= 0.0) {
        return std::nullopt;
    }
    TTallyTest test;
    test.ChiSquare = ChiSquareStatistic(counts);
    test.Degrees = static_cast<int>(counts.size()) - 1;
    test.PValue = ChiSquareUpperTail(test.ChiSquare, test.Degrees);
    test.Verdict = RateUniformity(test.PValue);
    return test;
}

} // namespace telquinta
