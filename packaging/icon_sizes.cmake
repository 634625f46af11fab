# SPDX-License-Identifier: GPL-3.0-or-later
# The icon's sizes for menus and panels, each a PNG of window/main/icons/make_icon.py installed into
# the hicolor theme; read by the install rules and by the check of the installed files.
set(TELQUINTA_ICON_SIZES 16 22 24 32 48 64 128 256)
