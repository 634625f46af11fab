// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: CompareStreams on two arbitrary texts. The first byte says where the rest is cut
// into the two.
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
        for (std::size_t k = 0; k < first.size(); ++k) {
            FUZZ_CHECK((*compared)[k] == (first[k] == second[k] ? U'0' : U'1'));
        }
        // A text against itself, or against itself with more after it, is equal everywhere.
        FUZZ_CHECK(CompareStreams(first, text) == CompareResult(Text(first.size(), U'0')));
    }
    return 0;
}
