// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a module with QPluginLoader, from the first folder that holds it.
#include "platform/module_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QStringList>
#include <utility>

namespace telquinta {

namespace {

QStringList& ModuleFolders() {
    static QStringList folders;
    return folders;
}

} // namespace

void AddModuleFolder(const QString& folder) {
    if (!ModuleFolders().contains(folder)) {
        ModuleFolders().append(folder);
    }
}

TModule::TModule(QString fileName, QString fromBinDir)
    : FileName_(std::move(fileName)), FromBinDir_(std::move(fromBinDir)) {}

QObject* TModule::Root(bool (*accepts)(QObject*)) {
    if (LookedFor_) {
        return Root_;
    }
    LookedFor_ = true;
    // The installed folder is found from the program's own, as it lies beside it in the prefix.
    QStringList folders = ModuleFolders();
    folders.append(QDir(QCoreApplication::applicationDirPath()).filePath(FromBinDir_));
    for (const QString& folder : folders) {
        const QString file = QDir(folder).filePath(FileName_);
        if (!QFileInfo::exists(file)) {
            continue;
        }
        // Never unloaded: what the module made runs its code until the end.
        auto* loader = new QPluginLoader(file);
        QObject* root = loader->instance();
        if (root != nullptr && accepts(root)) {
            Root_ = root;
            Loader_ = loader;
            Error_.clear();
            return Root_;
        }
        Error_ = root != nullptr ? QStringLiteral("%1 ist veraltet").arg(FileName_)
                                 : loader->errorString();
        loader->unload();
        delete loader;
    }
    if (Error_.isEmpty()) {
        Error_ = QStringLiteral("%1 fehlt").arg(FileName_);
    }
    return nullptr;
}

} // namespace telquinta
