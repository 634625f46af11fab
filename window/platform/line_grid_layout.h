// SPDX-License-Identifier: GPL-3.0-or-later
// The plain-text layout of a memo whose lines stand on a fixed grid: every line starts at the
// same left edge and the lines follow each other at a fixed pitch, whatever the font's own line
// spacing.
#pragma once

#include <QPlainTextDocumentLayout>

namespace telquinta {

class TLineGridLayout : public QPlainTextDocumentLayout {
    Q_OBJECT

public:
    explicit TLineGridLayout(QTextDocument* document);

    // Lines lie lineHeight apart, each starting left from the text area's edge; a line height of
    // 0 keeps the font's own spacing.
    void SetGrid(qreal lineHeight, qreal left);
    qreal LineHeight() const { return LineHeight_; }
    qreal Left() const { return Left_; }

    QRectF blockBoundingRect(const QTextBlock& block) const override;

private:
    void PlaceLines(const QTextBlock& block) const;

    qreal LineHeight_ = 0;
    qreal Left_ = 0;
};

} // namespace telquinta
