// SPDX-License-Identifier: GPL-3.0-or-later
// Labels size themselves to their caption: a label grows to fit a caption wider or taller than
// itself, keeping its top-left corner.
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace telquinta {

// Sets the caption and lets the label grow to fit it; the control the label describes takes the
// caption as its accessible name.
void SetCaption(QLabel& label, const QString& caption);

// Lets every label inside root grow to fit the caption it has, where the desktop's fonts are
// wider than those the window was laid out with.
void FitLabels(QWidget& root);

} // namespace telquinta
