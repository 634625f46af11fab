// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's text: one element per character the user typed.
#pragma once

#include <string>
#include <string_view>

namespace telquinta {

// Unicode code points. Every character the engine treats specially (space, the digits, the ASCII
// letters, the umlauts and ß) lies below 256; any other character is simply one more character
// that preparation and cleaning drop and that comparison tells apart by identity.
using Text = std::u32string;
using TextView = std::u32string_view;

} // namespace telquinta
