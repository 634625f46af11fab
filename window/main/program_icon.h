// SPDX-License-Identifier: GPL-3.0-or-later
// The program's window icon, drawn from its black-and-white bitmaps (icons/*.pbm, written by
// icons/make_icon.py) at whatever size is asked for, sharp at every scale, without an image reader:
// reading a PNG would load every image format plugin Qt has at start-up.
#pragma once

#include <QIcon>
#include <QImage>

namespace telquinta {

// The icon; the sizes it offers a window manager are those the desktop's icon theme gets.
QIcon ProgramIcon();

// The icon as a picture of size x size pixels: the bitmap drawn for that size (16, 22, 24, 32),
// or, between and above them, the largest one not larger scaled without smoothing, as
// make_icon.py scales the installed PNGs.
QImage ProgramIconImage(int size);

} // namespace telquinta
