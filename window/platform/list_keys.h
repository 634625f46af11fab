// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of a view that shows a row or a column of items with one of them current: the arrows
// along it step by one, Home and End go to the first and the last.
#pragma once

#include <Qt>
#include <optional>

namespace telquinta {

// The item the key moves to from current in a view of last + 1 items laid out along
// orientation, or nothing for a key that moves nothing here; the caller keeps it within range.
inline std::optional<int> ListKeyTarget(int key, int current, int last,
                                        Qt::Orientation orientation) {
    const bool across = orientation == Qt::Horizontal;
    if (key == (across ? Qt::Key_Left : Qt::Key_Up)) {
        return current - 1;
    }
    if (key == (across ? Qt::Key_Right : Qt::Key_Down)) {
        return current + 1;
    }
    if (key == Qt::Key_Home) {
        return 0;
    }
    if (key == Qt::Key_End) {
        return last;
    }
    return std::nullopt;
}

} // namespace telquinta
