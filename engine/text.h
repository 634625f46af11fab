// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's text: one element per character the user typed.
#pragma once

#include <string>
#include <string_view>

namespace telquinta {

// Unicode code points. Every character the rules name by its Windows-1252 byte value has the same
// number as a code point, so the rules read as written; any other character is simply one more
// character that preparation and cleaning drop and that comparison tells apart by identity.
using Text = std::u32string;
using TextView = std::u32string_view;

} // namespace telquinta
