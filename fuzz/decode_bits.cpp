// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: DecodeBits on arbitrary text, as it comes and as its bits.
#include "engine/murray_decode.h"
#include "engine/step_by_step_model.h"
#include "fuzz/fuzz_input.h"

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
    return 0;
}
