// SPDX-License-Identifier: GPL-3.0-or-later
// Position-wise comparison of two texts.
#include "engine/stream_compare.h"

#include "engine/text_scan.h"

#include <array>
#include <cstring>

namespace telquinta {

CompareResult CompareStreams(TextView first, TextView second) {
    const std::size_t n = first.size();
    if (second.size() < n) {
        return KeyTooShort{};
    }
    // Without a branch on the characters, since random bits would defeat its prediction. Each
    // chunk goes through a local array, which cannot overlap the inputs, so that the compiler
    // is free to compare several characters at once.
    const char32_t* a = first.data();
    const char32_t* b = second.data();
    detail::TextBuilder result(n);
    detail::ForEachChunk(
        n,
        [a, b, &result](std::size_t start, auto count) {
            std::array<char32_t, detail::ChunkWidth> chunk;
            for (std::size_t j = 0; j < count; ++j) {
                chunk[j] = U'0' + static_cast<char32_t>(a[start + j] != b[start + j]);
            }
            char32_t* out = result.Room(count);
            std::memcpy(out, chunk.data(), count * sizeof(char32_t));
            result.Keep(out + count);
        },
        a, b);
    return std::move(result).Finish();
}

} // namespace telquinta
