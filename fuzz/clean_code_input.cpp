// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: CleanCodeInput and ExtractBits on arbitrary text.
#include "engine/murray_decode.h"
#include "fuzz/fuzz_input.h"

#include <algorithm>

using namespace telquinta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Text text = fuzz::FuzzInput(data, size).Rest();

    const Text cleaned = CleanCodeInput(text);
    for (char32_t c : cleaned) {
        FUZZ_CHECK(c == U'0' || c == U'1' || c == U' ');
    }
    // Nothing kept is lost or moved: each kept character as often as in the text, in its order.
    FUZZ_CHECK(fuzz::LeavesOut(text, cleaned));
    for (char32_t kept : {U'0', U'1', U' '}) {
        FUZZ_CHECK(std::count(cleaned.begin(), cleaned.end(), kept) ==
                   std::count(text.begin(), text.end(), kept));
    }
    FUZZ_CHECK(CleanCodeInput(cleaned) == cleaned);

    const Text bits = ExtractBits(text);
    for (char32_t c : bits) {
        FUZZ_CHECK(c == U'0' || c == U'1');
    }
    FUZZ_CHECK(fuzz::LeavesOut(text, bits));
    FUZZ_CHECK(std::count(bits.begin(), bits.end(), U'1') ==
               std::count(text.begin(), text.end(), U'1'));
    FUZZ_CHECK(bits.size() == static_cast<std::size_t>(std::count(text.begin(), text.end(), U'0') +
                                                       std::count(text.begin(), text.end(), U'1')));
    FUZZ_CHECK(ExtractBits(cleaned) == bits);
    return 0;
}
