// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding of Murray code groups back into letters.
#include "engine/murray_decode.h"

#include "engine/murray_code.h"
#include "engine/murray_groups.h"

namespace telquinta {

namespace {

bool IsBit(char32_t c) {
    return c == U'0' || c == U'1';
}

// The characters keep accepts, in order. The result starts as long as the text and is cut to
// what was kept: counting first would cost a second pass over the text.
template <typename Keep>
Text Filter(TextView text, Keep keep) {
    Text kept(text.size(), U'\0');
    std::size_t length = 0;
    for (char32_t c : text) {
        if (keep(c)) {
            kept[length++] = c;
        }
    }
    kept.resize(length);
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
    Text decoded(bits.size() / width + 1, U'\0');
    std::size_t length = 0;
    for (std::size_t start = 0; start < bits.size(); start += width) {
        // A single bit after a full group is not read; two to four make a short group, "?".
        if (start > 0 && bits.size() - start == 1) {
            break;
        }
        const char32_t character = detail::CharacterOfGroup(bits.substr(start, width));
        decoded[length++] = character == 0 ? U'?' : character;
    }
    decoded.resize(length);
    return decoded;
}

} // namespace telquinta
