// SPDX-License-Identifier: GPL-3.0-or-later
// The Vernam cipher on tapes: a key tape laid under a message tape, each column of the cipher the
// exclusive or of the two columns above it, track by track; and the key tapes to lay under it.
#pragma once

#include "engine/murray_decode.h"
#include "engine/pattern_state.h"
#include "engine/text.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace telquinta {

// A tape's column in one byte, as a tape of a million columns keeps it: the value in the low five
// bits (element 1 the highest of the column's elements), the number of elements in the high three.
using TColumnCode = std::uint8_t;

// Where a tape has no column: a key that ends before the message does.
inline constexpr TColumnCode NoColumn = 0;

constexpr TColumnCode ColumnCode(unsigned value, int length) {
    return static_cast<TColumnCode>((value & 31U) | (static_cast<unsigned>(length) << 5));
}
constexpr unsigned ValueOf(TColumnCode code) {
    return code & 31U;
}
constexpr int LengthOf(TColumnCode code) {
    return code >> 5;
}

// The message column enciphered (or the cipher column deciphered) with the key column: each
// element XOR the key's element on the same track, element 1 with element 1, as long as the
// message column. A key column with fewer elements leaves it without a key, NoColumn; the further
// elements of a longer one (a full key column under a short last message column) take no part.
// So for any key column at least as long: XorColumns(XorColumns(m, k), k) == m.
constexpr TColumnCode XorColumns(TColumnCode message, TColumnCode key) {
    const int length = LengthOf(message);
    const int keyLength = LengthOf(key);
    if (length == 0 || keyLength < length) {
        return NoColumn;
    }
    return ColumnCode(ValueOf(message) ^ (ValueOf(key) >> (keyLength - length)), length);
}

// The columns of the bits in text, read as the tape reads the output view: every "0" and "1" in
// order, whatever else stands between them; the last column may be short.
template <typename Char>
std::vector<TColumnCode> ColumnCodesOfBits(std::basic_string_view<Char> text) {
    std::vector<TColumnCode> codes;
    codes.reserve(text.size() / MurrayTable::GroupLength + 1);
    const auto add = [&codes](std::size_t, unsigned value, int length) {
        codes.push_back(ColumnCode(value, length));
    };
    TColumnReader reader;
    reader.Add(text, 0, add);
    reader.Finish(add);
    return codes;
}

// The key of a typed key text: prepared and encoded as "Murray Code aus Text genereiren" does, a
// full column for each character the code carries.
std::vector<TColumnCode> KeyColumnsOfText(TextView text);

// Draws full columns at random from the program's one source until the key has count columns;
// a key that has them already stays as it is. The pattern tally is not touched.
void DrawKeyColumns(std::vector<TColumnCode>& key, std::size_t count, RandomSource& source);

// The columns as code groups, as "Murray Code aus Text genereiren" writes them: each column's
// elements followed by one space. Columns without elements add nothing.
Text GroupsOfColumns(std::span<const TColumnCode> columns);

} // namespace telquinta
