// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: decoding the bits of the encoding of a prepared text gives that text back, also
// along the run command's way through CleanCodeInput.
#include "engine/murray_code.h"
#include "engine/murray_decode.h"
#include "fuzz/fuzz_input.h"

using namespace telquinta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Text text = fuzz::FuzzInput(data, size).Rest();
    const Text prepared = PrepareText(text);
    const Text code = EncodeText(prepared);
    FUZZ_CHECK(DecodeBits(ExtractBits(code)) == prepared);
    const Text cleaned = CleanCodeInput(code);
    FUZZ_CHECK(cleaned == code);
    FUZZ_CHECK(DecodeBits(ExtractBits(cleaned)) == prepared);
    return 0;
}
