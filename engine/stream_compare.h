// SPDX-License-Identifier: GPL-3.0-or-later
// Position-wise comparison of two texts: "0" where equal, "1" where different.
#pragma once

#include "engine/text.h"

#include <variant>

namespace telquinta {

// The second text has fewer characters than the first: nothing was compared.
struct KeyTooShort {
    friend bool operator==(KeyTooShort, KeyTooShort) = default;
};

using CompareResult = std::variant<Text, KeyTooShort>;

// Compares characters by identity, whatever they are; characters of second beyond the length of
// first are ignored.
CompareResult CompareStreams(TextView first, TextView second);

} // namespace telquinta
