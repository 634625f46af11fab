// SPDX-License-Identifier: GPL-3.0-or-later
// The letters case of the Murray code, text preparation and encoding into code groups.
#pragma once

#include "engine/text.h"

#include <cstddef>
#include <optional>

namespace telquinta {

// The elements a code group is made of.
constexpr bool IsBit(char32_t c) {
    return c == U'0' || c == U'1';
}

// The 27 characters the code can carry (A to Z and space), each with its five-element group,
// element 1 first. The look-ups yield no result where there is no entry.
class MurrayTable {
public:
    static constexpr std::size_t GroupLength = 5;

    static std::optional<TextView> GroupFor(char32_t character);
    static std::optional<char32_t> CharacterFor(TextView group);
    // The character of a group as a five-bit value, element 1 the highest bit; a value from 32 on
    // has none.
    static std::optional<char32_t> CharacterOfValue(unsigned value);
};

// Upper-cases a to z, drops every character the code cannot carry, spells digits out as German
// number words ("7" -> "SIEBEN ") and transcribes the umlauts and ß ("ü" -> "UE").
Text PrepareText(TextView text);

// The length of PrepareText(text), found without building it: a caller can refuse a text whose
// preparation (or code, six characters a prepared one) would be too long before paying for it.
std::size_t PreparedLength(TextView text);

// Each character's code group followed by one space; characters without an entry add nothing.
Text EncodeText(TextView prepared);

} // namespace telquinta
