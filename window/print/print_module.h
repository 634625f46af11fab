// SPDX-License-Identifier: GPL-3.0-or-later
// The print module loaded once, on the first printout or SVG picture, so that Qt Print Support and
// Qt SVG come into the process then and not at start-up.
#pragma once

#include <QString>

namespace telquinta {

class TPrintOutput;

// The module's output, loading it on the first call; none where it cannot be loaded.
TPrintOutput* PrintOutput();
// Whether the module has been loaded into the process (never loads it).
bool PrintModuleLoaded();
// What the "Achtung" box says where the module cannot be loaded: what for ("Der Druck", "Das
// SVG-Bild") and why.
QString PrintModuleMissingText(const QString& what);

} // namespace telquinta
