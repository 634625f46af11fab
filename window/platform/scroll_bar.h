// SPDX-License-Identifier: GPL-3.0-or-later
// The scroll bar as a control of its own: it takes the focus by Tab and by click, shows when it
// has it, and its keys move it the way they point.
#pragma once

#include <QScrollBar>

namespace telquinta {

class TScrollBar : public QScrollBar {
    Q_OBJECT

public:
    explicit TScrollBar(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace telquinta
