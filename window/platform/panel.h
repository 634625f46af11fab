// SPDX-License-Identifier: GPL-3.0-or-later
// The panel: a plain container with a raised edge, which screen readers pass over as a pane.
#pragma once

#include <QFrame>

namespace telquinta {

class TPanel : public QFrame {
    Q_OBJECT

public:
    using QFrame::QFrame;
};

} // namespace telquinta
