// SPDX-License-Identifier: GPL-3.0-or-later
// The memo's document: the text, its lines and its undo history.
//
// The text is one QString with room kept ahead of its end, so that a key typed anywhere moves
// the text behind it at most and never copies it to a new place; every reader still sees one
// contiguous text. The wrap mode is chosen as the memo always chose it (anywhere for a text with
// a long run without spaces, at word boundaries otherwise); both break a long run at the same
// places.
#include "memo/memo_document.h"

#include <algorithm>
#include <utility>

namespace telquinta {

namespace {

// The room kept ahead of a text of size characters: an eighth, and a page at least, so that the
// text is copied to a larger place once in every eighth of its length typed or pasted.
qsizetype Ahead(qsizetype size) {
    return std::max<qsizetype>(4096, size / 8);
}

} // namespace

TMemoDocument::TMemoDocument(QObject* parent) : QObject(parent) {
    Lines_.SetWrapMode(WrapMode_);
}

QString TMemoDocument::Storage(qsizetype size) {
    QString text;
    text.reserve(size + Ahead(size));
    text.resize(size); // uninitialised: the writer fills it
    return text;
}

void TMemoDocument::Reserve(qsizetype size) {
    if (Text_.isDetached() && Text_.capacity() >= size) {
        return;
    }
    QString grown;
    grown.reserve(size + Ahead(size));
    grown.append(Text_);
    Text_ = std::move(grown);
}

void TMemoDocument::NormalizeBreaks(QString& text) {
    const auto other = [](char16_t c) {
        return c == u'\r' || (c & 0xFFFE) == 0x2028 || (c & 0xFFFE) == 0xFDD0;
    };
    // Most texts have none: one plain pass finds out without touching the text.
    const auto* begin = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* end = begin + text.size();
    const char16_t* found = std::find_if(begin, end, other);
    if (found == end) {
        return;
    }
    const qsizetype size = text.size();
    QChar* data = text.data();
    qsizetype out = found - begin;
    for (qsizetype in = out; in < size; ++in) {
        const char16_t c = data[in].unicode();
        if (c == u'\r' && in + 1 < size && data[in + 1] == u'\n') {
            continue; // the LF that follows stands for both
        }
        data[out++] = other(c) ? QChar(u'\n') : data[in];
    }
    text.truncate(out);
}

bool TMemoDocument::SetText(QString text) {
    NormalizeBreaks(text);
    if (text.size() > qsizetype{MaxLength_}) {
        return false;
    }
    const auto oldLength = static_cast<int>(Text_.size());
    // The mode is chosen for the whole text before its lines are found.
    WrapMode_ =
        HasLongRun(text) ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    Lines_.SetWrapMode(WrapMode_);
    Text_ = std::move(text);
    Reserve(Text_.size() + 1); // room ahead for the first key, not just for what is there
    Lines_.Rebuild(Text_);
    const bool hadUndo = Undo_.CanUndo();
    const bool hadRedo = Undo_.CanRedo();
    Undo_.Clear();
    emit ContentsChange(0, oldLength, static_cast<int>(Text_.size()));
    emit Reset();
    emit textChanged();
    if (hadUndo) {
        emit undoAvailable(false);
    }
    if (hadRedo) {
        emit redoAvailable(false);
    }
    return true;
}

bool TMemoDocument::HasLongRun(QStringView text) {
    // Looks at every LongRun-th character and back from it to the last break: a text that
    // breaks often is done after a few characters in each stretch of LongRun.
    const char16_t* data = text.utf16();
    const qsizetype size = text.size();
    qsizetype breakAt = -1; // the last break known, or -1
    for (qsizetype probe = LongRun - 1; probe < size;) {
        qsizetype back = probe;
        while (back > breakAt && !IsBreakSpace(data[back])) {
            --back;
        }
        if (back == breakAt && probe - breakAt >= LongRun) {
            // No break from the last one up to the probe; the run may go on beyond it.
            return true;
        }
        breakAt = back;
        probe = breakAt + LongRun;
    }
    return false;
}

void TMemoDocument::Replace(int from, int to, const QString& text, TMemoUndo::Kind kind) {
    from = std::clamp(from, 0, static_cast<int>(Text_.size()));
    to = std::clamp(to, from, static_cast<int>(Text_.size()));
    if (from == to && text.isEmpty()) {
        return; // nothing changes, and nothing is there to undo (Ctrl+Delete at the end)
    }
    const bool couldUndo = Undo_.CanUndo();
    const bool couldRedo = Undo_.CanRedo();
    Undo_.Record(from, Text_.mid(from, to - from), text, kind, true);
    Apply(from, to, text);
    if (!couldUndo) {
        emit undoAvailable(true);
    }
    if (couldRedo) {
        emit redoAvailable(false);
    }
}

void TMemoDocument::Apply(int from, int to, const QString& text) {
    const int removed = to - from;
    const auto added = static_cast<int>(text.size());
    Reserve(Text_.size() - removed + added);
    Text_.replace(from, removed, text);
    Lines_.Update(Text_, from, removed, added);
    ChooseWrap(from, removed, added);
    emit ContentsChange(from, removed, added);
    emit textChanged();
}

int TMemoDocument::Undo() {
    if (!Undo_.CanUndo()) {
        return -1;
    }
    const bool couldRedo = Undo_.CanRedo();
    int cursor = -1;
    bool joined = false;
    do {
        TMemoUndo::Step& step = Undo_.Undo();
        joined = step.WithPrevious;
        step.Added = Text_.mid(step.Position, step.AddedLength);
        const QString removed = std::exchange(step.Removed, QString());
        Apply(step.Position, step.Position + step.AddedLength, removed);
        if (cursor < 0) {
            // As Qt leaves it: after what came back of the last step; the steps joined to it
            // move the cursor as any edit before it does.
            cursor = step.Position + step.RemovedLength;
        } else if (cursor >= step.Position + step.AddedLength) {
            cursor += step.RemovedLength - step.AddedLength;
        } else if (cursor > step.Position) {
            cursor = step.Position;
        }
    } while (joined && Undo_.CanUndo());
    if (!Undo_.CanUndo()) {
        emit undoAvailable(false);
    }
    if (!couldRedo) {
        emit redoAvailable(true);
    }
    return cursor;
}

int TMemoDocument::Redo() {
    if (!Undo_.CanRedo()) {
        return -1;
    }
    const bool couldUndo = Undo_.CanUndo();
    int cursor = -1;
    do {
        TMemoUndo::Step& step = Undo_.Redo();
        step.Removed = Text_.mid(step.Position, step.RemovedLength);
        const QString added = std::exchange(step.Added, QString());
        Apply(step.Position, step.Position + step.RemovedLength, added);
        cursor = step.Position + step.AddedLength;
    } while (Undo_.RedoJoins());
    if (!couldUndo) {
        emit undoAvailable(true);
    }
    if (!Undo_.CanRedo()) {
        emit redoAvailable(false);
    }
    return cursor;
}

void TMemoDocument::ChooseWrap(int position, int removed, int added) {
    const bool anywhere = WrapMode_ == QTextOption::WrapAnywhere;
    if (anywhere && removed > 0 && Text_.size() <= LongRun) {
        SetWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere); // too short for a long run
    } else if (!anywhere && added > 0 &&
               (LongRunAround(position) || LongRunAround(position + added))) {
        SetWrapMode(QTextOption::WrapAnywhere); // typing or a small paste joined a long run
    }
}

bool TMemoDocument::LongRunAround(int position) const {
    // Looks at most LongRun characters to each side, so that a keystroke costs little whatever
    // the text holds.
    const auto end = static_cast<int>(Text_.size());
    position = std::min(position, end);
    qsizetype run = 0;
    for (int i = position - 1; i >= 0 && run < LongRun && !IsBreakSpace(Text_[i].unicode()); --i) {
        ++run;
    }
    for (int i = position; i < end && run < LongRun && !IsBreakSpace(Text_[i].unicode()); ++i) {
        ++run;
    }
    return run >= LongRun;
}

void TMemoDocument::SetWrapMode(QTextOption::WrapMode mode) {
    if (WrapMode_ == mode) {
        return;
    }
    WrapMode_ = mode;
    Lines_.SetWrapMode(mode);
    Relayout();
}

void TMemoDocument::SetLayout(const QFont& font, qreal width) {
    if (!(font == Lines_.Font()) || font.letterSpacing() != Lines_.Font().letterSpacing()) {
        Lines_.SetFont(font);
    }
    Lines_.SetWidth(width);
    Relayout();
}

void TMemoDocument::Relayout() {
    emit LayoutAboutToChange();
    Lines_.Rebuild(Text_);
    emit LayoutChanged();
}

} // namespace telquinta
