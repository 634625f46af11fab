// SPDX-License-Identifier: GPL-3.0-or-later
// Test-only: preparation and decoding done another way, step by step and without regard to
// speed, for the tests and fuzz targets to hold the engine's one-pass loops to. Preparation
// edits the text in place, character by character; decoding counts group starts from 1. Neither
// shares code or tables with the engine beyond the look-up of a group.
#pragma once

#include "engine/murray_code.h"
#include "engine/text.h"

namespace telquinta::model {

// Space, the digits, A to Z and the seven umlauts and ß: what survives before replacement.
inline bool KeptBeforeReplacement(char32_t c) {
    switch (c) {
    case U' ':
    case 0xC4: // Ä
    case 0xD6: // Ö
    case 0xDC: // Ü
    case 0xDF: // ß
    case 0xE4: // ä
    case 0xF6: // ö
    case 0xFC: // ü
        return true;
    default:
        return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z');
    }
}

// Walks the text and edits it in place: upper-cases, removes (and looks at the same position
// again), or replaces and moves past the inserted letters.
inline Text PrepareText(TextView input) {
    static constexpr TextView NumberWords[] = {
        U"NULL ",  U"EINS ",  U"ZWEI ",   U"DREI ", U"VIER ",
        U"FUENF ", U"SECHS ", U"SIEBEN ", U"ACHT ", U"NEUN ",
    };
    Text text(input);
    std::size_t position = 0;
    while (position < text.size()) {
        char32_t& c = text[position];
        if (c >= U'a' && c <= U'z') {
            c = c - U'a' + U'A';
        }
        if (!KeptBeforeReplacement(c)) {
            text.erase(position, 1);
            continue;
        }
        TextView replacement;
        if (c >= U'0' && c <= U'9') {
            replacement = NumberWords[c - U'0'];
        } else if (c == 0xC4 || c == 0xE4) {
            replacement = U"AE";
        } else if (c == 0xD6 || c == 0xF6) {
            replacement = U"OE";
        } else if (c == 0xDC || c == 0xFC) {
            replacement = U"UE";
        } else if (c == 0xDF) {
            replacement = U"SS";
        }
        if (replacement.empty()) {
            ++position;
        } else {
            text.replace(position, 1, replacement);
            position += replacement.size();
        }
    }
    return text;
}

// Groups start at positions 1, 6, 11, ... (1-based); after the first, a group is read only
// while its start is below the length.
inline Text DecodeBits(TextView bits) {
    const std::size_t n = bits.size();
    Text decoded;
    for (std::size_t start = 1; start <= n && (start == 1 || start < n); start += 5) {
        const TextView group = bits.substr(start - 1, 5);
        decoded += MurrayTable::CharacterFor(group).value_or(U'?');
    }
    return decoded;
}

} // namespace telquinta::model
