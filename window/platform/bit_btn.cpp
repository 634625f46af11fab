// SPDX-License-Identifier: GPL-3.0-or-later
// The glyphs and captions of the button kinds, and the close kind's action.
#include "platform/bit_btn.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QtMath>

namespace telquinta {

namespace {

// A kind's glyph drawn with the painter at the size asked for: sharp at every scale, and made
// without reading an image, which would load all of Qt's image format plugins at start-up.
class TGlyphEngine : public QIconEngine {
public:
    explicit TGlyphEngine(TBitBtn::TBitBtnKind kind) : Kind_(kind) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        const qreal side = std::min(rect.width(), rect.height());
        const QRectF box(rect.x() + (rect.width() - side) / 2,
                         rect.y() + (rect.height() - side) / 2, side, side);
        // Greyed as the caption is on a disabled button.
        const QColor ink = mode == QIcon::Disabled
                               ? QPalette().color(QPalette::Disabled, QPalette::ButtonText)
                           : Kind_ == TBitBtn::bkRetry ? QColor(0x1e, 0x8c, 0x1e)
                                                       : QColor(0xc0, 0x10, 0x10);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QPen pen(ink, std::max<qreal>(1.5, side / 7), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter->setPen(pen);
        const QRectF inner = box.adjusted(side / 5, side / 5, -side / 5, -side / 5);
        if (Kind_ == TBitBtn::bkRetry) {
            // Three quarters of a circle, clockwise from the top, with the arrow head at its end.
            painter->drawArc(inner, 90 * 16, -290 * 16);
            const qreal r = inner.width() / 2;
            const qreal end = qDegreesToRadians(90.0 - 290.0);
            const QPointF tip(inner.center().x() + r * std::cos(end),
                              inner.center().y() - r * std::sin(end));
            const qreal head = side / 4;
            QPainterPath arrow;
            arrow.moveTo(tip + QPointF(-head, -head * 0.15));
            arrow.lineTo(tip + QPointF(head * 0.2, head * 0.1));
            arrow.lineTo(tip + QPointF(-head * 0.15, head));
            painter->setBrush(Qt::NoBrush);
            painter->drawPath(arrow);
        } else {
            painter->drawLine(inner.topLeft(), inner.bottomRight());
            painter->drawLine(inner.topRight(), inner.bottomLeft());
        }
        painter->restore();
    }

    // On a transparent ground: Qt's own leaves the pixmap as it comes.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return picture;
    }

    QIconEngine* clone() const override { return new TGlyphEngine(Kind_); }
    QString key() const override { return QStringLiteral("telquinta-glyph"); }

private:
    TBitBtn::TBitBtnKind Kind_;
};

} // namespace

TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent) {
    connect(this, &QPushButton::clicked, this, &TBitBtn::CloseWindow);
}

void TBitBtn::setKind(TBitBtnKind kind) {
    Kind_ = kind;
    switch (kind) {
    case bkRetry:
        setText(QStringLiteral("&Wiederholen"));
        break;
    case bkClose:
        setText(QStringLiteral("S&chließen"));
        break;
    case bkCustom:
        break;
    }
    UpdateGlyph();
}

void TBitBtn::UpdateGlyph() {
    setIcon(Kind_ == bkCustom ? QIcon() : QIcon(new TGlyphEngine(Kind_)));
}

void TBitBtn::CloseWindow() {
    if (Kind_ == bkClose) {
        window()->close();
    }
}

} // namespace telquinta
