// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: PrepareText on arbitrary text.
#include "engine/murray_code.h"
#include "engine/step_by_step_model.h"
#include "fuzz/fuzz_input.h"

using namespace telquinta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Text text = fuzz::FuzzInput(data, size).Rest();
    const Text prepared = PrepareText(text);
    for (char32_t c : prepared) {
        FUZZ_CHECK(fuzz::IsLetterOrSpace(c));
    }
    FUZZ_CHECK(prepared == model::PrepareText(text));
    FUZZ_CHECK(PreparedLength(text) == prepared.size());
    // Space and A to Z are kept as they are.
    FUZZ_CHECK(PrepareText(prepared) == prepared);
    return 0;
}
