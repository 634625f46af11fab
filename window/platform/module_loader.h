// SPDX-License-Identifier: GPL-3.0-or-later
// The program's modules: plugins of its own that link what the start does without (sound, print),
// loaded with QPluginLoader on their first use from the first folder that holds them.
#pragma once

#include <QString>

class QObject;
class QPluginLoader;

namespace telquinta {

// Where the modules are looked for before the folder they are installed in beside the program:
// for programs that run from the build tree, the tests and the benchmarks.
void AddModuleFolder(const QString& folder);

// One module, loaded on the first call of Root and never unloaded: what it made may run its code
// until the program ends.
class TModule {
public:
    // fileName: the module's file; fromBinDir: its installed folder relative to the program's.
    TModule(QString fileName, QString fromBinDir);
    TModule(const TModule&) = delete;
    TModule& operator=(const TModule&) = delete;

    // The module's root object, loading it on the first call; none where it cannot be loaded.
    // accepts tells whether a root is the one expected (a module of an older build is not).
    QObject* Root(bool (*accepts)(QObject*));
    // Whether the module has been loaded into the process (never loads it).
    bool Loaded() const { return Root_ != nullptr; }
    // Why the module cannot be loaded; empty before the first Root and once it is loaded.
    const QString& Error() const { return Error_; }
    const QString& FileName() const { return FileName_; }

private:
    QString FileName_;
    QString FromBinDir_;
    bool LookedFor_ = false;
    QObject* Root_ = nullptr;
    QPluginLoader* Loader_ = nullptr; // kept, never unloaded
    QString Error_;
};

} // namespace telquinta
