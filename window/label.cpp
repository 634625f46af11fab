// SPDX-License-Identifier: GPL-3.0-or-later
// A label's caption with its automatic size.
#include "window/label.h"

#include "window/accessible.h"

#include <QLabel>

namespace telquinta {

namespace {

void GrowToCaption(QLabel& label) {
    label.ensurePolished(); // the style sheet's font decides the size
    label.resize(label.size().expandedTo(label.sizeHint()));
}

} // namespace

void SetCaption(QLabel& label, const QString& caption) {
    label.setText(caption);
    GrowToCaption(label);
    NameBuddy(label); // what the label describes is spoken by its new caption
}

void FitLabels(QWidget& root) {
    for (QLabel* label : root.findChildren<QLabel*>()) {
        GrowToCaption(*label);
    }
}

} // namespace telquinta
