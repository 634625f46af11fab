// SPDX-License-Identifier: GPL-3.0-or-later
// The memo's view: the lines in view, the scroll bar, the caret and the character grid.
//
// A paint lays out the lines in view, one QTextLayout each, from the document's line index; a
// line whose characters all advance alike is placed by arithmetic instead. The events go to the
// control, which edits the document; the view follows the document's change signals.
#include "memo/memo_view.h"

#include "memo/memo_accessible.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace telquinta {

TMemo::TMemo(QWidget* parent)
    : QAbstractScrollArea(parent), Document_(std::make_unique<TMemoDocument>()) {
    // Always on: a scroll bar that appears while a text is set would change the width.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(1);
    Document_->SetLayout(font(), 0);
    // The control follows every change first, so that the cursor has moved with the text
    // before anyone else hears of it.
    Control_ = new TMemoControl(*Document_, *this);
    TMemoDocument& document = *Document_;
    connect(&document, &TMemoDocument::ContentsChange, this, &TMemo::TextChanged);
    connect(&document, &TMemoDocument::Reset, this, &TMemo::TextReset);
    connect(&document, &TMemoDocument::textChanged, this, &TMemo::textChanged);
    connect(&document, &TMemoDocument::undoAvailable, this, &TMemo::undoAvailable);
    connect(&document, &TMemoDocument::redoAvailable, this, &TMemo::redoAvailable);
    connect(&document, &TMemoDocument::LayoutAboutToChange, this, [this] {
        TopBeforeLayout_ = Lines().Count() > 0 ? Lines().Start(FirstVisibleLine()) : 0;
    });
    connect(&document, &TMemoDocument::LayoutChanged, this, [this] {
        UpdateScrollBar();
        verticalScrollBar()->setValue(static_cast<int>(Lines().LineOf(TopBeforeLayout_)));
        viewport()->update();
    });
    connect(Control_, &TMemoControl::cursorPositionChanged, this, &TMemo::cursorPositionChanged);
    connect(Control_, &TMemoControl::selectionChanged, this, &TMemo::selectionChanged);
    connect(Control_, &TMemoControl::copyAvailable, this, &TMemo::copyAvailable);
    InstallMemoAccessible();
}

TMemo::~TMemo() {
    // The control goes first: its signals reach this memo's, which are gone after this.
    delete Control_;
    Control_ = nullptr;
}

// --- the text ----------------------------------------------------------------------------------

void TMemo::TextChanged(int position, int removed, int added) {
    UpdateScrollBar();
    viewport()->update();
    AnnounceChange(position, removed, added);
    emit ContentsChange(position, removed, added);
}

void TMemo::TextReset() {
    verticalScrollBar()->setValue(0);
    UpdateScrollBar();
    viewport()->update();
}

void TMemo::setReadOnly(bool readOnly) {
    if (isReadOnly() == readOnly) {
        return;
    }
    Control_->SetReadOnly(readOnly);
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
    QEvent change(QEvent::ReadOnlyChange);
    QApplication::sendEvent(this, &change);
}

// --- events, handed to the control ---------------------------------------------------------------

bool TMemo::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        Control_->TakesShortcut(static_cast<QKeyEvent*>(event))) {
        // The memo's own keys go to it, not to a shortcut of the window.
        event->accept();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    Control_->KeyPress(event);
}

void TMemo::inputMethodEvent(QInputMethodEvent* event) {
    Control_->InputMethod(event);
}

QVariant TMemo::inputMethodQuery(Qt::InputMethodQuery query) const {
    const QVariant answer = Control_->InputMethodQuery(query);
    return answer.isValid() ? answer : QAbstractScrollArea::inputMethodQuery(query);
}

void TMemo::mousePressEvent(QMouseEvent* event) {
    Control_->MousePress(event);
}

void TMemo::mouseMoveEvent(QMouseEvent* event) {
    Control_->MouseMove(event);
}

void TMemo::mouseReleaseEvent(QMouseEvent* event) {
    Control_->MouseRelease(event);
}

void TMemo::mouseDoubleClickEvent(QMouseEvent* event) {
    Control_->MouseDoubleClick(event);
}

void TMemo::contextMenuEvent(QContextMenuEvent* event) {
    Control_->ContextMenu(event);
}

void TMemo::dragEnterEvent(QDragEnterEvent* event) {
    Control_->DragEnter(event);
}

void TMemo::dragMoveEvent(QDragMoveEvent* event) {
    Control_->DragMove(event);
}

void TMemo::dragLeaveEvent(QDragLeaveEvent* event) {
    Control_->DragLeave(event);
}

void TMemo::dropEvent(QDropEvent* event) {
    Control_->Drop(event);
}

bool TMemo::canInsertFromMimeData(const QMimeData* source) const {
    return Control_->CanInsertFromMimeData(source);
}

void TMemo::insertFromMimeData(const QMimeData* source) {
    Control_->InsertFromMimeData(source);
}

QMimeData* TMemo::createMimeDataFromSelection() const {
    return Control_->CreateMimeDataFromSelection();
}

// --- geometry ------------------------------------------------------------------------------------

qreal TMemo::TextLeft() const {
    if (LineHeight_ > 0) {
        return std::max(0, TextOrigin_.x() - contentsRect().left());
    }
    return 4; // as Qt's document margin
}

qreal TMemo::TextTop() const {
    if (LineHeight_ > 0) {
        return std::max(0, TextOrigin_.y() - contentsRect().top());
    }
    return 4;
}

qreal TMemo::Pitch() const {
    if (LineHeight_ > 0) {
        return LineHeight_;
    }
    // As Qt's view lays its lines, each as high as the font's ascent and descent, rounded up.
    const QFontMetricsF metrics(Lines().Font());
    return std::ceil(metrics.ascent() + metrics.descent());
}

int TMemo::VisibleLines() const {
    return std::max(1, static_cast<int>((viewport()->height() - TextTop()) / Pitch()));
}

int TMemo::FirstVisibleLine() const {
    return verticalScrollBar()->value();
}

QPointF TMemo::LineOrigin(qsizetype line) const {
    return {TextLeft(), TextTop() + static_cast<qreal>(line - FirstVisibleLine()) * Pitch()};
}

void TMemo::UpdateScrollBar() {
    QScrollBar* bar = verticalScrollBar();
    const int visible = VisibleLines();
    bar->setPageStep(visible);
    bar->setRange(0, std::max(0, static_cast<int>(Lines().Count()) - visible));
}

void TMemo::scrollContentsBy(int /*dx*/, int /*dy*/) {
    viewport()->update();
    updateMicroFocus();
}

void TMemo::ScrollToLine(qsizetype line) {
    verticalScrollBar()->setValue(static_cast<int>(line));
}

void TMemo::ensureCursorVisible() {
    const qsizetype line = Lines().LineOf(Position());
    const int top = FirstVisibleLine();
    if (line < top) {
        ScrollToLine(line);
    } else if (line >= top + VisibleLines()) {
        ScrollToLine(line - VisibleLines() + 1);
    }
}

std::unique_ptr<QTextLayout> TMemo::LayoutLine(qsizetype line) const {
    const qsizetype start = Lines().Start(line);
    const qsizetype end = Lines().End(TextView(), line);
    auto layout = std::make_unique<QTextLayout>(Document_->Mid(start, end - start), Lines().Font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    // The paragraph's direction; left-aligned either way, as in Qt's view.
    option.setTextDirection(Lines().RightToLeft(line) ? Qt::RightToLeft : Qt::LeftToRight);
    layout->setTextOption(option);
    if (!Control_->Preedit().isEmpty() && Position() >= start && Position() <= end) {
        layout->setPreeditArea(static_cast<int>(Position() - start), Control_->Preedit());
    }
    layout->beginLayout();
    QTextLine text = layout->createLine();
    text.setLineWidth(std::numeric_limits<int>::max() / 256);
    // Right to left, the spaces a line breaks after hang off its left edge, as in Qt's view.
    qreal hanging = 0;
    if (Lines().RightToLeft(line) && line + 1 < Lines().Count() && Lines().Start(line + 1) == end) {
        qsizetype spaces = end;
        while (spaces > start && IsBreakSpace(TextView()[spaces - 1].unicode())) {
            --spaces;
        }
        hanging =
            QFontMetricsF(Lines().Font()).horizontalAdvance(Document_->Mid(spaces, end - spaces));
    }
    text.setPosition(QPointF(-hanging, 0));
    layout->endLayout();
    return layout;
}

bool TMemo::PlainLine(qsizetype line) const {
    const qsizetype start = Lines().Start(line);
    const qsizetype end = Lines().End(TextView(), line);
    if (Lines().RightToLeft(line) ||
        (!Control_->Preedit().isEmpty() && Position() >= start && Position() <= end)) {
        return false;
    }
    return Lines().Plain(TextView(), start, end);
}

qreal TMemo::XOf(qsizetype line, int position) const {
    const qsizetype start = Lines().Start(line);
    if (PlainLine(line)) {
        return static_cast<qreal>(position - start) * Lines().Advance();
    }
    int offset = static_cast<int>(position - start);
    if (!Control_->Preedit().isEmpty() && position == Position()) {
        offset += Control_->PreeditCursor();
    }
    return LayoutLine(line)->lineAt(0).cursorToX(offset);
}

QRect TMemo::PositionRect(int position) const {
    position = std::clamp(position, 0, static_cast<int>(Length()));
    const qsizetype line = Lines().LineOf(position);
    const QPointF origin = LineOrigin(line);
    const qreal height = LineHeight_ > 0 ? LineHeight_ : Pitch();
    return QRectF(origin.x() + XOf(line, position), origin.y(), 1, height).toRect();
}

int TMemo::PositionAtLine(qsizetype line, qreal x) const {
    const qsizetype start = Lines().Start(line);
    const qsizetype end = Lines().End(TextView(), line);
    // A wrapped line's end is the next line's start; the cursor stays before its last space.
    qsizetype last = end;
    if (line + 1 < Lines().Count() && end == Lines().Start(line + 1) && end > start) {
        last = end - 1;
    }
    if (PlainLine(line)) {
        const auto column =
            static_cast<qsizetype>(std::max(0.0, std::round(x / Lines().Advance())));
        return static_cast<int>(std::min(start + column, last));
    }
    const int offset = LayoutLine(line)->lineAt(0).xToCursor(x);
    return static_cast<int>(std::min(start + offset, last));
}

int TMemo::PositionAt(QPoint point) const {
    const qreal y = point.y() - TextTop();
    const auto line =
        std::clamp<qsizetype>(FirstVisibleLine() + static_cast<qsizetype>(std::floor(y / Pitch())),
                              0, Lines().Count() - 1);
    return PositionAtLine(line, point.x() - TextLeft());
}

void TMemo::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QPalette::ColorGroup group = !isEnabled()                     ? QPalette::Disabled
                                       : hasFocus() || isActiveWindow() ? QPalette::Active
                                                                        : QPalette::Inactive;
    const QPalette& colours = palette();
    const qreal pitch = Pitch();
    const int first = FirstVisibleLine();
    const auto last = std::min<qsizetype>(
        Lines().Count() - 1, first + static_cast<qsizetype>(viewport()->height() / pitch) + 1);
    const int selectionStart = SelectionStart();
    const int selectionEnd = SelectionEnd();
    QTextCharFormat selected;
    selected.setBackground(colours.brush(group, QPalette::Highlight));
    selected.setForeground(colours.brush(group, QPalette::HighlightedText));
    painter.setPen(colours.color(group, QPalette::Text));
    for (qsizetype line = first; line <= last; ++line) {
        const QPointF origin = LineOrigin(line);
        if (origin.y() > event->rect().bottom() || origin.y() + pitch < event->rect().top()) {
            continue;
        }
        const qsizetype start = Lines().Start(line);
        const qsizetype end = Lines().End(TextView(), line);
        QList<QTextLayout::FormatRange> selections;
        if (selectionStart < end && selectionEnd > start) {
            const qsizetype from = std::max<qsizetype>(selectionStart, start);
            const qsizetype to = std::min<qsizetype>(selectionEnd, end);
            selections.append(
                {static_cast<int>(from - start), static_cast<int>(to - from), selected});
        }
        const std::unique_ptr<QTextLayout> layout = LayoutLine(line);
        if (!Control_->Preedit().isEmpty() && Position() >= start && Position() <= end) {
            // The composition underlined, as input methods expect.
            QTextCharFormat composing;
            composing.setFontUnderline(true);
            selections.append({static_cast<int>(Position() - start),
                               static_cast<int>(Control_->Preedit().size()), composing});
        }
        layout->draw(&painter, origin, selections);
        // A selected line break shows as a space's width; right to left it would stand in the
        // line's hanging spaces, which Qt's view leaves off.
        if (selectionStart <= end && selectionEnd > end && end < Length() &&
            !Lines().RightToLeft(line)) {
            const qreal x = origin.x() + layout->lineAt(0).naturalTextWidth();
            painter.fillRect(QRectF(x, origin.y(), Lines().Advance(), pitch),
                             colours.brush(group, QPalette::Highlight));
        }
    }
    if (Control_->DropPosition() >= 0) {
        // Where a dragged text would go in.
        QRect drop = PositionRect(Control_->DropPosition());
        drop.setWidth(CaretWidth);
        painter.fillRect(drop, colours.color(group, QPalette::Text));
    }
    if (!CaretShown()) {
        DrawnCaret_ = QRect();
        return;
    }
    DrawnCaret_ = CaretRect();
    painter.fillRect(DrawnCaret_, colours.color(group, QPalette::Text));
}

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
    // The margins stand on both sides of the lines, as in Qt's document.
    const qreal margin = LineHeight_ > 0 ? TextTop() : 4;
    Document_->SetLayout(font, viewport()->width() - 2 * margin);
}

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
    QAbstractScrollArea::changeEvent(event);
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
        viewport()->update();
        break;
    case QEvent::ActivationChange:
        viewport()->update();
        break;
    default:
        break;
    }
}

void TMemo::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    ApplyGrid(); // the width, and the frame's width that may have come with the style
}

void TMemo::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    UpdateScrollBar();
}

bool TMemo::CaretShown() const {
    return CaretOn_ && hasFocus() && !isReadOnly() && isEnabled();
}

QRect TMemo::CaretRect() const {
    QRect caret = PositionRect(Position());
    if (!Control_->Preedit().isEmpty()) {
        const qsizetype line = Lines().LineOf(Position());
        caret.moveLeft(static_cast<int>(std::lround(LineOrigin(line).x() + XOf(line, Position()))));
    }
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
    QAbstractScrollArea::focusInEvent(event);
    RestartCaret();
    viewport()->update();
}

void TMemo::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    RestartCaret();
    viewport()->update();
}

bool TMemo::focusNextPrevChild(bool next) {
    // Tab moves on to the next control unless the memo takes it as a character.
    if (!tabChangesFocus() && !isReadOnly()) {
        return false;
    }
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void TMemo::timerEvent(QTimerEvent* event) {
    if (event->timerId() == CaretBlink_.timerId()) {
        CaretOn_ = !CaretOn_;
        viewport()->update(DrawnCaret_.united(CaretRect()));
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

void TMemo::AnnounceChange(int position, int removed, int added) {
    if (!QAccessible::isActive()) {
        return;
    }
    // A screen reader hears a small change word for word; a large one only as new contents,
    // never the whole text in one event.
    constexpr int Spoken = 4096;
    if (removed > Spoken || added > Spoken) {
        QAccessibleEvent event(this, QAccessible::VisibleDataChanged);
        QAccessible::updateAccessibility(&event);
        return;
    }
    const QString inserted = Document_->Mid(position, added);
    const QString gone(removed, u' '); // as Qt's views report it: the count, not the text
    if (removed == 0) {
        QAccessibleTextInsertEvent event(this, position, inserted);
        QAccessible::updateAccessibility(&event);
    } else if (added == 0) {
        QAccessibleTextRemoveEvent event(this, position, gone);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextUpdateEvent event(this, position, gone, inserted);
        QAccessible::updateAccessibility(&event);
    }
}

void TMemo::wheelEvent(QWheelEvent* event) {
    QAbstractScrollArea::wheelEvent(event);
    updateMicroFocus();
}

} // namespace telquinta
