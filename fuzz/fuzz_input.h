// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the fuzz targets: arbitrary bytes read as arbitrary code points and numbers, and the
// check that stops the run on a broken invariant.
//
// A text is read one code point at a time from its leading byte b:
//   0x00-0x7F  b itself: ASCII, NUL and the control characters included;
//   0x80-0xBF  b + 0x40, U+00C0 to U+00FF: the Latin-1 letters, umlauts and ß among them;
//   0xC0-0xDF  with the next two bytes, (b & 0x1F) << 16 | b1 << 8 | b2: any value up to
//              0x1FFFFF, so surrogates, C1 controls and values beyond U+10FFFF too;
//   0xE0-0xFF  the next four bytes, big-endian: any 32-bit value.
// A code point whose bytes run out ends the text.
#pragma once

#include "engine/text.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                                      \
    ((condition) ? static_cast<void>(0) : ::telquinta::fuzz::Fail(#condition, __FILE__, __LINE__))

namespace telquinta::fuzz {

[[noreturn]] inline void Fail(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, condition);
    std::abort();
}

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : Data_(data), Size_(size) {}

    // The next byte; 0 once the input is used up.
    std::uint8_t Byte() { return Position_ < Size_ ? Data_[Position_++] : 0; }

    // The next bytes as a big-endian unsigned number; missing bytes count as 0.
    std::uint64_t Number(int bytes) {
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i) {
            value = (value << 8) | Byte();
        }
        return value;
    }

    // A count as the engine takes one: mostly small, sometimes negative or extreme.
    //   0x00-0xFD  that value;  0xFE  a 16-bit signed value;  0xFF  a 32-bit signed value.
    std::int32_t Count() {
        const std::uint8_t b = Byte();
        if (b == 0xFE) {
            return static_cast<std::int16_t>(Number(2));
        }
        if (b == 0xFF) {
            return static_cast<std::int32_t>(Number(4));
        }
        return b;
    }

    // The rest of the input as a text.
    Text Rest() {
        Text text;
        text.reserve(Size_ - Position_);
        while (Position_ < Size_) {
            const std::uint8_t b = Data_[Position_++];
            const int more = b < 0xC0 ? 0 : (b < 0xE0 ? 2 : 4);
            if (Size_ - Position_ < static_cast<std::size_t>(more)) {
                break;
            }
            if (b < 0x80) {
                text.push_back(b);
            } else if (b < 0xC0) {
                text.push_back(static_cast<char32_t>(b + 0x40));
            } else if (b < 0xE0) {
                text.push_back(static_cast<char32_t>((b & 0x1FU) << 16 | Number(2)));
            } else {
                text.push_back(static_cast<char32_t>(Number(4)));
            }
        }
        return text;
    }

private:
    const std::uint8_t* Data_;
    std::size_t Size_;
    std::size_t Position_ = 0;
};

// Whether part is whole with some of its characters left out and the rest in their order.
inline bool LeavesOut(TextView whole, TextView part) {
    std::size_t matched = 0;
    for (char32_t c : whole) {
        if (matched < part.size() && part[matched] == c) {
            ++matched;
        }
    }
    return matched == part.size();
}

inline bool IsLetterOrSpace(char32_t c) {
    return c == U' ' || (c >= U'A' && c <= U'Z');
}

} // namespace telquinta::fuzz
