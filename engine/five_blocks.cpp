// Five-block layout of a pattern.
#include "engine/five_blocks.h"

#include <algorithm>
#include <cstring>

namespace telquinta {

Text WriteFiveBlocks(TextView pattern, std::int32_t count) {
    constexpr std::size_t block = 5;
    const std::size_t laid =
        count <= 0 ? 0 : std::min(pattern.size(), static_cast<std::size_t>(count));
    // Filled with spaces, so that copying the blocks leaves one after each full block.
    Text blocks(laid + laid / block, U' ');
    char32_t* out = blocks.data();
    std::size_t q = 0;
    for (; q + block <= laid; q += block) {
        std::memcpy(out, pattern.data() + q, block * sizeof(char32_t));
        out += block + 1;
    }
    std::copy(pattern.begin() + static_cast<std::ptrdiff_t>(q),
              pattern.begin() + static_cast<std::ptrdiff_t>(laid), out);
    return blocks;
}

} // namespace telquinta
