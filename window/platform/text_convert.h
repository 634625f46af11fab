// SPDX-License-Identifier: GPL-3.0-or-later
// Conversion between the views' QString and code points, the engine's text, without loss in
// either direction for every text a view can hold.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace telquinta {

// A surrogate pair becomes the one character it encodes; a lone surrogate is kept as its own
// code unit value, so that ToQString gives back the same QString.
std::u32string ToText(const QString& text);

// The inverse of ToText. A value beyond U+10FFFF, which no QString can carry, becomes U+FFFD.
QString ToQString(std::u32string_view text);

} // namespace telquinta
