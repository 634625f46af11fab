// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: WriteFiveBlocks on an arbitrary pattern with an arbitrary count, read first.
#include "engine/five_blocks.h"

#include "fuzz/fuzz_input.h"

#include <algorithm>

using namespace telquinta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::int32_t count = input.Count();
    const Text pattern = input.Rest();

    const Text blocks = WriteFiveBlocks(pattern, count);
    // Beyond the pattern only the characters that exist are laid out.
    const auto laid = static_cast<std::size_t>(
        std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(pattern.size())));
    FUZZ_CHECK(blocks.size() == laid + laid / 5);
    // Each block of five is followed by one space; the last, shorter block by none.
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const std::size_t block = i / 6;
        const std::size_t place = i % 6;
        FUZZ_CHECK(blocks[i] == (place == 5 ? U' ' : pattern[5 * block + place]));
    }
    return 0;
}
