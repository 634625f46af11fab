// SPDX-License-Identifier: GPL-3.0-or-later
// The window's place on its screen, by the frame assumed at first and by the window manager's
// own frame once it is known.
#include "platform/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace telquinta {

TWindowPlacement::TWindowPlacement(QWidget& window, QPoint framePosition, QSize clientSize,
                                   QMargins assumedFrame)
    : QObject(&window), Window_(window), FramePosition_(framePosition), ClientSize_(clientSize),
      AssumedFrame_(assumedFrame) {
    // A window's own position is that of its outer frame, where the window manager allows it.
    Window_.move(FramePosition_);
    Window_.installEventFilter(this);
}

QRect TWindowPlacement::FrameGeometry(const QRect& available, QPoint wanted, QSize frame) {
    const QSize size = frame.boundedTo(available.size());
    return {QPoint(std::clamp(wanted.x(), available.left(), available.right() + 1 - size.width()),
                   std::clamp(wanted.y(), available.top(), available.bottom() + 1 - size.height())),
            size};
}

bool TWindowPlacement::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &Window_) {
        return false;
    }
    switch (event->type()) {
    case QEvent::Show:
        if (!Placed_) {
            Placed_ = true;
            Place();
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // The window manager's frame is known from its first configure on; the frame it really
        // drew may need a place other than the one chosen for the frame assumed before.
        if (Placed_ && !FrameKnown_ && HasFrame()) {
            FrameArrived();
        }
        break;
    case QEvent::Paint:
        // Drawn means mapped and framed. The frame's extents may come after the last configure,
        // and the widget takes them in only with the next move or resize: one resize by a pixel
        // brings them, and placing by the real frame then gives the window its size back.
        if (Placed_ && !FrameKnown_ && Window_.windowHandle() != nullptr &&
            !Window_.windowHandle()->frameMargins().isNull()) {
            if (HasFrame()) {
                FrameArrived();
            } else if (!FrameAsked_) {
                FrameAsked_ = true;
                Window_.resize(Window_.width(), Window_.height() - 1);
            }
        }
        break;
    default:
        break;
    }
    return false;
}

bool TWindowPlacement::HasFrame() const {
    const QRect frame = Window_.frameGeometry();
    return frame != Window_.geometry() && frame.contains(Window_.geometry());
}

void TWindowPlacement::FrameArrived() {
    FrameKnown_ = true;
    Place();
}

void TWindowPlacement::Place() {
    if (Window_.isMaximized() || Window_.isFullScreen()) {
        return;
    }
    QScreen* screen = QGuiApplication::screenAt(FramePosition_);
    if (screen == nullptr) {
        screen = Window_.screen();
    }
    if (screen == nullptr) {
        return;
    }
    const QRect client = Window_.geometry();
    const QRect frameNow = Window_.frameGeometry();
    const bool known = HasFrame();
    // The window manager's own frame once it is known, else the one the layout was made with.
    const QMargins margins =
        known ? QMargins(client.left() - frameNow.left(), client.top() - frameNow.top(),
                         frameNow.right() - client.right(), frameNow.bottom() - client.bottom())
              : AssumedFrame_;
    const QSize wanted = ClientSize_.grownBy(margins);
    const QRect frame = FrameGeometry(screen->availableGeometry(),
                                      known ? frameNow.topLeft() : FramePosition_, wanted);
    if (!known) {
        if (frame != QRect(FramePosition_, wanted)) {
            // Until the window manager has framed the window, a place asked for is the client's
            // own and keeps it there; the assumed frame's room around it keeps the real frame on
            // screen.
            Window_.setGeometry(frame.marginsRemoved(margins));
        }
        return;
    }
    if (frameNow == frame) {
        return; // the laid-out window fits where it stands
    }
    const QSize size = frame.marginsRemoved(margins).size();
    if (Window_.size() != size) {
        Window_.resize(size);
    }
    if (Window_.frameGeometry().topLeft() != frame.topLeft()) {
        Window_.move(frame.topLeft());
    }
}

} // namespace telquinta
