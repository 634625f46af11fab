// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding of Murray code groups back into letters.
#include "engine/murray_decode.h"

#include "engine/murray_code.h"


namespace telquinta {

namespace {

bool IsBit(char32_t c) {
    return c == U'0' || c == U'1';
}

// The characters keep accepts, in order. Room for all of them is taken at once: counting them
// first would cost a second pass over the text.
template <typename Keep>
Text Filter(TextView text, Keep keep) {
    Text kept;
    kept.reserve(text.size());
    for (char32_t c : text) {
        if (keep(c)) {
            kept += c;
        }
    }
    return kept;
}

} // namespace

Text CleanCodeInput(TextView text) {
    return Filter(text, [](char32_t c) { return IsBit(c) || c == U' '; });
}

Text ExtractBits(TextView text) {
    return Filter(text, IsBit);
}

Text DecodeBits(TextView bits) {
    constexpr std::size_t width = MurrayTable::GroupLength;
    Text decoded;
    decoded.reserve(bits.size() / width + 1);
    for (std::size_t start = 0; start < bits.size(); start += width) {
        // A single bit after a full group is not read; two to four make a short group, "?".
        if (start > 0 && bits.size() - start == 1) {
            break;
        }
        decoded += MurrayTable::CharacterFor(bits.substr(start, width)).value_or(U'?');
    }
    return decoded;
}

} // namespace telquinta
