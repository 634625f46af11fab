// SPDX-License-Identifier: GPL-3.0-or-later
// A label's caption with its automatic size and the accessible name it gives.
#include "platform/label.h"

#include "platform/accessible.h"

#include <QEvent>

namespace telquinta {

namespace {

void GrowToCaption(QLabel& label) {
    label.ensurePolished(); // the style sheet's font decides the size
    label.resize(label.size().expandedTo(label.sizeHint()));
}

} // namespace

TLabel::TLabel(QWidget* parent) : QLabel(parent) {}

void TLabel::SetCaption(const QString& caption) {
    QLabel::setText(caption);
    // Before it is polished, the label's font may not be its own yet (the form sets a caption
    // before the style sheet); the polish then sizes it.
    if (testAttribute(Qt::WA_WState_Polished)) {
        GrowToCaption(*this);
    }
    NameBuddy(*this); // what the label describes is spoken by its new caption
}

bool TLabel::event(QEvent* event) {
    const bool handled = QLabel::event(event);
    if (event->type() == QEvent::Polish) {
        GrowToCaption(*this);
    }
    return handled;
}

void FitLabels(QWidget& root) {
    for (QLabel* label : root.findChildren<QLabel*>()) {
        GrowToCaption(*label);
    }
}

} // namespace telquinta
