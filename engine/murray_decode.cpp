// Decoding of Murray code groups back into letters.
#include "engine/murray_decode.h"

#include "engine/murray_code.h"

#include <algorithm>

namespace telquinta {

namespace {

template <typename Keep>
Text Filter(TextView text, Keep keep) {
    const auto kept = static_cast<std::size_t>(std::count_if(text.begin(), text.end(), keep));
    Text result;
    result.reserve(kept);
    std::copy_if(text.begin(), text.end(), std::back_inserter(result), keep);
    return result;
}

} // namespace

Text CleanCodeInput(TextView text) {
    return Filter(text, [](char32_t c) { return c == U'0' || c == U'1' || c == U' '; });
}

Text ExtractBits(TextView text) {
    return Filter(text, [](char32_t c) { return c == U'0' || c == U'1'; });
}

Text DecodeBits(TextView bits) {
    const std::size_t n = bits.size();
    Text decoded;
    if (n == 0) {
        return decoded;
    }
    // The first group always; a later group (0-based start) only while start + 1 < n.
    decoded.reserve(n / MurrayTable::GroupLength + 1);
    for (std::size_t start = 0; start == 0 || start + 1 < n; start += MurrayTable::GroupLength) {
        const TextView group = bits.substr(start, MurrayTable::GroupLength);
        decoded.push_back(MurrayTable::CharacterFor(group).value_or(U'?'));
    }
    return decoded;
}

} // namespace telquinta
