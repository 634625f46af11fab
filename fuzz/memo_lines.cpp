// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the memo's line index. Any text at any width, in either wrap mode and in the
// memos' fonts, edited any number of times: after every edit the updated line starts are those
// a fresh layout of the whole text finds, and no look reads beyond the text (the sanitizers
// watch that).
//
// The input: a byte for the font, one for the width, one for the wrap mode and one for the
// number of edits, then for each edit its position (two bytes), how many characters go (a
// byte) and how many come (a byte); the rest is a pool of characters, the first text taken from
// its start and each edit's new characters from where the last one stopped.
#include "memo/memo_lines.h"

#include "fuzz/fuzz_input.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QString>
#include <array>
#include <memory>
#include <vector>

using namespace telquinta;

namespace {

struct Edit {
    qsizetype Position = 0;
    qsizetype Removed = 0;
    qsizetype Added = 0;
};

// Code points as UTF-16 as a QString may hold them: lone surrogates stay lone, values beyond
// Unicode keep their low 16 bits. Line breaks of every kind become "\n", as the memo keeps them.
QString ToUtf16(const Text& text) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (const char32_t c : text) {
        if (c >= 0x10000 && c <= 0x10FFFF) {
            out.append(QChar(QChar::highSurrogate(c)));
            out.append(QChar(QChar::lowSurrogate(c)));
            continue;
        }
        auto unit = static_cast<char16_t>(c & 0xFFFF);
        if (unit == u'\r' || (unit & 0xFFFE) == 0x2028 || (unit & 0xFFFE) == 0xFDD0) {
            unit = u'\n';
        }
        out.append(QChar(unit));
    }
    return out;
}

QFont MemoFont(std::uint8_t choice) {
    // The memos' own: a bold fixed-pitch font, plain or stretched to the output view's grid of
    // ten pixels; and a proportional font, where every line is laid out.
    switch (choice % 3) {
    case 0: {
        QFont font(QStringLiteral("Courier New"));
        font.setPixelSize(16);
        font.setBold(true);
        return font;
    }
    case 1: {
        QFont font(QStringLiteral("Courier New"));
        font.setPixelSize(16);
        font.setBold(true);
        const qreal natural = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
        font.setLetterSpacing(QFont::AbsoluteSpacing, 10 - natural);
        return font;
    }
    default: {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(13);
        return font;
    }
    }
}

// Whether both have the same lines; where not, says which and how the text reads there.
bool SameStarts(const TMemoLines& updated, const TMemoLines& fresh, const QString& text) {
    const qsizetype count = std::min(updated.Count(), fresh.Count());
    qsizetype line = 0;
    while (line < count && updated.Start(line) == fresh.Start(line)) {
        ++line;
    }
    if (line == count && updated.Count() == fresh.Count()) {
        return true;
    }
    const auto startOf = [](const TMemoLines& lines, qsizetype at) {
        return at < lines.Count() ? static_cast<long long>(lines.Start(at)) : -1LL;
    };
    const qsizetype from = std::max<qsizetype>(0, line - 2);
    std::fprintf(stderr, "line %lld: updated starts", static_cast<long long>(line));
    for (qsizetype at = from; at < line + 3; ++at) {
        std::fprintf(stderr, " %lld", startOf(updated, at));
    }
    std::fprintf(stderr, ", fresh");
    for (qsizetype at = from; at < line + 3; ++at) {
        std::fprintf(stderr, " %lld", startOf(fresh, at));
    }
    std::fprintf(stderr, "\ntext:");
    for (const QChar c : text) {
        std::fprintf(stderr, " %x", c.unicode());
    }
    std::fprintf(stderr, "\n");
    return false;
}

} // namespace

// What the font library keeps for the whole run is no leak of the line index.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libfreetype\nleak:libQt6Gui\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Layouts need the font database, which needs an application; it lives for the whole run.
    static const auto application = std::make_unique<QGuiApplication>(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const QFont font = MemoFont(input.Byte());
    // From a single character's width to a few lines' worth, and 0: not laid out yet.
    const int width = input.Byte() * 3;
    const QTextOption::WrapMode wrap = input.Byte() % 2 == 0
                                           ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                           : QTextOption::WrapAnywhere;
    std::vector<Edit> edits(input.Byte() % 16);
    for (Edit& edit : edits) {
        edit.Position = static_cast<qsizetype>(input.Number(2));
        edit.Removed = input.Byte();
        edit.Added = input.Byte();
    }
    const QString pool = ToUtf16(input.Rest());
    qsizetype taken = pool.size() / 2;
    QString text = pool.left(taken);

    const auto layOut = [&](TMemoLines& lines) {
        lines.SetFont(font);
        lines.SetWidth(width);
        lines.SetWrapMode(wrap);
    };
    TMemoLines updated;
    layOut(updated);
    updated.Rebuild(text);
    TMemoLines fresh;
    layOut(fresh);
    fresh.Rebuild(text);
    FUZZ_CHECK(SameStarts(updated, fresh, text));
    for (const Edit& edit : edits) {
        const qsizetype position = edit.Position % (text.size() + 1);
        const qsizetype removed = std::min(edit.Removed, text.size() - position);
        const qsizetype added = std::min(edit.Added, pool.size() - taken);
        text.replace(position, removed, pool.mid(taken, added));
        taken += added;
        updated.Update(text, position, removed, added);
        fresh.Rebuild(text);
        if (!SameStarts(updated, fresh, text)) {
            std::fprintf(stderr, "after replacing %lld characters at %lld by %lld, width %d\n",
                         static_cast<long long>(removed), static_cast<long long>(position),
                         static_cast<long long>(added), width);
        }
        FUZZ_CHECK(SameStarts(updated, fresh, text));
    }
    return 0;
}
