// SPDX-License-Identifier: GPL-3.0-or-later
// The glyphs and captions of the button kinds, and the close kind's action.
#include "platform/bit_btn.h"

#include <QEvent>
#include <QStyle>

namespace telquinta {

TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent) {
    connect(this, &QPushButton::clicked, this, &TBitBtn::CloseWindow);
}

void TBitBtn::setKind(TBitBtnKind kind) {
    Kind_ = kind;
    switch (kind) {
    case bkRetry:
        setText(QStringLiteral("&Wiederholen"));
        break;
    case bkClose:
        setText(QStringLiteral("S&chließen"));
        break;
    case bkCustom:
        break;
    }
    UpdateGlyph();
}

void TBitBtn::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::StyleChange) {
        UpdateGlyph();
    }
}

void TBitBtn::UpdateGlyph() {
    switch (Kind_) {
    case bkRetry:
        setIcon(style()->standardIcon(QStyle::SP_BrowserReload, nullptr, this));
        break;
    case bkClose:
        setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton, nullptr, this));
        break;
    case bkCustom:
        setIcon(QIcon());
        break;
    }
}

void TBitBtn::CloseWindow() {
    if (Kind_ == bkClose) {
        window()->close();
    }
}

} // namespace telquinta
