// SPDX-License-Identifier: GPL-3.0-or-later
// The memo's whole-text access and its choice of wrap mode.
//
// Under the word-boundary wrap mode a long run without spaces lays out in quadratic time, while
// wrapping anywhere breaks such a run at exactly the same places in linear time. So a text with a
// long run is wrapped anywhere, and any other text wraps at word boundaries; the choice is made
// before a text is set or pasted, and checked again after typing.
#include "platform/memo.h"

#include "platform/line_grid_layout.h"
#include "platform/wait_cursor.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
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
    // A document of its own, laid out on the memo's character grid.
    auto* doc = new QTextDocument(this);
    Layout_ = new TLineGridLayout(doc);
    doc->setDocumentLayout(Layout_);
    setDocument(doc);
    setCursorWidth(0); // the memo draws the text cursor itself
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &TMemo::RestartCaret);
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

// --- character grid -------------------------------------------------------------------------

void TMemo::setCharacterAdvance(double advance) {
    CharacterAdvance_ = advance;
    ApplyGrid();
}

void TMemo::setLineHeight(int height) {
    LineHeight_ = height;
    ApplyGrid();
}

void TMemo::setTextOrigin(QPoint origin) {
    TextOrigin_ = origin;
    ApplyGrid();
}

void TMemo::ApplyGrid() {
    // Letter spacing makes up the difference between the font's advance and the grid's; a
    // character-cell font advances every character alike.
    QFont font = this->font();
    if (CharacterAdvance_ > 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
        const qreal natural = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
        font.setLetterSpacing(QFont::AbsoluteSpacing, CharacterAdvance_ - natural);
    }
    QTextDocument* doc = document();
    if (doc->defaultFont() != font) {
        doc->setDefaultFont(font);
    }
    if (LineHeight_ <= 0) {
        return;
    }
    // The top margin puts the first line at the origin; the left edge is the lines' own.
    const QRect inner = contentsRect();
    const qreal top = std::max(0, TextOrigin_.y() - inner.top());
    const qreal left = std::max(0, TextOrigin_.x() - inner.left());
    if (doc->documentMargin() != top) {
        doc->setDocumentMargin(top);
    }
    if (Layout_->LineHeight() != LineHeight_ || Layout_->Left() != left) {
        Layout_->SetGrid(LineHeight_, left);
    }
}

// --- colours and the text cursor ------------------------------------------------------------

void TMemo::FollowTextColour() {
    // The selection is the text colour, with black or white text on it, whichever stands out
    // more; so it shows against the view's own background as well as the text does.
    if (Colouring_) {
        return;
    }
    Colouring_ = true;
    QPalette colours = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        const QColor text = colours.color(group, QPalette::Text);
        const QColor marked = text.lightnessF() > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
        colours.setColor(group, QPalette::Highlight, text);
        colours.setColor(group, QPalette::HighlightedText, marked);
    }
    if (colours != palette()) {
        setPalette(colours);
    }
    Colouring_ = false;
}

void TMemo::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
        ApplyGrid();
        break;
    case QEvent::PaletteChange:
        FollowTextColour();
        break;
    case QEvent::ReadOnlyChange:
    case QEvent::EnabledChange:
        RestartCaret();
        break;
    default:
        break;
    }
}

void TMemo::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    ApplyGrid(); // the frame's width may have come with the style
}

bool TMemo::CaretShown() const {
    return CaretOn_ && hasFocus() && !isReadOnly() && isEnabled();
}

QRect TMemo::CaretRect() const {
    QRect caret = cursorRect();
    caret.setWidth(CaretWidth);
    return caret;
}

void TMemo::RestartCaret() {
    // The cursor shows at once where it moved to, then blinks at the desktop's rate; a rate of 0
    // keeps it steady.
    viewport()->update(DrawnCaret_);
    CaretOn_ = hasFocus();
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (CaretOn_ && flash > 0) {
        CaretBlink_.start(flash / 2, this);
    } else {
        CaretBlink_.stop();
    }
    viewport()->update(CaretRect());
}

void TMemo::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    RestartCaret();
}

void TMemo::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    RestartCaret();
}

void TMemo::timerEvent(QTimerEvent* event) {
    if (event->timerId() != CaretBlink_.timerId()) {
        QPlainTextEdit::timerEvent(event);
        return;
    }
    CaretOn_ = !CaretOn_;
    viewport()->update(DrawnCaret_.united(CaretRect()));
}

void TMemo::paintEvent(QPaintEvent* event) {
    QPlainTextEdit::paintEvent(event);
    if (!CaretShown()) {
        DrawnCaret_ = QRect();
        return;
    }
    DrawnCaret_ = CaretRect();
    QPainter painter(viewport());
    painter.fillRect(DrawnCaret_, palette().color(QPalette::Text));
}

} // namespace telquinta
