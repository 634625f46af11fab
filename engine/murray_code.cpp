// SPDX-License-Identifier: GPL-3.0-or-later
// The letters case of the Murray code, text preparation and encoding.
#include "engine/murray_code.h"

#include "engine/murray_groups.h"
#include "engine/text_scan.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace telquinta {

namespace {

using detail::LetterGroups;
using detail::SpaceIndex;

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

// What preparation makes of each character below 256, padded to eight characters so that a
// piece can be copied whole; the last row, empty, stands for every character from 256 on.
constexpr std::size_t PieceWidth = 8; // the longest replacement, "SIEBEN ", has seven

struct PieceTable {
    std::array<std::array<char32_t, PieceWidth>, 257> characters{};
    std::array<std::uint8_t, 257> lengths{};
};

constexpr PieceTable MakePieceTable() {
    PieceTable table;
    auto set = [&table](char32_t c, TextView piece) {
        for (std::size_t i = 0; i < piece.size(); ++i) {
            table.characters[c][i] = piece[i];
        }
        table.lengths[c] = static_cast<std::uint8_t>(piece.size());
    };
    for (char32_t c = U'A'; c <= U'Z'; ++c) {
        const char32_t capital[1] = {c};
        set(c, TextView(capital, 1));
        set(c - U'A' + U'a', TextView(capital, 1));
    }
    set(U' ', U" ");
    for (std::size_t d = 0; d < NumberWords.size(); ++d) {
        set(static_cast<char32_t>(U'0' + d), NumberWords[d]);
    }
    set(0xC4, U"AE"); // Ä
    set(0xE4, U"AE"); // ä
    set(0xD6, U"OE"); // Ö
    set(0xF6, U"OE"); // ö
    set(0xDC, U"UE"); // Ü
    set(0xFC, U"UE"); // ü
    set(0xDF, U"SS"); // ß
    return table;
}
constexpr PieceTable Pieces = MakePieceTable();

// A minimum rather than a test, so that text beyond Latin-1 costs no mispredicted branch.
constexpr std::size_t PieceRow(char32_t c) {
    return std::min<std::size_t>(c, Pieces.lengths.size() - 1);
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
    const char32_t character = detail::GroupCharacters[value];
    if (character == 0) {
        return std::nullopt;
    }
    return character;
}

// The rules describe an in-place walk; since an inserted word is never looked at again, each
// input character maps to its own piece independently, which a single pass over the input
// produces in linear time (a first pass sizes the result exactly). Each piece is copied as a
// whole eight characters and the end moved on by its length, without a branch on the
// character.
Text PrepareText(TextView text) {
    const char32_t* in = text.data();
    const std::size_t length = detail::SumOver(
        in, text.size(), [](char32_t c) -> std::size_t { return Pieces.lengths[PieceRow(c)]; });
    detail::TextBuilder prepared(length);
    detail::ForEachChunk(
        text.size(),
        [in, &prepared](std::size_t start, auto count) {
            char32_t* out = prepared.Room(count * PieceWidth);
            for (std::size_t j = 0; j < count; ++j) {
                const std::size_t row = PieceRow(in[start + j]);
                std::memcpy(out, Pieces.characters[row].data(), PieceWidth * sizeof(char32_t));
                out += Pieces.lengths[row];
            }
            prepared.Keep(out);
        },
        in);
    return std::move(prepared).Finish();
}

Text EncodeText(TextView prepared) {
    constexpr std::size_t step = MurrayTable::GroupLength + 1;
    const char32_t* in = prepared.data();
    const std::size_t length = detail::SumOver(in, prepared.size(), [](char32_t c) -> std::size_t {
        return TableIndex(c) >= 0 ? step : 0;
    });
    detail::TextBuilder code(length);
    detail::ForEachChunk(
        prepared.size(),
        [in, &code](std::size_t start, auto count) {
            char32_t* out = code.Room(count * step);
            for (std::size_t j = 0; j < count; ++j) {
                const int index = TableIndex(in[start + j]);
                if (index < 0) {
                    continue;
                }
                std::memcpy(out, LetterGroups[static_cast<std::size_t>(index)].data(),
                            MurrayTable::GroupLength * sizeof(char32_t));
                out[MurrayTable::GroupLength] = U' ';
                out += step;
            }
            code.Keep(out);
        },
        in);
    return std::move(code).Finish();
}

} // namespace telquinta
