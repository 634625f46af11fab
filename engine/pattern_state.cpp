// SPDX-License-Identifier: GPL-3.0-or-later
// The pattern state's tally and the process's random source.
#include "engine/pattern_state.h"

#include <chrono>
#include <limits>

namespace telquinta {

// Tally.at checks the index and throws std::out_of_range for any value outside 0 to 9. The check
// against the maximum keeps the counter from wrapping to a negative count.
void TPatternState::CountDraw(int value) {
    std::int32_t& counter = Tally.at(static_cast<std::size_t>(value));
    if (counter < std::numeric_limits<std::int32_t>::max()) {
        ++counter;
    }
}

// A function-local static is built on the first call, and that construction is thread-safe. Every
// caller shares this one engine, so any seeding affects every later draw in the process.
RandomSource& RandomSource::Instance() {
    static RandomSource source;
    return source;
}

void RandomSource::SeedFromClock() {
    if (SeededFromClock_) {
        return;
    }
    // The flag is set before seeding, and Seed does not clear it. After this, every later
    // SeedFromClock call returns at once, even after a fixed seed.
    SeededFromClock_ = true;
    const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    const auto steady = std::chrono::steady_clock::now().time_since_epoch().count();
    // seed_seq keeps the low 32 bits of each count and mixes both into the engine's state.
    std::seed_seq seq{static_cast<std::uint64_t>(wall), static_cast<std::uint64_t>(steady)};
    Engine_.seed(seq);
}

void RandomSource::Seed(std::uint64_t seed) {
    Engine_.seed(seed);
}

int RandomSource::Draw(int n) {
    // The distribution is built anew on each call, so only the engine carries state between draws.
    // With n = 10 the result is 0 to 9.
    std::uniform_int_distribution<int> distribution(0, n - 1);
    return distribution(Engine_);
}

} // namespace telquinta
