// SPDX-License-Identifier: GPL-3.0-or-later
// Places a top-level window on its screen: at its laid-out place where the screen's available
// area holds its frame there, else moved into the area and, smaller still, as large as the area
// allows. Uses Qt only.
#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace telquinta {

class TWindowPlacement : public QObject {
    Q_OBJECT

public:
    // Places window, laid out with its client area clientSize and its frame at framePosition,
    // when it is first shown and again once the window manager's own frame is known; until then
    // the frame is taken to be assumedFrame. The placement belongs to the window.
    TWindowPlacement(QWidget& window, QPoint framePosition, QSize clientSize,
                     QMargins assumedFrame);

    // The frame of that size at wanted where the available area holds it there; otherwise moved
    // into the area, and where the area is smaller than the frame, as large as the area allows.
    static QRect FrameGeometry(const QRect& available, QPoint wanted, QSize frame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place();
    bool HasFrame() const;
    void FrameArrived();

    QWidget& Window_;
    const QPoint FramePosition_;
    const QSize ClientSize_;
    const QMargins AssumedFrame_;
    bool Placed_ = false;
    bool FrameKnown_ = false;
    bool FrameAsked_ = false;
};

} // namespace telquinta
