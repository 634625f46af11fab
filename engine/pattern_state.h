// SPDX-License-Identifier: GPL-3.0-or-later
// The state that outlives a single event, and the process's one pseudo-random source.
#pragma once

#include "engine/text.h"

#include <array>
#include <cstdint>
#include <random>

namespace telquinta {

struct TPatternState {
    Text PatternText;                     // last random pattern; source of the five-block layout
    std::int32_t BitCount = 0;            // symbols requested
    bool BitMode = true;                  // true: bits "0"/"1"; false: decimal digits
    std::array<std::int32_t, 10> Tally{}; // how often each value was drawn since the last reset
    std::int32_t BlockCount = 0;          // characters laid out by the last five-block write

    void ResetTally() { Tally.fill(0); }

    // Counts one draw of value. The counter saturates at its maximum instead of overflowing.
    void CountDraw(int value);
};

class RandomSource {
public:
    // The one generator of the process.
    static RandomSource& Instance();

    // Seeds from the clock on the first call; later calls leave the sequence alone.
    void SeedFromClock();

    // Fixed seed, so that tests can repeat a sequence.
    void Seed(std::uint64_t seed);

    // Uniform over 0 to n - 1 (no modulo bias). n must be at least 1.
    int Draw(int n);

private:
    RandomSource() = default;

    std::mt19937_64 Engine_;
    bool SeededFromClock_ = false;
};

} // namespace telquinta
