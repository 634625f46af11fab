// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialogs' folders.
#include "platform/file_dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace telquinta {

QString StandardFolder(QStandardPaths::StandardLocation kind) {
    const QString standard = QStandardPaths::writableLocation(kind);
    if (!standard.isEmpty() && QFileInfo(standard).isDir()) {
        return standard;
    }
    return QDir::homePath();
}

QString TDialogFolder::Path() const {
    if (!Last_.isEmpty() && QFileInfo(Last_).isDir()) {
        return Last_;
    }
    return StandardFolder(Kind_);
}

QString TDialogFolder::Suggest(const QString& fileName) const {
    return QDir(Path()).filePath(fileName);
}

void TDialogFolder::Chosen(const QString& filePath) {
    Last_ = QFileInfo(filePath).absolutePath();
}

} // namespace telquinta
