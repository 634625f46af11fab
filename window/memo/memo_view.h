// SPDX-License-Identifier: GPL-3.0-or-later
// The memo: a multi-line text view with a vertical scroll bar and word wrap at the view's width,
// read and written as one whole text, holding at most MaxLength characters.
//
// The text, its lines and its undo history are the document's; the keys, the mouse and the
// clipboard the control's; the view paints the lines in view, scrolls and shows the cursor and
// the character grid. Editing, the mouse, the clipboard, undo, the context menu and input methods
// work as in Qt's own text views. The methods below that only hand on to the document or the
// control are what the program's windows and Qt's conventions ask of a text view.
#pragma once

#include "memo/memo_control.h"
#include "memo/memo_document.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QPlainTextEdit>
#include <QPoint>
#include <QString>
#include <QStringView>
#include <QTextOption>
#include <memory>

class QMenu;
class QMimeData;
class QTextLayout;

namespace telquinta {

class TMemo : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    // The character grid: each character advances CharacterAdvance pixels, lines lie LineHeight
    // pixels apart, and the first character's top-left corner is at TextOrigin in the memo; 0
    // keeps the font's own advance or spacing.
    Q_PROPERTY(double CharacterAdvance READ CharacterAdvance WRITE setCharacterAdvance)
    Q_PROPERTY(int LineHeight READ LineHeight WRITE setLineHeight)
    Q_PROPERTY(QPoint TextOrigin READ TextOrigin WRITE setTextOrigin)
    // As Qt's text views have them, for tests and tools that know no more than that.
    Q_PROPERTY(QString plainText READ toPlainText WRITE setPlainText NOTIFY textChanged USER true)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(bool tabChangesFocus READ tabChangesFocus WRITE setTabChangesFocus)

public:
    static constexpr qsizetype LongRun = TMemoDocument::LongRun;
    static constexpr int DefaultMaxLength = TMemoDocument::DefaultMaxLength;

    explicit TMemo(QWidget* parent = nullptr);
    ~TMemo() override;

    TMemoDocument& Document() { return *Document_; }
    const TMemoDocument& Document() const { return *Document_; }
    TMemoControl& Control() { return *Control_; }

    QString Text() const { return Document_->Text(); }
    QStringView TextView() const { return Document_->TextView(); }
    qsizetype Length() const { return Document_->Length(); }
    // The whole text in one step; refused, and false, where it is longer than MaxLength. The
    // view shows it from its start, with the cursor there.
    bool SetText(QString text) { return Document_->SetText(std::move(text)); }
    void Clear() { SetText(QString()); }
    int MaxLength() const { return Document_->MaxLength(); }
    void setMaxLength(int length) { Document_->SetMaxLength(length); }
    static bool HasLongRun(QStringView text) { return TMemoDocument::HasLongRun(text); }

    double CharacterAdvance() const { return CharacterAdvance_; }
    void setCharacterAdvance(double advance);
    int LineHeight() const { return LineHeight_; }
    void setLineHeight(int height);
    QPoint TextOrigin() const { return TextOrigin_; }
    void setTextOrigin(QPoint origin);

    // The text cursor's width; it is drawn in the text colour, so that it shows on any
    // background.
    static constexpr int CaretWidth = 2;
    // Whether the text cursor shows at this moment (it blinks while the memo has the focus).
    bool CaretShown() const;

    int Position() const { return Control_->Position(); }
    int Anchor() const { return Control_->Anchor(); }
    int SelectionStart() const { return Control_->SelectionStart(); }
    int SelectionEnd() const { return Control_->SelectionEnd(); }
    bool HasSelection() const { return Control_->HasSelection(); }
    QString SelectedText() const { return Control_->SelectedText(); }
    void SetSelection(int anchor, int position) { Control_->SetSelection(anchor, position); }
    void Replace(int from, int to, const QString& text, TMemoUndo::Kind kind) {
        Control_->Replace(from, to, text, kind);
    }
    bool InsertText(const QString& text) { return Control_->InsertText(text); }

    // Laid-out geometry, in viewport coordinates: the cursor's rectangle before the character at
    // position, and the position nearest a point.
    QRect PositionRect(int position) const;
    int PositionAt(QPoint point) const;
    // Within a line: the x of a position from the line's origin, and the position nearest an x.
    qreal XOf(qsizetype line, int position) const;
    int PositionAtLine(qsizetype line, qreal x) const;
    QPointF LineOrigin(qsizetype line) const;
    qsizetype LineCount() const { return Lines().Count(); }
    qsizetype LineOf(int position) const { return Lines().LineOf(position); }
    qsizetype LineStart(qsizetype line) const { return Lines().Start(line); }
    qsizetype LineEnd(qsizetype line) const { return Lines().End(TextView(), line); }
    // Whether the line's paragraph is laid out right to left, and whether its arrow keys move so.
    bool LineRightToLeft(qsizetype line) const { return Lines().RightToLeft(line); }
    bool LineMovesRightToLeft(qsizetype line) const { return Lines().MovesRightToLeft(line); }
    int FirstVisibleLine() const;
    int VisibleLines() const;
    void ScrollToLine(qsizetype line);
    // The distance from one line to the next.
    qreal Pitch() const;
    QRect CaretRect() const;

    QString toPlainText() const { return Text(); }
    void setPlainText(const QString& text) { SetText(text); }
    bool isReadOnly() const { return Control_->ReadOnly(); }
    void setReadOnly(bool readOnly);
    bool tabChangesFocus() const { return Control_->TabChangesFocus(); }
    void setTabChangesFocus(bool changes) { Control_->SetTabChangesFocus(changes); }
    QTextOption::WrapMode wordWrapMode() const { return Document_->WrapMode(); }
    void setWordWrapMode(QTextOption::WrapMode mode) { Document_->SetWrapMode(mode); }
    QPlainTextEdit::LineWrapMode lineWrapMode() const { return QPlainTextEdit::WidgetWidth; }
    bool isUndoAvailable() const { return Document_->CanUndo(); }
    bool isRedoAvailable() const { return Document_->CanRedo(); }
    const TMemoUndo& UndoStack() const { return Document_->UndoStack(); }
    void ensureCursorVisible();
    QRect cursorRect() const { return PositionRect(Position()); }
    QMenu* createStandardContextMenu() { return Control_->CreateContextMenu(this); }
    QMenu* createStandardContextMenu(const QPoint& /*position*/) {
        return createStandardContextMenu();
    }
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

public slots:
    void undo() { Control_->Undo(); }
    void redo() { Control_->Redo(); }
    void cut() { Control_->Cut(); }
    void copy() { Control_->Copy(); }
    void paste() { Control_->Paste(); }
    void selectAll() { Control_->SelectAll(); }
    void clear() { Clear(); }

signals:
    void textChanged();
    void cursorPositionChanged();
    void selectionChanged();
    void undoAvailable(bool available);
    void redoAvailable(bool available);
    void copyAvailable(bool available);
    // The characters at position replaced: removed of them went, added came, in this order
    // before textChanged.
    void ContentsChange(int position, int removed, int added);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void timerEvent(QTimerEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    // As Qt's views offer them to a subclass: what a paste or a drop takes, and what a copy or
    // a drag gives.
    virtual bool canInsertFromMimeData(const QMimeData* source) const;
    virtual void insertFromMimeData(const QMimeData* source);
    virtual QMimeData* createMimeDataFromSelection() const;

private:
    // The control moves the cursor and asks for the caret, the micro focus and the mime data.
    friend class TMemoControl;

    const TMemoLines& Lines() const { return Document_->Lines(); }
    void TextChanged(int position, int removed, int added);
    void TextReset();
    void UpdateScrollBar();
    void ApplyGrid();
    void FollowTextColour();
    void RestartCaret();
    std::unique_ptr<QTextLayout> LayoutLine(qsizetype line) const;
    bool PlainLine(qsizetype line) const;
    void AnnounceChange(int position, int removed, int added);
    qreal TextLeft() const;
    qreal TextTop() const;

    // Made before the view's own members and gone after them: the control and the accessible
    // text read the document to the last.
    std::unique_ptr<TMemoDocument> Document_;
    TMemoControl* Control_ = nullptr; // a child of the memo
    double CharacterAdvance_ = 0;
    int LineHeight_ = 0;
    QPoint TextOrigin_;
    bool Colouring_ = false;
    bool CaretOn_ = false;
    QBasicTimer CaretBlink_;
    QRect DrawnCaret_;
    // The start of the first line in view, kept while every line is laid out afresh.
    qsizetype TopBeforeLayout_ = 0;
};

} // namespace telquinta
