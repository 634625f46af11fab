// SPDX-License-Identifier: GPL-3.0-or-later
// The wait cursor, shown over the whole application for as long as a piece of work runs.
#pragma once

#include <QApplication>

namespace telquinta {

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace telquinta
