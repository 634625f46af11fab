// SPDX-License-Identifier: GPL-3.0-or-later
// Internal to the engine: the letters case of the Murray code as constant tables, shared by the
// look-ups, the encoder and the decoder.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace telquinta::detail {

// Code groups of A to Z, then space (ITA2 letters case, element 1 leftmost).
inline constexpr std::array<std::u32string_view, 27> LetterGroups = {
    U"11000", U"10011", U"01110", U"10010", U"10000", U"10110", U"01011", U"00101", U"01100",
    U"11010", U"11110", U"01001", U"00111", U"00110", U"00011", U"01101", U"11101", U"01010",
    U"10100", U"00001", U"11100", U"01111", U"11001", U"10111", U"10101", U"10001", U"00100",
};
inline constexpr std::size_t SpaceIndex = 26;

// The character each five-bit value stands for (element 1 the highest bit), 0 where there is
// none.
constexpr std::array<char32_t, 32> MakeGroupCharacters() {
    std::array<char32_t, 32> table{};
    for (std::size_t i = 0; i < LetterGroups.size(); ++i) {
        unsigned value = 0;
        for (char32_t bit : LetterGroups[i]) {
            value = (value << 1) | (bit == U'1' ? 1U : 0U);
        }
        table[value] = i == SpaceIndex ? U' ' : static_cast<char32_t>(U'A' + i);
    }
    return table;
}
inline constexpr std::array<char32_t, 32> GroupCharacters = MakeGroupCharacters();

} // namespace telquinta::detail
