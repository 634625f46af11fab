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
    Text result(n, U'0');
    const char32_t* a = first.data();
    const char32_t* b = second.data();
    char32_t* out = result.data();
    std::size_t k = 0;
    for (; k + detail::ChunkWidth <= n; k += detail::ChunkWidth) {
        detail::PrefetchAhead(k, n, a, b);
        std::array<char32_t, detail::ChunkWidth> chunk;
        for (std::size_t j = 0; j < chunk.size(); ++j) {
            chunk[j] = U'0' + static_cast<char32_t>(a[k + j] != b[k + j]);
        }
        std::memcpy(out + k, chunk.data(), sizeof chunk);
    }
    for (; k < n; ++k) {
        out[k] = U'0' + static_cast<char32_t>(a[k] != b[k]);
    }
    return result;
}

} // namespace telquinta
