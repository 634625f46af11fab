// SPDX-License-Identifier: GPL-3.0-or-later
// Lines on a fixed grid. Qt's plain-text layout lays a block out and stacks its lines by the
// font's line height; each block is laid out afresh when it changes or the width changes, and
// always asked for its rectangle before it is painted, hit or measured (a change, too, compares
// the rectangles before and after), so the lines are moved onto the grid there, once per layout.
#include "platform/line_grid_layout.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace telquinta {

TLineGridLayout::TLineGridLayout(QTextDocument* document) : QPlainTextDocumentLayout(document) {}

void TLineGridLayout::SetGrid(qreal lineHeight, qreal left) {
    LineHeight_ = lineHeight;
    Left_ = left;
    requestUpdate();
    // Every block is laid out again at its next use, and placed on the new grid then.
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        block.clearLayout();
    }
    emit documentSizeChanged(documentSize());
    emit update();
}

QRectF TLineGridLayout::blockBoundingRect(const QTextBlock& block) const {
    if (LineHeight_ <= 0) {
        return QPlainTextDocumentLayout::blockBoundingRect(block);
    }
    // The base lays the block out where it has no lines yet; its rectangle is that of the lines.
    QPlainTextDocumentLayout::blockBoundingRect(block);
    PlaceLines(block);
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

void TLineGridLayout::PlaceLines(const QTextBlock& block) const {
    QTextLayout* layout = block.layout();
    const int count = layout != nullptr ? layout->lineCount() : 0;
    if (count == 0) {
        return;
    }
    // Placed already, unless laid out again since: a fresh layout stacks by the font's height.
    if (layout->lineAt(0).x() == Left_ && (count < 2 || layout->lineAt(1).y() == LineHeight_)) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        layout->lineAt(i).setPosition(QPointF(Left_, i * LineHeight_));
    }
}

} // namespace telquinta
