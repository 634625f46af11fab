// SPDX-License-Identifier: GPL-3.0-or-later
// Buttons of a given kind, with the kind's glyph and caption: retry and close.
#pragma once

#include <QPushButton>

namespace telquinta {

class TBitBtn : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(TBitBtnKind Kind READ Kind WRITE setKind)

public:
    enum TBitBtnKind { bkCustom, bkRetry, bkClose };
    Q_ENUM(TBitBtnKind)

    explicit TBitBtn(QWidget* parent = nullptr);

    TBitBtnKind Kind() const { return Kind_; }
    // Gives the button the kind's glyph and caption; a close button closes its window.
    void setKind(TBitBtnKind kind);

private:
    void UpdateGlyph();
    void CloseWindow();

    TBitBtnKind Kind_ = bkCustom;
};

} // namespace telquinta
