// Five-block layout of a pattern.
#include "engine/five_blocks.h"

#include <algorithm>

namespace telquinta {

Text WriteFiveBlocks(TextView pattern, std::int32_t count) {
    const std::size_t laid =
        count <= 0 ? 0 : std::min(pattern.size(), static_cast<std::size_t>(count));
    Text blocks;
    blocks.reserve(laid + laid / 5);
    for (std::size_t q = 1; q <= laid; ++q) {
        blocks.push_back(pattern[q - 1]);
        if (q % 5 == 0) {
            blocks.push_back(U' ');
        }
    }
    return blocks;
}

} // namespace telquinta
