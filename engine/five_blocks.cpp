// SPDX-License-Identifier: GPL-3.0-or-later
// Five-block layout of a pattern.
#include "engine/five_blocks.h"

#include "engine/text_scan.h"

#include <algorithm>
#include <cstring>

namespace telquinta {

Text WriteFiveBlocks(TextView pattern, std::int32_t count) {
    constexpr std::size_t block = 5;
    const std::size_t laid =
        count <= 0 ? 0 : std::min(pattern.size(), static_cast<std::size_t>(count));
    detail::TextBuilder blocks(laid + laid / block);
    const char32_t* in = pattern.data();
    std::size_t q = 0;
    for (; q + block <= laid; q += block) {
        detail::PrefetchAhead(q, laid, in);
        char32_t* out = blocks.Room(block + 1);
        std::memcpy(out, in + q, block * sizeof(char32_t));
        out[block] = U' ';
        blocks.Keep(out + block + 1);
    }
    char32_t* out = blocks.Room(block);
    out = std::copy(in + q, in + laid, out);
    blocks.Keep(out);
    return std::move(blocks).Finish();
}

} // namespace telquinta
