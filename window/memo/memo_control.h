// SPDX-License-Identifier: GPL-3.0-or-later
// The memo's input: the cursor and the selection, and what the keys, the mouse, drag and drop,
// input methods, the clipboard and the context menu do to the document. It works on the
// document and asks its view where things are on the screen; it draws nothing.
#pragma once

#include "memo/memo_undo.h"

#include <QBasicTimer>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QVariant>

class QContextMenuEvent;
class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMenu;
class QMimeData;
class QMouseEvent;

namespace telquinta {

class TMemo;
class TMemoDocument;

class TMemoControl : public QObject {
    Q_OBJECT

public:
    TMemoControl(TMemoDocument& document, TMemo& view);

    // The cursor at Position, the selection from Anchor to it.
    int Position() const { return Position_; }
    int Anchor() const { return Anchor_; }
    int SelectionStart() const { return std::min(Position_, Anchor_); }
    int SelectionEnd() const { return std::max(Position_, Anchor_); }
    bool HasSelection() const { return Position_ != Anchor_; }
    QString SelectedText() const;
    void SetSelection(int anchor, int position);
    // The characters from..to replaced as the user's edit of that kind; the cursor ends after
    // the new text, in view.
    void Replace(int from, int to, const QString& text, TMemoUndo::Kind kind);
    // Puts text in place of the selection as a paste does: refused with a beep, and false,
    // where it would make the text longer than the document's MaxLength.
    bool InsertText(const QString& text, TMemoUndo::Kind kind = TMemoUndo::Kind::Separate);

    bool ReadOnly() const { return ReadOnly_; }
    void SetReadOnly(bool readOnly) { ReadOnly_ = readOnly; }
    bool TabChangesFocus() const { return TabChangesFocus_; }
    void SetTabChangesFocus(bool changes) { TabChangesFocus_ = changes; }

    // An input method's composition, shown at the cursor and not yet part of the text.
    const QString& Preedit() const { return Preedit_; }
    int PreeditCursor() const { return PreeditCursor_; }
    // Where a dragged text would go in, or -1.
    int DropPosition() const { return DropPosition_; }

    void Undo();
    void Redo();
    void Cut();
    void Copy();
    void Paste();
    void SelectAll();
    QMenu* CreateContextMenu(QWidget* parent);
    bool CanInsertFromMimeData(const QMimeData* source) const;
    void InsertFromMimeData(const QMimeData* source);
    QMimeData* CreateMimeDataFromSelection() const;

    // The view's events, handed on.
    void KeyPress(QKeyEvent* event);
    // Whether a key is the memo's own rather than a shortcut of the window.
    bool TakesShortcut(const QKeyEvent* event) const;
    void InputMethod(QInputMethodEvent* event);
    QVariant InputMethodQuery(Qt::InputMethodQuery query) const;
    void MousePress(QMouseEvent* event);
    void MouseMove(QMouseEvent* event);
    void MouseRelease(QMouseEvent* event);
    void MouseDoubleClick(QMouseEvent* event);
    void ContextMenu(QContextMenuEvent* event);
    void DragEnter(QDragEnterEvent* event);
    void DragMove(QDragMoveEvent* event);
    void DragLeave(QDragLeaveEvent* event);
    void Drop(QDropEvent* event);

signals:
    void cursorPositionChanged();
    void selectionChanged();
    void copyAvailable(bool available);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void Follow(int position, int removed, int added);
    void ResetCursor();
    // Undo or redo, the cursor where the document says.
    void Step(int (TMemoDocument::*step)());
    void MoveCursor(int position, bool keepAnchor);
    void NotifySelection(int oldPosition, int oldAnchor);
    void AnnounceCursor();
    void AnnounceSelection();
    bool HandleMovement(QKeyEvent* event);
    int LineMove(int position, int lines);
    void ExtendSelection(QPoint point);
    void ExtendByWords(int position, qreal x);
    void SelectParagraph(int position, bool extend);
    void SetPrimarySelection();
    void StartDrag();
    void AutoScroll();
    int AutoScrollInterval() const;

    TMemoDocument& Document_;
    TMemo& View_;
    int Position_ = 0;
    int Anchor_ = 0;
    qreal DesiredX_ = -1; // where Up and Down aim, as Qt keeps it
    bool ReadOnly_ = false;
    bool TabChangesFocus_ = true;
    // The mouse: selecting by characters, words (double click) or lines (triple click).
    enum class Unit { None, Character, Word, Line };
    Unit Selecting_ = Unit::None;
    // What Shift+click extends by: words after a double click, lines after a triple click.
    Unit Extending_ = Unit::Character;
    int SelectOrigin_ = 0;
    int SelectOriginEnd_ = 0;
    QPoint PressPoint_;
    bool MayDrag_ = false;
    QBasicTimer TripleClick_;
    QPoint DoubleClickPoint_;
    QBasicTimer AutoScroll_;
    QPoint LastMouse_;
    int DropPosition_ = -1;
    bool DropMoved_ = false;
    QString Preedit_;
    int PreeditCursor_ = 0;
};

} // namespace telquinta
