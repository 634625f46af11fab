// SPDX-License-Identifier: GPL-3.0-or-later
// The group box frame of the Fusion style, a rounded line around a faintly shaded face.
#include "platform/frame_style.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <algorithm>

namespace telquinta {

namespace {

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
        // A pixel in, and half a pixel more, so that the line falls on whole pixels.
        const QRectF frame = QRectF(option->rect).adjusted(1.5, top + 1.5, -1.5, -1.5);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QColor(117, 117, 117, 50));
        painter->setBrush(QColor(0, 0, 0, 3));
        painter->drawRoundedRect(frame, 2, 2);
        painter->restore();
    }

private:
    bool Fusion_;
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
