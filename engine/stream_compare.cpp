// Position-wise comparison of two texts.
#include "engine/stream_compare.h"

namespace telquinta {

CompareResult CompareStreams(TextView first, TextView second) {
    const std::size_t n = first.size();
    if (second.size() < n) {
        return KeyTooShort{};
    }
    Text result(n, U'0');
    for (std::size_t k = 0; k < n; ++k) {
        if (first[k] != second[k]) {
            result[k] = U'1';
        }
    }
    return result;
}

} // namespace telquinta
