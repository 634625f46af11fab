// SPDX-License-Identifier: GPL-3.0-or-later
// Test-only: the engine's rules as written, step by step and without regard to speed. The tests
// and the fuzz targets hold the engine's fast operations to them.
#pragma once

#include "engine/murray_code.h"
#include "engine/stream_compare.h"
#include "engine/text.h"

#include <algorithm>
#include <cstdint>

namespace telquinta::reference {

inline bool AllowedBeforeReplacement(char32_t c) {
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

// The walk that edits the text in place: upper-case, remove (and look at the same position
// again), or replace and move past the inserted letters.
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
        if (!AllowedBeforeReplacement(c)) {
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

inline Text EncodeText(TextView prepared) {
    Text code;
    for (char32_t c : prepared) {
        if (const auto group = MurrayTable::GroupFor(c)) {
            code += *group;
            code += U' ';
        }
    }
    return code;
}

// Removes, in place, every character that keep rejects, testing each one that moves up.
template <typename Keep>
Text Filter(TextView input, Keep keep) {
    Text text(input);
    std::size_t position = 0;
    while (position < text.size()) {
        if (keep(text[position])) {
            ++position;
        } else {
            text.erase(position, 1);
        }
    }
    return text;
}

inline Text CleanCodeInput(TextView text) {
    return Filter(text, [](char32_t c) { return c == U'0' || c == U'1' || c == U' '; });
}

inline Text ExtractBits(TextView text) {
    return Filter(text, [](char32_t c) { return c == U'0' || c == U'1'; });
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

inline CompareResult CompareStreams(TextView first, TextView second) {
    if (second.size() < first.size()) {
        return KeyTooShort{};
    }
    Text result;
    for (std::size_t k = 0; k < first.size(); ++k) {
        result += first[k] == second[k] ? U'0' : U'1';
    }
    return result;
}

// Beyond the pattern only the characters that exist are laid out.
inline Text WriteFiveBlocks(TextView pattern, std::int32_t count) {
    Text blocks;
    for (std::int64_t q = 1; q <= count && q <= static_cast<std::int64_t>(pattern.size()); ++q) {
        blocks += pattern[static_cast<std::size_t>(q - 1)];
        if (q % 5 == 0) {
            blocks += U' ';
        }
    }
    return blocks;
}

} // namespace telquinta::reference
