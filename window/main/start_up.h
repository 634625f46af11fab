// SPDX-License-Identifier: GPL-3.0-or-later
// The program's process-wide set-up, made by the program and by every test before the first
// window.
#pragma once

class QApplication;

namespace telquinta {

// Sets up, once and before the first window is made, what the whole process shares: the resources
// (the icon's bitmaps), the style (its group box frame drawn without reading a picture), the forms'
// fonts, Qt's German texts, the stand-in for the window's font, the roles for screen readers and
// the application id that names the menu entry (the Wayland app id and the X11 window class, so
// that docks find the entry's icon and pinning works). The program and the tests both start with
// it. False when the German translation is not installed; the rest is set up all the same.
bool SetUpApplication(QApplication& app);

} // namespace telquinta
