// SPDX-License-Identifier: GPL-3.0-or-later
// A label's caption with its automatic size and the accessible name it gives.
#include "platform/label.h"

#include "platform/accessible.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPicture>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument> // Qt::mightBeRichText

namespace telquinta {

namespace {

void GrowToCaption(QLabel& label) {
    label.ensurePolished(); // the style sheet's font decides the size
    label.resize(label.size().expandedTo(CaptionSize(label)));
}

} // namespace

QSize CaptionSize(const QLabel& label) {
    const QString text = label.text();
    const bool plain = label.textFormat() == Qt::PlainText ||
                       (label.textFormat() == Qt::AutoText && !Qt::mightBeRichText(text));
    // A label that lets its text be selected lays it out as a document, as rich text does.
    const bool document = label.textInteractionFlags().testAnyFlags(
        Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable);
    if (text.isEmpty() || !plain || document || label.wordWrap() || !label.pixmap().isNull() ||
        !label.picture().isNull() || label.movie() != nullptr) {
        return label.sizeHint();
    }
    // As QLabel measures a line of plain text for its size hint.
    const QFontMetrics metrics = label.fontMetrics();
    const QMargins margins = label.contentsMargins();
    const Qt::Alignment align = QStyle::visualAlignment(
        text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight, label.alignment());
    int hextra = 2 * label.margin();
    int vextra = hextra;
    int indent = label.indent();
    if (indent < 0 && label.frameWidth() != 0) {
        indent = metrics.horizontalAdvance(u'x') - 2 * label.margin();
    }
    if (indent > 0) {
        if (align.testAnyFlags(Qt::AlignLeft | Qt::AlignRight)) {
            hextra += indent;
        }
        if (align.testAnyFlags(Qt::AlignTop | Qt::AlignBottom)) {
            vextra += indent;
        }
    }
    // QLabel expands tabs, and leaves the centring out of the measure.
    int flags =
        static_cast<int>((align & ~Qt::Alignment(Qt::AlignVCenter | Qt::AlignHCenter)).toInt()) |
        Qt::TextExpandTabs;
    if (label.buddy() != nullptr && text.contains(u'&')) {
        flags |= Qt::TextShowMnemonic;
        QStyleOption option;
        option.initFrom(&label);
        if (label.style()->styleHint(QStyle::SH_UnderlineShortcut, &option, &label) == 0) {
            flags |= Qt::TextHideMnemonic;
        }
    }
    const int width = (label.minimumWidth() > 0 ? label.minimumWidth() : 2000) - hextra -
                      margins.left() - margins.right();
    const QRect bounds = metrics.boundingRect(0, 0, width, 2000, flags, text);
    return QSize(bounds.width() + hextra + margins.left() + margins.right(),
                 bounds.height() + vextra + margins.top() + margins.bottom())
        .expandedTo(label.minimumSize());
}

TLabel::TLabel(QWidget* parent) : QLabel(parent) {}

void TLabel::SetCaption(const QString& caption) {
    QLabel::setText(caption);
    // Before it is polished, the label's font may not be its own yet (the form sets a caption
    // before the style sheet); the polish then sizes it.
    if (testAttribute(Qt::WA_WState_Polished)) {
        GrowToCaption(*this);
    }
    NameBuddy(*this); // what the label describes is spoken by its new caption
}

bool TLabel::event(QEvent* event) {
    const bool handled = QLabel::event(event);
    if (event->type() == QEvent::Polish) {
        GrowToCaption(*this);
    }
    return handled;
}

void FitLabels(QWidget& root) {
    for (QLabel* label : root.findChildren<QLabel*>()) {
        GrowToCaption(*label);
    }
}

} // namespace telquinta
