// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding of Murray code groups back into letters.
#include "engine/murray_decode.h"

#include "engine/murray_code.h"
#include "engine/murray_groups.h"
#include "engine/text_scan.h"

#include <algorithm>

namespace telquinta {

namespace {

// Every character is written and the end moved past the kept ones only, so the loop does not
// branch on the data.
template <typename Keep>
Text Filter(TextView text, Keep keep) {
    const char32_t* in = text.data();
    const std::size_t kept = detail::SumOver(
        in, text.size(), [keep](char32_t c) -> std::size_t { return keep(c) ? 1 : 0; });
    detail::TextBuilder result(kept);
    detail::ForEachChunk(
        text.size(),
        [in, keep, &result](std::size_t start, auto count) {
            char32_t* out = result.Room(count + 1); // one more for the write after the last kept
            for (std::size_t j = 0; j < count; ++j) {
                *out = in[start + j];
                out += keep(in[start + j]) ? 1 : 0;
            }
            result.Keep(out);
        },
        in);
    return std::move(result).Finish();
}

// "0" and "1" are the only characters that give "1" when their lowest bit is set.
constexpr bool IsBit(char32_t c) {
    return (c | 1U) == U'1';
}

} // namespace

Text CleanCodeInput(TextView text) {
    return Filter(text, [](char32_t c) { return IsBit(c) | (c == U' '); });
}

Text ExtractBits(TextView text) {
    return Filter(text, [](char32_t c) { return IsBit(c); });
}

Text DecodeBits(TextView bits) {
    const std::size_t n = bits.size();
    if (n == 0) {
        return {};
    }
    // The first group always; a later group (0-based start s) only while s + 1 < n. Only the
    // last group read can be short, and a short group stays "?".
    constexpr std::size_t width = MurrayTable::GroupLength;
    const std::size_t groups = n < 2 ? 1 : 1 + (n - 2) / width;
    Text decoded(groups, U'?');
    const std::size_t full = std::min(groups, n / width);
    const char32_t* in = bits.data();
    for (std::size_t g = 0; g < full; ++g) {
        detail::PrefetchAhead(g * width, n, in);
        const char32_t* group = in + g * width;
        unsigned value = 0;
        bool valid = true;
        for (std::size_t i = 0; i < width; ++i) {
            valid &= IsBit(group[i]);
            value = (value << 1) | (group[i] & 1U);
        }
        const char32_t character = detail::GroupCharacters[value];
        if (valid && character != 0) {
            decoded[g] = character;
        }
    }
    return decoded;
}

} // namespace telquinta
