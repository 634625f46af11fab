// SPDX-License-Identifier: GPL-3.0-or-later
// Lays a pattern out in blocks of five characters, the way code groups are written.
#pragma once

#include "engine/text.h"

#include <cstdint>

namespace telquinta {

// The first count characters of pattern with one space after every fifth. A count beyond the
// pattern lays out the characters that exist; a count of 0 or less gives an empty text.
Text WriteFiveBlocks(TextView pattern, std::int32_t count);

} // namespace telquinta
