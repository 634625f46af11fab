// SPDX-License-Identifier: GPL-3.0-or-later
// The memo's whole-text access and its choice of wrap mode.
//
// Under the word-boundary wrap mode a long run without spaces lays out in quadratic time, while
// wrapping anywhere breaks such a run at exactly the same places in linear time. So a text with a
// long run is wrapped anywhere, and any other text wraps at word boundaries; the choice is made
// before a text is set or pasted, and checked again after typing.
#include "window/memo.h"

#include "window/wait_cursor.h"

#include <QApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace telquinta {

namespace {

// Where word wrap may break a line: white space, except the spaces that forbid a break there.
bool IsBreak(char16_t c) {
    return QChar::isSpace(c) && c != 0x00A0 && c != 0x2007 && c != 0x202F;
}

} // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    // Always on: a scroll bar that appears while a text is set would force a second layout.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The window reads left to right. Left to Qt, the direction of a block is found from its
    // first letter, and in a block of digits and spaces every cursor query looks through all of it.
    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    document()->setDefaultTextOption(option);
    setTabChangesFocus(true); // Tab moves on to the next control, as everywhere in the window
    connect(document(), &QTextDocument::contentsChange, this, &TMemo::ContentsChange);
}

QString TMemo::Text() const {
    // toPlainText would turn no-break spaces into plain ones; the raw text keeps every character.
    QString text = document()->toRawText();
    for (QChar& c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
            c = u'\n';
        }
    }
    return text;
}

bool TMemo::SetText(const QString& text) {
    if (text.size() > qsizetype{MaxLength_}) {
        return false;
    }
    Setting_ = true; // the mode is chosen for the whole text here
    const bool anywhere = HasLongRun(text);
    if (anywhere != (wordWrapMode() == QTextOption::WrapAnywhere)) {
        // A change of mode lays out what the view holds; let that be nothing.
        clear();
        SetWrapAnywhere(anywhere);
    }
    setPlainText(text);
    Setting_ = false;
    return true;
}

void TMemo::Clear() {
    SetText(QString());
}

bool TMemo::HasLongRun(QStringView text) {
    qsizetype run = 0;
    for (QChar c : text) {
        run = IsBreak(c.unicode()) ? 0 : run + 1;
        if (run >= LongRun) {
            return true;
        }
    }
    return false;
}

void TMemo::insertFromMimeData(const QMimeData* source) {
    if (source == nullptr || !source->hasText()) {
        return;
    }
    const QString text = source->text();
    // The selection, if any, gives way to the text; the paragraph end is no character.
    const QTextCursor cursor = textCursor();
    const qsizetype length = document()->characterCount() - 1;
    if (length - (cursor.selectionEnd() - cursor.selectionStart()) + text.size() >
        qsizetype{MaxLength_}) {
        QApplication::beep();
        return;
    }
    const WaitCursor wait;
    if (HasLongRun(text)) {
        SetWrapAnywhere(true); // before the insertion lays the text out
    }
    QPlainTextEdit::insertFromMimeData(source);
}

void TMemo::ContentsChange(int position, int removed, int added) {
    KeepLongLayouts(position, added);
    if (Setting_) {
        return;
    }
    const bool anywhere = wordWrapMode() == QTextOption::WrapAnywhere;
    if (anywhere && removed > 0 && document()->characterCount() <= LongRun) {
        SetWrapAnywhere(false); // too short now to hold a long run
    } else if (!anywhere && added > 0 &&
               (LongRunAround(position) || LongRunAround(position + added))) {
        SetWrapAnywhere(true); // typing or a small paste joined a long run
    }
}

void TMemo::KeepLongLayouts(int position, int added) {
    // Qt lays a block out and then drops its shaping data, so that each later cursor query and
    // each paint shapes the whole block again. A long block keeps that data instead. This runs
    // before the new text is laid out.
    const QTextDocument* doc = document();
    for (QTextBlock block = doc->findBlock(position);
         block.isValid() && block.position() <= position + added; block = block.next()) {
        if (block.length() > LongBlock) {
            block.layout()->setCacheEnabled(true);
        }
    }
}

bool TMemo::LongRunAround(int position) const {
    // Looks at most LongRun characters to each side, so that a keystroke costs little whatever
    // the document holds.
    const QTextDocument* doc = document();
    const int end = doc->characterCount() - 1; // the last character ends the last block
    position = std::min(position, end);
    qsizetype run = 0;
    for (int i = position - 1; i >= 0 && run < LongRun && !IsBreak(doc->characterAt(i).unicode());
         --i) {
        ++run;
    }
    for (int i = position; i < end && run < LongRun && !IsBreak(doc->characterAt(i).unicode());
         ++i) {
        ++run;
    }
    return run >= LongRun;
}

void TMemo::SetWrapAnywhere(bool anywhere) {
    const auto mode =
        anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (wordWrapMode() != mode) {
        setWordWrapMode(mode);
    }
}

} // namespace telquinta
