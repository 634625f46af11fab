// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: CleanCodeInput and ExtractBits on arbitrary text.
#include "engine/murray_decode.h"
#include "engine/reference_rules.h"
#include "fuzz/fuzz_input.h"

using namespace telquinta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Text text = fuzz::FuzzInput(data, size).Rest();

    const Text cleaned = CleanCodeInput(text);
    for (char32_t c : cleaned) {
        FUZZ_CHECK(c == U'0' || c == U'1' || c == U' ');
    }
    FUZZ_CHECK(cleaned == reference::CleanCodeInput(text));
    FUZZ_CHECK(CleanCodeInput(cleaned) == cleaned);

    const Text bits = ExtractBits(text);
    for (char32_t c : bits) {
        FUZZ_CHECK(c == U'0' || c == U'1');
    }
    FUZZ_CHECK(bits == reference::ExtractBits(text));
    FUZZ_CHECK(ExtractBits(cleaned) == bits);
    return 0;
}
