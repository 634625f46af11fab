// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: EncodeText and the table's look-ups, on prepared and on arbitrary text.
#include "engine/murray_code.h"
#include "fuzz/fuzz_input.h"

#include <algorithm>
#include <string>

using namespace telquinta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Text text = fuzz::FuzzInput(data, size).Rest();

    const Text prepared = PrepareText(text);
    const Text code = EncodeText(prepared);
    constexpr std::size_t step = MurrayTable::GroupLength + 1;
    FUZZ_CHECK(code.size() == step * prepared.size());
    for (std::size_t i = 0; i < prepared.size(); ++i) {
        const auto group = MurrayTable::GroupFor(prepared[i]);
        FUZZ_CHECK(group.has_value());
        FUZZ_CHECK(TextView(code).substr(i * step, MurrayTable::GroupLength) == *group);
        FUZZ_CHECK(code[i * step + MurrayTable::GroupLength] == U' ');
    }

    // Unprepared text: a character without an entry adds nothing, and every entry is found again
    // from its group.
    std::size_t withEntry = 0;
    for (char32_t c : text) {
        const auto group = MurrayTable::GroupFor(c);
        FUZZ_CHECK(group.has_value() == fuzz::IsLetterOrSpace(c));
        if (group) {
            ++withEntry;
            FUZZ_CHECK(MurrayTable::CharacterFor(*group) == c);
        }
    }
    const Text raw = EncodeText(text);
    FUZZ_CHECK(raw.size() == step * withEntry);
    Text carried;
    for (char32_t c : text) {
        if (fuzz::IsLetterOrSpace(c)) {
            carried += c;
        }
    }
    FUZZ_CHECK(raw == EncodeText(carried));

    // The UTF-16 writer: the same code, exactly as long as it says.
    std::u16string units(EncodedLength(text), u'#');
    EncodeTextTo(text, units.data());
    FUZZ_CHECK(units.size() == raw.size() && std::equal(units.begin(), units.end(), raw.begin()));
    return 0;
}
