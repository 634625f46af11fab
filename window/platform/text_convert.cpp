// SPDX-License-Identifier: GPL-3.0-or-later
// Conversion between QString (UTF-16) and the engine's text (code points, as the engine keeps its
// text).
#include "platform/text_convert.h"

#include <algorithm>

namespace telquinta {

std::u32string ToText(const QString& text) {
    // QString::toUcs4 would replace lone surrogates by U+FFFD; this keeps them.
    std::u32string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t unit = text[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < n &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            out.push_back(QChar::surrogateToUcs4(unit, text[i + 1].unicode()));
            ++i;
        } else {
            out.push_back(unit);
        }
    }
    return out;
}

QString ToQString(std::u32string_view text) {
    // Sized once and written through its data: an append per character costs a call each, which
    // is most of the time for the tens of millions of characters a run can write.
    const auto astral = [](char32_t c) { return c <= 0x10FFFF && QChar::requiresSurrogates(c); };
    const auto pairs = std::count_if(text.begin(), text.end(), astral);
    QString out(static_cast<qsizetype>(text.size()) + pairs, Qt::Uninitialized);
    char16_t* data = reinterpret_cast<char16_t*>(out.data());
    for (char32_t c : text) {
        if (c > 0x10FFFF) {
            *data++ = QChar::ReplacementCharacter;
        } else if (QChar::requiresSurrogates(c)) {
            *data++ = QChar::highSurrogate(c);
            *data++ = QChar::lowSurrogate(c);
        } else {
            *data++ = static_cast<char16_t>(c);
        }
    }
    return out;
}

} // namespace telquinta
