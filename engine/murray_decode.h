// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding of typed or pasted Murray code groups back into letters.
#pragma once

#include "engine/text.h"

namespace telquinta {

// Keeps "0", "1" and space, in order.
Text CleanCodeInput(TextView text);

// Keeps "0" and "1", in order.
Text ExtractBits(TextView text);

// Reads groups of five from the start and looks each up; a group that is short or has no entry
// gives "?". A group after the first is read only while its 1-based start is below the length,
// so a single trailing bit after at least one full group is not read.
Text DecodeBits(TextView bits);

} // namespace telquinta
