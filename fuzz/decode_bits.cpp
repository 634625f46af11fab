// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: DecodeBits on arbitrary text, as it comes and as its bits; and the one-pass reading
// of UTF-16 text against them.
#include "engine/murray_decode.h"
#include "engine/step_by_step_model.h"
#include "fuzz/fuzz_input.h"

#include <string>

using namespace telquinta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Text text = fuzz::FuzzInput(data, size).Rest();
    for (const Text& input : {text, ExtractBits(text)}) {
        const Text decoded = DecodeBits(input);
        // The first group, then one for each later start (1-based) below the length.
        const std::size_t n = input.size();
        FUZZ_CHECK(decoded.size() == (n == 0 ? 0 : n < 2 ? 1 : 1 + (n - 2) / 5));
        for (char32_t c : decoded) {
            FUZZ_CHECK(fuzz::IsLetterOrSpace(c) || c == U'?');
        }
        FUZZ_CHECK(decoded == model::DecodeBits(input));
    }
    // The same text in UTF-16 as the window holds it (a character beyond the first plane as its
    // pair of surrogates, one beyond Unicode as U+FFFD; neither is a bit): read in one pass, as
    // its bits extracted and decoded.
    std::u16string units;
    for (char32_t c : text) {
        if (c > 0x10FFFF) {
            units += u'\uFFFD';
        } else if (c >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(c);
        }
    }
    FUZZ_CHECK(DecodeBitsOf(units) == DecodeBits(ExtractBits(text)));
    FUZZ_CHECK(IsCleanCodeInput(units) == (CleanCodeInput(text) == text));
    return 0;
}
