// SPDX-License-Identifier: GPL-3.0-or-later
// The memo's document: its text, where each line starts at the view's width, the undo history and
// the one way the text changes. It knows no widget, so that whatever follows a memo's text (the
// tape, the strips, the tests) follows the document, and a view only shows it.
#pragma once

#include "memo/memo_lines.h"
#include "memo/memo_undo.h"

#include <QObject>
#include <QString>
#include <QStringView>
#include <QTextOption>

namespace telquinta {

class TMemoDocument : public QObject {
    Q_OBJECT

public:
    // A run of this many characters without a break opportunity, or more, is wrapped anywhere.
    static constexpr qsizetype LongRun = 1000;
    // What a memo holds unless told otherwise, in UTF-16 code units.
    static constexpr int DefaultMaxLength = 1 << 24;

    explicit TMemoDocument(QObject* parent = nullptr);

    // The whole text, lines separated by "\n"; every other character as it is, no-break spaces
    // included. A line break is one "\n" however it came in: CR LF, CR, LF, U+2028 or U+2029
    // (and U+FDD0, U+FDD1, which Qt's text document takes for frame marks).
    QString Text() const { return Text_; }
    // The text without a copy, valid until the next change.
    QStringView TextView() const { return Text_; }
    qsizetype Length() const { return Text_.size(); }
    QChar At(qsizetype position) const { return Text_[position]; }
    QString Mid(qsizetype from, qsizetype length) const { return Text_.mid(from, length); }

    // Replaces the whole text in one step; undo starts afresh. A text longer than MaxLength is
    // refused whole: the document keeps what it held, and the result is false. The text is
    // kept as given where it has room to grow; Storage makes one that has.
    bool SetText(QString text);
    // An uninitialised text of size characters with the room the document keeps ahead, for a
    // writer that fills a whole text and hands it to SetText without another copy.
    static QString Storage(qsizetype size);

    int MaxLength() const { return MaxLength_; }
    void SetMaxLength(int length) { MaxLength_ = length; }
    // Whether a replacement of from..to by added characters keeps the text within MaxLength.
    bool Fits(qsizetype from, qsizetype to, qsizetype added) const {
        return Text_.size() - (to - from) + added <= qsizetype{MaxLength_};
    }

    // Replaces the characters from..to by text as an edit of that kind: one step to undo, or
    // merged with the one before as Qt merges typing. Nothing happens, and nothing is recorded,
    // where nothing would change.
    void Replace(int from, int to, const QString& text, TMemoUndo::Kind kind);
    // Takes the last step back, with the steps joined to it, or does it again; the result is
    // where a cursor stands after it, or -1 where there was nothing to do.
    int Undo();
    int Redo();
    bool CanUndo() const { return Undo_.CanUndo(); }
    bool CanRedo() const { return Undo_.CanRedo(); }
    const TMemoUndo& UndoStack() const { return Undo_; }
    // Makes the last step one with the step before it (a text moved by drag and drop).
    void JoinLastSteps() { Undo_.JoinLast(); }

    // The lines at the width the view gives; the document keeps them up to date with its text.
    const TMemoLines& Lines() const { return Lines_; }
    void SetLayout(const QFont& font, qreal width);
    QTextOption::WrapMode WrapMode() const { return WrapMode_; }
    void SetWrapMode(QTextOption::WrapMode mode);
    // Whether text holds a run of at least LongRun characters that word wrap cannot break.
    static bool HasLongRun(QStringView text);
    // A line break however it came in becomes "\n".
    static void NormalizeBreaks(QString& text);

signals:
    // The characters at position replaced: removed of them went, added came; the lines are
    // up to date by then. For SetText, Reset follows it, then textChanged.
    void ContentsChange(int position, int removed, int added);
    void Reset();
    void textChanged();
    void undoAvailable(bool available);
    void redoAvailable(bool available);
    // Around a layout of every line afresh (a new width, font or wrap mode).
    void LayoutAboutToChange();
    void LayoutChanged();

private:
    void Apply(int from, int to, const QString& text);
    void ChooseWrap(int position, int removed, int added);
    bool LongRunAround(int position) const;
    void Relayout();
    // Room for size characters and some ahead, so that typing does not copy the text.
    void Reserve(qsizetype size);

    QString Text_;
    TMemoLines Lines_;
    TMemoUndo Undo_;
    int MaxLength_ = DefaultMaxLength;
    QTextOption::WrapMode WrapMode_ = QTextOption::WrapAtWordBoundaryOrAnywhere;
};

} // namespace telquinta
