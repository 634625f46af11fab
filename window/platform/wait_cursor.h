// SPDX-License-Identifier: GPL-3.0-or-later
// The wait cursor, shown over the whole application for as long as a piece of work runs.
#pragma once

#include <QApplication>

namespace telquinta {

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { End(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // Ends it before its scope does: a box that reports on the work comes up without it.
    void End() {
        if (Shown_) {
            Shown_ = false;
            QApplication::restoreOverrideCursor();
        }
    }

private:
    bool Shown_ = true;
};

} // namespace telquinta
