// SPDX-License-Identifier: GPL-3.0-or-later
// The Murray code's look-ups in both cases, text preparation and encoding.
#include "engine/murray_code.h"

#include "engine/murray_groups.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace telquinta {

namespace {

using detail::LetterGroups;
using detail::SpaceIndex;

constexpr TextView Capitals = U"ABCDEFGHIJKLMNOPQRSTUVWXYZ";

constexpr std::array<TextView, 10> NumberWords = {
    U"NULL ",  U"EINS ",  U"ZWEI ",   U"DREI ", U"VIER ",
    U"FUENF ", U"SECHS ", U"SIEBEN ", U"ACHT ", U"NEUN ",
};

// What preparation makes of each character below 256; an empty entry drops the character.
// Every character from 256 on is dropped too.
constexpr std::array<TextView, 256> MakeReplacements() {
    std::array<TextView, 256> table{};
    for (std::size_t i = 0; i < Capitals.size(); ++i) {
        table[U'A' + i] = Capitals.substr(i, 1);
        table[U'a' + i] = Capitals.substr(i, 1);
    }
    table[U' '] = U" ";
    for (std::size_t d = 0; d < NumberWords.size(); ++d) {
        table[U'0' + d] = NumberWords[d];
    }
    table[0xC4] = U"AE"; // Ä
    table[0xE4] = U"AE"; // ä
    table[0xD6] = U"OE"; // Ö
    table[0xF6] = U"OE"; // ö
    table[0xDC] = U"UE"; // Ü
    table[0xFC] = U"UE"; // ü
    table[0xDF] = U"SS"; // ß
    return table;
}
constexpr std::array<TextView, 256> Replacements = MakeReplacements();

TextView ReplacementFor(char32_t c) {
    return c < Replacements.size() ? Replacements[c] : TextView();
}

// Index into LetterGroups of each character below 128, -1 where there is none. A table rather
// than two range tests: in prose the test would change its outcome at every space.
constexpr std::array<signed char, 128> MakeTableIndices() {
    std::array<signed char, 128> table{};
    table.fill(-1);
    for (std::size_t i = 0; i < Capitals.size(); ++i) {
        table[U'A' + i] = static_cast<signed char>(i);
    }
    table[U' '] = static_cast<signed char>(SpaceIndex);
    return table;
}
constexpr std::array<signed char, 128> TableIndices = MakeTableIndices();

// Index into LetterGroups of a character, or -1.
constexpr int TableIndex(char32_t c) {
    return c < TableIndices.size() ? TableIndices[c] : -1;
}

} // namespace

std::optional<TextView> MurrayTable::GroupFor(char32_t character) {
    const int index = TableIndex(character);
    if (index < 0) {
        return std::nullopt;
    }
    return LetterGroups[static_cast<std::size_t>(index)];
}

std::optional<char32_t> MurrayTable::CharacterFor(TextView group) {
    if (group.size() != GroupLength) {
        return std::nullopt;
    }
    const std::optional<unsigned> value = ValueOfBits(group);
    return value ? CharacterOfValue(*value) : std::nullopt;
}

TextView MurrayTable::BitsOfValue(unsigned value, int length) {
    const auto kept = static_cast<std::size_t>(std::clamp(length, 0, int{GroupLength}));
    // The kept elements are the last of the group text of the value without the bits above them.
    const unsigned low = value & ((1U << kept) - 1U);
    return TextView(detail::GroupTexts[low].data() + (GroupLength - kept), kept);
}

std::optional<unsigned> MurrayTable::ValueOfBits(TextView bits) {
    if (bits.size() > GroupLength) {
        return std::nullopt;
    }
    unsigned value = 0;
    for (const char32_t bit : bits) {
        if (!IsBit(bit)) {
            return std::nullopt;
        }
        value = (value << 1) | (bit == U'1' ? 1U : 0U);
    }
    return value;
}

std::optional<char32_t> MurrayTable::CharacterOfValue(unsigned value, TCase shift) {
    if (value >= detail::Groups.size()) {
        return std::nullopt;
    }
    const detail::TGroupEntry& entry = detail::Groups[value];
    const char32_t printed = shift == TCase::Figures ? entry.Figure : entry.Letter;
    if (printed == 0) {
        return std::nullopt;
    }
    return printed;
}

TextView MurrayTable::NameOfValue(unsigned value, TCase shift) {
    if (value >= detail::Groups.size()) {
        return {};
    }
    const detail::TGroupEntry& entry = detail::Groups[value];
    return shift == TCase::Figures ? entry.Figures : entry.Letters;
}

bool MurrayTable::IsFunction(unsigned value) {
    return value < detail::Groups.size() && detail::Groups[value].Function;
}

std::size_t PreparedLength(TextView text) {
    std::size_t length = 0;
    for (char32_t c : text) {
        length += ReplacementFor(c).size();
    }
    return length;
}

// Each character becomes its replacement independently of its neighbours: a word put in for a
// digit is never looked at again, and a dropped character takes nothing with it.
Text PrepareText(TextView text) {
    Text prepared(PreparedLength(text), U'\0');
    char32_t* out = prepared.data();
    for (char32_t c : text) {
        for (char32_t replaced : ReplacementFor(c)) {
            *out++ = replaced;
        }
    }
    return prepared;
}

namespace {

// Each group with its space, in the writer's characters: one copy of six a character, with no
// look at the group's letters on the way.
template <class Char>
constexpr auto MakeWrittenGroups() {
    constexpr std::size_t length = MurrayTable::GroupLength;
    std::array<std::array<Char, length + 1>, LetterGroups.size()> groups{};
    for (std::size_t i = 0; i < LetterGroups.size(); ++i) {
        for (std::size_t k = 0; k < length; ++k) {
            groups[i][k] = static_cast<Char>(LetterGroups[i][k]);
        }
        groups[i][length] = static_cast<Char>(U' ');
    }
    return groups;
}

template <class Char>
void WriteCode(TextView prepared, Char* out) {
    static constexpr auto groups = MakeWrittenGroups<Char>();
    constexpr std::size_t written = MurrayTable::GroupLength + 1;
    for (char32_t c : prepared) {
        const int index = TableIndex(c);
        if (index < 0) {
            continue;
        }
        std::memcpy(out, groups[static_cast<std::size_t>(index)].data(), written * sizeof(Char));
        out += written;
    }
}

} // namespace

std::size_t EncodedLength(TextView prepared) {
    const auto groups = std::count_if(prepared.begin(), prepared.end(),
                                      [](char32_t c) { return TableIndex(c) >= 0; });
    return static_cast<std::size_t>(groups) * (MurrayTable::GroupLength + 1);
}

Text EncodeText(TextView prepared) {
    Text code(EncodedLength(prepared), U'\0');
    WriteCode(prepared, code.data());
    return code;
}

void EncodeTextTo(TextView prepared, char16_t* out) {
    WriteCode(prepared, out);
}

} // namespace telquinta
