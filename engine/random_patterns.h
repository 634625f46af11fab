// SPDX-License-Identifier: GPL-3.0-or-later
// Random bit and digit patterns, each draw counted in the state's tally.
#pragma once

#include "engine/pattern_state.h"
#include "engine/text.h"

#include <cstdint>

namespace telquinta {

// count symbols, "0"/"1" with bitMode, else "0" to "9"; empty and untallied for count <= 0.
Text GeneratePattern(TPatternState& state, std::int32_t count, bool bitMode);

// GeneratePattern with bitMode true.
Text GenerateBitStream(TPatternState& state, std::int32_t count);

} // namespace telquinta
