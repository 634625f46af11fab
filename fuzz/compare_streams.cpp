// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: CompareStreams on two arbitrary texts. The first byte says where the rest is cut
// into the two.
#include "engine/reference_rules.h"
#include "engine/stream_compare.h"
#include "fuzz/fuzz_input.h"

using namespace telquinta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::uint8_t cut = input.Byte();
    const Text text = input.Rest();
    const TextView first = TextView(text).substr(0, text.size() * cut / 255);
    const TextView second = TextView(text).substr(first.size());

    const CompareResult result = CompareStreams(first, second);
    FUZZ_CHECK(std::holds_alternative<KeyTooShort>(result) == (second.size() < first.size()));
    if (const Text* compared = std::get_if<Text>(&result)) {
        FUZZ_CHECK(compared->size() == first.size());
        for (char32_t c : *compared) {
            FUZZ_CHECK(c == U'0' || c == U'1');
        }
    }
    FUZZ_CHECK(result == reference::CompareStreams(first, second));
    return 0;
}
