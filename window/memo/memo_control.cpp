// SPDX-License-Identifier: GPL-3.0-or-later
// The memo's input, as Qt's text views take it: every key, click and drop becomes a move of the
// cursor or an edit of the document, and touches the text around the cursor only.
#include "memo/memo_control.h"

#include "memo/memo_document.h"
#include "memo/memo_moves.h"
#include "memo/memo_view.h"
#include "platform/wait_cursor.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <algorithm>

namespace telquinta {

namespace {

// Qt's test whether a key's text is something to type.
bool IsTypedText(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty()) {
        return false;
    }
    const QChar c = text.at(0);
    if (c.category() == QChar::Other_Format) {
        return true;
    }
    if (event->modifiers() == Qt::ControlModifier ||
        event->modifiers() == (Qt::ShiftModifier | Qt::ControlModifier)) {
        return false;
    }
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse) {
        return true;
    }
    return c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate();
}

// How much text around the cursor an input method is told of.
constexpr int Surroundings = 512;

} // namespace

// The view is the parent, so this control is destroyed with it; every edit of the document reaches
// Follow and every fresh text reaches ResetCursor, which keeps Position_ and Anchor_ valid offsets
// whoever changes the text.
TMemoControl::TMemoControl(TMemoDocument& document, TMemo& view)
    : QObject(&view), Document_(document), View_(view) {
    connect(&document, &TMemoDocument::ContentsChange, this, &TMemoControl::Follow);
    connect(&document, &TMemoDocument::Reset, this, &TMemoControl::ResetCursor);
}

// --- the cursor and the selection ---------------------------------------------------------------

void TMemoControl::Follow(int position, int removed, int added) {
    // Positions behind the change move with it; inside it, to its start.
    const int to = position + removed;
    // Example: 3 characters removed and 1 added at 5, so to is 8. A cursor at 10 moves to 8, one
    // at 8 moves to 6, one at 6 falls inside the removed span and goes to 5, and one at 5 stays.
    const auto follow = [&](int& p) {
        if (p >= to) {
            p += added - removed;
        } else if (p > position) {
            p = position;
        }
    };
    follow(Position_);
    follow(Anchor_);
}

void TMemoControl::ResetCursor() {
    // A text set anew: the cursor at its start; the old one counts as moved from where it was,
    // which may lie beyond the new end.
    const int oldPosition = Position_;
    const int oldAnchor = Anchor_;
    // The desired column and any preedit of the old text are dropped too, since they describe a
    // text that no longer exists.
    Position_ = Anchor_ = 0;
    DesiredX_ = -1;
    Preedit_.clear();
    // Passing the old values lets NotifySelection see the jump to 0 and emit the cursor and
    // selection signals for it.
    NotifySelection(oldPosition, oldAnchor);
}

QString TMemoControl::SelectedText() const {
    return Document_.Mid(SelectionStart(), SelectionEnd() - SelectionStart());
}

void TMemoControl::SetSelection(int anchor, int position) {
    const auto length = static_cast<int>(Document_.Length());
    const int oldPosition = Position_;
    const int oldAnchor = Anchor_;
    // Both ends are clamped into [0, length], so an out-of-range request, say anchor -3 on a 10
    // long text, selects from 0 rather than failing.
    Anchor_ = std::clamp(anchor, 0, length);
    Position_ = std::clamp(position, 0, length);
    // Any explicit selection ends a run of vertical moves, so the next Up or Down measures its
    // column anew.
    DesiredX_ = -1;
    NotifySelection(oldPosition, oldAnchor);
}

void TMemoControl::MoveCursor(int position, bool keepAnchor) {
    const int oldPosition = Position_;
    const int oldAnchor = Anchor_;
    Position_ = std::clamp(position, 0, static_cast<int>(Document_.Length()));
    // Without keepAnchor the selection collapses onto the cursor; with it, as for Shift moves, the
    // anchor stays and the selection grows or shrinks.
    if (!keepAnchor) {
        Anchor_ = Position_;
    }
    NotifySelection(oldPosition, oldAnchor);
    View_.ensureCursorVisible();
}

void TMemoControl::NotifySelection(int oldPosition, int oldAnchor) {
    // The selection counts as moved only if there was or is a selection and its bounds differ, so
    // a plain caret move emits cursorPositionChanged but not selectionChanged.
    const bool hadSelection = oldPosition != oldAnchor;
    const bool selectionMoved =
        (hadSelection || HasSelection()) && (std::min(oldPosition, oldAnchor) != SelectionStart() ||
                                             std::max(oldPosition, oldAnchor) != SelectionEnd());
    if (selectionMoved || oldPosition != Position_) {
        View_.viewport()->update();
    }
    if (oldPosition != Position_) {
        View_.RestartCaret();
        AnnounceCursor();
        emit cursorPositionChanged();
    }
    if (selectionMoved) {
        AnnounceSelection();
        emit selectionChanged();
    }
    // copyAvailable fires only when a selection appears or vanishes, not while it merely changes
    // size.
    if (hadSelection != HasSelection()) {
        emit copyAvailable(HasSelection());
    }
    // Called on every change so an input method always learns the current caret rectangle and
    // surroundings.
    View_.updateMicroFocus();
}

void TMemoControl::AnnounceCursor() {
    // Building and sending the events is skipped when no assistive technology is listening.
    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent event(&View_, Position_);
        QAccessible::updateAccessibility(&event);
    }
}

void TMemoControl::AnnounceSelection() {
    if (QAccessible::isActive()) {
        QAccessibleTextSelectionEvent event(&View_, SelectionStart(), SelectionEnd());
        event.setCursorPosition(Position_);
        QAccessible::updateAccessibility(&event);
    }
}

void TMemoControl::SelectAll() {
    SetSelection(0, static_cast<int>(Document_.Length()));
    // On platforms with a primary selection, selecting all also offers the text there.
    SetPrimarySelection();
}

// --- edits ---------------------------------------------------------------------------------------

void TMemoControl::Replace(int from, int to, const QString& text, TMemoUndo::Kind kind) {
    const auto length = static_cast<int>(Document_.Length());
    from = std::clamp(from, 0, length);
    // Clamping to against from turns a reversed range into an empty one: from 7, to 3 becomes [7,
    // 7), a pure insertion.
    to = std::clamp(to, from, length);
    if (from == to && text.isEmpty()) {
        return; // nothing changes, and the cursor stays
    }
    const int oldPosition = Position_;
    const int oldAnchor = Anchor_;
    Document_.Replace(from, to, text, kind);
    // After any edit the cursor sits just past the inserted text with no selection: replacing [2,
    // 5) by "ab" leaves it at 4.
    Position_ = Anchor_ = from + static_cast<int>(text.size());
    DesiredX_ = -1;
    NotifySelection(oldPosition, oldAnchor);
    View_.ensureCursorVisible();
}

bool TMemoControl::InsertText(const QString& source, TMemoUndo::Kind kind) {
    QString text = source;
    // Breaks are normalized before Fits, so the length checked against the limit is the length
    // that will actually be inserted.
    TMemoDocument::NormalizeBreaks(text);
    // A text that would overflow the document's limit is refused whole with a beep; nothing is
    // inserted and false tells the caller.
    if (!Document_.Fits(SelectionStart(), SelectionEnd(), text.size())) {
        QApplication::beep();
        return false;
    }
    if (text.size() > TMemoDocument::LongRun && TMemoDocument::HasLongRun(text)) {
        Document_.SetWrapMode(QTextOption::WrapAnywhere); // before the lines are found for it
    }
    Replace(SelectionStart(), SelectionEnd(), text, kind);
    return true;
}

void TMemoControl::Undo() {
    Step(&TMemoDocument::Undo);
}

void TMemoControl::Redo() {
    Step(&TMemoDocument::Redo);
}

void TMemoControl::Step(int (TMemoDocument::*step)()) {
    const int oldPosition = Position_;
    const int oldAnchor = Anchor_;
    // The document's Undo or Redo returns where the cursor belongs after the step, or a negative
    // value when there is nothing to undo or redo, in which case the cursor and selection stay as
    // they were.
    const int cursor = (Document_.*step)();
    if (cursor < 0) {
        return;
    }
    Position_ = Anchor_ = cursor;
    DesiredX_ = -1;
    NotifySelection(oldPosition, oldAnchor);
    View_.ensureCursorVisible();
}

// --- keys ----------------------------------------------------------------------------------------

int TMemoControl::LineMove(int position, int lines) {
    const TMemoLines& all = Document_.Lines();
    const qsizetype line = all.LineOf(position);
    // The column is measured only on the first of a run of vertical moves; later moves reuse it,
    // so passing a short line does not pull the cursor left for good.
    if (DesiredX_ < 0) {
        DesiredX_ = View_.XOf(line, position);
    }
    const qsizetype target = line + lines;
    // Moving past the first line lands at the text's start and past the last line at its end,
    // rather than being refused.
    if (target < 0) {
        return 0;
    }
    if (target >= all.Count()) {
        return static_cast<int>(Document_.Length());
    }
    return View_.PositionAtLine(target, DesiredX_);
}

bool TMemoControl::HandleMovement(QKeyEvent* event) {
    struct Move {
        QKeySequence::StandardKey Key;
        bool Select;
        int Kind; // the movement, below
    };
    enum { Right, Left, WordRight, WordLeft, Home, End, Start, Finish, Down, Up, PageDown, PageUp };
    static const Move moves[] = {
        {QKeySequence::MoveToNextChar, false, Right},
        {QKeySequence::MoveToPreviousChar, false, Left},
        {QKeySequence::SelectNextChar, true, Right},
        {QKeySequence::SelectPreviousChar, true, Left},
        {QKeySequence::SelectNextWord, true, WordRight},
        {QKeySequence::SelectPreviousWord, true, WordLeft},
        {QKeySequence::SelectStartOfLine, true, Home},
        {QKeySequence::SelectEndOfLine, true, End},
        {QKeySequence::SelectStartOfDocument, true, Start},
        {QKeySequence::SelectEndOfDocument, true, Finish},
        {QKeySequence::SelectPreviousLine, true, Up},
        {QKeySequence::SelectNextLine, true, Down},
        {QKeySequence::MoveToNextWord, false, WordRight},
        {QKeySequence::MoveToPreviousWord, false, WordLeft},
        {QKeySequence::MoveToNextLine, false, Down},
        {QKeySequence::MoveToPreviousLine, false, Up},
        {QKeySequence::MoveToStartOfLine, false, Home},
        {QKeySequence::MoveToEndOfLine, false, End},
        {QKeySequence::MoveToStartOfDocument, false, Start},
        {QKeySequence::MoveToEndOfDocument, false, Finish},
        {QKeySequence::MoveToNextPage, false, PageDown},
        {QKeySequence::MoveToPreviousPage, false, PageUp},
        {QKeySequence::SelectNextPage, true, PageDown},
        {QKeySequence::SelectPreviousPage, true, PageUp},
    };
    const Move* move = nullptr;
    // The first matching entry wins, so the table's order decides when a key event matches more
    // than one standard key.
    for (const Move& candidate : moves) {
        if (event->matches(candidate.Key)) {
            move = &candidate;
            break;
        }
    }
    if (move == nullptr) {
        return false;
    }
    const QStringView text = Document_.TextView();
    const TMemoLines& lines = Document_.Lines();
    int target = Position_;
    bool vertical = false;
    int kind = move->Kind;
    // In a right-to-left paragraph Qt's cursor moves logically the other way: Right goes back.
    if (lines.MovesRightToLeft(lines.LineOf(Position_))) {
        // Indexed by kind, as Right is 0 through WordLeft 3: Right becomes Left and WordLeft
        // becomes WordRight; vertical and line moves are untouched.
        constexpr int swapped[] = {Left, Right, WordLeft, WordRight};
        if (kind <= WordLeft) {
            kind = swapped[kind];
        }
    }
    switch (kind) {
    case Right:
        // A selection collapses to its end first, as in Qt.
        target =
            HasSelection() && !move->Select ? SelectionEnd() : memo::NextCharacter(text, Position_);
        break;
    case Left:
        target = HasSelection() && !move->Select ? SelectionStart()
                                                 : memo::PreviousCharacter(text, Position_);
        break;
    case WordRight:
        target = memo::NextWord(text, Position_);
        break;
    case WordLeft:
        target = memo::PreviousWord(text, Position_);
        break;
    case Home:
        // Home goes to the start of the laid-out line that holds the cursor, not of the whole
        // paragraph.
        target = static_cast<int>(lines.Start(lines.LineOf(Position_)));
        break;
    case End:
        target = memo::LineEnd(text, lines, Position_);
        break;
    case Start:
        target = 0;
        break;
    case Finish:
        target = static_cast<int>(text.size());
        break;
    case Down:
    case Up: {
        // Beyond the first or last line nothing moves, the selection included; a selection
        // grows to the text's start or end, as in Qt.
        const qsizetype line = lines.LineOf(Position_) + (kind == Down ? 1 : -1);
        if (line < 0 || line >= lines.Count()) {
            if (move->Select) {
                // Example: Shift+Down on the last line moves the cursor to the text's end with the
                // anchor kept; a plain Down there does nothing at all.
                MoveCursor(line < 0 ? 0 : static_cast<int>(text.size()), true);
                SetPrimarySelection();
            }
            return true;
        }
        vertical = true;
        target = LineMove(Position_, kind == Down ? 1 : -1);
        break;
    }
    case PageDown:
    case PageUp: {
        vertical = true;
        const int visible = View_.VisibleLines();
        const int count = kind == PageDown ? visible : -visible;
        target = LineMove(Position_, count);
        // The view scrolls by the same number of lines the cursor moved, so the cursor keeps its
        // place on screen.
        View_.ScrollToLine(View_.FirstVisibleLine() + count);
        break;
    }
    default:
        break;
    }
    // MoveCursor leaves DesiredX_ alone, so it is restored explicitly: vertical moves keep the
    // measured column for the next one, every other move sets it to -1.
    const qreal keep = vertical ? DesiredX_ : -1;
    MoveCursor(target, move->Select);
    DesiredX_ = keep;
    if (move->Select) {
        SetPrimarySelection();
    }
    return true;
}

void TMemoControl::KeyPress(QKeyEvent* event) {
    // Select all, copy and cursor moves change no text, so they are handled before the read-only
    // check and still work in a read-only memo.
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        Copy();
        event->accept();
        return;
    }
    if (HandleMovement(event)) {
        event->accept();
        return;
    }
    if (ReadOnly_) {
        event->ignore();
        return;
    }
    const QStringView text = Document_.TextView();
    const int position = Position_;
    // Only Shift may accompany Backspace here; with no selection it erases back to ErasedFrom's
    // position, so the undo kind Erasing lets a run of backspaces become one step.
    if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) {
        if (HasSelection()) {
            Replace(SelectionStart(), SelectionEnd(), QString(), TMemoUndo::Kind::Separate);
        } else if (position > 0) {
            Replace(memo::ErasedFrom(text, position), position, QString(),
                    TMemoUndo::Kind::Erasing);
        }
    } else if (event->matches(QKeySequence::InsertParagraphSeparator) ||
               event->matches(QKeySequence::InsertLineSeparator)) {
        InsertText(QStringLiteral("\n"));
    } else if (event->matches(QKeySequence::Undo)) {
        Undo();
    } else if (event->matches(QKeySequence::Redo)) {
        Redo();
    } else if (event->matches(QKeySequence::Cut)) {
        Cut();
    } else if (event->matches(QKeySequence::Paste)) {
        Paste();
    } else if (event->matches(QKeySequence::Delete)) {
        if (HasSelection()) {
            Replace(SelectionStart(), SelectionEnd(), QString(), TMemoUndo::Kind::Separate);
        } else if (position < text.size()) {
            Replace(position, memo::NextCharacter(text, position), QString(),
                    TMemoUndo::Kind::Deleting);
        }
    } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
        // With a selection, this and the next branch delete just the selection; otherwise they
        // delete from the cursor to the next or previous word boundary.
        Replace(SelectionStart(), HasSelection() ? SelectionEnd() : memo::NextWord(text, position),
                QString(), TMemoUndo::Kind::Separate);
    } else if (event->matches(QKeySequence::DeleteStartOfWord)) {
        Replace(HasSelection() ? SelectionStart() : memo::PreviousWord(text, position),
                SelectionEnd(), QString(), TMemoUndo::Kind::Separate);
    } else if (event->matches(QKeySequence::DeleteEndOfLine)) {
        const int lineEnd = memo::LineEnd(text, Document_.Lines(), position);
        // At a line's end the line-end deletion removes the next character instead, joining the
        // following line to this one.
        const int end = position == lineEnd ? memo::NextCharacter(text, position) : lineEnd;
        Replace(position, end, QString(), TMemoUndo::Kind::Separate);
    } else if (IsTypedText(event) || (event->text() == u"\t" &&
                                      (!TabChangesFocus_ || (event->key() != Qt::Key_Tab &&
                                                             event->key() != Qt::Key_Backtab)))) {
        // A tab that comes as text, not by the Tab key, is typed as Qt's view types it.
        InsertText(event->text(),
                   HasSelection() ? TMemoUndo::Kind::Separate : TMemoUndo::Kind::Typing);
    } else {
        event->ignore();
        return;
    }
    event->accept();
}

bool TMemoControl::TakesShortcut(const QKeyEvent* key) const {
    // True for keys the memo handles itself, so they are not taken as shortcuts by the window:
    // copy and select all always, editing keys unless read-only, and any unmodified or shifted key
    // below Key_Escape, Qt's range of character keys.
    return key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll) ||
           (!ReadOnly_ &&
            (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut) ||
             key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
             key->matches(QKeySequence::Delete) || key->matches(QKeySequence::Backspace))) ||
           ((key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::ShiftModifier ||
             key->modifiers() == Qt::KeypadModifier) &&
            key->key() < Qt::Key_Escape);
}

// --- the clipboard -------------------------------------------------------------------------------

QMimeData* TMemoControl::CreateMimeDataFromSelection() const {
    auto* data = new QMimeData;
    data->setText(SelectedText());
    return data;
}

bool TMemoControl::CanInsertFromMimeData(const QMimeData* source) const {
    // An empty text inserts nothing, so it never takes the place of a selection.
    return source != nullptr && source->hasText() && !source->text().isEmpty();
}

void TMemoControl::InsertFromMimeData(const QMimeData* source) {
    // The test goes through the view rather than CanInsertFromMimeData directly, so whatever the
    // view decides governs pasting and dropping alike.
    if (!View_.canInsertFromMimeData(source) || ReadOnly_) {
        return;
    }
    const WaitCursor wait;
    InsertText(source->text());
}

void TMemoControl::Copy() {
    if (HasSelection()) {
        // The clipboard takes ownership of the new mime data; with no selection the clipboard is
        // left as it was.
        QGuiApplication::clipboard()->setMimeData(View_.createMimeDataFromSelection());
    }
}

void TMemoControl::Cut() {
    if (HasSelection() && !ReadOnly_) {
        Copy();
        // Copy runs before the deletion, while the selection still holds the text.
        Replace(SelectionStart(), SelectionEnd(), QString(), TMemoUndo::Kind::Separate);
    }
}

void TMemoControl::Paste() {
    View_.insertFromMimeData(QGuiApplication::clipboard()->mimeData());
}

void TMemoControl::SetPrimarySelection() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Only some platforms support this extra selection clipboard; on the others this does nothing.
    if (HasSelection() && clipboard->supportsSelection()) {
        clipboard->setMimeData(View_.createMimeDataFromSelection(), QClipboard::Selection);
    }
}

// --- the context menu ----------------------------------------------------------------------------

QMenu* TMemoControl::CreateContextMenu(QWidget* parent) {
    // Qt's own entries and their German translations, as its text views offer them.
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    const auto entry = [&](const char* name, const char* text, const QKeySequence& keys,
                           bool enabled, auto slot) {
        // Translating in the QWidgetTextControl context picks up the translations Qt already ships
        // for its own text views.
        QAction* action = menu->addAction(QCoreApplication::translate("QWidgetTextControl", text));
        action->setObjectName(QString::fromLatin1(name)); // as Qt names them
        action->setShortcut(keys);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    const bool editable = !ReadOnly_;
    if (editable) {
        entry("edit-undo", "&Undo", QKeySequence::Undo, Document_.CanUndo(), &TMemoControl::Undo);
        entry("edit-redo", "&Redo", QKeySequence::Redo, Document_.CanRedo(), &TMemoControl::Redo);
        menu->addSeparator();
        entry("edit-cut", "Cu&t", QKeySequence::Cut, HasSelection(), &TMemoControl::Cut);
    }
    entry("edit-copy", "&Copy", QKeySequence::Copy, HasSelection(), &TMemoControl::Copy);
    if (editable) {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        entry("edit-paste", "&Paste", QKeySequence::Paste, View_.canInsertFromMimeData(data),
              &TMemoControl::Paste);
        // Delete has no shortcut of its own in this menu, and removes the selection like the
        // Delete key does.
        entry("edit-delete", "Delete", QKeySequence(), HasSelection(), [this] {
            Replace(SelectionStart(), SelectionEnd(), QString(), TMemoUndo::Kind::Separate);
        });
    }
    menu->addSeparator();
    // Select All is disabled on an empty text, where there is nothing to select.
    entry("select-all", "Select All", QKeySequence::SelectAll, Document_.Length() > 0,
          &TMemoControl::SelectAll);
    return menu;
}

void TMemoControl::ContextMenu(QContextMenuEvent* event) {
    QMenu* menu = View_.createStandardContextMenu();
    // popup does not block, so the menu frees itself once closed instead of being deleted here.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// --- input methods -------------------------------------------------------------------------------

void TMemoControl::InputMethod(QInputMethodEvent* event) {
    if (ReadOnly_) {
        event->ignore();
        return;
    }
    // Remembered before the preedit is replaced, so a composition that just ended still triggers a
    // repaint to erase it.
    const bool composing = !Preedit_.isEmpty();
    const auto length = static_cast<int>(Document_.Length());
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        // replacementStart is relative to the cursor: with the cursor at 10, start -2 and length 2
        // give the range [8, 10), clamped into the text.
        const int from = std::clamp(Position_ + event->replacementStart(), 0, length);
        const int to = std::clamp(from + event->replacementLength(), from, length);
        // A replacement range becomes the selection; a commit with no range but an existing
        // selection keeps that selection so the commit types over it.
        if (event->replacementLength() > 0 || HasSelection()) {
            SetSelection(HasSelection() && event->replacementLength() == 0 ? Anchor_ : from,
                         HasSelection() && event->replacementLength() == 0 ? Position_ : to);
        }
        Preedit_.clear();
        // With no commit text, a non-empty replacement range is simply deleted.
        if (!event->commitString().isEmpty()) {
            // A step of its own, as Qt's view makes it; typing after it joins it.
            InsertText(event->commitString());
        } else if (HasSelection()) {
            Replace(SelectionStart(), SelectionEnd(), QString(), TMemoUndo::Kind::Separate);
        }
    }
    Preedit_ = event->preeditString();
    // The preedit cursor defaults to the end of the preedit string unless a Cursor attribute
    // places it.
    PreeditCursor_ = static_cast<int>(Preedit_.size());
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            PreeditCursor_ = attribute.start;
        } else if (attribute.type == QInputMethodEvent::Selection && Preedit_.isEmpty()) {
            SetSelection(attribute.start, attribute.start + attribute.length);
        }
    }
    if (composing || !Preedit_.isEmpty()) {
        View_.viewport()->update();
        View_.RestartCaret();
    }
    View_.updateMicroFocus();
    event->accept();
}

QVariant TMemoControl::InputMethodQuery(Qt::InputMethodQuery query) const {
    // Only a window of text around the cursor: an input method needs the surroundings of the
    // cursor, never the whole of a long text.
    const int from = std::max(0, Position_ - Surroundings);
    const int to = std::min(static_cast<int>(Document_.Length()), Position_ + Surroundings);
    switch (query) {
    case Qt::ImEnabled:
        return !ReadOnly_ && View_.isEnabled();
    case Qt::ImCursorRectangle:
        return View_.CaretRect();
    case Qt::ImFont:
        return Document_.Lines().Font();
    case Qt::ImCursorPosition:
        return Position_ - from;
    case Qt::ImAnchorPosition:
        // The anchor is clamped into the window so it is always a valid index into the surrounding
        // text reported below.
        return std::clamp(Anchor_, from, to) - from;
    case Qt::ImSurroundingText:
        return Document_.Mid(from, to - from);
    case Qt::ImCurrentSelection:
        // Only the part of the selection inside the window is reported, and the length is floored
        // at 0 when the two do not overlap.
        return Document_.Mid(
            std::max(SelectionStart(), from),
            std::max(0, std::min(SelectionEnd(), to) - std::max(SelectionStart(), from)));
    case Qt::ImTextBeforeCursor:
        return Document_.Mid(from, Position_ - from);
    case Qt::ImTextAfterCursor:
        return Document_.Mid(Position_, to - Position_);
    case Qt::ImMaximumTextLength:
        return Document_.MaxLength();
    case Qt::ImHints:
        return static_cast<int>(Qt::ImhMultiLine);
    case Qt::ImReadOnly:
        return ReadOnly_;
    case Qt::ImAbsolutePosition:
        // The only position reported against the whole text rather than the window.
        return Position_;
    default:
        return {};
    }
}

} // namespace telquinta
