// SPDX-License-Identifier: GPL-3.0-or-later
// Five-block layout of a pattern.
#include "engine/five_blocks.h"

#include <algorithm>

namespace telquinta {

Text WriteFiveBlocks(TextView pattern, std::int32_t count) {
    constexpr std::size_t block = 5;
    const std::size_t laid =
        count <= 0 ? 0 : std::min(pattern.size(), static_cast<std::size_t>(count));
    Text blocks;
    blocks.reserve(laid + laid / block);
    for (std::size_t start = 0; start < laid; start += block) {
        blocks += pattern.substr(start, std::min(block, laid - start));
        if (start + block <= laid) {
            blocks += U' ';
        }
    }
    return blocks;
}

} // namespace telquinta
