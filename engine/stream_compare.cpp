// SPDX-License-Identifier: GPL-3.0-or-later
// Position-wise comparison of two texts.
#include "engine/stream_compare.h"

namespace telquinta {

CompareResult CompareStreams(TextView first, TextView second) {
    if (second.size() < first.size()) {
        return KeyTooShort{};
    }
    Text result(first.size(), U'\0');
    for (std::size_t k = 0; k < first.size(); ++k) {
        result[k] = first[k] == second[k] ? U'0' : U'1';
    }
    return result;
}

} // namespace telquinta
