// SPDX-License-Identifier: GPL-3.0-or-later
// The memo's input from the pointer, as Qt's text views take it: a click places the cursor, a
// double click takes a word and a triple click a paragraph, a drag selects (scrolling beyond the
// edges) or moves the selection, a middle click pastes the X11 selection, and a drop inserts.
#include "memo/memo_control.h"
#include "memo/memo_document.h"
#include "memo/memo_moves.h"
#include "memo/memo_view.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>

namespace telquinta {

// --- the mouse -----------------------------------------------------------------------------------

void TMemoControl::SelectParagraph(int position, bool extend) {
    // The paragraph with its line break, as a triple click takes it.
    const QStringView text = Document_.TextView();
    const int start = memo::ParagraphStart(text, position);
    const int end = std::min(memo::ParagraphEnd(text, position) + 1, static_cast<int>(text.size()));
    if (!extend) {
        SetSelection(start, end);
        SelectOrigin_ = start;
        SelectOriginEnd_ = end;
    } else if (start < SelectOrigin_) {
        SetSelection(SelectOriginEnd_, start);
    } else {
        SetSelection(SelectOrigin_, end);
    }
}

void TMemoControl::MousePress(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const int position = View_.PositionAt(point);
    if (event->button() == Qt::MiddleButton) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard->supportsSelection() && !ReadOnly_) {
            MoveCursor(position, false);
            View_.insertFromMimeData(clipboard->mimeData(QClipboard::Selection));
        }
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    PressPoint_ = point;
    if (TripleClick_.isActive() &&
        (point - DoubleClickPoint_).manhattanLength() < QApplication::startDragDistance()) {
        TripleClick_.stop();
        SelectParagraph(position, false);
        Selecting_ = Unit::Line;
        Extending_ = Unit::Line;
        return;
    }
    if (HasSelection() && !(event->modifiers() & Qt::ShiftModifier) &&
        position >= SelectionStart() && position < SelectionEnd()) {
        MayDrag_ = true; // a drag of the selection, or a click that places the cursor
        return;
    }
    if ((event->modifiers() & Qt::ShiftModifier) && Extending_ != Unit::Character) {
        // After a double or triple click, Shift+click extends by words or lines, as in Qt.
        Selecting_ = Extending_;
        ExtendSelection(point);
        return;
    }
    MoveCursor(position, (event->modifiers() & Qt::ShiftModifier) != 0);
    Selecting_ = Unit::Character;
    Extending_ = Unit::Character;
    SelectOrigin_ = SelectOriginEnd_ = Anchor_;
    DesiredX_ = -1;
}

void TMemoControl::MouseDoubleClick(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint point = event->position().toPoint();
    const int position = View_.PositionAt(point);
    MayDrag_ = false;
    // The word under the pointer as Qt's view finds it: a punctuation mark alone, the word
    // before a space.
    const QStringView text = Document_.TextView();
    const TMemoLines& lines = Document_.Lines();
    const qsizetype line = lines.LineOf(position);
    int start = position;
    int end = position;
    if (lines.End(text, line) > lines.Start(line)) {
        start = memo::WordStart(text, position);
        end = memo::WordEnd(text, start);
    }
    SetSelection(start, end);
    Selecting_ = Unit::Word;
    Extending_ = Unit::Word;
    SelectOrigin_ = start;
    SelectOriginEnd_ = end;
    DoubleClickPoint_ = point;
    TripleClick_.start(QApplication::doubleClickInterval(), this);
    SetPrimarySelection();
}

void TMemoControl::ExtendByWords(int position, qreal x) {
    // As Qt's view: within the word first chosen that word; elsewhere the selection reaches the
    // start or the end of the word under the pointer, whichever is nearer, but only once the
    // pointer is over that word.
    if (position >= SelectOrigin_ && position <= SelectOriginEnd_) {
        SetSelection(SelectOrigin_, SelectOriginEnd_);
        return;
    }
    const QStringView text = Document_.TextView();
    const TMemoLines& lines = Document_.Lines();
    const int start = memo::WordStart(text, position);
    const int end = memo::WordEnd(text, start);
    const qsizetype line = lines.LineOf(start);
    if (end == start || lines.LineOf(end) != line) {
        return;
    }
    const qreal left = View_.LineOrigin(line).x();
    const qreal startX = left + View_.XOf(line, start);
    const qreal endX = left + View_.XOf(line, end);
    if (x < startX || x > endX) {
        return;
    }
    const int anchor = position < SelectOriginEnd_ ? SelectOriginEnd_ : SelectOrigin_;
    SetSelection(anchor, x - startX < endX - x ? start : end);
}

void TMemoControl::ExtendSelection(QPoint point) {
    const int position = View_.PositionAt(point);
    switch (Selecting_) {
    case Unit::Character:
        MoveCursor(position, true);
        break;
    case Unit::Word:
        ExtendByWords(position, point.x());
        break;
    case Unit::Line:
        SelectParagraph(position, true);
        break;
    case Unit::None:
        break;
    }
}

void TMemoControl::MouseMove(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    LastMouse_ = point;
    if (MayDrag_ && (event->buttons() & Qt::LeftButton)) {
        if ((point - PressPoint_).manhattanLength() >= QApplication::startDragDistance()) {
            MayDrag_ = false;
            StartDrag();
        }
        return;
    }
    if (Selecting_ == Unit::None || !(event->buttons() & Qt::LeftButton)) {
        return;
    }
    // Beyond the top or bottom edge the view scrolls while the button is held.
    if (point.y() < 0 || point.y() > View_.viewport()->height()) {
        if (!AutoScroll_.isActive()) {
            AutoScroll_.start(AutoScrollInterval(), this);
        }
    } else {
        AutoScroll_.stop();
    }
    ExtendSelection(point);
}

void TMemoControl::AutoScroll() {
    if (Selecting_ == Unit::None) {
        AutoScroll_.stop();
        return;
    }
    const int step = LastMouse_.y() < 0 ? -1 : 1;
    View_.ScrollToLine(View_.FirstVisibleLine() + step);
    AutoScroll_.start(AutoScrollInterval(), this);
    ExtendSelection(
        QPoint(LastMouse_.x(), std::clamp(LastMouse_.y(), 0, View_.viewport()->height())));
}

int TMemoControl::AutoScrollInterval() const {
    // A line every tenth of a second just beyond the edge, faster the farther the pointer is,
    // with the square of the distance, as Qt's view scrolls.
    const int height = View_.viewport()->height();
    const int beyond = LastMouse_.y() < 0 ? -LastMouse_.y() : LastMouse_.y() - height;
    const int distance = std::max(7, beyond);
    return std::max(1, 4900 / (distance * distance));
}

void TMemoControl::MouseRelease(QMouseEvent* event) {
    AutoScroll_.stop();
    if (MayDrag_ && event->button() == Qt::LeftButton) {
        MayDrag_ = false;
        Extending_ = Unit::Character;
        MoveCursor(View_.PositionAt(event->position().toPoint()), false);
    }
    if (Selecting_ != Unit::None) {
        Selecting_ = Unit::None;
        SetPrimarySelection();
    }
}

void TMemoControl::timerEvent(QTimerEvent* event) {
    if (event->timerId() == AutoScroll_.timerId()) {
        AutoScroll();
    } else if (event->timerId() == TripleClick_.timerId()) {
        TripleClick_.stop();
    } else {
        QObject::timerEvent(event);
    }
}

// --- drag and drop -------------------------------------------------------------------------------

void TMemoControl::StartDrag() {
    auto* drag = new QDrag(&View_);
    drag->setMimeData(View_.createMimeDataFromSelection());
    const int start = SelectionStart();
    const int end = SelectionEnd();
    const Qt::DropActions actions = ReadOnly_ ? Qt::CopyAction : Qt::MoveAction | Qt::CopyAction;
    DropMoved_ = false;
    const Qt::DropAction action = drag->exec(actions, Qt::MoveAction);
    // Moved elsewhere: the text leaves here; moved within the memo, the drop did it all.
    if (action == Qt::MoveAction && !DropMoved_ && drag->target() != View_.viewport() &&
        !ReadOnly_) {
        Replace(start, end, QString(), TMemoUndo::Kind::Separate);
    }
}

void TMemoControl::DragEnter(QDragEnterEvent* event) {
    if (ReadOnly_ || !View_.canInsertFromMimeData(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void TMemoControl::DragMove(QDragMoveEvent* event) {
    if (ReadOnly_ || !View_.canInsertFromMimeData(event->mimeData())) {
        event->ignore();
        return;
    }
    DropPosition_ = View_.PositionAt(event->position().toPoint());
    View_.viewport()->update();
    event->acceptProposedAction();
}

void TMemoControl::DragLeave(QDragLeaveEvent* /*event*/) {
    DropPosition_ = -1;
    View_.viewport()->update();
}

void TMemoControl::Drop(QDropEvent* event) {
    DropPosition_ = -1;
    View_.viewport()->update();
    if (ReadOnly_ || !View_.canInsertFromMimeData(event->mimeData())) {
        event->ignore();
        return;
    }
    int position = View_.PositionAt(event->position().toPoint());
    const bool own = event->source() == &View_;
    if (own && position >= SelectionStart() && position <= SelectionEnd()) {
        // Onto itself: nothing moves, and the cursor stands at the drop without a selection,
        // so that the next key replaces nothing.
        DropMoved_ = true;
        MoveCursor(position, false);
        event->acceptProposedAction();
        return;
    }
    const bool move = own && event->dropAction() == Qt::MoveAction;
    if (move) {
        // Moved within the memo: out of its place, then in at the drop, one step to undo.
        const int start = SelectionStart();
        const int end = SelectionEnd();
        Replace(start, end, QString(), TMemoUndo::Kind::Separate);
        if (position > end) {
            position -= end - start;
        }
        DropMoved_ = true;
    }
    MoveCursor(position, false);
    const std::size_t steps = Document_.UndoStack().Count();
    View_.insertFromMimeData(event->mimeData());
    if (move && Document_.UndoStack().Count() > steps) {
        Document_.JoinLastSteps();
    }
    event->acceptProposedAction();
}

} // namespace telquinta
