// SPDX-License-Identifier: GPL-3.0-or-later
// Five-block layout of a pattern.
#include "engine/five_blocks.h"

#include <algorithm>

namespace telquinta {

Text WriteFiveBlocks(TextView pattern, std::int32_t count) {
    constexpr std::size_t block = 5;
    const std::size_t laid =
        count <= 0 ? 0 : std::min(pattern.size(), static_cast<std::size_t>(count));
    const std::size_t full = laid / block;
    // Filled with spaces, so that only the characters need copying.
    Text blocks(laid + full, U' ');
    for (std::size_t b = 0; b < full; ++b) {
        std::copy_n(pattern.begin() + b * block, block, blocks.data() + b * (block + 1));
    }
    std::copy(pattern.begin() + full * block, pattern.begin() + laid,
              blocks.data() + full * (block + 1));
    return blocks;
}

} // namespace telquinta
