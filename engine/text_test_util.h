// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers shared by the engine tests.
#pragma once

#include "engine/text.h"

#include <ostream>
#include <string>

namespace telquinta::testing {

// UTF-8 for readable failure messages; lone surrogates print as U+FFFD.
inline std::string Utf8(TextView text) {
    std::string out;
    for (char32_t c : text) {
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// A case of a table: the input, what it must become, and a name for the report.
struct TextCase {
    const char* name;
    TextView input;
    TextView expected;

    friend std::ostream& operator<<(std::ostream& os, const TextCase& c) { return os << c.name; }
};

inline std::string CaseName(const char* name) {
    std::string id;
    for (const char* p = name; *p != '\0'; ++p) {
        const char c = *p;
        const bool alnum =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        id += alnum ? c : '_';
    }
    return id;
}

} // namespace telquinta::testing
