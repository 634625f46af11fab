// SPDX-License-Identifier: GPL-3.0-or-later
// The memo's line starts.
//
// A line holds as many characters as fit the width; spaces at its end hang beyond it, and it
// breaks at the last place Qt's layout allows (after white space, or where Unicode's line
// breaking allows a break), or anywhere in a word longer than the line. Where every character of
// a line advances alike (the fixed-pitch fonts of the memos, the grid), that is arithmetic:
// letters, digits, spaces and plain punctuation allow a break only after spaces, other
// characters of the common advance also ask Unicode's line breaking, and only the rest
// (marks, characters beyond U+FFFF, right-to-left text, tabs, characters of other widths) lay the
// line out as Qt does, on a window that starts at the line.
#include "memo/memo_lines.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace telquinta {

namespace {

// Characters before a line's start that can decide a break within it.
constexpr qsizetype BreakContext = 16;

// Punctuation that, between letters, digits and spaces, lets a line break nowhere but after the
// spaces, as Qt's layout breaks such a line.
bool IsPlainPunctuation(char16_t c) {
    return c == u'.' || c == u',' || c == u';' || c == u':';
}

} // namespace

void TMemoLines::SetFont(const QFont& font) {
    Font_ = font;
    // The advance as the layout adds it: the digit's, letter spacing included, in 64ths.
    QTextLayout layout(QString(64, u'0'), font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(std::numeric_limits<int>::max() / 128);
    layout.endLayout();
    Advance_ = line.naturalTextWidth() / 64;
    Advance64_ = std::max(1, static_cast<int>(std::lround(Advance_ * 64)));
    Kinds_.fill(Kind::Unknown);
    Kinds_[u'\n'] = Kind::Newline;
}

void TMemoLines::SetWidth(qreal width) {
    Width_ = width;
}

qsizetype TMemoLines::ComplexWindow() const {
    // Two lines and a word: enough to decide where the first line ends.
    return 2 * qsizetype{Capacity()} + 64;
}

int TMemoLines::Capacity() const {
    if (Width_ <= 0) {
        return std::numeric_limits<int>::max() / 2; // not laid out yet: no wrap, as Qt does
    }
    const long width64 = std::lround(Width_ * 64);
    return std::max(1, static_cast<int>(width64 / Advance64_));
}

TMemoLines::Kind TMemoLines::KindOf(char16_t c) const {
    Kind& kind = Kinds_[c];
    if (kind != Kind::Unknown) {
        return kind;
    }
    const QChar ch(c);
    if (c == u'\n') {
        kind = Kind::Newline;
        return kind;
    }
    kind = Kind::Measured;
    switch (ch.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        kind = Kind::Complex;
        break;
    default:
        break;
    }
    switch (ch.direction()) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
    case QChar::DirNSM:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirPDF:
    case QChar::DirRLI:
    case QChar::DirLRI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        kind = Kind::Complex;
        break;
    default:
        break;
    }
    const QChar::Script script = ch.script();
    if (script != QChar::Script_Common && script != QChar::Script_Latin &&
        script != QChar::Script_Greek && script != QChar::Script_Cyrillic) {
        kind = Kind::Complex;
    }
    if (kind == Kind::Complex) {
        return kind;
    }
    // A character the font lacks comes from another font, of another width.
    const QFontMetricsF metrics(Font_);
    if (!metrics.inFont(ch) || std::abs(metrics.horizontalAdvance(QString(ch)) -
                                        metrics.horizontalAdvance(QStringLiteral("0"))) > 0.01) {
        kind = Kind::Complex;
    } else if ((c < 0x250 && ch.isLetterOrNumber()) || c == u' ' || IsPlainPunctuation(c)) {
        kind = Kind::Simple;
    }
    return kind;
}

bool TMemoLines::Plain(QStringView text, qsizetype from, qsizetype to) const {
    for (qsizetype p = from; p < to; ++p) {
        if (KindOf(text[p].unicode()) >= Kind::Complex) {
            return false;
        }
    }
    return true;
}

std::uint8_t TMemoLines::DirectionAt(QStringView text, qsizetype start) {
    // As Qt's view: its layout skips what isolates hold, its cursor keys do not.
    const qsizetype end = std::min(text.size(), start + DirectionLook);
    std::uint8_t bits = 0;
    bool laidOut = false;
    bool keys = false;
    int isolates = 0;
    for (qsizetype p = start; p < end && !(laidOut && keys) && text[p] != u'\n'; ++p) {
        char32_t c = text[p].unicode();
        if (QChar::isHighSurrogate(c) && p + 1 < text.size() &&
            QChar::isLowSurrogate(text[p + 1].unicode())) {
            c = QChar::surrogateToUcs4(text[p].unicode(), text[p + 1].unicode());
            ++p;
        }
        switch (QChar::direction(c)) {
        case QChar::DirRLI:
        case QChar::DirLRI:
        case QChar::DirFSI:
            ++isolates;
            break;
        case QChar::DirPDI:
            isolates = std::max(0, isolates - 1);
            break;
        case QChar::DirL:
            keys = true;
            laidOut = laidOut || isolates == 0;
            break;
        case QChar::DirR:
        case QChar::DirAL:
            if (!keys) {
                keys = true;
                bits |= KeysRightToLeft;
            }
            if (!laidOut && isolates == 0) {
                laidOut = true;
                bits |= LaidOutRightToLeft;
            }
            break;
        default:
            break;
        }
    }
    return bits;
}

qsizetype TMemoLines::NextLine(QStringView text, qsizetype start, std::uint8_t direction) const {
    const qsizetype size = text.size();
    const qsizetype end = std::min(size, start + Capacity());
    bool simple = true;
    const char16_t* data = text.utf16();
    for (qsizetype p = start; p < end; ++p) {
        Kind kind = Kinds_[data[p]];
        if (kind == Kind::Unknown) {
            kind = KindOf(data[p]);
        }
        if (kind >= Kind::Complex) {
            if (kind == Kind::Newline) {
                return p + 1;
            }
            return NextComplex(text, start, direction);
        }
        simple = simple && kind == Kind::Simple;
    }
    if (end == size) {
        return -1;
    }
    const char16_t atEnd = text[end].unicode();
    if (atEnd == u'\n') {
        return end + 1;
    }
    const Kind endKind = KindOf(atEnd);
    if (endKind == Kind::Complex) {
        return NextComplex(text, start, direction);
    }
    simple = simple && endKind == Kind::Simple;
    // The window that Unicode's line breaking looks at, from a little before the line.
    const auto opportunities = [&](qsizetype to) {
        qsizetype first = start;
        while (first > 0 && start - first < BreakContext && text[first - 1] != u'\n') {
            --first;
        }
        const qsizetype last = std::min(size, to + 2);
        auto finder = std::make_unique<QTextBoundaryFinder>(QTextBoundaryFinder::Line,
                                                            text.data() + first, last - first);
        return std::pair{std::move(finder), first};
    };
    if (IsBreakSpace(atEnd)) {
        // Spaces hang past the width; the next line starts after them.
        qsizetype after = end;
        while (after < size && text[after] != u'\n' && IsBreakSpace(text[after].unicode())) {
            if (KindOf(text[after].unicode()) == Kind::Complex) {
                return NextComplex(text, start, direction);
            }
            ++after;
        }
        if (after == size) {
            return -1;
        }
        if (text[after] == u'\n') {
            return after + 1;
        }
        // Qt's layout ends a word at white space: the next line starts after it.
        return after;
    }
    if (Wrap_ == QTextOption::WrapAnywhere) {
        return end;
    }
    // The last place before the width where Qt's layout may break: after white space, as it
    // ends a word there whatever follows, or where Unicode's line breaking allows a break.
    // Spaces that open the line are no end of a word.
    qsizetype opening = start;
    while (opening < end && IsBreakSpace(text[opening].unicode())) {
        ++opening;
    }
    const auto afterSpace = [&](qsizetype p) {
        return p > opening && IsBreakSpace(text[p - 1].unicode()) &&
               !IsBreakSpace(text[p].unicode());
    };
    if (simple) {
        for (qsizetype p = end; p > start; --p) {
            if (afterSpace(p)) {
                return p;
            }
        }
        return end;
    }
    auto [finder, first] = opportunities(end);
    finder->setPosition(static_cast<int>(end - first));
    qsizetype boundary = finder->isAtBoundary() ? end : first + finder->toPreviousBoundary();
    for (qsizetype p = end; p > start; --p) {
        if (p < boundary) {
            finder->setPosition(static_cast<int>(p - first));
            boundary = finder->isAtBoundary() ? p : first + finder->toPreviousBoundary();
        }
        if ((p == boundary && p > opening) || afterSpace(p)) {
            return p;
        }
    }
    return end;
}

qsizetype TMemoLines::NextComplex(QStringView text, qsizetype start, std::uint8_t direction) const {
    const qsizetype size = text.size();
    qsizetype window = std::min(size - start, ComplexWindow());
    QTextOption option;
    option.setWrapMode(Wrap_);
    option.setTextDirection((direction & LaidOutRightToLeft) != 0 ? Qt::RightToLeft
                                                                  : Qt::LeftToRight);
    for (;;) {
        qsizetype length = 0;
        while (length < window && text[start + length] != u'\n') {
            ++length;
        }
        const bool whole = start + length == size || text[start + length] == u'\n';
        QTextLayout layout(text.mid(start, length).toString(), Font_);
        layout.setTextOption(option);
        layout.setCacheEnabled(false);
        layout.beginLayout();
        QTextLine first = layout.createLine();
        first.setLineWidth(Width_ > 0 ? Width_ : std::numeric_limits<int>::max() / 128);
        QTextLine second = layout.createLine();
        layout.endLayout();
        const qsizetype next = second.isValid() ? second.textStart() : length;
        // The first line decided with room to look beyond it, or the paragraph's end reached.
        if (next < length && (whole || next + 8 < length)) {
            return start + next;
        }
        if (whole) {
            return start + length == size ? -1 : start + length + 1;
        }
        // A wider look, never past the text's end.
        window = std::min(size - start, window * 4);
    }
}

void TMemoLines::Rebuild(QStringView text) {
    Starts_.clear();
    Directions_.clear();
    std::uint8_t direction = DirectionAt(text, 0);
    Starts_.push_back(0);
    Directions_.push_back(direction);
    const qsizetype size = text.size();
    const auto expected = static_cast<std::size_t>(
        std::min<qsizetype>(size / std::max(1, std::min(Capacity(), 1 << 20)) + 16, size + 1));
    Starts_.reserve(expected);
    Directions_.reserve(expected);
    for (qsizetype start = 0; (start = NextLine(text, start, direction)) >= 0;) {
        if (text[start - 1] == u'\n') {
            direction = DirectionAt(text, start);
        }
        Starts_.push_back(static_cast<std::int32_t>(start));
        Directions_.push_back(direction);
    }
}

void TMemoLines::Update(QStringView text, qsizetype position, qsizetype removed, qsizetype added) {
    // The line before the edit's may take a word back from it. A run of spaces before the edit
    // hangs at the end of the line before it, or, where the word after it fits no line, is
    // broken into lines of its own: all of them follow what comes after the run. And a line
    // laid out by Qt is shaped on a window that reaches beyond it: every line whose window
    // holds the edit is found again.
    qsizetype back = position;
    while (back > 0 && text[back - 1] != u'\n' && IsBreakSpace(text[back - 1].unicode())) {
        --back;
    }
    const qsizetype reach = Width_ > 0 ? back - ComplexWindow() : back;
    while (back > reach && back > 0 && text[back - 1] != u'\n') {
        --back;
    }
    auto line = static_cast<std::size_t>(std::max<qsizetype>(0, LineOf(back) - 1));
    while (line > 0 && position - Starts_[line] < 4) {
        --line;
    }
    // The paragraph's direction, taken again where the edit may lie in the characters it comes
    // from; the paragraph's lines before this one follow it.
    const qsizetype lineStart = Starts_[line];
    qsizetype paragraph = lineStart;
    while (paragraph > 0 && text[paragraph - 1] != u'\n' && lineStart - paragraph < DirectionLook) {
        --paragraph;
    }
    std::uint8_t direction = Directions_[line];
    if (paragraph == 0 || text[paragraph - 1] == u'\n') {
        direction = DirectionAt(text, paragraph);
        for (std::size_t i = line + 1; i-- > 0 && Starts_[i] >= paragraph;) {
            Directions_[i] = direction;
        }
    }
    const qsizetype shift = added - removed;
    // The old starts past the removed characters, which reappear shifted once the lines agree.
    auto old = static_cast<std::size_t>(
        std::upper_bound(Starts_.begin(), Starts_.end(), position + removed) - Starts_.begin());
    std::vector<std::int32_t> fresh;
    std::vector<std::uint8_t> freshDirections;
    bool agree = false;
    bool goesOn = false; // the lines kept after the fresh ones go on in the fresh ones' paragraph
    for (qsizetype start = Starts_[line]; (start = NextLine(text, start, direction)) >= 0;) {
        while (old < Starts_.size() && Starts_[old] + shift < start) {
            ++old;
        }
        const bool opens = text[start - 1] == u'\n';
        if (start >= position + added + BreakContext + 1 && old < Starts_.size() &&
            Starts_[old] + shift == start) {
            agree = true;
            goesOn = !opens;
            break;
        }
        if (opens) {
            direction = DirectionAt(text, start);
        }
        fresh.push_back(static_cast<std::int32_t>(start));
        freshDirections.push_back(direction);
    }
    if (!agree) {
        old = Starts_.size();
    }
    for (std::size_t i = old; i < Starts_.size(); ++i) {
        Starts_[i] = static_cast<std::int32_t>(Starts_[i] + shift);
    }
    // The lines from line + 1 up to old give way to the fresh ones, their directions beside them.
    const auto replace = [&](auto& all, const auto& lines) {
        const auto from = all.begin() + static_cast<std::ptrdiff_t>(line + 1);
        const auto to = all.begin() + static_cast<std::ptrdiff_t>(old);
        const auto kept = std::min(to - from, static_cast<std::ptrdiff_t>(lines.size()));
        std::copy(lines.begin(), lines.begin() + kept, from);
        if (kept < to - from) {
            all.erase(from + kept, to);
        } else {
            all.insert(to, lines.begin() + kept, lines.end());
        }
    };
    replace(Starts_, fresh);
    replace(Directions_, freshDirections);
    // A paragraph whose direction changed goes on beyond the lines found again: its other lines
    // follow, up to its end.
    if (goesOn) {
        for (std::size_t i = line + 1 + fresh.size();
             i < Starts_.size() && text[Starts_[i] - 1] != u'\n' && Directions_[i] != direction;
             ++i) {
            Directions_[i] = direction;
        }
    }
}

qsizetype TMemoLines::End(QStringView text, qsizetype line) const {
    const qsizetype next = line + 1 < Count() ? Start(line + 1) : text.size();
    return next > Start(line) && text[next - 1] == u'\n' ? next - 1 : next;
}

qsizetype TMemoLines::LineOf(qsizetype position) const {
    const auto after = std::upper_bound(Starts_.begin(), Starts_.end(), position);
    return std::max<qsizetype>(0, (after - Starts_.begin()) - 1);
}

} // namespace telquinta
