// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's style with the group box frame of Qt's Fusion style drawn by the painter: Fusion
// draws it from a picture, whose reading loads every image format plugin Qt has (and Qt SVG
// with them) at the first paint. Every other style, and everything else, is the style's own.
#pragma once

class QApplication;

namespace telquinta {

// Makes the application's style the same style with that frame drawn, once, before the first
// window is made.
void InstallFrameStyle(QApplication& app);

} // namespace telquinta
