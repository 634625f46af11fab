// The letters case of the Murray code, text preparation and encoding.
#include "engine/murray_code.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace telquinta {

namespace {

// Code groups of A to Z, then space (ITA2 letters case, element 1 leftmost).
constexpr std::array<std::u32string_view, 27> LetterGroups = {
    U"11000", U"10011", U"01110", U"10010", U"10000", U"10110", U"01011", U"00101", U"01100",
    U"11010", U"11110", U"01001", U"00111", U"00110", U"00011", U"01101", U"11101", U"01010",
    U"10100", U"00001", U"11100", U"01111", U"11001", U"10111", U"10101", U"10001", U"00100",
};
constexpr std::size_t SpaceIndex = 26;

constexpr std::array<std::u32string_view, 10> NumberWords = {
    U"NULL ",  U"EINS ",  U"ZWEI ",   U"DREI ", U"VIER ",
    U"FUENF ", U"SECHS ", U"SIEBEN ", U"ACHT ", U"NEUN ",
};

// Index into LetterGroups of a character, or -1.
constexpr int TableIndex(char32_t c) {
    if (c >= U'A' && c <= U'Z') {
        return static_cast<int>(c - U'A');
    }
    if (c == U' ') {
        return static_cast<int>(SpaceIndex);
    }
    return -1;
}

// The character each five-bit value stands for, 0 where there is none.
constexpr std::array<char32_t, 32> MakeReverseTable() {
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
constexpr std::array<char32_t, 32> ReverseTable = MakeReverseTable();

// What preparation makes of one input character: nothing, itself, or a replacement.
TextView Replacement(char32_t c, char32_t& single) {
    switch (c) {
    case 0xC4: // Ä
    case 0xE4: // ä
        return U"AE";
    case 0xD6: // Ö
    case 0xF6: // ö
        return U"OE";
    case 0xDC: // Ü
    case 0xFC: // ü
        return U"UE";
    case 0xDF: // ß
        return U"SS";
    default:
        break;
    }
    if (c >= U'0' && c <= U'9') {
        return NumberWords[c - U'0'];
    }
    if (c >= U'a' && c <= U'z') {
        c = c - U'a' + U'A';
    }
    if ((c >= U'A' && c <= U'Z') || c == U' ') {
        single = c;
        return TextView(&single, 1);
    }
    return {};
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
    unsigned value = 0;
    for (char32_t bit : group) {
        if (bit != U'0' && bit != U'1') {
            return std::nullopt;
        }
        value = (value << 1) | (bit == U'1' ? 1U : 0U);
    }
    const char32_t character = ReverseTable[value];
    if (character == 0) {
        return std::nullopt;
    }
    return character;
}

// The rules describe an in-place walk; since an inserted word is never looked at again, each
// input character maps to its own output independently, which a single pass over the input
// produces in linear time (a first pass sizes the result exactly).
Text PrepareText(TextView text) {
    std::size_t length = 0;
    char32_t single = 0;
    for (char32_t c : text) {
        length += Replacement(c, single).size();
    }
    Text prepared(length, U'\0');
    char32_t* out = prepared.data();
    for (char32_t c : text) {
        const TextView piece = Replacement(c, single);
        // std::copy, as a removed character's empty piece has no data to hand to memcpy.
        out = std::copy(piece.begin(), piece.end(), out);
    }
    return prepared;
}

Text EncodeText(TextView prepared) {
    std::size_t length = 0;
    for (char32_t c : prepared) {
        if (TableIndex(c) >= 0) {
            length += MurrayTable::GroupLength + 1;
        }
    }
    Text code(length, U' ');
    char32_t* out = code.data();
    for (char32_t c : prepared) {
        const int index = TableIndex(c);
        if (index < 0) {
            continue;
        }
        std::memcpy(out, LetterGroups[static_cast<std::size_t>(index)].data(),
                    MurrayTable::GroupLength * sizeof(char32_t));
        out += MurrayTable::GroupLength + 1; // the space is already there
    }
    return code;
}

} // namespace telquinta
