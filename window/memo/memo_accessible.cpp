// SPDX-License-Identifier: GPL-3.0-or-later
// The memo's text for screen readers. Every answer reads only the range asked for, or a window
// around an offset for the units of words and sentences, so that a long text costs no more to
// read than a short one.
#include "memo/memo_accessible.h"

#include "memo/memo_view.h"
#include "platform/accessible.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace telquinta {

namespace {

// How far a word or sentence is looked for around an offset.
constexpr int UnitWindow = 1024;

// Qt asks each installed factory with the object's class name. This one answers only for the
// memo's class, and only when the object really casts to TMemo; otherwise it returns nullptr and
// leaves the object to Qt's other factories.
QAccessibleInterface* MemoFactory(const QString& key, QObject* object) {
    if (key == QLatin1String("telquinta::TMemo")) {
        if (auto* memo = qobject_cast<TMemo*>(object)) {
            return new TMemoAccessible(memo);
        }
    }
    return nullptr;
}

} // namespace

void InstallMemoAccessible() {
    InstallAccessibleFactoryOnce<&MemoFactory>();
}

// The EditableText role marks the memo to screen readers as a field of text they can read and
// change.
TMemoAccessible::TMemoAccessible(TMemo* memo)
    : QAccessibleWidget(memo, QAccessible::EditableText) {}

TMemo* TMemoAccessible::Memo() const {
    return static_cast<TMemo*>(widget());
}

// The same object serves as the text and editable-text interfaces it inherits; every other
// interface type is left to QAccessibleWidget.
void* TMemoAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

// The multiLine and selectableText states are always set; editable and readOnly both follow
// isReadOnly, so exactly one of the two is set.
QAccessible::State TMemoAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.multiLine = true;
    state.selectableText = true;
    state.editable = !Memo()->isReadOnly();
    state.readOnly = Memo()->isReadOnly();
    return state;
}

// The memo holds at most one selection, at index 0. Any other index, or no selection, reports the
// empty range 0..0, so the outputs are never left unset.
void TMemoAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    if (selectionIndex != 0 || !Memo()->HasSelection()) {
        *startOffset = *endOffset = 0;
        return;
    }
    *startOffset = Memo()->SelectionStart();
    *endOffset = Memo()->SelectionEnd();
}

int TMemoAccessible::selectionCount() const {
    return Memo()->HasSelection() ? 1 : 0;
}

// This replaces the one selection rather than adding a second.
void TMemoAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

// Collapses the selection to the cursor position, so the cursor stays where it was.
void TMemoAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        Memo()->SetSelection(Memo()->Position(), Memo()->Position());
    }
}

void TMemoAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        Memo()->SetSelection(startOffset, endOffset);
    }
}

int TMemoAccessible::cursorPosition() const {
    return Memo()->Position();
}

// The cursor is moved as an empty selection at the position, then scrolled into view.
void TMemoAccessible::setCursorPosition(int position) {
    Memo()->SetSelection(position, position);
    Memo()->ensureCursorVisible();
}

// Both offsets are clamped to 0..length, and a negative end stands for the end of the text. With
// length 10, text(8, 20) gives 8..10, two characters, and text(5, 3) raises the end to 5, which
// gives an empty text. Only that slice of the view is copied.
QString TMemoAccessible::text(int startOffset, int endOffset) const {
    const auto length = static_cast<int>(Memo()->Length());
    startOffset = std::clamp(startOffset, 0, length);
    endOffset = endOffset < 0 ? length : std::clamp(endOffset, startOffset, length);
    return Memo()->TextView().mid(startOffset, endOffset - startOffset).toString();
}

// Returns the unit around offset as a half-open range [start, end). Every case but the paragraph
// case reads only a bounded window of the text.
std::pair<int, int> TMemoAccessible::Unit(int offset, QAccessible::TextBoundaryType type) const {
    const QStringView text = Memo()->TextView();
    const auto length = static_cast<int>(text.size());
    offset = std::clamp(offset, 0, length);
    switch (type) {
    case QAccessible::CharBoundary: {
        if (offset >= length) {
            return {length, length};
        }
        // The grapheme finder sees at most 16 code units on each side of offset. For example,
        // offset 20 gives the window 4..36.
        const int from = std::max(0, offset - 16);
        const int to = std::min(length, offset + 16);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data() + from, to - from);
        finder.setPosition(offset - from);
        // The next boundary gives the end, and stepping back from that end gives the start, so an
        // offset inside a cluster yields the whole cluster.
        const int end = from + static_cast<int>(std::max<qsizetype>(1, finder.toNextBoundary()));
        finder.setPosition(end - from);
        const int start =
            from + static_cast<int>(std::max<qsizetype>(0, finder.toPreviousBoundary()));
        return {start, end};
    }
    case QAccessible::WordBoundary:
    case QAccessible::SentenceBoundary: {
        const int from = std::max(0, offset - UnitWindow);
        const int to = std::min(length, offset + UnitWindow);
        QTextBoundaryFinder finder(type == QAccessible::WordBoundary
                                       ? QTextBoundaryFinder::Word
                                       : QTextBoundaryFinder::Sentence,
                                   text.data() + from, to - from);
        finder.setPosition(offset - from);
        int start = offset;
        // An offset on a boundary starts its unit there. At the very end of the text the finder
        // steps back, so the last unit is returned rather than an empty one.
        if (!finder.isAtBoundary() || offset == length) {
            start = from + static_cast<int>(std::max<qsizetype>(0, finder.toPreviousBoundary()));
        }
        finder.setPosition(start - from);
        qsizetype next = finder.toNextBoundary();
        // With no further boundary inside the window, the unit runs to the window's end.
        const int end = next < 0 ? to : from + static_cast<int>(next);
        return {start, std::max(start, end)};
    }
    // Lines come from the memo's own line bookkeeping; the last line ends at the end of the text.
    case QAccessible::LineBoundary: {
        const qsizetype line = Memo()->LineOf(offset);
        const auto start = static_cast<int>(Memo()->LineStart(line));
        const auto end =
            line + 1 < Memo()->LineCount() ? static_cast<int>(Memo()->LineStart(line + 1)) : length;
        return {start, end};
    }
    // The scan runs out to the surrounding "\n" characters, and the end takes in that newline. For
    // "ab\ncd", offset 1 gives {0, 3}, which is "ab\n".
    case QAccessible::ParagraphBoundary: {
        int start = offset;
        while (start > 0 && text[start - 1] != u'\n') {
            --start;
        }
        int end = offset;
        while (end < length && text[end] != u'\n') {
            ++end;
        }
        return {start, std::min(length, end + 1)};
    }
    case QAccessible::NoBoundary:
        return {0, length};
    }
    // Any other boundary type gives an empty range at offset.
    return {offset, offset};
}

QString TMemoAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                      int* startOffset, int* endOffset) const {
    const auto [start, end] = Unit(offset, boundaryType);
    *startOffset = start;
    *endOffset = end;
    return text(start, end);
}

// Steps to the unit that ends where the unit at offset starts. At the start of the text there is
// none, so the result is empty at 0.
QString TMemoAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const {
    const int at = Unit(offset, boundaryType).first;
    if (at <= 0) {
        *startOffset = *endOffset = 0;
        return {};
    }
    const auto [start, end] = Unit(at - 1, boundaryType);
    *startOffset = start;
    *endOffset = end;
    return text(start, end);
}

// Steps to the unit that starts where the unit at offset ends. Past the last unit, the result is
// empty at the length.
QString TMemoAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    const int at = Unit(offset, boundaryType).second;
    if (at >= characterCount()) {
        *startOffset = *endOffset = characterCount();
        return {};
    }
    const auto [start, end] = Unit(at, boundaryType);
    *startOffset = start;
    *endOffset = end;
    return text(start, end);
}

int TMemoAccessible::characterCount() const {
    return static_cast<int>(Memo()->Length());
}

// The width comes from the left edge of the next position when it lies on the same row and further
// right; otherwise it is the rectangle of offset alone. The rectangle is then mapped from viewport
// coordinates to screen coordinates.
QRect TMemoAccessible::characterRect(int offset) const {
    const QRect before = Memo()->PositionRect(offset);
    const QRect after = Memo()->PositionRect(offset + 1);
    QRect rect = before;
    if (after.top() == before.top() && after.left() > before.left()) {
        rect.setRight(after.left() - 1);
    }
    rect.moveTopLeft(Memo()->viewport()->mapToGlobal(rect.topLeft()));
    return rect;
}

// The point arrives in screen coordinates. A point outside the viewport gives -1.
int TMemoAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = Memo()->viewport()->mapFromGlobal(point);
    if (!Memo()->viewport()->rect().contains(local)) {
        return -1;
    }
    return Memo()->PositionAt(local);
}

// Scrolls by placing the cursor at startIndex, which also drops any selection; the end index is
// not used.
void TMemoAccessible::scrollToSubstring(int startIndex, int /*endIndex*/) {
    Memo()->SetSelection(startIndex, startIndex);
    Memo()->ensureCursorVisible();
}

QString TMemoAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // One font and colour throughout: a single run of no particular attributes.
    (void)offset;
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void TMemoAccessible::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

void TMemoAccessible::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

// Does nothing on a read-only memo. Otherwise it selects the range and types the text over it;
// deleteText and insertText both go through here, with an empty text or an empty range.
void TMemoAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    TMemo* memo = Memo();
    if (memo->isReadOnly()) {
        return;
    }
    memo->SetSelection(startOffset, endOffset);
    memo->InsertText(text);
}

} // namespace telquinta
