// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding of Murray code groups back into letters.
#include "engine/murray_decode.h"

#include <algorithm>

namespace telquinta {

namespace {

// The characters keep accepts, in order. The result starts as long as the text and is cut to
// what was kept: counting first would cost a second pass over the text.
template <typename Keep>
Text Filter(TextView text, Keep keep) {
    Text kept(text.size(), U'\0');
    std::size_t length = 0;
    for (char32_t c : text) {
        if (keep(c)) {
            kept[length++] = c;
        }
    }
    kept.resize(length);
    return kept;
}

} // namespace

Text CleanCodeInput(TextView text) {
    return Filter(text, [](char32_t c) { return IsBit(c) || c == U' '; });
}

Text ExtractBits(TextView text) {
    return Filter(text, IsBit);
}

char32_t CharacterOfColumn(unsigned value, int length) {
    if (length != static_cast<int>(MurrayTable::GroupLength)) {
        return U'?';
    }
    return MurrayTable::CharacterOfValue(value).value_or(U'?');
}

std::vector<TCase> ReadCases(const std::vector<TColumn>& columns) {
    std::vector<TCase> cases;
    cases.reserve(columns.size());
    TCaseReader reader;
    for (const TColumn& column : columns) {
        cases.push_back(reader.Add(column.Value, column.Length));
    }
    return cases;
}

TextView NameOfColumn(unsigned value, int length, TCase shift) {
    if (length != static_cast<int>(MurrayTable::GroupLength) || value >= MurrayTable::GroupCount) {
        return U"?";
    }
    // A printed character is its own name, except the space, which the table names.
    if (MurrayTable::CharacterOfValue(value, shift) == U' ') {
        return U" ";
    }
    return MurrayTable::NameOfValue(value, shift);
}

std::vector<TColumn> ReadColumns(TextView text, TOtherCharacters others) {
    std::vector<TColumn> columns;
    columns.reserve(text.size() / MurrayTable::GroupLength + 1);
    const auto add = [&columns](std::size_t start, unsigned value, int length) {
        columns.push_back(TColumn{start, value, length, true});
    };
    TColumnReader reader(others);
    reader.Add(text, 0, add);
    reader.Finish(add);
    if (!columns.empty()) {
        TColumn& last = columns.back();
        last.Read = ColumnRead(columns.size() == 1, true, last.Length);
    }
    return columns;
}

// The decoder is given bits; anything else still takes a place in its group and spoils it. The
// reader's columns go straight into the text: a list of them would cost five times the text.
namespace {

// DecodeBits over the bits of text: every other character skipped.
template <typename Char>
Text DecodeBitsIn(std::basic_string_view<Char> text, TOtherCharacters others) {
    Text decoded(text.size() / MurrayTable::GroupLength + 1, U'\0');
    std::size_t count = 0;
    const auto full = [&](std::size_t, unsigned value, int length) {
        decoded[count++] = CharacterOfColumn(value, length);
    };
    TColumnReader reader(others);
    reader.Add(text, 0, full);
    reader.Finish([&](std::size_t start, unsigned value, int length) {
        if (ColumnRead(count == 0, true, length)) {
            full(start, value, length);
        }
    });
    decoded.resize(count);
    return decoded;
}

} // namespace

Text DecodeBits(TextView bits) {
    return DecodeBitsIn(bits, TOtherCharacters::Count);
}

bool IsCleanCodeInput(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char16_t c) { return c == u'0' || c == u'1' || c == u' '; });
}

Text DecodeBitsOf(std::u16string_view text) {
    return DecodeBitsIn(text, TOtherCharacters::Skip);
}

} // namespace telquinta
