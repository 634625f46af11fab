// SPDX-License-Identifier: GPL-3.0-or-later
// The modules (sound, print) from the build tree for every test, benchmark and tool: they run from
// folders of their own, not from beside where the modules are installed.
#pragma once

#include "platform/module_loader.h"

namespace telquinta::testing {

inline const bool ModulesFromBuildTree =
    (AddModuleFolder(QStringLiteral(TELQUINTA_TEST_MODULE_DIR)), true);

} // namespace telquinta::testing
