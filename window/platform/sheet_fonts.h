// SPDX-License-Identifier: GPL-3.0-or-later
// The fonts of the forms, written as style sheet rules in a widget's "fontSheet" property, set as
// the widgets' own fonts. A style sheet anywhere in a window puts Qt's style sheet style between
// every widget below it and the style, which cost the main window a third of its start-up time
// and megabytes of rules; the forms' rules say nothing but fonts, which a widget holds itself.
#pragma once

#include <QString>

class QApplication;

namespace telquinta {

// From now on each widget, as it is polished, gets the font of the nearest widget at or above it
// (across windows, as a style sheet cascades) whose "fontSheet" selects it: font rules as a style
// sheet writes them ("QLabel, QLineEdit { font: italic bold 13px "Times New Roman"; }", with the
// class names as style sheets write them, telquinta--TMemo for telquinta::TMemo, or
// Class#objectName). Installed once, before the first window is made.
void InstallFontSheets(QApplication& app);

// Whether the text is one of such font rules (a fontSheet that is not is ignored, with a warning).
bool ReadFontSheet(const QString& sheet);

} // namespace telquinta
