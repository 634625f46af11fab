// SPDX-License-Identifier: GPL-3.0-or-later
// The group box frame of the Fusion style, a rounded line around a faintly shaded face, drawn
// from a small picture of it as Fusion draws its own.
#include "platform/frame_style.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

namespace telquinta {

namespace {

// The corner's reach: the rounding's radius and the line.
constexpr int FrameCorner = 3;

void DrawFrame(QPainter& painter, const QRectF& outer) {
    // Half a pixel in, so that the line falls on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(117, 117, 117, 50));
    painter.setBrush(QColor(0, 0, 0, 3));
    painter.drawRoundedRect(outer.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
}

class TFrameStyle : public QProxyStyle {
public:
    explicit TFrameStyle(const QString& key) : QProxyStyle(key), Fusion_(key == u"fusion") {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_FrameGroupBox || !Fusion_) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // Below the title, as Fusion places it: a box with neither title nor check box keeps only
        // the margin.
        constexpr int TopMargin = 3;
        const auto* box = qobject_cast<const QGroupBox*>(widget);
        const int top = box != nullptr && !box->isCheckable() && box->title().isEmpty()
                            ? TopMargin
                            : std::max(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget),
                                       option->fontMetrics.height()) +
                                  TopMargin;
        // A pixel in: the line's outer pixels.
        const QRect frame = option->rect.adjusted(1, top + 1, -1, -1);
        const qreal scale = painter->device()->devicePixelRatio();
        painter->save();
        if (scale == std::floor(scale) && frame.width() > 2 * FrameCorner &&
            frame.height() > 2 * FrameCorner) {
            DrawFromPicture(*painter, frame, scale);
        } else {
            // A stretched edge would not fall on whole pixels, nor a box smaller than its corners.
            DrawFrame(*painter, frame);
        }
        painter->restore();
    }

private:
    // As Fusion does it: the corners and edges from a small picture, the edges stretched, and the
    // face filled (an antialiased path around each box took a fifteenth of the main window's start,
    // and a stretched face pixel would cost as much again).
    void DrawFromPicture(QPainter& painter, const QRect& frame, qreal scale) const {
        const QPixmap& picture = Picture(scale);
        constexpr int C = FrameCorner;
        const int s = static_cast<int>(scale); // a logical pixel in the picture's pixels
        const int middle = C * s;              // where the picture's middle row and column are
        const int far = (C + 1) * s;           // and its far corners
        const int w = frame.width() - 2 * C;   // the edges' length
        const int h = frame.height() - 2 * C;
        const int l = frame.left();
        const int t = frame.top();
        const int r = frame.right() + 1 - C;
        const int b = frame.bottom() + 1 - C;
        const QRectF corners[4][2] = {
            {QRectF(l, t, C, C), QRectF(0, 0, middle, middle)},
            {QRectF(r, t, C, C), QRectF(far, 0, middle, middle)},
            {QRectF(l, b, C, C), QRectF(0, far, middle, middle)},
            {QRectF(r, b, C, C), QRectF(far, far, middle, middle)},
        };
        for (const auto& [target, source] : corners) {
            painter.drawPixmap(target, picture, source);
        }
        painter.drawPixmap(QRectF(l + C, t, w, C), picture, QRectF(middle, 0, s, middle));
        painter.drawPixmap(QRectF(l + C, b, w, C), picture, QRectF(middle, far, s, middle));
        painter.drawPixmap(QRectF(l, t + C, C, h), picture, QRectF(0, middle, middle, s));
        painter.drawPixmap(QRectF(r, t + C, C, h), picture, QRectF(far, middle, middle, s));
        painter.fillRect(QRect(l + C, t + C, w, h), Face_);
    }

    // The frame of the smallest box, at the screen's scale, made once for each scale.
    const QPixmap& Picture(qreal scale) const {
        if (Picture_.isNull() || Picture_.devicePixelRatio() != scale) {
            constexpr int Side = 2 * FrameCorner + 1;
            const int pixels = static_cast<int>(Side * scale);
            QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            image.setDevicePixelRatio(scale);
            QPainter painter(&image);
            DrawFrame(painter, QRectF(0, 0, Side, Side));
            painter.end();
            const QRgb face = image.pixel(image.width() / 2, image.height() / 2);
            Face_ = QColor::fromRgba(face);
            Picture_ = QPixmap::fromImage(std::move(image));
        }
        return Picture_;
    }

    bool Fusion_;
    mutable QPixmap Picture_;
    mutable QColor Face_; // its middle pixel
};

} // namespace

void InstallFrameStyle(QApplication&) {
    if (dynamic_cast<TFrameStyle*>(QApplication::style()) != nullptr) {
        return; // set up before
    }
    // A style of the same kind made anew: the proxy owns its base, the application its own.
    QApplication::setStyle(new TFrameStyle(QApplication::style()->name()));
}

} // namespace telquinta
