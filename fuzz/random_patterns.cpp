// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: GeneratePattern and GenerateBitStream with an arbitrary count, mode, seed and
// starting tally, then the five-block layout of the pattern as the block toggle asks for it.
#include "engine/random_patterns.h"

#include "engine/five_blocks.h"
#include "fuzz/fuzz_input.h"

#include <algorithm>
#include <array>
#include <limits>

using namespace telquinta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::uint8_t mode = input.Byte();
    std::int32_t count = input.Count();
    // Bounded so that one run stays quick; the window asks for at most 30000.
    constexpr std::int32_t longest = 70000;
    if (count > longest) {
        count %= longest + 1;
    }
    RandomSource::Instance().Seed(input.Number(8));
    TPatternState state;
    for (std::int32_t& counter : state.Tally) {
        counter = static_cast<std::int32_t>(input.Number(4) & 0x7FFFFFFFU);
    }
    const auto before = state.Tally;

    const bool bitMode = (mode & 1) != 0;
    const Text pattern =
        (mode & 2) != 0 ? GenerateBitStream(state, count) : GeneratePattern(state, count, bitMode);
    const bool bits = bitMode || (mode & 2) != 0;

    FUZZ_CHECK(pattern.size() == static_cast<std::size_t>(std::max(count, 0)));
    std::array<std::int64_t, 10> drawn{};
    for (char32_t c : pattern) {
        FUZZ_CHECK(c >= U'0' && c <= (bits ? U'1' : U'9'));
        ++drawn[c - U'0'];
    }
    // Every draw counted; a counter at its maximum stays there.
    constexpr std::int64_t maximum = std::numeric_limits<std::int32_t>::max();
    for (std::size_t d = 0; d < drawn.size(); ++d) {
        FUZZ_CHECK(state.Tally[d] == std::min(before[d] + drawn[d], maximum));
    }

    const Text blocks = WriteFiveBlocks(pattern, count);
    const auto laid = pattern.size();
    FUZZ_CHECK(blocks.size() == laid + laid / 5);
    return 0;
}
