// SPDX-License-Identifier: GPL-3.0-or-later
// The cursor's moves over a memo's text. Each reads a window around the position at most, so
// that a move costs the same at any length: a grapheme within Window characters, a word or a
// paragraph as far as it goes.
#include "memo/memo_moves.h"

#include <QChar>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace telquinta::memo {

namespace {

// The widest window of text around a position that the grapheme code reads.
constexpr int Window = 64;

bool IsSpace(char16_t c) {
    return QChar::isSpace(c);
}

// Back from p over spaces, then over a run of separators or of word characters, within the
// paragraph.
int BackOverWord(QStringView text, int p) {
    const auto inParagraph = [&](int q) { return q > 0 && text[q - 1] != u'\n'; };
    while (inParagraph(p) && IsSpace(text[p - 1].unicode())) {
        --p;
    }
    if (inParagraph(p) && IsWordSeparator(text[p - 1].unicode())) {
        while (inParagraph(p) && IsWordSeparator(text[p - 1].unicode())) {
            --p;
        }
    } else {
        while (inParagraph(p) && !IsSpace(text[p - 1].unicode()) &&
               !IsWordSeparator(text[p - 1].unicode())) {
            --p;
        }
    }
    return p;
}

} // namespace

bool IsWordSeparator(char16_t c) {
    switch (c) {
    case u'.':
    case u',':
    case u'?':
    case u'!':
    case u'@':
    case u'#':
    case u'$':
    case u':':
    case u';':
    case u'-':
    case u'<':
    case u'>':
    case u'[':
    case u']':
    case u'(':
    case u')':
    case u'{':
    case u'}':
    case u'=':
    case u'/':
    case u'+':
    case u'%':
    case u'&':
    case u'^':
    case u'*':
    case u'\'':
    case u'"':
    case u'`':
    case u'~':
    case u'|':
    case u'\\':
        return true;
    default:
        return false;
    }
}

int NextCharacter(QStringView text, int position) {
    const auto size = static_cast<int>(text.size());
    if (position >= size) {
        return size;
    }
    if (text[position] == u'\n') {
        return position + 1;
    }
    int end = position + 1;
    while (end < size && end - position < Window && text[end] != u'\n') {
        ++end;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + position,
                               end - position);
    const qsizetype next = finder.toNextBoundary();
    return next > 0 ? position + static_cast<int>(next) : end;
}

int PreviousCharacter(QStringView text, int position) {
    if (position <= 0) {
        return 0;
    }
    if (text[position - 1] == u'\n') {
        return position - 1;
    }
    int start = position - 1;
    while (start > 0 && position - start < Window && text[start - 1] != u'\n') {
        --start;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + start,
                               position - start);
    finder.toEnd();
    const qsizetype previous = finder.toPreviousBoundary();
    return start + static_cast<int>(std::max<qsizetype>(0, previous));
}

int NextWord(QStringView text, int position) {
    const auto size = static_cast<int>(text.size());
    if (position >= size) {
        return size;
    }
    if (text[position] == u'\n') {
        return position + 1; // on to the next paragraph
    }
    const auto inParagraph = [&](int p) { return p < size && text[p] != u'\n'; };
    int p = position;
    if (IsWordSeparator(text[p].unicode())) {
        while (inParagraph(p) && IsWordSeparator(text[p].unicode())) {
            ++p;
        }
    } else {
        while (inParagraph(p) && !IsSpace(text[p].unicode()) &&
               !IsWordSeparator(text[p].unicode())) {
            ++p;
        }
    }
    while (inParagraph(p) && IsSpace(text[p].unicode())) {
        ++p;
    }
    return p;
}

int PreviousWord(QStringView text, int position) {
    if (position <= 0) {
        return 0;
    }
    if (text[position - 1] == u'\n') {
        return position - 1;
    }
    return BackOverWord(text, position);
}

int ParagraphStart(QStringView text, int position) {
    int start = position;
    while (start > 0 && text[start - 1] != u'\n') {
        --start;
    }
    return start;
}

int ParagraphEnd(QStringView text, int position) {
    int end = position;
    while (end < text.size() && text[end] != u'\n') {
        ++end;
    }
    return end;
}

int WordStart(QStringView text, int position) {
    // The paragraph's ends are found by their neighbours, never by a scan: a paragraph may hold
    // the whole text.
    const auto size = static_cast<int>(text.size());
    const auto inParagraph = [&](int p) { return p > 0 && text[p - 1] != u'\n'; };
    if (!inParagraph(position)) {
        return position;
    }
    const bool atEnd = position == size || text[position] == u'\n';
    if (atEnd &&
        (IsSpace(text[position - 1].unicode()) || IsWordSeparator(text[position - 1].unicode()))) {
        return position;
    }
    return BackOverWord(text, atEnd ? position : position + 1);
}

int WordEnd(QStringView text, int position) {
    // Over a run of separators where it stands on one, else over word characters.
    const auto size = static_cast<int>(text.size());
    const auto inParagraph = [&](int p) { return p < size && text[p] != u'\n'; };
    int p = position;
    if (inParagraph(p) && IsWordSeparator(text[p].unicode())) {
        while (inParagraph(p) && IsWordSeparator(text[p].unicode())) {
            ++p;
        }
        return p;
    }
    while (inParagraph(p) && !IsSpace(text[p].unicode()) && !IsWordSeparator(text[p].unicode())) {
        ++p;
    }
    return p;
}

int LineEnd(QStringView text, const TMemoLines& lines, int position) {
    const qsizetype line = lines.LineOf(position);
    const qsizetype end = lines.End(text, line);
    if (line + 1 < lines.Count() && end == lines.Start(line + 1) && end > lines.Start(line) &&
        IsSpace(text[end - 1].unicode())) {
        return static_cast<int>(end - 1);
    }
    return static_cast<int>(end);
}

int ErasedFrom(QStringView text, int position) {
    int from = position - 1;
    if (from > 0 && text[from].isLowSurrogate() && text[from - 1].isHighSurrogate()) {
        --from;
    }
    return from;
}

} // namespace telquinta::memo
